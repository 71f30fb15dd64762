// The location "CH2-BrunoBedroom", for now made from its description alone.
#pragma once

#include "game/scene_bases/KeySceneBase.h"

namespace Vesk {

class CH2_BrunoBedroom : public KeySceneBase {
public:
    CH2_BrunoBedroom(EngineAppBase *app, const std::string &backScene);
};

}  // namespace Vesk
