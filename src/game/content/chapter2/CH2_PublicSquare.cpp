#include "game/content/chapter2/CH2_PublicSquare.h"

namespace Vesk {

CH2_PublicSquare::CH2_PublicSquare(EngineAppBase *app, const std::string &backScene)
    : KeySceneBase(app, backScene, true) {}

}  // namespace Vesk
