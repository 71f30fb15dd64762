// The mini-game base: its states in "GAME_STATE", the play time, reset and rules, the hint and skip buttons that
// take turns, and the two achievements of a solve.
#include "game/scene_bases/MiniGameSceneBase.h"

#include <gtest/gtest.h>

#include "GuidanceFixture.h"
#include "game/achievements/AchievementsViewSistem.h"
#include "game/guidance/SetSceneActive.h"
#include "game/hud/HintPanelBtn.h"
#include "game/inventory/InventoryPanel.h"
#include "game/scene_bases/MiniGamePanelSwitch.h"
#include "objects/TextML.h"

namespace MiniGameSceneBaseTests {

using namespace Vesk;

namespace {

constexpr const char *kKey = "CH1-Fountain-Trevi-FountainMG";

// ResetGame counts its calls and returns to kNotStarted, so the reset-button test can see that it
// ran.
class Puzzle : public MiniGameSceneBase {
public:
    // Built with the first part of kKey and with the keepOpen flag given by each test.
    Puzzle(EngineAppBase *app, bool keepOpen) : MiniGameSceneBase(app, "CH1-Fountain-Trevi", keepOpen) {}
    void ResetGame() override {
        ++mResets;
        SetGameState(kNotStarted);
    }
    int mResets = 0;
};

class MiniGameSceneBaseTest : public Guidance::RegistryTest {
protected:
    void SetUp() override {
        RegistryTest::SetUp();
        MiniGamePanelSwitch = false;  // as the game application has it
    }
    void TearDown() override {
        // Puts the global back to true, so the false set in SetUp does not outlast this test.
        MiniGamePanelSwitch = true;
        RegistryTest::TearDown();
    }

    // Runs the puzzle alone, names it and loads it under kKey. Two ticks let the load take effect
    // before any check.
    Puzzle &Open(bool keepOpen) {
        Puzzle &puzzle = mDriver.Run<Puzzle>(SceneDriver::kAlone, keepOpen);
        puzzle.SetSceneName(kKey);
        puzzle.LoadScene(kKey);
        mDriver.Ticks(2);
        return puzzle;
    }
    // The achievement counter in the player's records.
    int Count(int id) { return GetAchieveCount(id); }
};

}  // namespace

// "stored" is the GAME_STATE scene int after each step: playing 0, solved 1, not started 2,
// solved-to-stay-open 3.
TEST_F(MiniGameSceneBaseTest, StatesDecideTheButtonThePanelAndTheInventory) {
    struct Step {
        MiniGameSceneBase::GameState state;
        int stored;
        bool hintButton, inventoryEnabled, panelShown;
    };
    struct Case {
        const char *name;
        bool keepOpen;
        std::vector<Step> steps;
    };
    using G = MiniGameSceneBase;
    const Case cases[] = {
        {"solved and left", false,
         {{G::kPlaying, 0, false, false, true}, {G::kSolved, 1, false, false, true}}},
        {"solved, staying open", true,
         {{G::kPlaying, 0, false, false, true}, {G::kSolvedKeepOpen, 3, false, false, true}}},
        {"reset to waiting", false,
         {{G::kPlaying, 0, false, false, true}, {G::kNotStarted, 2, true, true, true}}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        Puzzle &puzzle = Open(c.keepOpen);
        EXPECT_EQ(puzzle.GetGameState(), G::kNotStarted);
        ASSERT_NE(puzzle.GetGameButton(), nullptr);
        EXPECT_TRUE(puzzle.GetGameButton()->IsHintMode());
        EXPECT_TRUE(puzzle.GetInventoryPanel()->IsEnabled());
        EXPECT_FALSE(puzzle.IsPanelShown());
        for (const Step &step : c.steps) {
            SCOPED_TRACE(step.stored);
            puzzle.SetGameState(step.state);
            mDriver.Ticks(1);
            EXPECT_EQ(GetSceneInt(L"GAME_STATE", -1), step.stored);
            EXPECT_EQ(puzzle.GetGameButton()->IsHintMode(), step.hintButton);
            EXPECT_EQ(puzzle.GetInventoryPanel()->IsEnabled(), step.inventoryEnabled);
            EXPECT_EQ(puzzle.IsPanelShown(), step.panelShown);
        }
        // Clears the stored scene values so the next case opens from a fresh state.
        Profile::Instance().Clear(false);
    }
}

TEST_F(MiniGameSceneBaseTest, APuzzleSolvedToStayOpenLoadsAsSolvedOpen) {
    // The prefix lets SetSceneInt write this puzzle's value before the puzzle exists.
    SetScenePrefix(kKey);
    SetSceneInt(L"GAME_STATE", MiniGameSceneBase::kSolvedKeepOpen);
    Puzzle &puzzle = Open(true);
    // A stored keep-open solve loads as kSolvedOpen and writes that state back. The hint button
    // and the inventory are available again.
    EXPECT_EQ(puzzle.GetGameState(), MiniGameSceneBase::kSolvedOpen);
    EXPECT_TRUE(puzzle.GetGameButton()->IsHintMode());
    EXPECT_TRUE(puzzle.GetInventoryPanel()->IsEnabled());
    EXPECT_EQ(GetSceneInt(L"GAME_STATE", -1), MiniGameSceneBase::kSolvedOpen);
}

TEST_F(MiniGameSceneBaseTest, PlayTimeGathersInSecondStepsOnlyWhilePlaying) {
    Puzzle &puzzle = Open(false);
    // Not playing yet, so these ticks add nothing to Game_Time.
    mDriver.Ticks(150);
    EXPECT_FLOAT_EQ(GetSceneFloat(L"Game_Time", 0), 0);
    puzzle.SetGameState(MiniGameSceneBase::kPlaying);
    mDriver.Ticks(250);
    // In single precision the sum first passes 1.0 at the 101st tick: each step adds 1.01.
    EXPECT_NEAR(GetSceneFloat(L"Game_Time", 0), 2.02f, 1e-4);
    // GetPlayTime holds what has not yet moved into Game_Time. 250 ticks less two steps of 101
    // leaves 48, read here as about 0.48.
    EXPECT_NEAR(puzzle.GetPlayTime(), 0.48f, 0.011f);
    puzzle.SetGameState(MiniGameSceneBase::kNotStarted);
    mDriver.Ticks(200);
    // While not started, Game_Time stays at the value it had.
    EXPECT_NEAR(GetSceneFloat(L"Game_Time", 0), 2.02f, 1e-4);
}

TEST_F(MiniGameSceneBaseTest, TheRulesWindowAndTheResetButton) {
    Puzzle &puzzle = Open(false);
    puzzle.GetRulesText()->SetText(L"Turn the wheels.");
    puzzle.SetGameState(MiniGameSceneBase::kPlaying);
    mDriver.Seconds(0.5f);
    MiniGameSceneBase::Button *info = puzzle.GetInfoButton();
    EXPECT_TRUE(info->IsMouseEnabled());
    EXPECT_FLOAT_EQ(info->GetY(), 725);

    // With 2 as the last argument the press leaves the mouse layer at 0. The call with 1 opens the
    // rules window on layer 1 after one tick.
    info->MouseDown(info, 0, 0, SceneDriver::kLeft, 2);
    EXPECT_EQ(puzzle.GetMouseLayer(), 0);
    info->MouseDown(info, 0, 0, SceneDriver::kLeft, 1);
    mDriver.Ticks(1);
    EXPECT_EQ(puzzle.GetMouseLayer(), 1);
    MiniGameSceneBase::Dialog *dialog = nullptr;
    // Finds the rules window among the objects on mouse layer 1; it must show the text set above.
    for (BaseGameObj *obj : puzzle.GetMouseLayerList(1))
        if (auto *found = dynamic_cast<MiniGameSceneBase::Dialog *>(obj))
            dialog = found;
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->GetText()->GetText(), L"Turn the wheels.");
    dialog->MouseDown(dialog, 0, 0, SceneDriver::kLeft, 1);
    // A click on the window closes it; after 0.35 s the mouse layer is 0 again.
    mDriver.Seconds(0.35f);
    EXPECT_EQ(puzzle.GetMouseLayer(), 0);

    MiniGameSceneBase::Button *reset = puzzle.GetResetButton();
    // The reset runs ResetGame at once, with no tick needed.
    reset->MouseDown(reset, 0, 0, SceneDriver::kLeft, 1);
    EXPECT_EQ(puzzle.mResets, 1);
    EXPECT_EQ(puzzle.GetGameState(), MiniGameSceneBase::kNotStarted);
    EXPECT_TRUE(puzzle.GetGameButton()->IsHintMode());
}

TEST_F(MiniGameSceneBaseTest, TheRulesWindowWritesInOpaqueBrownAndFadesInWithItsFrame) {
    Puzzle &puzzle = Open(false);
    auto *dialog = new MiniGameSceneBase::Dialog(&puzzle, L"Turn the wheels.");
    // The text is opaque brown from the start and keeps that colour while the frame fades in to
    // 255.
    EXPECT_EQ(dialog->GetText()->GetColor(), Color(56, 36, 10, 255));
    mDriver.Seconds(0.25f);
    EXPECT_EQ(dialog->GetAlpha(), 255);
    EXPECT_EQ(dialog->GetText()->GetColor(), Color(56, 36, 10, 255));
}

TEST_F(MiniGameSceneBaseTest, ASkippedPuzzleCountsNoAchievementAndItsButtonsTakeTurns) {
    Puzzle &puzzle = Open(false);
    HintPanelBtn *hint = puzzle.GetGameButton();
    puzzle.SetGameState(MiniGameSceneBase::kPlaying);
    // Starting play swaps the hint button for a different skip button and disables the hint
    // button. Within 0.2 s only one HintPanelBtn remains on layer 4.
    HintPanelBtn *skip = puzzle.GetGameButton();
    ASSERT_NE(skip, hint);
    EXPECT_FALSE(skip->IsHintMode());
    EXPECT_FALSE(hint->IsEnabled());
    mDriver.Seconds(0.2f);
    int buttons = 0;
    for (BaseGameObj *obj : puzzle.GetMouseLayerList(4))
        buttons += dynamic_cast<HintPanelBtn *>(obj) != nullptr;
    EXPECT_EQ(buttons, 1);  // the hint button is gone

    // The skip button's press: the puzzle is solved, the skip spent.
    bool hasTarget = true;
    FPoint target;
    // Asking the skip button for its target counts as its press. It gives no target, solves the
    // puzzle, spends the skip and disables the button.
    EXPECT_TRUE(puzzle.GetHintTarget(hasTarget, target));
    EXPECT_FALSE(hasTarget);
    EXPECT_EQ(puzzle.GetGameState(), MiniGameSceneBase::kSolved);
    EXPECT_TRUE(GetSceneBool(L"Is_Skip_This_MG___ACHIEVE", false));
    EXPECT_FALSE(skip->IsSkipFlag());
    EXPECT_FALSE(skip->IsMouseEnabled());
    // A skipped solve counts neither achievement 1 nor achievement 3.
    EXPECT_EQ(Count(1), 0);
    EXPECT_EQ(Count(3), 0);

    // Paused behind a window, the game button stops charging.
    SetSceneActive(&puzzle, false);
    EXPECT_FALSE(skip->IsEnabled());
    SetSceneActive(&puzzle, true);
    EXPECT_TRUE(skip->IsEnabled());
}

TEST_F(MiniGameSceneBaseTest, ASolveWithoutHelpCountsBothAchievementsOnce) {
    struct Case {
        const char *name;
        bool keepOpen;
        int playTicks;
        int fast, noSkip;  // counts afterwards
        int fastState;     // pending show-state of achievement 1
    };
    // 1000 ticks of play is fast enough for achievement 1, and 12200 is not. Staying open still
    // counts achievement 1, but not achievement 3, and its card is pending to show anywhere rather
    // than in a later scene.
    const Case cases[] = {
        {"fast", false, 1000, 1, 1, AchievementsViewSistem::kShowInLaterScene},
        {"slow", false, 12200, 0, 1, 0},
        {"fast, staying open", true, 1000, 1, 0, AchievementsViewSistem::kShowAnywhere},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        Puzzle &puzzle = Open(c.keepOpen);
        puzzle.SetGameState(MiniGameSceneBase::kPlaying);
        mDriver.Ticks(c.playTicks);
        puzzle.SetGameState(c.keepOpen ? MiniGameSceneBase::kSolvedKeepOpen : MiniGameSceneBase::kSolved);
        EXPECT_EQ(Count(1), c.fast);
        EXPECT_EQ(Count(3), c.noSkip);
        EXPECT_EQ(GetPendingCongratulationState(1), c.fastState);
        // A second solve of the same puzzle counts nothing.
        puzzle.SetGameState(MiniGameSceneBase::kPlaying);
        puzzle.SetGameState(c.keepOpen ? MiniGameSceneBase::kSolvedKeepOpen : MiniGameSceneBase::kSolved);
        EXPECT_EQ(Count(1), c.fast);
        EXPECT_EQ(Count(3), c.noSkip);
        // Clears slots 0 and 2 so the next case starts with no counts, then returns to slot 0.
        for (int slot : {0, 2}) {
            SetCurrentSlot(slot);
            Profile::Instance().Clear(false);
        }
        SetCurrentSlot(0);
    }
}

TEST_F(MiniGameSceneBaseTest, WithThePanelSwitchOnThePanelShowsWhateverTheState) {
    // With the switch on, the panel shows even before play starts, and the inventory is disabled.
    MiniGamePanelSwitch = true;
    Puzzle &puzzle = Open(false);
    EXPECT_EQ(puzzle.GetGameState(), MiniGameSceneBase::kNotStarted);
    EXPECT_TRUE(puzzle.IsPanelShown());
    EXPECT_FALSE(puzzle.GetInventoryPanel()->IsEnabled());
}

}  // namespace MiniGameSceneBaseTests
