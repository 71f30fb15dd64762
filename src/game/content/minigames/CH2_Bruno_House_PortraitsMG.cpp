#include "game/content/minigames/CH2_Bruno_House_PortraitsMG.h"

namespace Vesk {

CH2_Bruno_House_PortraitsMG::CH2_Bruno_House_PortraitsMG(EngineAppBase *app, const std::string &parentScene)
    : MiniGameSceneBase(app, parentScene, false) {}

}  // namespace Vesk
