// The mini-game "CE-ExhibitionOrganizerEstate-TrapJewellerMG", for now made from its description alone.
#pragma once

#include "game/scene_bases/MiniGameSceneBase.h"

namespace Vesk {

class CE_ExhibitionOrganizerEstate_TrapJewellerMG : public MiniGameSceneBase {
public:
    CE_ExhibitionOrganizerEstate_TrapJewellerMG(EngineAppBase *app, const std::string &parentScene);
};

}  // namespace Vesk
