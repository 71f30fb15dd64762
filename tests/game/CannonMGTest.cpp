// The cannon puzzle played in the game over the generated tree: the start view, the overlay laid on the city with
// the mouse through the solver's holds, the win with its task, game-wide key, achievements, final movie and main
// menu, the skip, the reset, a return mid-way, a solved entry, the pans stepping per drawn frame and stopping at
// their bounds, and the road from the wharf's way.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "CannonSightSolver.h"
#include "MiniGameFixture.h"
#include "game/achievements/AchievementsViewSistem.h"
#include "game/content/minigames/CE_Wharf_CannonMG.h"
#include "objects/MovieObj.h"
#include "objects/TextML.h"

namespace CannonMGTests {

using namespace Vesk;

namespace {

using Board = CannonSightBoard;

// The scene key that the fixture enters, and the key the wharf's way is expected to leave for.
const char kPuzzle[] = "CE-Wharf-CannonMG";
// The overlay object whose position is checked against the board's centre after moves, the win and
// the reset.
const char kOverlay[] = "CE-Wharf-CannonMG_city-opacity_f";
// Seven light objects. LightsOff needs every one at alpha 0, so a single light still lit fails
// both the start-view check and the won check.
const char *const kLights[] = {"CE-Wharf-CannonMG_horizont-center-light_lm2",
                               "CE-Wharf-CannonMG_vertical-center-light_lm2",
                               "CE-Wharf-CannonMG_center-green-light_lm2",
                               "CE-Wharf-CannonMG_horizont-right-arrow-light_lm2",
                               "CE-Wharf-CannonMG_horizont-left-arrow-light_lm2",
                               "CE-Wharf-CannonMG_vertical-top-arrow-light_lm2",
                               "CE-Wharf-CannonMG_vertical-bottom-arrow-light_lm2"};

class CannonMGTest : public MiniGame::MiniGameTest<CE_Wharf_CannonMG> {
protected:
    CannonMGTest() : MiniGameTest(kPuzzle) {}

    // The board is read from the live scene on each call, so it reflects every frame run since the
    // last read. Copies taken from it stay fixed.
    const Board &TheBoard() { return *Scene().GetBoard(); }
    FPoint OverlayCentre() {
        const BaseGameObj *overlay = Scene().FindObject(kOverlay);
        // A missing overlay gives a default point, so the comparisons that use it fail instead of
        // dereferencing null.
        return overlay ? FPoint(overlay->GetX(), overlay->GetY()) : FPoint();
    }
    // The control pressed with the mouse and held for the frames, then let go; frames of the given length.
    void HoldControl(int kind, int frames, unsigned int ms = 10) {
        const BaseGameObj *control = Scene().GetControl(kind);
        ASSERT_NE(control, nullptr);
        // The pointer is moved onto the control before the press, so the control is under the
        // mouse first, as a player's pointer would be.
        MoveTo(control->GetX(), control->GetY());
        float x = 0, y = 0;
        // The driver works in screen coordinates, so the control's scene position is converted
        // before the press and the release.
        Scene().SceneToScreen(control->GetX(), control->GetY(), false, x, y);
        mDriver.MouseDown(int(x), int(y));
        mDriver.RunFrames(frames, ms, false);
        mDriver.MouseUp(int(x), int(y));
        // This one frame after the release lets the scene see the let-go. The pan test expects
        // exactly the held count of steps, so this frame must add none.
        mDriver.RunFrames(1, ms, false);
    }
    void ClickControl(int kind) {
        const BaseGameObj *control = Scene().GetControl(kind);
        ASSERT_NE(control, nullptr);
        ClickAt(control->GetX(), control->GetY());
    }
    bool LightsOff() {
        for (const char *light : kLights)
            if (Alpha(light) != 0)
                return false;
        return true;
    }
    // The ending: the final movie inside its monologue, then the main menu.
    void ExpectEnding() {
        // No monologue may exist yet at the moment of the win. It is expected only after 1.6
        // seconds.
        EXPECT_EQ(Scene().GetMonolog(), nullptr);
        Seconds(1.6f);
        ASSERT_NE(Scene().GetMonolog(), nullptr);
        const auto *movie = dynamic_cast<const MovieObj *>(Scene().FindObject("FINAL_GAME_MOVIE_MOVIE"));
        ASSERT_NE(movie, nullptr);
        bool shown = false;
        // Polls up to 60 frames of 50 ms, about three seconds, until the movie has mouse layer 1
        // and a video. The loop stops at the first frame that shows both.
        for (int frame = 0; frame < 60 && !shown; ++frame) {
            mDriver.RunFrames(1, 50, false);
            shown = movie->GetMouseLayer() == 1 && movie->HasVideo();
        }
        EXPECT_TRUE(shown);
        EXPECT_TRUE(GameFixture::ReachMainMenu(mDriver, 1500));
    }
    void ExpectWon(int gameEvents, int noHintEvents) {
        // Task 380, state 1 and the game-wide IS_GAME_WIN_113 are all set by the win. The two
        // achievement counters are compared with exact totals, so a double count also fails.
        EXPECT_TRUE(Task(380));
        EXPECT_EQ(State(), 1);
        EXPECT_EQ(GetGameInt(L"IS_GAME_WIN_113", 0), 1);
        EXPECT_EQ(GetAchieveCount(6), gameEvents);
        EXPECT_EQ(GetAchieveCount(15), noHintEvents);
        EXPECT_EQ(Scene().GetMouseLayer(), 1);
        EXPECT_TRUE(LightsOff());
        // The overlay is compared exactly with the city's centre, so the win must snap it there,
        // not just leave it within tolerance.
        EXPECT_EQ(OverlayCentre(), TheBoard().GetCityCentre());
    }
    // Three reductions and the solver's holds, the last of them held one frame more than it needs: the win comes
    // while the arrow is held.
    void SolveWithTheMouse() {
        // The zooms come first so that a pan frame during a hold reaches the target. The test of
        // the zoom reaching the target covers the other order.
        for (int click = 0; click < 3; ++click)
            ClickControl(Board::kZoomOut);
        // Three clicks of 17 degrees each turn the zoom valve from 0 to -51.
        EXPECT_EQ(TheBoard().GetZoomRotation(), -51);
        std::vector<std::pair<int, int>> holds = CannonSight::SolvePans(TheBoard());
        ASSERT_FALSE(holds.empty());
        // Three extra frames on the last hold keep the arrow down past the frame that reaches the
        // target.
        holds.back().second += 3;
        for (const auto &[kind, frames] : holds) {
            // No hold may start after a win, so the target must not be reached before the last
            // hold.
            ASSERT_NE(State(), 1);
            HoldControl(kind, frames);
        }
    }
};

}  // namespace

TEST_F(CannonMGTest, TheFirstVisitStartsPlayWithTheOverlayTooLargeAndOffTheCity) {
    Enter();
    EXPECT_EQ(State(), 0);
    EXPECT_EQ(Scene().GetRulesText()->GetTextKey(), L"CE_WHARF_CANNONMG_INFO");
    const BaseGameObj *city = Scene().FindObject("CE-Wharf-CannonMG_city_f");
    const BaseGameObj *overlay = Scene().FindObject(kOverlay);
    ASSERT_NE(city, nullptr);
    ASSERT_NE(overlay, nullptr);
    // The start centre is the city's divided by 1.2, and the size is the city's times 1.728 (1.2
    // cubed). For example, a city width of 930 gives 1607.04.
    EXPECT_FLOAT_EQ(overlay->GetX(), city->GetX() / 1.2f);
    EXPECT_FLOAT_EQ(overlay->GetY(), city->GetY() / 1.2f);
    EXPECT_FLOAT_EQ(overlay->GetWidth(), city->GetWidth() * 1.728f);
    EXPECT_FLOAT_EQ(overlay->GetHeight(), city->GetHeight() * 1.728f);
    const BaseGameObj *valve = Scene().FindObject("CE-Wharf-CannonMG_center-valve_f");
    ASSERT_NE(valve, nullptr);
    // The centre valve starts unturned, with its pivot Y at 1.
    EXPECT_EQ(valve->GetRotation(), 0);
    EXPECT_EQ(valve->GetPivotY(), 1);
    EXPECT_TRUE(LightsOff());
    EXPECT_FALSE(Task(380));
}

TEST_F(CannonMGTest, TheOverlayLaidOnTheCityWithTheMouseWinsTheGameAndEndsInTheMainMenu) {
    Enter();
    // The counters are read after Enter, so only this win's increments are compared, whatever
    // earlier play left in the profile.
    const int gameEvents = GetAchieveCount(6), noHintEvents = GetAchieveCount(15);
    ASSERT_NO_FATAL_FAILURE(SolveWithTheMouse());
    ExpectWon(gameEvents + 1, noHintEvents + 1);
    ExpectEnding();
    EXPECT_EQ(GetGameInt(L"IS_GAME_WIN_113", 0), 1);
}

TEST_F(CannonMGTest, APanStepsOncePerDrawnFrameWhateverTheFrameTakes) {
    // Two frame lengths, 10 ms and 50 ms, must give the same 20 steps: the pan counts drawn
    // frames, not elapsed time.
    for (unsigned int ms : {10u, 50u}) {
        SCOPED_TRACE(ms);
        Enter();
        const FPoint before = TheBoard().GetCentre();
        // A copy of the start board replays pans until its x matches the scene's within 0.01,
        // counting how many frames the scene took.
        Board expected = TheBoard();
        HoldControl(Board::kPanRight, 20, ms);
        int frames = 0;
        // The cap of 30 ends the loop when no step count matches. The check for 20 then fails.
        while (frames < 30 && std::abs(expected.GetCentre().mX - TheBoard().GetCentre().mX) > 0.01f) {
            expected.Pan(Board::kPanRight);
            ++frames;
        }
        EXPECT_EQ(frames, 20);
        EXPECT_FLOAT_EQ(TheBoard().GetCentre().mY, expected.GetCentre().mY);
        EXPECT_EQ(OverlayCentre(), TheBoard().GetCentre());
        EXPECT_GT(TheBoard().GetCentre().mX, before.mX);
        // The horizontal valve turned with it.
        EXPECT_FLOAT_EQ(Scene().FindObject("CE-Wharf-CannonMG_horizont-valve_f")->GetRotation(),
                        TheBoard().GetHorizontalValve());
    }
}

TEST_F(CannonMGTest, AZoomThatReachesTheTargetWaitsForTheNextClickWhichWinsWithoutMoving) {
    Enter();
    const std::vector<std::pair<int, int>> holds = CannonSight::SolvePans(TheBoard());
    ASSERT_FALSE(holds.empty());
    // The pans come first, at the start size, so the overlay is centred but too large. The third
    // zoom-out then brings it onto the target.
    for (const auto &[kind, frames] : holds)
        HoldControl(kind, frames);
    for (int click = 0; click < 3; ++click)
        ClickControl(Board::kZoomOut);
    ASSERT_TRUE(TheBoard().IsOnTarget());
    // Half a second with no input must not win. A target reached by a zoom waits for a further
    // click.
    Seconds(0.5f);
    EXPECT_EQ(State(), 0);
    EXPECT_FALSE(Task(380));
    // A pan-up click then wins at once.
    ClickControl(Board::kPanUp);
    EXPECT_EQ(State(), 1);
    EXPECT_TRUE(Task(380));
}

TEST_F(CannonMGTest, ASkipWinsAtOnceAsAPlayedWinDoes) {
    struct Case {
        bool hintUsed;
        int noHintEvents;
    } cases[] = {{false, 1}, {true, 0}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.hintUsed);
        // Clearing the profile in each case makes both cases start from a fresh entry rather than
        // after the first case's win.
        Profile::Instance().Clear(true);
        SetGameBool(L"IsHinteUsedAndAchiveFailed", c.hintUsed);
        Enter();
        const int gameEvents = GetAchieveCount(6), noHintEvents = GetAchieveCount(15);
        Scene().SkipGame();
        ExpectWon(gameEvents + 1, noHintEvents + c.noHintEvents);
        ExpectEnding();
    }
}

TEST_F(CannonMGTest, AResetBringsBackTheStartViewAndTheAimingValvesKeepTheirTurn) {
    Enter();
    const Board start = TheBoard();
    // Twelve right frames and five down frames leave the horizontal valve turned. The reset must
    // keep that turn.
    HoldControl(Board::kPanRight, 12);
    HoldControl(Board::kPanDown, 5);
    ClickControl(Board::kZoomOut);
    const float horizontal = TheBoard().GetHorizontalValve();
    ASSERT_NE(horizontal, 0);
    Scene().ResetGame();
    EXPECT_EQ(TheBoard().GetCentre(), start.GetCentre());
    EXPECT_EQ(OverlayCentre(), start.GetCentre());
    EXPECT_FLOAT_EQ(Scene().FindObject(kOverlay)->GetWidth(), start.GetSize().mX);
    // The centre valve returns to 0 along with the zoom.
    EXPECT_EQ(Scene().FindObject("CE-Wharf-CannonMG_center-valve_f")->GetRotation(), 0);
    EXPECT_FLOAT_EQ(Scene().FindObject("CE-Wharf-CannonMG_horizont-valve_f")->GetRotation(), horizontal);
    EXPECT_EQ(State(), 0);
}

TEST_F(CannonMGTest, AReturnMidWayStartsTheViewAfreshAndASolvedEntryGoesToTheMainMenu) {
    Enter();
    const Board start = TheBoard();
    HoldControl(Board::kPanRight, 15);
    ClickControl(Board::kZoomIn);
    // Entering again mid-way starts the view afresh: the centre is back at the start, and the zoom
    // rotation is back to 0 after the zoom-in.
    Enter();
    EXPECT_EQ(State(), 0);
    EXPECT_EQ(TheBoard().GetCentre(), start.GetCentre());
    EXPECT_EQ(TheBoard().GetZoomRotation(), 0);

    // A stored state of 1 makes the entry skip play and head for the main menu, holding mouse
    // layer 1 meanwhile.
    SetState(1);
    Enter(0.05f);
    EXPECT_EQ(Scene().GetMouseLayer(), 1);
    EXPECT_TRUE(GameFixture::ReachMainMenu(mDriver, 300));
}

TEST_F(CannonMGTest, AnArrowHeldAtItsBoundStaysShownWithItsLightsOffAndLeavingItLetsItGo) {
    Enter();
    // The start lies left of the left bound: the left arrow cannot act.
    ASSERT_FALSE(TheBoard().CanAct(Board::kPanLeft));
    // The start x, 640/1.2 ≈ 533.33, lies left of the left bound of 534 used in the board tests.
    const BaseGameObj *control = Scene().GetControl(Board::kPanLeft);
    MoveTo(control->GetX(), control->GetY());
    // Hovering an arrow that cannot act does not light it.
    EXPECT_EQ(Alpha("CE-Wharf-CannonMG_horizont-left-arrow-light_lm2"), 0);
    float x = 0, y = 0;
    Scene().SceneToScreen(control->GetX(), control->GetY(), false, x, y);
    const FPoint before = TheBoard().GetCentre();
    mDriver.MouseDown(int(x), int(y));
    // After ten held frames the arrow counts as pressed, but the centre has not moved.
    mDriver.RunFrames(10, 10, false);
    EXPECT_TRUE(Scene().GetControl(Board::kPanLeft)->IsPressed());
    EXPECT_EQ(TheBoard().GetCentre(), before);
    // The arrow image stays fully shown while its lights stay off.
    EXPECT_EQ(Alpha("CE-Wharf-CannonMG_horizont-left-arrow_f"), 255);
    EXPECT_EQ(Alpha("CE-Wharf-CannonMG_horizont-center-light_lm2"), 0);
    // The right arrow can act: under the mouse it lights, and moving off a held arrow lets it go.
    const BaseGameObj *right = Scene().GetControl(Board::kPanRight);
    MoveTo(right->GetX(), right->GetY());
    // Moving off a held arrow releases it, even with the button still down.
    EXPECT_FALSE(Scene().GetControl(Board::kPanLeft)->IsPressed());
    EXPECT_GT(Alpha("CE-Wharf-CannonMG_horizont-right-arrow-light_lm2"), 0);
    // The release comes at the left arrow's point after moving away. Two more frames must still
    // leave the centre where it was.
    mDriver.MouseUp(int(x), int(y));
    mDriver.RunFrames(2, 10, false);
    EXPECT_EQ(TheBoard().GetCentre(), before);
}

TEST_F(CannonMGTest, TheWharfsWayLeadsToThePuzzleWhoseWinEndsTheGame) {
    SetGameBool(L"CE-Wharf_Pm_isSignSet", true);
    // Been at the wharf before: no visit card holds the mouse.
    const int slot = GetCurrentSlot();
    SetCurrentSlot(2);
    SetGameInt(L"Achieve-004", 1);
    SetCurrentSlot(slot);
    App().SetAppState(CorvamereApp::kContinueScene);
    SceneManager::ChangeScene("CE-Wharf", 0);
    Seconds(1);
    ASSERT_EQ(CurrentKey(), "CE-Wharf");
    const BaseGameObj *way = Current()->FindObject("CATCHER_MG");
    ASSERT_NE(way, nullptr);
    // Clicking CATCHER_MG must leave for the puzzle within the 5 given to ExpectLeftFor.
    GameFixture::ClickObject(mDriver, *Current(), way);
    ExpectLeftFor(kPuzzle, 5);
    ASSERT_EQ(CurrentKey(), kPuzzle);
    // One second passes after arrival before any input.
    Seconds(1);
    ASSERT_NO_FATAL_FAILURE(SolveWithTheMouse());
    EXPECT_EQ(State(), 1);
    EXPECT_EQ(GetGameInt(L"IS_GAME_WIN_113", 0), 1);
    ExpectEnding();
}

}  // namespace CannonMGTests
