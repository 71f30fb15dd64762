// The tutorial's step registry with its listeners and per-profile switches, and a step shown in a running scene:
// the text box, the arrow at the target and the cover that lets presses through only at the target.
#include "game/state/Tutorial.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "GameFixture.h"
#include "GameSceneFixture.h"
#include "GuidanceFixture.h"
#include "game/frontend/widgets/ButtonWithText.h"
#include "game/guidance/TutorialArrow.h"
#include "game/guidance/TutorialInfoDlg.h"
#include "game/guidance/TutorialListenerObj.h"
#include "game/guidance/TutorialReCover.h"
#include "game/state/TutorialListener.h"
#include "objects/TextML.h"

namespace TutorialTests {

using namespace Vesk;
using namespace Vesk::Tutorial;

namespace {

// Writes down every notification it gets.
class Recorder : public TutorialListener {
public:
    // Each start is logged as "step N" and each end as "done N". The step's text argument is
    // dropped, so cases compare plain strings only.
    void OnTutorialStep(int step, std::string) override { mHeard.push_back("step " + std::to_string(step)); }
    void OnTutorialStepDone(int step) override { mHeard.push_back("done " + std::to_string(step)); }
    std::vector<std::string> mHeard;
};

// SetUp registers the recorder for each test. TearDown removes it and clears the active steps and
// the box flag, but it does not re-enable disabled steps, so a test that needs steps on must
// enable them itself.
class TutorialRegistryTest : public testing::Test {
protected:
    void SetUp() override { AddListener(&mRecorder); }
    void TearDown() override {
        RemoveListener(&mRecorder);
        ClearActiveSteps();
        ClearDialogShown();
    }

    // Scans 0..kLastStep inclusive, so the result is in ascending step order whatever order the
    // steps were triggered in; the cases' expected lists rely on this.
    std::vector<int> ActiveSteps() {
        std::vector<int> steps;
        for (int step = 0; step <= kLastStep; ++step)
            if (IsStepActive(step))
                steps.push_back(step);
        return steps;
    }

    Guidance::PlayerStore mPlayer;
    Recorder mRecorder;
};

}  // namespace

TEST_F(TutorialRegistryTest, StepsStartAndEndOnlyFromTheRightStateAndTellTheListeners) {
    struct Case {
        const char *name;
        // Notifications raised here are wiped before the action runs, so only the action's
        // notifications are compared.
        std::function<void()> before;  // run before recording starts
        std::function<void()> action;
        std::vector<std::string> heard;
        std::vector<int> active;
        bool dialogShown;
    };
    // In "completing an active step clears it", steps 3 and 9 run and the box flag is set;
    // Complete(9) reports "done 9", leaves {3} and clears the flag, whereas completing an idle
    // step leaves the flag set. In the last case, 12 was triggered before 4, yet DisableAll
    // reports "done 4" then "done 12": ascending step order.
    const Case cases[] = {
        {"an idle step starts", [] {}, [] { Trigger(3, ""); }, {"step 3"}, {3}, false},
        {"a disabled step does not", [] { DisableStep(3); }, [] { Trigger(3, ""); }, {}, {}, false},
        {"an active step does not again", [] { Trigger(3, ""); }, [] { Trigger(3, ""); }, {}, {3}, false},
        {"a step enabled again fires", [] { DisableStep(3); }, [] { EnableStep(3); Trigger(3, ""); }, {"step 3"},
         {3}, false},
        {"completing an idle step leaves the box flag", [] { SetDialogShown(); }, [] { Complete(3); }, {}, {}, true},
        {"completing an active step clears it",
         [] { Trigger(3, ""); Trigger(9, ""); SetDialogShown(); }, [] { Complete(9); }, {"done 9"}, {3}, false},
        {"completing does not disable", [] { Trigger(3, ""); Complete(3); }, [] { Trigger(3, ""); }, {"step 3"},
         {3}, false},
        {"clearing tells nobody", [] { Trigger(3, ""); Trigger(5, ""); }, [] { ClearActiveSteps(); }, {}, {}, false},
        {"disabling all ends the active steps in order",
         [] { Trigger(12, ""); Trigger(4, ""); SetDialogShown(); }, [] { DisableAll(); }, {"done 4", "done 12"}, {},
         false},
    };
    // Every case starts from all steps enabled, none active and the box flag cleared, so no case
    // depends on the one before it.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        for (int step = 0; step <= kLastStep; ++step)
            EnableStep(step);
        ClearActiveSteps();
        ClearDialogShown();
        c.before();
        mRecorder.mHeard.clear();
        c.action();
        EXPECT_EQ(mRecorder.mHeard, c.heard);
        EXPECT_EQ(ActiveSteps(), c.active);
        // IsActive must be true exactly when some step runs, and GetFirstActiveStep must give the
        // smallest active step, or -1 when none runs.
        EXPECT_EQ(IsActive(), !c.active.empty());
        EXPECT_EQ(GetFirstActiveStep(), c.active.empty() ? -1 : c.active.front());
        EXPECT_EQ(IsDialogShown(), c.dialogShown);
    }
}

// Since the loop expects 1 for every step up to kLastStep, the check that key 19 stays at its
// default 0 also requires kLastStep to be below 19.
TEST_F(TutorialRegistryTest, DisableAllSwitchesEveryStepOffForGoodAndTheSwitchSurvivesAReload) {
    Trigger(0, "");
    Trigger(18, "");
    DisableAll();
    for (int step = 0; step <= kLastStep; ++step) {
        SCOPED_TRACE(step);
        EXPECT_EQ(GetGameInt(WidenString(FormatString("TUTORIAL_DISABLED_%d", step)), 0), 1);
    }
    EXPECT_FALSE(IsActive());
    EXPECT_EQ(GetGameInt(L"TUTORIAL_DISABLED_19", 0), 0);

    // After DisableAll, enabling step 7 and reloading the store must leave 6 off and 7 on, so the
    // enable is stored too; the later Trigger(6) is ignored.
    EnableStep(7);
    mPlayer.Reload();
    EXPECT_TRUE(IsStepDisabled(6));
    EXPECT_FALSE(IsStepDisabled(7));
    Trigger(6, "");
    Trigger(7, "");
    EXPECT_EQ(ActiveSteps(), std::vector<int>{7});
}

// The second listener is added twice but must hear "step 2" only once. Once removed, it misses
// "done 2", while the fixture's recorder hears both in order.
TEST_F(TutorialRegistryTest, ListenersHearStepsInOrderOnceEachUntilTheyLeave) {
    Recorder second;
    AddListener(&second);
    AddListener(&second);
    Trigger(2, "");
    RemoveListener(&second);
    Complete(2);
    EXPECT_EQ(second.mHeard, std::vector<std::string>{"step 2"});
    EXPECT_EQ(mRecorder.mHeard, (std::vector<std::string>{"step 2", "done 2"}));
}

namespace {

// Step 7 of a test scene: a cover with a hole over the catcher, a box over the cover, and an arrow from above onto
// the catcher.
class StepListener : public TutorialListenerObj {
public:
    StepListener(VeskScene *scene, BaseGameObj *target) : TutorialListenerObj(scene), mTarget(target) {}

    void OnTutorialStep(int step, std::string) override {
        if (step != kStep)
            return;
        // While covered, the test expects the target on layer 0; after CloseTutorialObjects it
        // expects the target back on its own layer 5.
        CoverAllBut(mTarget, 4, 0);
        ShowInfoDlg(640, 560, L"TT_TUTORIAL_DLG_CAPTION", 4, 0);
        // The arrow runs from 200 above the target's centre down to the centre. The test expects
        // rotation 90, x 400 and a centre of 300 - 139.5/2 - 10, so the tip stops 10 short of the
        // end point.
        ShowArrow(mTarget->GetX(), mTarget->GetY() - 200, mTarget->GetX(), mTarget->GetY(), 10, 4);
    }
    // Only this listener's own step closes the objects; ending another step, such as 3 in the
    // scene test, leaves the box, arrow and cover in place.
    void OnTutorialStepDone(int step) override {
        if (step == kStep)
            CloseTutorialObjects();
    }

    static constexpr int kStep = 7;

private:
    BaseGameObj *mTarget;
};

class TutorialSceneTest : public GameScene::GameSceneTest {
protected:
    // Clears the registry's active steps and box flag before the base fixture tears the scene
    // down.
    void TearDown() override {
        ClearActiveSteps();
        ClearDialogShown();
        GameSceneTest::TearDown();
    }

    // Clicks the object's centre in the window.
    void ClickAt(const BaseGameObj *obj) {
        // Maps the object's centre through its mouse layer to window coordinates, clicks there and
        // advances one tick before the caller checks the results.
        const auto [x, y] = mDriver.ScreenPoint(obj->GetX(), obj->GetY(), obj->GetMouseLayer());
        mDriver.Click(x, y);
        mDriver.Ticks(1);
    }

    Guidance::PlayerStore mPlayer;
};

}  // namespace

TEST_F(TutorialSceneTest, AStepShowsItsBoxArrowAndCoverAndPassesOnlyTheTargetsClicks) {
    WriteScene("Yard", R"(<CatcherClick id="CATCHER_A" pos="400 300" size="100 100" layer="5"/>
                          <CatcherClick id="CATCHER_B" pos="900 300" size="100 100" layer="5"/>)");
    GameScene::RecordingScene &scene = Open("Yard");
    BaseGameObj *target = scene.FindObject("CATCHER_A");
    ASSERT_NE(target, nullptr);
    auto *listener = new StepListener(&scene, target);

    Trigger(StepListener::kStep, "");
    // The box is looked up only after three ticks have run.
    mDriver.Ticks(3);
    TutorialInfoDlg *dlg = listener->GetInfoDlg();
    ASSERT_NE(dlg, nullptr);
    EXPECT_TRUE(IsDialogShown());
    // Expected layout for a box placed at 640, 560: Skip at x 540 and Continue at x 740, 100
    // either side of the box's x, with Continue at y 710, 150 below the box's y.
    EXPECT_FLOAT_EQ(dlg->GetWidth(), 413);
    EXPECT_FLOAT_EQ(dlg->GetHeight(), 252);
    EXPECT_EQ(dlg->GetCaption()->GetTextKey(), L"TT_TUTORIAL_DLG_CAPTION");
    EXPECT_TRUE(dlg->GetText()->IsVisible());
    EXPECT_GT(dlg->GetText()->GetHeight(), 0);
    EXPECT_LE(dlg->GetText()->GetHeight(), 163);
    EXPECT_EQ(dlg->GetSkipButton()->GetLabel()->GetTextKey(), L"TT_SKIP_TUTORIAL_BTN");
    EXPECT_FLOAT_EQ(dlg->GetSkipButton()->GetX(), 540);
    EXPECT_FLOAT_EQ(dlg->GetContinueButton()->GetX(), 740);
    EXPECT_FLOAT_EQ(dlg->GetContinueButton()->GetY(), 710);

    // Pointing down onto the catcher, its tip 10 short of the centre.
    TutorialArrow *arrow = listener->GetArrow();
    ASSERT_NE(arrow, nullptr);
    EXPECT_NEAR(arrow->GetRotation(), 90, 1e-3);
    EXPECT_NEAR(arrow->GetX(), 400, 1e-3);
    EXPECT_NEAR(arrow->GetY(), 300 - 139.5f / 2 - 10, 1e-3);
    EXPECT_EQ(target->GetLayer(), 0);

    // Outside the hole a click is swallowed, inside it reaches the catcher.
    ClickAt(scene.FindObject("CATCHER_B"));
    EXPECT_TRUE(scene.mLog.empty()) << scene.mLog.front();
    ClickAt(target);
    EXPECT_EQ(scene.mLog, std::vector<std::string>{"click CATCHER_A ok"});

    // Continue ends the smallest running step, here one the box is not about; then the box's own.
    Trigger(3, "");
    // Steps 3 and 7 both run now. This first Continue must end step 3 and keep the same box object
    // for step 7.
    ClickAt(dlg->GetContinueButton());
    EXPECT_FALSE(IsStepActive(3));
    EXPECT_TRUE(IsStepActive(StepListener::kStep));
    ASSERT_EQ(listener->GetInfoDlg(), dlg);
    // Then the listener takes everything away and the catcher goes back to its layer.
    ClickAt(dlg->GetContinueButton());
    EXPECT_FALSE(IsActive());
    EXPECT_FALSE(IsDialogShown());
    EXPECT_EQ(listener->GetInfoDlg(), nullptr);
    EXPECT_EQ(listener->GetArrow(), nullptr);
    EXPECT_EQ(listener->GetCover(), nullptr);
    EXPECT_EQ(target->GetLayer(), 5);
    EXPECT_FALSE(IsStepDisabled(StepListener::kStep));
    scene.mLog.clear();
    ClickAt(scene.FindObject("CATCHER_B"));
    EXPECT_EQ(scene.mLog, std::vector<std::string>{"click CATCHER_B ok"});
    // Every missing line reported by the game must mention default.xml.
    for (const std::string &line : GameFixture::MissingLines(mDriver.Game()))
        EXPECT_NE(line.find("default.xml"), std::string::npos) << line;  // the store reads no defaults of its own
}

TEST_F(TutorialSceneTest, SkipSwitchesTheTutorialOffAndClosesTheStep) {
    WriteScene("Yard", R"(<CatcherClick id="CATCHER_A" pos="400 300" size="100 100" layer="5"/>)");
    GameScene::RecordingScene &scene = Open("Yard");
    auto *listener = new StepListener(&scene, scene.FindObject("CATCHER_A"));
    Trigger(StepListener::kStep, "");
    mDriver.Ticks(3);
    ASSERT_NE(listener->GetInfoDlg(), nullptr);
    ClickAt(listener->GetInfoDlg()->GetSkipButton());
    EXPECT_FALSE(IsActive());
    EXPECT_EQ(listener->GetInfoDlg(), nullptr);
    EXPECT_EQ(listener->GetCover(), nullptr);
    // Skip must disable every step from 0 to kLastStep and close the open step; afterwards, clicks
    // reach the catcher again.
    for (int step = 0; step <= kLastStep; ++step)
        EXPECT_TRUE(IsStepDisabled(step)) << step;
    ClickAt(scene.FindObject("CATCHER_A"));
    EXPECT_EQ(scene.mLog, std::vector<std::string>{"click CATCHER_A ok"});
}

}  // namespace TutorialTests
