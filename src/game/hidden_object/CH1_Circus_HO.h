// The hidden-object scene "CH1-Circus-HO", for now made from its description alone.
#pragma once

#include "game/hidden_object/HidenSceneBase.h"

namespace Vesk {

class CH1_Circus_HO : public HidenSceneBase {
public:
    CH1_Circus_HO(EngineAppBase *app, const std::string &backScene);
};

}  // namespace Vesk
