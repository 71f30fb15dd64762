#include "game/content/minigames/CH2_Pantheon_MosaicMG.h"

namespace Vesk {

CH2_Pantheon_MosaicMG::CH2_Pantheon_MosaicMG(EngineAppBase *app, const std::string &parentScene)
    : MiniGameSceneBase(app, parentScene, false) {}

}  // namespace Vesk
