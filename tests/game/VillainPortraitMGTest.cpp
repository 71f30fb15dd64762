// The identikit played in the game: the sketch given through the hot spot (an empty hand, a wrong item, the sketch),
// arrows that slide the window pictures and put only their own part on the portrait, both faces found by arrow
// clicks with the sketch cards swapped between them, the closing movie and the way back to the stairway; reset,
// skip and re-entry in the middle of a level and after the win.
#include <gtest/gtest.h>

#include "MiniGameFixture.h"
#include "game/content/minigames/CH1_Spanish_Stairway_VillainPortraitMG.h"
#include "game/scenes/MotionCatcher.h"
#include "objects/CutSceneMonolog.h"
#include "walkthrough/PuzzleSolvers.h"
#include "walkthrough/WalkthroughRunner.h"

namespace VillainPortraitMGTests {

using namespace Vesk;

namespace {

using Puzzle = CH1_Spanish_Stairway_VillainPortraitMG;
using Board = VillainPortraitBoard;
using Selection = Board::Selection;

// Names of the scene objects and the game flag that the tests look up or check.
const char kParent[] = "CH1-Spanish-Stairway";
const char kSketch[] = "CH1-Spanish-Stairway-VillainPortraitMG_CH1-SKETCH-OF-SUSPECT_o";
const char kOldSketch[] = "CH1-Spanish-Stairway-VillainPortraitMG_sketch-old-poz2_a";
const char kFirstBlink[] = "CH1-Spanish-Stairway-VillainPortraitMG_final-blink_f";
const char kSecondBlink[] = "CH1-Spanish-Stairway-VillainPortraitMG_final-level2-blink_f";
const wchar_t kWin[] = L"CH1_Spanish_Stairway_VillainPortraitMG_WIN";

// Runs the real minigame scene, driven through clicks, held items and simulated time.
class VillainPortraitMGTest : public MiniGame::MiniGameTest<Puzzle> {
protected:
    VillainPortraitMGTest() : MiniGameTest("CH1-Spanish-Stairway-VillainPortraitMG") {}

    const Board &Model() { return Scene().GetBoard()->GetModel(); }
    // The object name follows the numbering ParseArrow reads: 2 * kind + 1 + direction. Hair next
    // is therefore arrow 1 and hair previous arrow 2.
    BaseGameObj *Arrow(int kind, int direction) {
        return Scene().FindObject(
            FormatString("CH1-Spanish-Stairway-VillainPortraitMG_arrow%d_f", 2 * kind + 1 + direction));
    }
    // A click on the arrow, and the wait until the scene takes input again.
    void Press(int kind, int direction) {
        ClickObject(Arrow(kind, direction));
        // 0.7 seconds covers the slide, after which the mouse layer is back at 0.
        Seconds(0.7f);
    }
    // The level's face clicked together the shorter way round each part; the press that finds it ends the
    // level at once.
    void SolveLevel() {
        std::string error;
        // The solver's error text is shown on failure, and ASSERT stops the caller through
        // ASSERT_NO_FATAL_FAILURE.
        ASSERT_TRUE(PuzzleSolving::SolvePortraitLevel(mRunner, error)) << error;
    }
    using FacePart = Puzzle::FacePart;
    FacePart *Part(int kind, bool inWindow, int variant) {
        // With inWindow true this picks the window pictures, and with false the portrait pictures.
        // at throws on a variant outside the list instead of reading past it.
        return Scene().GetBoard()->GetParts(kind, inWindow).at(variant);
    }
    // The portrait pictures that show.
    int PortraitPartsShown() {
        int shown = 0;
        for (int kind = 0; kind < Board::kKinds; ++kind)
            for (FacePart *part : Scene().GetBoard()->GetParts(kind, false))
                shown += part->GetAlpha() > 0;
        return shown;
    }
    // 640,300 is the same hot spot point that the empty-hand click uses.
    void GiveSketch() {
        Hold(L"CH1-SKETCH-OF-SUSPECT");
        ClickAt(640, 300);
    }

    // Drives the same test driver as the fixture's own clicks, for the walkthrough solver.
    WalkthroughRunner mRunner{mDriver};
};

}  // namespace

TEST_F(VillainPortraitMGTest, TheSketchGoesOnThroughTheHotSpot) {
    Enter();
    ASSERT_NE(Scene().GetApplyObj(), nullptr);
    EXPECT_EQ(Alpha(kSketch), 0);
    ClickAt(640, 300);
    EXPECT_EQ(Remark(), L"BB_CH1_SPANISH_STAIRWAY_VILLAINPORTRAITMG_SKETCH_OF_SUSPECT_MUST_BE_USED_HERE");
    // The arrows under the hot spot take no press.
    ClickObject(Arrow(Board::kHair, Board::kNext));
    EXPECT_EQ(Model().GetVariant(Board::kHair), 2);

    Hold(L"CH1-SWORD");
    ClickAt(640, 300);
    EXPECT_TRUE(IsWrongItemBubble()) << NarrowString(Remark());
    EXPECT_EQ(State(), 2);
    EXPECT_TRUE(Scene().GetInventoryPanel()->HasItem(L"CH1-SWORD"));
    Seconds(1);

    GiveSketch();
    EXPECT_TRUE(Task(65));
    EXPECT_FALSE(Task(66));
    EXPECT_EQ(State(), 0);
    EXPECT_EQ(Scene().GetApplyObj(), nullptr);
    EXPECT_EQ(Scene().GetInventoryPanel()->GetHeldItem(), L"NOTHING");
    Seconds(0.6f);
    EXPECT_EQ(Alpha(kSketch), 255);
    EXPECT_FALSE(Scene().FindObject(kSketch)->IsMouseEnabled());
    EXPECT_EQ(Alpha("CH1-Spanish-Stairway-VillainPortraitMG_clip-poz2_f"), 255);
    EXPECT_EQ(Alpha("CH1-Spanish-Stairway-VillainPortraitMG_clip-poz1_f"), 0);
    Press(Board::kHair, Board::kNext);
    EXPECT_EQ(Model().GetVariant(Board::kHair), 3);
}

// Entering in state 0 skips the sketch. Only the start variant 1 of the eyes shows in its window.
TEST_F(VillainPortraitMGTest, AnArrowSlidesItsWindowAndPutsOnlyItsOwnPartOnThePortrait) {
    SetState(0);
    Enter();
    EXPECT_EQ(PortraitPartsShown(), 0);
    for (int v = 0; v < Board::kVariants; ++v)
        EXPECT_EQ(Part(Board::kEyes, true, v)->GetAlpha(), v == 1 ? 255 : 0) << v;

    // The cases run in sequence on the same eyes window, each starting where the last one ended:
    // 1→0, 0→5 and 5→0.
    struct Case {
        const char *what;
        int direction, old, variant;
        bool fromRight;
    } cases[] = {
        {"back from 1", Board::kPrevious, 1, 0, false},
        {"back past the first", Board::kPrevious, 0, 5, false},
        {"on past the last", Board::kNext, 5, 0, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        FacePart *incoming = Part(Board::kEyes, true, c.variant);
        FacePart *outgoing = Part(Board::kEyes, true, c.old);
        ClickObject(Arrow(Board::kEyes, c.direction));
        // Mouse layer 1 during the slide blocks input. A next press brings the new picture in from
        // the right and moves the old one left, and a previous press does the reverse.
        EXPECT_EQ(Scene().GetMouseLayer(), 1);
        EXPECT_EQ(incoming->GetX() > incoming->homeX, c.fromRight);
        EXPECT_NE(incoming->GetX(), incoming->homeX);
        EXPECT_EQ(outgoing->GetX() < outgoing->homeX, c.fromRight);
        Seconds(0.7f);
        EXPECT_EQ(Scene().GetMouseLayer(), 0);
        EXPECT_FLOAT_EQ(incoming->GetX(), incoming->homeX);
        EXPECT_EQ(incoming->GetAlpha(), 255);
        EXPECT_EQ(outgoing->GetAlpha(), 0);
        EXPECT_EQ(Model().GetVariant(Board::kEyes), c.variant);
        EXPECT_EQ(Part(Board::kEyes, false, c.variant)->GetAlpha(), 255);
        EXPECT_EQ(PortraitPartsShown(), 1);
        // Eyes are stored under 2_select, hair under 0_select.
        EXPECT_EQ(GetSceneInt(L"2_select", -1), c.variant);
    }
}

// The hand is emptied first, then the sketch is given, and 0.6 seconds pass before the first
// press.
TEST_F(VillainPortraitMGTest, BothFacesFoundByArrowClicksWinAndTheMovieLeadsBackToTheStairway) {
    Enter();
    GiveSketch();
    Seconds(0.6f);
    ASSERT_NO_FATAL_FAILURE(SolveLevel());
    // The last press found the first face: the second level is set up while the sketch cards change places.
    EXPECT_EQ(Model().GetLevel(), 1);
    EXPECT_EQ(GetSceneInt(L"level", 0), 1);
    EXPECT_EQ(Model().GetSelection(), (Selection{5, 3, 4, 1, 2, 3}));
    // Input stays blocked for more than 2.2 seconds but less than 2.4 seconds while the cards
    // swap. The old sketch card ends at the sketch's x and below it in layer order.
    EXPECT_EQ(Scene().GetMouseLayer(), 1);
    EXPECT_EQ(Alpha(kFirstBlink), 255);
    Seconds(2.2f);
    EXPECT_EQ(Scene().GetMouseLayer(), 1);
    Seconds(0.2f);
    EXPECT_EQ(Scene().GetMouseLayer(), 0);
    EXPECT_EQ(PortraitPartsShown(), 0);
    const BaseGameObj *sketch = Scene().FindObject(kSketch);
    const BaseGameObj *old = Scene().FindObject(kOldSketch);
    EXPECT_FLOAT_EQ(old->GetX(), sketch->GetX());
    EXPECT_LT(old->GetLayer(), sketch->GetLayer());
    EXPECT_EQ(State(), 0);
    EXPECT_FALSE(Task(66));
    // The first blink is gone by 2.9 seconds after the solving press.
    Seconds(0.5f);
    EXPECT_EQ(Alpha(kFirstBlink), 0);

    ASSERT_NO_FATAL_FAILURE(SolveLevel());
    // The second face wins: state 1, both tasks, the win flag, the second blink and the portrait
    // catcher. The monolog starts only after 1.4 seconds, and the scene then leaves for the
    // stairway within 4 seconds.
    EXPECT_EQ(State(), 1);
    EXPECT_TRUE(Task(65));
    EXPECT_TRUE(Task(66));
    EXPECT_TRUE(GetGameBool(kWin, false));
    EXPECT_EQ(Alpha(kSecondBlink), 255);
    EXPECT_TRUE(Scene().GetCatcher("CATCHER_TAKE_PORTRAIT")->IsMouseEnabled());
    EXPECT_EQ(Scene().GetMonolog(), nullptr);
    Seconds(1.4f);
    ASSERT_NE(Scene().GetMonolog(), nullptr);
    EXPECT_EQ(Scene().GetMonolog()->GetCurrentLineKey(), L"TT_CH1_SPANISH_STAIRWAY_VILLAINPORTRAITMG_CUT_SCENE");
    ExpectLeftFor(kParent, 4);
}

TEST_F(VillainPortraitMGTest, AResetAndAReturnKeepTheLevelTheSelectionAndThePartsOnThePortrait) {
    SetState(0);
    Enter();
    // The click has already moved hair from 2 to 3 on the model, so the refused reset leaves it
    // there.
    ClickObject(Arrow(Board::kHair, Board::kNext));
    // Refused while the picture slides.
    Scene().ResetGame();
    EXPECT_EQ(Model().GetVariant(Board::kHair), 3);
    Seconds(0.7f);
    Press(Board::kNose, Board::kPrevious);
    Scene().ResetGame();
    // A reset on level 0 gives its own row and stores it. The portrait pictures need 0.6 seconds
    // to fade.
    EXPECT_EQ(Model().GetSelection(), (Selection{3, 2, 4, 3, 2, 5}));
    EXPECT_EQ(GetSceneInt(L"0_select", -1), 3);
    Seconds(0.6f);
    EXPECT_EQ(PortraitPartsShown(), 0);

    // Lips goes 2→3. Re-entering keeps the level, the selection, the one shown portrait part and
    // the matching window picture.
    Press(Board::kLips, Board::kNext);
    Enter();
    EXPECT_EQ(Model().GetLevel(), 0);
    EXPECT_EQ(Model().GetSelection(), (Selection{3, 2, 4, 3, 3, 5}));
    EXPECT_EQ(PortraitPartsShown(), 1);
    EXPECT_EQ(Part(Board::kLips, false, 3)->GetAlpha(), 255);
    EXPECT_EQ(Part(Board::kHair, true, 3)->GetAlpha(), 255);

    // Left on the second level: the sketch cards are back in their swapped places.
    ASSERT_NO_FATAL_FAILURE(SolveLevel());
    // Three seconds covers the card swap before oval goes from 3 to 2 on the second row.
    Seconds(3);
    Press(Board::kOval, Board::kPrevious);
    Enter();
    EXPECT_EQ(Model().GetLevel(), 1);
    EXPECT_EQ(Model().GetSelection(), (Selection{5, 2, 4, 1, 2, 3}));
    EXPECT_EQ(PortraitPartsShown(), 1);
    // On re-entry the swapped card places and the highlight for the old sketch are restored.
    EXPECT_FLOAT_EQ(Scene().FindObject(kOldSketch)->GetX(), Scene().FindObject(kSketch)->GetX());
    EXPECT_EQ(Alpha("CH1-Spanish-Stairway-VillainPortraitMG_lm-sketch-old-ADD_f"), 255);
    EXPECT_EQ(Alpha("CH1-Spanish-Stairway-VillainPortraitMG_lm-sk-of-susp-ADD_f"), 0);
}

TEST_F(VillainPortraitMGTest, ASkipShowsTheBlinksOfItsLevelAndLeaves) {
    struct Case {
        int level;
        int firstBlink;
    } cases[] = {{0, 255}, {1, 0}};
    // Each case clears the profile and stores the level before entering. A skip on level 0 shows
    // both blinks, and one on level 1 shows only the second.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.level);
        Profile::Instance().Clear(true);
        SetHardMode(kModeCasual);
        SetState(0);
        SetGameInt(L"CH1-Spanish-Stairway-VillainPortraitMG_level", c.level);
        Enter();
        ClickObject(Arrow(Board::kHair, Board::kNext));
        // The arrow click has started a slide, so this skip must leave the state unchanged.
        Scene().SkipGame();  // refused while the picture slides
        EXPECT_EQ(State(), 0);
        Seconds(0.7f);
        const Selection before = Model().GetSelection();
        Scene().SkipGame();
        EXPECT_EQ(State(), 1);
        EXPECT_TRUE(Task(66));
        EXPECT_TRUE(GetGameBool(kWin, false));
        // A skip wins without moving any part.
        EXPECT_EQ(Model().GetSelection(), before);
        Seconds(0.6f);
        EXPECT_EQ(Alpha(kFirstBlink), c.firstBlink);
        EXPECT_EQ(Alpha(kSecondBlink), 255);
        ExpectLeftFor(kParent, 5);
    }
}

// Entering already solved blocks input at once and leaves for the stairway within 1.5 seconds.
TEST_F(VillainPortraitMGTest, ASolvedIdentikitLeavesAtOnce) {
    SetState(1);
    Enter(0);
    EXPECT_EQ(Scene().GetMouseLayer(), 1);
    ExpectLeftFor(kParent, 1.5f);
}

}  // namespace VillainPortraitMGTests
