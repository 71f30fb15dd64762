#include "game/hidden_object/CH3_Borghese_gardensHO.h"

namespace Vesk {

CH3_Borghese_gardensHO::CH3_Borghese_gardensHO(EngineAppBase *app, const std::string &backScene)
    : HidenSceneBase(app, backScene) {
    AddPanelItem("CH3-MANEKEN-HEART");
}

}  // namespace Vesk
