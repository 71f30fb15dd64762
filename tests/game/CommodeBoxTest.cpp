// The commode's box without a scene: the quarter turns of the grid, the marbles' drops and their two passes, the
// goal, the grid kept in the store, and a solution found by turning the box from its start.
#include <gtest/gtest.h>

#include <map>
#include <queue>
#include <vector>

#include "GuidanceFixture.h"
#include "core/Strings.h"
#include "game/content/minigames/CommodeBox.h"
#include "player/GameState.h"

namespace CommodeBoxTests {

using namespace Vesk;

namespace {

using Grid = CommodeBox::Grid;

class CommodeBoxTest : public testing::Test {
protected:
    void SetUp() override { SetScenePrefix("CH2-InnerSantAngelo-CommodeMG"); }

    static CommodeBox WithGrid(const Grid &grid) {
        CommodeBox box;
        for (int r = 0; r < CommodeBox::N; ++r)
            for (int c = 0; c < CommodeBox::N; ++c)
                SetSceneInt(WidenString(FormatString("DATA %d%d", r, c)), grid[r][c]);
        box.Load();
        return box;
    }
    // One press of a button: the turn, then the two falling passes over the marbles in list order.
    static void Press(CommodeBox &box, int direction, const std::vector<int> &order) {
        box.Turn(direction);
        for (int pass = 0; pass < 2; ++pass)
            for (int value : order)
                box.FallBall(value);
    }

    Guidance::PlayerStore mStore;
};

}  // namespace

TEST_F(CommodeBoxTest, FourTurnsOneWayAndATurnEachWayLeaveTheGridAsItWas) {
    struct Case {
        const char *what;
        std::vector<int> turns;
        int angle;
    };
    const Case cases[] = {
        {"four clockwise", {1, 1, 1, 1}, 360},
        {"four counter-clockwise", {0, 0, 0, 0}, -360},
        {"clockwise then back", {1, 0}, 0},
        {"counter-clockwise then back", {0, 1}, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        CommodeBox box;
        for (size_t k = 0; k < c.turns.size(); ++k) {
            box.Turn(c.turns[k]);
            if (k + 1 < c.turns.size()) {
                EXPECT_NE(box.GetGrid(), CommodeBox::InitialGrid());
            }
        }
        EXPECT_EQ(box.GetGrid(), CommodeBox::InitialGrid());
        EXPECT_EQ(box.GetAngle(), c.angle);
    }
}

TEST_F(CommodeBoxTest, AClockwiseTurnTakesBallSixToTheBottomRowWhereItStays) {
    CommodeBox box;
    box.Turn(1);
    EXPECT_EQ(box.GetAngle(), 90);
    EXPECT_EQ(box.Get(5, 4), 6);  // new[5][4] = old[1][5]
    EXPECT_EQ(box.Get(0, 0), 7);  // new[0][0] = old[5][0]
    const CommodeBox::Drop drop = box.FallBall(6);
    ASSERT_TRUE(drop.mFound);
    EXPECT_EQ(drop.mRow, 5);
    EXPECT_EQ(drop.mToRow, 5);
    EXPECT_FALSE(drop.mRolls);
    EXPECT_EQ(box.Get(5, 4), 6);
}

TEST_F(CommodeBoxTest, AMarbleDropsToTheCellAboveWhatStopsIt) {
    Grid grid{};
    grid[0][0] = 5;  // falls free to the bottom
    grid[1][2] = 6;  // stopped by the block below
    grid[4][2] = 1;
    grid[2][4] = 7;  // stopped by the marble below
    grid[3][4] = 8;
    grid[0][5] = grid[5][5] = grid[2][1] = 1;
    CommodeBox box = WithGrid(grid);
    ASSERT_EQ(box.GetGrid(), grid) << "the grid did not load";
    struct Case {
        int value, row, column, toRow;
        bool rolls;
    };
    const Case cases[] = {{5, 0, 0, 5, true}, {6, 1, 2, 3, true}, {7, 2, 4, 2, true}, {8, 3, 4, 5, true}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(box.FindLandingRow(c.row, c.column, c.value), c.toRow);
        const CommodeBox::Drop drop = box.FallBall(c.value);
        ASSERT_TRUE(drop.mFound);
        EXPECT_EQ(drop.mRow, c.row);
        EXPECT_EQ(drop.mColumn, c.column);
        EXPECT_EQ(drop.mToRow, c.toRow);
        EXPECT_EQ(drop.mRolls, c.rolls);
        EXPECT_EQ(box.Get(c.toRow, c.column), c.value);
    }
    // Ball 7 was dropped before ball 8 moved away from under it: it rests where it was.
    EXPECT_EQ(box.Get(2, 4), 7);
    EXPECT_EQ(box.Get(3, 4), 0);
}

TEST_F(CommodeBoxTest, TwoPassesLeaveTheTopOfAStackProcessedTopDownAboveAGap) {
    Grid grid{};
    grid[0][3] = 5;
    grid[1][3] = 6;
    grid[2][3] = 7;
    grid[5][0] = 8;
    grid[0][0] = grid[0][1] = grid[0][5] = grid[1][5] = 1;
    CommodeBox box = WithGrid(grid);
    ASSERT_EQ(box.GetGrid(), grid);
    for (int pass = 0; pass < 2; ++pass)
        for (int value : {5, 6, 7, 8})
            box.FallBall(value);
    EXPECT_EQ(box.Get(5, 3), 7);
    EXPECT_EQ(box.Get(4, 3), 6);
    // The top one stayed on the middle one in the first pass, and on its old cell in the second.
    EXPECT_EQ(box.Get(0, 3), 5);
    for (int r = 1; r < 4; ++r)
        EXPECT_EQ(box.Get(r, 3), 0) << r;
}

TEST_F(CommodeBoxTest, TheGoalIsTheFourCornerCellsHoldingMarblesInAnyOrder) {
    Grid grid{};
    grid[4][4] = 8;
    grid[4][5] = 5;
    grid[5][4] = 7;
    grid[5][5] = 6;
    grid[0][0] = grid[0][1] = grid[0][2] = grid[0][3] = 1;
    EXPECT_TRUE(WithGrid(grid).IsSolved());
    std::swap(grid[4][5], grid[3][5]);
    EXPECT_FALSE(WithGrid(grid).IsSolved());
    EXPECT_FALSE(CommodeBox().IsSolved());
}

TEST_F(CommodeBoxTest, TheGridIsKeptCellByCellAndADamagedOneIsRefused) {
    CommodeBox box;
    box.Turn(1);
    box.FallBall(7);
    box.Save();
    EXPECT_EQ(GetGameInt(L"CH2-InnerSantAngelo-CommodeMG_DATA 54", -1), 6);
    EXPECT_EQ(GetGameInt(L"CH2-InnerSantAngelo-CommodeMG_DATA 00", -1), box.Get(0, 0));
    CommodeBox loaded;
    EXPECT_TRUE(loaded.Load());
    EXPECT_EQ(loaded.GetGrid(), box.GetGrid());

    struct Case {
        const char *what;
        const char *key;
        int value;
    };
    const Case cases[] = {
        {"a value no cell holds", "DATA 33", 9},
        {"a marble twice", "DATA 33", 8},
        {"a marble gone", "DATA 54", 0},
        {"a negative value", "DATA 11", -1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        box.Save();
        SetSceneInt(WidenString(c.key), c.value);
        CommodeBox damaged;
        EXPECT_FALSE(damaged.Load());
        EXPECT_EQ(damaged.GetGrid(), CommodeBox::InitialGrid());
    }
}

TEST_F(CommodeBoxTest, TheBoxIsSolvedFromItsStartByTurnsAlone) {
    const std::vector<int> order = {6, 5, 7, 8};  // the marbles as the scene makes them, row by row
    // Breadth first over the grids the presses reach; the angle does not matter to the grid.
    std::map<Grid, std::vector<int>> seen = {{CommodeBox::InitialGrid(), {}}};
    std::queue<Grid> open;
    open.push(CommodeBox::InitialGrid());
    std::vector<int> solution;
    bool found = false;
    while (!open.empty() && !found) {
        const Grid grid = open.front();
        open.pop();
        for (int direction : {1, 0}) {
            CommodeBox box = WithGrid(grid);
            Press(box, direction, order);
            if (seen.count(box.GetGrid()))
                continue;
            std::vector<int> path = seen[grid];
            path.push_back(direction);
            seen[box.GetGrid()] = path;
            if (box.IsSolved()) {
                solution = path;
                found = true;
                break;
            }
            open.push(box.GetGrid());
        }
    }
    ASSERT_TRUE(found);
    CommodeBox box;
    for (int direction : solution)
        Press(box, direction, order);
    EXPECT_TRUE(box.IsSolved());
}

}  // namespace CommodeBoxTests
