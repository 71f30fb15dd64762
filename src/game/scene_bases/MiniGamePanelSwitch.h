// Whether a mini-game builds and shows its inventory panel beside what its state decides; on unless the game
// application switches it off.
#pragma once

namespace Vesk {

extern bool MiniGamePanelSwitch;

}  // namespace Vesk
