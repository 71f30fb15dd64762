// The loading screen in the real game over the generated data tree, made as the first video's end makes it: the
// bar's reveal over 3 s, the loading at 0.8 s, and which clicks hand over to the main menu.
#include <gtest/gtest.h>

#include <thread>

#include "GameFixture.h"
#include "SceneDataFixture.h"
#include "core/Buffer.h"
#include "game/frontend/app_screens/LoadingScene.h"
#include "game/frontend/app_screens/MainMenuScene.h"
#include "game/frontend/widgets/GuideData.h"
#include "kit/WindowEvent.h"
#include "media/EngineImage.h"
#include "media/HeldDecoder.h"
#include "media/ResourceManager.h"
#include "objects/AnimSprite.h"

namespace LoadingSceneTests {

using namespace Vesk;

namespace {

class LoadingSceneTest : public GameFixture::GameTest {
protected:
    // The loading screen without the logos and the first video before it.
    LoadingScene &Open() {
        StartGame();
        App().OnFakeWidgetDone();
        App().OnMovieEnd();
        mDriver.RunFrames(1);
        const std::vector<LoadingScene *> screens = GameFixture::WidgetsOf<LoadingScene>(App());
        EXPECT_EQ(screens.size(), 1u);
        mLoading = screens.empty() ? nullptr : screens[0];
        return *mLoading;
    }
    // Frames until the screen's clock has reached the time.
    void RunTo(float seconds) {
        while (mLoading->GetRealClock() < seconds - 0.005)
            mDriver.RunFrames(1);
    }
    void Press(bool right, bool twice) {
        const int x = App().GetWidth() / 2, y = App().GetHeight() / 2;
        const int button = right ? KIT_MB_RIGHT : KIT_MB_LEFT;
        mDriver.MouseMove(x, y);
        mDriver.RunFrames(1);
        if (twice) {
            // The second press of a double click alone: the first one is a single click.
            WindowEvent event;
            event.type = KIT_EVENT_DBLCLICK;
            event.mouseX = x;
            event.mouseY = y;
            event.button = button;
            mDriver.Send(event);
        } else {
            mDriver.MouseDown(x, y, button);
        }
        mDriver.MouseUp(x, y, button);
        mDriver.RunFrames(2);
    }

    // Sound goes to the loopback device, whatever the machine has.
    SceneData::LoopbackSound mSound;
    LoadingScene *mLoading = nullptr;
};

TEST_F(LoadingSceneTest, TheBarRevealsTheStickFromTheLeftIn3Seconds) {
    LoadingScene &loading = Open();
    struct Case {
        float at;
        float left, width;  // of the stick's clip
        bool loaded, clickText;
    } cases[] = {
        {0.5f, 305, 693 * 0.5f / 3, false, false},
        {1.5f, 305, 693 * 1.5f / 3, true, false},
        {3.1f, 305, 693, true, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.at);
        RunTo(c.at);
        const FRect &clip = loading.GetStick()->GetClipRect();
        EXPECT_TRUE(loading.GetStick()->HasClipRect());
        EXPECT_NEAR(clip.mX, c.left, 0.5f);
        EXPECT_NEAR(clip.mWidth, c.width, 5.0f);
        EXPECT_EQ(App().GetResourceManager()->GetImageRes(L"IMAGE_MainMenu_background_jpg") != nullptr, c.loaded);
        EXPECT_EQ(!GuideData::Instance().chapters.empty(), c.loaded);
        EXPECT_EQ(loading.GetClickText()->IsVisible(), c.clickText);
        EXPECT_EQ(loading.GetLoadingText()->IsVisible(), !c.clickText);
    }
    EXPECT_EQ(GameFixture::MissingLines(mDriver), std::vector<std::string>());
}

TEST_F(LoadingSceneTest, OnlyALeftSingleClickAfterTheBarIsFullLeavesForTheMainMenu) {
    Open();
    struct Case {
        const char *what;
        float at;
        bool right, twice;
        bool leaves;
    } cases[] = {
        {"a click at once", 0.1f, false, false, false},
        {"a click once the loading is done, before the bar is full", 2.0f, false, false, false},
        {"a right click", 3.2f, true, false, false},
        {"a double click", 3.4f, false, true, false},
        {"a left click", 3.6f, false, false, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        RunTo(c.at);
        Press(c.right, c.twice);
        EXPECT_EQ(App().GetMainMenuScene() != nullptr, c.leaves);
        EXPECT_EQ(GameFixture::WidgetsOf<LoadingScene>(App()).empty(), c.leaves);
    }
    mDriver.RunFrames(10);
    EXPECT_EQ(GameFixture::WidgetsOf<MainMenuScene>(App()).size(), 1u);
}

// A scene that shows a font for the first time would read it in the frame that builds it: the screen opens them
// while the bar runs, and one that cannot open leaves no error behind for the menu's loading.
TEST_F(LoadingSceneTest, TheFontsOpenBeforeTheLoadingAndABrokenOneDoesNotFailIt) {
    StartGame();
    ResourceManager &resources = *App().GetResourceManager();
    const std::string manifest =
        R"(<ResourceManifest><Resources id="extra"><Font id="FONT_GONE" path="fonts/gone.xml" size="20"/>)"
        R"(</Resources></ResourceManifest>)";
    Buffer buffer;
    buffer.SetData(manifest.data(), manifest.size());
    ASSERT_TRUE(resources.ParseResourcesBuffer(buffer, L"extra.xml"));
    const size_t closed = resources.FontsToOpen().size();
    EXPECT_GT(closed, 3u);
    App().OnFakeWidgetDone();
    App().OnMovieEnd();
    mDriver.RunFrames(1);
    ASSERT_EQ(GameFixture::WidgetsOf<LoadingScene>(App()).size(), 1u);
    mLoading = GameFixture::WidgetsOf<LoadingScene>(App())[0];
    mDriver.RunFrames(1);
    EXPECT_LT(resources.FontsToOpen().size(), closed);
    EXPECT_GT(resources.FontsToOpen().size(), 1u) << "one font a frame, not all at once";
    RunTo(1.0f);
    EXPECT_EQ(resources.FontsToOpen(), std::vector<std::wstring>{L"FONT_GONE"});
    EXPECT_EQ(resources.GetErrorText(), L"");
    EXPECT_NE(resources.GetImageIfLoaded(L"IMAGE_MainMenu_background_jpg").Get(), nullptr);
}

TEST_F(LoadingSceneTest, TheMenusPicturesDecodeOffTheFrameWhileTheBarRuns) {
    StartGame();
    App().OnFakeWidgetDone();
    HeldDecoder held;
    PredecoderSettings windowed(0, true);  // the frames go on as a window's would
    App().OnMovieEnd();
    mDriver.RunFrames(1);
    ASSERT_EQ(GameFixture::WidgetsOf<LoadingScene>(App()).size(), 1u);
    mLoading = GameFixture::WidgetsOf<LoadingScene>(App())[0];
    ResourceManager &resources = *App().GetResourceManager();
    RunTo(2.0f);
    EXPECT_EQ(held.Decoded(), 0);
    EXPECT_EQ(resources.GetImageRes(L"IMAGE_MainMenu_background_jpg"), nullptr);
    held.Release();
    for (int frame = 0; frame < 2000 && !resources.GetImageRes(L"IMAGE_MainMenu_background_jpg"); ++frame)
        mDriver.RunFrames(1);
    EngineImage *background = resources.GetImageIfLoaded(L"IMAGE_MainMenu_background_jpg").Get();
    ASSERT_NE(background, nullptr);
    EXPECT_GT(background->GetWidth(), 0);
    EXPECT_GT(held.Decoded(), 0);
    EXPECT_FALSE(held.AskedOn(std::this_thread::get_id()));
    EXPECT_FALSE(held.TimedOut());
    mDriver.RunFrames(2);
    RunTo(3.1f);
    EXPECT_TRUE(mLoading->GetClickText()->IsVisible());
    EXPECT_EQ(GameFixture::MissingLines(mDriver), std::vector<std::string>());
}

}  // namespace

}  // namespace LoadingSceneTests
