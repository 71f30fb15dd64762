// The location "CH2-JewelerHouse", for now made from its description alone.
#pragma once

#include "game/scene_bases/KeySceneBase.h"

namespace Vesk {

class CH2_JewelerHouse : public KeySceneBase {
public:
    CH2_JewelerHouse(EngineAppBase *app, const std::string &backScene);
};

}  // namespace Vesk
