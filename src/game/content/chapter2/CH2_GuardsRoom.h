// The location "CH2-GuardsRoom", for now made from its description alone.
#pragma once

#include "game/scene_bases/KeySceneBase.h"

namespace Vesk {

class CH2_GuardsRoom : public KeySceneBase {
public:
    CH2_GuardsRoom(EngineAppBase *app, const std::string &backScene);
};

}  // namespace Vesk
