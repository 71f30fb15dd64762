#include "game/content/minigames/CH2_JewelerHouse_ConfidantMG.h"

namespace Vesk {

CH2_JewelerHouse_ConfidantMG::CH2_JewelerHouse_ConfidantMG(EngineAppBase *app, const std::string &parentScene)
    : MiniGameSceneBase(app, parentScene, false) {}

}  // namespace Vesk
