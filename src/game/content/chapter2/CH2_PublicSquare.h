// The location "CH2-PublicSquare", for now made from its description alone.
#pragma once

#include "game/scene_bases/KeySceneBase.h"

namespace Vesk {

class CH2_PublicSquare : public KeySceneBase {
public:
    CH2_PublicSquare(EngineAppBase *app, const std::string &backScene);
};

}  // namespace Vesk
