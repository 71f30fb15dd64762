#include "game/content/chapter3/CH3_Dungeon.h"

namespace Vesk {

CH3_Dungeon::CH3_Dungeon(EngineAppBase *app, const std::string &backScene) : KeySceneBase(app, backScene, true) {}

}  // namespace Vesk
