// The necklace's crystal board without a scene: the start layout, selection and swaps within a size class, merges
// by direction, reach and preference, chains, undone swaps, separators, the board solved from its start by a
// search through swaps, and the cells kept in the store and read back.
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "GuidanceFixture.h"
#include "walkthrough/NecklaceSolver.h"
#include "core/Strings.h"
#include "game/content/minigames/NecklaceCrystalBoard.h"
#include "player/GameState.h"
#include "support/LogCapture.h"

namespace NecklaceCrystalBoardTests {

using namespace Vesk;

namespace {

using Board = NecklaceCrystalBoard;
using Press = NecklaceCrystalBoard::Press;
using Separator = NecklaceCrystalBoard::Separator;
using Necklace::Cells;

// One crystal for Layout: its value, then its column and row, which is the order the case texts
// use.
struct Placed {
    int mValue, mColumn, mRow;
};

class NecklaceCrystalBoardTest : public testing::Test {
protected:
    // Save, Load and the GetSceneInt and SetSceneInt helpers below all work on the values of this
    // scene.
    void SetUp() override { SetScenePrefix("CH3-Secret-room-necklaceMG"); }

    // A board holding only these crystals, in this order.
    static Board Layout(const std::vector<Placed> &crystals) {
        // Reset(false) empties the board, as the reset test shows with 0 crystals, so only the
        // listed crystals are present.
        Board board;
        board.Reset(false);
        for (const Placed &p : crystals)
            board.AddCrystal(p.mValue, p.mColumn, p.mRow);
        // Blocked cells come from the crystals and are not set by AddCrystal, so without this
        // rebuild GetCell and GetSeparators would show no blocked cells.
        board.RebuildSeparators();
        return board;
    }
    static int IdAt(const Board &board, int column, int row) {
        // CrystalAt and GetCell take the row first, while these helpers take the column first.
        const Board::Crystal *crystal = board.CrystalAt(row, column);
        // An empty cell gives kNone here and 0 in ValueAt.
        return crystal ? crystal->mId : Board::kNone;
    }
    static int ValueAt(const Board &board, int column, int row) {
        const Board::Crystal *crystal = board.CrystalAt(row, column);
        return crystal ? crystal->mValue : 0;
    }
    Guidance::PlayerStore mStore;
};

}  // namespace

TEST_F(NecklaceCrystalBoardTest, TheStartLayoutIsAChequerOfLittleCrystalsOfWhichNoneCanMerge) {
    // A default-built board already holds the start layout.
    const Board board;
    ASSERT_EQ(board.GetCrystals().size(), 16u);
    const int rows[] = {1, 3, 5, 7};
    // Column 1 and 5 start green at the top, 3 and 7 red.
    const int expected[4][4] = {{2, 1, 2, 1}, {1, 2, 1, 2}, {2, 1, 2, 1}, {1, 2, 1, 2}};
    // GetCrystals is walked column by column and, within a column, down the rows. For example, the
    // fifth crystal is column 3, row 1, value 1.
    int index = 0;
    for (int c = 0; c < 4; ++c)
        for (int r = 0; r < 4; ++r) {
            SCOPED_TRACE(testing::Message() << "column " << 2 * c + 1 << " row " << rows[r]);
            const Board::Crystal &crystal = board.GetCrystals()[size_t(index++)];
            EXPECT_EQ(crystal.mColumn, 2 * c + 1);
            EXPECT_EQ(crystal.mRow, rows[r]);
            EXPECT_EQ(crystal.mValue, expected[c][r]);
            EXPECT_EQ(board.GetCell(rows[r], 2 * c + 1), expected[c][r]);
            // TryMerge changes the board it is called on, so each crystal is tried on a copy,
            // which leaves the board intact for the later checks.
            Board copy = board;
            std::vector<Board::Merge> merges;
            // No little crystal finds a partner: a crystal two rows away in its column has the
            // other colour, and the nearest one of its own colour is four rows away, beyond the
            // reach of two rows.
            EXPECT_FALSE(copy.TryMerge(crystal.mId, merges));
        }
    EXPECT_FALSE(board.IsSolved());
    // The columns between the crystals are blocked from row 0 to row 7; row 8 stays open.
    for (int column : {0, 2, 4, 6, 8}) {
        for (int row = 0; row < 8; ++row)
            EXPECT_EQ(board.GetCell(row, column), Board::kBlocked) << column << "," << row;
        EXPECT_EQ(board.GetCell(8, column), Board::kEmpty) << column;
    }
}

TEST_F(NecklaceCrystalBoardTest, ClicksSelectUnselectSwapWithinASizeClassAndDropAcrossClasses) {
    // Red is value 1 and green is value 2. Both are little crystals, while the 4 in column 5 is a
    // medium, which puts it in another size class.
    Board board = Layout({{1, 1, 1}, {2, 3, 1}, {4, 5, 2}, {2, 7, 1}});
    const int red = IdAt(board, 1, 1), green = IdAt(board, 3, 1), medium = IdAt(board, 5, 2);
    const int other = IdAt(board, 7, 1);
    // The cases run in order on one board, so each expected selection follows from the press
    // before it.
    struct Case {
        const char *what;
        int crystal;
        Press press;
        int first, second;
    } cases[] = {
        {"a crystal is selected", red, Press::kSelected, red, Board::kNone},
        {"the same crystal again unselects it", red, Press::kUnselected, Board::kNone, Board::kNone},
        {"no such crystal", 999, Press::kIgnored, Board::kNone, Board::kNone},
        {"selected again", red, Press::kSelected, red, Board::kNone},
        {"another size class drops both", medium, Press::kDropped, Board::kNone, Board::kNone},
        {"the first of a new pair", red, Press::kSelected, red, Board::kNone},
        {"the same class swaps", green, Press::kSwapped, red, green},
        {"a third while they swap does nothing", other, Press::kIgnored, red, green},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // PressCrystal reports what the click did, and GetFirst and GetSecond hold the current
        // pair.
        EXPECT_EQ(board.PressCrystal(c.crystal), c.press);
        EXPECT_EQ(board.GetFirst(), c.first);
        EXPECT_EQ(board.GetSecond(), c.second);
    }
    // Swapped at once: the crystals and their cells changed places.
    EXPECT_EQ(IdAt(board, 3, 1), red);
    // GetCell takes the row first: after the swap, row 1 column 3 holds the red value 1, and row 1
    // column 1 holds green.
    EXPECT_EQ(IdAt(board, 1, 1), green);
    EXPECT_EQ(board.GetCell(1, 3), 1);
    EXPECT_EQ(board.GetCell(1, 1), 2);
}

TEST_F(NecklaceCrystalBoardTest, EqualCrystalsMergeInTheirDirectionWithinReachPreferringBelowOrRightAndTheNearer) {
    struct Case {
        const char *what;
        // The new crystal is four times the value and sits at the integer midpoint of the pair.
        // For example, mediums in columns 1 and 4 give 16 in column 2, because (1 + 4) / 2 = 2.
        std::vector<Placed> crystals;  // the first is the one tried
        bool merges;
        Placed made;
    } cases[] = {
        {"rows 3 and 5 of column 1 give row 4", {{1, 1, 3}, {1, 1, 5}}, true, {4, 1, 4}},
        {"the partner above, one row off", {{2, 4, 5}, {2, 4, 4}}, true, {8, 4, 4}},
        {"below wins over above at equal distance", {{1, 1, 3}, {1, 1, 1}, {1, 1, 5}}, true, {4, 1, 4}},
        {"a nearer crystal above wins over one below", {{1, 1, 3}, {1, 1, 2}, {1, 1, 5}}, true, {4, 1, 2}},
        {"right wins over left for mediums", {{4, 3, 4}, {4, 1, 4}, {4, 5, 4}}, true, {16, 4, 4}},
        {"crystals between do not matter", {{8, 1, 2}, {4, 3, 2}, {8, 4, 2}}, true, {32, 2, 2}},
        {"mediums reach three columns", {{4, 1, 2}, {4, 4, 2}}, true, {16, 2, 2}},
        {"large crystals reach four rows", {{32, 2, 2}, {32, 2, 6}}, true, {128, 2, 4}},
        {"little ones reach only two rows", {{1, 1, 1}, {1, 1, 4}}, false, {}},
        {"mediums do not reach four columns", {{4, 1, 2}, {4, 5, 2}}, false, {}},
        {"little ones do not merge along the row", {{1, 1, 3}, {1, 2, 3}}, false, {}},
        {"mediums do not merge along the column", {{8, 1, 2}, {8, 1, 3}}, false, {}},
        {"other colours do not merge", {{1, 1, 3}, {2, 1, 4}}, false, {}},
        {"huge crystals have nothing to grow into", {{64, 1, 4}, {64, 3, 4}}, false, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        Board board = Layout(c.crystals);
        // The first listed crystal is tried, and the rest are candidate partners.
        const int tried = IdAt(board, c.crystals[0].mColumn, c.crystals[0].mRow);
        std::vector<Board::Merge> merges;
        ASSERT_EQ(board.TryMerge(tried, merges), c.merges);
        if (!c.merges) {
            EXPECT_TRUE(merges.empty());
            EXPECT_EQ(board.GetCrystals().size(), c.crystals.size());
            continue;
        }
        ASSERT_EQ(merges.size(), 1u);
        EXPECT_EQ(merges[0].mCrystal, tried);
        // Both the tried crystal and its partner leave the board. The new crystal is appended
        // last, as the check below confirms.
        EXPECT_EQ(board.Find(tried), nullptr);
        EXPECT_EQ(board.Find(merges[0].mPartner), nullptr);
        EXPECT_EQ(board.GetCrystals().size(), c.crystals.size() - 1);
        const Board::Crystal &made = merges[0].mMade;
        EXPECT_EQ(made.mValue, c.made.mValue);
        EXPECT_EQ(made.mColumn, c.made.mColumn);
        EXPECT_EQ(made.mRow, c.made.mRow);
        EXPECT_EQ(board.GetCell(made.mRow, made.mColumn), made.mValue);
        EXPECT_EQ(board.GetCrystals().back().mId, made.mId);
    }
}

TEST_F(NecklaceCrystalBoardTest, ASwapThatMergesStartsAChainThatGoesOnWithinOnePass) {
    // Green (1, 5) and red (1, 7) change places: reds in rows 3 and 5 make a medium in row 4, which meets the
    // medium in column 3, whose large crystal in column 2 meets the large one two rows below.
    Board board = Layout({{1, 1, 3}, {2, 1, 5}, {1, 1, 7}, {4, 3, 4}, {16, 2, 6}});
    const int green = IdAt(board, 1, 5), red = IdAt(board, 1, 7);
    ASSERT_EQ(board.PressCrystal(green), Press::kSelected);
    ASSERT_EQ(board.PressCrystal(red), Press::kSwapped);

    // SettleSwap applies only the merge caused by the swap itself and clears both selections.
    // Later merges wait for ChainPass.
    const Board::Settle settle = board.SettleSwap();
    EXPECT_FALSE(settle.mUndone);
    ASSERT_EQ(settle.mMerges.size(), 1u);
    // The red that moved into row 5 is the crystal recorded for the merge, and the green it
    // displaced now sits in row 7.
    EXPECT_EQ(settle.mMerges[0].mCrystal, red);
    EXPECT_EQ(settle.mMerges[0].mMade.mValue, 4);
    EXPECT_EQ(board.GetFirst(), Board::kNone);
    EXPECT_EQ(board.GetSecond(), Board::kNone);
    EXPECT_EQ(ValueAt(board, 1, 4), 4);
    EXPECT_EQ(ValueAt(board, 1, 7), 2);

    // The medium made by the swap merges, and the large crystal made by that merge merges in the same pass.
    const std::vector<Board::Merge> pass = board.ChainPass();
    ASSERT_EQ(pass.size(), 2u);
    EXPECT_EQ(pass[0].mMade.mValue, 16);
    EXPECT_EQ(pass[0].mMade.mColumn, 2);
    EXPECT_EQ(pass[0].mMade.mRow, 4);
    // Within one pass, the crystal just made is tried again, which is how 16 grows to 64 without a
    // second pass.
    EXPECT_EQ(pass[1].mCrystal, pass[0].mMade.mId);
    EXPECT_EQ(pass[1].mMade.mValue, 64);
    EXPECT_EQ(ValueAt(board, 2, 5), 64);
    // Only the green from row 7 and the huge 64 remain, and the board counts as solved.
    EXPECT_EQ(board.GetCrystals().size(), 2u);
    EXPECT_TRUE(board.IsSolved());
    // The huge crystal finds nothing: the chain ends.
    EXPECT_TRUE(board.ChainPass().empty());
    // A second empty pass shows that nothing is left pending from the first.
    EXPECT_TRUE(board.ChainPass().empty());
}

TEST_F(NecklaceCrystalBoardTest, ASwapWithoutAMergeIsPutBack) {
    Board board;
    const std::vector<int> before = Cells(board);
    // In the start layout, column 1 row 1 and column 7 row 7 are both value 2, so they are in one
    // size class and the swap goes ahead.
    const int a = IdAt(board, 1, 1), b = IdAt(board, 7, 7);
    ASSERT_EQ(board.PressCrystal(a), Press::kSelected);
    ASSERT_EQ(board.PressCrystal(b), Press::kSwapped);
    EXPECT_EQ(IdAt(board, 7, 7), a);

    // With no merge, SettleSwap puts both crystals back and reports the swap as undone.
    const Board::Settle settle = board.SettleSwap();
    EXPECT_TRUE(settle.mUndone);
    EXPECT_TRUE(settle.mMerges.empty());
    EXPECT_EQ(IdAt(board, 1, 1), a);
    EXPECT_EQ(IdAt(board, 7, 7), b);
    EXPECT_EQ(Cells(board), before);
    EXPECT_EQ(board.GetFirst(), Board::kNone);
    EXPECT_EQ(board.GetSecond(), Board::kNone);
    EXPECT_EQ(board.GetCrystals().size(), 16u);
    // Nothing was made, so there is no chain.
    EXPECT_TRUE(board.ChainPass().empty());
}

TEST_F(NecklaceCrystalBoardTest, AResetDropsBothSelections) {
    for (bool startLayout : {true, false}) {
        SCOPED_TRACE(startLayout);
        Board board;
        const int first = IdAt(board, 1, 1);
        ASSERT_EQ(board.PressCrystal(first), Press::kSelected);
        ASSERT_EQ(board.PressCrystal(IdAt(board, 3, 1)), Press::kSwapped);
        // Both selections are dropped whether the board restarts at the start layout or empties.
        board.Reset(startLayout);
        EXPECT_EQ(board.GetFirst(), Board::kNone);
        EXPECT_EQ(board.GetSecond(), Board::kNone);
        EXPECT_EQ(board.GetCrystals().size(), startLayout ? 16u : 0u);
        // The next click starts a new selection, and the old crystal is gone for good.
        EXPECT_EQ(board.Find(first), nullptr);
        // Reset(true) builds crystals with new ids, so the old id matches nothing and the press is
        // ignored.
        EXPECT_EQ(board.PressCrystal(first), Press::kIgnored);
        if (startLayout) {
            EXPECT_EQ(board.PressCrystal(IdAt(board, 1, 1)), Press::kSelected);
        }
    }
}

// Each case places a single crystal and compares the whole separator list in order. Every cell in
// that list must read as blocked.
TEST_F(NecklaceCrystalBoardTest, SeparatorsJoinNeighbouringBlockedCellsFromBothSides) {
    struct Case {
        const char *what;
        Placed crystal;
        std::vector<Separator> separators;
    } cases[] = {
        {"a little crystal blocks beside and beside above", {1, 3, 3},
         {{2, 2, 2, 3}, {4, 2, 4, 3}, {2, 3, 2, 2}, {4, 3, 4, 2}}},
        {"a medium blocks two rows off and beside above",
         {8, 4, 4},
         {{3, 2, 4, 2}, {4, 2, 5, 2}, {4, 2, 3, 2}, {5, 2, 4, 2}}},
        {"a large crystal blocks two columns off",
         {16, 4, 4},
         {{2, 3, 2, 4}, {6, 3, 6, 4}, {2, 4, 2, 5}, {2, 4, 2, 3}, {6, 4, 6, 5}, {6, 4, 6, 3}, {2, 5, 2, 4},
          {6, 5, 6, 4}}},
        {"a huge crystal blocks nothing", {64, 4, 4}, {}},
        {"cells outside the grid are left out", {1, 0, 0}, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const Board board = Layout({c.crystal});
        EXPECT_EQ(board.GetSeparators(), c.separators);
        for (const Separator &s : c.separators)
            EXPECT_EQ(board.GetCell(s.mRow, s.mColumn), Board::kBlocked);
    }
    // Blocked cells of a former place are cleared by the next rebuild.
    Board board = Layout({{1, 3, 3}, {1, 5, 7}});
    ASSERT_EQ(board.GetCell(3, 4), Board::kBlocked);
    board.RemoveCrystal(IdAt(board, 3, 3));
    board.RebuildSeparators();
    // Once the first crystal is removed, its blocked cells open again, while row 7 column 4 stays
    // blocked by the crystal at column 5.
    EXPECT_EQ(board.GetCell(3, 2), Board::kEmpty);
    EXPECT_EQ(board.GetCell(3, 4), Board::kEmpty);
    EXPECT_EQ(board.GetCell(7, 4), Board::kBlocked);
}

TEST_F(NecklaceCrystalBoardTest, SixteenLittleCrystalsAreMergedIntoOneHugeCrystalOfEachColour) {
    Board board;
    // The search returns the swaps in order, and each one must be playable and leave the board
    // unsolved until the last.
    const std::vector<Necklace::Move> moves = Necklace::Solve(board);
    ASSERT_FALSE(moves.empty());
    for (const Necklace::Move &move : moves) {
        EXPECT_FALSE(board.IsSolved());
        ASSERT_TRUE(Necklace::Play(board, move));
    }
    EXPECT_TRUE(board.IsSolved());
    std::multiset<int> values;
    for (const Board::Crystal &crystal : board.GetCrystals())
        values.insert(crystal.mValue);
    // The eight little crystals of each colour halve three times, 8 to 4 to 2 to 1, so each colour
    // ends as one huge crystal: 1 becomes 64 and 2 becomes 128.
    EXPECT_EQ(values, (std::multiset<int>{64, 128}));
}

TEST_F(NecklaceCrystalBoardTest, TheCellsAreSavedUnderTheirRowAndColumnAndReadBackWithoutTheBlockedCells) {
    Board board = Layout({{64, 2, 4}, {8, 6, 2}, {1, 7, 7}});
    board.Save();
    // Keys are obj_<row>_<column>, so the 64 at column 2, row 4 is stored under obj_4_2.
    EXPECT_EQ(GetSceneInt(L"obj_4_2", -1), 64);
    EXPECT_EQ(GetSceneInt(L"obj_2_6", -1), 8);
    EXPECT_EQ(GetSceneInt(L"obj_7_7", -1), 1);
    // Blocked cells are saved too: the little crystal at column 7, row 7 blocks column 6 of that
    // row.
    EXPECT_EQ(GetSceneInt(L"obj_7_6", -1), Board::kBlocked);
    EXPECT_EQ(GetSceneInt(L"obj_0_0", -1), Board::kEmpty);

    // A stored blocked cell makes no crystal and, with no crystal beside it, stays open.
    SetSceneInt(L"obj_8_0", Board::kBlocked);
    Board loaded;
    loaded.Load();
    ASSERT_EQ(loaded.GetCrystals().size(), 3u);
    EXPECT_EQ(ValueAt(loaded, 2, 4), 64);
    EXPECT_EQ(ValueAt(loaded, 6, 2), 8);
    EXPECT_EQ(ValueAt(loaded, 7, 7), 1);
    // The stored blocked value at row 8, column 0 is dropped on load. After the separators are
    // rebuilt there, that cell is empty because no crystal stands beside it.
    EXPECT_EQ(loaded.GetCell(8, 0), Board::kEmpty);
    // Loading rebuilds the same separators and cells that the saved board had.
    EXPECT_EQ(loaded.GetSeparators(), board.GetSeparators());
    EXPECT_EQ(Cells(loaded), Cells(board));
}

TEST_F(NecklaceCrystalBoardTest, ADamagedOrMissingLayoutStartsOver) {
    struct Case {
        const char *what;
        int value;  // stored in cell (3, 3); 0 leaves the store empty
        const char *report;
    } cases[] = {
        {"no crystal value", 5, "stored cell (3, 3) holds 5, which is no crystal"},
        {"a merge of huge crystals", 256, "stored cell (3, 3) holds 256, which is no crystal"},
        {"nothing stored", 0, nullptr},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        Board board = Layout({{64, 2, 4}, {128, 6, 4}});
        board.Save();
        // This loop runs only in the case with nothing stored, and there it writes 0 to every cell
        // of the grid.
        for (int row = 0; row < Board::kSize && !c.value; ++row)
            for (int column = 0; column < Board::kSize; ++column)
                SetSceneInt(WidenString(FormatString("obj_%d_%d", row, column)), 0);
        if (c.value)
            SetSceneInt(L"obj_3_3", c.value);
        TestFiles::LogCapture log;
        board.Load();
        // Each of the three cases falls back to the start layout of a new board.
        EXPECT_EQ(Cells(board), Cells(Board()));
        EXPECT_EQ(board.GetCrystals().size(), 16u);
        // An unknown value is reported in the log, while a store with no crystals at all starts
        // over without any log message.
        if (c.report)
            EXPECT_TRUE(log.contains(c.report)) << log.text();
        else
            EXPECT_EQ(log.text(), "");
    }
}

}  // namespace NecklaceCrystalBoardTests
