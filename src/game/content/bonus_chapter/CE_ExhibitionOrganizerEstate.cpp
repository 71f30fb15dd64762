#include "game/content/bonus_chapter/CE_ExhibitionOrganizerEstate.h"

namespace Vesk {

CE_ExhibitionOrganizerEstate::CE_ExhibitionOrganizerEstate(EngineAppBase *app, const std::string &backScene)
    : KeySceneBase(app, backScene, true) {}

}  // namespace Vesk
