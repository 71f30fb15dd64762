#include "game/hidden_object/CH2_OuterSantAngelo_CoachHO.h"

namespace Vesk {

CH2_OuterSantAngelo_CoachHO::CH2_OuterSantAngelo_CoachHO(EngineAppBase *app, const std::string &backScene)
    : HidenSceneBase(app, backScene) {}

}  // namespace Vesk
