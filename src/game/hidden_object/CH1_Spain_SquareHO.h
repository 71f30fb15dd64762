// The hidden-object scene "CH1-Spain-SquareHO", for now made from its description alone.
#pragma once

#include "game/hidden_object/HidenSceneBase.h"

namespace Vesk {

class CH1_Spain_SquareHO : public HidenSceneBase {
public:
    CH1_Spain_SquareHO(EngineAppBase *app, const std::string &backScene);
};

}  // namespace Vesk
