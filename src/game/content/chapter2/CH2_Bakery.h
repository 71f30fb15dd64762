// The location "CH2-Bakery", for now made from its description alone.
#pragma once

#include "game/scene_bases/KeySceneBase.h"

namespace Vesk {

class CH2_Bakery : public KeySceneBase {
public:
    CH2_Bakery(EngineAppBase *app, const std::string &backScene);
};

}  // namespace Vesk
