#include "game/content/minigames/CH2_CastleRoof_AngelMG.h"

namespace Vesk {

CH2_CastleRoof_AngelMG::CH2_CastleRoof_AngelMG(EngineAppBase *app, const std::string &parentScene)
    : MiniGameSceneBase(app, parentScene, false) {}

}  // namespace Vesk
