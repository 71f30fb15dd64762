// The hidden-object scene "CH3-Borghese-gardensHO", for now made from its description alone.
#pragma once

#include "game/hidden_object/HidenSceneBase.h"

namespace Vesk {

class CH3_Borghese_gardensHO : public HidenSceneBase {
public:
    CH3_Borghese_gardensHO(EngineAppBase *app, const std::string &backScene);
};

}  // namespace Vesk
