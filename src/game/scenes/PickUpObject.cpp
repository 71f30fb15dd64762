/*
 * Drives an inventory item lying in a scene: added to the scene it joins the glints and arms timer
 * 0 with no delay, whose handler reads the flag of GetTakenKey and hides a taken item and its
 * shadow. A left click with an empty hand takes it through the location scene and the inventory
 * panel and sets that flag; OnHidden and OnShown keep its glint membership and the mark the timer
 * reads in step.
 */
#include "game/scenes/PickUpObject.h"

#include "core/Interpolate.h"
#include "game/scenes/CursorHotSpot.h"
#include "game/scenes/InventoryPanelBase.h"
#include "game/scenes/ItemNames.h"
#include "game/scenes/XmlScene.h"
#include "kit/KitLog.h"
#include "player/GameState.h"

namespace Vesk {

namespace {

// Seconds for the object and its shadow to fade out when taken.
constexpr float kFadeSeconds = 0.25f;

}  // namespace

// The sprite handles its own mouse events and is a mouse blocker.
PickUpObject::PickUpObject(VeskScene *scene, const std::wstring &glintGroup)
    : AnimSprite(scene), mGlintGroup(glintGroup) {
    SetMouseListener(this);
    SetMouseBlocker(true);
}

void PickUpObject::Kill() {
    AnimSprite::Kill();
    LeaveGlints();
}

void PickUpObject::OnTimer(int id) {
    if (id != 0)
        return;
    // An untaken object rejoins the glints only when it is not hidden-marked.
    if (GetSceneBool(GetTakenKey(), false)) {
        LeaveGlints();
        SetMouseEnabled(false);
        SetVisible(false);
        if (auto *scene = dynamic_cast<XmlScene *>(GetScene()))
            if (BaseGameObj *shadow = scene->GetShadowObject(GetName()))
                shadow->SetVisible(false);
    } else if (!mHidden) {
        JoinGlints();
    }
}

void PickUpObject::OnAddedToScene() {
    JoinGlints();
    SetTimer(0, 0);
}

void PickUpObject::MouseEnter(BaseGameObj *) {
    GetScene()->SetCursorByName(L"ANIM_CURSOR_TAKE", kCursorHotX, kCursorHotY);
}

void PickUpObject::MouseLeave(BaseGameObj *) {
    GetScene()->SetCursorByName(L"ANIM_CURSOR_ARROW", kCursorHotX, kCursorHotY);
}

void PickUpObject::LeftDown(BaseGameObj *, float, float) {
    const std::wstring item = GetItemName();
    auto *location = dynamic_cast<XmlScene *>(GetScene());
    InventoryPanelBase *panel = location ? location->GetScenePanel() : nullptr;
    // Without a panel the item cannot be stored, so nothing changes.
    if (!panel) {
        KitLog::write("PickUpObject: \"%s\" lies in a scene without an inventory panel; not taken",
                      GetName().c_str());
        return;
    }
    // Holding an item blocks taking; the scene shows its message instead.
    if (panel->GetHeldItem() != kNoItem) {
        location->ShowItemOnItemMessage();
        return;
    }
    location->OnItemPickUp(this, item);
    // Mouse off at once, so a second click cannot take the item twice.
    SetMouseEnabled(false);
    FadeTo(0, kFadeSeconds, kInterpolateLinear);
    if (BaseGameObj *shadow = location->GetShadowObject(GetName()))
        shadow->FadeTo(0, kFadeSeconds, kInterpolateLinear);
    // Replaces the take cursor that MouseEnter set.
    GetScene()->SetCursorByName(L"ANIM_CURSOR_ARROW", kCursorHotX, kCursorHotY);
    // The panel gets the object's position and size along with the item.
    panel->AddItem(item, GetX(), GetY(), GetWidth(), GetHeight(), false);
    // The flag is what makes OnTimer hide the object on a later visit.
    SetSceneBool(GetTakenKey(), true);
    location->OnItemTaken(this, item);
    LeaveGlints();
}

void PickUpObject::OnHidden() {
    LeaveGlints();
    mHidden = true;
}

void PickUpObject::OnShown() {
    JoinGlints();
    mHidden = false;
}

std::wstring PickUpObject::GetItemName() const { return InventoryItemFromObjectName(GetName()); }

// For an object named Coin the key is Inventory_Coin.
std::wstring PickUpObject::GetTakenKey() const { return L"Inventory_" + GetWideName(); }

void PickUpObject::JoinGlints() {
    if (auto *scene = dynamic_cast<XmlScene *>(GetScene()))
        scene->AddGlint(this, mGlintGroup, GetX(), GetY());
}

void PickUpObject::LeaveGlints() {
    if (auto *scene = dynamic_cast<XmlScene *>(GetScene()))
        scene->RemoveGlint(this);
}

}  // namespace Vesk
