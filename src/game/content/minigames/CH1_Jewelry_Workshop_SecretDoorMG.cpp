#include "game/content/minigames/CH1_Jewelry_Workshop_SecretDoorMG.h"

namespace Vesk {

CH1_Jewelry_Workshop_SecretDoorMG::CH1_Jewelry_Workshop_SecretDoorMG(EngineAppBase *app, const std::string &parentScene)
    : MiniGameSceneBase(app, parentScene, false) {}

}  // namespace Vesk
