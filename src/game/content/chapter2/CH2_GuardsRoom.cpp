#include "game/content/chapter2/CH2_GuardsRoom.h"

namespace Vesk {

CH2_GuardsRoom::CH2_GuardsRoom(EngineAppBase *app, const std::string &backScene) : KeySceneBase(app, backScene, true) {}

}  // namespace Vesk
