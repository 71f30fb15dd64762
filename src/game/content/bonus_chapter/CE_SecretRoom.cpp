#include "game/content/bonus_chapter/CE_SecretRoom.h"

namespace Vesk {

CE_SecretRoom::CE_SecretRoom(EngineAppBase *app, const std::string &backScene) : KeySceneBase(app, backScene, true) {}

}  // namespace Vesk
