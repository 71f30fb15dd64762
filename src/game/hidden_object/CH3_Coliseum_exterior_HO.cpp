#include "game/hidden_object/CH3_Coliseum_exterior_HO.h"

namespace Vesk {

CH3_Coliseum_exterior_HO::CH3_Coliseum_exterior_HO(EngineAppBase *app, const std::string &backScene)
    : HidenSceneBase(app, backScene) {}

}  // namespace Vesk
