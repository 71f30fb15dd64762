// The location "CH2-OuterSantAngelo", for now made from its description alone.
#pragma once

#include "game/scene_bases/KeySceneBase.h"

namespace Vesk {

class CH2_OuterSantAngelo : public KeySceneBase {
public:
    CH2_OuterSantAngelo(EngineAppBase *app, const std::string &backScene);
};

}  // namespace Vesk
