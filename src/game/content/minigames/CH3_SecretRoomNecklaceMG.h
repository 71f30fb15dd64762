// The mini-game "CH3-Secret-room-necklaceMG", for now made from its description alone.
#pragma once

#include "game/scene_bases/MiniGameSceneBase.h"

namespace Vesk {

class CH3_SecretRoomNecklaceMG : public MiniGameSceneBase {
public:
    CH3_SecretRoomNecklaceMG(EngineAppBase *app, const std::string &parentScene);
};

}  // namespace Vesk
