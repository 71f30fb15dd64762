// The location "CE-DresdenTreasury", for now made from its description alone.
#pragma once

#include "game/scene_bases/KeySceneBase.h"

namespace Vesk {

class CE_DresdenTreasury : public KeySceneBase {
public:
    CE_DresdenTreasury(EngineAppBase *app, const std::string &backScene);
};

}  // namespace Vesk
