/*
 * Defines the panel switch that SetGameState reads; it starts on.
 */
#include "game/scene_bases/MiniGamePanelSwitch.h"

namespace Vesk {

bool MiniGamePanelSwitch = true;

}  // namespace Vesk
