#include "game/content/minigames/CH2_PantheonExterior_EntryMG.h"

namespace Vesk {

CH2_PantheonExterior_EntryMG::CH2_PantheonExterior_EntryMG(EngineAppBase *app, const std::string &parentScene)
    : MiniGameSceneBase(app, parentScene, false) {}

}  // namespace Vesk
