#include "game/inventory/CorvamereBox.h"

namespace Vesk {

CorvamereBox::CorvamereBox(EngineAppBase *app, const std::string &parentScene)
    : MiniGameSceneBase(app, parentScene, true) {}

// The recipes come with the crafting box itself; until then nothing can be assembled.
bool CorvamereBox::IsAssemblyPossible(InventoryPanel *) { return false; }

}  // namespace Vesk
