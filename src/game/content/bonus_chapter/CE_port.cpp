#include "game/content/bonus_chapter/CE_port.h"

namespace Vesk {

CE_port::CE_port(EngineAppBase *app, const std::string &backScene) : KeySceneBase(app, backScene, true) {}

}  // namespace Vesk
