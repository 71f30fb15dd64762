#include "game/content/chapter1/CH1_Corsa_Street.h"

namespace Vesk {

CH1_Corsa_Street::CH1_Corsa_Street(EngineAppBase *app, const std::string &backScene)
    : KeySceneBase(app, backScene, true) {}

}  // namespace Vesk
