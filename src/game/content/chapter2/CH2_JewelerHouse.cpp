#include "game/content/chapter2/CH2_JewelerHouse.h"

namespace Vesk {

CH2_JewelerHouse::CH2_JewelerHouse(EngineAppBase *app, const std::string &backScene)
    : KeySceneBase(app, backScene, true) {}

}  // namespace Vesk
