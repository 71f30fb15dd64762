#include "game/content/minigames/CH3_Secret_room_DiamondTrapMG.h"

namespace Vesk {

CH3_Secret_room_DiamondTrapMG::CH3_Secret_room_DiamondTrapMG(EngineAppBase *app, const std::string &parentScene)
    : MiniGameSceneBase(app, parentScene, false) {}

}  // namespace Vesk
