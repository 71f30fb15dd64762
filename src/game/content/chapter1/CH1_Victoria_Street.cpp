#include "game/content/chapter1/CH1_Victoria_Street.h"

namespace Vesk {

CH1_Victoria_Street::CH1_Victoria_Street(EngineAppBase *app, const std::string &backScene)
    : KeySceneBase(app, backScene, true) {}

}  // namespace Vesk
