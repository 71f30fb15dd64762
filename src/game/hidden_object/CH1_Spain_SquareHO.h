// The Spanish-square hidden-object scene "CH1-Spain-SquareHO": the letters of one numbered group are collected on a
// single panel line; the reward is the set of letters. The hunt itself is all the base's.
#pragma once

#include <string>

#include "game/scene_bases/HidenSceneBase.h"

namespace Vesk {

class CH1_Spain_SquareHO : public HidenSceneBase {
public:
    CH1_Spain_SquareHO(EngineAppBase *app, const std::string &backScene);

    void Init() override;
};

}  // namespace Vesk
