// The location "CE-NoymarketSquare", for now made from its description alone.
#pragma once

#include "game/scene_bases/KeySceneBase.h"

namespace Vesk {

class CE_NoymarketSquare : public KeySceneBase {
public:
    CE_NoymarketSquare(EngineAppBase *app, const std::string &backScene);
};

}  // namespace Vesk
