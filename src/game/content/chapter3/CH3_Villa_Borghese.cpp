#include "game/content/chapter3/CH3_Villa_Borghese.h"

namespace Vesk {

CH3_Villa_Borghese::CH3_Villa_Borghese(EngineAppBase *app, const std::string &backScene)
    : KeySceneBase(app, backScene, true) {}

}  // namespace Vesk
