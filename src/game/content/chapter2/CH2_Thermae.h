// The location "CH2-Thermae", for now made from its description alone.
#pragma once

#include "game/scene_bases/KeySceneBase.h"

namespace Vesk {

class CH2_Thermae : public KeySceneBase {
public:
    CH2_Thermae(EngineAppBase *app, const std::string &backScene);
};

}  // namespace Vesk
