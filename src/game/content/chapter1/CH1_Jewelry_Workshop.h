// The location "CH1-Jewelry-Workshop", for now made from its description alone.
#pragma once

#include "game/scenes/KeySceneBase.h"

namespace Vesk {

class CH1_Jewelry_Workshop : public KeySceneBase {
public:
    CH1_Jewelry_Workshop(EngineAppBase *app, const std::string &backScene);
};

}  // namespace Vesk
