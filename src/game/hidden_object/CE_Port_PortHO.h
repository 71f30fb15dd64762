// The hidden-object scene "CE-Port-PortHO", for now made from its description alone.
#pragma once

#include "game/hidden_object/HidenSceneBase.h"

namespace Vesk {

class CE_Port_PortHO : public HidenSceneBase {
public:
    CE_Port_PortHO(EngineAppBase *app, const std::string &backScene);
};

}  // namespace Vesk
