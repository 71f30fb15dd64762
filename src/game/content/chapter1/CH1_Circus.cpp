#include "game/content/chapter1/CH1_Circus.h"

namespace Vesk {

CH1_Circus::CH1_Circus(EngineAppBase *app, const std::string &backScene) : KeySceneBase(app, backScene, true) {}

}  // namespace Vesk
