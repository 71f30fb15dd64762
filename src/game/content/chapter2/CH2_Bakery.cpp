#include "game/content/chapter2/CH2_Bakery.h"

namespace Vesk {

CH2_Bakery::CH2_Bakery(EngineAppBase *app, const std::string &backScene) : KeySceneBase(app, backScene, true) {}

}  // namespace Vesk
