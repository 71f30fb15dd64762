#include "game/content/minigames/CH1_Spanish_Stairway_VillainPortraitMG.h"

namespace Vesk {

CH1_Spanish_Stairway_VillainPortraitMG::CH1_Spanish_Stairway_VillainPortraitMG(EngineAppBase *app,
                                                                               const std::string &parentScene)
    : MiniGameSceneBase(app, parentScene, false) {}

}  // namespace Vesk
