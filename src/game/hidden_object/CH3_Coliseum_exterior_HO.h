// The hidden-object scene "CH3-Coliseum-exterior-HO", for now made from its description alone.
#pragma once

#include "game/hidden_object/HidenSceneBase.h"

namespace Vesk {

class CH3_Coliseum_exterior_HO : public HidenSceneBase {
public:
    CH3_Coliseum_exterior_HO(EngineAppBase *app, const std::string &backScene);
};

}  // namespace Vesk
