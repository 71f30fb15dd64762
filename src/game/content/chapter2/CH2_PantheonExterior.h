// The location "CH2-PantheonExterior", for now made from its description alone.
#pragma once

#include "game/scene_bases/KeySceneBase.h"

namespace Vesk {

class CH2_PantheonExterior : public KeySceneBase {
public:
    CH2_PantheonExterior(EngineAppBase *app, const std::string &backScene);
};

}  // namespace Vesk
