#include "game/scenes/DreamInteractiveObjExt.h"

#include "game/inventory/InventoryItems.h"
#include "game/inventory/InventoryPanel.h"
#include "game/scene_bases/HidenSceneBase.h"
#include "game/scene_bases/KeySceneBase.h"

namespace Vesk {

namespace {

InventoryPanel *PanelOf(VeskScene *scene) {
    auto *location = dynamic_cast<KeySceneBase *>(scene);
    return location ? location->GetInventoryPanel() : nullptr;
}

}  // namespace

DreamInteractiveObjExt::DreamInteractiveObjExt(VeskScene *scene, AnimSprite *source, BaseGameObj *dropTarget,
                                               DreamInteractiveObjListener *listener)
    : DreamInteractiveObj(scene, source, dropTarget, listener) {}

bool DreamInteractiveObjExt::IsLocked() {
    InventoryPanel *panel = PanelOf(GetScene());
    return panel && panel->GetHeldItem() != kNoItem;
}

void DreamInteractiveObjExt::OnTaken() {
    if (InventoryPanel *panel = PanelOf(GetScene()))
        panel->Disable();
    else if (auto *hidden = dynamic_cast<HidenSceneBase *>(GetScene()))
        hidden->MarkClickHit();
}

void DreamInteractiveObjExt::OnDropped() { EnablePanel(); }

void DreamInteractiveObjExt::OnReturned() { EnablePanel(); }

void DreamInteractiveObjExt::MouseDown(BaseGameObj *sender, float x, float y, int button, int clicks) {
    DreamInteractiveObj::MouseDown(sender, x, y, button, clicks);
    if (GetState() != kCarried)
        return;
    if (auto *hidden = dynamic_cast<HidenSceneBase *>(GetScene()))
        hidden->CancelMissClick();
}

void DreamInteractiveObjExt::EnablePanel() {
    if (InventoryPanel *panel = PanelOf(GetScene()))
        panel->Enable();
}

}  // namespace Vesk
