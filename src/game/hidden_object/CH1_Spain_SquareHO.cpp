#include "game/hidden_object/CH1_Spain_SquareHO.h"

namespace Vesk {

CH1_Spain_SquareHO::CH1_Spain_SquareHO(EngineAppBase *app, const std::string &backScene)
    : HidenSceneBase(app, backScene) {}

}  // namespace Vesk
