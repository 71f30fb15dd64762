// The mini-game "CE-SecretRoomMG", for now made from its description alone.
#pragma once

#include "game/scene_bases/MiniGameSceneBase.h"

namespace Vesk {

class CE_SecretRoomMG : public MiniGameSceneBase {
public:
    CE_SecretRoomMG(EngineAppBase *app, const std::string &parentScene);
};

}  // namespace Vesk
