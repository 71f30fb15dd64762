#include "game/content/minigames/CH3_SecretRoomNecklaceMG.h"

namespace Vesk {

CH3_SecretRoomNecklaceMG::CH3_SecretRoomNecklaceMG(EngineAppBase *app, const std::string &parentScene)
    : MiniGameSceneBase(app, parentScene, false) {}

}  // namespace Vesk
