#include "game/content/bonus_chapter/CE_BurnedPavilion.h"

namespace Vesk {

CE_BurnedPavilion::CE_BurnedPavilion(EngineAppBase *app, const std::string &backScene)
    : KeySceneBase(app, backScene, true) {}

}  // namespace Vesk
