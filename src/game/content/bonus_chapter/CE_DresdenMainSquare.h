// The location "CE-DresdenMainSquare", for now made from its description alone.
#pragma once

#include "game/scene_bases/KeySceneBase.h"

namespace Vesk {

class CE_DresdenMainSquare : public KeySceneBase {
public:
    CE_DresdenMainSquare(EngineAppBase *app, const std::string &backScene);
};

}  // namespace Vesk
