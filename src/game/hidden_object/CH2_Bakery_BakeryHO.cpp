#include "game/hidden_object/CH2_Bakery_BakeryHO.h"

namespace Vesk {

CH2_Bakery_BakeryHO::CH2_Bakery_BakeryHO(EngineAppBase *app, const std::string &backScene)
    : HidenSceneBase(app, backScene) {}

}  // namespace Vesk
