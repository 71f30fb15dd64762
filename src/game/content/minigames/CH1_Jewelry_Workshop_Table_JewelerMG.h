// The mini-game "CH1-Jewelry-Workshop-Table-JewelerMG", for now made from its description alone.
#pragma once

#include "game/scenes/MiniGameSceneBase.h"

namespace Vesk {

class CH1_Jewelry_Workshop_Table_JewelerMG : public MiniGameSceneBase {
public:
    CH1_Jewelry_Workshop_Table_JewelerMG(EngineAppBase *app, const std::string &parentScene);
};

}  // namespace Vesk
