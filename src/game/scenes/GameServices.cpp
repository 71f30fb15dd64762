/*
 * Holds the registered game services; the pointer stays null until the application registers.
 */
#include "game/scenes/GameServices.h"

namespace Vesk {

GameServices *gGameServices = nullptr;

}  // namespace Vesk
