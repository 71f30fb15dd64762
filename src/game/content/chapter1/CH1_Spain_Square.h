// The location "CH1-Spain-Square", for now made from its description alone.
#pragma once

#include "game/scenes/KeySceneBase.h"

namespace Vesk {

class CH1_Spain_Square : public KeySceneBase {
public:
    CH1_Spain_Square(EngineAppBase *app, const std::string &backScene);
};

}  // namespace Vesk
