// The location "CH2-CastleRoof", for now made from its description alone.
#pragma once

#include "game/scene_bases/KeySceneBase.h"

namespace Vesk {

class CH2_CastleRoof : public KeySceneBase {
public:
    CH2_CastleRoof(EngineAppBase *app, const std::string &backScene);
};

}  // namespace Vesk
