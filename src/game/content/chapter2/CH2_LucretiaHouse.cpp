#include "game/content/chapter2/CH2_LucretiaHouse.h"

namespace Vesk {

CH2_LucretiaHouse::CH2_LucretiaHouse(EngineAppBase *app, const std::string &backScene)
    : KeySceneBase(app, backScene, true) {}

}  // namespace Vesk
