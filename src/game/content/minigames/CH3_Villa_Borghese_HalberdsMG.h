// The mini-game "CH3-Villa-Borghese-gallery-TrapsHalberdsMG", for now made from its description alone.
#pragma once

#include "game/scene_bases/MiniGameSceneBase.h"

namespace Vesk {

class CH3_Villa_Borghese_HalberdsMG : public MiniGameSceneBase {
public:
    CH3_Villa_Borghese_HalberdsMG(EngineAppBase *app, const std::string &parentScene);
};

}  // namespace Vesk
