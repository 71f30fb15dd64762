#include "game/hidden_object/CE_DresdenTreasuryHO.h"

namespace Vesk {

CE_DresdenTreasuryHO::CE_DresdenTreasuryHO(EngineAppBase *app, const std::string &backScene)
    : HidenSceneBase(app, backScene) {}

}  // namespace Vesk
