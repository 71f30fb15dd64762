#include "game/content/chapter3/CH3_SecretRoom.h"

namespace Vesk {

CH3_SecretRoom::CH3_SecretRoom(EngineAppBase *app, const std::string &backScene) : KeySceneBase(app, backScene, true) {}

}  // namespace Vesk
