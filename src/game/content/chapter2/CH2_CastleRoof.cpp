#include "game/content/chapter2/CH2_CastleRoof.h"

namespace Vesk {

CH2_CastleRoof::CH2_CastleRoof(EngineAppBase *app, const std::string &backScene) : KeySceneBase(app, backScene, true) {}

}  // namespace Vesk
