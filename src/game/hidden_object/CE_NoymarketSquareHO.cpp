#include "game/hidden_object/CE_NoymarketSquareHO.h"

namespace Vesk {

CE_NoymarketSquareHO::CE_NoymarketSquareHO(EngineAppBase *app, const std::string &backScene)
    : HidenSceneBase(app, backScene) {}

}  // namespace Vesk
