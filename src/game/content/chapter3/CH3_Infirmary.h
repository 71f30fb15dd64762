// The location "CH3-Infirmary", for now made from its description alone.
#pragma once

#include "game/scene_bases/KeySceneBase.h"

namespace Vesk {

class CH3_Infirmary : public KeySceneBase {
public:
    CH3_Infirmary(EngineAppBase *app, const std::string &backScene);
};

}  // namespace Vesk
