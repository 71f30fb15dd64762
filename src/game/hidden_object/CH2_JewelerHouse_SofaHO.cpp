#include "game/hidden_object/CH2_JewelerHouse_SofaHO.h"

namespace Vesk {

CH2_JewelerHouse_SofaHO::CH2_JewelerHouse_SofaHO(EngineAppBase *app, const std::string &backScene)
    : HidenSceneBase(app, backScene) {
    AddPanelItem("CH2-TUBE-PART");
}

}  // namespace Vesk
