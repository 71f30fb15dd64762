// The jeweller's rope trap without drawing. First the crystals: eight lie in the nine slots of a wheel, slots 0-7
// on the ring (7 and 0 neighbours) and slot 8 in the centre, so one slot is always free. Any crystal jumps into a
// free centre; the crystal in the centre goes back to the free ring slot; with the centre taken, a ring crystal
// steps into a free neighbouring slot. The phase is won when each crystal lies in the slot whose target is its kind.
// Then the ropes: ropes 1-7 must be pulled in order; a rope out of order is an error, and the fifth error brings
// every pulled rope back. The board is kept in scene values: "%d_Jewel_Id" (the slot of the crystal at list
// position d), "Pm_IsJewelsFinished", "%d_ropeClicked" (rope d+1 pulled) and "ErrorCount".
#pragma once

#include <array>
#include <vector>

namespace Vesk {

class TrapJewellerBoard {
public:
    static constexpr int kRingSlots = 8;
    static constexpr int kCentre = 8;
    static constexpr int kSlots = 9;
    static constexpr int kRopes = 7;
    static constexpr int kMaxErrors = 5;
    // The crystal kind each slot wants; the centre's matches no crystal.
    static constexpr std::array<int, kSlots> kTargetKind = {2, 4, 0, 1, 7, 3, 5, 6, 8};

    enum class Step {
        kNone,      // no free slot the crystal may take: nothing changes
        kToCentre,  // into the free centre
        kToRing,    // from the centre to the free ring slot
        kAlongRing, // to a free neighbouring ring slot, through the mid point of the pair
    };
    struct Move {
        Step mStep = Step::kNone;
        int mFrom = -1;
        int mTo = -1;
    };
    enum class Pull {
        kIgnored,  // no such rope, one pulled already, or the crystals still cover the ropes
        kAway,     // pulled in order
        kSolved,   // the last rope pulled in order
        kError,    // out of order: the error count rises
        kSprung,   // the fifth error: every pulled rope is back
    };

    static bool IsRingSlot(int slot) { return slot >= 0 && slot < kRingSlots; }
    // The ring pair's mid point index of two neighbouring ring slots: k for k and k+1, 7 for 7 and 0.
    static int MidPointOf(int from, int to);

    TrapJewellerBoard() = default;

    // A crystal of the kind at the end of the list, lying in the slot of its kind; at most eight.
    void AddJewel(int kind);
    int GetJewelCount() const { return mCount; }
    int KindOf(int jewel) const { return mKinds[jewel]; }
    int SlotOf(int jewel) const { return mSlots[jewel]; }
    // The crystal in the slot, -1 when it is free.
    int JewelIn(int slot) const;

    // The crystal clicked: moved by the rules, or kNone.
    Move ClickJewel(int jewel);
    bool AreJewelsRight() const;
    bool AreJewelsFinished() const { return mJewelsFinished; }
    void FinishJewels() { mJewelsFinished = true; }
    // Every crystal back in the slot of its kind.
    void ResetJewels();

    Pull PullRope(int kind);
    bool IsRopePulled(int kind) const { return kind >= 0 && kind < kRopes && mPulled[kind]; }
    // The kinds of the ropes pulled away, in order.
    std::vector<int> PulledRopes() const;
    int GetErrorCount() const { return mErrors; }
    // After the trap went off or was solved, the count starts again.
    void ClearErrorsAfterTrap();
    // Every rope back, the count at 0.
    void ResetRopes();
    // The skip of the rope phase: the ropes not yet pulled, each marked pulled.
    std::vector<int> PullRemainingRopes();

    void Save() const;
    // A stored board that the play cannot reach is logged and refused: the board starts fresh. False then.
    bool Load();

private:
    // By list position; fixed arrays keep a copy of the board cheap for a search.
    std::array<int, kRingSlots> mKinds{};
    std::array<int, kRingSlots> mSlots{};
    int mCount = 0;
    bool mJewelsFinished = false;
    std::array<bool, kRopes> mPulled{};
    int mErrors = 0;
};

}  // namespace Vesk
