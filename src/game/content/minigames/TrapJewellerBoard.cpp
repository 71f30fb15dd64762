/*
 * The jeweller's trap runs in two stages. Crystals sit on a ring of kRingSlots slots plus a centre
 * and move one click at a time into an empty neighbouring slot. Once the crystals count as
 * finished, the ropes must be pulled in order; each wrong pull counts an error, and reaching
 * kMaxErrors springs the trap and releases every rope. Save writes one scene entry per crystal and
 * per rope plus the finished flag and error count; Load takes them only if they form a state play
 * could reach.
 */
#include "game/content/minigames/TrapJewellerBoard.h"

#include <algorithm>
#include <string>

#include "core/Strings.h"
#include "kit/KitLog.h"
#include "player/GameState.h"

namespace Vesk {

namespace {

const wchar_t kFinishedKey[] = L"Pm_IsJewelsFinished";
const wchar_t kErrorsKey[] = L"ErrorCount";

std::wstring JewelKey(int jewel) { return FormatWideString(L"%d_Jewel_Id", jewel); }
std::wstring RopeKey(int kind) { return FormatWideString(L"%d_ropeClicked", kind); }

}  // namespace

// For neighbouring ring slots the result is the one the other follows, wrapping round:
// kRingSlots-1 and 0 give kRingSlots-1. Other pairs give -1.
int TrapJewellerBoard::MidPointOf(int from, int to) {
    if (!IsRingSlot(from) || !IsRingSlot(to))
        return -1;
    if ((from + 1) % kRingSlots == to)
        return from;
    if ((to + 1) % kRingSlots == from)
        return to;
    return -1;
}

// A crystal starts in the slot numbered by its kind. Adding is ignored when the ring is full or
// the kind is out of range.
void TrapJewellerBoard::AddJewel(int kind) {
    if (mCount == kRingSlots || kind < 0 || kind >= kRingSlots)
        return;
    mKinds[mCount] = kind;
    mSlots[mCount] = kind;
    ++mCount;
}

// Only the first mCount entries are searched; -1 means the slot is empty.
int TrapJewellerBoard::JewelIn(int slot) const {
    const auto end = mSlots.begin() + mCount;
    const auto found = std::find(mSlots.begin(), end, slot);
    return found == end ? -1 : int(found - mSlots.begin());
}

// The rules go in order. An empty centre takes the clicked crystal, then a crystal in the centre
// goes to the lowest empty ring slot, then a ring crystal steps forward and otherwise back. With
// no room, a default Move is returned and nothing changes.
TrapJewellerBoard::Move TrapJewellerBoard::ClickJewel(int jewel) {
    if (jewel < 0 || jewel >= GetJewelCount() || mJewelsFinished)
        return {};
    const int from = mSlots[jewel];
    Move move;
    if (JewelIn(kCentre) < 0) {
        move = {Step::kToCentre, from, kCentre};
    } else if (from == kCentre) {
        for (int slot = 0; slot < kRingSlots && move.mStep == Step::kNone; ++slot)
            if (JewelIn(slot) < 0)
                move = {Step::kToRing, from, slot};
    } else {
        const int forward = (from + 1) % kRingSlots, back = (from + kRingSlots - 1) % kRingSlots;
        if (JewelIn(forward) < 0)
            move = {Step::kAlongRing, from, forward};
        else if (JewelIn(back) < 0)
            move = {Step::kAlongRing, from, back};
    }
    if (move.mStep != Step::kNone)
        mSlots[jewel] = move.mTo;
    return move;
}

bool TrapJewellerBoard::AreJewelsRight() const {
    // kTargetKind gives the kind each slot wants; any crystal whose slot wants another kind fails
    // the check.
    for (int jewel = 0; jewel < GetJewelCount(); ++jewel)
        if (kTargetKind[mSlots[jewel]] != mKinds[jewel])
            return false;
    return true;
}

// This restores each crystal to the slot of its kind, as AddJewel placed it.
void TrapJewellerBoard::ResetJewels() { mSlots = mKinds; }

TrapJewellerBoard::Pull TrapJewellerBoard::PullRope(int kind) {
    if (kind < 0 || kind >= kRopes || mPulled[kind] || !mJewelsFinished)
        return Pull::kIgnored;
    // Ropes go in kind order, so any rope but the first needs the one before it already pulled.
    if (kind > 0 && !mPulled[kind - 1]) {
        if (++mErrors < kMaxErrors)
            return Pull::kError;
        // The pull that brings the error count to kMaxErrors releases every rope; the count stays
        // at kMaxErrors until ClearErrorsAfterTrap.
        mPulled.fill(false);
        return Pull::kSprung;
    }
    mPulled[kind] = true;
    if (kind + 1 < kRopes)
        return Pull::kAway;
    mErrors = 0;
    return Pull::kSolved;
}

std::vector<int> TrapJewellerBoard::PulledRopes() const {
    std::vector<int> pulled;
    for (int kind = 0; kind < kRopes; ++kind)
        if (mPulled[kind])
            pulled.push_back(kind);
    return pulled;
}

void TrapJewellerBoard::ClearErrorsAfterTrap() {
    if (mErrors >= kMaxErrors)
        mErrors = 0;
}

void TrapJewellerBoard::ResetRopes() {
    mPulled.fill(false);
    mErrors = 0;
}

// Order and the finished flag are not checked; the result lists the newly pulled kinds in
// ascending order.
std::vector<int> TrapJewellerBoard::PullRemainingRopes() {
    std::vector<int> pulled;
    for (int kind = 0; kind < kRopes; ++kind)
        if (!mPulled[kind]) {
            mPulled[kind] = true;
            pulled.push_back(kind);
        }
    return pulled;
}

void TrapJewellerBoard::Save() const {
    for (int jewel = 0; jewel < GetJewelCount(); ++jewel)
        SetSceneInt(JewelKey(jewel), mSlots[jewel]);
    SetSceneBool(kFinishedKey, mJewelsFinished);
    for (int kind = 0; kind < kRopes; ++kind)
        SetSceneBool(RopeKey(kind), mPulled[kind]);
    SetSceneInt(kErrorsKey, mErrors);
}

bool TrapJewellerBoard::Load() {
    std::array<int, kRingSlots> slots = mSlots;
    for (int jewel = 0; jewel < GetJewelCount(); ++jewel)
        slots[jewel] = GetSceneInt(JewelKey(jewel), mSlots[jewel]);
    const bool finished = GetSceneBool(kFinishedKey, false);
    std::array<bool, kRopes> pulled{};
    for (int kind = 0; kind < kRopes; ++kind)
        pulled[kind] = GetSceneBool(RopeKey(kind), false);
    const int errors = GetSceneInt(kErrorsKey, 0);

    // Reachable: each crystal in a slot of its own; the pulled ropes the first ones, and none before the crystals
    // are done; a count the trap has not yet reset.
    const auto slotsEnd = slots.begin() + mCount;
    bool reachable = std::all_of(slots.begin(), slotsEnd, [&](int slot) {
        return slot >= 0 && slot < kSlots && std::count(slots.begin(), slotsEnd, slot) == 1;
    });
    // The pulled ropes must be the first ones: {pulled, pulled, free} passes, {pulled, free,
    // pulled} does not.
    const auto pulledEnd = std::find(pulled.begin(), pulled.end(), false);
    reachable = reachable && std::find(pulledEnd, pulled.end(), true) == pulled.end();
    // Before the crystals are finished, there can be neither errors nor pulled ropes.
    reachable = reachable && errors >= 0 && errors <= kMaxErrors && (finished || (errors == 0 && !pulled[0]));
    if (!reachable) {
        std::string stored;
        for (int jewel = 0; jewel < mCount; ++jewel)
            stored += std::to_string(slots[jewel]) + " ";
        KitLog::write("TrapJewellerBoard: the stored board (crystals %sfinished %d, ropes pulled %d, wrong pulls %d) "
                      "is refused; the trap starts fresh",
                      stored.c_str(), int(finished), int(pulledEnd - pulled.begin()), errors);
        // A refused state clears the crystals, the finished flag and the ropes together, so no
        // part of it is kept.
        ResetJewels();
        mJewelsFinished = false;
        ResetRopes();
        return false;
    }
    mSlots = slots;
    mJewelsFinished = finished;
    mPulled = pulled;
    mErrors = errors;
    // A count saved at kMaxErrors, from a trap that had sprung, starts again at 0.
    ClearErrorsAfterTrap();
    return true;
}

}  // namespace Vesk
