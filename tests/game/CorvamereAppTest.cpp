// The game application: its window size for the screen, what follows a closed scene in each application
// state, the music fade and the monologue's ducking, the voice volume, the replay of ended themes and the
// animal's name in its hint.
#include "game/application/CorvamereApp.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <typeinfo>
#include <vector>

#include "GameFixture.h"
#include "game/frontend/app_screens/AchievementsScene.h"
#include "game/frontend/app_screens/CreditsScene.h"
#include "game/frontend/app_screens/MainMenuScene.h"
#include "game/scene_bases/HoGameScene.h"
#include "game/scenes/SceneManager.h"
#include "kit/KitSound.h"
#include "media/MusicManager.h"
#include "objects/AnimSprite.h"
#include "objects/MovieWidget.h"
#include "objects/ShadowSceneWidget.h"
#include "objects/VeskScene.h"
#include "player/GameState.h"

namespace CorvamereAppTests {

using namespace Vesk;

namespace {

// Each case pairs a screen size with the window size and wide flag that ChooseWindowSize must
// give: 1920x1080 and 1600x900 both give a wide 1360x768, 1280x1024 gives a narrow 1024x768, and a
// 0x0 screen falls back to a narrow 800x600.
TEST(CorvamereAppWindowTest, TheWindowSizeFollowsTheScreensShapeAndWidth) {
    struct Case {
        int mScreenWidth, mScreenHeight;
        int mWidth, mHeight;
        bool mWide;
    } cases[] = {
        {1920, 1080, 1360, 768, true}, {1366, 768, 1024, 600, true},  {1600, 900, 1360, 768, true},
        {1440, 900, 1280, 768, true},  {1280, 800, 1024, 640, true},  {1280, 1024, 1024, 768, false},
        {1024, 768, 800, 600, false},  {0, 0, 800, 600, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.mScreenWidth << "x" << c.mScreenHeight);
        int width = 0, height = 0;
        // The flag starts as the opposite of the expected answer, so a passing check proves
        // ChooseWindowSize wrote it and did not leave it as it was.
        bool wide = !c.mWide;
        CorvamereApp::ChooseWindowSize(c.mScreenWidth, c.mScreenHeight, width, height, wide);
        EXPECT_EQ(width, c.mWidth);
        EXPECT_EQ(height, c.mHeight);
        EXPECT_EQ(wide, c.mWide);
    }
}

// Each test here starts the game on the loopback sound device and lets two frames pass before its
// body runs.
class CorvamereAppTest : public GameFixture::GameTest {
protected:
    void SetUp() override {
        // Sound is heard on the loopback device, so that music streams play.
        ASSERT_TRUE(KitSound::openLoopbackForTesting(44100));
        StartGame();
        mDriver.RunFrames(2);
    }
    // Pairs with openLoopbackForTesting in SetUp, so each test opens and closes the device once.
    void TearDown() override { KitSound::closeForTesting(); }

    // Dereferenced without a check, so the tests rely on StartGame having made a music manager.
    MusicManager &Music() { return *App().GetMusicManager(); }
};

// Every application state is tried twice, without and with a pending fade-in, against a fresh
// scene that closes.
TEST_F(CorvamereAppTest, AClosedSceneMakesWayForWhatTheApplicationStateAsks) {
    // Straight to the main menu: the first-video step (which makes the scene manager), the video skipped, the
    // loading screen clicked away once it is ready.
    App().OnSplashesDone();
    // Skipping each movie lets ReachMainMenu get past the first video instead of waiting for it to
    // end.
    for (MovieWidget *movie : GameFixture::WidgetsOf<MovieWidget>(App()))
        movie->Skip();
    ASSERT_TRUE(GameFixture::ReachMainMenu(mDriver));
    struct Case {
        int mState;
        const char *mNext;  // the class of the screen that follows; null for none
        // kContinueSaved is the one state that changes: it becomes kContinueScene once the saved
        // scene is queued.
        int mStateAfter;
    } cases[] = {
        {CorvamereApp::kMainMenu, typeid(MainMenuScene).name(), CorvamereApp::kMainMenu},
        {CorvamereApp::kCredits, typeid(CreditsScene).name(), CorvamereApp::kCredits},
        {CorvamereApp::kAchievements, typeid(AchievementsScene).name(), CorvamereApp::kAchievements},
        {CorvamereApp::kContinueSaved, nullptr, CorvamereApp::kContinueScene},
        {3, nullptr, 3},
        {CorvamereApp::kContinueScene, "", CorvamereApp::kContinueScene},  // the scene manager's pending scene
    };
    for (const Case &c : cases) {
        // With fadeIn set, exactly one ShadowSceneWidget must appear beside the new screen;
        // without it, none.
        for (bool fadeIn : {false, true}) {
            SCOPED_TRACE(testing::Message() << "state " << c.mState << (fadeIn ? ", fading in" : ""));
            // A plain VeskScene stands as the closing screen; it is added first, so OnSceneClosed
            // has a widget to remove.
            auto *closing = new VeskScene(&App());
            App().GetWidgetManager()->AddWidget(closing);
            // Widgets present before the close are ignored below, so only what OnSceneClosed added
            // is counted.
            const Widget::WidgetList before = App().GetWidgetManager()->GetWidgets();
            App().SetAppState(c.mState);
            App().SetFadeInPending(fadeIn);
            App().OnSceneClosed(closing);
            EXPECT_FALSE(App().GetWidgetManager()->HasWidget(closing));
            EXPECT_EQ(App().GetAppState(), c.mStateAfter);
            // The pending fade-in is used up by the close in both runs, whatever the state.
            EXPECT_FALSE(App().IsFadeInPending());
            std::vector<Widget *> added;
            int veils = 0;
            for (Widget *widget : App().GetWidgetManager()->GetWidgets()) {
                if (std::find(before.begin(), before.end(), widget) != before.end())
                    continue;
                // The veil is counted apart from the screens, so added holds only the screen that
                // follows.
                if (dynamic_cast<ShadowSceneWidget *>(widget))
                    ++veils;
                else
                    added.push_back(widget);
            }
            EXPECT_EQ(veils, fadeIn ? 1 : 0);
            // Three kinds of case: null expects nothing added, a class name is compared with the
            // added widget's dynamic type, and an empty string means the added widget must be the
            // scene manager's current scene.
            if (!c.mNext) {
                EXPECT_TRUE(added.empty());
            } else {
                ASSERT_EQ(added.size(), 1u);
                if (*c.mNext) {
                    // typeid on the dereferenced pointer gives the widget's dynamic class, since
                    // Widget is polymorphic (it is used with dynamic_cast above).
                    EXPECT_STREQ(typeid(*added[0]).name(), c.mNext);
                } else {
                    EXPECT_EQ(added[0], App().GetSceneManager()->GetCurrentScene());
                }
                EXPECT_TRUE(added[0]->HasFocus());
            }
            if (c.mState == CorvamereApp::kMainMenu) {
                EXPECT_EQ(App().GetMainMenuScene(), added[0]);
            }
            if (c.mState == CorvamereApp::kContinueSaved) {
                // In this fixture the saved game continues at CH1-Victoria-Street, so that is the
                // scene left pending.
                EXPECT_EQ(App().GetSceneManager()->GetPendingScene(), "CH1-Victoria-Street");
            }
            // The new screen leaves again (the scene manager keeps its scene), so that every case starts alike.
            for (Widget *widget : added) {
                // The scene manager's current scene stays, as the comment above says; removing it
                // here would leave the manager pointing at a widget that is gone.
                if (widget == App().GetSceneManager()->GetCurrentScene())
                    continue;
                App().GetWidgetManager()->RemoveWidget(widget);
                // Deletion goes through AddDeferredDelete instead of delete.
                App().AddDeferredDelete(widget);
            }
            // Eighty frames let the deferred deletions and any veil run their course before the
            // next case.
            mDriver.RunFrames(80);
        }
    }
}

TEST_F(CorvamereAppTest, TheCreditsExitButtonLeavesForTheMainMenu) {
    App().OnSplashesDone();
    for (MovieWidget *movie : GameFixture::WidgetsOf<MovieWidget>(App()))
        movie->Skip();
    ASSERT_TRUE(GameFixture::ReachMainMenu(mDriver));
    // Setting the state first makes closing the main menu bring up the credits, as in the kCredits
    // case above.
    App().SetAppState(CorvamereApp::kCredits);
    App().OnSceneClosed(App().GetMainMenuScene());
    ASSERT_EQ(GameFixture::WidgetsOf<CreditsScene>(App()).size(), 1u);
    CreditsScene *credits = GameFixture::WidgetsOf<CreditsScene>(App())[0];
    float x = 0, y = 0;
    // The exit button's scene position is turned into screen coordinates, which the driver's mouse
    // events use.
    credits->SceneToScreen(credits->GetExitButton()->GetX(), credits->GetExitButton()->GetY(), false, x, y);
    // Two full clicks, each followed by one frame.
    for (int press = 0; press < 2; ++press) {
        mDriver.MouseDown(int(x), int(y));
        mDriver.MouseUp(int(x), int(y));
        mDriver.RunFrames(1);
    }
    // After 100 frames the credits must be gone and a main menu must stand again.
    mDriver.RunFrames(100);
    EXPECT_TRUE(GameFixture::WidgetsOf<CreditsScene>(App()).empty());
    EXPECT_NE(App().GetMainMenuScene(), nullptr);
}

TEST_F(CorvamereAppTest, TheCreditsStandOnceAndAGameSceneSwitchedOverThemMakesWayForTheNext) {
    App().OnSplashesDone();
    for (MovieWidget *movie : GameFixture::WidgetsOf<MovieWidget>(App()))
        movie->Skip();
    ASSERT_TRUE(GameFixture::ReachMainMenu(mDriver));
    SceneManager *manager = App().GetSceneManager();
    App().SetAppState(CorvamereApp::kCredits);
    App().OnSceneClosed(App().GetMainMenuScene());
    // A second screen closing for them, as a second request in the same frames does.
    auto *second = new VeskScene(&App());
    App().GetWidgetManager()->AddWidget(second);
    // The state still asks for credits, so this second close must not add a second CreditsScene.
    App().OnSceneClosed(second);
    mDriver.RunFrames(2);
    EXPECT_EQ(GameFixture::WidgetsOf<CreditsScene>(App()).size(), 1u);

    // A game scene shown over the credits, then switched away from while the state still asks for them.
    for (const char *key : {"CH1-Victoria-Street", "CH1-Jewelry-Workshop"}) {
        SCOPED_TRACE(key);
        // Each switch goes through the scene manager while the state is still kCredits, so the
        // credits must stay and the new game scene must join them.
        SceneManager::ChangeScene(key, 0);
        mDriver.RunFrames(5);
        auto *scene = dynamic_cast<HoGameScene *>(manager->GetCurrentScene());
        ASSERT_NE(scene, nullptr);
        EXPECT_EQ(scene->GetSceneName(), key);
        EXPECT_TRUE(App().GetWidgetManager()->HasWidget(scene));
        EXPECT_EQ(GameFixture::WidgetsOf<CreditsScene>(App()).size(), 1u);
    }
    // After two switches only one HoGameScene remains: the first scene made way for the second.
    EXPECT_EQ(GameFixture::WidgetsOf<HoGameScene>(App()).size(), 1u);
}

TEST_F(CorvamereAppTest, AMusicFadeLandsExactlyOnItsTarget) {
    App().PlayMusic(CorvamereApp::kMenuTheme, 0, true, false);
    ASSERT_TRUE(Music().IsStreamPlaying(CorvamereApp::kMenuTheme));
    // The stream starts at the global music volume, so the fade begins from a known level.
    ASSERT_EQ(Music().GetCurrentStreamVolume(CorvamereApp::kMenuTheme), App().GetGlobalMusicVolume());
    // Target volume 10, reached over 0.3 s.
    App().FadeMusicTo(10, 0.3f);
    int previous = Music().GetCurrentStreamVolume(CorvamereApp::kMenuTheme);
    // Frames of 16 ms: 1.6 ticks, 0.016 s each; the 19th passes 0.3 s.
    for (int frame = 1; frame <= 18; ++frame) {
        App().UpdateMusicFade(1.6f);
        const int volume = Music().GetCurrentStreamVolume(CorvamereApp::kMenuTheme);
        // The volume may only fall or hold while fading and must stay above the target until the
        // time is up.
        EXPECT_LE(volume, previous);
        EXPECT_GT(volume, 10) << frame;
        previous = volume;
    }
    EXPECT_TRUE(App().IsMusicFading());
    // The 19th call brings the elapsed time to 19 x 0.016 = 0.304 s, past 0.3 s, so the volume
    // must land on 10 exactly and the fade end.
    App().UpdateMusicFade(1.6f);
    EXPECT_EQ(Music().GetCurrentStreamVolume(CorvamereApp::kMenuTheme), 10);
    EXPECT_FALSE(App().IsMusicFading());
    // A call after the fade has ended must leave the volume where it landed.
    App().UpdateMusicFade(1.6f);
    EXPECT_EQ(Music().GetCurrentStreamVolume(CorvamereApp::kMenuTheme), 10);
}

TEST_F(CorvamereAppTest, DuckingWithoutAThemePlayingChangesNothing) {
    // With no theme playing, ducking starts no fade at all.
    App().DuckMusic();
    EXPECT_FALSE(App().IsMusicFading());
    App().PlayMusic(CorvamereApp::kMenuTheme, 0, true, false);
    App().DuckMusic();
    EXPECT_TRUE(App().IsMusicFading());
    // At 0.01 s per tick (1.6 ticks is 0.016 s), 31 ticks are 0.31 s, past the fade's length, so
    // the duck reaches 0.
    App().UpdateMusicFade(31);  // past its 0.3 s
    EXPECT_EQ(Music().GetCurrentStreamVolume(CorvamereApp::kMenuTheme), 0);
    // RestoreMusic fades back up to the global music volume, not to the level held before the
    // duck.
    App().RestoreMusic();
    App().UpdateMusicFade(31);
    EXPECT_EQ(Music().GetCurrentStreamVolume(CorvamereApp::kMenuTheme), App().GetGlobalMusicVolume());
}

TEST_F(CorvamereAppTest, TheVoiceVolumeIsFiftyUntilSet) {
    EXPECT_EQ(App().GetVoiceVolume(), 50);
    // A set value replaces the default of 50.
    App().SetVoiceVolume(30);
    EXPECT_EQ(App().GetVoiceVolume(), 30);
}

TEST_F(CorvamereAppTest, AnEndedThemeStartsAgainButNeverAVoiceNorDuringTheFirstVideo) {
    // Both streams get a real theme file, so a stream that stays silent below does so because
    // PlayMusicTrack refused it, not because nothing was loaded.
    ASSERT_TRUE(Music().LoadStream(CorvamereApp::kVoiceStream, L"Res/Sounds/Music/ho_theme_1.ogg"));
    ASSERT_TRUE(Music().LoadStream(CorvamereApp::kSpeechStream, L"Res/Sounds/Music/ho_theme_1.ogg"));
    struct Case {
        int mStream;
        bool mFirstVideo;
        bool mPlays;
    } cases[] = {{0, false, false}, {1, false, false}, {5, true, false}, {5, false, true}, {12, false, true}};
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << "stream " << c.mStream << (c.mFirstVideo ? " in the first video" : ""));
        App().SetFirstVideoPlaying(c.mFirstVideo);
        App().PlayMusicTrack(c.mStream);
        EXPECT_EQ(Music().IsStreamPlaying(c.mStream), c.mPlays);
        // Each stream is stopped so the next case starts from silence.
        Music().StopStream(c.mStream);
    }
}

TEST_F(CorvamereAppTest, TheStoatsHintCarriesTheNameThePlayerGaveIt) {
    // Without a saved name the stoat hint returns the given text unchanged.
    EXPECT_EQ(App().TransformString(L"INV_HINT_CH1-STOAT", L"the stoat"), L"the stoat");
    SetGameString(L"IS_ANIMAL_HAS_NAME", L"Fluff");
    EXPECT_EQ(App().TransformString(L"INV_HINT_CH1-STOAT", L"the stoat"), L"Fluff");
    // Only the stoat's hint key takes the name; any other key keeps the given text.
    EXPECT_EQ(App().TransformString(L"INV_HINT_OTHER", L"the stoat"), L"the stoat");
}

}  // namespace

}  // namespace CorvamereAppTests
