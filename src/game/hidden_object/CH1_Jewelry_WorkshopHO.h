// The hidden-object scene "CH1-Jewelry-WorkshopHO", for now made from its description alone.
#pragma once

#include "game/hidden_object/HidenSceneBase.h"

namespace Vesk {

class CH1_Jewelry_WorkshopHO : public HidenSceneBase {
public:
    CH1_Jewelry_WorkshopHO(EngineAppBase *app, const std::string &backScene);
};

}  // namespace Vesk
