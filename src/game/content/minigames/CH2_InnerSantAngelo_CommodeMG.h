// The mini-game "CH2-InnerSantAngelo-CommodeMG", for now made from its description alone.
#pragma once

#include "game/scenes/MiniGameSceneBase.h"

namespace Vesk {

class CH2_InnerSantAngelo_CommodeMG : public MiniGameSceneBase {
public:
    CH2_InnerSantAngelo_CommodeMG(EngineAppBase *app, const std::string &parentScene);
};

}  // namespace Vesk
