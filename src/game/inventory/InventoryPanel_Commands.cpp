// The inventory panel's command queue: receiving, removing, returning and scrolling, each played as an animation
// driven by a chain of the panel's timers.
#include <algorithm>

#include "core/Interpolate.h"
#include "core/Strings.h"
#include "game/guidance/HudListener.h"
#include "game/inventory/InventoryCommand.h"
#include "game/inventory/InventoryItems.h"
#include "game/inventory/InventoryPanel.h"
#include "game/inventory/InventoryPanel_CongratulationWindow.h"
#include "game/inventory/InventoryPanel_ItemInInventory.h"
#include "game/scenes/GameMouseLayers.h"
#include "game/scenes/XmlScene.h"
#include "media/SoundEffects.h"
#include "objects/VeskScene.h"
#include "player/GameState.h"

namespace Vesk {

namespace {

// Mouse layer 3 is also the layer CongratulationWindow sets for itself.
constexpr int kReceivingMouseLayer = 3;  // only the received-item window takes clicks
// Each flight lasts this long, whether to a slot, to an arrow end or back from the cursor.
// StartReturn also waits this long for a closed bar to slide open.
constexpr float kFlightSeconds = 0.3f;
constexpr float kScrollSeconds = 0.3f;
// Each of the three shake steps lasts this long, so a return with a shake takes 0.45 s before the
// flight back starts.
constexpr float kShakeStepSeconds = 0.15f;
constexpr float kShakeDegrees = 15;
constexpr float kOpenRemoveSeconds = 0.5f;
// This is longer than the 0.3 s flight, so a part is counted only after it has reached its slot.
constexpr float kPartCountedSeconds = 0.55f;
constexpr float kPartFadeSeconds = 0.25f;
constexpr int kAchievementItemReceived = 9;
constexpr int kShowStateAnyScene = 4;

// Timer ids of the panel.
enum Step {
    // The values 6, 7 and 8 are the numbers that the congratulation window and the flying icon
    // pass to RunStep. The other ids are armed by SetTimer calls in this file.
    kSetIdle = 0,
    kShakeLeft = 1,
    kShakeRight = 2,
    kShakeBack = 3,
    kFlyBack = 4,
    kReturned = 5,
    kFlyNewIcon = 6,
    kLanded = 7,
    kFlyToPart = 8,
    kPartCounted = 9,
    kCloseGap = 10,
    kGapClosed = 11,
};

}  // namespace

// Queues the receipt of an object picked up in the scene. x, y, w and h place the new hidden icon,
// and the window later moves it onto its own picture.
void InventoryPanel::AddItem(const std::wstring &name, float x, float y, float w, float h, bool atOnce) {
    VeskScene *scene = GetScene();
    scene->SetMouseLayer(kReceivingMouseLayer);
    if (!atOnce)
        PlaySfx("misc/item_recieve");
    // Only a game scene has the HUD and counts the item towards the achievements.
    if (auto *hud = dynamic_cast<HudListener *>(scene)) {
        hud->UpdateCorvamereBoxBtn(0.25f);
        if (auto *xml = dynamic_cast<XmlScene *>(scene))
            xml->GetAchievementsView().OnProgress(kAchievementItemReceived, kShowStateAnyScene);
    }
    // The object name is narrowed and mapped to its inventory item. The inv_ flag records
    // ownership in the game state at once, before any animation runs.
    const std::wstring item = InventoryItemFromObjectName(NarrowString(name));
    SetGameBool(L"inv_" + item, true);
    // The icon starts hidden, with the large picture and no count. The window shows it, and
    // FlyIcon later cross-fades it to the bar picture.
    auto *icon = new ItemInInventory(scene, this, item);
    scene->AddToRender(icon, kHudMouseLayer);
    icon->Place(0, x, y, w, h);
    icon->SetImage(InventoryItemImageIdOrEmpty(item, true));
    icon->SetVisible(false);
    icon->SetCountVisible(false);
    InventoryCommand command;
    command.mKind = InventoryCommand::kReceive;
    command.mItem = item;
    command.mIcon = icon;
    command.mAtOnce = atOnce;
    mCommands.push_back(command);
    Save();
    // With atOnce the queue runs now. Otherwise the command waits for a later ProcessQueue call,
    // which SetState makes on every state change.
    if (atOnce)
        ProcessQueue();
}

// Puts an item straight into the bar, with no queue or animation. A multi-part item gains one part
// per call, so 1 of 3 becomes 2 of 3. A single-part item's count is set to 1, so a duplicate
// leaves it at 1.
void InventoryPanel::AddItemAtOnce(const std::wstring &name) {
    const std::wstring item = InventoryItemFromObjectName(NarrowString(name));
    if (!HasItem(item))
        MakeBarIcon(item);
    SetItemCount(item, ItemPartsCount(item) > 1 ? GetItemCount(item) + 1 : 1);
    Save();
    NotifyAdded(item);
}

// Each step ends by arming the next one with SetTimer or by entering a state through SetState.
// Entering a state may start the next queued command.
void InventoryPanel::OnTimer(int id) {
    switch (id) {
    case kSetIdle:
        SetState(kIdle);
        break;
    // A return with a shake turns the cursor item left, then right, then back to straight, and
    // then flies it to its slot.
    case kShakeLeft:
        ShakeCursorItem(-kShakeDegrees);
        SetTimer(kShakeStepSeconds, kShakeRight);
        break;
    case kShakeRight:
        ShakeCursorItem(kShakeDegrees);
        SetTimer(kShakeStepSeconds, kShakeBack);
        break;
    case kShakeBack:
        ShakeCursorItem(0);
        SetTimer(kShakeStepSeconds, kFlyBack);
        break;
    case kFlyBack:
        FlyToSlotOf(mCursorItem, mIcons.IndexOf(mCursorItem->GetName()));
        SetTimer(kFlightSeconds, kReturned);
        break;
    // Hides the cursor copy and shows the bar icon at full alpha again, which ends the return.
    case kReturned:
        mCursorItem->SetAlpha(0);
        if (ItemInInventory *icon = GetIcon(mCursorItem->GetName())) {
            // Also ends the dimming of a take less than its fade ago.
            icon->FadeTo(255, 0, kInterpolateLinear);
            icon->SetMouseEnabled(true);
        }
        SetState(kIdle);
        break;
    // Reached when the item is not yet in the bar. The target is the left slot when the row is
    // empty, one slot right of the last icon while the row has room, and otherwise the rightmost
    // slot, which MakeRoomAtEnd has just scrolled free. This flight notifies, so its end runs
    // kLanded.
    case kFlyNewIcon: {
        MakeRoomAtEnd();
        const int n = int(mIcons.mNames.size());
        float x = kRowRight - kSlotWidth / 2;
        if (n == 0)
            x = kRowLeft + kSlotWidth / 2;
        else if (n < kVisibleSlots)
            x = GetIcon(mIcons.mNames.back())->GetX() + kSlotWidth;
        FlyIcon(mFlyingIcon, kFlightSeconds, true, x, kOpenY + mRowOffset);
        break;
    }
    case kLanded: {
        // Entering Idle may start the next command, which takes over the fields.
        const std::wstring item = mReceivingItem;
        ItemInInventory *icon = mFlyingIcon;
        mFlyingIcon = nullptr;
        icon->EnableClipping();
        float x = 0, y = 0;
        // Converts the screen position to strip coordinates, so the icon stays where it landed
        // once attached and then scrolls with the strip.
        mStrip->ScreenToLocal(icon->GetX(), icon->GetY(), x, y);
        icon->AttachTo(mStrip, false, true, true, true, x, y);
        mIcons.Insert(item, icon);
        icon->SetCountVisible(true);
        icon->SetMouseListener(icon);
        icon->SetImage(InventoryItemSmallImageIdOrEmpty(item, false));
        SetItemCount(item, 1);
        SetState(kIdle);
        NotifyAdded(item);
        break;
    }
    // Reached when the item already has a bar icon. The part flies to that icon, or to the row's
    // end if the icon is scrolled out of view. This flight does not notify, so kPartCounted is
    // timed instead.
    case kFlyToPart:
        FlyToSlotOf(mFlyingIcon, mIcons.IndexOf(mReceivingItem));
        SetTimer(kPartCountedSeconds, kPartCounted);
        break;
    case kPartCounted: {
        const std::wstring item = mReceivingItem;
        SetItemCount(item, GetItemCount(item) + 1);
        ItemInInventory *flying = mFlyingIcon;
        mFlyingIcon = nullptr;
        // The spent flying icon fades out and ends its life after twice the fade, so it is removed
        // only after it is invisible.
        flying->FadeTo(0, kPartFadeSeconds, kInterpolateLinear);
        flying->SetLifeEnd(flying->GetTime() + 2 * kPartFadeSeconds);
        SetState(kIdle);
        if (ItemInInventory *icon = GetIcon(item))
            icon->SetImage(InventoryItemSmallImageIdOrEmpty(item, false));
        NotifyAdded(item);
        break;
    }
    // Runs after the removed icon has faded. mIcons no longer holds that item, so n counts the
    // icons left. If the row would show a free slot at the right while enough icons remain to fill
    // it, the strip scrolls back one slot. Otherwise each icon after the gap is detached and
    // slides one slot left on screen.
    case kCloseGap: {
        SetTimer(mRemoveSeconds, kGapClosed);
        const int n = int(mIcons.mNames.size());
        if (n - mScroll <= kVisibleSlots - 1 && n > kVisibleSlots - 1) {
            --mScroll;
            mStrip->MoveTo(kInterpolateLogistic, mRemoveSeconds, StripX(mScroll), mStrip->GetY());
            break;
        }
        for (size_t i = size_t(GapStart()); i < mIcons.mNames.size(); ++i) {
            ItemInInventory *icon = GetIcon(mIcons.mNames[i]);
            icon->Detach();
            icon->MoveTo(kInterpolateLogistic, mRemoveSeconds, icon->GetX() - kSlotWidth, icon->GetY());
        }
        break;
    }
    case kGapClosed: {
        // The icons were taken out of the strip to slide. The removed item was erased from before
        // them, so reattaching icon i at the offset saved for old index i places it one slot left
        // of where it was.
        for (size_t i = size_t(GapStart()); i < mIcons.mNames.size() && i < mSavedOffsets.size(); ++i) {
            ItemInInventory *icon = GetIcon(mIcons.mNames[i]);
            icon->Detach();
            icon->AttachTo(mStrip, false, true, true, true, mSavedOffsets[i].first, mSavedOffsets[i].second);
        }
        const std::wstring item = mRemovingItem;
        mRemovingIcon->Kill();
        mRemovingIcon = nullptr;
        mSavedOffsets.clear();
        SetState(kIdle);
        NotifyRemoved(item);
        break;
    }
    default:
        break;
    }
}

// Both the icon and a ghost carrying the bar picture move with sine-in and resize to the bar icon
// size over the same time. The icon fades out while the ghost fades in. The icon's OnMoveEnd then
// kills the ghost and, with notify set, runs kLanded.
void InventoryPanel::FlyIcon(ItemInInventory *icon, float seconds, bool notify, float x, float y) {
    auto *ghost = new AnimSprite(GetScene());
    GetScene()->AddToRender(ghost, kHudMouseLayer);
    ghost->Place(icon->GetLayer(), icon->GetX(), icon->GetY(), icon->GetWidth(), icon->GetHeight());
    ghost->SetImage(InventoryItemSmallImageIdOrEmpty(icon->GetName(), false));
    ghost->SetAlpha(0);
    float w = 0, h = 0;
    InventoryItemIconSize(icon->GetName(), w, h);
    for (AnimSprite *sprite : {static_cast<AnimSprite *>(icon), ghost}) {
        sprite->MoveTo(kInterpolateSineIn, seconds, x, y);
        sprite->ResizeTo(seconds, kInterpolateLogistic, w, h);
        sprite->FadeTo(sprite == ghost ? 255 : 0, seconds, kInterpolateLinear);
    }
    icon->SetGhost(ghost, notify);
}

// Every state change runs the queue, so a command queued during an animation starts as soon as the
// panel is free. Entering kIdle also saves.
void InventoryPanel::SetState(int state) {
    mState = state;
    if (state == kIdle)
        Save();
    ProcessQueue();
}

// Starts at most one command; starting it changes the state, which makes the remaining commands
// wait.
void InventoryPanel::ProcessQueue() {
    if ((mState != kIdle && mState != kSliding) || mCommands.empty())
        return;
    // A removal waits for the slide to end.
    if (mCommands.front().mKind == InventoryCommand::kRemove && mState != kIdle)
        return;
    // The command is copied before pop_front, which destroys the front element.
    const InventoryCommand command = mCommands.front();
    mCommands.pop_front();
    switch (command.mKind) {
    case InventoryCommand::kRemove:
        StartRemove(command);
        break;
    case InventoryCommand::kReceive:
        StartReceive(command);
        break;
    case InventoryCommand::kReturn:
        StartReturn(command);
        break;
    case InventoryCommand::kScroll:
        StartScroll(command);
        break;
    default:
        break;
    }
}

void InventoryPanel::StartReceive(const InventoryCommand &command) {
    // Drops a pending kSetIdle, such as a scroll's, so it cannot switch to idle in the middle of
    // the receive.
    KillTimer(kSetIdle);
    mFlyingIcon = command.mIcon;
    mReceivingItem = command.mItem;
    SetState(kReceiving);
    if (command.mAtOnce)
        PlaceOpen();
    else
        SlideOpen();
    new CongratulationWindow(GetScene(), this, command.mItem, command.mAtOnce);
}

void InventoryPanel::StartRemove(const InventoryCommand &command) {
    ItemInInventory *icon = GetIcon(command.mItem);
    // An empty bar, or a second removal of an item already gone.
    if (!icon)
        return;
    // When the bar is closed, the fade and the gap timers all take zero time.
    mRemoveSeconds = IsClosed() ? 0 : kOpenRemoveSeconds;
    mRemovingIcon = icon;
    mRemovingItem = command.mItem;
    icon->SetMouseEnabled(false);
    icon->FadeTo(0, mRemoveSeconds, kInterpolateLinear);
    // Saves every icon's offset in the order before the erase; kGapClosed reuses these offsets.
    mSavedOffsets.clear();
    for (const std::wstring &item : mIcons.mNames) {
        const ItemInInventory *each = GetIcon(item);
        mSavedOffsets.emplace_back(each->GetAttachOffsetX(), each->GetAttachOffsetY());
    }
    const auto at = std::find(mIcons.mNames.begin(), mIcons.mNames.end(), command.mItem);
    // With names a, b, c, removing b records c. Removing c records c itself, which GapStart no
    // longer finds once c is erased.
    mNameAfterRemoved = at + 1 == mIcons.mNames.end() ? command.mItem : *(at + 1);
    mIcons.Erase(command.mItem);
    SetTimer(mRemoveSeconds, kCloseGap);
    SetState(kRemoving);
    SetItemCount(command.mItem, 0);
}

// Only a held item can be returned. If the bar is closed, the shake waits one flight time for the
// slide open, and mNoShake skips straight to the flight back.
void InventoryPanel::StartReturn(const InventoryCommand &command) {
    if (mHeldItem == kNoItem)
        return;
    mHeldItem = kNoItem;
    SetState(kReturning);
    KillTimer(kSetIdle);
    const float delay = IsOpen() ? 0 : kFlightSeconds;
    SlideOpen();
    SetTimer(delay, command.mNoShake ? kFlyBack : kShakeLeft);
}

// Computes the first visible index. As an example, with kVisibleSlots at 5 and n at 12, a page
// right from 0 goes to 5 because 10 < 12. From 5 it goes to 7, the last full page. A single step
// right happens only while the row does not already end at n.
void InventoryPanel::StartScroll(const InventoryCommand &command) {
    const int n = int(mIcons.mNames.size());
    int first = mScroll;
    if (command.mPage)
        first = command.mLeft ? mScroll - kVisibleSlots
                              : (mScroll + 2 * kVisibleSlots < n ? mScroll + kVisibleSlots : n - kVisibleSlots);
    else if (command.mLeft)
        first = mScroll - 1;
    else if (mScroll + kVisibleSlots != n)
        first = mScroll + 1;
    if (ScrollTo(first, kScrollSeconds)) {
        SetState(kScrolling);
        SetTimer(kScrollSeconds, kSetIdle);
    }
}

int InventoryPanel::GapStart() const {
    // The removed item was the last one: nothing follows it.
    if (!mIcons.Contains(mNameAfterRemoved))
        return int(mIcons.mNames.size());
    return mIcons.IndexOf(mNameAfterRemoved);
}

void InventoryPanel::FlyToSlotOf(ItemInInventory *icon, int index) {
    // ScrollToShow returns 0 when the slot is in view, and the icon then flies onto the icon at
    // index. Otherwise the icon flies to the row's end on that side, the right end for a positive
    // value, at the left arrow's height.
    const int direction = ScrollToShow(index);
    if (direction == 0) {
        if (ItemInInventory *target = index < int(mIcons.mNames.size()) ? GetIcon(mIcons.mNames[size_t(index)]) : nullptr)
            FlyIcon(icon, kFlightSeconds, false, target->GetX(), target->GetY());
        return;
    }
    const float x = direction > 0 ? kRowRight - kSlotWidth / 2 : kRowLeft + kSlotWidth / 2;
    FlyIcon(icon, kFlightSeconds, false, x, mLeftArrow->GetY());
}

// Scrolls so that only the last kVisibleSlots - 1 icons show, leaving the rightmost slot free. For
// example, with 5 slots and 7 icons, mScroll becomes 3, so icons 3 to 6 fill four slots.
void InventoryPanel::MakeRoomAtEnd() {
    const int n = int(mIcons.mNames.size());
    if (n < kVisibleSlots)
        return;
    mScroll = n - (kVisibleSlots - 1);
    mStrip->MoveTo(kInterpolateSineInOut, kScrollSeconds, StripX(mScroll), mStrip->GetY());
}

void InventoryPanel::ShakeCursorItem(float degrees) {
    mCursorItem->RotateTo(degrees, kShakeStepSeconds, kInterpolateSineInOut);
}

}  // namespace Vesk
