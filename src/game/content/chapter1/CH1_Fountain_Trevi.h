// The location "CH1-Fountain-Trevi", for now made from its description alone.
#pragma once

#include "game/scenes/KeySceneBase.h"

namespace Vesk {

class CH1_Fountain_Trevi : public KeySceneBase {
public:
    CH1_Fountain_Trevi(EngineAppBase *app, const std::string &backScene);
};

}  // namespace Vesk
