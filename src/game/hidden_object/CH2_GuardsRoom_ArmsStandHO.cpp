#include "game/hidden_object/CH2_GuardsRoom_ArmsStandHO.h"

namespace Vesk {

CH2_GuardsRoom_ArmsStandHO::CH2_GuardsRoom_ArmsStandHO(EngineAppBase *app, const std::string &backScene)
    : HidenSceneBase(app, backScene) {}

}  // namespace Vesk
