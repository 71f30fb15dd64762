// The mini-game "CH2-CastleRoof-AngelMG", for now made from its description alone.
#pragma once

#include "game/scenes/MiniGameSceneBase.h"

namespace Vesk {

class CH2_CastleRoof_AngelMG : public MiniGameSceneBase {
public:
    CH2_CastleRoof_AngelMG(EngineAppBase *app, const std::string &parentScene);
};

}  // namespace Vesk
