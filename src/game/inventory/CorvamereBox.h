// The crafting box, a mini-game scene of its own; for now made from its description alone.
#pragma once

#include "game/scenes/MiniGameSceneBase.h"

namespace Vesk {

class InventoryPanel;

class CorvamereBox : public MiniGameSceneBase {
public:
    CorvamereBox(EngineAppBase *app, const std::string &parentScene);

    // Something can be assembled now from what the bar (or, without a panel, the saved inventory) holds.
    static bool IsAssemblyPossible(InventoryPanel *panel);
};

}  // namespace Vesk
