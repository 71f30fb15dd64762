// The bonus content over the real main menu, played headless: the bonus menu and its locks, every screen opened
// and left by its exit, the mini-game replay in its own slot and the way back, the mask room's pages, the music
// player's transport and saved tracks, the wallpapers' saved files, the video replay and its letterbox; and the
// ways into a game from the menus, whose first scene's pictures decode while the screen fades.
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "GameFixture.h"
#include "core/Strings.h"
#include "game/frontend/app_screens/CeMain.h"
#include "game/frontend/app_screens/MainMenuScene.h"
#include "game/frontend/menus/CeMaskRoom.h"
#include "game/frontend/screens/CeConcept.h"
#include "game/frontend/screens/CeCutSceneMonolog.h"
#include "game/frontend/screens/CeCutSceneMonologListener.h"
#include "game/frontend/screens/CeMG.h"
#include "game/frontend/screens/CeMusic.h"
#include "game/frontend/screens/CeVideo.h"
#include "game/frontend/screens/CeWallpapers.h"
#include "game/frontend/widgets/ButtonWithText.h"
#include "game/frontend/widgets/HardMode.h"
#include "game/frontend/widgets/InfoDlg.h"
#include "game/frontend/widgets/YesNoDlg.h"
#include "game/scene_bases/HoGameScene.h"
#include "game/scenes/QuitToMainMenu.h"
#include "game/scenes/SceneManager.h"
#include "kit/KitMiscTools.h"
#include "media/EngineImage.h"
#include "media/HeldDecoder.h"
#include "media/MusicManager.h"
#include "media/ResourceManager.h"
#include "media/SoundEffects.h"
#include "objects/MovieObj.h"
#include "objects/MovieWidget.h"
#include "objects/TextML.h"
#include "player/GameState.h"
#include "player/Users.h"
#include "support/TestFiles.h"
#include "support/LiveObjects.h"

namespace BonusContentTests {

using namespace Vesk;

namespace {

// An integer of another save slot, the current slot kept.
void SetSlotInt(int slot, const wchar_t *key, int value) {
    // The game's getters and setters act on the current slot, so this switches to the target slot
    // for the one write and then restores the slot that was current, leaving the test's slot
    // unchanged.
    const int current = GetCurrentSlot();
    SetCurrentSlot(slot);
    SetGameInt(key, value);
    SetCurrentSlot(current);
}

// Each test starts with a user named Ann and the main menu reached and settled for a second with
// the mouse on layer 0; tests then build or open bonus screens on layer 1, while dialogs and
// blocked input use layer 3.
class BonusContentTest : public GameFixture::StartedGameTest {
protected:
    void SetUp() override {
        StartedGameTest::SetUp();
        // A user must exist before the main menu can be reached; a failed add stops the test here.
        ASSERT_TRUE(AddUser(L"Ann"));
        App().SetNoLastUser(false);
        ASSERT_TRUE(GameFixture::ReachMainMenu(mDriver));
        mMenu = App().GetMainMenuScene();
        // One second lets the menu finish appearing, so the layer check sees it ready for input
        // rather than mid-transition.
        Seconds(1.0f);
        ASSERT_EQ(mMenu->GetMouseLayer(), 0);
    }
    void TearDown() override {
        // Tests that save files point this variable at a temporary folder that is deleted when the
        // test ends; unsetting it keeps later tests from writing into a folder that no longer
        // exists.
        unsetenv("XDG_DOCUMENTS_DIR");
        StartedGameTest::TearDown();
    }

    // Runs a hundred frames per second of game time, each frame passed 10 as its step. The +0.5
    // rounds instead of truncating, so a float product such as 34.99 for 0.35 s still gives 35
    // frames.
    void Seconds(float seconds) { mDriver.RunFrames(int(seconds * 100 + 0.5f), 10, false); }
    // Clicks through the fixture's helper, which sends the click to the object within the current
    // main menu scene.
    void Click(const BaseGameObj *obj) { GameFixture::ClickObject(mDriver, *mMenu, obj); }
    // Opens the bonus menu as the extras button does.
    CeMain *OpenBonusMenu() {
        // Clicks the main menu's extras button and waits a second for the bonus menu to be built
        // and shown.
        Click(mMenu->GetButton(MainMenuScene::kExtras));
        Seconds(1.0f);
        std::vector<CeMain *> menus = OnLayer<CeMain>(1);
        // Anything other than exactly one bonus menu on layer 1 gives null, so a duplicate or
        // missing menu fails the caller's assertion.
        return menus.size() == 1 ? menus[0] : nullptr;
    }
    // Opens a screen from the bonus menu by its button.
    template <class T>
    T *OpenScreen(CeMain *bonus, int button) {
        // The button's index is cast to size_t to read the vector; the caller must pass a valid
        // index.
        Click(bonus->GetButtons()[size_t(button)]);
        Seconds(0.5f);
        // This returns null whenever another screen of the same base type shares layer 1, as the
        // bonus menu does for CeContentDlgBase.
        std::vector<T *> screens = OnLayer<T>(1);
        return screens.size() == 1 ? screens[0] : nullptr;
    }
    template <class T>
    std::vector<T *> OnLayer(int layer) const {
        // Looks up the live objects of type T on the given layer of the current main menu scene,
        // so it must be called again after mMenu is replaced.
        return Live::OnLayer<T>(*mMenu, layer);
    }
    // The exit of a screen: of its exit-like buttons, the lowest on the screen (the arrows stand above it).
    static CeContentDlgBase::ExitBtn *ExitOf(CeContentDlgBase *screen) {
        // A larger Y is lower on the screen, so the loop keeps the exit button with the greatest
        // Y. It gives null if the screen has no exit button, and callers assert on that.
        CeContentDlgBase::ExitBtn *exit = nullptr;
        for (BaseGameObj *child : screen->GetChildren())
            if (auto *button = dynamic_cast<CeContentDlgBase::ExitBtn *>(child);
                button && (!exit || button->GetY() > exit->GetY()))
                exit = button;
        return exit;
    }
    // Gives the text key of each info dialog on the layer, narrowed, in the order the lookup
    // returns them; tests read back() as the dialog just opened.
    std::vector<std::string> InfoTexts(int layer) const {
        std::vector<std::string> texts;
        for (InfoDlg *dialog : OnLayer<InfoDlg>(layer))
            texts.push_back(NarrowString(dialog->GetBody()->GetTextKey()));
        return texts;
    }
    // Searches each captured log line for the substring, so a partial resource path is enough.
    bool Logged(const std::string &part) const {
        for (const std::string &line : mDriver.LogLines())
            if (line.find(part) != std::string::npos)
                return true;
        return false;
    }
    // Every screen of the menu unlocked.
    static void WinEverything() {
        // Slot 2's main-story win unlocks the play, mini-game and video buttons. Its collector
        // flag enables mini-games 7 to 9, and slot 1's win enables the later videos; the tests
        // below check each of these separately.
        SetSlotInt(2, L"IS_GAME_WIN_113", 1);
        SetSlotInt(2, L"IS_GAME_WIN_113_COLLECTOR", 1);
        SetSlotInt(1, L"IS_GAME_WIN_113", 1);
    }

    // Replaced after each return from a game, because quitting to the menu builds a new main menu
    // scene.
    MainMenuScene *mMenu = nullptr;
};

TEST_F(BonusContentTest, EveryScreenOpensFromTheBonusMenuAndItsExitLeadsBack) {
    // Unlocks every button first, because a locked button opens an info dialog instead of its
    // screen.
    WinEverything();
    CeMain *bonus = OpenBonusMenu();
    ASSERT_NE(bonus, nullptr);
    EXPECT_EQ(mMenu->GetMouseLayer(), 1);
    EXPECT_TRUE(mMenu->AreBaseObjectsHidden());
    const struct Case {
        const char *name;
        int button;
        std::function<bool(BaseGameObj *)> isScreen;
    } cases[] = {
        {"wallpapers", CeMain::kWallpapers, [](BaseGameObj *o) { return dynamic_cast<CeWallpapers *>(o) != nullptr; }},
        {"music", CeMain::kMusic, [](BaseGameObj *o) { return dynamic_cast<CeMusic *>(o) != nullptr; }},
        {"concept art", CeMain::kConcept, [](BaseGameObj *o) { return dynamic_cast<CeConcept *>(o) != nullptr; }},
        {"mini-games", CeMain::kMiniGames, [](BaseGameObj *o) { return dynamic_cast<CeMG *>(o) != nullptr; }},
        {"mask room", CeMain::kMaskRoom, [](BaseGameObj *o) { return dynamic_cast<CeMaskRoom *>(o) != nullptr; }},
        {"video", CeMain::kVideo, [](BaseGameObj *o) { return dynamic_cast<CeVideo *>(o) != nullptr; }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // With the bonus menu on the same layer this lookup finds two objects and gives null, so
        // the screen is picked out just below.
        CeContentDlgBase *screen = OpenScreen<CeContentDlgBase>(bonus, c.button);
        // The bonus menu itself is one of them.
        std::vector<CeContentDlgBase *> screens = OnLayer<CeContentDlgBase>(1);
        ASSERT_EQ(screens.size(), 2u);
        // Takes whichever of the two objects is not the bonus menu, whatever order the lookup
        // returns them in.
        screen = screens[0] == bonus ? screens[1] : screens[0];
        EXPECT_TRUE(c.isScreen(screen));
        CeContentDlgBase::ExitBtn *exit = ExitOf(screen);
        ASSERT_NE(exit, nullptr);
        Click(exit);
        // No input while it closes, then the bonus menu takes the mouse again.
        Seconds(0.3f);
        // Layer 3 is where input is held while the screen closes; after a further 0.4 s, 0.7 s in
        // all, layer 1 is back.
        EXPECT_EQ(mMenu->GetMouseLayer(), 3);
        Seconds(0.4f);
        EXPECT_EQ(mMenu->GetMouseLayer(), 1);
        EXPECT_EQ(OnLayer<CeContentDlgBase>(1).size(), 1u);
    }
    // The exit of the bonus menu gives the main menu back after 0.6 s.
    Click(bonus->GetButtons()[CeMain::kExit]);
    // At 0.5 s input is still held on layer 3; by 0.7 s the main menu's layer 0 is back, with its
    // base objects shown again.
    Seconds(0.5f);
    EXPECT_EQ(mMenu->GetMouseLayer(), 3);
    Seconds(0.2f);
    EXPECT_EQ(mMenu->GetMouseLayer(), 0);
    EXPECT_FALSE(mMenu->AreBaseObjectsHidden());
    EXPECT_TRUE(OnLayer<CeMain>(1).empty());
    // Every resource the screens asked for was found, apart from music streams, which the
    // fixture's helper leaves out.
    EXPECT_EQ(GameFixture::MissingLinesBesidesStreams(mDriver), std::vector<std::string>());
}

TEST_F(BonusContentTest, TheBonusMenusPicturesDecodeOffTheFrameWhileTheScreenStaysDark) {
    // While held, the decoder decodes nothing, which shows whether the bonus menu waits for its
    // pictures before it appears.
    HeldDecoder held;
    PredecoderSettings windowed(0, true);  // the frames go on as a window's would
    Click(mMenu->GetButton(MainMenuScene::kExtras));
    Seconds(1.0f);
    // After a full second nothing is decoded, no bonus menu exists and its background is not
    // loaded: the menu waits for its pictures.
    EXPECT_EQ(held.Decoded(), 0);
    EXPECT_TRUE(OnLayer<CeMain>(1).empty());
    EXPECT_EQ(App().GetResourceManager()->GetImageIfLoaded(L"IMAGE_MenuCE_background_f").Get(), nullptr);
    held.Release();
    // Up to 2000 frames for the released decoder to finish; the loop stops as soon as the menu
    // appears.
    for (int frame = 0; frame < 2000 && OnLayer<CeMain>(1).empty(); ++frame)
        mDriver.RunFrames(1);
    ASSERT_EQ(OnLayer<CeMain>(1).size(), 1u);
    EngineImage *background = App().GetResourceManager()->GetImageIfLoaded(L"IMAGE_MenuCE_background_f").Get();
    ASSERT_NE(background, nullptr);
    EXPECT_GT(background->GetWidth(), 0);
    // The pictures were not asked for on the test's own thread, which runs the frames, so decoding
    // stayed off the frame; the decoder did not time out either.
    EXPECT_FALSE(held.AskedOn(std::this_thread::get_id()));
    EXPECT_FALSE(held.TimedOut());
    EXPECT_EQ(GameFixture::MissingLines(mDriver), std::vector<std::string>());
}

TEST_F(BonusContentTest, EveryWayIntoAGameDecodesItsFirstScenesPicturesWhileTheScreenFades) {
    // Slot 2's win unlocks the bonus play and mini-game buttons for every case.
    SetSlotInt(2, L"IS_GAME_WIN_113", 1);
    enum From { kMainMenuPlay, kBonusMenuPlay, kMiniGameList };
    const struct Case {
        const char *name;
        From from;
        bool begun, won;  // in the slot played
        const char *scene;  // where the game goes on
    } cases[] = {
        {"the bonus chapter goes on", kBonusMenuPlay, true, false, "CE-Port"},
        {"a new bonus chapter, past its intro", kBonusMenuPlay, false, false, "CE-DresdenMainSquare"},
        {"the bonus chapter won and played again", kBonusMenuPlay, true, true, "CE-DresdenMainSquare"},
        {"the main story goes on", kMainMenuPlay, true, false, "CH2-Bakery"},
        {"a mini-game replayed", kMiniGameList, true, false, "CH1-Fountain-Trevi-FountainMG"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // A mini-game replay writes its own state into slot 3 on the click, so that case prepares
        // no slot.
        if (c.from != kMiniGameList) {
            // The bonus chapter's play reads slot 1 and the main story's play reads slot 0; the
            // slot is set back to 0 afterwards, as the menu expects.
            SetCurrentSlot(c.from == kBonusMenuPlay ? 1 : 0);
            SetGameInt(L"IS_FIRST_PLAY_CLICK", c.begun ? 1 : 0);
            SetGameInt(L"IS_GAME_WIN_113", c.won ? 1 : 0);
            SetGameString(L"CURENT_SCENE", WidenString(c.scene));
            SetCurrentSlot(0);
        }
        const BaseGameObj *play = mMenu->GetButton(MainMenuScene::kPlay);
        if (c.from != kMainMenuPlay) {
            CeMain *bonus = OpenBonusMenu();
            ASSERT_NE(bonus, nullptr);
            play = bonus->GetButtons()[CeMain::kPlay];
            if (c.from == kMiniGameList) {
                CeMG *list = OpenScreen<CeMG>(bonus, CeMain::kMiniGames);
                ASSERT_NE(list, nullptr);
                // Cleared so that if no button has index 1, the assertion below fails instead of
                // clicking the bonus menu's play button.
                play = nullptr;
                for (BaseGameObj *child : list->GetChildren())
                    if (auto *button = dynamic_cast<CeMG::MgBtn *>(child); button && button->GetIndex() == 1)
                        play = button;  // the fountain's
                ASSERT_NE(play, nullptr);
            }
        }
        {
            HeldDecoder held;
            PredecoderSettings settings(0, false);
            Click(play);
            // Replaying a won chapter first asks a yes/no question on layer 3, and only the yes
            // leads on.
            if (c.won) {
                Seconds(0.3f);
                std::vector<YesNoDlg *> questions = OnLayer<YesNoDlg>(3);
                ASSERT_EQ(questions.size(), 1u);
                Click(questions[0]->GetYesButton());
            }
            // A new game shows the mode window, then the intro, which the scene waits for.
            MovieWidget *intro = nullptr;
            // Only the "begun and not won" cases skip the mode window: the main story going on and
            // the mini-game replay. A new chapter and a won chapter played again both show it and
            // then an intro movie, which is skipped after the fade so that the scene can load.
            if (!c.begun || c.won) {
                Seconds(0.3f);
                std::vector<HardMode *> modes = OnLayer<HardMode>(3);
                ASSERT_EQ(modes.size(), 1u);
                Click(modes[0]->GetOkButton());
                const std::vector<MovieWidget *> movies = GameFixture::WidgetsOf<MovieWidget>(App());
                ASSERT_EQ(movies.size(), 1u);
                intro = movies[0];
            }
            // During the 0.6 s fade no scene has started yet and the same main menu scene is still
            // there, so the first scene's pictures must decode while the menu fades.
            RunFadeDecodingAhead(held, [&] {
                Seconds(0.6f);
                EXPECT_EQ(CurrentKey(), "");
                EXPECT_EQ(App().GetMainMenuScene(), mMenu);
            });
            if (intro)
                intro->Skip();
            // Up to 400 frames, about four seconds, for the expected scene to become current.
            for (int frame = 0; frame < 400 && CurrentKey() != c.scene; ++frame)
                mDriver.RunFrames(1, 10, false);
            ASSERT_EQ(CurrentKey(), c.scene);
            // Some of the scene's pictures went through the held decoder, none of them on the
            // test's thread, and nothing timed out.
            EXPECT_GT(held.Decoded(), 0);
            EXPECT_FALSE(held.AskedOn(std::this_thread::get_id()));
            EXPECT_FALSE(held.TimedOut());
        }
        // Back to the main menu for the next way.
        Seconds(1.0f);
        // Quitting tears down the game and builds a new main menu scene, so the loop waits for it
        // and re-reads mMenu before the next case.
        QuitToMainMenu(Current());
        for (int frame = 0; frame < 400 && !App().GetMainMenuScene(); ++frame)
            mDriver.RunFrames(1, 10, false);
        mMenu = App().GetMainMenuScene();
        ASSERT_NE(mMenu, nullptr);
        Seconds(1.0f);
    }
}

TEST_F(BonusContentTest, ThreeButtonsStayLockedUntilTheMainStoryIsWon) {
    const struct Case {
        int won;  // in slot 2; -1 for never written
        bool locked;
    } cases[] = {{-1, true}, {0, true}, {2, true}, {1, false}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.won);
        if (c.won >= 0)
            SetSlotInt(2, L"IS_GAME_WIN_113", c.won);
        // Away from the buttons: a hovered one shows its look.
        mDriver.MouseMove(1, 1);
        // Built directly instead of through the extras button, so the mouse layer is set by hand.
        auto *bonus = new CeMain(mMenu);
        mMenu->SetMouseLayer(1);
        Seconds(0.5f);
        // Reading the records leaves the main story's slot current.
        EXPECT_EQ(GetCurrentSlot(), 0);
        for (size_t i = 0; i < bonus->GetButtons().size(); ++i) {
            SCOPED_TRACE(i);
            // Only play, mini-games and video can be locked. A locked button shows alpha 150 and
            // the others 0; once the story is won, all of them are 0.
            const bool lockable = i == CeMain::kPlay || i == CeMain::kMiniGames || i == CeMain::kVideo;
            EXPECT_EQ(bonus->GetButtons()[i]->IsLocked(), lockable && c.locked);
            EXPECT_EQ(bonus->GetButtons()[i]->GetAlpha(), lockable && c.locked ? 150 : 0);
        }
        if (c.locked) {
            // A locked button only explains itself.
            Click(bonus->GetButtons()[CeMain::kVideo]);
            Seconds(0.5f);
            EXPECT_EQ(InfoTexts(3), std::vector<std::string>{"EXTRA_OPEN_TEXT"});
            EXPECT_TRUE(OnLayer<CeVideo>(1).empty());
            Click(OnLayer<InfoDlg>(3)[0]->GetOkButton());
            Seconds(1.0f);
            EXPECT_EQ(mMenu->GetMouseLayer(), 1);
        }
        // Killed and given 0.1 s to go before the next case builds a new menu.
        bonus->Kill();
        Seconds(0.1f);
    }
}

TEST_F(BonusContentTest, AReplayedMiniGameStartsAfreshInSlot3AndLeadsBackToTheBonusMenu) {
    SetSlotInt(2, L"IS_GAME_WIN_113", 1);
    // Mini-games 7 to 9 follow the bonus chapter's win.
    for (int collector : {0, 1}) {
        SCOPED_TRACE(collector);
        // Without the collector flag only indices 0 to 5, six buttons, take the mouse; with it all
        // nine do.
        SetSlotInt(2, L"IS_GAME_WIN_113_COLLECTOR", collector);
        // Built directly on layer 1; two frames let it read the flags and set up its buttons.
        auto *list = new CeMG(1, mMenu);
        mDriver.RunFrames(2, 10, false);
        int enabled = 0;
        for (BaseGameObj *child : list->GetChildren())
            if (auto *button = dynamic_cast<CeMG::MgBtn *>(child)) {
                EXPECT_EQ(button->IsMouseEnabled(), button->GetIndex() < 6 || collector == 1) << button->GetIndex();
                enabled += button->IsMouseEnabled() ? 1 : 0;
            }
        EXPECT_EQ(enabled, collector == 1 ? 9 : 6);
        list->Kill();
        mDriver.RunFrames(2, 10, false);
    }
    CeMain *bonus = OpenBonusMenu();
    ASSERT_NE(bonus, nullptr);
    CeMG *list = OpenScreen<CeMG>(bonus, CeMain::kMiniGames);
    ASSERT_NE(list, nullptr);
    // What an earlier replay left in slot 3 goes.
    SetSlotInt(3, L"FOUNTAIN_LEFTOVER", 7);
    SetSlotInt(3, L"CH1-Fountain-Trevi-FountainMG_GAME_STATE", 1);
    CeMG::MgBtn *fountain = nullptr;
    for (BaseGameObj *child : list->GetChildren())
        if (auto *button = dynamic_cast<CeMG::MgBtn *>(child); button && button->GetIndex() == 1)
            fountain = button;
    ASSERT_NE(fountain, nullptr);
    Click(fountain);
    EXPECT_EQ(GetCurrentSlot(), 3);
    EXPECT_EQ(GetGameInt(L"FOUNTAIN_LEFTOVER", -1), -1);
    EXPECT_EQ(GetGameInt(L"CH1-Fountain-Trevi-FountainMG_GAME_STATE", -1), 0);
    EXPECT_EQ(GetGameString(L"CURENT_SCENE", L""), L"CH1-Fountain-Trevi-FountainMG");
    // Input is held on layer 3 while the menu closes for the mini-game.
    EXPECT_EQ(mMenu->GetMouseLayer(), 3);
    // The menu closes and the mini-game opens in slot 3.
    auto current = [this] {
        auto *scene = dynamic_cast<HoGameScene *>(App().GetSceneManager()->GetCurrentScene());
        return scene ? scene->GetSceneName() : std::string();
    };
    for (int frame = 0; frame < 400 && current() != "CH1-Fountain-Trevi-FountainMG"; ++frame)
        mDriver.RunFrames(1, 10, false);
    ASSERT_EQ(current(), "CH1-Fountain-Trevi-FountainMG");
    EXPECT_EQ(GetCurrentSlot(), 3);
    // While the mini-game runs there is no main menu scene.
    EXPECT_EQ(App().GetMainMenuScene(), nullptr);
    // Leaving it comes back to the main menu with the bonus menu and the list on top, in the main story's slot.
    Seconds(1.0f);
    // Quitting from the replay brings back the main story's slot and rebuilds the menu with the
    // bonus menu and the mini-game list already open.
    QuitToMainMenu(App().GetSceneManager()->GetCurrentScene());
    for (int frame = 0; frame < 400 && !App().GetMainMenuScene(); ++frame)
        mDriver.RunFrames(1, 10, false);
    mMenu = App().GetMainMenuScene();
    ASSERT_NE(mMenu, nullptr);
    Seconds(1.0f);
    EXPECT_EQ(GetCurrentSlot(), 0);
    EXPECT_EQ(OnLayer<CeMain>(1).size(), 1u);
    EXPECT_EQ(OnLayer<CeMG>(1).size(), 1u);
    EXPECT_EQ(mMenu->GetMouseLayer(), 1);
}

TEST_F(BonusContentTest, TheMaskRoomShowsTheMasksTheLiliesOfBothStoriesEarned) {
    const struct Case {
        int story, bonus, page;
        int first, last;  // masks shown, -1 for none
    } cases[] = {
        {0, 0, 0, -1, -1}, {0, 0, 3, -1, -1}, {10, 3, 0, 0, 6}, {10, 3, 1, 7, 12}, {10, 3, 2, -1, -1},
        {30, 0, 3, 21, 24}, {0, 25, 3, 21, 24}, {1, 0, 0, 0, 0},
    };
    // The room is built for slot 1, and reading both slots' counts must leave slot 1 current.
    SetCurrentSlot(1);
    for (const Case &c : cases) {
        SCOPED_TRACE(std::to_string(c.story) + "+" + std::to_string(c.bonus) + " page " + std::to_string(c.page));
        SetSlotInt(0, L"lily_count", c.story);
        SetSlotInt(1, L"lily_count", c.bonus);
        auto *room = new CeMaskRoom(mMenu, 1);
        // Paging wraps: one step back from the first page is the last.
        room->Turn(c.page == 3 ? -1 : c.page);
        EXPECT_EQ(room->GetCurrentPage(), c.page);
        EXPECT_EQ(GetCurrentSlot(), 1);
        for (int i = 0; i < CeMaskRoom::kMasks; ++i)
            EXPECT_EQ(room->GetMasks()[size_t(i)]->IsVisible(), i >= c.first && i <= c.last && c.first >= 0) << i;
        room->Kill();
        // Two frames let the killed room go before the next one is built.
        mDriver.RunFrames(2, 10, false);
    }
}

TEST_F(BonusContentTest, TheMusicPlayersTransportWalksTheListAndWraps) {
    CeMain *bonus = OpenBonusMenu();
    ASSERT_NE(bonus, nullptr);
    CeMusic *music = OpenScreen<CeMusic>(bonus, CeMain::kMusic);
    ASSERT_NE(music, nullptr);
    // No track is selected when the screen opens.
    EXPECT_EQ(music->GetSelectedIndex(), -1);
    const struct Case {
        int before;  // -1: nothing selected
        CeMusic::MusicBtn *button;
        int after;
    } cases[] = {
        {-1, music->GetForwardButton(), 0}, {-1, music->GetBackwardButton(), 6}, {-1, music->GetPlayButton(), 0},
        {3, music->GetForwardButton(), 4},  {6, music->GetForwardButton(), 0},   {0, music->GetBackwardButton(), 6},
        {2, music->GetPlayButton(), 2},     {2, music->GetStopButton(), 2},      {-1, music->GetStopButton(), -1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::to_string(c.before) + " -> " + std::to_string(c.after));
        // Every track is cleared first so that only the case's starting track is selected.
        for (CeMusic::MusicTrack *track : music->GetTracks())
            track->SetSelected(false);
        if (c.before >= 0)
            music->OnTrackSelected(music->GetTracks()[size_t(c.before)]);
        music->OnButton(c.button);
        EXPECT_EQ(music->GetSelectedIndex(), c.after);
    }
    // A picked track plays, looping; the menu theme comes back when the screen closes.
    music->OnTrackSelected(music->GetTracks()[2]);
    Seconds(1.0f);
    MusicManager *streams = App().GetMusicManager();
    // The check goes by stream number: the picked track's stream plays after a second, and a
    // different stream plays once the screen closes.
    EXPECT_TRUE(streams->IsStreamPlaying(6));
    Click(ExitOf(music));
    Seconds(1.0f);
    EXPECT_TRUE(streams->IsStreamPlaying(4));
    // A transport button takes one click in 0.3 s.
    music = OpenScreen<CeMusic>(bonus, CeMain::kMusic);
    ASSERT_NE(music, nullptr);
    // Right after a click the forward button takes no input; by 0.35 s it takes input again.
    Click(music->GetForwardButton());
    EXPECT_FALSE(music->GetForwardButton()->IsMouseEnabled());
    Seconds(0.35f);
    EXPECT_TRUE(music->GetForwardButton()->IsMouseEnabled());
}

TEST_F(BonusContentTest, ASavedTrackLandsInTheDocumentsFolderAndAFailedCopySaysSo) {
    // The temporary folder stands in for the documents folder and is removed when the test ends.
    TestFiles::TempDir documents;
    CeMain *bonus = OpenBonusMenu();
    ASSERT_NE(bonus, nullptr);
    CeMusic *music = OpenScreen<CeMusic>(bonus, CeMain::kMusic);
    ASSERT_NE(music, nullptr);
    const struct Case {
        const char *name;
        int selected;
        std::string folder;
        const char *message;  // null: no dialog
    } cases[] = {
        {"nothing selected", -1, documents.path(), nullptr},
        {"the third track", 2, documents.path(), "music_saved"},
        {"a folder that cannot be made", 2, documents.file("Tessarine_ho_theme.mp3") + "/sub", "music_not_saved"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The last argument replaces the value of the earlier case.
        setenv("XDG_DOCUMENTS_DIR", c.folder.c_str(), 1);
        for (CeMusic::MusicTrack *track : music->GetTracks())
            track->SetSelected(false);
        if (c.selected >= 0)
            music->OnTrackSelected(music->GetTracks()[size_t(c.selected)]);
        // Counts the dialogs already open, because earlier dialogs are not closed and the newest
        // is read with back().
        const size_t before = OnLayer<InfoDlg>(3).size();
        music->SaveTrack();
        Seconds(0.2f);
        EXPECT_EQ(OnLayer<InfoDlg>(3).size(), before + (c.message ? 1 : 0));
        if (c.message) {
            EXPECT_EQ(InfoTexts(3).back(), c.message);
        }
    }
    // The file saved by the second case is still there after the failed third.
    EXPECT_TRUE(KitMiscTools::fileExists(documents.file("Tessarine_ho_theme.mp3")));
    // The source path is logged, presumably by the failed copy.
    EXPECT_TRUE(Logged("Res/music/ho_theme.mp3"));
}

TEST_F(BonusContentTest, AWallpaperIsSavedUnderItsPaintingAndSize) {
    TestFiles::TempDir documents;
    setenv("XDG_DOCUMENTS_DIR", documents.path().c_str(), 1);
    WinEverything();
    CeMain *bonus = OpenBonusMenu();
    ASSERT_NE(bonus, nullptr);
    CeWallpapers *wallpapers = OpenScreen<CeWallpapers>(bonus, CeMain::kWallpapers);
    ASSERT_NE(wallpapers, nullptr);
    // With everything won there are nine wallpapers.
    ASSERT_EQ(wallpapers->GetWallpapers().size(), 9u);
    const struct Case {
        size_t painting;
        int size;
        const char *file;
    } cases[] = {
        {8, 2, "Tessarine_CE-Wharf-1980.jpg"},
        {0, 0, "Tessarine_CH3-Borghese-gardens-1024.jpg"},
        {4, 1, "Tessarine_CH2-PublicSquare-1280.jpg"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.file);
        CeWallpapers::WallpaperObj *painting = wallpapers->GetWallpapers()[c.painting];
        const size_t before = OnLayer<InfoDlg>(3).size();
        Click(painting->GetSizeButton(c.size));
        // The file exists right after the click, so the copy happens within the click, with no
        // frame needed.
        EXPECT_TRUE(KitMiscTools::fileExists(documents.file(c.file)));
        EXPECT_EQ(OnLayer<InfoDlg>(3).size(), before + 1);
        EXPECT_EQ(InfoTexts(3).back(), "wallpaper_saved");
        // Closing each dialog and waiting a second gives the mouse back for the next click.
        Click(OnLayer<InfoDlg>(3).back()->GetOkButton());
        Seconds(1.0f);
    }
    // The thumbnail opens its preview over everything; a click anywhere closes it.
    CeWallpapers::WallpaperObj *wharf = wallpapers->GetWallpapers()[8];
    Click(wharf);
    Seconds(0.4f);
    // The preview is fully shown at 1280 wide, and its catcher takes the mouse.
    EXPECT_EQ(wharf->GetPreview()->GetAlpha(), 255);
    EXPECT_FLOAT_EQ(wharf->GetPreview()->GetWidth(), 1280);
    EXPECT_TRUE(wharf->GetCatcher()->IsMouseEnabled());
    // The click at the exit's place lands on the catcher. It closes only the preview, so the
    // wallpapers screen stays open.
    Click(ExitOf(wallpapers));
    Seconds(0.4f);
    EXPECT_EQ(wharf->GetPreview()->GetAlpha(), 0);
    EXPECT_FALSE(wharf->GetCatcher()->IsMouseEnabled());
    EXPECT_EQ(OnLayer<CeWallpapers>(1).size(), 1u);
    // A failed copy is logged and says so.
    setenv("XDG_DOCUMENTS_DIR", documents.file("Tessarine_CE-Wharf-1980.jpg/sub").c_str(), 1);
    const size_t before = OnLayer<InfoDlg>(3).size();
    Click(wharf->GetSizeButton(0));
    EXPECT_EQ(OnLayer<InfoDlg>(3).size(), before + 1);
    EXPECT_EQ(InfoTexts(3).back(), "wallpaper_not_saved");
    // The failed copy of size button 0 logs the 1024 source.
    EXPECT_TRUE(Logged("Res/images/ce-wallpapers/Wallpapers/CE-Wharf-1024.jpg"));
}

TEST_F(BonusContentTest, AReplayedVideoHoldsTheSoundEffectsUntilItEnds) {
    SetSlotInt(2, L"IS_GAME_WIN_113", 1);
    // Thumbnails 0 to 5 always take the mouse; the later ones take it only when slot 1 is won.
    for (int won : {0, 1}) {
        SCOPED_TRACE(won);
        SetSlotInt(1, L"IS_GAME_WIN_113", won);
        auto *video = new CeVideo(1, mMenu);
        mDriver.RunFrames(2, 10, false);
        for (size_t i = 0; i < video->GetThumbnails().size(); ++i)
            EXPECT_EQ(video->GetThumbnails()[i]->IsMouseEnabled(), i < 6 || won == 1) << i;
        video->Kill();
        mDriver.RunFrames(2, 10, false);
    }
    CeMain *bonus = OpenBonusMenu();
    ASSERT_NE(bonus, nullptr);
    CeVideo *video = OpenScreen<CeVideo>(bonus, CeMain::kVideo);
    ASSERT_NE(video, nullptr);
    CeVideo::JournalMovie *fountain = video->GetThumbnails()[1];
    // Hovering shows the open picture of its number.
    fountain->MouseEnter(fountain);
    EXPECT_EQ(fountain->GetImageId(), L"IMAGE_TSN-MenuVideo_video-2_f");
    fountain->MouseLeave(fountain);
    EXPECT_EQ(fountain->GetImageId(), L"IMAGE_TSN-MenuVideo_locked-video-2_f");

    Click(fountain);
    ASSERT_NE(fountain->GetMonolog(), nullptr);
    EXPECT_TRUE(SoundEffectsBlocked);
    // While the replay runs, sound effects are held and the mouse is on layer 2.
    EXPECT_EQ(mMenu->GetMouseLayer(), 2);
    // A click while the bars slide in does nothing; once the first line runs it skips the replay.
    fountain->GetMonolog()->MouseDown(fountain->GetMonolog(), 0, 0, 0, 1);
    Seconds(0.6f);
    // After the ignored click and 0.6 s the letterbox is still open, its movie has video and it
    // holds three lines.
    ASSERT_NE(fountain->GetMonolog(), nullptr);
    EXPECT_TRUE(fountain->GetMovie()->HasVideo());
    EXPECT_EQ(fountain->GetLines().size(), 3u);
    fountain->GetMonolog()->MouseDown(fountain->GetMonolog(), 0, 0, 0, 1);
    Seconds(0.5f);
    // The second click, after the first line has started, closes the replay within 0.5 s. The
    // sound effects are freed, the video is gone and the bonus menu's layer is back.
    EXPECT_EQ(fountain->GetMonolog(), nullptr);
    EXPECT_FALSE(SoundEffectsBlocked);
    EXPECT_FALSE(fountain->GetMovie()->HasVideo());
    EXPECT_EQ(mMenu->GetMouseLayer(), 1);
    EXPECT_EQ(GameFixture::MissingLinesBesidesStreams(mDriver), std::vector<std::string>());
}

// Records what the letterbox tells, in order.
struct Recorder : CeCutSceneMonologListener {
    // Each callback appends one string, so the test can compare the exact order of events.
    void OnCutSceneOpen(int id) override { events.push_back("open " + std::to_string(id)); }
    void OnCutSceneStart(int) override { events.push_back("start"); }
    void OnCutSceneClosing(int) override { events.push_back("closing"); }
    void OnCutSceneEnd(int) override { events.push_back("end"); }
    void OnCutSceneLineStart(int, int line) override { events.push_back("line " + std::to_string(line)); }
    void OnCutSceneLineEnd(int, int line) override { events.push_back("line end " + std::to_string(line)); }
    void OnCutSceneLineCue(int, int line) override { events.push_back("cue " + std::to_string(line)); }
    std::vector<std::string> events;
};

TEST_F(BonusContentTest, TheLetterboxTypesOneLetterEach10MsAndASkipClosesIt) {
    const struct {
        std::vector<MonologLine> lines;
        float panel;
    } bars[] = {{{MonologLine(L"", 1, -1, false, -1)}, 104},
                {{MonologLine(L" ", 1, -1, false, -1)}, 156},
                {{MonologLine(L"EXTRA_OPEN_TEXT", 1, -1, false, -1)}, 156}};
    for (const auto &b : bars) {
        auto *monolog = new CeCutSceneMonolog(mMenu, 2, b.lines, nullptr);
        EXPECT_FLOAT_EQ(monolog->GetPanelHeight(), b.panel);
        // Each letterbox is closed and given 0.5 s, so that the main menu's layer 0 is back
        // afterwards.
        monolog->Close();
        Seconds(0.5f);
    }
    EXPECT_EQ(mMenu->GetMouseLayer(), 0);

    Recorder recorder;
    auto *monolog =
        new CeCutSceneMonolog(mMenu, 2, {MonologLine(L"EXTRA_OPEN_TEXT", 5, -1, false, -1)}, &recorder);
    // Skipping is allowed, but a click before the letterbox has started only records its opening.
    monolog->AllowSkip();
    monolog->MouseDown(monolog, 0, 0, 0, 1);
    EXPECT_EQ(recorder.events, std::vector<std::string>{"open 9"});
    // Up to 100 frames for the letters to be built.
    for (int frame = 0; frame < 100 && monolog->GetLetters().empty(); ++frame)
        mDriver.RunFrames(1, 10, false);
    const std::vector<CeCutSceneMonolog::Letter *> letters = monolog->GetLetters();
    // One letter per character, spaces included: 32 for this text.
    ASSERT_EQ(letters.size(), std::string("Win the main story to open this.").size());
    EXPECT_EQ(recorder.events, (std::vector<std::string>{"open 9", "start", "line 0"}));
    // Letter i starts 0.01 x i s after the build and is whole 0.2 s later.
    mDriver.RunFrames(int(letters.size()) - 3, 10, false);
    EXPECT_FALSE(letters.back()->HasAppeared());
    EXPECT_TRUE(letters.front()->HasAppeared());
    mDriver.RunFrames(25, 10, false);
    for (CeCutSceneMonolog::Letter *letter : letters)
        EXPECT_EQ(letter->GetAlpha(), 255);
    // A skip click after the start reports closing at once. It still reports closing at 0.3 s and
    // reaches end by 0.5 s, when layer 0 is back.
    monolog->MouseDown(monolog, 0, 0, 0, 1);
    EXPECT_EQ(recorder.events.back(), "closing");
    Seconds(0.3f);
    EXPECT_EQ(recorder.events.back(), "closing");
    Seconds(0.2f);
    EXPECT_EQ(recorder.events.back(), "end");
    EXPECT_EQ(mMenu->GetMouseLayer(), 0);
}

}  // namespace

}  // namespace BonusContentTests
