// What the option windows (game mode, profile options, settings) share.
#pragma once

namespace Vesk {

inline constexpr int kOptionMouseLayer = 3;
inline constexpr float kOptionFadeSeconds = 0.2f;
inline constexpr int kChecked = 0, kUnchecked = 1;  // a check box's picture cells

}  // namespace Vesk
