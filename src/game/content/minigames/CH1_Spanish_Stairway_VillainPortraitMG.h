// The mini-game "CH1-Spanish-Stairway-VillainPortraitMG", for now made from its description alone.
#pragma once

#include "game/scenes/MiniGameSceneBase.h"

namespace Vesk {

class CH1_Spanish_Stairway_VillainPortraitMG : public MiniGameSceneBase {
public:
    CH1_Spanish_Stairway_VillainPortraitMG(EngineAppBase *app, const std::string &parentScene);
};

}  // namespace Vesk
