// The hidden-object scene "CE-DresdenTreasuryHO", for now made from its description alone.
#pragma once

#include "game/hidden_object/HidenSceneBase.h"

namespace Vesk {

class CE_DresdenTreasuryHO : public HidenSceneBase {
public:
    CE_DresdenTreasuryHO(EngineAppBase *app, const std::string &backScene);
};

}  // namespace Vesk
