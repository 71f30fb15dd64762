// The settings window in the game application: a knob's place gives its volume, clamped to the track, applied
// at once and kept in "settings.xml"; the full-screen and custom-cursor checks switch the window and the
// cursors and come back from the settings file at the next start; a screen too small for a window keeps full
// screen; closing gives the scene its mouse layer back and tells the listener once.
#include "game/frontend/menus/SettingsScene.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>

#include "GameFixture.h"
#include "core/EngineProperties.h"
#include "core/EnginePropertiesParser.h"
#include "core/Strings.h"
#include "game/frontend/menus/SettingsListener.h"
#include "game/frontend/widgets/ButtonWithText.h"
#include "game/frontend/widgets/InfoDlg.h"
#include "game/scenes/XmlScene.h"
#include "kit/KitWindow.h"
#include "objects/VeskScene.h"
#include "support/TestFiles.h"

namespace SettingsSceneTests {

using namespace Vesk;

namespace {

// Counts OnSettingsClosed calls. The close-button test reads mCount to check that a second click
// on the closing window tells the listener nothing more.
class Closings : public SettingsListener {
public:
    void OnSettingsClosed() override { ++mCount; }
    int mCount = 0;
};

// A game application whose screen has no room for its window.
class FullScreenOnlyApp : public CorvamereApp {
public:
    // Sets mForcedFullScreen and then leaves windowed mode. The app is therefore already full
    // screen, with the flag set, when the settings window opens over it.
    void ForceFullScreen() {
        mForcedFullScreen = true;
        SetWindowed(false);
    }
};

// The game application with a bare screen of its own, on which the test opens the window.
class SettingsRun {
public:
    // The factory builds a FullScreenOnlyApp or a CorvamereApp. Any settings text passed in is
    // written as settings.xml into the app data folder before Start, so the app reads it at start.
    // The check test uses this to start a second run from the first run's file. If Start fails,
    // the constructor returns with mStarted false and mScene null, so every test asserts mStarted
    // before it touches the scene.
    explicit SettingsRun(const std::string &settingsFile = std::string(), bool fullScreenOnly = false)
        : mDriver([fullScreenOnly]() -> std::unique_ptr<EngineAppBase> {
              if (fullScreenOnly)
                  return std::make_unique<FullScreenOnlyApp>();
              return std::make_unique<CorvamereApp>();
          }) {
        // An empty string writes no file, so the default run starts without saved settings.
        if (!settingsFile.empty()) {
            EXPECT_TRUE(TestFiles::writeFile(mDriver.AppDataFolder() + "settings.xml", settingsFile));
        }
        EXPECT_TRUE(GameFixture::LinkDataTree(mDriver.ProgramFolder()));
        mStarted = mDriver.Start();
        if (!mStarted)
            return;
        GameFixture::PassFirstVideo(mDriver);
        mScene = new XmlScene(&App());
        // The scene covers the whole window, so At can map scene units onto window pixels wherever
        // the tests aim.
        mScene->Resize(0, 0, App().GetWidth(), App().GetHeight());
        App().GetWidgetManager()->AddWidget(mScene);
        mDriver.RunFrames(2);
    }

    CorvamereApp &App() { return mDriver.App<CorvamereApp>(); }
    SettingsScene *Open(SettingsListener *listener = nullptr) {
        // The third argument is true exactly when no listener is passed. The close-button test
        // sees the scene's mouse layer at 2 while the window is open. Forty frames run before the
        // window is returned, so a test finds it in place before it reads or presses its controls.
        auto *window = new SettingsScene(mScene, 2, listener == nullptr, listener);
        mDriver.RunFrames(40);
        return window;
    }
    // SceneToScreen gives float pixels, which are cut to int here. That rounding is why the drag
    // test allows a volume off by one inside the track.
    std::pair<int, int> At(float x, float y) const {
        float px = 0, py = 0;
        mScene->SceneToScreen(x, y, true, px, py);
        return {int(px), int(py)};
    }
    // The pointer moves before the press so the press lands on what it hovers. One frame lets the
    // scene handle the press before the next event.
    void Press(float x, float y) {
        const auto [px, py] = At(x, y);
        mDriver.MouseMove(px, py);
        mDriver.MouseDown(px, py);
        mDriver.RunFrames(1);
    }
    void Release(float x, float y) {
        const auto [px, py] = At(x, y);
        mDriver.MouseUp(px, py);
        mDriver.RunFrames(1);
    }
    // Presses and releases at the object's own X and Y, so a control is hit only if that point
    // lies in its hot area.
    void Click(const BaseGameObj *obj) {
        Press(obj->GetX(), obj->GetY());
        Release(obj->GetX(), obj->GetY());
    }
    // Presses on the knob and moves along its row to toX. A frame runs so the move is handled
    // while the button is down, then the release comes at the same spot. The knob's Y never
    // changes.
    void DragKnob(AnimSprite *knob, float toX) {
        Press(knob->GetX(), knob->GetY());
        const auto [px, py] = At(toX, knob->GetY());
        mDriver.MouseMove(px, py);
        mDriver.RunFrames(1);
        Release(toX, knob->GetY());
    }

    GameDriver mDriver;
    bool mStarted = false;
    XmlScene *mScene = nullptr;
};

// Parses the file into a fresh property set. The lookups below pass -1 as their default, so a key
// missing from the file fails the check rather than matching.
EngineProperties SettingsFile(const std::string &path) {
    EngineProperties properties;
    EnginePropertiesParser(&properties).ParsePropertiesFile(WidenString(path));
    return properties;
}

TEST(SettingsSceneTest, AKnobsPlaceGivesItsVolumeClampedToTheTrack) {
    struct Case {
        float x;
        int volume;
    };
    // The cases fit a track from x 518 to 759, 241 units long. 578.25 lies 60.25 in, a quarter,
    // giving 25; 600 lies 82 in, about 0.34, giving 34. 400 and 900 are clamped to 0 and 100.
    const Case cases[] = {{400, 0}, {518, 0}, {578.25f, 25}, {600, 34}, {638.5f, 50}, {759, 100}, {900, 100}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.x);
        EXPECT_EQ(SettingsScene::VolumeAtX(c.x), c.volume);
    }
    // The knob place computed for a volume must read back as the same volume.
    for (int volume : {0, 33, 50, 100})
        EXPECT_EQ(SettingsScene::VolumeAtX(SettingsScene::KnobXForVolume(volume)), volume) << volume;
}

TEST(SettingsSceneTest, DraggedKnobsSetTheVolumesAtOnceAndTheSettingsFileKeepsThem) {
    std::string path;
    std::pair<int, int> written;  // sound and voice
    {
        SettingsRun run;
        ASSERT_TRUE(run.mStarted);
        path = run.mDriver.AppDataFolder() + "settings.xml";
        // All three volumes start at 50, so each drag moves away from a known value.
        run.App().SetGlobalSoundVolume(50, false);
        run.App().SetGlobalMusicVolume(50, false);
        run.App().SetVoiceVolume(50);
        SettingsScene *window = run.Open();
        // Window pixels are coarser than scene units: inside the track a knob lands within a unit of its aim.
        struct Case {
            int slider;
            float toX;
            int volume;  // afterwards, give or take one inside the track
        };
        // The last case drags sound a second time, so the file should end with about 25 for sound,
        // 0 for music and about 34 for voice.
        const Case cases[] = {
            {SettingsScene::kSoundSlider, 900, 100}, {SettingsScene::kMusicSlider, 100, 0},
            {SettingsScene::kVoiceSlider, 600, 34},  {SettingsScene::kSoundSlider, 578.25f, 25},
        };
        // Any slider that is neither sound nor music is read as voice.
        const auto volumeOf = [&run](int slider) {
            return slider == SettingsScene::kSoundSlider   ? run.App().GetGlobalSoundVolume()
                   : slider == SettingsScene::kMusicSlider ? run.App().GetGlobalMusicVolume()
                                                           : run.App().GetVoiceVolume();
        };
        for (const Case &c : cases) {
            SCOPED_TRACE(testing::Message() << "slider " << c.slider << " to " << c.toX);
            AnimSprite *knob = window->GetKnob(c.slider);
            run.DragKnob(knob, c.toX);
            const int volume = volumeOf(c.slider);
            // 0 and 100 are clamped ends and must match exactly. The other cases allow one unit
            // for pixel rounding.
            EXPECT_NEAR(volume, c.volume, c.volume % 100 == 0 ? 0 : 1);
            // Whatever the rounding gave, the knob's final place and the applied volume must
            // agree.
            EXPECT_EQ(SettingsScene::VolumeAtX(knob->GetX()), volume);
            float u0 = 0, v0 = 0, u1 = 0, v1 = 0;
            window->GetBar(c.slider)->GetUVRect(u0, v0, u1, v1);
            // The bar's right texture edge follows the volume as a fraction, so a volume of 34
            // gives about 0.34.
            EXPECT_NEAR(u1, volume / 100.0f, 0.02f);
            // After the release no slider stays grabbed and the knob is back on cell 0.
            EXPECT_EQ(window->GetDraggedSlider(), SettingsScene::kNoSlider);
            EXPECT_EQ(knob->GetCell(), 0);
        }
        const int sound = run.App().GetGlobalSoundVolume(), voice = run.App().GetVoiceVolume();
        // A press beside every knob drags nothing.
        run.Press(700, 330);
        EXPECT_EQ(window->GetDraggedSlider(), SettingsScene::kNoSlider);
        run.Release(700, 330);
        EXPECT_EQ(run.App().GetGlobalSoundVolume(), sound);
        written = {sound, voice};
    }  // the application writes its settings when it ends
    const EngineProperties settings = SettingsFile(path);
    EXPECT_EQ(settings.GetInteger(L"SfxVolume", -1), written.first);
    // Music was clamped to 0, so its saved value is exact.
    EXPECT_EQ(settings.GetInteger(L"MusicVolume", -1), 0);
    EXPECT_EQ(settings.GetInteger(L"VoiceVolume", -1), written.second);
}

TEST(SettingsSceneTest, TheChecksSwitchTheWindowAndTheCursorsAndComeBackAtTheNextStart) {
    std::string path;
    {
        SettingsRun run;
        ASSERT_TRUE(run.mStarted);
        path = run.mDriver.AppDataFolder() + "settings.xml";
        ASSERT_TRUE(run.App().IsWindowed());
        ASSERT_FALSE(run.App().GetCustomCursorsSetting());
        SettingsScene *window = run.Open();
        // Cell 1 shows windowed mode and plain cursors. Cell 0 shows full screen and custom
        // cursors, as the clicks below confirm.
        EXPECT_EQ(window->GetFullScreenCheck()->GetCell(), 1);
        EXPECT_EQ(window->GetCustomCursorCheck()->GetCell(), 1);

        run.Click(window->GetFullScreenCheck());
        EXPECT_FALSE(run.App().IsWindowed());
        EXPECT_FALSE(run.App().GetWindow()->isWindowed());
        EXPECT_EQ(window->GetFullScreenCheck()->GetCell(), 0);
        run.Click(window->GetCustomCursorCheck());
        EXPECT_TRUE(run.App().GetCustomCursorsSetting());
        EXPECT_EQ(window->GetCustomCursorCheck()->GetCell(), 0);
        // And back, and again, so that both are on when the game ends.
        for (int i = 0; i < 2; ++i) {
            run.Click(window->GetFullScreenCheck());
            run.Click(window->GetCustomCursorCheck());
            EXPECT_EQ(run.App().IsWindowed(), i == 0);
            EXPECT_EQ(run.App().GetWindow()->isWindowed(), i == 0);
            EXPECT_EQ(run.App().GetCustomCursorsSetting(), i != 0);
        }
        // The check follows a switch made elsewhere (Alt+Enter).
        run.App().ApplyWindowed(true);
        run.mDriver.RunFrames(1);
        EXPECT_EQ(window->GetFullScreenCheck()->GetCell(), 1);
        run.App().ApplyWindowed(false);
    }
    // The second run gets the first run's settings file text, written afresh into its own app data
    // folder.
    SettingsRun again(TestFiles::readFile(path));
    ASSERT_TRUE(again.mStarted);
    EXPECT_FALSE(again.App().IsWindowed());
    EXPECT_TRUE(again.App().GetCustomCursorsSetting());
    SettingsScene *window = again.Open();
    EXPECT_EQ(window->GetFullScreenCheck()->GetCell(), 0);
    EXPECT_EQ(window->GetCustomCursorCheck()->GetCell(), 0);
}

TEST(SettingsSceneTest, AScreenTooSmallForAWindowKeepsFullScreenWithANotice) {
    SettingsRun run(std::string(), true);
    ASSERT_TRUE(run.mStarted);
    // The cast holds because this run was built with fullScreenOnly true.
    static_cast<FullScreenOnlyApp &>(run.App()).ForceFullScreen();
    ASSERT_FALSE(run.App().IsWindowed());
    SettingsScene *window = run.Open();
    run.Click(window->GetFullScreenCheck());
    EXPECT_FALSE(run.App().IsWindowed());
    EXPECT_EQ(window->GetFullScreenCheck()->GetCell(), 0);
    int notices = 0;
    // Counts the notices among the layer 3 objects. Exactly one must appear, and layer 3 must take
    // the mouse above the window's layer 2.
    for (BaseGameObj *obj : run.mScene->GetMouseLayerList(3))
        notices += dynamic_cast<InfoDlg *>(obj) != nullptr;
    EXPECT_EQ(notices, 1);
    EXPECT_EQ(run.mScene->GetMouseLayer(), 3);
}

TEST(SettingsSceneTest, TheCloseButtonActsOnItsReleaseAndGivesTheLayerBack) {
    SettingsRun run;
    ASSERT_TRUE(run.mStarted);
    // Layer 1 is set first, so the check after closing shows that the window restores this layer
    // rather than a fixed one.
    run.mScene->SetMouseLayer(1);
    Closings closings;
    SettingsScene *window = run.Open(&closings);
    EXPECT_EQ(run.mScene->GetMouseLayer(), 2);
    ButtonWithText *close = window->GetCloseButton();
    // Pressed, then left before the release: the window stays.
    run.Press(close->GetX(), close->GetY());
    // This move is in window pixels, not scene units.
    run.mDriver.MouseMove(5, 5);
    run.mDriver.RunFrames(1);
    run.Release(400, 200);
    EXPECT_FALSE(window->IsClosing());
    run.Click(close);
    EXPECT_TRUE(window->IsClosing());
    EXPECT_EQ(closings.mCount, 1);
    // A second click on the closing window does not call the listener again.
    run.Click(close);
    EXPECT_EQ(closings.mCount, 1);
    // Fifty frames let the closing finish before the layer and its list are checked.
    run.mDriver.RunFrames(50);
    EXPECT_EQ(run.mScene->GetMouseLayer(), 1);
    EXPECT_TRUE(run.mScene->GetMouseLayerList(2).empty());
    // Each line that MissingLines reports becomes a separate failure.
    for (const std::string &line : GameFixture::MissingLines(run.mDriver))
        ADD_FAILURE() << line;
}

}  // namespace

}  // namespace SettingsSceneTests
