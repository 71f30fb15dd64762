// The location "CH3-Borghese-gardens", for now made from its description alone.
#pragma once

#include "game/scene_bases/KeySceneBase.h"

namespace Vesk {

class CH3_Borghese_gardens : public KeySceneBase {
public:
    CH3_Borghese_gardens(EngineAppBase *app, const std::string &backScene);
};

}  // namespace Vesk
