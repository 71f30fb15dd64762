// The hot spot of the game's hand cursors, in pixels from their top left corner.
#pragma once

namespace Vesk {

inline constexpr float kCursorHotX = 28, kCursorHotY = 29;

}  // namespace Vesk
