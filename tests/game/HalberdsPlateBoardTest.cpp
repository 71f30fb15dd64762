// The halberds' floor without a scene: the plates pressed only in their order, every other drop springing the
// trap, stones dropped beside the floor, the skip over a floor partly pressed, the hint keys, and the stones kept
// in the store, a layout the play cannot reach refused.
#include <gtest/gtest.h>

#include <vector>

#include "GuidanceFixture.h"
#include "core/Strings.h"
#include "game/content/minigames/HalberdsPlateBoard.h"
#include "player/GameState.h"
#include "support/LogCapture.h"

namespace HalberdsPlateBoardTests {

using namespace Vesk;

namespace {

using Board = HalberdsPlateBoard;
using Drop = Board::Drop;

class HalberdsPlateBoardTest : public testing::Test {
protected:
    // The prefix places the Obj keys written with SetSceneInt in the last test under the same full
    // names that the saved-stone check reads with GetGameInt, so Load sees those writes.
    void SetUp() override { SetScenePrefix("CH3-Villa-Borghese-gallery-TrapsHalberdsMG"); }

    // Each stone's cell in stone order; a stone at home reads kHome, which the expected vectors
    // below write as -1.
    static std::vector<int> Cells(const Board &board) {
        std::vector<int> cells;
        for (int stone = 0; stone < Board::kStones; ++stone)
            cells.push_back(board.CellOf(stone));
        return cells;
    }
    // The board as constructed, or after a sprung drop or a refused load: all stones home and
    // plate 23 the next to press.
    static bool IsFresh(const Board &board) {
        return Cells(board) == std::vector<int>(Board::kStones, Board::kHome) && board.NextPlate() == 23;
    }
    // The cells that press a plate when a stone at home is dropped there, tried on copies of the board.
    static std::vector<int> PressingCells(const Board &board) {
        // The first stone still at home; the cells found with it are dropped by Solve with the
        // stone from its order, which holds only because any home stone may press the next plate.
        int stone = 0;
        while (stone < Board::kStones && board.CellOf(stone) != Board::kHome)
            ++stone;
        std::vector<int> cells;
        for (int cell = 0; cell < Board::kCells; ++cell) {
            // Each trial drop is made on a copy, because a sprung drop sends every stone home and
            // would wipe the board being probed.
            Board tried = board;
            if (tried.DropStone(stone, cell) == Drop::kPressed)
                cells.push_back(cell);
        }
        return cells;
    }
    // The floor solved from its layout by trying every cell before each drop: the cells pressed in turn.
    static std::vector<int> Solve(Board &board, const std::vector<int> &stoneOrder) {
        std::vector<int> pressed;
        for (int stone : stoneOrder) {
            // Placed stones are skipped, so the repeated 3 in the order {3, 3, 4, 0, 1, 2} adds no
            // drop: six entries give five presses.
            if (board.CellOf(stone) != Board::kHome)
                continue;
            const std::vector<int> cells = PressingCells(board);
            // Anything other than exactly one pressing cell stops the solve; the shortened list
            // then fails the comparison in the test.
            if (cells.size() != 1)
                break;
            // The board must not report solved before the drop that presses the last plate.
            EXPECT_FALSE(board.AllStonesPlaced());
            EXPECT_EQ(board.DropStone(stone, cells[0]), Drop::kPressed);
            pressed.push_back(cells[0]);
        }
        return pressed;
    }

    Guidance::PlayerStore mStore;
};

}  // namespace

TEST_F(HalberdsPlateBoardTest, OnlyThePlatesInTheirOrderPressAndEveryOtherCellSpringsTheTrap) {
    Board board;
    // The base board advances one right press per step, while every cell is tried on a copy at
    // that step.
    for (int step = 0; step < Board::kStones; ++step) {
        SCOPED_TRACE(step);
        for (int cell = 0; cell < Board::kCells; ++cell) {
            SCOPED_TRACE(cell);
            Board tried = board;
            const Drop drop = tried.DropStone(step, cell);
            // Only the plate at this step's index in kPlates presses; a plate pressed earlier, a
            // later plate or a plain cell all spring the trap.
            if (cell == Board::kPlates[step]) {
                EXPECT_EQ(drop, Drop::kPressed);
                EXPECT_EQ(tried.CellOf(step), cell);
                EXPECT_TRUE(tried.IsPressed(cell));
                EXPECT_EQ(tried.PlacedCount(), step + 1);
            } else {
                // A plain cell, a plate out of turn or one already pressed: every stone home, every plate up.
                EXPECT_EQ(drop, Drop::kSprung);
                // A sprung drop also undoes the presses from earlier steps, not only the wrong
                // drop.
                EXPECT_TRUE(IsFresh(tried));
                for (int plate : Board::kPlates)
                    EXPECT_FALSE(tried.IsPressed(plate));
            }
        }
        // NextPlate names the plate this step needs; after the fifth press it reads kHome, as
        // checked below.
        ASSERT_EQ(board.NextPlate(), Board::kPlates[step]);
        EXPECT_FALSE(board.AllStonesPlaced());
        ASSERT_EQ(board.DropStone(step, Board::kPlates[step]), Drop::kPressed);
    }
    EXPECT_TRUE(board.AllStonesPlaced());
    EXPECT_EQ(board.NextPlate(), Board::kHome);
}

TEST_F(HalberdsPlateBoardTest, AnyStoneMayPressAnyPlateAndTheFifthRightDropSolves) {
    // Three orders: stone order, a shuffle, and one with a repeated stone.
    const std::vector<std::vector<int>> orders = {{0, 1, 2, 3, 4}, {4, 2, 0, 3, 1}, {3, 3, 4, 0, 1, 2}};
    for (const std::vector<int> &order : orders) {
        SCOPED_TRACE(::testing::PrintToString(order));
        Board board;
        // Whatever stone drops, the plates go down in the same order, 23, 17, 12, 8, 4.
        EXPECT_EQ(Solve(board, order), (std::vector<int>{23, 17, 12, 8, 4}));
        EXPECT_TRUE(board.AllStonesPlaced());
        EXPECT_EQ(board.CellOf(order[0]), 23);
    }
}

TEST_F(HalberdsPlateBoardTest, ADropBesideTheFloorOrOfAPlacedStoneChangesNothing) {
    struct Case {
        const char *what;
        int stone, cell;
        Drop drop;
    };
    // A drop on kHome or past the last cell returns kHome; an unknown or already placed stone
    // returns kIgnored; none of these springs the trap.
    const Case cases[] = {
        {"beside every cell", 2, Board::kHome, Drop::kHome},
        {"past the last cell", 2, Board::kCells, Drop::kHome},
        {"a stone already on its plate", 0, 17, Drop::kIgnored},
        {"no such stone", Board::kStones, 17, Drop::kIgnored},
        {"a negative stone", -1, 17, Drop::kIgnored},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        Board board;
        // One plate is pressed first, so a drop that wrongly resets or moves a stone would show in
        // Cells and NextPlate.
        ASSERT_EQ(board.DropStone(0, 23), Drop::kPressed);
        EXPECT_EQ(board.DropStone(c.stone, c.cell), c.drop);
        EXPECT_EQ(Cells(board), (std::vector<int>{23, -1, -1, -1, -1}));
        EXPECT_EQ(board.NextPlate(), 17);
    }
}

TEST_F(HalberdsPlateBoardTest, TheSkipPutsEveryStoneInStoneOrderOnTheRemainingPlatesPlacedOnesToo) {
    struct Case {
        const char *what;
        std::vector<std::pair<int, int>> before;  // stone, plate, dropped in turn
        std::vector<Board::Placement> placements;
        std::vector<int> after;
    };
    // A placed stone moves on and leaves its plate pressed; the stones after the last plate stay where they lie.
    const Case cases[] = {
        {"from the start", {}, {{0, 23}, {1, 17}, {2, 12}, {3, 8}, {4, 4}}, {23, 17, 12, 8, 4}},
        {"two plates pressed by the last stones", {{3, 23}, {4, 17}}, {{0, 12}, {1, 8}, {2, 4}}, {12, 8, 4, 23, 17}},
        {"two plates pressed by the first stones", {{1, 23}, {0, 17}}, {{0, 12}, {1, 8}, {2, 4}}, {12, 8, 4, -1, -1}},
        {"four pressed, stone 2 at home", {{0, 23}, {4, 17}, {1, 12}, {3, 8}}, {{0, 4}}, {4, 12, -1, 8, 17}},
        {"all pressed", {{0, 23}, {1, 17}, {2, 12}, {3, 8}, {4, 4}}, {}, {23, 17, 12, 8, 4}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        Board board;
        for (auto [stone, plate] : c.before)
            ASSERT_EQ(board.DropStone(stone, plate), Drop::kPressed);
        // Example "four pressed, stone 2 at home": only plate 4 remains, and stone 0, first in
        // stone order, leaves 23 for it, giving {4, 12, -1, 8, 17} while plate 23 stays pressed.
        const std::vector<Board::Placement> placements = board.PlaceRemaining();
        ASSERT_EQ(placements.size(), c.placements.size());
        for (size_t k = 0; k < placements.size(); ++k) {
            EXPECT_EQ(placements[k].mStone, c.placements[k].mStone) << k;
            EXPECT_EQ(placements[k].mCell, c.placements[k].mCell) << k;
        }
        EXPECT_EQ(Cells(board), c.after);
        EXPECT_EQ(board.NextPlate(), Board::kHome);
        for (int plate : Board::kPlates)
            EXPECT_TRUE(board.IsPressed(plate)) << plate;
        // A second skip finds every plate pressed and places nothing.
        EXPECT_TRUE(board.PlaceRemaining().empty());
    }
}

TEST_F(HalberdsPlateBoardTest, EachPlateNamesItsHintAndOtherCellsNone) {
    // The hint numbers follow the press order of the plates; a plain cell, a cell past the floor
    // and kHome have no key.
    const std::pair<int, const wchar_t *> cases[] = {
        {23, L"CH3_Villa_Borghese_HalberdsMG_HINT_1"}, {17, L"CH3_Villa_Borghese_HalberdsMG_HINT_2"},
        {12, L"CH3_Villa_Borghese_HalberdsMG_HINT_3"}, {8, L"CH3_Villa_Borghese_HalberdsMG_HINT_4"},
        {4, L"CH3_Villa_Borghese_HalberdsMG_HINT_5"},  {0, L""},
        {24, L""},                                      {Board::kHome, L""},
    };
    for (auto [cell, key] : cases)
        EXPECT_EQ(Board::GetHintKey(cell), key) << cell;
}

TEST_F(HalberdsPlateBoardTest, TheStonesAreKeptAndALayoutThePlayCannotReachIsRefused) {
    Board board;
    // Stone 2 on 23 and then stone 0 on 17 are stored as {17, -1, 23, -1, -1}: one value per
    // stone, its cell, -1 at home.
    ASSERT_EQ(board.DropStone(2, 23), Drop::kPressed);
    ASSERT_EQ(board.DropStone(0, 17), Drop::kPressed);
    board.Save();
    const int expected[] = {17, -1, 23, -1, -1};
    for (int stone = 0; stone < Board::kStones; ++stone)
        EXPECT_EQ(GetGameInt(WidenString(FormatString("CH3-Villa-Borghese-gallery-TrapsHalberdsMG_Obj-%03d", stone)),
                             99),
                  expected[stone])
            << stone;
    Board loaded;
    EXPECT_TRUE(loaded.Load());
    EXPECT_EQ(Cells(loaded), Cells(board));
    // With 23 and 17 pressed, the loaded board expects 12 next.
    EXPECT_EQ(loaded.NextPlate(), 12);
    EXPECT_TRUE(loaded.IsPressed(17));

    struct Case {
        const char *what;
        std::vector<int> stored;
    };
    // Every case is a layout that no run of drops can reach: a cell out of range, a plain cell, a
    // plate ahead of its turn, a shared plate, or a gap in the plate order.
    const Case cases[] = {
        {"a cell past the floor", {23, 25, -1, -1, -1}},
        {"a negative cell", {-2, -1, -1, -1, -1}},
        {"a plain cell", {23, 0, -1, -1, -1}},
        {"a plate out of turn", {-1, -1, 17, -1, -1}},
        {"two stones on one plate", {23, 23, -1, -1, -1}},
        {"a plate skipped", {23, -1, 12, -1, -1}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh capture for each case, so each refusal must log its own message.
        TestFiles::LogCapture log;
        for (int stone = 0; stone < Board::kStones; ++stone)
            SetSceneInt(WidenString(FormatString("Obj-%03d", stone)), c.stored[stone]);
        // The copy starts with stones placed, so IsFresh afterwards shows that a refused load
        // resets the board instead of keeping the old stones.
        Board damaged = board;
        EXPECT_FALSE(damaged.Load());
        EXPECT_TRUE(IsFresh(damaged));
        EXPECT_TRUE(log.contains("HalberdsPlateBoard: the stored stones")) << log.text();
        EXPECT_TRUE(log.contains("are refused")) << log.text();
    }
}

}  // namespace HalberdsPlateBoardTests
