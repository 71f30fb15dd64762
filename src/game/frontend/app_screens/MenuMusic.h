// The front end's music: the main menu's theme and how fast a screen fades music in or out, in seconds.
#pragma once

namespace Vesk {

inline constexpr int kMenuTheme = 4;
inline constexpr float kMusicFade = 0.3f;

}  // namespace Vesk
