/*
 * Null for a scene that is not an XmlScene, or whose panel is null.
 */
#include "game/scenes/PanelOf.h"

#include "game/scenes/XmlScene.h"

namespace Vesk {

InventoryPanelBase *PanelOf(VeskScene *scene) {
    auto *xml = dynamic_cast<XmlScene *>(scene);
    return xml ? xml->GetScenePanel() : nullptr;
}

}  // namespace Vesk
