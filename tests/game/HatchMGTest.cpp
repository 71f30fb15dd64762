// The hatch of the pavilion cellar played in the game: the lid waits for the emblem, the arrows turn the box with
// the mouse until it is empty and the way leads back to the cellar, whose secret plate then opens; a move's timing,
// the boards saved only when still, a reload, a damaged save, reset, skip, a solved entry and the replay in slot 3.
#include <gtest/gtest.h>

#include "MiniGameFixture.h"
#include "game/content/bonus_chapter/CE_PavilionCellar.h"
#include "game/content/minigames/CE_PavilionCellar_HatchMG.h"
#include "game/scenes/MotionCatcher.h"

namespace HatchMGTests {

using namespace Vesk;

namespace {

using Puzzle = CE_PavilionCellar_HatchMG;
using Model = HatchRuneBoard;
// Buttons 1 and 3 turn clockwise, 0 and 2 counter-clockwise; four clockwise turns clear the box.
const int kSolution[] = {1, 3, 1, 3};
const char kParent[] = "CE-PavilionCellar";
const char kCover[] = "CE-PavilionCellar-HatchMG_cover_f";
const char kCoat[] = "CE-PavilionCellar-HatchMG_coat-of-armsDresden_f";

class HatchMGTest : public MiniGame::MiniGameTest<Puzzle> {
protected:
    HatchMGTest() : MiniGameTest("CE-PavilionCellar-HatchMG") {}

    // The emblem used on the lid, and the lid slid away.
    void OpenWithEmblem() {
        Hold(L"CE-DRESDEN-EMBLEM");
        ClickAt(640, 300);
        Seconds(1.7f);
    }
    // A press of the arrow and the box still again: the turn, the falls and the vanishings take up to a few
    // seconds.
    void Press(int id) {
        ClickObject(Scene().GetButton(id));
        for (int step = 0; step < 200 && Scene().GetMouseLayer() != 0 && State() == 0; ++step)
            Seconds(0.05f);
    }
    Model::Layout Saved() {
        Model::Layout layout{};
        for (int row = 0; row < Model::kSize; ++row)
            for (int column = 0; column < Model::kSize; ++column)
                layout[row * Model::kSize + column] =
                    GetGameInt(WidenString(FormatString("%s_obj_%d_%d", mKey.c_str(), row, column)), -1);
        return layout;
    }
    void SetSaved(const Model::Layout &layout) {
        for (int row = 0; row < Model::kSize; ++row)
            for (int column = 0; column < Model::kSize; ++column)
                SetGameInt(WidenString(FormatString("%s_obj_%d_%d", mKey.c_str(), row, column)),
                           layout[row * Model::kSize + column]);
    }
    // Every cube drawn on its cell, with its kind.
    void ExpectCubesOnTheirCells() {
        const Puzzle::Board &board = *Scene().GetBoard();
        for (const Model::Cube &cube : board.GetModel().GetCubes()) {
            SCOPED_TRACE(testing::Message() << cube.mColumn << "," << cube.mRow);
            const Puzzle::GameObj *obj = board.FindCube(cube.mColumn, cube.mRow);
            ASSERT_NE(obj, nullptr);
            const FPoint at = Puzzle::Board::CellPosition(cube.mColumn, cube.mRow);
            EXPECT_NEAR(obj->GetX(), at.mX, 0.5f);
            EXPECT_NEAR(obj->GetY(), at.mY, 0.5f);
            EXPECT_EQ(obj->GetPieceKind(), cube.mKind);
        }
    }
};

}  // namespace

TEST_F(HatchMGTest, TheLidWaitsForTheEmblemAndSlidesAwayWhenItIsUsed) {
    Enter();
    EXPECT_EQ(State(), 2);
    EXPECT_NE(Scene().GetApplyObj(), nullptr);
    EXPECT_EQ(Alpha(kCoat), 0);
    EXPECT_EQ(Saved(), Model::StartLayout());
    ExpectCubesOnTheirCells();

    ClickAt(640, 300);
    EXPECT_EQ(Remark(), L"CE_PavilionCellar_HatchMG_click");
    Hold(L"CH2-TRUMPET");
    ClickAt(640, 300);
    EXPECT_TRUE(IsWrongItemBubble());
    PutBack();
    EXPECT_EQ(State(), 2);

    Hold(L"CE-DRESDEN-EMBLEM");
    ClickAt(640, 300);
    EXPECT_EQ(State(), 0);
    EXPECT_TRUE(Task(488));
    EXPECT_FALSE(Scene().GetInventoryPanel()->HasItem(L"CE-DRESDEN-EMBLEM"));
    EXPECT_EQ(Scene().GetApplyObj(), nullptr);
    EXPECT_EQ(Scene().GetMouseLayer(), 1);
    // 0.5 s later the lid slides for 1.0 s, the coat of arms with it; then the box takes clicks.
    Seconds(1.4f);
    EXPECT_EQ(Scene().GetMouseLayer(), 1);
    Seconds(0.2f);
    EXPECT_EQ(Scene().GetMouseLayer(), 0);
    EXPECT_NEAR(Scene().FindObject(kCover)->GetY(), -369, 0.5f);
    EXPECT_LT(Scene().FindObject(kCoat)->GetY(), 0);
    EXPECT_EQ(Alpha(kCoat), 255);
}

TEST_F(HatchMGTest, InTheHardcoreModeAnEmptyHandOnTheLidShowsNothing) {
    SetHardMode(kModeHardcore);
    Enter();
    ClickAt(640, 300);
    EXPECT_EQ(Remark(), L"");
    EXPECT_EQ(State(), 2);
}

TEST_F(HatchMGTest, ATurnWithoutAFallGivesTheInputBackAfterSevenTenths) {
    // A box holding only the bottom-left cube: turned counter-clockwise, it lands in the bottom-right corner and
    // nothing falls.
    Model::Layout corner{};
    corner[4 * Model::kSize] = 3;
    SetSaved(corner);
    SetState(0);
    Enter();
    ClickObject(Scene().GetButton(0));
    Seconds(0.65f);
    EXPECT_EQ(Scene().GetMouseLayer(), 1);
    Seconds(0.1f);
    EXPECT_EQ(Scene().GetMouseLayer(), 0);
    EXPECT_EQ(Scene().GetBoard()->GetModel().KindAt(4, 4), 3);
    ExpectCubesOnTheirCells();
}

TEST_F(HatchMGTest, TheFirstClockwiseMoveSavesOnlyTheStillBox) {
    SetState(0);
    Enter();
    ClickObject(Scene().GetButton(1));
    // Turned, fallen and the blues fading: the store still holds the box before the move.
    Seconds(1.3f);
    EXPECT_TRUE(Scene().GetBoard()->IsMoving());
    EXPECT_EQ(Saved(), Model::StartLayout());
    Press(3);  // refused while the box moves: the input is blocked
    Model expected;
    expected.Move(true);
    EXPECT_EQ(Saved(), expected.GetLayout());
    EXPECT_EQ(Scene().GetBoard()->GetModel().GetCubes().size(), 9u);
    ExpectCubesOnTheirCells();

    // Left mid-move, the next entry shows the box as it was before that move.
    ClickObject(Scene().GetButton(1));
    Seconds(0.3f);
    Enter();
    EXPECT_EQ(Scene().GetBoard()->GetModel().GetLayout(), expected.GetLayout());
    ExpectCubesOnTheirCells();
}

TEST_F(HatchMGTest, TheArrowsClearTheBoxAndTheCellarOpensItsSecretPlate) {
    SetGameBool(L"CE-PavilionCellar_Pm_IsFirstVisit", true);
    App().SetAppState(CorvamereApp::kContinueScene);
    SceneManager::ChangeScene(kParent, 0);
    Seconds(1);
    ASSERT_EQ(CurrentKey(), kParent);
    GameFixture::ClickObject(mDriver, *Current(), Current()->FindObject("CATHCER_TELEPORT_PAVILION_CELLAR_HATCH_MG"));
    for (int step = 0; step < 100 && CurrentKey() != mKey; ++step)
        Seconds(0.05f);
    ASSERT_EQ(CurrentKey(), mKey);
    Seconds(0.7f);
    OpenWithEmblem();
    for (int id : kSolution) {
        ASSERT_EQ(State(), 0);
        Press(id);
    }
    EXPECT_EQ(State(), 1);
    EXPECT_TRUE(Task(489));
    EXPECT_TRUE(Scene().GetBoard()->IsEmpty());
    ExpectLeftFor(kParent, 4);
    // The cellar's read-back: the plate opens once, with the input held meanwhile, and the way on is open.
    auto *cellar = dynamic_cast<CE_PavilionCellar *>(Current());
    ASSERT_NE(cellar, nullptr);
    EXPECT_TRUE(GetGameBool(L"CE-PavilionCellar_Pm_IsDoorOpen", false));
    EXPECT_TRUE(cellar->GetCatcher("CATHCER_TELEPORT_PAVILION_CELLAR_HATCH_MG")->IsDisabled());
    EXPECT_FALSE(cellar->GetCatcher("CATHCER_TELEPORT_NOYMARKET_SQUARE")->IsDisabled());
    // Solved this fast, the puzzle's achievement cards hold the mouse in the cellar until clicked away.
    for (int step = 0; step < 200 && cellar->GetMouseLayer() != 0; ++step) {
        MiniGame::DismissAchievementCard(mDriver, *cellar);
        Seconds(0.05f);
    }
    EXPECT_EQ(cellar->GetMouseLayer(), 0);
}

TEST_F(HatchMGTest, ADamagedSaveIsRefusedAndTheBoxStartsAfresh) {
    Model::Layout damaged = Model::StartLayout();
    damaged[0] = 9;
    SetSaved(damaged);
    SetState(0);
    Enter();
    EXPECT_EQ(Scene().GetBoard()->GetModel().GetLayout(), Model::StartLayout());
    EXPECT_EQ(Saved(), Model::StartLayout());
    EXPECT_EQ(LogLinesWith("the saved board is refused"), 1);
    ExpectCubesOnTheirCells();
}

TEST_F(HatchMGTest, AResetLaysTheStartLayoutAgainWithTheLidOpen) {
    SetState(0);
    Enter();
    Press(1);
    ASSERT_NE(Saved(), Model::StartLayout());
    Scene().ResetGame();
    EXPECT_EQ(Scene().GetMouseLayer(), 1);
    EXPECT_EQ(Saved(), Model::StartLayout());
    EXPECT_EQ(Scene().GetBoard()->GetModel().GetCubes().size(), 12u);
    ExpectCubesOnTheirCells();
    Seconds(0.55f);
    EXPECT_EQ(Scene().GetMouseLayer(), 0);
    EXPECT_EQ(State(), 0);
    EXPECT_LT(Scene().FindObject(kCover)->GetY(), 0);
}

TEST_F(HatchMGTest, ASkipOpensTheHatchAsAWinDoes) {
    SetState(0);
    Enter();
    Scene().SkipGame();
    EXPECT_EQ(State(), 1);
    EXPECT_TRUE(Task(489));
    EXPECT_TRUE(GetGameBool(WidenString(mKey) + L"_Is_Skip_This_MG___ACHIEVE", false));
    EXPECT_EQ(Scene().GetMouseLayer(), 1);
    Seconds(0.9f);
    EXPECT_LT(Scene().FindObject("CE-PavilionCellar-HatchMG_luk_f")->GetY(), 0);
    ExpectLeftFor(kParent, 4);
}

TEST_F(HatchMGTest, ASolvedEntryLeavesAtOnce) {
    SetState(1);
    SwitchIn();
    ASSERT_EQ(CurrentKey(), mKey);
    EXPECT_EQ(Current()->GetMouseLayer(), 1);
    ExpectLeftFor(kParent, 2);
}

// Kept as written: the replay's win still marks the puzzle's task.
TEST_F(HatchMGTest, TheReplayInSlotThreeStartsFromTheStartLayoutAndIsSolvedAgain) {
    SetState(0);
    Enter();
    Press(0);
    StartReplay();
    Enter();
    EXPECT_EQ(State(), 0);
    EXPECT_EQ(Scene().GetBoard()->GetModel().GetLayout(), Model::StartLayout());
    Press(1);
    Enter();
    EXPECT_EQ(Scene().GetBoard()->GetModel().GetLayout(), Model::StartLayout());
    for (int id : kSolution)
        Press(id);
    EXPECT_EQ(State(), 1);
    EXPECT_TRUE(Task(489));
    ExpectLeft(4);
}

}  // namespace HatchMGTests
