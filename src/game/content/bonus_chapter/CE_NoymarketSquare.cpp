#include "game/content/bonus_chapter/CE_NoymarketSquare.h"

namespace Vesk {

CE_NoymarketSquare::CE_NoymarketSquare(EngineAppBase *app, const std::string &backScene)
    : KeySceneBase(app, backScene, true) {}

}  // namespace Vesk
