// The hidden-object scene "CH2-OuterSantAngelo-CoachHO", for now made from its description alone.
#pragma once

#include "game/hidden_object/HidenSceneBase.h"

namespace Vesk {

class CH2_OuterSantAngelo_CoachHO : public HidenSceneBase {
public:
    CH2_OuterSantAngelo_CoachHO(EngineAppBase *app, const std::string &backScene);
};

}  // namespace Vesk
