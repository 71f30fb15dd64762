#include "game/hidden_object/CE_Alley_HOwardrobe.h"

namespace Vesk {

CE_Alley_HOwardrobe::CE_Alley_HOwardrobe(EngineAppBase *app, const std::string &backScene)
    : HidenSceneBase(app, backScene) {
    AddPanelItem("CE-OILER");
}

}  // namespace Vesk
