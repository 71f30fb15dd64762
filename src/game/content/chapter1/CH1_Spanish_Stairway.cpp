#include "game/content/chapter1/CH1_Spanish_Stairway.h"

namespace Vesk {

CH1_Spanish_Stairway::CH1_Spanish_Stairway(EngineAppBase *app, const std::string &backScene)
    : KeySceneBase(app, backScene, true) {}

}  // namespace Vesk
