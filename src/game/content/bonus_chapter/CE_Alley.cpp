#include "game/content/bonus_chapter/CE_Alley.h"

namespace Vesk {

CE_Alley::CE_Alley(EngineAppBase *app, const std::string &backScene) : KeySceneBase(app, backScene, true) {}

}  // namespace Vesk
