#include "game/content/bonus_chapter/CE_Wharf.h"

namespace Vesk {

CE_Wharf::CE_Wharf(EngineAppBase *app, const std::string &backScene) : KeySceneBase(app, backScene, true) {}

}  // namespace Vesk
