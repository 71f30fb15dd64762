// The location "CH1-Circus", for now made from its description alone.
#pragma once

#include "game/scenes/KeySceneBase.h"

namespace Vesk {

class CH1_Circus : public KeySceneBase {
public:
    CH1_Circus(EngineAppBase *app, const std::string &backScene);
};

}  // namespace Vesk
