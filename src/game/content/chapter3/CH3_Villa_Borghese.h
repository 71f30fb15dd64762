// The location "CH3-Villa-Borghese", for now made from its description alone.
#pragma once

#include "game/scene_bases/KeySceneBase.h"

namespace Vesk {

class CH3_Villa_Borghese : public KeySceneBase {
public:
    CH3_Villa_Borghese(EngineAppBase *app, const std::string &backScene);
};

}  // namespace Vesk
