// The mouse buttons as widgets and game objects are told of them.
#pragma once

namespace Vesk {

inline constexpr int kLeftButton = 0;

}  // namespace Vesk
