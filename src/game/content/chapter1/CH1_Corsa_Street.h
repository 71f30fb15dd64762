// The location "CH1-Corsa-Street", for now made from its description alone.
#pragma once

#include "game/scenes/KeySceneBase.h"

namespace Vesk {

class CH1_Corsa_Street : public KeySceneBase {
public:
    CH1_Corsa_Street(EngineAppBase *app, const std::string &backScene);
};

}  // namespace Vesk
