#include "game/content/minigames/CH1_Jewelry_Workshop_Table_JewelerMG.h"

namespace Vesk {

CH1_Jewelry_Workshop_Table_JewelerMG::CH1_Jewelry_Workshop_Table_JewelerMG(EngineAppBase *app,
                                                                           const std::string &parentScene)
    : MiniGameSceneBase(app, parentScene, false) {}

}  // namespace Vesk
