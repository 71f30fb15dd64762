#include "game/content/chapter2/CH2_BrunoBedroom.h"

namespace Vesk {

CH2_BrunoBedroom::CH2_BrunoBedroom(EngineAppBase *app, const std::string &backScene)
    : KeySceneBase(app, backScene, true) {}

}  // namespace Vesk
