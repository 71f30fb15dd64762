// The tool button of scene descriptions: its press looks and their way back, the click reported after the delay,
// and a mouse it ignores while the press runs or while it is disabled.
#include "game/hud/MgToolButton.h"

#include <gtest/gtest.h>

#include <cmath>

#include "GameSceneFixture.h"
#include "game/hud/MgToolButtonListener.h"
#include "game/scenes/ObjectDesc.h"

namespace MgToolButtonTests {

using namespace GameScene;
using Vesk::MgToolButton;

namespace {

// A button and its press picture, side by side.
const char kWorkbench[] = R"(
    <Image id="tool" image="IMAGE_A" pos="400 300" size="100 60" layer="3"/>
    <Image id="tool_down" image="IMAGE_A" pos="400 300" size="100 60" layer="3"/>)";

// Makes the button of its description as the crafting box does, and writes down what it reports and the
// cursors it sets.
class Workbench : public RecordingScene, public Vesk::MgToolButtonListener {
public:
    using RecordingScene::RecordingScene;

    // Only the object named "tool" becomes an MgToolButton, and it is remembered in mButton. Every
    // other description goes to the recording scene.
    Vesk::BaseGameObj *CreateObject(const std::string &id, const Vesk::ObjectDesc &desc) override {
        if (id != "tool")
            return RecordingScene::CreateObject(id, desc);
        mButton = new MgToolButton(this, this, id, desc);
        // Called with no argument; the first test expects GetToolId() to be 0 afterwards.
        mButton->SetToolId();
        return mButton;
    }
    // Every listener event becomes "what id". The suffix " (stranger)" is added when the button
    // passed in is not the one built in CreateObject.
    void OnToolClick(int id, MgToolButton *button) override { Note("click", id, button); }
    void OnToolHoverIn(int id, MgToolButton *button) override { Note("in", id, button); }
    void OnToolHoverOut(int id, MgToolButton *button) override { Note("out", id, button); }
    // Keeps only the latest cursor id, then lets the recording scene handle it too.
    void SetCursor(const std::wstring &id, float hotX, float hotY, float width, float height) override {
        mCursor = id;
        RecordingScene::SetCursor(id, hotX, hotY, width, height);
    }

    MgToolButton *mButton = nullptr;
    std::vector<std::string> mReports;
    std::wstring mCursor;

private:
    void Note(const char *what, int id, MgToolButton *button) {
        mReports.push_back(std::string(what) + " " + std::to_string(id) + (button == mButton ? "" : " (stranger)"));
    }
};

class MgToolButtonTest : public GameSceneTest {
protected:
    // Writes and loads the one-button scene. The 0.4 s lets it settle before the button is taken
    // from the scene.
    void SetUp() override {
        GameSceneTest::SetUp();
        WriteScene("Workbench", kWorkbench, {"IMAGE_A"});
        mScene = &mDriver.Run<Workbench>(SceneDriver::kAlone);
        mScene->SetSceneName("Workbench");
        mScene->LoadScene("Workbench");
        mDriver.Seconds(0.4f);
        // Fails the test if CreateObject never met "tool".
        ASSERT_NE(mScene->mButton, nullptr);
        mButton = mScene->mButton;
    }
    // Over the button, and away from it.
    void Enter() { mDriver.Hover("tool"); }
    // x 700 lies outside the 100-wide button placed at 400, whether pos is its centre or its
    // corner.
    void Leave() {
        const auto [x, y] = Pixel(700, 300);
        mDriver.Hover(x, y);
    }

    Workbench *mScene = nullptr;
    MgToolButton *mButton = nullptr;
};

}  // namespace

TEST_F(MgToolButtonTest, ItIsMadeFromItsDescriptionWithToolIdZeroFromTheOwner) {
    EXPECT_EQ(mButton->GetName(), "tool");
    EXPECT_EQ(mButton->GetLayer(), 3);
    EXPECT_EQ(mButton->GetImageId(), L"IMAGE_A");
    EXPECT_FLOAT_EQ(mButton->GetX(), 400);
    EXPECT_FLOAT_EQ(mButton->GetWidth(), 100);
    EXPECT_EQ(mButton->GetToolId(), 0);
    EXPECT_TRUE(mButton->IsEnabled());
    EXPECT_TRUE(mButton->IsMouseEnabled());
}

TEST_F(MgToolButtonTest, AReleaseOfAnyButtonBlinksTheButtonAndReportsTheClickAtOnce) {
    struct Case {
        const char *name;
        int button;
    };
    // Every mouse button must behave the same, so the same steps run for each.
    const Case cases[] = {
        {"left", SceneDriver::kLeft}, {"right", SceneDriver::kRight}, {"middle", SceneDriver::kMiddle}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts clean; the previous case ended with the press over and the mouse away.
        mScene->mReports.clear();
        Enter();
        // Hovering in is reported at once and sets the work cursor.
        EXPECT_EQ(mScene->mReports, std::vector<std::string>{"in 0"});
        EXPECT_EQ(mScene->mCursor, L"ANIM_CURSOR_WORK");

        // A press alone does nothing; the release presses.
        mDriver.Press("tool", 0, 0, c.button);
        mDriver.Ticks(1);
        EXPECT_FALSE(mButton->IsBusy());
        EXPECT_EQ(mButton->GetAlpha(), 255);
        // The release switches the cursor to the arrow and makes the button busy right away. The
        // click report needs one more tick.
        mDriver.Release("tool", 0, 0, c.button);
        EXPECT_EQ(mScene->mCursor, L"ANIM_CURSOR_ARROW");
        EXPECT_TRUE(mButton->IsBusy());
        mDriver.Ticks(1);
        EXPECT_EQ(mScene->mReports, (std::vector<std::string>{"in 0", "click 0"}));

        // Half a second out, half a second back in.
        mDriver.Seconds(0.24f);
        // With the default settings the press fades the button: about 128 at 0.24 s, near 0 at 0.5
        // s, about 128 again at 0.75 s, and back to 255 with busy cleared by about 1.02 s.
        EXPECT_NEAR(mButton->GetAlpha(), 128, 8);
        mDriver.Seconds(0.26f);
        EXPECT_LE(mButton->GetAlpha(), 16);
        mDriver.Seconds(0.25f);
        EXPECT_NEAR(mButton->GetAlpha(), 128, 16);
        EXPECT_TRUE(mButton->IsBusy());
        mDriver.Seconds(0.27f);
        EXPECT_EQ(mButton->GetAlpha(), 255);
        EXPECT_FALSE(mButton->IsBusy());
        Leave();
        // The leave comes after the press and is reported normally.
        EXPECT_EQ(mScene->mReports, (std::vector<std::string>{"in 0", "click 0", "out 0"}));
    }
}

TEST_F(MgToolButtonTest, WhileThePressRunsTheMouseIsIgnoredAndTheArrowStays) {
    Enter();
    // This first click starts the press. The reports and cursor are then cleared, so only what
    // happens during the press is checked.
    mDriver.Click("tool");
    mDriver.Ticks(1);
    mScene->mReports.clear();
    mScene->mCursor.clear();

    // A second release, a leave and an enter during the second of the press.
    mDriver.Click("tool");
    Leave();
    Enter();
    mDriver.Seconds(0.5f);
    mDriver.Click("tool", 0, 0, SceneDriver::kRight);
    mDriver.Seconds(0.5f);
    // None of the ignored events reported anything or set a cursor, and the press ended by itself
    // within the second.
    EXPECT_TRUE(mScene->mReports.empty());
    EXPECT_TRUE(mScene->mCursor.empty());
    ASSERT_FALSE(mButton->IsBusy());

    // Over again afterwards, the next release is heard.
    Leave();
    Enter();
    mDriver.Click("tool");
    mDriver.Ticks(1);
    // The leave and enter during the press were ignored, so this fresh leave reports "out" before
    // "in".
    EXPECT_EQ(mScene->mReports, (std::vector<std::string>{"out 0", "in 0", "click 0"}));
}

TEST_F(MgToolButtonTest, ADisabledButtonIgnoresHoverAndPresses) {
    // While disabled, hover and clicks give no reports, no busy state and no fade.
    mButton->SetEnabled(false);
    Enter();
    mDriver.Click("tool");
    mDriver.Seconds(0.3f);
    Leave();
    EXPECT_TRUE(mScene->mReports.empty());
    EXPECT_FALSE(mButton->IsBusy());
    EXPECT_EQ(mButton->GetAlpha(), 255);

    mButton->SetEnabled(true);
    mDriver.Click("tool");
    mDriver.Ticks(1);
    // After re-enabling, the log holds the click alone, with no "in" before it.
    EXPECT_EQ(mScene->mReports, std::vector<std::string>{"click 0"});
}

TEST_F(MgToolButtonTest, EachPressLookGoesToItsTargetAndBackOverHalfThePressTime) {
    struct Case {
        const char *name;
        int flags;
        float pressTime, clickDelay;
        float x, y, width, height, angle;  // at half the press time
        int alpha, pictureAlpha;
    };
    // The expected values are at half the press time. The fade case delays its click to 0.7 s,
    // later than its half at 0.5 s. Every other case clicks at once.
    const Case cases[] = {
        {"turn", MgToolButton::kPressRotate, 1.0f, 0, 400, 300, 100, 60, 30, 255, 0},
        {"move", MgToolButton::kPressMove, 1.0f, 0, 405, 310, 100, 60, 0, 255, 0},
        {"resize", MgToolButton::kPressResize, 0.4f, 0, 400, 300, 80, 40, 0, 255, 0},
        {"fade swap with a later click", MgToolButton::kPressFade, 1.0f, 0.7f, 400, 300, 100, 60, 0, 0, 255},
        {"all at once", MgToolButton::kPressRotate | MgToolButton::kPressMove | MgToolButton::kPressResize |
                            MgToolButton::kPressFade,
         0.6f, 0, 405, 310, 80, 40, 30, 0, 255},
    };
    Vesk::BaseGameObj *picture = mScene->FindObject("tool_down");
    ASSERT_NE(picture, nullptr);
    // The press picture starts hidden; only a fade press raises it to 255.
    picture->SetAlpha(0);
    // All cases share the same press targets; the flags choose which targets a case uses.
    mButton->SetPressImage(picture);
    mButton->SetPressPos(405, 310);
    mButton->SetPressSize(80, 40);
    mButton->SetPressAngle(30);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        mScene->mReports.clear();
        mButton->SetPressFlags(c.flags);
        mButton->SetPressTime(c.pressTime);
        mButton->SetClickDelay(c.clickDelay);
        mDriver.Click("tool");
        // Nearly there just before the half: the tweens run on drawn frames, a tick or two behind.
        mDriver.Seconds(c.pressTime / 2 - 0.01f);
        // The tolerance is 15 % of the distance from home plus 0.01. A width going 100 to 80 may
        // be off by 3.01. A value whose target is its home must stay within 0.01.
        const auto nearly = [](float value, float target, float home) {
            EXPECT_NEAR(value, target, 0.15f * std::abs(target - home) + 0.01f);
        };
        nearly(mButton->GetX(), c.x, 400);
        nearly(mButton->GetY(), c.y, 300);
        nearly(mButton->GetWidth(), c.width, 100);
        nearly(mButton->GetHeight(), c.height, 60);
        nearly(mButton->GetRotation(), c.angle, 0);
        nearly(float(mButton->GetAlpha()), float(c.alpha), 255);
        nearly(float(picture->GetAlpha()), float(c.pictureAlpha), 0);
        // One report by the half only when the click delay is earlier than it. In the fade case
        // 0.7 ≥ 0.5, so there are none yet.
        EXPECT_EQ(mScene->mReports.size(), c.clickDelay < c.pressTime / 2 ? 1u : 0u);
        // This brings the total to pressTime + 0.02 s, past both the end of the press and any
        // click delay.
        mDriver.Seconds(c.pressTime / 2 + 0.03f);
        EXPECT_EQ(mScene->mReports, std::vector<std::string>{"click 0"});
        EXPECT_FALSE(mButton->IsBusy());
        EXPECT_FLOAT_EQ(mButton->GetX(), 400);
        EXPECT_FLOAT_EQ(mButton->GetY(), 300);
        EXPECT_FLOAT_EQ(mButton->GetWidth(), 100);
        EXPECT_FLOAT_EQ(mButton->GetHeight(), 60);
        EXPECT_FLOAT_EQ(mButton->GetRotation(), 0);
        EXPECT_EQ(mButton->GetAlpha(), 255);
        EXPECT_EQ(picture->GetAlpha(), 0);
    }
}

}  // namespace MgToolButtonTests
