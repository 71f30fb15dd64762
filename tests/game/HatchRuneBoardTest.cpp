// The hatch's rune box as a model: the start layout, the quarter turns with their falls and vanishings on known
// boards, the vanish rule's reach (three in a line or an L, a line of four, a square, pairs), saved layouts read
// back or refused, and a search through the turns that clears the box.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "game/content/minigames/HatchRuneBoard.h"
#include "walkthrough/HatchRuneSolver.h"

namespace HatchRuneBoardTests {

using namespace Vesk;

namespace {

using Board = HatchRuneBoard;
using Layout = Board::Layout;

// A layout drawn as five rows of five digits, top row first.
Layout Drawn(const std::vector<std::string> &rows) {
    Layout layout{};
    for (int row = 0; row < Board::kSize; ++row)
        for (int column = 0; column < Board::kSize; ++column)
            layout[row * Board::kSize + column] = rows[row][column] - '0';
    return layout;
}

std::string Drawing(const Layout &layout) {
    std::string text;
    for (int row = 0; row < Board::kSize; ++row) {
        for (int column = 0; column < Board::kSize; ++column)
            text += char('0' + layout[row * Board::kSize + column]);
        text += '\n';
    }
    return text;
}

// A board holding the drawn cubes, made in cell order; settled or not.
Board Holding(const std::vector<std::string> &rows) {
    Board board;
    board.Reset(false);
    const Layout layout = Drawn(rows);
    for (int row = 0; row < Board::kSize; ++row)
        for (int column = 0; column < Board::kSize; ++column)
            if (const int kind = layout[row * Board::kSize + column])
                board.AddCube(kind, column, row);
    return board;
}

}  // namespace

TEST(HatchRuneBoardTest, TheStartLayoutHoldsTwelveCubesSettledAndWithoutAGroup) {
    const Board board;
    EXPECT_EQ(Drawing(board.GetLayout()), Drawing(Drawn({"00000", "00100", "00350", "54150", "31443"})));
    EXPECT_EQ(board.GetLayout(), Board::StartLayout());
    ASSERT_EQ(board.GetCubes().size(), 12u);
    // Made kind by kind: the greens first, the suns last.
    EXPECT_EQ(board.GetCubes()[0].mKind, 1);
    EXPECT_EQ(board.GetCubes()[3].mKind, 3);
    EXPECT_EQ(board.GetCubes()[11].mKind, 5);
    Board still = board;
    EXPECT_TRUE(still.ApplyGravity().empty());
    EXPECT_TRUE(still.RemoveGroups().empty());
}

TEST(HatchRuneBoardTest, AQuarterTurnSendsEveryCubeToItsTurnedCell) {
    struct Case {
        bool clockwise;
        int column, row, toColumn, toRow;
    } cases[] = {
        {true, 0, 0, 4, 0}, {true, 4, 0, 4, 4}, {true, 2, 1, 3, 2}, {true, 1, 4, 0, 1},
        {false, 0, 0, 0, 4}, {false, 4, 0, 0, 0}, {false, 2, 1, 1, 2}, {false, 1, 4, 4, 3},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.clockwise << " " << c.column << "," << c.row);
        Board board;
        board.Reset(false);
        const int id = board.AddCube(2, c.column, c.row);
        board.Turn(c.clockwise);
        ASSERT_NE(board.FindCubeById(id), nullptr);
        EXPECT_EQ(board.FindCubeById(id)->mColumn, c.toColumn);
        EXPECT_EQ(board.FindCubeById(id)->mRow, c.toRow);
        EXPECT_EQ(board.KindAt(c.toColumn, c.toRow), 2);
    }
}

TEST(HatchRuneBoardTest, TheFirstClockwiseMoveLeavesNineCubesAfterTheBluesVanish) {
    Board board;
    board.Turn(true);
    const std::vector<Board::Fall> falls = board.ApplyGravity();
    std::set<int> columns;
    for (const Board::Fall &fall : falls)
        columns.insert(fall.mColumn);
    EXPECT_EQ(columns, (std::set<int>{1, 2, 3}));
    // The three blues meet at (0, 2), (0, 3) and (1, 2) and go.
    const std::vector<int> gone = board.RemoveGroups();
    EXPECT_EQ(gone.size(), 3u);
    EXPECT_EQ(board.GetCubes().size(), 9u);
    for (const Board::Cube &cube : board.GetCubes())
        EXPECT_NE(cube.mKind, 4);
    // The red and green above them fall two cells, the sun in column 1 one.
    std::map<int, int> drops;
    for (const Board::Fall &fall : board.ApplyGravity())
        drops[fall.mColumn * 10 + fall.mFromRow] = fall.mToRow - fall.mFromRow;
    EXPECT_EQ(drops, (std::map<int, int>{{0, 2}, {1, 2}, {11, 1}}));
    EXPECT_TRUE(board.RemoveGroups().empty());
    EXPECT_EQ(Drawing(board.GetLayout()), Drawing(Drawn({"00000", "00000", "35000", "11300", "35510"})));

    Board whole;
    EXPECT_TRUE(whole.Move(true));
    EXPECT_EQ(whole.GetLayout(), board.GetLayout());
}

TEST(HatchRuneBoardTest, TheFirstCounterClockwiseMoveFallsInTwoColumnsAndKeepsAllTwelve) {
    Board board;
    board.Turn(false);
    std::set<int> columns;
    for (const Board::Fall &fall : board.ApplyGravity())
        columns.insert(fall.mColumn);
    EXPECT_EQ(columns, (std::set<int>{1, 2}));
    EXPECT_TRUE(board.RemoveGroups().empty());
    EXPECT_EQ(board.GetCubes().size(), 12u);
}

TEST(HatchRuneBoardTest, TheVanishRuleLooksOneCellAroundEachCube) {
    struct Case {
        const char *what;
        std::vector<std::string> rows;
        std::vector<std::string> after;
    } cases[] = {
        {"two side by side stay", {"00000", "00000", "00000", "00000", "11000"},
         {"00000", "00000", "00000", "00000", "11000"}},
        {"three in a row go", {"00000", "00000", "00000", "00000", "22200"},
         {"00000", "00000", "00000", "00000", "00000"}},
        {"three in a column go", {"00000", "00000", "30000", "30000", "30000"},
         {"00000", "00000", "00000", "00000", "00000"}},
        {"an L goes", {"00000", "00000", "00000", "50000", "55000"}, {"00000", "00000", "00000", "00000", "00000"}},
        {"a line of four leaves the far cube", {"00000", "00000", "00000", "00000", "44440"},
         {"00000", "00000", "00000", "00000", "00040"}},
        {"a square goes whole", {"00000", "00000", "00000", "11000", "11000"},
         {"00000", "00000", "00000", "00000", "00000"}},
        {"a cross takes all five", {"00000", "00000", "02000", "22200", "02000"},
         {"00000", "00000", "00000", "00000", "00000"}},
        {"other kinds between break a line", {"00000", "00000", "00000", "00000", "11311"},
         {"00000", "00000", "00000", "00000", "11311"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        Board board = Holding(c.rows);
        board.RemoveGroups();
        EXPECT_EQ(Drawing(board.GetLayout()), Drawing(Drawn(c.after)));
    }
}

TEST(HatchRuneBoardTest, FallsAfterAVanishCanMakeANewGroupThatGoesInTurn) {
    // The greens of the left column go; the yellow above them drops beside the other two, and all three go.
    Board board = Holding({"00000", "20000", "10000", "10000", "12200"});
    EXPECT_EQ(board.RemoveGroups().size(), 3u);
    const std::vector<Board::Fall> falls = board.ApplyGravity();
    ASSERT_EQ(falls.size(), 1u);
    EXPECT_EQ(falls[0].mToRow - falls[0].mFromRow, 3);
    EXPECT_EQ(board.RemoveGroups().size(), 3u);
    EXPECT_TRUE(board.IsEmpty());
}

TEST(HatchRuneBoardTest, ATurnAfterWhichNothingFallsChecksNoGroup) {
    // The column turned counter-clockwise lies along the bottom at once: no fall, so the line is not looked at.
    Board board = Holding({"00000", "00000", "10000", "10000", "10000"});
    EXPECT_FALSE(board.Move(false));
    EXPECT_EQ(Drawing(board.GetLayout()), Drawing(Drawn({"00000", "00000", "00000", "00000", "00111"})));
}

TEST(HatchRuneBoardTest, ASavedLayoutIsReadBackOrRefusedWhenDamaged) {
    Board played;
    played.Move(true);
    Board loaded;
    ASSERT_TRUE(loaded.SetLayout(played.GetLayout()));
    EXPECT_EQ(loaded.GetLayout(), played.GetLayout());
    EXPECT_EQ(loaded.GetCubes().size(), 9u);

    struct Case {
        const char *what;
        std::vector<std::string> rows;
    } damaged[] = {
        {"a value past the last kind", {"00000", "00000", "00000", "00000", "60000"}},
        {"a cube over an empty cell", {"00000", "00000", "10000", "00000", "20000"}},
        {"no cube at all, as an unsaved box reads", {"00000", "00000", "00000", "00000", "00000"}},
    };
    for (const Case &c : damaged) {
        SCOPED_TRACE(c.what);
        Board board;
        EXPECT_FALSE(board.SetLayout(Drawn(c.rows)));
        EXPECT_EQ(board.GetLayout(), Board::StartLayout());
    }
    Layout negative = Board::StartLayout();
    negative[0] = -1;
    Board board;
    EXPECT_FALSE(board.SetLayout(negative));
}

TEST(HatchRuneBoardTest, TheTurnsClearTheBoxFromTheStart) {
    const std::vector<bool> solution = HatchRune::Solve(Board(), 12);
    ASSERT_FALSE(solution.empty());
    Board board;
    for (size_t i = 0; i + 1 < solution.size(); ++i) {
        board.Move(solution[i]);
        EXPECT_FALSE(board.IsEmpty()) << i;
    }
    board.Move(solution.back());
    EXPECT_TRUE(board.IsEmpty());
}

}  // namespace HatchRuneBoardTests
