// The jeweller's table without a scene: which steps a line may take, lines taken back, completed, reset and kept
// in the store, the mistake test, and a search that solves the board from its start through the moves alone.
#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <functional>

#include "GuidanceFixture.h"
#include "core/Strings.h"
#include "game/content/minigames/JewelerTableBoard.h"
#include "player/GameState.h"

namespace JewelerTableBoardTests {

using namespace Vesk;

namespace {

using Board = JewelerTableBoard;
using Change = Board::Change;
// Colour indices; a colour's bowl has type kBowl plus its index and its pieces kPiece plus its
// index.
constexpr int kRed = 0, kPurple = 1, kBlue = 2, kYellow = 3;

class JewelerTableBoardTest : public testing::Test {
protected:
    // The scene keys set and read below, such as TYPE_OF_CELL_n, are taken under this scene
    // prefix.
    void SetUp() override { SetScenePrefix("CH1-Jewelry-Workshop-Table-JewelerMG"); }

    // A press as the scene handles it: a flower is selected, another cell is a step; a completed line selects
    // the next colour. False when the press does nothing or the scene would call it a mistake.
    static bool Press(Board &board, int index) {
        std::vector<Change> changes;
        // A flower whose line is done does nothing; any other is selected and counts only if it
        // offers a step.
        if (Board::IsFlower(board.GetType(index))) {
            if (board.IsLineDone(index))
                return false;
            board.SelectFlower(index, changes);
            return !board.GetChoices(index).empty();
        }
        // A step the board refuses changes nothing.
        if (board.ClassifyStep(index) == Board::StepKind::kNone)
            return false;
        // Step returns false for an ordinary step, judged by the mistake test as not ending a
        // line; true means the line reached its bowl.
        if (!board.Step(index))
            return !board.IsMistake(false);
        // The line is completed, and the next open colour's flower is selected as the scene does;
        // NextColour gives a negative value when no colour is left.
        board.CompleteLine();
        if (const int next = board.NextColour(); next >= 0)
            board.SelectFlower(board.FlowerOf(next), changes);
        return !board.IsMistake(true);
    }

    // Every cell's type in index order, so two boards can be compared whole.
    static std::vector<int> Types(const Board &board) {
        std::vector<int> types;
        for (int i = 0; i < Board::kCells; ++i)
            types.push_back(board.GetType(i));
        return types;
    }

    // Each line of the table drawn by presses, from the red flower selected on a fresh board.
    static void DrawLines(Board &board, const std::vector<int> &colours) {
        for (int colour : colours) {
            SCOPED_TRACE(colour);
            ASSERT_EQ(board.GetStart(), board.FlowerOf(colour));
            for (int cell : Board::SolutionOf(colour))
                ASSERT_TRUE(Press(board, cell)) << cell;
        }
    }

    // Reload rereads the stored values, so what was saved can be told from what was only changed.
    Guidance::PlayerStore mStore;
};

// Can every open colour still reach its bowl through empty cells, and does every empty cell lie in a region
// that an open line can enter?
bool StillSolvable(const Board &board) {
    // Region id of each empty cell; -1 marks a cell that is not empty or not yet reached.
    std::vector<int> region(Board::kCells, -1);
    std::vector<bool> regionUsed;
    const auto flood = [&](int from, int id) {
        std::deque<int> queue{from};
        while (!queue.empty()) {
            const int cell = queue.front();
            queue.pop_front();
            // Out-of-range indices are skipped before AreNeighbours is asked.
            for (int next : {cell - 7, cell + 7, cell - 1, cell + 1})
                if (next >= 0 && next < Board::kCells && Board::AreNeighbours(cell, next) &&
                    board.GetType(next) == Board::kEmpty && region[next] < 0) {
                    region[next] = id;
                    queue.push_back(next);
                }
        }
    };
    int regions = 0;
    // Each empty cell not yet in a region starts a new one and floods it.
    for (int i = 0; i < Board::kCells; ++i)
        if (board.GetType(i) == Board::kEmpty && region[i] < 0) {
            region[i] = regions;
            flood(i, regions++);
        }
    regionUsed.assign(regions, false);
    for (int colour = 0; colour < Board::kColours; ++colour) {
        if (board.IsColourDone(colour))
            continue;
        const int flower = board.FlowerOf(colour);
        // An open colour grows from the head when its flower is the one selected, otherwise from
        // the flower itself.
        const int from = board.GetStart() == flower ? board.GetHead() : flower;
        int bowl = -1;
        // The colour's bowl is found by its type; the last match wins.
        for (int i = 0; i < Board::kCells; ++i)
            if (board.GetType(i) == colour + Board::kBowl)
                bowl = i;
        // A bowl next to the line's end needs no empty cell, and marks no region as used.
        if (Board::AreNeighbours(from, bowl))
            continue;
        bool joined = false;
        // The line can reach its bowl when some empty neighbour of its end and some empty
        // neighbour of the bowl share a region; every such region counts as used.
        for (int a : {from - 7, from + 7, from - 1, from + 1})
            for (int b : {bowl - 7, bowl + 7, bowl - 1, bowl + 1})
                if (a >= 0 && b >= 0 && a < Board::kCells && b < Board::kCells && Board::AreNeighbours(from, a) &&
                    Board::AreNeighbours(bowl, b) && region[a] >= 0 && region[a] == region[b]) {
                    joined = true;
                    regionUsed[region[a]] = true;
                }
        if (!joined)
            return false;
    }
    // An empty region no open line can enter can never be filled, so the board is dead; with no
    // empty cell left there is no region and this gives true.
    return std::all_of(regionUsed.begin(), regionUsed.end(), [](bool used) { return used; });
}

// Depth first over copies of the board, pressing only cells the scene would take; the presses that solve it.
bool Solve(const Board &board, std::vector<int> &presses,
           const std::function<bool(Board &, int)> &press) {
    if (board.IsSolved())
        return true;
    // Boards that can no longer be filled are cut off before their choices are tried.
    if (!StillSolvable(board))
        return false;
    for (const Board::Choice &choice : board.GetChoices(board.GetHead())) {
        // Back steps are skipped, so the search only ever extends lines and cannot loop.
        if (choice.mBack)
            continue;
        Board next = board;
        if (!press(next, choice.mTarget))
            continue;
        // The press is kept only while its branch may still lead to a solved board, and removed
        // when the branch fails.
        presses.push_back(choice.mTarget);
        if (Solve(next, presses, press))
            return true;
        presses.pop_back();
    }
    return false;
}

}  // namespace

TEST_F(JewelerTableBoardTest, NeighboursAreSevenApartOrOneApartInTheSameRow) {
    struct Case {
        int a, b;
        bool neighbours;
    } cases[] = {{6, 7, false}, {7, 6, false}, {0, 7, true}, {5, 6, true}, {13, 14, false},
                 {34, 27, true}, {28, 29, true}, {0, 8, false}, {27, 34, true}};
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.a << " " << c.b);
        EXPECT_EQ(Board::AreNeighbours(c.a, c.b), c.neighbours);
    }
}

TEST_F(JewelerTableBoardTest, TheRedFlowerMayStepUpAndRightOnANewBoard) {
    Board board;
    board.Load();
    std::vector<Change> changes;
    // With nothing to take back, selecting gives -1 and no changes.
    EXPECT_EQ(board.SelectFlower(28, changes), -1);
    EXPECT_TRUE(changes.empty());
    // From 28, the first cell of its row, only up to 21 and right to 29 are open; neither is a
    // back step.
    EXPECT_EQ(board.GetChoices(28), (std::vector<Board::Choice>{{-7, 21, false}, {+1, 29, false}}));
}

TEST_F(JewelerTableBoardTest, StepsThatBreakTheRulesAreRefused) {
    Board board;
    board.Load();
    // Nothing can be stepped onto before a flower is selected.
    EXPECT_EQ(board.ClassifyStep(21), Board::StepKind::kNone) << "no flower selected";
    std::vector<Change> changes;
    board.SelectFlower(28, changes);
    // After these presses the head is 30 and the previous cell 29.
    for (int cell : {29, 30})
        ASSERT_TRUE(Press(board, cell));
    struct Case {
        const char *what;
        int cell;
        Board::StepKind kind;
    } cases[] = {
        {"not next to the head", 21, Board::StepKind::kNone},
        {"the head itself", 30, Board::StepKind::kNone},
        {"the previous cell", 29, Board::StepKind::kBack},
        {"an empty neighbour", 31, Board::StepKind::kForward},
        {"outside the board", 37, Board::StepKind::kNone},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(board.ClassifyStep(c.cell), c.kind);
    }
    // Another colour's bowl next to the head.
    board.SelectFlower(18, changes);
    EXPECT_EQ(board.ClassifyStep(25), Board::StepKind::kNone);
    EXPECT_EQ(board.ClassifyStep(11), Board::StepKind::kForward);
    // Across the end of a row.
    board.SelectFlower(0, changes);
    ASSERT_TRUE(Press(board, 1));
    for (int cell : {2, 3, 4, 5, 6, 13})
        ASSERT_TRUE(Press(board, cell));
    EXPECT_EQ(board.ClassifyStep(14), Board::StepKind::kNone);
}

TEST_F(JewelerTableBoardTest, ABackStepEmptiesTheHeadAndAnotherFlowerTakesBackTheUnfinishedLine) {
    Board board;
    board.Load();
    std::vector<Change> changes;
    board.SelectFlower(28, changes);
    for (int cell : {21, 14, 15})
        ASSERT_TRUE(Press(board, cell));
    // Pressing the previous cell is a back step: the head moves back to 14 and 15 empties.
    ASSERT_TRUE(Press(board, 14));
    EXPECT_EQ(board.GetHead(), 14);
    EXPECT_EQ(board.GetType(15), Board::kEmpty);
    // The path lists the line's cells without its flower.
    EXPECT_EQ(board.GetPath(28), (std::vector<int>{21, 14}));

    // Selecting another flower takes back the unfinished red line and gives the count of cells
    // emptied, 2; each change pairs a cell with a time, from the head back, 14 at 0.05 and then 21
    // at 0.1.
    EXPECT_EQ(board.SelectFlower(0, changes), 2);
    EXPECT_EQ(changes, (std::vector<Change>{{14, 0.05f}, {21, 0.1f}}));
    EXPECT_EQ(Types(board), std::vector<int>(Board::InitialLayout().begin(), Board::InitialLayout().end()));
}

TEST_F(JewelerTableBoardTest, TheSkipsSolutionPlayedByPressesSolvesTheBoardInTheColourOrder) {
    Board board;
    board.Load();
    std::vector<Change> changes;
    // On a fresh board the next colour is red, so the red flower is selected first.
    board.SelectFlower(board.FlowerOf(board.NextColour()), changes);
    DrawLines(board, {kRed, kYellow, kBlue, kPurple});
    EXPECT_TRUE(board.IsSolved());
    EXPECT_FALSE(board.IsMistake(true));
    for (int colour = 0; colour < Board::kColours; ++colour)
        EXPECT_TRUE(board.IsColourDone(colour));

    Board drawn;
    drawn.Load();
    // DrawSolution leaves the same cell types as the presses did.
    drawn.DrawSolution();
    EXPECT_TRUE(drawn.IsSolved());
    EXPECT_EQ(Types(drawn), Types(board));
}

TEST_F(JewelerTableBoardTest, ASearchSolvesTheBoardFromItsStartThroughTheMoves) {
    Board board;
    board.Load();
    std::vector<Change> changes;
    board.SelectFlower(board.FlowerOf(board.NextColour()), changes);
    std::vector<int> presses;
    // The search is run with the same Press the tests use, so its presses are ones the scene would
    // take.
    ASSERT_TRUE(Solve(board, presses, Press));

    // The presses found, played on a fresh board; the search's copies wrote their colour flags.
    Board played;
    // The played board selects its first flower the same way before replaying the found presses.
    played.SelectFlower(played.FlowerOf(played.NextColour()), changes);
    for (int cell : presses)
        ASSERT_TRUE(Press(played, cell)) << cell;
    EXPECT_TRUE(played.IsSolved());
}

TEST_F(JewelerTableBoardTest, CompletedLinesComeBackFromTheStoreWithTheNextColourAndAResetEmptiesThem) {
    Board board;
    board.Load();
    std::vector<Change> changes;
    board.SelectFlower(28, changes);
    DrawLines(board, {kRed});
    board.Save();
    // After the save this press steps the yellow line; Reload below drops it, as it was never
    // saved.
    ASSERT_TRUE(Press(board, 1));  // a yellow step, not saved
    mStore.Reload();

    Board loaded;
    loaded.Load();
    EXPECT_TRUE(loaded.IsColourDone(kRed));
    // A completed red line brings back yellow as the next colour.
    EXPECT_EQ(loaded.NextColour(), kYellow);
    EXPECT_TRUE(loaded.IsLineDone(28));
    // Cell 9 is red's bowl; the done line covers it too.
    EXPECT_TRUE(loaded.IsLineDone(9));
    EXPECT_EQ(loaded.GetType(1), Board::kEmpty);
    for (int cell : Board::SolutionOf(kRed))
        EXPECT_EQ(loaded.GetType(cell), cell == 9 ? Board::kBowl + kRed : Board::kPiece + kRed) << cell;
    // A completed line comes back without a path.
    EXPECT_TRUE(loaded.GetPath(28).empty());

    const std::vector<Change> emptied = loaded.Reset();
    // The red pieces empty and every bowl refreshes.
    EXPECT_EQ(emptied.size(), Board::SolutionOf(kRed).size() - 1 + Board::kColours);
    EXPECT_EQ(Types(loaded), std::vector<int>(Board::InitialLayout().begin(), Board::InitialLayout().end()));
    EXPECT_FALSE(loaded.IsLineDone(28));
    // The stored red flag reads false even with true as the default, so it was written, not merely
    // absent.
    EXPECT_FALSE(GetSceneBool(L"IS_RED_LINE", true));
    EXPECT_EQ(loaded.GetStart(), -1);
}

TEST_F(JewelerTableBoardTest, AStoredTypeOutOfRangeGivesTheInitialOne) {
    // A stored type outside the known range falls back to the initial layout's type, empty for
    // these two cells; a valid type such as blue's piece is kept.
    SetSceneInt(L"TYPE_OF_CELL_5", 42);
    SetSceneInt(L"TYPE_OF_CELL_6", -3);
    SetSceneInt(L"TYPE_OF_CELL_8", Board::kPiece + kBlue);
    Board board;
    board.Load();
    EXPECT_EQ(board.GetType(5), Board::kEmpty);
    EXPECT_EQ(board.GetType(6), Board::kEmpty);
    EXPECT_EQ(board.GetType(8), Board::kPiece + kBlue);
}

TEST_F(JewelerTableBoardTest, TheMistakeTestComparesCompleteAndFull) {
    // Every cell but one covered as the solution covers it.
    const auto store = [](bool linesDone, int leftEmpty) {
        Board solved;
        solved.Load();
        solved.DrawSolution();
        for (int i = 0; i < Board::kCells; ++i) {
            SetSceneInt(WidenString(FormatString("TYPE_OF_CELL_%d", i)), i == leftEmpty ? Board::kEmpty
                                                                                     : solved.GetType(i));
            SetSceneBool(WidenString(FormatString("IS_LINE_ON_CELL_%d", i)), linesDone && solved.IsLineDone(i));
        }
    };
    struct Case {
        const char *what;
        bool linesDone;
        int leftEmpty;
        int select;  // a flower selected first, -1 none
        bool afterLine;
        bool mistake;
    } cases[] = {
        {"all lines complete, a cell empty", true, 20, -1, true, true},
        {"all lines complete, no cell empty", true, -1, -1, true, false},
        {"no line complete, a cell empty", false, 20, -1, true, false},
        {"covered, red open, its bowl far from the head", false, -1, 28, false, true},
        {"covered, red open, after a line", false, -1, 28, true, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        store(c.linesDone, c.leftEmpty);
        Board board;
        board.Load();
        std::vector<Change> changes;
        if (c.select >= 0)
            board.SelectFlower(c.select, changes);
        EXPECT_EQ(board.IsMistake(c.afterLine), c.mistake);
    }
}

TEST_F(JewelerTableBoardTest, TheBowlNextToTheHeadKeepsAFullBoardWithAnOpenLineFromBeingAMistake) {
    Board board;
    board.Load();
    std::vector<Change> changes;
    board.SelectFlower(28, changes);
    // Red, yellow and blue drawn, then every purple cell but the last, so the board is full but
    // purple's line is still open.
    DrawLines(board, {kRed, kYellow, kBlue});
    const std::vector<int> &purple = Board::SolutionOf(kPurple);
    for (size_t k = 0; k + 1 < purple.size(); ++k)
        ASSERT_TRUE(Press(board, purple[k]));
    // The purple bowl next to the head keeps this full board from counting as a mistake.
    EXPECT_FALSE(board.IsMistake(false));
    EXPECT_FALSE(board.IsSolved());
    ASSERT_TRUE(Press(board, purple.back()));
    EXPECT_TRUE(board.IsSolved());
}

}  // namespace JewelerTableBoardTests
