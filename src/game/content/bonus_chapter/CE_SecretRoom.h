// The location "CE-SecretRoom", for now made from its description alone.
#pragma once

#include "game/scene_bases/KeySceneBase.h"

namespace Vesk {

class CE_SecretRoom : public KeySceneBase {
public:
    CE_SecretRoom(EngineAppBase *app, const std::string &backScene);
};

}  // namespace Vesk
