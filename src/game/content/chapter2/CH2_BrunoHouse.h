// The location "CH2-BrunoHouse", for now made from its description alone.
#pragma once

#include "game/scene_bases/KeySceneBase.h"

namespace Vesk {

class CH2_BrunoHouse : public KeySceneBase {
public:
    CH2_BrunoHouse(EngineAppBase *app, const std::string &backScene);
};

}  // namespace Vesk
