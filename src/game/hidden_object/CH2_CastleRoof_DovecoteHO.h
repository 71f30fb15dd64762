// The hidden-object scene "CH2-CastleRoof-DovecoteHO", for now made from its description alone.
#pragma once

#include "game/hidden_object/HidenSceneBase.h"

namespace Vesk {

class CH2_CastleRoof_DovecoteHO : public HidenSceneBase {
public:
    CH2_CastleRoof_DovecoteHO(EngineAppBase *app, const std::string &backScene);
};

}  // namespace Vesk
