// The mini-game "CH1-Spain-Square-ColonnaSquareEntranceMG", for now made from its description alone.
#pragma once

#include "game/scenes/MiniGameSceneBase.h"

namespace Vesk {

class CH1_Spain_Square_ColonnaSquareEntranceMG : public MiniGameSceneBase {
public:
    CH1_Spain_Square_ColonnaSquareEntranceMG(EngineAppBase *app, const std::string &parentScene);
};

}  // namespace Vesk
