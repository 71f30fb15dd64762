// The mini-game "CH3-Secret-room-DiamondTrapMG", for now made from its description alone.
#pragma once

#include "game/scene_bases/MiniGameSceneBase.h"

namespace Vesk {

class CH3_Secret_room_DiamondTrapMG : public MiniGameSceneBase {
public:
    CH3_Secret_room_DiamondTrapMG(EngineAppBase *app, const std::string &parentScene);
};

}  // namespace Vesk
