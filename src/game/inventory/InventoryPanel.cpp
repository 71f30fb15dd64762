/*
 * Builds the inventory bar and its pieces, decides each update whether it slides open or closed,
 * and turns player input into queued commands in mCommands, which ProcessQueue works through at
 * the start of every Update. The panel's y is its open or closed state. The icons ride on a wide
 * strip that moves beside the panel and scrolls sideways. Save writes the bar as it will be once
 * every queued command has run, under the game-state keys below. Load rebuilds the icons from
 * those keys and must run after the strip exists. IconOrder keeps a name-to-icon map together with
 * the bar order.
 */
#include "game/inventory/InventoryPanel.h"

#include <algorithm>
#include <cmath>

#include "core/Interpolate.h"
#include "core/Strings.h"
#include "game/guidance/HudListener.h"
#include "game/inventory/InventoryCommand.h"
#include "game/inventory/InventoryItems.h"
#include "game/inventory/InventoryPanelListener.h"
#include "game/inventory/InventoryPanel_ItemInInventory.h"
#include "game/inventory/InventoryPanel_Spider.h"
#include "game/inventory/LoadInventoryItemImages.h"
#include "game/scenes/GameMouseLayers.h"
#include "game/state/Tutorial.h"
#include "kit/KitLog.h"
#include "media/SoundEffects.h"
#include "objects/ObjMouseListener.h"
#include "objects/SceneServices.h"
#include "objects/Text.h"
#include "objects/VeskScene.h"
#include "player/GameState.h"

namespace Vesk {

namespace {

// Panel size in scene units; kHeight also sets mRowOffset, 0.3 * 116 / 2 = 17.4.
constexpr float kWidth = 682, kHeight = 116;
// A very wide strip lets every icon hang off it at a fixed offset while scrolling moves only the
// strip.
constexpr float kStripWidth = 10000;
// The slide movement takes 0.3 s; the kSliding state is entered with a 0.4 s timer, so it outlasts
// the move.
constexpr float kSlideSeconds = 0.3f;
constexpr float kSlideStateSeconds = 0.4f;
constexpr float kHoverCountdown = 0.2f;    // seconds the panel stays open once the mouse left
constexpr float kShowOpenCountdown = 1.0f;
// The close countdown drops by this fixed amount per Update call, not by the clock: 0.2 lasts 20
// idle calls.
constexpr float kTick = 0.01f;
// Used both for the open/closed position tests and for when the countdown has run out.
constexpr float kPlaceTolerance = 0.01f;
// A press is refused only once more than three scrolls are queued, so the queue can hold four.
constexpr int kMaxQueuedScrolls = 3;
// While this tutorial step is active, the panel behaves as if the mouse were over it.
constexpr int kTutorialPanelStep = 5;
// A saved bar longer than this is damaged.
constexpr int kMaxSavedItems = 1000;
const Color kCaptionColor(237, 217, 143, 255);

const wchar_t kCountKey[] = L"INVENTORY_ITEMS_COUNT";
const wchar_t kOpenKey[] = L"INVENTORY_IS_OPEN";
const wchar_t kScrollKey[] = L"INVENTORY_SCROLL_POS";
const wchar_t kCloseTimeKey[] = L"INVENTORY_CLOSE_TIME";
// The item name fills %s; each item in the bar has its own key holding its collected-part count.
const wchar_t kPartsKeyFormat[] = L"INVENTORY_ITEM_COUNTQQ_%s";

// One key per bar position: index 2 gives L"INVENTORY_POS_2".
std::wstring PositionKey(int index) { return WidenString(FormatString("INVENTORY_POS_%d", index)); }

// False when there are no scene services; it only chooses the caption font.
bool IsRussian() { return gSceneServices && gSceneServices->GetLanguage() == L"ru"; }

// A picture piece of the panel, attached to it and following its mirroring, visibility and colour.
AnimSprite *MakePiece(VeskScene *scene, InventoryPanel *panel, const char *image, float width, float height,
                      float offsetX, float offsetY) {
    auto *piece = new AnimSprite(scene);
    scene->AddToRender(piece, kHudMouseLayer);
    piece->SetImage(std::string(image));
    piece->SetSize(width, height);
    piece->SetLayer(0);
    piece->AttachTo(panel, false, true, true, true, offsetX, offsetY);
    return piece;
}

}  // namespace

// The two arrows: a hover shows cell 1, a press goes to the panel.
class InventoryPanel::ArrowListener : public ObjMouseListener {
public:
    explicit ArrowListener(InventoryPanel *panel) : mPanel(panel) {}

    void MouseDown(BaseGameObj *sender, float, float, int button, int clicks) override {
        // Any sender other than the left arrow counts as the right arrow.
        mPanel->OnArrowDown(sender == mPanel->mLeftArrow, button, clicks);
    }
    // Only the two arrows use this listener, so the sender is always one of them.
    void MouseEnter(BaseGameObj *sender) override { static_cast<Sprite *>(sender)->SetCell(1); }
    void MouseLeave(BaseGameObj *sender) override { static_cast<Sprite *>(sender)->SetCell(0); }

private:
    InventoryPanel *mPanel;
};

InventoryPanel *InventoryPanel::sCurrent = nullptr;

// The hand starts empty; every "held" test compares against kNoItem.
InventoryPanel::InventoryPanel(VeskScene *scene) : AnimSprite(scene), mHeldItem(kNoItem) {
    // The newest panel replaces any earlier one as current; the destructor clears it only if it is
    // still this one.
    sCurrent = this;
    mRowOffset = 0.3f * kHeight / 2;
    scene->AddToRender(this, kHudMouseLayer);
    // Built closed; Load may then place it open.
    Place(0, kCentreX, kClosedY, kWidth, kHeight);
    SetImage(std::string("IMAGE_GAME_SCENE_INVENTARY"));
    // The blocker keeps presses on the panel body from reaching the objects under it.
    SetMouseListener(ObjMouseListener::Blocker());

    mTop = MakePiece(scene, this, "IMAGE_GAME_SCENE_INVENTARY_TOP", 542, 70, 0, 0.3f);
    mTopFrame = MakePiece(scene, this, "IMAGE_GAME_SCENE_INVENTARY_TOP_FRAME", 710, 132, 0, -0.14f);

    mStrip = new BaseGameObj(scene);
    scene->AddToRender(mStrip, kHudMouseLayer);
    // Puts the strip's left edge on the panel's: 635 - 341 + 5000 = 5294, left edge at 294.
    mStripBaseX = kCentreX - kWidth / 2 + kStripWidth / 2;
    mStrip->Place(0, mStripBaseX, kClosedY + mRowOffset, kStripWidth, kHeight);

    mCaption = new Text(scene);
    scene->AddToRender(mCaption, kHudMouseLayer);
    mCaption->SetFont(IsRussian() ? L"FONT_COURIER" : L"FONT_MINION24", -1);
    mCaption->SetOutlineFont(L"FONT_MINION24_OUTLINE");
    mCaption->SetAlignment(Text::kCentre);
    mCaption->SetColor(kCaptionColor);
    // The caption is parked far off-screen until MoveCaption gives it a place.
    mCaption->Place(0, kCentreX, -10000, 1, 30);

    mArrowListener = new ArrowListener(this);
    float x = 0, y = 0;
    // The arrows are given as screen points and turned into panel-local offsets, so they move with
    // the panel.
    ScreenToLocal(347, 803, x, y);
    mLeftArrow = MakePiece(scene, this, "IMAGE_INVENTORY_ARROW_W", 42, 44, x, y);
    ScreenToLocal(922, 803, x, y);
    mRightArrow = MakePiece(scene, this, "IMAGE_INVENTORY_ARROW_E", 42, 44, x, y);
    // The open panel's left arrow lies over the HUD map button: a press on an arrow is the arrow's alone.
    for (AnimSprite *arrow : {mLeftArrow, mRightArrow}) {
        arrow->SetMouseListener(mArrowListener);
        arrow->SetMouseBlocker(true);
    }

    mSpider = new Spider(this, scene);

    // A single cursor icon is reused for whichever item is held; it starts invisible, with its
    // count hidden.
    mCursorItem = new ItemInInventory(scene, this, kNoItem);
    scene->AddToRender(mCursorItem, kHudMouseLayer);
    mCursorItem->SetLayer(0);
    mCursorItem->SetAlpha(0);
    mCursorItem->SetCountVisible(false);

    // Must come last: MakeBarIcon attaches to mStrip, and PlaceOpen and SetScrollAtOnce move it.
    Load();
}

InventoryPanel::~InventoryPanel() {
    if (sCurrent == this)
        sCurrent = nullptr;
    // The arrow listener is the only thing deleted here; the header marks it as owned.
    delete mArrowListener;
}

InventoryPanel *InventoryPanel::GetCurrent() { return sCurrent; }

void InventoryPanel::Update(float clock) {
    AnimSprite::Update(clock);
    ProcessQueue();
    // Forced hover also refills the countdown, so the panel cannot close during the tutorial step
    // or while kept open.
    if (Tutorial::IsStepActive(kTutorialPanelStep) || mKeepOpen) {
        mCloseCountdown = kHoverCountdown;
        mHover = true;
    }
    // The countdown counts down only in kIdle; while the mouse is over the panel it is refilled.
    if (mHover)
        mCloseCountdown = kHoverCountdown;
    else if (mState == kIdle)
        mCloseCountdown = std::max(0.0f, mCloseCountdown - kTick);
    // During receiving, removing, returning or scrolling the countdown stays full, so the panel
    // never closes in the middle of an animation.
    if (mState != kIdle && mState != kSliding)
        mCloseCountdown = kHoverCountdown;
    // A slide starts only from kIdle; a close waits until the countdown is under 0.01. For
    // example, 20 idle calls after the mouse leaves.
    if (mState == kIdle) {
        bool slid = false;
        if (mHover && !IsOpen()) {
            SlideOpen();
            slid = true;
        } else if (!mHover && !IsClosed() && mCloseCountdown < kPlaceTolerance) {
            SlideClose();
            slid = true;
        }
        // The state stays kSliding until timer 0 fires; OnTimer handles that.
        if (slid) {
            SetTimer(kSlideStateSeconds, 0);
            SetState(kSliding);
        }
    }
    // A left press seen this update that nothing consumed sends the held item back with the shake.
    // Both flags are reset, so a click counts only in the update it arrived in.
    if (mClickSeen && !mClickUsed)
        QueueReturnHeldItem(false);
    mClickSeen = mClickUsed = false;
}

void InventoryPanel::UpdateFrame(float ticks) {
    AnimSprite::UpdateFrame(ticks);
    UpdateArrows();
    // The caption stays hidden while any command is queued.
    mCaption->SetVisible(mCaptionShown && mCommands.empty());
    // Raising the pieces every frame keeps them above objects the scene adds later.
    if (mEnabled)
        BringPartsToTop();
}

// A move also updates the hover. While an item is returning, the cursor icon is left where the
// return puts it.
void InventoryPanel::OnMouseMove(float x, float y) {
    OnMouseDrag(x, y);
    if (!mEnabled || mState == kReturning)
        return;
    const float w = mCursorItem->GetWidth();
    // These two tools hang from a point away from their centre: the icon is shifted by half its
    // width less a fixed amount.
    if (mHeldItem == L"SCREWDRIVER")
        mCursorItem->SetPos(x + w / 2 - 18, y + 55);
    else if (mHeldItem == L"WRENCH")
        mCursorItem->SetPos(x + w / 2 - 16, y + 48);
    else
        mCursorItem->SetPos(x, y);
}

void InventoryPanel::OnMouseDown(float, float, int button, int clicks) {
    // Presses are ignored while clicks are off, while the panel is disabled, during the content
    // animations, and for multi-clicks. The right button queues a return without the shake at
    // once.
    if (!mClicksEnabled || !mEnabled || (mState != kIdle && mState != kSliding) || clicks > 1)
        return;
    if (button == 0)
        mClickSeen = true;
    else if (button == 1)
        QueueReturnHeldItem(true);
}

void InventoryPanel::OnMouseDrag(float, float y) {
    // Hover needs scene mouse layer 0 and the pointer at or below the panel's top edge: 790 - 58 =
    // 732 closed, 709 - 58 = 651 open.
    if (mEnabled)
        mHover = GetScene()->GetMouseLayer() == 0 && y >= GetY() - GetHalfHeight();
}

bool InventoryPanel::HasItem(const std::wstring &item) { return mIcons.Contains(item); }

float InventoryPanel::GetItemIconX(const std::wstring &item) {
    ItemInInventory *icon = GetIcon(item);
    // 0 when the item has no icon.
    return icon ? icon->GetX() : 0;
}

std::wstring InventoryPanel::GetHeldItem() { return mHeldItem; }

void InventoryPanel::GetHeldItemSize(float &w, float &h) {
    // With an empty hand, both outputs are 0.
    const bool held = mHeldItem != kNoItem;
    w = held ? mCursorItem->GetWidth() : 0;
    h = held ? mCursorItem->GetHeight() : 0;
}

void InventoryPanel::GetHeldItemPos(float &x, float &y) {
    const bool held = mHeldItem != kNoItem;
    x = held ? mCursorItem->GetX() : 0;
    y = held ? mCursorItem->GetY() : 0;
}

// The hand is emptied at once; the icon itself goes when the queued removal runs. Save already
// leaves the item out, because it applies queued removals.
void InventoryPanel::RemoveHeldItem() {
    if (mHeldItem == kNoItem)
        return;
    InventoryCommand command;
    command.mKind = InventoryCommand::kRemove;
    command.mItem = mHeldItem;
    mCommands.push_back(command);
    mHeldItem = kNoItem;
    mCursorItem->SetAlpha(0);
    Save();
}

// Only items in the bar are removed; the result tells whether a removal was queued.
bool InventoryPanel::RemoveItem(const std::wstring &item) {
    if (!HasItem(item))
        return false;
    InventoryCommand command;
    command.mKind = InventoryCommand::kRemove;
    command.mItem = item;
    mCommands.push_back(command);
    Save();
    return true;
}

// Idle means the kIdle state and an empty queue.
bool InventoryPanel::IsIdle() { return mState == kIdle && mCommands.empty(); }

void InventoryPanel::ConsumeClick() { mClickUsed = true; }

void InventoryPanel::BeginClick() { mClickUsed = false; }

void InventoryPanel::ReturnHeldItem() {
    // Marking the click as used keeps Update from queuing a second return, the one with the shake.
    ConsumeClick();
    QueueReturnHeldItem(true);
}

void InventoryPanel::AddListener(InventoryPanelListener *listener) {
    // A null listener or a duplicate is ignored.
    if (listener && std::find(mListeners.begin(), mListeners.end(), listener) == mListeners.end())
        mListeners.push_back(listener);
}

// Removes every copy; an absent listener is no error.
void InventoryPanel::RemoveListener(InventoryPanelListener *listener) { std::erase(mListeners, listener); }

// A countdown of 1.0 lasts 100 idle updates before the panel slides closed, unless it is hovered.
void InventoryPanel::ShowOpen() {
    PlaceOpen();
    mCloseCountdown = kShowOpenCountdown;
}

// With the countdown at 0 and no hover, the next idle Update slides the panel closed, unless the
// tutorial step forces hover.
void InventoryPanel::Disable() {
    mSpider->SetMouseEnabled(false);
    mCloseCountdown = 0;
    mKeepOpen = mEnabled = mHover = false;
}

void InventoryPanel::Enable() {
    mEnabled = true;
    mSpider->SetMouseEnabled(true);
    mSpider->Refresh();
}

// The fade runs only when an item is held; clicks are enabled either way.
void InventoryPanel::ShowHeldItem(float seconds) {
    mClicksEnabled = true;
    if (mHeldItem != kNoItem)
        mCursorItem->FadeTo(255, seconds, kInterpolateLinear);
}

void InventoryPanel::HideHeldItem(float seconds) {
    mClicksEnabled = false;
    if (mHeldItem != kNoItem)
        mCursorItem->FadeTo(0, seconds, kInterpolateLinear);
}

int InventoryPanel::GetItemCount(const std::wstring &item) const {
    const auto found = mCounts.find(item);
    return found == mCounts.end() ? 0 : found->second;
}

// A count of 0 erases the entry, so the map holds only non-zero counts.
void InventoryPanel::SetItemCount(const std::wstring &item, int count) {
    if (count == 0)
        mCounts.erase(item);
    else
        mCounts[item] = count;
}

// A three-part item with count 2 is not complete; an item that is not in the bar never is.
bool InventoryPanel::IsItemComplete(const std::wstring &item) {
    return HasItem(item) && GetItemCount(item) >= ItemPartsCount(item);
}

// The hand is not emptied here; the command carries the item's name.
void InventoryPanel::QueueReturnHeldItem(bool noShake) {
    if (mHeldItem == kNoItem)
        return;
    InventoryCommand command;
    command.mKind = InventoryCommand::kReturn;
    command.mItem = mHeldItem;
    command.mNoShake = noShake;
    mCommands.push_back(command);
}

// Negative indices become 0, with no upper bound. With 7 icons or fewer nothing scrolls. mScroll
// changes at once, before the strip arrives.
bool InventoryPanel::ScrollTo(int first, float seconds) {
    first = std::max(first, 0);
    if (int(mIcons.mNames.size()) <= kVisibleSlots || first == mScroll)
        return false;
    mScroll = first;
    mStrip->MoveTo(kInterpolateSineInOut, seconds, StripX(mScroll), mStrip->GetY());
    return true;
}

// The same rules as ScrollTo, without animation. Load calls it after building the icons; otherwise
// a saved scroll would meet an empty bar and be dropped.
void InventoryPanel::SetScrollAtOnce(int first) {
    first = std::max(first, 0);
    if (int(mIcons.mNames.size()) <= kVisibleSlots || first == mScroll)
        return;
    mScroll = first;
    mStrip->SetPos(StripX(mScroll), mStrip->GetY());
}

// With mScroll 2, index 10 is past 8, so the bar scrolls to 4 and index 10 becomes the last
// visible slot; the result is 1.
int InventoryPanel::ScrollToShow(int index) {
    if (index < mScroll) {
        ScrollTo(index, kSlideSeconds);
        return -1;
    }
    if (index > mScroll + kVisibleSlots - 1) {
        ScrollTo(index - (kVisibleSlots - 1), kSlideSeconds);
        return 1;
    }
    return 0;
}

void InventoryPanel::ShowCaption(const std::wstring &item) {
    const std::wstring key = InventoryItemHintKey(item);
    // When the string table lacks the key, the caption shows "Not txt " followed by the item name.
    mCaption->SetText(HasTextKey(key) ? GetInventoryItemText(key) : L"Not txt " + item);
    mCaptionShown = true;
    mCaption->SetPos(kCentreX, -10000);
}

void InventoryPanel::HideCaption() {
    mCaptionShown = false;
    mCaption->SetPos(kCentreX, -10000);
}

void InventoryPanel::MoveCaption(float x, float y) {
    // Keeps the caption on a screen 1024 wide: text 200 wide at x 20 is centred at 100. The max
    // keeps the range valid for text wider than the screen.
    const float half = mCaption->MeasureTextWidth(mCaption->GetText()) / 2;
    mCaption->SetPos(std::clamp(x, half, std::max(half, 1024 - half)), y - 20);
}

// Builds the bar as it will be after the current receive and all queued commands: a received new
// name is appended with count 1, a known one gains one part.
void InventoryPanel::Save() {
    std::vector<std::wstring> names = mIcons.mNames;
    std::map<std::wstring, int> counts = mCounts;
    const auto receive = [&](const std::wstring &item) {
        if (std::find(names.begin(), names.end(), item) == names.end()) {
            names.push_back(item);
            counts[item] = 1;
        } else {
            ++counts[item];
        }
    };
    // The item being received is in neither the bar nor the queue until it lands; a save meanwhile keeps it.
    if (mState == kReceiving)
        receive(mReceivingItem);
    // Commands are applied in queue order; returns and scrolls do not change the content.
    for (const InventoryCommand &command : mCommands) {
        if (command.mKind == InventoryCommand::kReceive) {
            receive(command.mItem);
        } else if (command.mKind == InventoryCommand::kRemove) {
            std::erase(names, command.mItem);
            counts.erase(command.mItem);
        }
    }
    const int n = int(names.size());
    // The saved scroll is kept within the bar: with n = 9 and mScroll 3, 3 + 6 >= 9 gives 2; with
    // 7 or fewer icons, 0.
    const int scroll = n <= kVisibleSlots ? 0 : mScroll + kVisibleSlots - 1 >= n ? n - kVisibleSlots : mScroll;
    SetGameInt(kCountKey, n);
    // Mid-slide the panel is neither open nor closed, so it is saved as closed.
    SetGameInt(kOpenKey, IsOpen() ? 1 : 0);
    SetGameInt(kScrollKey, scroll);
    // Truncated to whole seconds: 0.2 is saved as 0 and 1.0 as 1.
    SetGameInt(kCloseTimeKey, int(mCloseCountdown));
    // Keys at index n and beyond keep older values; Load reads only the first n.
    for (int i = 0; i < n; ++i)
        SetGameString(PositionKey(i), names[size_t(i)]);
    for (const auto &[item, count] : counts)
        SetGameInt(FormatWideString(kPartsKeyFormat, item.c_str()), count);
}

void InventoryPanel::Load() {
    int n = GetGameInt(kCountKey, 0);
    if (n < 0 || n > kMaxSavedItems) {
        KitLog::write("InventoryPanel: the saved inventory count %d is damaged; the bar stays empty", n);
        n = 0;
    }
    const bool open = GetGameInt(kOpenKey, 0) != 0;
    const int scroll = GetGameInt(kScrollKey, 0);
    // The countdown comes back only as whole seconds.
    mCloseCountdown = float(GetGameInt(kCloseTimeKey, 0));
    // Icons are built only into an empty bar; a second Load keeps them and only re-reads the rest.
    if (mIcons.mNames.empty()) {
        for (int i = 0; i < n; ++i) {
            const std::wstring item = GetGameString(PositionKey(i), kNoItem);
            // A missing or repeated position of a damaged save.
            if (item == kNoItem || mIcons.Contains(item))
                continue;
            // Icons are appended in saved order, so a skipped position leaves no gap.
            MakeBarIcon(item);
        }
    }
    if (open)
        PlaceOpen();
    // Must follow building the icons: with 7 or fewer icons, the saved scroll is ignored.
    SetScrollAtOnce(scroll);
    // Counts are rebuilt only for items in the bar; a missing key reads as 0, and SetItemCount
    // leaves no entry for it.
    mCounts.clear();
    for (const std::wstring &item : mIcons.mNames)
        SetItemCount(item, GetGameInt(FormatWideString(kPartsKeyFormat, item.c_str()), 0));
}

void InventoryPanel::SlideOpen() {
    MoveTo(kInterpolateSineInOut, kSlideSeconds, kCentreX, kOpenY);
    // The strip is moved on its own, with the same curve and time, so the icons stay in the
    // panel's row.
    mStrip->MoveTo(kInterpolateSineInOut, kSlideSeconds, StripX(mScroll), kOpenY + mRowOffset);
    PlaySfx("misc/slide_panel");
}

void InventoryPanel::SlideClose() {
    MoveTo(kInterpolateSineInOut, kSlideSeconds, kCentreX, kClosedY);
    mStrip->MoveTo(kInterpolateSineInOut, kSlideSeconds, StripX(mScroll), kClosedY + mRowOffset);
    PlaySfx("misc/slide_panel");
}

// Placement only: no sound and no change of state.
void InventoryPanel::PlaceOpen() {
    SetPos(kCentreX, kOpenY);
    mStrip->SetPos(StripX(mScroll), kOpenY + mRowOffset);
}

bool InventoryPanel::IsOpen() const { return std::fabs(GetY() - kOpenY) < kPlaceTolerance; }

bool InventoryPanel::IsClosed() const { return std::fabs(GetY() - kClosedY) < kPlaceTolerance; }

InventoryPanel::ItemInInventory *InventoryPanel::GetIcon(const std::wstring &item) const {
    const auto found = mIcons.mIcons.find(item);
    return found == mIcons.mIcons.end() ? nullptr : found->second;
}

size_t InventoryPanel::GetQueuedCommands() const { return mCommands.size(); }

BaseGameObj *InventoryPanel::GetLeftArrow() const { return mLeftArrow; }

BaseGameObj *InventoryPanel::GetRightArrow() const { return mRightArrow; }

// Taking needs an enabled panel, kIdle or kSliding, an empty queue, an empty hand and a single
// left press. The cursor icon itself can never be taken.
void InventoryPanel::TakeItem(ItemInInventory *icon, int button, int clicks) {
    if (!mEnabled || (mState != kIdle && mState != kSliding) || !mCommands.empty() || mHeldItem != kNoItem ||
        button != 0 || clicks != 1 || icon == mCursorItem)
        return;
    const std::wstring &item = icon->GetName();
    // The bar icon stays in place, dimmed to alpha 100, with its mouse off so it cannot be taken
    // twice.
    icon->SetMouseEnabled(false);
    // Consuming the click keeps the same press from sending the item straight back in Update.
    mClickUsed = true;
    mCursorItem->SetName(item);
    float size = 0;
    // Both outputs go into one variable, so the cursor picture is square.
    InventoryItemLargeSize(item, size, size);
    mCursorItem->SetSize(size, size);
    mCursorItem->SetImage(InventoryItemImageIdOrEmpty(item, false));
    mCursorItem->FadeTo(255, 0.5f, kInterpolateLinear);
    mHeldItem = item;
    icon->FadeTo(100, 0.5f, kInterpolateLinear);
    PlaySfx("misc/take_object_from_inventory");
}

void InventoryPanel::OnArrowDown(bool left, int button, int clicks) {
    if (!mEnabled || button != 0 || clicks != 1)
        return;
    // The click is consumed even when the state refuses the scroll, so an arrow press never
    // returns the held item.
    mClickUsed = true;
    // Presses are taken in kIdle and during scrolling; during other animations they are dropped.
    if (mState != kIdle && mState != kScrolling)
        return;
    const auto scrolls = std::count_if(mCommands.begin(), mCommands.end(), [](const InventoryCommand &command) {
        return command.mKind == InventoryCommand::kScroll;
    });
    if (scrolls > kMaxQueuedScrolls)
        return;
    InventoryCommand command;
    command.mKind = InventoryCommand::kScroll;
    command.mPage = true;
    command.mLeft = left;
    mCommands.push_back(command);
}

void InventoryPanel::NotifyCompleted(const std::wstring &item) {
    // Iterating over a copy lets a listener add or remove listeners during the call.
    const std::vector<InventoryPanelListener *> listeners = mListeners;
    for (InventoryPanelListener *listener : listeners)
        listener->OnInventoryItemCompleted(item);
}

void InventoryPanel::NotifyAdded(const std::wstring &item) {
    const std::vector<InventoryPanelListener *> listeners = mListeners;
    for (InventoryPanelListener *listener : listeners)
        listener->OnInventoryItemAdded(item);
    // The glow checked when the item was given could not count it yet: it was not in the bar.
    if (auto *hud = dynamic_cast<HudListener *>(GetScene()))
        hud->UpdateCorvamereBoxBtn(0.25f);
}

void InventoryPanel::NotifyRemoved(const std::wstring &item) {
    const std::vector<InventoryPanelListener *> listeners = mListeners;
    for (InventoryPanelListener *listener : listeners)
        listener->OnInventoryItemRemoved(item);
}

// Each scroll step moves the strip one slot left: first 2 gives 5294 - 2 * 77.71 = 5138.57.
float InventoryPanel::StripX(int first) const { return mStripBaseX - float(first) * kSlotWidth; }

InventoryPanel::ItemInInventory *InventoryPanel::MakeBarIcon(const std::wstring &item) {
    auto *icon = new ItemInInventory(GetScene(), this, item);
    GetScene()->AddToRender(icon, kHudMouseLayer);
    icon->SetLayer(0);
    float w = 0, h = 0;
    InventoryItemIconSize(item, w, h);
    icon->SetSize(w, h);
    icon->SetImage(InventoryItemSmallImageIdOrEmpty(item, false));
    // The icon is its own mouse listener but starts with its mouse off.
    icon->SetMouseListener(icon);
    icon->SetMouseEnabled(false);
    // The slot after the last icon, in the strip's own units: where it lies with the strip at scroll 0.
    const float slotX = kRowLeft + kSlotWidth / 2 + float(mIcons.mNames.size()) * kSlotWidth;
    // Attach offsets are fractions of the strip's half width. The first icon: (402.86 - 5294) /
    // 5000 = -0.978.
    icon->AttachTo(mStrip, false, true, true, true, (slotX - mStripBaseX) / mStrip->GetHalfWidth(), 0);
    icon->EnableClipping();
    // Inserted only after the slot is computed, since the slot uses the size before insertion.
    mIcons.Insert(item, icon);
    return icon;
}

void InventoryPanel::UpdateArrows() {
    const int n = int(mIcons.mNames.size());
    // The right arrow is active while icons lie past the visible row: with 9 icons, scroll 2
    // disables it.
    const bool left = mScroll > 0, right = mScroll < n - kVisibleSlots;
    mLeftArrow->SetMouseEnabled(left);
    mRightArrow->SetMouseEnabled(right);
    // A disabled arrow also loses its glow.
    if (!left)
        mLeftArrow->SetGlow(false);
    if (!right)
        mRightArrow->SetGlow(false);
}

// The cursor icon and the caption are raised last, so they end up above the pieces and whatever
// the HUD raises.
void InventoryPanel::BringPartsToTop() {
    VeskScene *scene = GetScene();
    for (BaseGameObj *piece : {static_cast<BaseGameObj *>(mTop), static_cast<BaseGameObj *>(mLeftArrow),
                               static_cast<BaseGameObj *>(mRightArrow), static_cast<BaseGameObj *>(mTopFrame),
                               static_cast<BaseGameObj *>(mSpider)})
        scene->MoveObjectToTop(piece);
    if (auto *hud = dynamic_cast<HudListener *>(scene))
        hud->OnInventoryPanelRaised();
    scene->MoveObjectToTop(mCursorItem);
    scene->MoveObjectToTop(mCaption);
}

// There is no duplicate check: a repeated name would replace the map entry and appear twice in the
// order. Load checks Contains first.
void InventoryPanel::IconOrder::Insert(const std::wstring &item, ItemInInventory *icon) {
    mIcons[item] = icon;
    mNames.push_back(item);
}

// Removes every copy of the name from the order.
void InventoryPanel::IconOrder::Erase(const std::wstring &item) {
    mIcons.erase(item);
    std::erase(mNames, item);
}

int InventoryPanel::IconOrder::IndexOf(const std::wstring &item) const {
    const auto found = std::find(mNames.begin(), mNames.end(), item);
    // An absent name gives 0, the same as the first icon, so callers must check Contains.
    return found == mNames.end() ? 0 : int(found - mNames.begin());
}

bool InventoryPanel::IconOrder::Contains(const std::wstring &item) const { return mIcons.count(item) != 0; }

}  // namespace Vesk
