/*
 * Builds the received-item window: a frame that fades in, with the item's picture, a title and a
 * line naming the item, plus a large blocker on mouse layer 3 that sends clicks to the window. At
 * 0.51 s the window becomes clickable and puts the panel's flying icon in place of its picture. A
 * click, or a simulated one at 3 s, asks the panel to fly the icon in and fades the window out.
 * When the fade ends, the window and the blocker are killed, the scene's mouse layer returns to 0
 * and the panel reports the item completed. With atOnce, both timed steps run inside the
 * constructor.
 */
#include "game/inventory/InventoryPanel_CongratulationWindow.h"

#include "core/Interpolate.h"
#include "game/inventory/InventoryItems.h"
#include "game/inventory/InventoryPanel_ItemInInventory.h"
#include "game/inventory/LoadInventoryItemImages.h"
#include "game/scenes/GameMouseLayers.h"
#include "objects/SceneServices.h"
#include "objects/TextML.h"
#include "objects/VeskScene.h"

namespace Vesk {

namespace {

constexpr int kWindowMouseLayer = 3;
constexpr float kWindowWidth = 362, kWindowHeight = 448;
constexpr float kPictureSize = 154;
constexpr float kBodyHeight = 90;
constexpr float kClickableSeconds = 0.51f;
constexpr float kCloseSeconds = 3.0f;
constexpr float kFadeOutSeconds = 0.25f;
// This is just past the 0.25 s fade, so the window is fully transparent before it is killed.
constexpr float kGoneSeconds = 0.29f;
const Color kTextColor(43, 5, 0, 255);

enum WindowStep { kClickable = 0, kClickItself = 1, kGone = 2 };

// The ru language uses a different font, and without scene services the default font is used.
const wchar_t *WindowFont() {
    return gSceneServices && gSceneServices->GetLanguage() == L"ru" ? L"FONT_COURIER" : L"FONT_MINION24";
}

std::wstring Localised(const std::wstring &key) { return GetInventoryItemText(key); }

}  // namespace

InventoryPanel::CongratulationWindow::CongratulationWindow(VeskScene *scene, InventoryPanel *panel,
                                                           const std::wstring &item, bool atOnce)
    : AnimSprite(scene), mPanel(panel), mItem(item) {
    scene->SetMouseLayer(kWindowMouseLayer);
    scene->AddToRender(this, kHudMouseLayer);
    Place(0, 639, 349, kWindowWidth, kWindowHeight);
    SetImage(std::string("IMAGE_HIDEN_WINDOW_COMPLETE"));
    SetAlpha(0);

    float x = 0, y = 0;
    mPicture = new AnimSprite(scene);
    scene->AddToRender(mPicture, kHudMouseLayer);
    mPicture->Place(0, 0, 0, kPictureSize, kPictureSize);
    mPicture->SetImage(InventoryItemImageIdOrEmpty(item, true));
    // Child offsets come from fixed screen points converted to window coordinates, so each part
    // keeps its screen layout once attached.
    ScreenToLocal(636, 355, x, y);
    mPicture->AttachTo(this, false, true, true, true, x, y);

    auto *title = new Text(scene);
    scene->AddToRender(title, kHudMouseLayer);
    title->SetLayer(0);
    title->SetFont(WindowFont(), -1);
    title->SetAlignment(Text::kCentre);
    title->SetColor(kTextColor);
    title->SetSpacing(2);
    title->SetTextId(L"HIDEN_COMPLETE_WINDOW_TEXT1");
    title->SetInheritAlphaOnly(true);
    ScreenToLocal(640, 237, x, y);
    title->AttachTo(this, false, true, false, true, x, y);

    auto *body = new TextML(scene);
    scene->AddToRender(body, kHudMouseLayer);
    body->SetLayer(0);
    body->SetSize(0.8f * kWindowWidth, kBodyHeight);
    body->SetFont(WindowFont(), 17);
    body->SetAlignment(Text::kCentre);
    body->SetColor(kTextColor);
    const std::wstring key = InventoryItemHintKey(item);
    // An item without a hint text still gets a caption, built from its name.
    const std::wstring caption = HasTextKey(key) ? Localised(key) : L"Not txt " + item;
    body->SetText(Localised(L"HIDEN_COMPLETE_WINDOW_TEXT2") + L" " + caption);
    body->SetSpacing(1);
    body->SetInheritAlphaOnly(true);
    ScreenToLocal(640, 457, x, y);
    body->AttachTo(this, false, true, false, true, x, y);

    // The blocker spans far more than the screen around the window, so a click almost anywhere
    // reaches MouseDown.
    mBlocker = new BaseGameObj(scene);
    scene->AddToRender(mBlocker, kWindowMouseLayer);
    mBlocker->Place(0, 635, 384, 1280, 7680);
    mBlocker->SetMouseListener(this);

    FadeTo(255, 0.3f, kInterpolateLinear);
    if (atOnce) {
        OnTimer(kClickable);
        OnTimer(kClickItself);
    } else {
        SetTimer(kClickableSeconds, kClickable);
        SetTimer(kCloseSeconds, kClickItself);
    }
}

InventoryPanel::CongratulationWindow::~CongratulationWindow() = default;

void InventoryPanel::CongratulationWindow::OnTimer(int id) {
    switch (id) {
    case kClickable:
        mClickable = true;
        mPicture->SetVisible(false);
        if (ItemInInventory *flying = mPanel->GetFlyingIcon()) {
            flying->SetVisible(true);
            flying->SetPos(mPicture->GetX(), mPicture->GetY());
            flying->SetSize(mPicture->GetWidth(), mPicture->GetHeight());
            GetScene()->MoveObjectToTop(flying);
        }
        break;
    case kClickItself:
        // The simulated click passes MouseDown's filter only while the window is still clickable,
        // so after a real click it does nothing.
        MouseDown(this, 0, 0, 0, 1);
        break;
    case kGone:
        mBlocker->SetMouseEnabled(false);
        mBlocker->Kill();
        Kill();
        GetScene()->SetMouseLayer(0);
        mPanel->NotifyCompleted(mItem);
        break;
    default:
        break;
    }
}

void InventoryPanel::CongratulationWindow::MouseDown(BaseGameObj *, float, float, int button, int clicks) {
    if (button != 0 || clicks != 1 || !mClickable)
        return;
    mClickable = false;
    // Step 6 flies a new icon to a free slot, and step 8 flies a part onto the item's existing bar
    // icon.
    mPanel->RunStep(mPanel->HasItem(mItem) ? 8 : 6);
    FadeTo(0, kFadeOutSeconds, kInterpolateLinear);
    SetTimer(kGoneSeconds, kGone);
}

}  // namespace Vesk
