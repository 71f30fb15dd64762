// The rope trap's board without a scene: the start and the target arrangement of the crystals and a breadth-first
// search proving the one reachable from the other under the move rules, the rules themselves (the jump into the
// free centre, the way back out, the ring steps wrapping from slot 7 to 0), the ropes pulled in order, out of order
// and the fifth error, the skip, and the board kept in the store with a board the play cannot reach refused.
#include <gtest/gtest.h>

#include <vector>

#include "core/Strings.h"
#include "game/content/minigames/TrapJewellerBoard.h"
#include "player/GameState.h"
#include "support/LogCapture.h"
#include "walkthrough/TrapJewellerSolver.h"

namespace TrapJewellerBoardTests {

using namespace Vesk;

namespace {

using Board = TrapJewellerBoard;
using Step = Board::Step;
using Pull = Board::Pull;

class TrapJewellerBoardTest : public testing::Test {
protected:
    void SetUp() override { SetScenePrefix("CE-ExhibitionOrganizerEstate-TrapJewellerMG"); }

    static std::vector<int> Slots(const Board &board) {
        std::vector<int> slots;
        for (int jewel = 0; jewel < board.GetJewelCount(); ++jewel)
            slots.push_back(board.SlotOf(jewel));
        return slots;
    }
    // A board whose crystals are done, the ropes still in place.
    static Board RopeBoard() {
        Board board = TrapJeweller::FreshBoard();
        board.FinishJewels();
        return board;
    }
};

}  // namespace

TEST_F(TrapJewellerBoardTest, TheStartArrangementReachesTheTargetUnderTheMoveRules) {
    Board board = TrapJeweller::FreshBoard();
    // Each crystal in the slot of its kind, the centre free; that is not the target.
    EXPECT_EQ(Slots(board), (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7}));
    EXPECT_EQ(board.JewelIn(Board::kCentre), -1);
    EXPECT_FALSE(board.AreJewelsRight());

    const std::vector<int> clicks = TrapJeweller::Solve(board);
    ASSERT_FALSE(clicks.empty());
    for (int jewel : clicks) {
        const Board::Move move = board.ClickJewel(jewel);
        ASSERT_NE(move.mStep, Step::kNone) << jewel;
        // After every move exactly one slot is free.
        int free = 0;
        for (int slot = 0; slot < Board::kSlots; ++slot)
            free += board.JewelIn(slot) < 0;
        ASSERT_EQ(free, 1);
    }
    EXPECT_TRUE(board.AreJewelsRight());
    // Pink, red, orange, yellow, green, turquoise, blue, violet around the ring; the centre empty.
    const int kinds[] = {2, 4, 0, 1, 7, 3, 5, 6};
    for (int slot = 0; slot < Board::kRingSlots; ++slot)
        EXPECT_EQ(board.KindOf(board.JewelIn(slot)), kinds[slot]) << slot;
    EXPECT_EQ(board.JewelIn(Board::kCentre), -1);
}

TEST_F(TrapJewellerBoardTest, ACrystalJumpsIntoTheFreeCentreBackOutOrStepsIntoAFreeNeighbourAcrossTheWrap) {
    struct Case {
        const char *what;
        std::vector<int> before;  // crystals clicked first, from the start arrangement
        int jewel;
        Step step;
        int from, to;
    } cases[] = {
        {"any crystal into the free centre", {}, 5, Step::kToCentre, 5, Board::kCentre},
        {"the centre's crystal to the free ring slot", {5}, 5, Step::kToRing, Board::kCentre, 5},
        {"a ring step forward", {5}, 4, Step::kAlongRing, 4, 5},
        {"a ring step back", {5}, 6, Step::kAlongRing, 6, 5},
        {"from slot 7 forward across the wrap", {0}, 7, Step::kAlongRing, 7, 0},
        {"from slot 0 back across the wrap", {7}, 0, Step::kAlongRing, 0, 7},
        {"back into the slot it came from", {5, 4}, 4, Step::kAlongRing, 5, 4},
        {"no free neighbour", {5}, 2, Step::kNone, -1, -1},
        {"a ring crystal cannot step while the centre is free", {5, 5}, 4, Step::kToCentre, 4, Board::kCentre},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        Board board = TrapJeweller::FreshBoard();
        for (int jewel : c.before)
            ASSERT_NE(board.ClickJewel(jewel).mStep, Step::kNone);
        const std::vector<int> slots = Slots(board);
        const Board::Move move = board.ClickJewel(c.jewel);
        EXPECT_EQ(move.mStep, c.step);
        if (c.step == Step::kNone) {
            EXPECT_EQ(Slots(board), slots);
            continue;
        }
        EXPECT_EQ(move.mFrom, c.from);
        EXPECT_EQ(move.mTo, c.to);
        EXPECT_EQ(board.SlotOf(c.jewel), c.to);
        EXPECT_EQ(board.JewelIn(c.from), -1);
    }
    // The pair k, k+1 passes mid point k; the pair 7, 0 mid point 7; no other pair has one.
    EXPECT_EQ(Board::MidPointOf(3, 4), 3);
    EXPECT_EQ(Board::MidPointOf(4, 3), 3);
    EXPECT_EQ(Board::MidPointOf(7, 0), 7);
    EXPECT_EQ(Board::MidPointOf(0, 7), 7);
    EXPECT_EQ(Board::MidPointOf(0, 2), -1);
    EXPECT_EQ(Board::MidPointOf(8, 0), -1);
}

TEST_F(TrapJewellerBoardTest, TheRopesComeAwayOnlyInOrderAndTheFifthErrorBringsThemBack) {
    Board covered = TrapJeweller::FreshBoard();
    EXPECT_EQ(covered.PullRope(0), Pull::kIgnored);

    Board board = RopeBoard();
    EXPECT_EQ(board.PullRope(0), Pull::kAway);
    EXPECT_EQ(board.PullRope(1), Pull::kAway);
    EXPECT_EQ(board.PullRope(1), Pull::kIgnored);
    EXPECT_EQ(board.PullRope(7), Pull::kIgnored);
    const int outOfOrder[] = {3, 6, 5, 4};
    for (int error = 0; error < 4; ++error) {
        EXPECT_EQ(board.PullRope(outOfOrder[error]), Pull::kError);
        EXPECT_EQ(board.GetErrorCount(), error + 1);
        EXPECT_TRUE(board.IsRopePulled(1));
    }
    // The fifth: every rope back; the count shows 5 until the trap has gone off.
    EXPECT_EQ(board.PullRope(3), Pull::kSprung);
    EXPECT_EQ(board.GetErrorCount(), 5);
    for (int kind = 0; kind < Board::kRopes; ++kind)
        EXPECT_FALSE(board.IsRopePulled(kind)) << kind;
    board.ClearErrorsAfterTrap();
    EXPECT_EQ(board.GetErrorCount(), 0);

    EXPECT_EQ(board.PullRope(1), Pull::kError);
    for (int kind = 0; kind + 1 < Board::kRopes; ++kind)
        EXPECT_EQ(board.PullRope(kind), Pull::kAway) << kind;
    EXPECT_EQ(board.PullRope(6), Pull::kSolved);
    EXPECT_EQ(board.GetErrorCount(), 0);

    // The skip pulls what is left, in order.
    Board skipped = RopeBoard();
    skipped.PullRope(0);
    EXPECT_EQ(skipped.PullRemainingRopes(), (std::vector<int>{1, 2, 3, 4, 5, 6}));
    skipped.ResetRopes();
    EXPECT_FALSE(skipped.IsRopePulled(0));
}

TEST_F(TrapJewellerBoardTest, TheBoardIsKeptAndABoardThePlayCannotReachIsRefused) {
    Board board = TrapJeweller::FreshBoard();
    board.ClickJewel(3);
    board.ClickJewel(2);
    board.Save();
    EXPECT_EQ(GetGameInt(L"CE-ExhibitionOrganizerEstate-TrapJewellerMG_3_Jewel_Id", 99), 8);
    Board loaded = TrapJeweller::FreshBoard();
    EXPECT_TRUE(loaded.Load());
    EXPECT_EQ(Slots(loaded), Slots(board));
    EXPECT_FALSE(loaded.AreJewelsFinished());

    Board ropes = RopeBoard();
    ropes.PullRope(0);
    ropes.PullRope(2);
    ropes.Save();
    Board loadedRopes = TrapJeweller::FreshBoard();
    EXPECT_TRUE(loadedRopes.Load());
    EXPECT_TRUE(loadedRopes.AreJewelsFinished());
    EXPECT_TRUE(loadedRopes.IsRopePulled(0));
    EXPECT_FALSE(loadedRopes.IsRopePulled(1));
    EXPECT_EQ(loadedRopes.GetErrorCount(), 1);

    struct Case {
        const char *what;
        std::vector<int> slots;
        bool finished;
        std::vector<bool> pulled;
        int errors;
    };
    const std::vector<int> start = {0, 1, 2, 3, 4, 5, 6, 7};
    const Case cases[] = {
        {"a slot past the centre", {0, 1, 2, 3, 4, 5, 6, 9}, false, {}, 0},
        {"a negative slot", {-1, 1, 2, 3, 4, 5, 6, 7}, false, {}, 0},
        {"two crystals in one slot", {0, 0, 2, 3, 4, 5, 6, 7}, false, {}, 0},
        {"a rope pulled past one in place", start, true, {true, false, true}, 0},
        {"a rope pulled before the crystals are done", start, false, {true}, 0},
        {"errors before the crystals are done", start, false, {}, 2},
        {"more errors than the trap allows", start, true, {}, 6},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        TestFiles::LogCapture log;
        for (int jewel = 0; jewel < 8; ++jewel)
            SetSceneInt(FormatWideString(L"%d_Jewel_Id", jewel), c.slots[jewel]);
        SetSceneBool(L"Pm_IsJewelsFinished", c.finished);
        for (int kind = 0; kind < Board::kRopes; ++kind)
            SetSceneBool(FormatWideString(L"%d_ropeClicked", kind), kind < int(c.pulled.size()) && c.pulled[kind]);
        SetSceneInt(L"ErrorCount", c.errors);
        Board damaged = board;
        EXPECT_FALSE(damaged.Load());
        EXPECT_EQ(Slots(damaged), start);
        EXPECT_FALSE(damaged.AreJewelsFinished());
        EXPECT_FALSE(damaged.IsRopePulled(0));
        EXPECT_EQ(damaged.GetErrorCount(), 0);
        EXPECT_TRUE(log.contains("TrapJewellerBoard: the stored board")) << log.text();
        EXPECT_TRUE(log.contains("is refused")) << log.text();
    }
}

}  // namespace TrapJewellerBoardTests
