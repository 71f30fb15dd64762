// The scene of every scene folder without a class of its own: a location made from its description alone, with
// the inventory panel and the hint button and no logic of its own: the typed objects and the Init of the game
// scene serve it as they are.
#pragma once

#include "game/scene_bases/KeySceneBase.h"

namespace Vesk {

class SCENE_DEFAULT : public KeySceneBase {
public:
    // With the hint button.
    SCENE_DEFAULT(EngineAppBase *app, const std::string &backScene);

    // The registry's factory for it: back scene "SCENE_DEFAULT".
    static HoGameScene *Create(EngineAppBase *app);
};

}  // namespace Vesk
