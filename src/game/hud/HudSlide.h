// How long the HUD's buttons take to slide in or out of the screen, in seconds.
#pragma once

namespace Vesk {

inline constexpr float kSlideSeconds = 0.4f;

}  // namespace Vesk
