// The location "CH1-Spanish-Stairway", for now made from its description alone.
#pragma once

#include "game/scenes/KeySceneBase.h"

namespace Vesk {

class CH1_Spanish_Stairway : public KeySceneBase {
public:
    CH1_Spanish_Stairway(EngineAppBase *app, const std::string &backScene);
};

}  // namespace Vesk
