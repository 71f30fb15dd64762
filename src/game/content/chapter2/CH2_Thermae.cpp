#include "game/content/chapter2/CH2_Thermae.h"

namespace Vesk {

CH2_Thermae::CH2_Thermae(EngineAppBase *app, const std::string &backScene) : KeySceneBase(app, backScene, true) {}

}  // namespace Vesk
