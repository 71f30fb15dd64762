// The scene mouse layers the game's screens, windows and HUD share: input reaches only objects at or above the
// scene's current layer.
#pragma once

namespace Vesk {

inline constexpr int kNoInputMouseLayer = 3;
inline constexpr int kHudMouseLayer = 4;

}  // namespace Vesk
