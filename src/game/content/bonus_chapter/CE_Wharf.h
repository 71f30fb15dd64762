// The location "CE-Wharf", for now made from its description alone.
#pragma once

#include "game/scenes/KeySceneBase.h"

namespace Vesk {

class CE_Wharf : public KeySceneBase {
public:
    CE_Wharf(EngineAppBase *app, const std::string &backScene);
};

}  // namespace Vesk
