// The mini-game "CH1-Jewelry-Workshop-SecretDoorMG", for now made from its description alone.
#pragma once

#include "game/scenes/MiniGameSceneBase.h"

namespace Vesk {

class CH1_Jewelry_Workshop_SecretDoorMG : public MiniGameSceneBase {
public:
    CH1_Jewelry_Workshop_SecretDoorMG(EngineAppBase *app, const std::string &parentScene);
};

}  // namespace Vesk
