// The treasury box's tiles without a scene: the start layout, the picks and what drops a selection, the fall after
// a pair in one column and in one row, the lever's uses, the dead end, the reset ending a selection, the board
// cleared from its start by a search through its moves, and the values kept by list position and read back.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "GuidanceFixture.h"
#include "walkthrough/TreasuryBoxSolver.h"
#include "core/Strings.h"
#include "game/content/minigames/TreasuryBoxBoard.h"
#include "player/GameState.h"
#include "support/LogCapture.h"

namespace TreasuryBoxBoardTests {

using namespace Vesk;

namespace {

using Board = TreasuryBoxBoard;
using Pick = TreasuryBoxBoard::Pick;
using TreasuryBox::StartBoard;

// A tile by list position, on its cell.
struct Placed {
    // mTile is the position in the board's tile list, which also numbers the stored keys; mColumn
    // and mRow are the cell it is put on.
    int mTile, mColumn, mRow;
};

class TreasuryBoxBoardTest : public testing::Test {
protected:
    // StoreLeft writes through SetSceneBool and SetSceneInt, and Load later reads those values
    // back, so both sides rely on this prefix being set before each test.
    void SetUp() override { SetScenePrefix("CE-DresdenTreasury-boxMG"); }

    // Scans the list in order and returns the first active tile on the cell, or kNone for an empty
    // cell. Inactive tiles are skipped because their column and row still name the cell they were
    // taken from.
    static int TileAt(const Board &board, int column, int row) {
        for (int tile = 0; tile < int(board.GetTiles().size()); ++tile) {
            const Board::Tile &t = board.GetTile(tile);
            if (t.mActive && t.mColumn == column && t.mRow == row)
                return tile;
        }
        return Board::kNone;
    }
    // Fills the tile number into a key pattern: "%d_xPos" with 12 gives L"12_xPos".
    static std::wstring Key(const char *format, int tile) { return WidenString(FormatString(format, tile)); }
    // A stored board on which only these tiles are left.
    static void StoreLeft(const std::vector<Placed> &left, int leverUses) {
        // Every tile is first marked taken, so only the listed ones come back active. The cells of
        // the others are left as they were and do not matter once inactive.
        for (int tile = 0; tile < Board::kTiles; ++tile)
            SetSceneBool(Key("%d_isActieve", tile), false);
        for (const Placed &p : left) {
            SetSceneBool(Key("%d_isActieve", p.mTile), true);
            SetSceneInt(Key("%d_xPos", p.mTile), p.mColumn);
            SetSceneInt(Key("%d_yPos", p.mTile), p.mRow);
        }
        // The count is written exactly as given, so the refusal cases can store 4 or -1.
        SetSceneInt(L"cheatsUsedCount", leverUses);
    }
    // Two pictures of the anchor (tiles 0, 1) and two of the moustache (4, 5) that share no row or column.
    static const std::vector<Placed> &ApartPairs() {
        // The anchors are at (0, 6) and (1, 7), and the moustaches at (0, 7) and (1, 6). Each pair
        // differs in both column and row, and columns 0 and 1 fill the bottom two rows with no
        // gap. The vector is static, so the returned reference outlives the call.
        static const std::vector<Placed> pairs = {{0, 0, 6}, {1, 1, 7}, {4, 0, 7}, {5, 1, 6}};
        return pairs;
    }
    // Picks, drops and finishes in the order the game uses. Its ASSERTs only leave this helper, so
    // callers wrap it in ASSERT_NO_FATAL_FAILURE.
    static void Take(Board &board, int first, int second) {
        ASSERT_EQ(board.PickTile(first), Pick::kFirst);
        ASSERT_EQ(board.PickTile(second), Pick::kPair);
        board.DropFalling();
        board.FinishPair();
    }

    Guidance::PlayerStore mStore;
};

}  // namespace

TEST_F(TreasuryBoxBoardTest, TheStartLayoutShowsEachSymbolFourTimesOnItsHomeCells) {
    // Indexed [row][column]: the kind expected on each cell of a fresh board.
    const int kinds[Board::kSize][Board::kSize] = {
        {3, 0, 7, 10, 1, 6, 5, 14},  {7, 15, 2, 11, 9, 8, 1, 11}, {4, 0, 14, 3, 13, 2, 12, 9},
        {9, 10, 13, 8, 12, 6, 7, 10}, {15, 5, 11, 4, 1, 13, 11, 3}, {6, 13, 8, 2, 5, 14, 0, 15},
        {4, 15, 3, 6, 4, 12, 5, 2},  {7, 1, 12, 14, 9, 10, 0, 8},
    };
    const Board board = StartBoard();
    ASSERT_EQ(board.GetTiles().size(), size_t(Board::kTiles));
    for (int row = 0; row < Board::kSize; ++row)
        for (int column = 0; column < Board::kSize; ++column) {
            SCOPED_TRACE(testing::Message() << "column " << column << ", row " << row);
            const int tile = TileAt(board, column, row);
            ASSERT_NE(tile, Board::kNone);
            EXPECT_EQ(board.GetTile(tile).mKind, kinds[row][column]);
            EXPECT_EQ(board.GetTile(tile).mHomeColumn, column);
            EXPECT_EQ(board.GetTile(tile).mHomeRow, row);
        }
    // Ids follow the table: the cup, kind 3, has the last four.
    EXPECT_EQ(board.GetTile(0).mId, 0);
    EXPECT_EQ(board.GetTile(63).mId, 63);
    EXPECT_EQ(board.GetTile(63).mKind, 3);
    // A fresh board is neither won nor stuck.
    EXPECT_EQ(board.CheckEnd(), Board::End::kNone);

    // Centres step 100.5 across and 74 down: (938.5 - 235) / 7 = 100.5 and (559 - 41) / 7 = 74.
    EXPECT_FLOAT_EQ(Board::GetCellCenter(0, 0).mX, 235.0f);
    EXPECT_FLOAT_EQ(Board::GetCellCenter(0, 0).mY, 41.0f);
    EXPECT_FLOAT_EQ(Board::GetCellCenter(7, 7).mX, 938.5f);
    EXPECT_FLOAT_EQ(Board::GetCellCenter(7, 7).mY, 559.0f);
}

TEST_F(TreasuryBoxBoardTest, TheFirstTokenInTheNameNamesTheSymbol) {
    struct Case {
        const char *name;
        int symbol;
    } cases[] = {
        {"CE-DresdenTreasury-boxMG_ANCHOR-A_f", 0},
        {"CE-DresdenTreasury-boxMG_catA_f", 2},
        {"CE-DresdenTreasury-boxMG_knifeA_f", 8},
        {"CE-DresdenTreasury-boxMG_cupA_f", 15},
        {"CE-DresdenTreasury-boxMG_hatA_f_cupA_f", 14},
        {"CE-DresdenTreasury-boxMG_CE-ANCHOR-SYMBOL_o", Board::kNone},
        {"CE-DresdenTreasury-boxMG_panel_f", Board::kNone},
    };
    // Only the first token after the prefix counts, so "hatA_f_cupA_f" gives the hat, 14, not the
    // cup. Names that are no tile picture, like the panel or the anchor item, give kNone.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Board::SymbolIn(c.name), c.symbol);
    }
}

TEST_F(TreasuryBoxBoardTest, APickIsJudgedAgainstTheFirstAndAnythingButAPairDropsTheSelection) {
    // Anchors (kind 0) lie at (1, 0) and (1, 2), in one column, and at (6, 5), apart from (1, 0).
    struct Case {
        const char *what;
        Board::Cell first, second;
        bool lever;
        Pick pick;
    } cases[] = {
        {"another symbol", {1, 0}, {0, 0}, false, Pick::kOtherSymbol},
        {"the same tile", {1, 0}, {1, 0}, false, Pick::kSameTile},
        {"apart, lever off", {1, 0}, {6, 5}, false, Pick::kDropped},
        {"apart, lever on", {1, 0}, {6, 5}, true, Pick::kPair},
        {"one column", {1, 2}, {1, 0}, false, Pick::kPair},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // Each case gets a fresh board, so no selection or lever state carries over.
        Board board = StartBoard();
        if (c.lever) {
            // With the lever on, two tiles that share neither column nor row still make a pair.
            ASSERT_EQ(board.ToggleLever(), Board::Lever::kOn);
        }
        const int first = TileAt(board, c.first.mColumn, c.first.mRow);
        const int second = TileAt(board, c.second.mColumn, c.second.mRow);
        ASSERT_EQ(board.PickTile(first), Pick::kFirst);
        EXPECT_TRUE(board.IsSelected(first));
        EXPECT_EQ(board.PickTile(second), c.pick);
        // Every result but kPair clears the selection, kSameTile included, so a tile clicked twice
        // is not left chosen.
        if (c.pick != Pick::kPair) {
            EXPECT_EQ(board.GetFirst(), Board::kNone);
            EXPECT_EQ(board.GetSecond(), Board::kNone);
            continue;
        }
        EXPECT_EQ(board.GetFirst(), first);
        EXPECT_EQ(board.GetSecond(), second);
        // While the pair leaves no third tile is taken.
        EXPECT_EQ(board.PickTile(TileAt(board, 4, 4)), Pick::kIgnored);
        board.DropFalling();
        board.FinishPair();
        // Once the pair is finished, its first tile is inactive, so picking it again is ignored
        // and starts no selection.
        EXPECT_FALSE(board.GetTile(first).mActive);
        EXPECT_EQ(board.PickTile(first), Pick::kIgnored);
        EXPECT_EQ(board.GetFirst(), Board::kNone);
    }
}

TEST_F(TreasuryBoxBoardTest, APairInOneColumnDropsTheTilesBetweenOneRowAndThoseAboveTwo) {
    // The crowns at (0, 2) and (0, 6): rows 3-5 lie between, rows 0-1 above both.
    Board board = StartBoard();
    // A copy of the start, so tiles can be looked up by the cell they began on after the board has
    // changed.
    const Board start = board;
    const int lower = TileAt(board, 0, 6), upper = TileAt(board, 0, 2);
    ASSERT_EQ(board.PickTile(lower), Pick::kFirst);
    ASSERT_EQ(board.PickTile(upper), Pick::kPair);
    const std::vector<int> expectedFalling = {TileAt(start, 0, 0), TileAt(start, 0, 1), TileAt(start, 0, 3),
                                              TileAt(start, 0, 4), TileAt(start, 0, 5)};
    // The order of GetFalling is not checked here, so both lists are sorted before comparing.
    std::vector<int> falling = board.GetFalling();
    std::sort(falling.begin(), falling.end());
    std::vector<int> sortedExpected = expectedFalling;
    std::sort(sortedExpected.begin(), sortedExpected.end());
    EXPECT_EQ(falling, sortedExpected);

    board.DropFalling();
    board.FinishPair();
    // Rows 3-5 have one taken tile below them and fall one row, to 4-6. Rows 0-1 have two and fall
    // two, to 2-3. Row 7 has none below it and stays.
    const int newRow[] = {2, 3, -1, 4, 5, 6, -1, 7};  // by start row; -1 for the pair
    for (int row = 0; row < Board::kSize; ++row) {
        SCOPED_TRACE(row);
        const Board::Tile &tile = board.GetTile(TileAt(start, 0, row));
        EXPECT_EQ(tile.mActive, newRow[row] >= 0);
        if (newRow[row] >= 0) {
            EXPECT_EQ(tile.mRow, newRow[row]);
        }
    }
    // Only column 0 moves.
    for (int tile = 0; tile < Board::kTiles; ++tile)
        if (start.GetTile(tile).mColumn != 0) {
            EXPECT_EQ(board.GetTile(tile).mRow, start.GetTile(tile).mRow) << tile;
        }
    EXPECT_EQ(TileAt(board, 0, 0), Board::kNone);
    EXPECT_EQ(TileAt(board, 0, 1), Board::kNone);
}

TEST_F(TreasuryBoxBoardTest, APairInOneRowDropsTheTilesAboveEachOneRow) {
    // The turtles at (3, 1) and (7, 1); the yacht (3, 0) and the wheel (7, 0) lie above them.
    Board board = StartBoard();
    const Board start = board;
    const int yacht = TileAt(start, 3, 0), wheel = TileAt(start, 7, 0);
    // Columns 3 and 7 each lose one tile, so the single tile above each falls one row.
    Take(board, TileAt(start, 3, 1), TileAt(start, 7, 1));
    EXPECT_EQ(TileAt(board, 3, 1), yacht);
    EXPECT_EQ(TileAt(board, 7, 1), wheel);
    EXPECT_EQ(TileAt(board, 3, 0), Board::kNone);
    EXPECT_EQ(TileAt(board, 7, 0), Board::kNone);
    for (int tile = 0; tile < Board::kTiles; ++tile)
        if (tile != yacht && tile != wheel) {
            EXPECT_EQ(board.GetTile(tile).mRow, start.GetTile(tile).mRow) << tile;
        }
    // 64 - 2 = 62 tiles stay.
    EXPECT_EQ(board.CountActive(), Board::kTiles - 2);
}

TEST_F(TreasuryBoxBoardTest, TheLeverSpendsAUseOnEveryPairItWasOnForAndRefusesAFourth) {
    Board board = StartBoard();
    // On and off again by hand spends nothing.
    EXPECT_EQ(board.ToggleLever(), Board::Lever::kOn);
    EXPECT_EQ(board.ToggleLever(), Board::Lever::kOff);
    EXPECT_EQ(board.GetLeverUses(), 0);

    // Cells are looked up on the unchanged start copy, so each pair below names the tiles that
    // began on those cells.
    const Board start = board;
    const Board::Cell pairs[][2] = {
        {{1, 0}, {1, 2}},  // the anchors of column 1, in one column anyway
        {{4, 0}, {6, 1}},  // two moustaches apart
        {{2, 1}, {5, 2}},  // two cats apart
    };
    // One pass per allowed use. The first pair lies in one column and would pair without the
    // lever, yet it still spends a use because the lever was on.
    for (int use = 0; use < Board::kLeverUses; ++use) {
        SCOPED_TRACE(use);
        ASSERT_EQ(board.ToggleLever(), Board::Lever::kOn);
        const int first = TileAt(start, pairs[use][0].mColumn, pairs[use][0].mRow);
        const int second = TileAt(start, pairs[use][1].mColumn, pairs[use][1].mRow);
        ASSERT_EQ(board.PickTile(first), Pick::kFirst);
        ASSERT_EQ(board.PickTile(second), Pick::kPair);
        board.DropFalling();
        EXPECT_TRUE(board.FinishPair());
        // The lever turns itself off after each pair it was on for.
        EXPECT_FALSE(board.IsLeverOn());
        EXPECT_EQ(board.GetLeverUses(), use + 1);
    }
    // With every use spent, the lever refuses and stays off.
    EXPECT_EQ(board.ToggleLever(), Board::Lever::kAllUsed);
    EXPECT_FALSE(board.IsLeverOn());
    // Without the lever a pair spends nothing: the turtles of row 1 have not moved.
    EXPECT_FALSE(board.IsSelected(TileAt(start, 3, 1)));
    ASSERT_NO_FATAL_FAILURE(Take(board, TileAt(start, 3, 1), TileAt(start, 7, 1)));
    EXPECT_EQ(board.GetLeverUses(), Board::kLeverUses);
}

TEST_F(TreasuryBoxBoardTest, OnlyWithAllUsesSpentAndNoPairInARowOrColumnIsTheBoardAtADeadEnd) {
    struct Case {
        const char *what;
        std::vector<Placed> left;
        int leverUses;
        Board::End end;
    } cases[] = {
        {"pairs apart, all uses spent", ApartPairs(), 3, Board::End::kDeadEnd},
        {"pairs apart, a use left", ApartPairs(), 2, Board::End::kNone},
        {"one pair in a row", {{0, 0, 7}, {1, 1, 7}}, 3, Board::End::kNone},
        {"nothing left", {}, 3, Board::End::kWin},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // The stored values replace the start layout once Load succeeds.
        StoreLeft(c.left, c.leverUses);
        Board board = StartBoard();
        ASSERT_TRUE(board.Load());
        EXPECT_EQ(board.CountActive(), int(c.left.size()));
        // Pairs apart with a use left are no dead end, since the lever could still join them. An
        // empty board is a win even with all uses spent.
        EXPECT_EQ(board.CheckEnd(), c.end);
    }
}

TEST_F(TreasuryBoxBoardTest, AResetBringsEveryTileHomeAndEndsTheSelection) {
    Board board = StartBoard();
    // The moustache pair is apart, so it spends one lever use before the reset.
    ASSERT_EQ(board.ToggleLever(), Board::Lever::kOn);
    ASSERT_NO_FATAL_FAILURE(Take(board, TileAt(board, 4, 0), TileAt(board, 6, 1)));
    ASSERT_NO_FATAL_FAILURE(Take(board, TileAt(board, 3, 1), TileAt(board, 7, 1)));
    const int anchor = TileAt(board, 1, 2);
    ASSERT_EQ(board.PickTile(anchor), Pick::kFirst);
    // The lever is left on with the anchor at (1, 2) chosen, so the reset has to clear both.
    ASSERT_EQ(board.ToggleLever(), Board::Lever::kOn);

    board.Reset();
    const Board start = StartBoard();
    for (int tile = 0; tile < Board::kTiles; ++tile) {
        SCOPED_TRACE(tile);
        EXPECT_TRUE(board.GetTile(tile).mActive);
        EXPECT_EQ(board.GetTile(tile).mColumn, start.GetTile(tile).mColumn);
        EXPECT_EQ(board.GetTile(tile).mRow, start.GetTile(tile).mRow);
    }
    EXPECT_EQ(board.GetLeverUses(), 0);
    EXPECT_FALSE(board.IsLeverOn());
    // The anchor chosen before the reset is no longer first: the other anchor of its column makes no pair with it.
    EXPECT_EQ(board.GetFirst(), Board::kNone);
    EXPECT_EQ(board.PickTile(TileAt(board, 1, 0)), Pick::kFirst);
}

TEST_F(TreasuryBoxBoardTest, TheSearchClearsTheBoardFromItsStartThroughItsMoves) {
    Board board = StartBoard();
    // Each move removes one pair, so clearing the board takes 64 / 2 = 32 moves.
    const std::vector<TreasuryBox::Move> moves = TreasuryBox::Solve(board);
    ASSERT_EQ(moves.size(), size_t(Board::kTiles / 2));
    for (const TreasuryBox::Move &move : moves) {
        // No position along the way may be a dead end, and the board must accept every move.
        ASSERT_NE(board.CheckEnd(), Board::End::kDeadEnd);
        ASSERT_TRUE(TreasuryBox::Play(board, move));
    }
    EXPECT_EQ(board.CountActive(), 0);
    EXPECT_EQ(board.CheckEnd(), Board::End::kWin);
    EXPECT_LE(board.GetLeverUses(), Board::kLeverUses);
}

TEST_F(TreasuryBoxBoardTest, TheValuesAreKeptByListPositionAndReadBackOntoWhicheverTileHasThatPlace) {
    Board board = StartBoard();
    ASSERT_EQ(board.ToggleLever(), Board::Lever::kOn);
    // The lever was on for this pair, so one use is spent and saved as cheatsUsedCount 1.
    ASSERT_NO_FATAL_FAILURE(Take(board, TileAt(board, 1, 0), TileAt(board, 1, 2)));
    board.Save();
    for (int tile : {0, 1, 17, 63}) {
        SCOPED_TRACE(tile);
        EXPECT_EQ(GetSceneInt(Key("%d_id", tile), -1), board.GetTile(tile).mId);
        EXPECT_EQ(GetSceneInt(Key("%d_xPos", tile), -1), board.GetTile(tile).mColumn);
        EXPECT_EQ(GetSceneInt(Key("%d_yPos", tile), -1), board.GetTile(tile).mRow);
        // isActieve defaults to true here, so a taken tile whose flag was never written would
        // fail.
        EXPECT_EQ(GetSceneBool(Key("%d_isActieve", tile), true), board.GetTile(tile).mActive);
    }
    EXPECT_EQ(GetSceneInt(L"cheatsUsedCount", -1), 1);

    Board loaded = StartBoard();
    ASSERT_TRUE(loaded.Load());
    for (int tile = 0; tile < Board::kTiles; ++tile) {
        EXPECT_EQ(loaded.GetTile(tile).mActive, board.GetTile(tile).mActive) << tile;
        EXPECT_EQ(loaded.GetTile(tile).mRow, board.GetTile(tile).mRow) << tile;
    }
    EXPECT_EQ(loaded.GetLeverUses(), 1);

    // A description with the symbols in another order numbers other tiles: the cup comes first, and its cell is
    // read back onto the first anchor. The stored id is not looked at.
    Board reversed;
    // Symbols go in from 15 down, so list position 0 holds a tile of symbol 15, which is saved
    // with id 60.
    for (int symbol = Board::kSymbols - 1; symbol >= 0; --symbol)
        reversed.AddSymbol(symbol);
    reversed.Save();
    EXPECT_EQ(GetSceneInt(L"0_id", -1), 60);
    Board table = StartBoard();
    ASSERT_TRUE(table.Load());
    // Read back onto the start table, position 0 keeps its own id 0 and its home at column 1. It
    // takes the cell saved for position 0, which is (0, 0).
    EXPECT_EQ(table.GetTile(0).mId, 0);
    EXPECT_EQ(table.GetTile(0).mColumn, 0);
    EXPECT_EQ(table.GetTile(0).mRow, 0);
    EXPECT_EQ(table.GetTile(0).mHomeColumn, 1);
}

TEST_F(TreasuryBoxBoardTest, ALayoutThePlayCannotReachIsRefusedAndTheBoardStartsFresh) {
    // The cases cover a column or row outside 0-7, two tiles on one cell, a tile with an empty
    // cell below it, and a symbol with a single tile left. They also cover more lever uses than
    // allowed, and fewer than none.
    struct Case {
        const char *what;
        std::vector<Placed> left;
        int leverUses;
    } cases[] = {
        {"a cell off the grid", {{0, 8, 7}, {1, 1, 7}}, 0},
        {"a row below the grid", {{0, 0, 8}, {1, 1, 7}}, 0},
        {"two tiles on one cell", {{0, 0, 7}, {1, 0, 7}}, 0},
        {"a gap under a tile", {{0, 0, 5}, {1, 1, 7}}, 0},
        {"one tile of a symbol", {{0, 0, 7}}, 0},
        {"four lever uses", {{0, 0, 7}, {1, 1, 7}}, 4},
        {"uses below none", {{0, 0, 7}, {1, 1, 7}}, -1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        StoreLeft(c.left, c.leverUses);
        Board board = StartBoard();
        // The board is changed before loading, so the refusal is seen to bring back a fresh start
        // rather than leave the board as it was.
        ASSERT_EQ(board.ToggleLever(), Board::Lever::kOn);
        ASSERT_NO_FATAL_FAILURE(Take(board, TileAt(board, 3, 1), TileAt(board, 7, 1)));
        // Capture starts here, so only the messages from Load are checked.
        TestFiles::LogCapture log;
        EXPECT_FALSE(board.Load());
        EXPECT_TRUE(log.contains("do not fit the box")) << log.text();
        EXPECT_EQ(board.CountActive(), Board::kTiles);
        EXPECT_EQ(TreasuryBox::Layout(board), TreasuryBox::Layout(StartBoard()));
    }
}

}  // namespace TreasuryBoxBoardTests
