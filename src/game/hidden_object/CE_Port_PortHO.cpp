#include "game/hidden_object/CE_Port_PortHO.h"

namespace Vesk {

CE_Port_PortHO::CE_Port_PortHO(EngineAppBase *app, const std::string &backScene) : HidenSceneBase(app, backScene) {
    AddPanelItem("CE-SCREWDRIVER");
}

}  // namespace Vesk
