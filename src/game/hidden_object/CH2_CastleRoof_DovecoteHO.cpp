#include "game/hidden_object/CH2_CastleRoof_DovecoteHO.h"

namespace Vesk {

CH2_CastleRoof_DovecoteHO::CH2_CastleRoof_DovecoteHO(EngineAppBase *app, const std::string &backScene)
    : HidenSceneBase(app, backScene) {
    AddPanelItem("CH2-MARBLE-BALL");
}

}  // namespace Vesk
