#include "game/hidden_object/CH1_Jewelry_WorkshopHO.h"

namespace Vesk {

CH1_Jewelry_WorkshopHO::CH1_Jewelry_WorkshopHO(EngineAppBase *app, const std::string &backScene)
    : HidenSceneBase(app, backScene) {}

}  // namespace Vesk
