/*
 * Builds a hidden-object scene that registers one panel item when constructed and starts a looping
 * town ambience in Init.
 */
#include "game/hidden_object/CH1_Spain_SquareHO.h"

namespace Vesk {

CH1_Spain_SquareHO::CH1_Spain_SquareHO(EngineAppBase *app, const std::string &backScene)
    : HidenSceneBase(app, backScene) {
    AddPanelItem("CH1-LETTERS-SET");
}

void CH1_Spain_SquareHO::Init() {
    HidenSceneBase::Init();
    PlayAmbience(L"Res/Sounds/ambients/town_ambience.ogg", true);
}

}  // namespace Vesk
