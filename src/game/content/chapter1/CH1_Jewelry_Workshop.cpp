#include "game/content/chapter1/CH1_Jewelry_Workshop.h"

namespace Vesk {

CH1_Jewelry_Workshop::CH1_Jewelry_Workshop(EngineAppBase *app, const std::string &backScene)
    : KeySceneBase(app, backScene, true) {}

}  // namespace Vesk
