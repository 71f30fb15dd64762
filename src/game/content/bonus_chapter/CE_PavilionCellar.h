// The location "CE-PavilionCellar", for now made from its description alone.
#pragma once

#include "game/scene_bases/KeySceneBase.h"

namespace Vesk {

class CE_PavilionCellar : public KeySceneBase {
public:
    CE_PavilionCellar(EngineAppBase *app, const std::string &backScene);
};

}  // namespace Vesk
