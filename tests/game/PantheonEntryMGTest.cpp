// The Pantheon entry played in the game: the first visit starts play, the buttons' presses (refused ones too)
// push the token to a joined diadem and the way back to the square, a reload mid-board, reset, skip, a solved
// entry and the replay in slot 3.
#include <gtest/gtest.h>

#include "MiniGameFixture.h"
#include "game/content/minigames/CH2_PantheonExterior_EntryMG.h"

namespace PantheonEntryMGTests {

using namespace Vesk;

namespace {

using Puzzle = CH2_PantheonExterior_EntryMG;
using Board = PantheonEntryBoard;
using Cell = Board::Cell;
// One-letter names keep the press list below readable as rows of letters.
constexpr int L = Board::kLeft, R = Board::kRight, U = Board::kUp, D = Board::kDown;
// Presses that join the blue diadem in the top left corner.
const int kSolution[] = {L, L, D, D, D, R, R, R, U, U, L, U, L, L, D, D, R, D, R, L, U, L,
                         D, R, U, L, U, U, R, R, D, R, U, L, L, L, D, D, R, D, L, U, U, U};
// The scene the puzzle hands back to, as checked by ExpectLeftFor.
const char kParent[] = "CH2-PantheonExterior";

class PantheonEntryMGTest : public MiniGame::MiniGameTest<Puzzle> {
protected:
    PantheonEntryMGTest() : MiniGameTest("CH2-PantheonExterior-EntryMG") {}

    void Press(int direction) {
        // A click on the direction's button, then 0.55 seconds, which the refused-press test shows
        // is long enough for input to come back.
        ClickObject(Scene().GetButton(direction));
        Seconds(0.55f);
    }
    // Every piece drawn on the cell the board has for it.
    void ExpectPiecesOnTheirCells() {
        for (int kind : Board::kKinds) {
            SCOPED_TRACE(kind);
            // Each piece's drawn position must be within half a unit of its board cell's centre.
            const FPoint centre = Board::CentreOf(Scene().GetGrid().CellOf(kind));
            EXPECT_NEAR(Scene().FindPiece(kind)->GetX(), centre.mX, 0.5f);
            EXPECT_NEAR(Scene().FindPiece(kind)->GetY(), centre.mY, 0.5f);
        }
    }
    int Stored(const char *axis, int kind) {
        // Builds keys such as "<mKey>_ObjX-008" for kind 8. The default of -1 shows a key that was
        // never written.
        return GetGameInt(WidenString(FormatString("%s_Obj%s-%03d", mKey.c_str(), axis, kind)), -1);
    }
};

}  // namespace

TEST_F(PantheonEntryMGTest, TheFirstVisitStartsPlayWithTheStartLayoutSaved) {
    Enter();
    EXPECT_EQ(State(), 0);
    for (int kind : Board::kKinds) {
        SCOPED_TRACE(kind);
        // X stores the column and Y the row.
        EXPECT_EQ(Stored("X", kind), Board::StartOf(kind).mColumn);
        EXPECT_EQ(Stored("Y", kind), Board::StartOf(kind).mRow);
    }
    ExpectPiecesOnTheirCells();
    EXPECT_TRUE(Scene().FindPiece(Board::kBlueLeft)->IsMirrorX());
    EXPECT_TRUE(Scene().FindPiece(Board::kBlueTop)->IsMirrorY());
    EXPECT_EQ(Scene().FindPiece(Board::kToken)->GetWidth(), 70);
    EXPECT_EQ(Alpha("CH2-PantheonExterior-EntryMG_button-up-light_f"), 0);
    EXPECT_EQ(Scene().GetButton(U)->GetX(), Scene().FindObject("CH2-PantheonExterior-EntryMG_button-up-light_f")->GetX());
}

TEST_F(PantheonEntryMGTest, RefusedPressesMoveNothingAndLeftMovesTheToken) {
    Enter();
    for (int direction : {U, R, D}) {
        SCOPED_TRACE(direction);
        ClickObject(Scene().GetButton(direction));
        // Even a refused press locks input on mouse layer 1 until the 0.55 seconds have passed.
        EXPECT_EQ(Scene().GetMouseLayer(), 1);
        Seconds(0.55f);
        EXPECT_EQ(Scene().GetMouseLayer(), 0);
        EXPECT_EQ(Scene().GetGrid().CellOf(Board::kToken), (Cell{0, 2}));
    }
    Press(L);
    EXPECT_EQ(Scene().GetGrid().CellOf(Board::kToken), (Cell{0, 1}));
    // The layout is saved on every press: the token's stored column is already 1.
    EXPECT_EQ(Stored("X", Board::kToken), 1);
    ExpectPiecesOnTheirCells();
    // The mouse still lies on the pressed button: its light went out with the press.
    EXPECT_EQ(Alpha("CH2-PantheonExterior-EntryMG_button-left-light_f"), 0);
}

TEST_F(PantheonEntryMGTest, ThePressesJoinTheBlueDiademAndTheWayLeadsBackToTheSquare) {
    Enter();
    for (size_t k = 0; k + 1 < std::size(kSolution); ++k) {
        Press(kSolution[k]);
        // Every press but the last keeps the state at 0.
        ASSERT_EQ(State(), 0) << k;
    }
    // The last press is clicked without the wait, so the state is checked at the moment of the
    // join.
    ClickObject(Scene().GetButton(kSolution[std::size(kSolution) - 1]));
    EXPECT_TRUE(Scene().IsSolved());
    EXPECT_TRUE(Task(169));
    EXPECT_EQ(State(), 1);
    EXPECT_EQ(Scene().GetMouseLayer(), 1);
    // After 1.3 seconds the blue half has turned and its partner has faded out, and {0, 0} holds
    // only the token bit.
    Seconds(1.3f);
    EXPECT_NEAR(Scene().FindPiece(Board::kBlueLeft)->GetRotation(), -90, 0.5f);
    EXPECT_EQ(Scene().FindPiece(Board::kBlueTop)->GetAlpha(), 0);
    EXPECT_EQ(Scene().GetGrid().GetMask({0, 0}), Board::kToken);
    for (int direction : {L, R, U, D})
        EXPECT_FALSE(Scene().GetButton(direction)->IsMouseEnabled());
    ExpectLeftFor(kParent, 4);
}

TEST_F(PantheonEntryMGTest, AReloadMidBoardPutsThePiecesBackOnTheirCells) {
    Enter();
    for (int direction : {L, L, D, D, R, D})
        Press(direction);
    // A copy of the board as it stood before the scene is entered again.
    const PantheonEntryBoard before = Scene().GetGrid();
    EXPECT_EQ(before.CellOf(Board::kRedRight), (Cell{3, 1}));
    // Entering again reads the layout back from the store.
    Enter();
    EXPECT_EQ(State(), 0);
    for (int kind : Board::kKinds)
        EXPECT_EQ(Scene().GetGrid().CellOf(kind), before.CellOf(kind)) << kind;
    for (int r = 0; r < Board::kRows; ++r)
        for (int c = 0; c < Board::kColumns; ++c)
            EXPECT_EQ(Scene().GetGrid().GetMask({r, c}), before.GetMask({r, c})) << r << "," << c;
    ExpectPiecesOnTheirCells();
    // Play goes on from there: up carries the red half.
    Press(U);
    EXPECT_EQ(Scene().GetGrid().CellOf(Board::kRedRight), (Cell{2, 1}));
}

TEST_F(PantheonEntryMGTest, AResetPutsEveryPieceOnItsStartCell) {
    Enter();
    for (int direction : {L, L, D, D, R, D})
        Press(direction);
    Scene().ResetGame();
    // The reset locks input but puts the pieces on their start cells at once, both on screen and
    // in the store.
    EXPECT_EQ(Scene().GetMouseLayer(), 1);
    ExpectPiecesOnTheirCells();
    for (int kind : Board::kKinds) {
        EXPECT_EQ(Scene().GetGrid().CellOf(kind), Board::StartOf(kind)) << kind;
        EXPECT_EQ(Stored("X", kind), Board::StartOf(kind).mColumn) << kind;
        EXPECT_EQ(Stored("Y", kind), Board::StartOf(kind).mRow) << kind;
    }
    Seconds(0.55f);
    EXPECT_EQ(Scene().GetMouseLayer(), 0);
}

TEST_F(PantheonEntryMGTest, ASkipSlidesTheHalvesOntoTheirPartnersAndLeaves) {
    Enter();
    Scene().SkipGame();
    EXPECT_EQ(State(), 1);
    EXPECT_TRUE(Task(169));
    EXPECT_EQ(Scene().GetMouseLayer(), 1);
    Seconds(0.55f);
    ExpectPiecesOnTheirCells();
    // The skip matches the board's SnapToPartner: each moving half ends on its partner's start
    // cell.
    EXPECT_EQ(Scene().GetGrid().CellOf(Board::kBlueLeft), Board::StartOf(Board::kBlueTop));
    EXPECT_EQ(Scene().GetGrid().CellOf(Board::kRedRight), Board::StartOf(Board::kRedBottom));
    ExpectLeftFor(kParent, 4);
}

TEST_F(PantheonEntryMGTest, ASolvedEntryLeavesAtOnce) {
    SetState(1);
    SwitchIn();
    // With the state already 1, the scene switches in and leaves for the square without any play.
    ASSERT_EQ(CurrentKey(), mKey);
    EXPECT_EQ(Current()->GetMouseLayer(), 1);
    ExpectLeftFor(kParent, 4);
}

TEST_F(PantheonEntryMGTest, TheReplayInSlotThreeStartsFromTheStartAndIsSolvedAgain) {
    Enter();
    Press(L);
    // Solving after one press leaves both a moved token in the store and a solved state for the
    // replay to start over from.
    SetState(1);
    StartReplay();
    Enter();
    EXPECT_EQ(State(), 0);
    // The replay starts from the start layout, not from the saved press.
    EXPECT_EQ(Scene().GetGrid().CellOf(Board::kToken), Board::StartOf(Board::kToken));
    for (int direction : kSolution)
        Press(direction);
    EXPECT_EQ(State(), 1);
    ExpectLeft(4);
}

}  // namespace PantheonEntryMGTests
