// The secret-door puzzle played in the game: pieces picked up and dropped with the mouse through five pictures to
// the win and the way back to the workshop, a piece let go as the mouse leaves the screen, the pictures found as
// they were left, reset, skip and a solved puzzle that leaves at once.
#include <gtest/gtest.h>

#include <string>

#include "MiniGameFixture.h"
#include "game/content/minigames/CH1_Jewelry_Workshop_SecretDoorMG.h"
#include "game/scenes/SceneManager.h"
#include "game/state/GameModes.h"
#include "objects/TextML.h"
#include "player/GameState.h"
#include "player/Profile.h"

namespace SecretDoorMGTests {

using namespace Vesk;

namespace {

// The game-wide state is read with a default of 2 below, so a missing value matches neither 0
// (unsolved) nor 1 (solved).
const char kKey[] = "CH1-Jewelry-Workshop-SecretDoorMG";
const wchar_t kState[] = L"CH1-Jewelry-Workshop-SecretDoorMG_GAME_STATE";
const wchar_t kLevel[] = L"CH1-Jewelry-Workshop-SecretDoorMG_GameLevel";

using Puzzle = CH1_Jewelry_Workshop_SecretDoorMG;

class SecretDoorMGTest : public MiniGame::MiniGameTest<Puzzle> {
protected:
    SecretDoorMGTest() : MiniGameTest(kKey) {}

    // Dereferences the scene's board without a check, so it is only called after Enter.
    Puzzle::Board &Board() { return *Scene().GetBoard(); }

    // The piece picked up and carried to the point, there let go.
    void Carry(int piece, float x, float y, bool wait = true) {
        Puzzle::Gem *gem = Board().GetGem(piece);
        ASSERT_NE(gem, nullptr);
        ClickAt(gem->GetX(), gem->GetY());
        ASSERT_EQ(Board().GetHeld(), gem) << piece;
        MoveTo(x, y);
        EXPECT_NEAR(gem->GetX(), x, 2);
        ClickAt(x, y);
        EXPECT_EQ(Board().GetHeld(), nullptr);
        if (wait)
            Seconds(0.7f);
    }
    void CarryHome(int piece) {
        // The target comes from the model's current level, so it follows whichever picture is on
        // show.
        const FPoint target = SecretDoorBoard::TargetOf(Board().GetModel().GetLevel(), piece);
        Carry(piece, target.mX, target.mY);
    }
    // Light k is shown at full alpha once picture k is finished, while picture k is hidden.
    static std::string Light(int k) { return "CH1-Jewelry-Workshop-SecretDoorMG_light" + std::to_string(k) + "-ADD_f"; }
    static std::string Picture(int k) { return "CH1-Jewelry-Workshop-SecretDoorMG_picture" + std::to_string(k) + "_f"; }
};

}  // namespace

// For each picture the text key and the stored level both use one-based numbers; task 35 stays
// open until the fifth picture, and the 2 s pause lets the next picture come in.
TEST_F(SecretDoorMGTest, FivePicturesRebuiltWithTheMouseSolveThePuzzleAndLeadBackToTheWorkshop) {
    Enter();
    EXPECT_EQ(GetGameInt(kState, 2), 0);
    for (int level = 0; level < SecretDoorBoard::kLevels; ++level) {
        SCOPED_TRACE(level);
        EXPECT_EQ(Board().GetLevelText()->GetTextKey(),
                  L"TT_CH1_JEWELRY_WORKSHOP_SECRETDOORMG_" + std::to_wstring(level + 1) + L"_LEVEL_TEXT");
        for (int piece = 0; piece < SecretDoorBoard::kPieces; ++piece)
            ASSERT_NO_FATAL_FAILURE(CarryHome(piece));
        EXPECT_EQ(GetGameInt(kLevel, 0), level + 1);
        Seconds(0.4f);
        EXPECT_EQ(Alpha(Light(level + 1)), 255);
        if (level + 1 < SecretDoorBoard::kLevels) {
            EXPECT_FALSE(Task(35));
            Seconds(2.0f);
        }
    }
    EXPECT_TRUE(Task(35));
    EXPECT_EQ(GetGameInt(kState, 2), 1);
    // Mouse layer 1 holds input while the win plays, and after 2.5 s the game is back in the
    // workshop.
    EXPECT_EQ(Scene().GetMouseLayer(), 1);
    Seconds(2.5f);
    EXPECT_EQ(CurrentKey(), "CH1-Jewelry-Workshop");
}

TEST_F(SecretDoorMGTest, APieceLetGoFarFromItsPlaceGoesHomeAndNearItStays) {
    Enter();
    const FPoint target = SecretDoorBoard::TargetOf(0, 2);
    const FPoint start = SecretDoorBoard::StartOf(2);
    struct Case {
        const char *what;
        float dy;
        bool placed;
    } cases[] = {{"80 away", 80, false}, {"30 away", 30, true}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        Carry(2, target.mX, target.mY + c.dy);
        Puzzle::Gem *gem = Board().GetGem(2);
        EXPECT_EQ(gem->mPlaced, c.placed);
        EXPECT_EQ(Board().GetModel().IsPlaced(2), c.placed);
        if (!c.placed) {
            EXPECT_NEAR(gem->GetX(), start.mX, 0.5f);
            EXPECT_NEAR(gem->GetY(), start.mY, 0.5f);
            EXPECT_NEAR(gem->GetWidth(), 100, 0.5f);
        }
    }
    // Both this name and the one checked after the reset follow objecton, then the piece index
    // plus one, a dash and the picture index plus one: here piece 2 on the first picture.
    EXPECT_EQ(Alpha("CH1-Jewelry-Workshop-SecretDoorMG_objecton3-1_f"), 255);
}

// MouseLeave lets go of the held piece at the mouse's last position, so the 50 limit still
// decides: 10 places it, 200 misses.
TEST_F(SecretDoorMGTest, TheMouseLeavingTheScreenLetsTheHeldPieceGoWhereItIs) {
    Enter();
    struct Case {
        int piece;
        float dx;
        bool placed;
    } cases[] = {{0, 10, true}, {1, 200, false}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.piece);
        Puzzle::Gem *gem = Board().GetGem(c.piece);
        ClickAt(gem->GetX(), gem->GetY());
        ASSERT_EQ(Board().GetHeld(), gem);
        const FPoint target = SecretDoorBoard::TargetOf(0, c.piece);
        MoveTo(target.mX + c.dx, target.mY);
        Scene().MouseLeave();
        EXPECT_EQ(Board().GetHeld(), nullptr);
        Seconds(0.7f);
        EXPECT_EQ(gem->mPlaced, c.placed);
    }
}

TEST_F(SecretDoorMGTest, ThePuzzleEnteredAgainShowsTheFinishedPicturesAndTheNextOne) {
    for (int stored : {0, 2, 4}) {
        SCOPED_TRACE(stored);
        // The state is set back to 0 before each entry so the puzzle plays instead of leaving at
        // once.
        SetGameInt(kState, 0);
        SetGameInt(kLevel, stored);
        Enter();
        for (int k = 1; k <= SecretDoorBoard::kLevels; ++k) {
            SCOPED_TRACE(k);
            // For stored levels 0, 2 and 4, lights 1 to stored are on and those pictures are
            // hidden, while the text and the first gem's image both use stored+1.
            EXPECT_EQ(Alpha(Light(k)), k <= stored ? 255 : 0);
            EXPECT_EQ(Alpha(Picture(k)), k <= stored ? 0 : 255);
        }
        EXPECT_EQ(Board().GetLevelText()->GetTextKey(),
                  L"TT_CH1_JEWELRY_WORKSHOP_SECRETDOORMG_" + std::to_wstring(stored + 1) + L"_LEVEL_TEXT");
        EXPECT_EQ(Board().GetGem(0)->GetImageId(),
                  L"IMAGE_CH1-Jewelry-Workshop-SecretDoorMG_object-1-" + std::to_wstring(stored + 1) + L"_a");
    }
}

TEST_F(SecretDoorMGTest, AResetStartsOnlyTheCurrentPictureAgain) {
    SetGameInt(kLevel, 1);
    Enter();
    CarryHome(0);
    CarryHome(3);
    Scene().ResetGame();
    Seconds(0.7f);
    EXPECT_EQ(Board().GetModel().GetLevel(), 1);
    EXPECT_EQ(Board().GetModel().GetPlacedCount(), 0);
    for (int piece : {0, 3}) {
        SCOPED_TRACE(piece);
        Puzzle::Gem *gem = Board().GetGem(piece);
        EXPECT_FALSE(gem->mPlaced);
        EXPECT_EQ(gem->GetAlpha(), 255);
        EXPECT_TRUE(gem->IsMouseEnabled());
        EXPECT_NEAR(gem->GetX(), SecretDoorBoard::StartOf(piece).mX, 0.5f);
    }
    // The image for piece 0 on the second picture is hidden again, while light 1 for the first
    // picture, finished before entry, stays on.
    EXPECT_EQ(Alpha("CH1-Jewelry-Workshop-SecretDoorMG_objecton1-2_f"), 0);
    EXPECT_EQ(Alpha(Light(1)), 255);
    // The pieces play on after the reset.
    CarryHome(0);
    EXPECT_TRUE(Board().GetModel().IsPlaced(0));
}

TEST_F(SecretDoorMGTest, ASkipWaitsForTheAnimationThenShowsEveryPictureAndLeaves) {
    SetGameInt(kLevel, 1);
    Enter();
    const FPoint target = SecretDoorBoard::TargetOf(1, 0);
    Carry(0, target.mX, target.mY + 200, false);  // the miss holds the mouse for 0.6 s
    ASSERT_EQ(Scene().GetMouseLayer(), 1);
    // While the miss holds the mouse, this skip has no effect and the state stays 0; the skip
    // after the hold ends marks the puzzle solved and closes task 35 but leaves the stored level
    // at 1.
    Scene().SkipGame();
    EXPECT_EQ(GetGameInt(kState, 2), 0);
    Seconds(0.6f);
    Scene().SkipGame();
    EXPECT_EQ(GetGameInt(kState, 2), 1);
    EXPECT_TRUE(Task(35));
    EXPECT_EQ(GetGameInt(kLevel, 0), 1);
    Seconds(0.6f);
    for (int k = 1; k <= SecretDoorBoard::kLevels; ++k)
        EXPECT_EQ(Alpha(Light(k)), 255) << k;
    Seconds(2.0f);
    EXPECT_EQ(CurrentKey(), "CH1-Jewelry-Workshop");
}

TEST_F(SecretDoorMGTest, ASolvedPuzzleLeavesAtOnceWithTheMouseHeld) {
    // A stored state of 1 makes the puzzle hold the mouse on entry and return to the workshop
    // within 1.5 s.
    SetGameInt(kState, 1);
    App().SetAppState(CorvamereApp::kContinueScene);
    SceneManager::ChangeScene(kKey, 0);
    // The 200-frame bound stops the loop if the scene never arrives; the assertion after it
    // reports that case.
    for (int frame = 0; frame < 200 && CurrentKey() != kKey; ++frame)
        mDriver.RunFrames(1, 10, false);
    ASSERT_EQ(CurrentKey(), kKey);
    EXPECT_EQ(Current()->GetMouseLayer(), 1);
    Seconds(1.5f);
    EXPECT_EQ(CurrentKey(), "CH1-Jewelry-Workshop");
}

}  // namespace SecretDoorMGTests
