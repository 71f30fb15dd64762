// The hidden-object scene "CH2-BrunoHouse-SecretaryHO", for now made from its description alone.
#pragma once

#include "game/hidden_object/HidenSceneBase.h"

namespace Vesk {

class CH2_BrunoHouse_SecretaryHO : public HidenSceneBase {
public:
    CH2_BrunoHouse_SecretaryHO(EngineAppBase *app, const std::string &backScene);
};

}  // namespace Vesk
