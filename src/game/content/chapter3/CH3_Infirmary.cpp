#include "game/content/chapter3/CH3_Infirmary.h"

namespace Vesk {

CH3_Infirmary::CH3_Infirmary(EngineAppBase *app, const std::string &backScene) : KeySceneBase(app, backScene, true) {}

}  // namespace Vesk
