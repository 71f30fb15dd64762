#include "game/content/minigames/CH3_Villa_Borghese_HalberdsMG.h"

namespace Vesk {

CH3_Villa_Borghese_HalberdsMG::CH3_Villa_Borghese_HalberdsMG(EngineAppBase *app, const std::string &parentScene)
    : MiniGameSceneBase(app, parentScene, false) {}

}  // namespace Vesk
