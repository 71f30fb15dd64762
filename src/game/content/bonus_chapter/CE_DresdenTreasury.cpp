#include "game/content/bonus_chapter/CE_DresdenTreasury.h"

namespace Vesk {

CE_DresdenTreasury::CE_DresdenTreasury(EngineAppBase *app, const std::string &backScene)
    : KeySceneBase(app, backScene, true) {}

}  // namespace Vesk
