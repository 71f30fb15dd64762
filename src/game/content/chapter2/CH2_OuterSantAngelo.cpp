#include "game/content/chapter2/CH2_OuterSantAngelo.h"

namespace Vesk {

CH2_OuterSantAngelo::CH2_OuterSantAngelo(EngineAppBase *app, const std::string &backScene)
    : KeySceneBase(app, backScene, true) {}

}  // namespace Vesk
