#include "game/content/chapter1/CH1_Spain_Square.h"

namespace Vesk {

CH1_Spain_Square::CH1_Spain_Square(EngineAppBase *app, const std::string &backScene)
    : KeySceneBase(app, backScene, true) {}

}  // namespace Vesk
