// The hidden-object scene "CE-NoymarketSquare-HO", for now made from its description alone.
#pragma once

#include "game/hidden_object/HidenSceneBase.h"

namespace Vesk {

class CE_NoymarketSquareHO : public HidenSceneBase {
public:
    CE_NoymarketSquareHO(EngineAppBase *app, const std::string &backScene);
};

}  // namespace Vesk
