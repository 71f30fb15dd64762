// The jeweller's table played in the game: the roses given through the cover's hot spot (an empty hand, a wrong
// item, each rose, the way back kept), the lines drawn by clicks to the win and the way back to the workshop,
// a line left half drawn, reset, skip, a board that leaves no step, a solved table and the replay in slot 3.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "MiniGameFixture.h"
#include "core/Strings.h"
#include "game/content/minigames/CH1_Jewelry_Workshop_Table_JewelerMG.h"
#include "game/guidance/HoMsg.h"
#include "game/inventory/InventoryPanel.h"
#include "game/inventory/InventoryPanel_ItemInInventory.h"
#include "game/scenes/MotionCatcherTeleport.h"
#include "game/scenes/SceneManager.h"
#include "game/state/GameModes.h"
#include "objects/ImagePlayer.h"
#include "objects/TextML.h"
#include "player/GameState.h"
#include "player/Profile.h"
#include "player/Users.h"

namespace JewelerTableMGTests {

using namespace Vesk;

namespace {

// Scene key handed to the fixture and compared with CurrentKey(); the no-step test also builds the
// per-cell game-wide keys from it, e.g. kKey + "_TYPE_OF_CELL_0".
const char kKey[] = "CH1-Jewelry-Workshop-Table-JewelerMG";
// Saved puzzle state, always read with a default of 2. In these tests it is 2 while the cover is
// shut and still rising, 0 in play, and 1 once the table is solved or skipped.
const wchar_t kState[] = L"CH1-Jewelry-Workshop-Table-JewelerMG_GAME_STATE";
const char kCover[] = "CH1-Jewelry-Workshop-Table-JewelerMG_cover_f";
const char kGoldRose[] = "CH1-Jewelry-Workshop-Table-JewelerMG_gold-rose_f";
const char kSilverRose[] = "CH1-Jewelry-Workshop-Table-JewelerMG_silver-rose_f";
// Colour indices for Board::FlowerOf, SolutionOf and IsColourDone; a cell holding a drawn piece of
// a colour has the type Board::kPiece + colour.
constexpr int kRed = 0, kPurple = 1, kBlue = 2, kYellow = 3;

using Puzzle = CH1_Jewelry_Workshop_Table_JewelerMG;
using Board = JewelerTableBoard;

// Fixture over the puzzle scene; Scene() returns the entered puzzle and Model() its board.
class JewelerTableMGTest : public MiniGame::MiniGameTest<Puzzle> {
protected:
    JewelerTableMGTest() : MiniGameTest(kKey) {}

    // Fetched through Scene() on each call rather than cached, so it never holds a board from
    // before the last Enter().
    const Board &Model() { return Scene().GetBoard(); }
    // Clicks the screen centre that Board::CentreOf gives for the cell, so the press goes through
    // the scene's mouse handling as a player's would.
    void ClickCell(int index) {
        const FPoint centre = Board::CentreOf(index);
        ClickAt(centre.mX, centre.mY);
    }
    // The line of the skip's solution drawn by clicks, from its flower selected.
    void DrawLine(int colour) {
        SCOPED_TRACE(colour);
        // DrawLine does not select the flower itself; the colour's flower must already be the
        // selected start.
        ASSERT_EQ(Model().GetStart(), Model().FlowerOf(colour));
        const std::vector<int> &line = Board::SolutionOf(colour);
        // Every cell but the last is clicked, and after each one the head must have moved to it.
        for (size_t k = 0; k + 1 < line.size(); ++k) {
            ClickCell(line[k]);
            ASSERT_EQ(Model().GetHead(), line[k]);
        }
        // The closing click completes the line, so the head is not checked here; the colour must
        // report done instead.
        ClickCell(line.back());
        ASSERT_TRUE(Model().IsColourDone(colour));
        Seconds(1.2f);  // the next flower holds the mouse while the line's pictures settle
    }
    // Every cell's type, kCells entries in index order, for comparing whole boards with Initial().
    std::vector<int> Types() {
        std::vector<int> types;
        for (int i = 0; i < Board::kCells; ++i)
            types.push_back(Model().GetType(i));
        return types;
    }
    // Copies InitialLayout into a vector so EXPECT_EQ can compare it with Types() element by
    // element.
    static std::vector<int> Initial() { return {Board::InitialLayout().begin(), Board::InitialLayout().end()}; }
};

}  // namespace

TEST_F(JewelerTableMGTest, TheRosesGoInThroughTheCoverAndTheSecondOpensIt) {
    Enter();
    ASSERT_NE(Scene().GetApplyObj(), nullptr);
    // The state stays 2 while the cover is shut, even after the golden rose goes in.
    EXPECT_EQ(GetGameInt(kState, 2), 2);
    EXPECT_EQ(Alpha(kGoldRose), 0);
    EXPECT_EQ(Alpha(kSilverRose), 0);

    // (640, 300) is the cover's hot spot; with an empty hand it only gives the remark.
    ClickAt(640, 300);
    EXPECT_EQ(Remark(), L"BB_CH1_Jewelry_Workshop_Table_JewelerMG_ROSES_MUST_BE_USED_HERE");
    // The board under the cover takes no press.
    EXPECT_EQ(Model().GetHead(), 28);
    // 21 lies next to 28, so this step would be taken in play, but under the cover the head stays
    // put.
    ClickCell(21);
    EXPECT_EQ(Model().GetHead(), 28);

    // A wrong item gives the generic wrong-item bubble and stays in the inventory.
    Hold(L"CH1-SWORD");
    ClickAt(640, 300);
    EXPECT_TRUE(GameFixture::IsWrongItemBubble(Remark())) << NarrowString(Remark());
    EXPECT_TRUE(Scene().GetInventoryPanel()->HasItem(L"CH1-SWORD"));
    Seconds(1);

    // The golden rose marks task 0 only and empties the hand; its picture has fully faded in after
    // 0.5 s.
    Hold(L"CH1-GOLDEN-ROSE");
    ClickAt(640, 300);
    EXPECT_TRUE(Task(0));
    EXPECT_FALSE(Task(1));
    EXPECT_TRUE(GetGameBool(L"IS_GOLDEN_ROSE_PUT", false));
    EXPECT_EQ(Scene().GetInventoryPanel()->GetHeldItem(), L"NOTHING");
    Seconds(0.5f);
    EXPECT_EQ(Alpha(kGoldRose), 255);

    // Entered again: the golden rose is in, the cover still shut.
    Enter();
    EXPECT_EQ(GetGameInt(kState, 2), 2);
    EXPECT_EQ(Alpha(kGoldRose), 255);
    EXPECT_EQ(Alpha(kSilverRose), 0);
    ASSERT_NE(Scene().GetApplyObj(), nullptr);

    // The second rose removes the apply object, so the cover takes no more items, and holds the
    // input while the cover rises.
    Hold(L"CH1-SILVER-ROSE");
    ClickAt(640, 300);
    EXPECT_TRUE(Task(1));
    EXPECT_TRUE(GetGameBool(L"IS_SILVER_ROSE_PUT", false));
    EXPECT_EQ(Scene().GetApplyObj(), nullptr);
    EXPECT_EQ(Scene().GetMouseLayer(), 1);
    BaseGameObj *cover = Scene().FindObject(kCover);
    const float coverY = cover->GetY();
    Seconds(1);
    // After 1 s the cover has moved up, but the state is still 2; it turns 0 and the input comes
    // back only by 2.6 s.
    EXPECT_LT(cover->GetY(), coverY);
    EXPECT_EQ(GetGameInt(kState, 2), 2);
    Seconds(1.6f);
    EXPECT_EQ(GetGameInt(kState, 2), 0);
    EXPECT_EQ(Scene().GetMouseLayer(), 0);
    // Task 2 belongs to the solved table, not to the open cover.
    EXPECT_FALSE(Task(2));
}

// The back catcher takes clicks even while the cover is still asking for roses.
TEST_F(JewelerTableMGTest, TheWayBackWorksOverTheCover) {
    Enter();
    ASSERT_NE(Scene().GetApplyObj(), nullptr);
    const MotionCatcherTeleport *back = Scene().GetBackCatcher();
    ASSERT_NE(back, nullptr);
    ClickAt(back->GetX(), back->GetY());
    Seconds(1.5f);
    EXPECT_EQ(CurrentKey(), "CH1-Jewelry-Workshop");
}

TEST_F(JewelerTableMGTest, LeavingBetweenTheSecondRoseAndPlayStartsPlayOnReturn) {
    // The golden rose is preset, so the silver rose is the second one and starts the cover's rise.
    SetGameBool(L"IS_GOLDEN_ROSE_PUT", true);
    Enter();
    Hold(L"CH1-SILVER-ROSE");
    ClickAt(640, 300);
    Seconds(0.3f);
    // The scene is left 0.3 s into the rise; the next entry must already be in play: state 0, no
    // apply object, cover hidden, red selected.
    Enter(1);
    EXPECT_EQ(GetGameInt(kState, 2), 0);
    EXPECT_EQ(Scene().GetApplyObj(), nullptr);
    EXPECT_EQ(Alpha(kCover), 0);
    EXPECT_EQ(Model().GetStart(), 28);
}

TEST_F(JewelerTableMGTest, FourLinesDrawnByClicksSolveTheTableAndLeadBackToTheWorkshop) {
    // State 0 skips the cover entirely.
    SetGameInt(kState, 0);
    Enter();
    EXPECT_EQ(Model().GetStart(), 28);
    // With red's flower selected, two choice markers show, and the up and right arrows are visible
    // while the left one is hidden.
    EXPECT_EQ(Scene().GetChoiceMarkers().size(), 2u);
    EXPECT_EQ(Alpha("CH1-Jewelry-Workshop-Table-JewelerMG_arrow-up_f"), 255);
    EXPECT_EQ(Alpha("CH1-Jewelry-Workshop-Table-JewelerMG_arrow-right_f"), 255);
    EXPECT_EQ(Alpha("CH1-Jewelry-Workshop-Table-JewelerMG_arrow-left_f"), 0);

    // Red, yellow and blue are drawn in that order; each DrawLine asserts that the next flower is
    // already selected.
    for (int colour : {kRed, kYellow, kBlue}) {
        ASSERT_NO_FATAL_FAILURE(DrawLine(colour));
        EXPECT_TRUE(Model().IsColourDone(colour));
    }
    // After red's line the scene flag IS_RED_LINE is set, and the red flower's sequence rests on
    // frame 3.
    EXPECT_TRUE(GetSceneBool(L"IS_RED_LINE", false));
    EXPECT_EQ(Scene().GetImagePlayer("seq_redFlower")->GetImageId(), L"IMAGE_SEQ_REDFLOWER_3");
    // Purple, the last line, is clicked cell by cell without DrawLine's checks or its 1.2 s pause;
    // its last cell solves the board.
    for (int cell : Board::SolutionOf(kPurple))
        ClickCell(cell);
    EXPECT_TRUE(Model().IsSolved());
    // The solved board holds the input; task 2 and state 1 follow within 0.2 s, and the workshop
    // within a further 2.2 s.
    EXPECT_EQ(Scene().GetMouseLayer(), 1);
    Seconds(0.2f);
    EXPECT_TRUE(Task(2));
    EXPECT_EQ(GetGameInt(kState, 2), 1);
    Seconds(2.2f);
    EXPECT_EQ(CurrentKey(), "CH1-Jewelry-Workshop");
}

TEST_F(JewelerTableMGTest, ALineLeftHalfDrawnIsGoneOnReturnAndTheCompletedOnesStay) {
    SetGameInt(kState, 0);
    Enter();
    ASSERT_NO_FATAL_FAILURE(DrawLine(kRed));
    // The red line done, yellow's flower 0 is selected; cells 1 and 8 start a yellow line that is
    // left unfinished.
    ClickCell(1);
    ClickCell(8);
    ASSERT_EQ(Model().GetType(8), Board::kPiece + kYellow);
    // On re-entry the red line stays (cell 29 keeps its red piece and the flower its frame 3),
    // yellow stays selected, and the half-drawn cells 1 and 8 are empty again.
    Enter();
    EXPECT_TRUE(Model().IsColourDone(kRed));
    EXPECT_EQ(Model().GetStart(), 0);
    EXPECT_EQ(Model().GetType(1), Board::kEmpty);
    EXPECT_EQ(Model().GetType(8), Board::kEmpty);
    EXPECT_EQ(Model().GetType(29), Board::kPiece + kRed);
    EXPECT_EQ(Scene().GetImagePlayer("seq_redFlower")->GetImageId(), L"IMAGE_SEQ_REDFLOWER_3");
    // The next line is drawn on.
    ASSERT_NO_FATAL_FAILURE(DrawLine(kYellow));
}

TEST_F(JewelerTableMGTest, StepsBackAndAnotherFlowerTakeTheLineBack) {
    SetGameInt(kState, 0);
    Enter();
    // A red line is started from 28: 21, then 14, then 15.
    for (int cell : {21, 14, 15})
        ClickCell(cell);
    ClickCell(14);  // back
    EXPECT_EQ(Model().GetHead(), 14);
    EXPECT_EQ(Model().GetType(15), Board::kEmpty);
    ClickCell(22);  // not next to the head
    EXPECT_EQ(Model().GetHead(), 14);
    ClickCell(0);  // the yellow flower
    EXPECT_EQ(Model().GetStart(), 0);
    // Choosing another flower holds the input for under 0.4 s while the unfinished red line is
    // cleared back to the initial layout, and cell 21's fill fades out.
    EXPECT_EQ(Scene().GetMouseLayer(), 1);
    Seconds(0.4f);
    EXPECT_EQ(Scene().GetMouseLayer(), 0);
    EXPECT_EQ(Types(), Initial());
    EXPECT_EQ(Scene().GetCells()[21]->fill->GetAlpha(), 0);
}

TEST_F(JewelerTableMGTest, AResetEmptiesTheBoardAndSelectsRed) {
    SetGameInt(kState, 0);
    Enter();
    ASSERT_NO_FATAL_FAILURE(DrawLine(kRed));
    ClickCell(1);
    // ResetGame holds the input for about 1.1 s, then leaves the initial layout with red selected.
    Scene().ResetGame();
    EXPECT_EQ(Scene().GetMouseLayer(), 1);
    Seconds(1.1f);
    EXPECT_EQ(Scene().GetMouseLayer(), 0);
    EXPECT_EQ(Types(), Initial());
    EXPECT_EQ(Model().GetStart(), 28);
    // The defaults true and -1 prove both saved values were written by the reset, not merely
    // absent.
    EXPECT_FALSE(GetSceneBool(L"IS_RED_LINE", true));
    EXPECT_EQ(GetSceneInt(L"TYPE_OF_CELL_29", -1), Board::kEmpty);
    for (int cell : Board::SolutionOf(kRed))
        EXPECT_EQ(Scene().GetCells()[cell]->fill->GetAlpha(), 0) << cell;
}

TEST_F(JewelerTableMGTest, ASkipDrawsTheSolutionMarksTheTaskAndLeaves) {
    SetGameInt(kState, 0);
    Enter();
    ClickCell(21);
    // A skip sets state 1 at once, but task 2 is marked only between 1.0 and 1.2 s, as the drawn
    // solution completes.
    Scene().SkipGame();
    EXPECT_EQ(GetGameInt(kState, 2), 1);
    EXPECT_FALSE(Task(2));
    Seconds(1.0f);
    EXPECT_FALSE(Task(2));
    Seconds(0.2f);
    EXPECT_TRUE(Task(2));
    EXPECT_TRUE(Model().IsSolved());
    EXPECT_EQ(Scene().GetMouseLayer(), 1);
    Seconds(1.2f);
    // By 2.4 s after the skip every cell's fill is fully shown; the workshop follows 1.2 s later.
    for (int cell = 0; cell < Board::kCells; ++cell)
        EXPECT_EQ(Scene().GetCells()[cell]->fill->GetAlpha(), 255) << cell;
    Seconds(1.2f);
    EXPECT_EQ(CurrentKey(), "CH1-Jewelry-Workshop");
}

TEST_F(JewelerTableMGTest, ABoardThatLeavesTheFlowerNoStepIsCalledAMistakeAndReset) {
    // Every cell covered, the red line not complete: its flower has nowhere to go.
    Board solved;
    // Solved board whose cell types are written as the saved state; cells 28 and 9 are saved with
    // their line flag off, so the saved red line is not complete.
    solved.DrawSolution();
    for (int i = 0; i < Board::kCells; ++i) {
        SetGameInt(WidenString(std::string(kKey) + "_TYPE_OF_CELL_" + std::to_string(i)), solved.GetType(i));
        SetGameBool(WidenString(std::string(kKey) + "_IS_LINE_ON_CELL_" + std::to_string(i)),
                    i != 28 && i != 9 && solved.IsLineDone(i));
    }
    SetGameInt(kState, 0);
    Enter(0.1f);
    // Entering such a board gives the mistake remark at once and holds the input.
    EXPECT_EQ(Remark(), L"TT_CH1_Jewelry_Workshop_Table_JewelerMG_MISTAKE");
    EXPECT_EQ(Scene().GetMouseLayer(), 1);
    Seconds(2.2f);
    // After 2.2 s the board is reset to the initial layout with red selected and the input free.
    EXPECT_EQ(Types(), Initial());
    EXPECT_EQ(Model().GetStart(), 28);
    EXPECT_EQ(Scene().GetMouseLayer(), 0);
}

TEST_F(JewelerTableMGTest, ASolvedTableLeavesAtOnce) {
    // With state 1 the scene is entered through ChangeScene in continue mode rather than Enter().
    SetGameInt(kState, 1);
    App().SetAppState(CorvamereApp::kContinueScene);
    SceneManager::ChangeScene(kKey, 0);
    // Frames run until the puzzle is current, at most 200 of them; the ASSERT below catches a
    // scene that never arrives.
    for (int frame = 0; frame < 200 && CurrentKey() != kKey; ++frame)
        mDriver.RunFrames(1, 10, false);
    ASSERT_EQ(CurrentKey(), kKey);
    // A solved table holds the input on arrival and returns to the workshop within 1.5 s.
    EXPECT_EQ(Current()->GetMouseLayer(), 1);
    Seconds(1.5f);
    EXPECT_EQ(CurrentKey(), "CH1-Jewelry-Workshop");
}

TEST_F(JewelerTableMGTest, TheReplayInSlotThreeStartsWithoutTheCoverAndIsSolvedAgain) {
    // The solved state and golden rose are written to the current slot before slot 3 is chosen and
    // its progress reset.
    SetGameInt(kState, 1);
    SetGameBool(L"IS_GOLDEN_ROSE_PUT", true);
    SetCurrentSlot(3);
    ResetCurrentSlotProgress();
    // Slot 3 is entered in play: no apply object, cover hidden, initial layout.
    SetGameInt(kState, 0);
    Enter();
    EXPECT_EQ(Scene().GetApplyObj(), nullptr);
    EXPECT_EQ(Alpha(kCover), 0);
    EXPECT_EQ(Types(), Initial());
    for (int colour : {kRed, kYellow, kBlue})
        ASSERT_NO_FATAL_FAILURE(DrawLine(colour));
    for (int cell : Board::SolutionOf(kPurple))
        ClickCell(cell);
    Seconds(0.2f);
    EXPECT_EQ(GetGameInt(kState, 2), 1);
    Seconds(2.5f);
    // Only checks that the puzzle was left after the win, not which scene follows.
    EXPECT_NE(CurrentKey(), kKey);
}

}  // namespace JewelerTableMGTests
