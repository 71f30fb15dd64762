#include "game/content/chapter2/CH2_ColonnaSquare.h"

namespace Vesk {

CH2_ColonnaSquare::CH2_ColonnaSquare(EngineAppBase *app, const std::string &backScene)
    : KeySceneBase(app, backScene, true) {}

}  // namespace Vesk
