/*
 * Ties the drag-and-drop object to the inventory panel and to miss-clicks in hidden-object scenes.
 * The object is locked while the panel holds an item. The panel is disabled on take and enabled
 * again on drop or return. Without a panel, an XmlScene take marks a click hit. After the base
 * handling, any press that leaves the object kCarried (a take, or a drop, since a drop keeps that
 * state) cancels the scene's miss-click.
 */
#include "game/scenes/DreamInteractiveObjExt.h"

#include "game/scenes/InventoryPanelBase.h"
#include "game/scenes/ItemNames.h"
#include "game/scenes/PanelOf.h"
#include "game/scenes/XmlScene.h"

namespace Vesk {

DreamInteractiveObjExt::DreamInteractiveObjExt(VeskScene *scene, AnimSprite *source, BaseGameObj *dropTarget,
                                               DreamInteractiveObjListener *listener)
    : DreamInteractiveObj(scene, source, dropTarget, listener) {}

bool DreamInteractiveObjExt::IsLocked() {
    InventoryPanelBase *panel = PanelOf(GetScene());
    return panel && panel->GetHeldItem() != kNoItem;
}

void DreamInteractiveObjExt::OnTaken() {
    if (InventoryPanelBase *panel = PanelOf(GetScene()))
        panel->Disable();
    else if (auto *xml = dynamic_cast<XmlScene *>(GetScene()))
        xml->MarkClickHit();
}

void DreamInteractiveObjExt::OnDropped() { EnablePanel(); }

void DreamInteractiveObjExt::OnReturned() { EnablePanel(); }

void DreamInteractiveObjExt::MouseDown(BaseGameObj *sender, float x, float y, int button, int clicks) {
    DreamInteractiveObj::MouseDown(sender, x, y, button, clicks);
    if (GetState() != kCarried)
        return;
    if (auto *xml = dynamic_cast<XmlScene *>(GetScene()))
        xml->CancelMissClick();
}

void DreamInteractiveObjExt::EnablePanel() {
    if (InventoryPanelBase *panel = PanelOf(GetScene()))
        panel->Enable();
}

}  // namespace Vesk
