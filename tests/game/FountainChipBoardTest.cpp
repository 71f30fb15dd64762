// The fountain's chip board without a scene: the targets its walk finds on small boards (marks that close a
// route, the path each target keeps), selection and moves by presses, the stuck board and its reset, the win
// test, the board kept in the store, and the fountain's start layout solved through presses alone.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "GuidanceFixture.h"
#include "core/Strings.h"
#include "game/content/minigames/FountainChipBoard.h"
#include "player/GameState.h"
#include "walkthrough/PuzzleSolvers.h"

namespace FountainChipBoardTests {

using namespace Vesk;

namespace {

using Board = FountainChipBoard;
using Click = FountainChipBoard::Click;
constexpr int F = Board::kFree;
constexpr int S = Board::kSpent;

// A board from rows of types, cells in reading order.
Board Make(const std::vector<std::vector<int>> &rows) {
    Board board;
    for (size_t row = 0; row < rows.size(); ++row)
        for (size_t column = 0; column < rows[row].size(); ++column)
            board.AddCell(int(column), int(row), rows[row][column]);
    return board;
}

// The fountain's 36 positions, numbered 1 to 36 in reading order.
Board Fountain() {
    Board board;
    for (int number = 1; number <= 36; ++number)
        board.AddPosition(number);
    return board;
}

std::set<int> Reachable(const Board &board) {
    std::set<int> cells;
    for (int i = 0; i < board.GetCellCount(); ++i)
        if (board.GetCell(i).mReachable)
            cells.insert(i);
    return cells;
}

using PuzzleSolving::FountainTypes;

class FountainChipBoardTest : public testing::Test {
protected:
    void SetUp() override { SetScenePrefix("CH1-Fountain-Trevi-FountainMG"); }
    Guidance::PlayerStore mStore;
};

}  // namespace

TEST_F(FountainChipBoardTest, TheWalkFindsItsTargetsAndEachKeepsTheLastRouteFound) {
    struct Case {
        const char *what;
        std::vector<std::vector<int>> rows;
        int start;
        std::set<int> targets;
        std::vector<int> pathOfFirst;  // the path of the first target
    } cases[] = {
        // The only free neighbour is no target; the two cells past it are, the walk starting on the chip.
        {"a two through its only free neighbour", {{2, F, F}, {S, F, S}}, 0, {2, 4}, {0, 1, 2}},
        {"a chip with no free neighbour", {{S, 2, 3}, {F, S, F}}, 1, {}, {}},
        // Both cells next to the three are marked at once: the routes through them cannot come back to them,
        // so the cell below the chip, three steps away only by such a route, is no target. The corner is found
        // twice; the later route, which leaves out the chip, is the one it keeps.
        {"marks close later routes", {{3, F, F}, {F, F, F}}, 0, {5}, {1, 4, 5}},
        {"a four along a line", {{4, F, F, F, F}}, 0, {4}, {0, 1, 2, 3, 4}},
        // Targets found again from a later first step keep the route without the chip.
        {"a two among free cells", {{F, F, F}, {F, 2, F}, {S, S, S}}, 4, {0, 2}, {3, 0}},
        {"a two with spent chips around", {{S, F, S}, {F, 2, F}, {S, S, S}}, 4, {}, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        Board board = Make(c.rows);
        EXPECT_EQ(board.FindTargets(c.start), !c.targets.empty());
        EXPECT_EQ(board.GetSearchStart(), c.start);
        EXPECT_EQ(Reachable(board), c.targets);
        if (!c.targets.empty()) {
            EXPECT_EQ(board.GetCell(*c.targets.begin()).mPath, c.pathOfFirst);
        }
    }
}

TEST_F(FountainChipBoardTest, PressesSelectMoveAndCancel) {
    Board board = Make({{2, F, F}, {S, F, S}});
    // A free cell with nothing selected cancels.
    EXPECT_EQ(board.Press(1), Click::kCancelled);
    EXPECT_EQ(board.GetClickCount(), 0);
    // A spent chip takes no press.
    EXPECT_EQ(board.Press(3), Click::kIgnored);
    EXPECT_EQ(board.GetClickCount(), 0);
    EXPECT_EQ(board.Press(0), Click::kSelected);
    EXPECT_EQ(board.GetSelected(), 0);
    EXPECT_EQ(board.Press(1), Click::kCancelled);  // not a target
    EXPECT_EQ(board.GetSelected(), -1);
    EXPECT_TRUE(Reachable(board).empty());

    EXPECT_EQ(board.Press(0), Click::kSelected);
    EXPECT_EQ(board.Press(4), Click::kMoved);
    EXPECT_EQ(board.GetLastMove().mFrom, 0);
    EXPECT_EQ(board.GetLastMove().mTo, 4);
    EXPECT_EQ(board.GetLastMove().mPath, (std::vector<int>{0, 1, 4}));
    EXPECT_EQ(FountainTypes(board), (std::vector<int>{F, F, F, S, S, S}));
    EXPECT_FALSE(board.GetCell(4).mActive);
    EXPECT_TRUE(board.GetCell(0).mActive);
    EXPECT_EQ(board.Press(4), Click::kIgnored);
    board.FinishSlide();
    EXPECT_EQ(board.GetSearchStart(), -1);
    EXPECT_TRUE(board.IsSolved());

    // A chip with nowhere to go is selected without a target; the next press cancels.
    board = Make({{S, 2, S}, {F, S, F}});
    EXPECT_EQ(board.Press(1), Click::kSelected);
    EXPECT_EQ(board.GetSelected(), -1);
    EXPECT_EQ(board.GetClickCount(), 1);
    EXPECT_EQ(board.Press(3), Click::kCancelled);
    EXPECT_EQ(board.GetClickCount(), 0);

    // After a stuck chip, the next chip's slide starts on that chip alone.
    board = Make({{2, S, F, F}, {S, S, 2, S}});
    EXPECT_EQ(board.Press(0), Click::kSelected);
    EXPECT_EQ(board.Press(2), Click::kCancelled);
    EXPECT_EQ(board.Press(6), Click::kSelected);
    EXPECT_EQ(board.Press(3), Click::kMoved);
    EXPECT_EQ(board.GetLastMove().mPath, (std::vector<int>{6, 2, 3}));
}

TEST_F(FountainChipBoardTest, AStuckBoardHasNoMoveAndTheResetBringsBackTheStartLayout) {
    struct Case {
        const char *what;
        std::vector<std::vector<int>> rows;
        bool movable, solved;
    } cases[] = {
        {"a chip walled in", {{S, 2, S}, {F, S, F}}, false, false},
        {"too few free cells", {{3, F, F}}, false, false},
        {"every chip spent", {{S, F, S}}, false, true},
        {"no chip at all", {{F, F}}, false, true},
        {"one move left", {{2, F, F}}, true, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        Board board = Make(c.rows);
        const std::vector<int> before = FountainTypes(board);
        EXPECT_EQ(board.AnyMovePossible(), c.movable);
        EXPECT_EQ(board.IsSolved(), c.solved);
        // The search leaves nothing behind.
        EXPECT_TRUE(Reachable(board).empty());
        EXPECT_EQ(FountainTypes(board), before);
    }

    Board board = Fountain();
    const std::vector<int> start = FountainTypes(board);
    ASSERT_EQ(board.Press(1), Click::kSelected);  // position 2, a three
    ASSERT_FALSE(Reachable(board).empty());
    ASSERT_EQ(board.Press(*Reachable(board).begin()), Click::kMoved);
    board.FinishSlide();
    ASSERT_NE(FountainTypes(board), start);
    board.Reset();
    EXPECT_EQ(FountainTypes(board), start);
    for (const Board::Cell &cell : board.GetCells())
        EXPECT_TRUE(cell.mActive);
    EXPECT_TRUE(board.AnyMovePossible());
}

TEST_F(FountainChipBoardTest, TheStartLayoutAndThePositionNames) {
    const Board board = Fountain();
    int twos = 0, threes = 0, fours = 0, free = 0;
    for (const Board::Cell &cell : board.GetCells()) {
        twos += cell.mType == 2;
        threes += cell.mType == 3;
        fours += cell.mType == 4;
        free += cell.mType == F;
    }
    EXPECT_EQ(twos, 15);
    EXPECT_EQ(threes, 5);
    EXPECT_EQ(fours, 1);
    EXPECT_EQ(free, 15);
    struct Case {
        int number, column, row, type;
    } places[] = {{1, 0, 0, F}, {2, 1, 0, 3}, {12, 5, 1, 3}, {17, 4, 2, 3}, {25, 0, 4, F}, {36, 5, 5, 4}};
    for (const Case &c : places) {
        SCOPED_TRACE(c.number);
        const Board::Cell &cell = board.GetCell(c.number - 1);
        EXPECT_EQ(cell.mColumn, c.column);
        EXPECT_EQ(cell.mRow, c.row);
        EXPECT_EQ(cell.mType, c.type);
    }
    struct Name {
        const char *name;
        int number;
    } names[] = {{"positions_1", 1}, {"positions_36", 36}, {"positions_12c", 12}, {"positions_0", 0},
                 {"positions_37", 0}, {"positions_", 0},   {"positions_4x", 0},   {"positions_123", 0}};
    for (const Name &n : names) {
        SCOPED_TRACE(n.name);
        EXPECT_EQ(Board::ParsePositionNumber(n.name), n.number);
    }
}

TEST_F(FountainChipBoardTest, TheBoardGoesThroughTheStoreAndBadEntriesKeepTheirCell) {
    Board board = Fountain();
    ASSERT_EQ(board.Press(1), Click::kSelected);
    const int target = *Reachable(board).begin();
    ASSERT_EQ(board.Press(target), Click::kMoved);
    board.FinishSlide();
    board.Save();
    EXPECT_EQ(GetGameInt(FormatWideString(L"CH1-Fountain-Trevi-FountainMG_TYPE_%d", target), -1), S);
    EXPECT_FALSE(GetGameBool(FormatWideString(L"CH1-Fountain-Trevi-FountainMG_ACTIVE_CELL_%d", target), true));

    Board loaded = Fountain();
    loaded.Load();
    EXPECT_EQ(FountainTypes(loaded), FountainTypes(board));
    EXPECT_FALSE(loaded.GetCell(target).mActive);
    EXPECT_TRUE(loaded.GetCell(1).mActive);

    // Out of range types keep what the cell had.
    SetSceneInt(L"TYPE_0", 7);
    SetSceneInt(L"TYPE_1", -1);
    Board damaged = Fountain();
    damaged.Load();
    EXPECT_EQ(damaged.GetCell(0).mType, F);
    EXPECT_EQ(damaged.GetCell(1).mType, 3);
    EXPECT_EQ(damaged.GetCell(target).mType, S);
}

TEST_F(FountainChipBoardTest, TheStartLayoutIsSolvedThroughPressesAlone) {
    const std::vector<std::pair<int, int>> moves = PuzzleSolving::FountainSolution(Fountain());
    ASSERT_EQ(moves.size(), 21u);
    // Played again on one board, each move as the two presses a player makes.
    Board board = Fountain();
    for (const auto &[from, to] : moves) {
        ASSERT_EQ(board.Press(from), Click::kSelected);
        ASSERT_EQ(board.Press(to), Click::kMoved);
        board.FinishSlide();
    }
    EXPECT_TRUE(board.IsSolved());
    EXPECT_FALSE(board.AnyMovePossible());
}

}  // namespace FountainChipBoardTests
