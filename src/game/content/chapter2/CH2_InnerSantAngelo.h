// The location "CH2-InnerSantAngelo", for now made from its description alone.
#pragma once

#include "game/scene_bases/KeySceneBase.h"

namespace Vesk {

class CH2_InnerSantAngelo : public KeySceneBase {
public:
    CH2_InnerSantAngelo(EngineAppBase *app, const std::string &backScene);
};

}  // namespace Vesk
