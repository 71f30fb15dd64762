// The location "CE-PavilionCellar", for now made from its description alone.
#pragma once

#include "game/scenes/KeySceneBase.h"

namespace Vesk {

class CE_PavilionCellar : public KeySceneBase {
public:
    CE_PavilionCellar(EngineAppBase *app, const std::string &backScene);
};

}  // namespace Vesk
