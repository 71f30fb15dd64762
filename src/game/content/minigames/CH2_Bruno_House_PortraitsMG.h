// The mini-game "CH2-Bruno-House-PortraitsMG", for now made from its description alone.
#pragma once

#include "game/scenes/MiniGameSceneBase.h"

namespace Vesk {

class CH2_Bruno_House_PortraitsMG : public MiniGameSceneBase {
public:
    CH2_Bruno_House_PortraitsMG(EngineAppBase *app, const std::string &parentScene);
};

}  // namespace Vesk
