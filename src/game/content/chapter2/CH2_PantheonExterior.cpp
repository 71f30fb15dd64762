#include "game/content/chapter2/CH2_PantheonExterior.h"

namespace Vesk {

CH2_PantheonExterior::CH2_PantheonExterior(EngineAppBase *app, const std::string &backScene)
    : KeySceneBase(app, backScene, true) {}

}  // namespace Vesk
