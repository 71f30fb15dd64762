#include "game/content/chapter2/CH2_InnerSantAngelo.h"

namespace Vesk {

CH2_InnerSantAngelo::CH2_InnerSantAngelo(EngineAppBase *app, const std::string &backScene)
    : KeySceneBase(app, backScene, true) {}

}  // namespace Vesk
