// The mini-game "CH2-PantheonExterior-EntryMG", for now made from its description alone.
#pragma once

#include "game/scenes/MiniGameSceneBase.h"

namespace Vesk {

class CH2_PantheonExterior_EntryMG : public MiniGameSceneBase {
public:
    CH2_PantheonExterior_EntryMG(EngineAppBase *app, const std::string &parentScene);
};

}  // namespace Vesk
