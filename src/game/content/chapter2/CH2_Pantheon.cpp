#include "game/content/chapter2/CH2_Pantheon.h"

namespace Vesk {

CH2_Pantheon::CH2_Pantheon(EngineAppBase *app, const std::string &backScene) : KeySceneBase(app, backScene, true) {}

}  // namespace Vesk
