#include "game/content/minigames/CH1_Fountain_Trevi_FountainMG.h"

namespace Vesk {

CH1_Fountain_Trevi_FountainMG::CH1_Fountain_Trevi_FountainMG(EngineAppBase *app, const std::string &parentScene)
    : MiniGameSceneBase(app, parentScene, false) {}

}  // namespace Vesk
