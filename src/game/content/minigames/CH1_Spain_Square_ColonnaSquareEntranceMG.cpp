#include "game/content/minigames/CH1_Spain_Square_ColonnaSquareEntranceMG.h"

namespace Vesk {

CH1_Spain_Square_ColonnaSquareEntranceMG::CH1_Spain_Square_ColonnaSquareEntranceMG(EngineAppBase *app,
                                                                                   const std::string &parentScene)
    : MiniGameSceneBase(app, parentScene, false) {}

}  // namespace Vesk
