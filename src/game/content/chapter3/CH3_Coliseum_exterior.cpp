#include "game/content/chapter3/CH3_Coliseum_exterior.h"

namespace Vesk {

CH3_Coliseum_exterior::CH3_Coliseum_exterior(EngineAppBase *app, const std::string &backScene)
    : KeySceneBase(app, backScene, true) {}

}  // namespace Vesk
