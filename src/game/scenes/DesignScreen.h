// The screen the scenes are laid out for, in design pixels.
#pragma once

namespace Vesk {

inline constexpr float kDesignWidth = 1280, kDesignHeight = 768;
inline constexpr float kDesignCenterX = kDesignWidth / 2, kDesignCenterY = kDesignHeight / 2;

}  // namespace Vesk
