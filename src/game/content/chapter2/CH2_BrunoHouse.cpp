#include "game/content/chapter2/CH2_BrunoHouse.h"

namespace Vesk {

CH2_BrunoHouse::CH2_BrunoHouse(EngineAppBase *app, const std::string &backScene) : KeySceneBase(app, backScene, true) {}

}  // namespace Vesk
