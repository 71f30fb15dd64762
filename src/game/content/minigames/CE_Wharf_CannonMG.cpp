#include "game/content/minigames/CE_Wharf_CannonMG.h"

namespace Vesk {

CE_Wharf_CannonMG::CE_Wharf_CannonMG(EngineAppBase *app, const std::string &parentScene)
    : MiniGameSceneBase(app, parentScene, false) {}

}  // namespace Vesk
