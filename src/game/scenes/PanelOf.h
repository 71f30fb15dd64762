// The inventory panel of a scene: null but in a game scene that has one.
#pragma once

namespace Vesk {

class InventoryPanelBase;
class VeskScene;

InventoryPanelBase *PanelOf(VeskScene *scene);

}  // namespace Vesk
