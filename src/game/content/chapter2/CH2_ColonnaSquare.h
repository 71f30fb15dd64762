// The location "CH2-ColonnaSquare", for now made from its description alone.
#pragma once

#include "game/scene_bases/KeySceneBase.h"

namespace Vesk {

class CH2_ColonnaSquare : public KeySceneBase {
public:
    CH2_ColonnaSquare(EngineAppBase *app, const std::string &backScene);
};

}  // namespace Vesk
