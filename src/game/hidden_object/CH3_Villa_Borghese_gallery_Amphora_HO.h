// The hidden-object scene "CH3-Villa-Borghese-gallery-Amphora-HO", for now made from its description alone.
#pragma once

#include "game/hidden_object/HidenSceneBase.h"

namespace Vesk {

class CH3_Villa_Borghese_gallery_Amphora_HO : public HidenSceneBase {
public:
    CH3_Villa_Borghese_gallery_Amphora_HO(EngineAppBase *app, const std::string &backScene);
};

}  // namespace Vesk
