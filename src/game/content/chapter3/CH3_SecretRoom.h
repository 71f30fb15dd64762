// The location "CH3-SecretRoom", for now made from its description alone.
#pragma once

#include "game/scene_bases/KeySceneBase.h"

namespace Vesk {

class CH3_SecretRoom : public KeySceneBase {
public:
    CH3_SecretRoom(EngineAppBase *app, const std::string &backScene);
};

}  // namespace Vesk
