// The mini-game "CE-PavilionCellar-HatchMG", for now made from its description alone.
#pragma once

#include "game/scene_bases/MiniGameSceneBase.h"

namespace Vesk {

class CE_PavilionCellar_HatchMG : public MiniGameSceneBase {
public:
    CE_PavilionCellar_HatchMG(EngineAppBase *app, const std::string &parentScene);
};

}  // namespace Vesk
