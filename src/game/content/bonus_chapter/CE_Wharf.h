// The location "CE-Wharf", for now made from its description alone.
#pragma once

#include "game/scene_bases/KeySceneBase.h"

namespace Vesk {

class CE_Wharf : public KeySceneBase {
public:
    CE_Wharf(EngineAppBase *app, const std::string &backScene);
};

}  // namespace Vesk
