// The Pantheon entry's board without a scene: which presses the start layout allows, how the token enters,
// carries and leaves the halves, the join of either diadem that solves it, the skip's snap, the layout kept in the
// store, and solutions found by presses.
#include <gtest/gtest.h>

#include <map>
#include <queue>

#include "GuidanceFixture.h"
#include "core/Strings.h"
#include "game/content/minigames/PantheonEntryBoard.h"
#include "player/GameState.h"

namespace PantheonEntryBoardTests {

using namespace Vesk;

namespace {

using Board = PantheonEntryBoard;
using Cell = Board::Cell;

class PantheonEntryBoardTest : public testing::Test {
protected:
    void SetUp() override { SetScenePrefix("CH2-PantheonExterior-EntryMG"); }

    // The presses in turn; each must be allowed.
    static void Play(Board &board, std::initializer_list<int> presses) {
        // Each press is asserted allowed. The ASSERT returns from Play only, not from the test, so
        // a caller that must stop after a refused press checks HasFatalFailure afterwards.
        for (int direction : presses) {
            SCOPED_TRACE(direction);
            ASSERT_TRUE(board.MoveToken(direction).mAllowed);
        }
    }
    // The presses that join the diadem of the half from the board's layout, found breadth first, the other
    // diadem kept apart on the way (its join would solve the board first); empty when none does.
    static std::vector<int> Solve(const Board &start, int half) {
        // Breadth first search. seen maps each layout's Key to the press list that first reached
        // it, which is a shortest one, so the first join of the wanted half is also a shortest
        // solution. The start layout maps to no presses.
        std::map<std::vector<int>, std::vector<int>> seen = {{Key(start), {}}};
        std::queue<Board> open;
        open.push(start);
        while (!open.empty()) {
            // Copied before pop, since pop destroys the front element.
            const Board board = open.front();
            open.pop();
            // The four directions are always tried in this order, so among equally short solutions
            // the one returned never changes between runs.
            for (int direction : {Board::kLeft, Board::kRight, Board::kUp, Board::kDown}) {
                Board next = board;
                const Board::Press press = next.MoveToken(direction);
                // A refused press or an already seen layout is dropped. In breadth first order the
                // path recorded earlier is never longer.
                if (!press.mAllowed || seen.count(Key(next)))
                    continue;
                // The parent's entry always exists, because every board in the queue was recorded
                // in seen before it was pushed.
                std::vector<int> path = seen[Key(board)];
                path.push_back(direction);
                // The wanted join returns at once, before its layout is recorded or expanded.
                if (press.mJoined == half)
                    return path;
                seen[Key(next)] = path;
                // A layout where the other diadem joined is recorded but never pushed, so no path
                // runs through a board it has already solved. An mJoined of zero means the press
                // joined nothing.
                if (!press.mJoined)
                    open.push(next);
            }
        }
        return {};
    }
    // Row, then column, of each piece in kKinds order. Two boards with equal keys have every piece
    // on the same cell, and std::vector's ordering lets the key index the std::map.
    static std::vector<int> Key(const Board &board) {
        std::vector<int> key;
        for (int kind : Board::kKinds)
            key.insert(key.end(), {board.CellOf(kind).mRow, board.CellOf(kind).mColumn});
        return key;
    }
    // Lets whole layouts be compared in one EXPECT_EQ.
    static std::vector<Cell> Cells(const Board &board) {
        std::vector<Cell> cells;
        for (int kind : Board::kKinds)
            cells.push_back(board.CellOf(kind));
        return cells;
    }

    Guidance::PlayerStore mStore;
};

}  // namespace

TEST_F(PantheonEntryBoardTest, FromTheStartOnlyLeftMovesTheToken) {
    struct Case {
        const char *what;
        int direction;
        Cell target;
        bool allowed;
    };
    // The token starts at {0, 2}, and each target is its neighbour in the press's direction; for
    // example, left gives {0, 1}.
    const Case cases[] = {
        {"up: off the grid", Board::kUp, {-1, 2}, false},
        {"right: the top blue half is entered only moving up", Board::kRight, {0, 3}, false},
        {"down: the left blue half is entered only moving left", Board::kDown, {1, 2}, false},
        {"left: an empty cell", Board::kLeft, {0, 1}, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh board for each case, so an allowed press cannot move the token for the cases
        // after it.
        Board board;
        // CanMove is asked about the cell being entered, together with the direction of entry.
        EXPECT_EQ(board.CanMove(c.target, c.direction), c.allowed);
        EXPECT_EQ(board.MoveToken(c.direction).mAllowed, c.allowed);
        // A refused press leaves the token on {0, 2}.
        EXPECT_EQ(board.CellOf(Board::kToken), (c.allowed ? c.target : Cell{0, 2}));
        // The token's cell holds the token bit and nothing else.
        EXPECT_EQ(board.GetMask(board.CellOf(Board::kToken)), Board::kToken);
    }
}

TEST_F(PantheonEntryBoardTest, EachHalfIsEnteredOnlyFromItsOpenSide) {
    struct Case {
        int kind, entry;
    };
    const Case cases[] = {{Board::kBlueLeft, Board::kLeft},
                          {Board::kBlueTop, Board::kUp},
                          {Board::kRedRight, Board::kRight},
                          {Board::kRedBottom, Board::kDown}};
    Board board;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.kind);
        const Cell at = board.CellOf(c.kind);
        EXPECT_EQ(board.PieceAt(at), c.kind);
        // Of the four directions, only the half's own entry direction may enter its cell.
        for (int direction : {Board::kLeft, Board::kRight, Board::kUp, Board::kDown})
            EXPECT_EQ(board.CanMove(at, direction), direction == c.entry) << direction;
    }
    // {1, 1} is the wall that the layout test later uses as a spoiled cell.
    EXPECT_FALSE(board.CanMove({1, 1}, Board::kLeft));  // a wall
    EXPECT_EQ(board.PieceAt({0, 2}), 0);               // the token is no half
}

TEST_F(PantheonEntryBoardTest, TheTokenCarriesAHalfAndLeavesItOnlyTheWayItCameIn) {
    Board board;
    // From {0, 2}: left to {0, 1}, left to {0, 0}, down to {1, 0}, down to {2, 0}, which is just
    // left of the red half at {2, 1}.
    Play(board, {Board::kLeft, Board::kLeft, Board::kDown, Board::kDown});
    ASSERT_EQ(board.CellOf(Board::kToken), (Cell{2, 0}));
    struct Case {
        const char *what;
        int direction;
        bool allowed;
        Cell token, red;
    };
    // The cases run in order on one board, each starting where the previous one left the token.
    const Case cases[] = {
        {"into the red half from its left", Board::kRight, true, {2, 1}, {2, 1}},
        {"out the way it came: the half stays", Board::kLeft, true, {2, 0}, {2, 1}},
        {"in again", Board::kRight, true, {2, 1}, {2, 1}},
        {"down: the half comes along", Board::kDown, true, {3, 1}, {3, 1}},
        {"up: the half comes along", Board::kUp, true, {2, 1}, {2, 1}},
        {"up into the wall", Board::kUp, false, {2, 1}, {2, 1}},
        {"right into the wall", Board::kRight, false, {2, 1}, {2, 1}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(board.MoveToken(c.direction).mAllowed, c.allowed);
        EXPECT_EQ(board.CellOf(Board::kToken), c.token);
        EXPECT_EQ(board.CellOf(Board::kRedRight), c.red);
        // Masks are bit sets: the red half's bit stays on its cell whether or not the token shares
        // that cell.
        EXPECT_EQ(board.GetMask(c.red) & Board::kRedRight, Board::kRedRight);
        EXPECT_FALSE(board.IsSolved());
    }
}

TEST_F(PantheonEntryBoardTest, PressesJoinEitherDiademAndTheTokenStandsAlone) {
    // From the start only the blue diadem can be joined; the red one from a layout read back with the token
    // left of the red half and the other red half below it.
    struct Moved {
        const char *column, *row;
        int to[2];  // column, row
    };
    struct Case {
        const char *what;
        std::vector<Moved> moved;
        int carried, other;
    };
    const Case cases[] = {
        {"blue, from the start", {}, Board::kBlueLeft, Board::kRedRight},
        {"red, from a layout",
         {{"ObjX-001", "ObjY-001", {0, 2}}, {"ObjX-016", "ObjY-016", {1, 3}}},
         Board::kRedRight,
         Board::kBlueLeft},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // Saving a fresh board writes the start layout, so each case's Load starts from it and not
        // from the previous case's presses.
        Board().Save();
        for (const Moved &moved : c.moved) {
            // Cells are written column first. Piece 001 sent to {0, 2} lands on row 2, column 0;
            // piece 016 sent to {1, 3} lands on row 3, column 1.
            SetSceneInt(WidenString(moved.column), moved.to[0]);
            SetSceneInt(WidenString(moved.row), moved.to[1]);
        }
        Board board;
        board.Load();
        const std::vector<int> solution = Solve(board, c.carried);
        ASSERT_FALSE(solution.empty());
        // Every press but the last is allowed and leaves the board unsolved, so the join happens
        // exactly on the last press.
        for (size_t k = 0; k + 1 < solution.size(); ++k) {
            ASSERT_TRUE(board.MoveToken(solution[k]).mAllowed);
            ASSERT_FALSE(board.IsSolved());
        }
        const Board::Press last = board.MoveToken(solution.back());
        EXPECT_TRUE(board.IsSolved());
        ASSERT_EQ(last.mJoined, c.carried);
        const int partner = Board::PartnerOf(c.carried);
        EXPECT_TRUE(board.IsJoined(c.carried));
        EXPECT_FALSE(board.IsJoined(c.other));
        // The carried half and the token both end on the partner's cell, yet the mask there holds
        // only the token bit.
        EXPECT_EQ(board.CellOf(c.carried), board.CellOf(partner));
        EXPECT_EQ(board.CellOf(Board::kToken), board.CellOf(partner));
        EXPECT_EQ(board.GetMask(board.CellOf(Board::kToken)), Board::kToken);
        // The joining press reports two steps: the carried half's first, then the token's.
        ASSERT_EQ(last.mSteps.size(), 2u);
        EXPECT_EQ(last.mSteps[0].mKind, c.carried);
        EXPECT_EQ(last.mSteps[1].mKind, Board::kToken);
    }
    // The red one cannot be joined from the start.
    EXPECT_TRUE(Solve(Board(), Board::kRedRight).empty());
}

TEST_F(PantheonEntryBoardTest, TheSkipSnapsTheMovingHalvesOntoTheirPartners) {
    Board board;
    // Every kind is snapped, the token included, yet the token keeps {0, 2}.
    for (int kind : Board::kKinds)
        board.SnapToPartner(kind);
    EXPECT_TRUE(board.IsSolved());
    EXPECT_EQ(board.CellOf(Board::kBlueLeft), (Cell{0, 3}));
    EXPECT_EQ(board.CellOf(Board::kRedRight), (Cell{3, 0}));
    EXPECT_EQ(board.CellOf(Board::kToken), (Cell{0, 2}));
    // {1, 2}, the left blue half's start cell, is left empty.
    EXPECT_EQ(board.GetMask({1, 2}), 0);
    board.Reset();
    // Reset puts every piece back on the cells of a fresh board.
    EXPECT_EQ(Cells(board), Cells(Board()));
    EXPECT_FALSE(board.IsSolved());
}

TEST_F(PantheonEntryBoardTest, TheLayoutIsKeptPieceByPieceAndABadCellIsIgnored) {
    Board board;
    // L, L, D, D brings the token to {2, 0}. Right enters the red half at {2, 1}, and down carries
    // it to {3, 1}.
    Play(board, {Board::kLeft, Board::kLeft, Board::kDown, Board::kDown, Board::kRight, Board::kDown});
    // A refused press inside Play only returned from Play, so the test stops here instead.
    ASSERT_FALSE(HasFatalFailure());
    board.Save();
    // Piece 008's stored column 1 and row 3 are the cell {3, 1} that the carried half reached.
    EXPECT_EQ(GetGameInt(L"CH2-PantheonExterior-EntryMG_ObjX-008", -1), 1);
    EXPECT_EQ(GetGameInt(L"CH2-PantheonExterior-EntryMG_ObjY-008", -1), 3);
    EXPECT_EQ(GetGameInt(L"CH2-PantheonExterior-EntryMG_ObjX-016", -1), 0);
    Board loaded;
    loaded.Load();
    EXPECT_EQ(Cells(loaded), Cells(board));
    // Cells leaves out the masks, so the masks are compared cell by cell.
    for (int r = 0; r < Board::kRows; ++r)
        for (int c = 0; c < Board::kColumns; ++c)
            EXPECT_EQ(loaded.GetMask({r, c}), board.GetMask({r, c})) << r << "," << c;

    struct Case {
        const char *what;
        const char *xKey;
        int x;
        const char *yKey;
        int y;
    };
    const Case cases[] = {
        {"off the grid", "ObjX-001", 7, "ObjY-001", 0},
        {"on a wall", "ObjX-002", 1, "ObjY-002", 1},
        {"a negative row", "ObjX-016", 0, "ObjY-016", -2},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // Each case saves the start layout, then spoils one piece's cell in the store.
        Board().Save();
        SetSceneInt(WidenString(c.xKey), c.x);
        SetSceneInt(WidenString(c.yKey), c.y);
        Board damaged;
        damaged.Load();
        // The spoiled cell is not taken: that piece stays on its start cell, like the pieces saved
        // there.
        EXPECT_EQ(Cells(damaged), Cells(Board()));
    }
}

}  // namespace PantheonEntryBoardTests
