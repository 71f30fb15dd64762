#include "game/content/chapter3/CH3_Borghese_gardens.h"

namespace Vesk {

CH3_Borghese_gardens::CH3_Borghese_gardens(EngineAppBase *app, const std::string &backScene)
    : KeySceneBase(app, backScene, true) {}

}  // namespace Vesk
