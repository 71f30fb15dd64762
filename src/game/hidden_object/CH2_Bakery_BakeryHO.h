// The hidden-object scene "CH2-Bakery-BakeryHO", for now made from its description alone.
#pragma once

#include "game/hidden_object/HidenSceneBase.h"

namespace Vesk {

class CH2_Bakery_BakeryHO : public HidenSceneBase {
public:
    CH2_Bakery_BakeryHO(EngineAppBase *app, const std::string &backScene);
};

}  // namespace Vesk
