#include "game/content/bonus_chapter/CE_DresdenMainSquare.h"

namespace Vesk {

CE_DresdenMainSquare::CE_DresdenMainSquare(EngineAppBase *app, const std::string &backScene)
    : KeySceneBase(app, backScene, true) {}

}  // namespace Vesk
