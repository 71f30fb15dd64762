#include "game/content/minigames/CE_DresdenTreasury_boxMG.h"

namespace Vesk {

CE_DresdenTreasury_boxMG::CE_DresdenTreasury_boxMG(EngineAppBase *app, const std::string &parentScene)
    : MiniGameSceneBase(app, parentScene, false) {}

}  // namespace Vesk
