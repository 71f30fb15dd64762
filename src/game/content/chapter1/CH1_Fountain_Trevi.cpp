#include "game/content/chapter1/CH1_Fountain_Trevi.h"

namespace Vesk {

CH1_Fountain_Trevi::CH1_Fountain_Trevi(EngineAppBase *app, const std::string &backScene)
    : KeySceneBase(app, backScene, true) {}

}  // namespace Vesk
