// The location "CH3-Villa-Borghese-gallery", for now made from its description alone.
#pragma once

#include "game/scene_bases/KeySceneBase.h"

namespace Vesk {

class CH3_Villa_Borghese_gallery : public KeySceneBase {
public:
    CH3_Villa_Borghese_gallery(EngineAppBase *app, const std::string &backScene);
};

}  // namespace Vesk
