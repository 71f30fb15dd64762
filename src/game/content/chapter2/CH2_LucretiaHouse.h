// The location "CH2-LucretiaHouse", for now made from its description alone.
#pragma once

#include "game/scene_bases/KeySceneBase.h"

namespace Vesk {

class CH2_LucretiaHouse : public KeySceneBase {
public:
    CH2_LucretiaHouse(EngineAppBase *app, const std::string &backScene);
};

}  // namespace Vesk
