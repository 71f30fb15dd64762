// The hidden-object scene "CE-Alley-HOwardrobe", for now made from its description alone.
#pragma once

#include "game/hidden_object/HidenSceneBase.h"

namespace Vesk {

class CE_Alley_HOwardrobe : public HidenSceneBase {
public:
    CE_Alley_HOwardrobe(EngineAppBase *app, const std::string &backScene);
};

}  // namespace Vesk
