#include "game/content/chapter3/CH3_Coliseum.h"

namespace Vesk {

CH3_Coliseum::CH3_Coliseum(EngineAppBase *app, const std::string &backScene) : KeySceneBase(app, backScene, true) {}

}  // namespace Vesk
