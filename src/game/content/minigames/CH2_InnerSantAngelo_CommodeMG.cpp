#include "game/content/minigames/CH2_InnerSantAngelo_CommodeMG.h"

namespace Vesk {

CH2_InnerSantAngelo_CommodeMG::CH2_InnerSantAngelo_CommodeMG(EngineAppBase *app, const std::string &parentScene)
    : MiniGameSceneBase(app, parentScene, false) {}

}  // namespace Vesk
