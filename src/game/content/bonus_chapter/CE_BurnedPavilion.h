// The location "CE-BurnedPavilion", for now made from its description alone.
#pragma once

#include "game/scene_bases/KeySceneBase.h"

namespace Vesk {

class CE_BurnedPavilion : public KeySceneBase {
public:
    CE_BurnedPavilion(EngineAppBase *app, const std::string &backScene);
};

}  // namespace Vesk
