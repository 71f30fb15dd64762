// The mini-game "CE-DresdenTreasury-boxMG", for now made from its description alone.
#pragma once

#include "game/scene_bases/MiniGameSceneBase.h"

namespace Vesk {

class CE_DresdenTreasury_boxMG : public MiniGameSceneBase {
public:
    CE_DresdenTreasury_boxMG(EngineAppBase *app, const std::string &parentScene);
};

}  // namespace Vesk
