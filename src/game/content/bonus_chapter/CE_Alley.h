// The location "CE-Alley", for now made from its description alone.
#pragma once

#include "game/scene_bases/KeySceneBase.h"

namespace Vesk {

class CE_Alley : public KeySceneBase {
public:
    CE_Alley(EngineAppBase *app, const std::string &backScene);
};

}  // namespace Vesk
