#include "game/content/minigames/CE_ExhibitionOrganizerEstate_TrapJewellerMG.h"

namespace Vesk {

CE_ExhibitionOrganizerEstate_TrapJewellerMG::CE_ExhibitionOrganizerEstate_TrapJewellerMG(EngineAppBase *app,
                                                                                         const std::string &parentScene)
    : MiniGameSceneBase(app, parentScene, false) {}

}  // namespace Vesk
