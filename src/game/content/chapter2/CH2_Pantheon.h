// The location "CH2-Pantheon", for now made from its description alone.
#pragma once

#include "game/scene_bases/KeySceneBase.h"

namespace Vesk {

class CH2_Pantheon : public KeySceneBase {
public:
    CH2_Pantheon(EngineAppBase *app, const std::string &backScene);
};

}  // namespace Vesk
