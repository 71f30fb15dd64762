// The mini-game "CE-Wharf-CannonMG", for now made from its description alone.
#pragma once

#include "game/scene_bases/MiniGameSceneBase.h"

namespace Vesk {

class CE_Wharf_CannonMG : public MiniGameSceneBase {
public:
    CE_Wharf_CannonMG(EngineAppBase *app, const std::string &parentScene);
};

}  // namespace Vesk
