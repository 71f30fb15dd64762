// The location "CH1-Victoria-Street", for now made from its description alone.
#pragma once

#include "game/scenes/KeySceneBase.h"

namespace Vesk {

class CH1_Victoria_Street : public KeySceneBase {
public:
    CH1_Victoria_Street(EngineAppBase *app, const std::string &backScene);
};

}  // namespace Vesk
