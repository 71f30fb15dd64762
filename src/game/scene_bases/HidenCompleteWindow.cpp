/*
 * Shows the reward window for a completed hunt and hands its item to the inventory. Show records a
 * pending flag and the item in the game-state store before building the window, so a scene that
 * later calls RestoreIfPending can rebuild it. In a hidden-object scene the window fades in, a
 * full-screen catcher takes clicks once the unlock timer fires, and a click leaves for the back
 * scene. Elsewhere the hand-over timer fades the window, flies the item from the icon's place into
 * the inventory panel and clears the pending flag.
 */
#include "game/scene_bases/HidenCompleteWindow.h"

#include "core/Strings.h"
#include "game/inventory/InventoryItems.h"
#include "game/inventory/InventoryPanel.h"
#include "game/inventory/LoadInventoryItemImages.h"
#include "game/scene_bases/HidenSceneBase.h"
#include "game/scene_bases/KeySceneBase.h"
#include "game/scenes/GameMouseLayers.h"
#include "game/scenes/MotionCatcherTeleport.h"
#include "game/scenes/SceneManager.h"
#include "game/state/LanguageCode.h"
#include "objects/SceneServices.h"
#include "objects/Text.h"
#include "player/GameState.h"

namespace Vesk {

namespace {

const wchar_t kPendingKey[] = L"HIDEN_COMPLETE_WINDOW";
const wchar_t kItemKey[] = L"HIDEN_COMPLETE_WINDOW_ITEM";
constexpr int kWindowMouseLayer = 2;
constexpr float kFadeSeconds = 0.3f;
constexpr float kUnlockSeconds = 1.0f, kHandOverSeconds = 0.2f;
constexpr float kLeaveDelay = 0.35f;

// Falls back to the key itself when no scene services exist, so a missing lookup shows the key
// rather than nothing.
std::wstring String(const std::wstring &key) { return gSceneServices ? gSceneServices->GetString(key) : key; }

// Attached so that its centre lies on the scene point (x, y).
void AttachAt(BaseGameObj *child, BaseGameObj *window, float x, float y) {
    // ScreenToLocal turns the scene point into the window's own coordinates, which is what both
    // AttachTo forms take.
    float localX = 0, localY = 0;
    window->ScreenToLocal(x, y, localX, localY);
    // The window's fade reaches the pieces; their own colours stay.
    child->SetInheritAlphaOnly(true);
    // Text has its own AttachTo overload with a different argument order, so it is told apart from
    // other objects here.
    if (auto *text = dynamic_cast<Text *>(child))
        text->AttachTo(window, localX, localY, false, true, true);
    else
        child->AttachTo(window, false, true, true, true, localX, localY);
}

// Adds a centred line of text at scene x 640, the window's horizontal centre; only y differs
// between the lines.
Text *AddWindowText(VeskScene *scene, HidenCompleteWindow *window, float fontSize, const Color &color, float y) {
    auto *text = new Text(scene);
    scene->AddToRender(text, kHudMouseLayer);
    // Russian text uses a different font from every other language.
    text->SetFont(gLanguageCode == L"ru" ? L"FONT_COURIER" : L"FONT_MINION24", fontSize);
    text->SetAlignment(Text::kCentre);
    text->SetColor(color);
    AttachAt(text, window, 640, y);
    return text;
}

}  // namespace

HidenCompleteWindow::ReCover::ReCover(VeskScene *scene, HidenCompleteWindow *window)
    : BaseGameObj(scene), mWindow(window) {
    // Mouse layer 2 matches the layer the window's constructor sets on the scene, so this catcher
    // is what receives clicks while the window is open.
    scene->AddToRender(this, kWindowMouseLayer);
    // Far larger than the 1024x768 screen, so no click can miss it.
    SetSize(10240, 7680);
    SetMouseListener(this);
    AttachAt(this, window, 512, 384);
}

void HidenCompleteWindow::ReCover::LeftDown(BaseGameObj *, float, float) { mWindow->OnClick(); }

HidenCompleteWindow::HidenCompleteWindow(VeskScene *scene, bool fromHiddenObjectScene)
    : AnimSprite(scene), mFromHiddenObjectScene(fromHiddenObjectScene) {
    // Raising the scene's mouse layer to 2 keeps clicks away from the objects below the window.
    scene->SetMouseLayer(kWindowMouseLayer);
    SetImage(std::wstring(L"IMAGE_HIDEN_WINDOW_COMPLETE"));
    Place(0, 639, 349, 362, 448);
    scene->AddToRender(this, kHudMouseLayer);
    // Only the hidden-object form gets the click catcher and fade-in; the location form gets
    // neither and starts the short hand-over timer.
    if (fromHiddenObjectScene) {
        new ReCover(scene, this);
        SetAlpha(0);
        FadeTo(255, kFadeSeconds, 0);
        // Clicks stay locked (mClicksLocked starts at 1) until this timer fires one second later.
        SetTimer(kUnlockSeconds, kUnlockTimer);
    } else {
        SetTimer(kHandOverSeconds, kHandOverTimer);
        if (auto *location = dynamic_cast<KeySceneBase *>(scene); location && location->GetInventoryPanel())
            location->GetInventoryPanel()->ShowOpen();
    }
    // The item was stored by Show, so a window rebuilt in another scene still shows the right
    // reward.
    const std::wstring item = GetGameString(kItemKey, kNoItem);
    mIcon = new AnimSprite(scene);
    scene->AddToRender(mIcon, kHudMouseLayer);
    mIcon->SetSize(154, 154);
    mIcon->SetImage(InventoryItemImageIdOrEmpty(item, false));
    AttachAt(mIcon, this, 636, 355);
    Text *heading = AddWindowText(scene, this, -1, Color(43, 4, 0, 255), 237);
    heading->SetTextId(L"HIDEN_COMPLETE_WINDOW_TEXT1");
    heading->SetSpacing(2.0f);
    const std::wstring captionKey = InventoryItemHintKey(item);
    // A missing hint text shows "Not txt " followed by the item id.
    const std::wstring caption = HasTextKey(captionKey) ? String(captionKey) : L"Not txt " + item;
    Text *line = AddWindowText(scene, this, 17, Color(43, 5, 0, 255), 457);
    line->SetText(String(L"HIDEN_COMPLETE_WINDOW_TEXT2") + L" " + caption);
    line->SetSpacing(2.0f);
}

void HidenCompleteWindow::Show(VeskScene *scene, const std::wstring &item) {
    // The pending flag stays 1 until the hand-over in OnTimer clears it, so leaving a scene early
    // does not lose the reward.
    SetGameInt(kPendingKey, 1);
    SetGameString(kItemKey, item);
    new HidenCompleteWindow(scene, true);
}

bool HidenCompleteWindow::RestoreIfPending(VeskScene *scene, bool fromHiddenObjectScene) {
    if (GetGameInt(kPendingKey, 0) == 0)
        return false;
    new HidenCompleteWindow(scene, fromHiddenObjectScene);
    return true;
}

void HidenCompleteWindow::OnTimer(int id) {
    if (id == kUnlockTimer) {
        mClicksLocked = 0;
        return;
    }
    if (id != kHandOverTimer)
        return;
    FadeTo(0, kFadeSeconds, 0);
    // The window dies when its fade-out ends.
    SetLifeEnd(GetTime() + kFadeSeconds);
    // The icon's geometry is read before it is killed; it is where the item's flight into the
    // inventory starts. Without an icon the flight starts from the window's position with zero
    // size.
    const float x = mIcon ? mIcon->GetX() : GetX(), y = mIcon ? mIcon->GetY() : GetY();
    const float w = mIcon ? mIcon->GetWidth() : 0, h = mIcon ? mIcon->GetHeight() : 0;
    if (mIcon)
        mIcon->Kill();
    mIcon = nullptr;
    auto *location = dynamic_cast<KeySceneBase *>(mScene);
    // Without an inventory panel the item is not added and the pending flag stays set.
    if (!location || !location->GetInventoryPanel())
        return;
    location->GetInventoryPanel()->AddItem(GetGameString(kItemKey, kNoItem), x, y, w, h, true);
    SetGameInt(kPendingKey, 0);
}

void HidenCompleteWindow::OnClick() {
    // Locked both before the unlock timer and after the first click, so only one scene change is
    // ever started.
    if (mClicksLocked == 1)
        return;
    mClicksLocked = 1;
    auto *hidden = dynamic_cast<HidenSceneBase *>(mScene);
    if (!hidden)
        return;
    const MotionCatcherTeleport *back = hidden->GetBackCatcher();
    // The back catcher's target scene takes precedence over the scene's stored back scene.
    SceneManager::ChangeScene(back ? NarrowString(back->GetTargetScene()) : hidden->GetBackScene(), kLeaveDelay);
}

void SetNoteTextStyle(Text &text) {
    text.SetColor(Color(52, 21, 10, 255));
    text.SetFont(L"FONT_SEGOE_PRINT20", 14);
    text.SetSpacing(2.0f);
}

}  // namespace Vesk
