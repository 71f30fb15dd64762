// The location "CH3-Dungeon", for now made from its description alone.
#pragma once

#include "game/scene_bases/KeySceneBase.h"

namespace Vesk {

class CH3_Dungeon : public KeySceneBase {
public:
    CH3_Dungeon(EngineAppBase *app, const std::string &backScene);
};

}  // namespace Vesk
