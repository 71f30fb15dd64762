/*
 * Defines the global MiniGamePanelSwitch flag, which starts true.
 */
#include "game/scenes/MiniGamePanelSwitch.h"

namespace Vesk {

bool MiniGamePanelSwitch = true;

}  // namespace Vesk
