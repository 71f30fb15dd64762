// The hidden-object scene "CE-BurnedPavilion-HO", for now made from its description alone.
#pragma once

#include "game/hidden_object/HidenSceneBase.h"

class CE_BurnedPavilionHO : public Vesk::HidenSceneBase {
public:
    CE_BurnedPavilionHO(Vesk::EngineAppBase *app, const std::string &backScene);
};
