// The hidden-object scene "CH2-GuardsRoom-ArmsStandHO", for now made from its description alone.
#pragma once

#include "game/hidden_object/HidenSceneBase.h"

namespace Vesk {

class CH2_GuardsRoom_ArmsStandHO : public HidenSceneBase {
public:
    CH2_GuardsRoom_ArmsStandHO(EngineAppBase *app, const std::string &backScene);
};

}  // namespace Vesk
