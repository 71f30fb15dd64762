// The location "CH3-Coliseum", for now made from its description alone.
#pragma once

#include "game/scene_bases/KeySceneBase.h"

namespace Vesk {

class CH3_Coliseum : public KeySceneBase {
public:
    CH3_Coliseum(EngineAppBase *app, const std::string &backScene);
};

}  // namespace Vesk
