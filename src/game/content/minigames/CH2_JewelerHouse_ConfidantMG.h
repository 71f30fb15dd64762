// The mini-game "CH2-JewelerHouse-ConfidantMG", for now made from its description alone.
#pragma once

#include "game/scenes/MiniGameSceneBase.h"

namespace Vesk {

class CH2_JewelerHouse_ConfidantMG : public MiniGameSceneBase {
public:
    CH2_JewelerHouse_ConfidantMG(EngineAppBase *app, const std::string &parentScene);
};

}  // namespace Vesk
