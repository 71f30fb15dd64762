// The hidden-object scene "CH2-JewelerHouse-SofaHO", for now made from its description alone.
#pragma once

#include "game/hidden_object/HidenSceneBase.h"

namespace Vesk {

class CH2_JewelerHouse_SofaHO : public HidenSceneBase {
public:
    CH2_JewelerHouse_SofaHO(EngineAppBase *app, const std::string &backScene);
};

}  // namespace Vesk
