// The location "CE-Port", for now made from its description alone.
#pragma once

#include "game/scene_bases/KeySceneBase.h"

namespace Vesk {

class CE_port : public KeySceneBase {
public:
    CE_port(EngineAppBase *app, const std::string &backScene);
};

}  // namespace Vesk
