// The hidden-object scene "CH1-Via-del-Corso-Manhole-HO", for now made from its description alone.
#pragma once

#include "game/hidden_object/HidenSceneBase.h"

namespace Vesk {

class CH1_Via_del_Corso_Manhole_HO : public HidenSceneBase {
public:
    CH1_Via_del_Corso_Manhole_HO(EngineAppBase *app, const std::string &backScene);
};

}  // namespace Vesk
