// The mini-game "CH1-Fountain-Trevi-FountainMG", for now made from its description alone.
#pragma once

#include "game/scenes/MiniGameSceneBase.h"

namespace Vesk {

class CH1_Fountain_Trevi_FountainMG : public MiniGameSceneBase {
public:
    CH1_Fountain_Trevi_FountainMG(EngineAppBase *app, const std::string &parentScene);
};

}  // namespace Vesk
