/*
 * Drives each icon of the panel. Every frame it hides the cursor copy when nothing is held and no
 * return is running, trims a bar icon to the visible row and updates its part-count label. The end
 * of a flight comes through OnMoveEnd, which kills the ghost made by the panel's FlyIcon and, when
 * asked, tells the panel the icon landed. Mouse presses go to the panel, and hover captions only
 * to icons with clipping enabled.
 */
#include "game/inventory/InventoryPanel_ItemInInventory.h"

#include "core/Strings.h"
#include "game/inventory/InventoryItems.h"
#include "objects/SceneServices.h"
#include "objects/Text.h"
#include "objects/VeskScene.h"

namespace Vesk {

namespace {

constexpr float kCountFontSize = 17;
constexpr float kCountSpacing = 2;

}  // namespace

InventoryPanel::ItemInInventory::ItemInInventory(VeskScene *scene, InventoryPanel *panel, const std::wstring &item)
    : AnimSprite(scene), mItem(item), mPanel(panel) {}

InventoryPanel::ItemInInventory::~ItemInInventory() = default;

void InventoryPanel::ItemInInventory::UpdateFrame(float ticks) {
    AnimSprite::UpdateFrame(ticks);
    if (this == mPanel->GetCursorItem() && mPanel->GetHeldItem() == kNoItem && mPanel->GetState() != kReturning)
        SetAlpha(0);
    bool clipped = false;
    if (mClipping) {
        // For example, a 60 px wide icon whose left edge is 15 px left of kRowLeft keeps 1 - 15/60
        // = 0.75 of its width. A partly hidden icon takes no clicks and shows no count.
        const float left = GetX() - GetHalfWidth(), right = GetX() + GetHalfWidth();
        clipped = left < kRowLeft || right > kRowRight;
        if (left < kRowLeft)
            SetFillXRight(1 - (kRowLeft - left) / GetWidth());
        else if (right > kRowRight)
            SetFillX(1 - (right - kRowRight) / GetWidth());
        else
            SetUVRect(0, 0, 1, 1);
        SetMouseEnabled(!clipped);
    }
    if (!mCountLabel)
        return;
    const int parts = ItemPartsCount(mItem);
    const bool shown = mCountVisible && !clipped;
    // A multi-part item reads, for example, 2/3, while a single-part item gets an empty label.
    mCountLabel->SetText(shown && parts > 1 ? FormatWideString(L"%d/%d", mPanel->GetItemCount(mItem), parts)
                                            : std::wstring());
    mCountLabel->SetVisible(shown);
    // The label follows the icon's size, which changes during a flight.
    if (mCountLabel->GetWidth() != GetWidth() || mCountLabel->GetHeight() != GetHalfHeight())
        mCountLabel->SetSize(GetWidth(), GetHalfHeight());
}

void InventoryPanel::ItemInInventory::OnMoveEnd() {
    if (!mGhost)
        return;
    // The ghost made the same move and resize but is stepped after the icon, a frame behind: the icon keeps
    // the flight's end, which is the ghost's, at bar size.
    float w = 0, h = 0;
    InventoryItemIconSize(mItem, w, h);
    SetSize(w, h);
    mGhost->Kill();
    mGhost = nullptr;
    // The flag is cleared before the panel runs step 7, so the landing is reported only once.
    const bool notify = mNotify;
    mNotify = false;
    if (notify)
        mPanel->RunStep(7);
}

void InventoryPanel::ItemInInventory::OnAddedToScene() {
    // The label is made only on the first addition to a scene.
    if (mCountLabel)
        return;
    // The label moves with its icon in fractions of a pixel.
    const bool snap = gTextPixelSnap;
    gTextPixelSnap = false;
    mCountLabel = new Text(GetScene());
    gTextPixelSnap = snap;
    GetScene()->AddToRender(mCountLabel, GetMouseLayer());
    mCountLabel->SetLayer(GetLayer());
    const bool russian = gSceneServices && gSceneServices->GetLanguage() == L"ru";
    mCountLabel->SetFont(russian ? L"FONT_COURIER" : L"FONT_MINION24", kCountFontSize);
    mCountLabel->SetAlignment(Text::kRight);
    mCountLabel->SetSpacing(kCountSpacing);
    mCountLabel->SetSize(GetWidth(), GetHalfHeight());
    // It fades with its icon (dimmed while held, gone while removed).
    mCountLabel->SetInheritAlphaOnly(true);
    mCountLabel->AttachTo(this, false, false, false, true, 0, 0.5f);
}

void InventoryPanel::ItemInInventory::MouseDown(BaseGameObj *, float, float, int button, int clicks) {
    mPanel->TakeItem(this, button, clicks);
}

void InventoryPanel::ItemInInventory::MouseMove(BaseGameObj *, float x, float y) {
    if (mClipping)
        mPanel->MoveCaption(x, y);
}

void InventoryPanel::ItemInInventory::MouseEnter(BaseGameObj *) {
    if (mClipping)
        mPanel->ShowCaption(mItem);
}

void InventoryPanel::ItemInInventory::MouseLeave(BaseGameObj *) {
    if (mClipping)
        mPanel->HideCaption();
}

}  // namespace Vesk
