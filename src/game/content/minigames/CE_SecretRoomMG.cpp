#include "game/content/minigames/CE_SecretRoomMG.h"

namespace Vesk {

CE_SecretRoomMG::CE_SecretRoomMG(EngineAppBase *app, const std::string &parentScene)
    : MiniGameSceneBase(app, parentScene, false) {}

}  // namespace Vesk
