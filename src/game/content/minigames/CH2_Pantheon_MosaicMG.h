// The mini-game "CH2-Pantheon-MosaicMG", for now made from its description alone.
#pragma once

#include "game/scenes/MiniGameSceneBase.h"

namespace Vesk {

class CH2_Pantheon_MosaicMG : public MiniGameSceneBase {
public:
    CH2_Pantheon_MosaicMG(EngineAppBase *app, const std::string &parentScene);
};

}  // namespace Vesk
