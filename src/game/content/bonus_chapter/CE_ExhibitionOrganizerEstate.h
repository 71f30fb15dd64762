// The location "CE-ExhibitionOrganizerEstate", for now made from its description alone.
#pragma once

#include "game/scene_bases/KeySceneBase.h"

namespace Vesk {

class CE_ExhibitionOrganizerEstate : public KeySceneBase {
public:
    CE_ExhibitionOrganizerEstate(EngineAppBase *app, const std::string &backScene);
};

}  // namespace Vesk
