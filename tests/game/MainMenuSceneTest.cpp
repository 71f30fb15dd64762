// The main menu in the real game over the generated data tree: which start-up notice or dialog it shows for a
// state of the players and the machine, the greeting's fit, the first play through the game-mode window and
// the intro, the replay question of a won slot, the return from a replayed mini-game, and a player that cannot
// be created.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "GameFixture.h"
#include "core/Strings.h"
#include "game/frontend/app_screens/CeMain.h"
#include "game/frontend/app_screens/MainMenuScene.h"
#include "game/frontend/screens/CeMG.h"
#include "game/frontend/widgets/ButtonWithText.h"
#include "game/frontend/widgets/HardMode.h"
#include "game/frontend/widgets/InfoDlg.h"
#include "game/frontend/widgets/UserNameDlg.h"
#include "game/frontend/widgets/YesNoDlg.h"
#include "kit/KitSound.h"
#include "kit/WindowEvent.h"
#include "media/MusicManager.h"
#include "media/ResourceManager.h"
#include "objects/MovieWidget.h"
#include "objects/Text.h"
#include "objects/TextML.h"
#include "player/GameState.h"
#include "player/Users.h"
#include "support/LiveObjects.h"

namespace MainMenuSceneTests {

using namespace Vesk;

namespace {

class MainMenuSceneTest : public GameFixture::GameTest {
protected:
    // The game without its logos and first video, with the main menu's resources read as the loading screen
    // reads them.
    void Start(bool missingDevice = false) {
        // Sound or none as the case needs, whatever the machine has.
        if (missingDevice)
            KitSound::openMissingDeviceForTesting();
        else
            EXPECT_TRUE(KitSound::openLoopbackForTesting(44100));
        StartGame();
        App().OnFakeWidgetDone();
        ResourceManager &resources = *App().GetResourceManager();
        ASSERT_TRUE(resources.ParseResourcesFile(L"Res/resdb/resources2.xml"));
        ASSERT_TRUE(resources.LoadResources(L"mainmenu"));
    }
    // A player of that name, current, as the start-up leaves one it found.
    void AddPlayer(const std::wstring &name) {
        ASSERT_TRUE(AddUser(name));
        App().SetNoLastUser(false);
    }
    // The menu as the application makes it for its next state 1, after a few ticks.
    MainMenuScene &OpenMenu() {
        mMenu = new MainMenuScene(&App());
        mMenu->Resize(0, 0, App().GetWidth(), App().GetHeight());
        App().GetWidgetManager()->AddWidget(mMenu);
        App().GetWidgetManager()->SetFocus(mMenu);
        mDriver.RunFrames(5);
        return *mMenu;
    }

    // Live objects of that class on a mouse layer of the menu.
    template <class T>
    std::vector<T *> OnLayer(int layer) const {
        return Live::OnLayer<T>(*mMenu, layer);
    }
    // The body keys of the live notices of every mouse layer, by layer.
    std::vector<std::string> Notices() const {
        std::vector<std::string> notices;
        for (int layer = 1; layer <= 4; ++layer)
            for (InfoDlg *notice : OnLayer<InfoDlg>(layer))
                notices.push_back(std::to_string(layer) + " " + NarrowString(notice->GetBody()->GetTextKey()));
        return notices;
    }

    // A press and a release at the object's centre, each delivered by a frame of its own.
    void Click(const BaseGameObj *obj, int button = KIT_MB_LEFT) {
        GameFixture::ClickObject(mDriver, *mMenu, obj, button);
    }
    void Seconds(float seconds) { mDriver.RunFrames(int(seconds * 100)); }

    // The value of a global key in another save slot; the current slot stays.
    static int SlotInt(int slot, const wchar_t *key) {
        const int current = GetCurrentSlot();
        SetCurrentSlot(slot);
        const int value = GetGameInt(key, 0);
        SetCurrentSlot(current);
        return value;
    }
    static void SetSlotInt(int slot, const wchar_t *key, int value) {
        const int current = GetCurrentSlot();
        SetCurrentSlot(slot);
        SetGameInt(key, value);
        SetCurrentSlot(current);
    }

    void TearDown() override { KitSound::closeForTesting(); }

    MainMenuScene *mMenu = nullptr;
};

// The state the start-up finds, and what the menu shows for it.
struct StartUpCase {
    const char *name;
    bool player;         // one exists and is current
    bool damaged;        // the profile check failed
    bool missingDevice;  // no sound output could be opened
    int currentSlot;     // when the menu opens
    int wonSlot0, toldSlot2, wonSlot1;
    std::vector<std::string> notices;  // mouse layer and body key of each notice shown
    bool nameDialog;
    bool damagedAfter, noSoundAfter;  // the flags once the menu stands
};

class MainMenuStartUpTest : public MainMenuSceneTest, public testing::WithParamInterface<StartUpCase> {};

TEST_P(MainMenuStartUpTest, ShowsAtMostOneNoticeForTheStateItFinds) {
    const StartUpCase &c = GetParam();
    Start(c.missingDevice);
    EXPECT_EQ(App().HasNoSound(), c.missingDevice);
    App().SetProfilesDamaged(c.damaged);
    if (c.player) {
        AddPlayer(L"Ann");
        SetSlotInt(0, L"IS_GAME_WIN_113", c.wonSlot0);
        SetSlotInt(1, L"IS_GAME_WIN_113", c.wonSlot1);
        SetSlotInt(2, L"IS_GAME_WIN_113", c.toldSlot2);
        SetCurrentSlot(c.currentSlot);
    }
    MainMenuScene &menu = OpenMenu();
    EXPECT_EQ(Notices(), c.notices);
    EXPECT_EQ(OnLayer<UserNameDlg>(1).size(), c.nameDialog ? 1u : 0u);
    EXPECT_EQ(App().AreProfilesDamaged(), c.damagedAfter);
    EXPECT_EQ(App().HasNoSound(), c.noSoundAfter);
    EXPECT_EQ(menu.GetNameText()->GetText(), c.player ? L"Ann" : L"");
    EXPECT_EQ(GetCurrentSlot(), 0);
    if (c.player) {
        // Each bonus-chapter notice is remembered, so that it shows once.
        EXPECT_EQ(SlotInt(2, L"IS_GAME_WIN_113"), c.wonSlot0 || c.toldSlot2);
        EXPECT_EQ(SlotInt(2, L"IS_GAME_WIN_113_COLLECTOR"), c.wonSlot1);
    }
    EXPECT_EQ(GameFixture::MissingLines(mDriver), std::vector<std::string>());
}

const StartUpCase kStartUpCases[] = {
    {"NoPlayerAsksForAName", false, false, false, 0, 0, 0, 0, {}, true, false, false},
    {"DamagedProfileWithoutPlayerWaitsForTheName", false, true, false, 0, 0, 0, 0, {}, true, true, false},
    {"DamagedProfileAndNoSoundShowOnlyTheDamage", true, true, true, 0, 0, 0, 0, {"3 CORRUPT_PROFILE_TEXT"}, false,
     false, true},
    {"NoSound", true, false, true, 0, 0, 0, 0, {"1 SMALL_NOSOUND_TEXT"}, false, false, false},
    {"MainStoryWonOpensTheBonusChapter", true, false, false, 0, 1, 0, 0, {"1 TT_COLLECTOR_OPEN_TEXT"}, false, false,
     false},
    {"BonusChapterAnnouncedBefore", true, false, false, 0, 1, 1, 0, {}, false, false, false},
    {"BonusChapterWon", true, false, false, 1, 0, 0, 1, {"1 TT_COLLECTOR_COMPLETE_TEXT"}, false, false, false},
    {"NothingToTell", true, false, false, 0, 0, 0, 0, {}, false, false, false},
};

INSTANTIATE_TEST_SUITE_P(States, MainMenuStartUpTest, testing::ValuesIn(kStartUpCases),
                         [](const testing::TestParamInfo<StartUpCase> &info) { return info.param.name; });

TEST_F(MainMenuSceneTest, TheNameFitsItsBoxBetweenSizes44And20) {
    Start();
    struct Case {
        std::wstring name;
        float size;
    } cases[] = {{L"Ann", 44}, {L"WWWWWWWWWWWWWWWWWWWWWWWWWWWWWW", 20}};
    for (const Case &c : cases)
        AddPlayer(c.name);
    MainMenuScene &menu = OpenMenu();
    for (int user = 0; user < 2; ++user) {
        const Case &c = cases[user];
        SCOPED_TRACE(NarrowString(c.name));
        ASSERT_TRUE(SelectUser(user));
        menu.OnProfileWindowClosed();
        EXPECT_EQ(menu.GetNameText()->GetText(), c.name);
        EXPECT_FLOAT_EQ(menu.GetNameText()->GetFontSize(), c.size);
    }
}

TEST_F(MainMenuSceneTest, AFirstNameShowsTheGreetingAndThenThePendingNotice) {
    Start();
    App().SetProfilesDamaged(true);
    MainMenuScene &menu = OpenMenu();
    std::vector<UserNameDlg *> dialogs = OnLayer<UserNameDlg>(1);
    ASSERT_EQ(dialogs.size(), 1u);
    for (wchar_t c : std::wstring(L"Tester"))
        mDriver.Char(c);
    mDriver.RunFrames(1);
    dialogs[0]->PressOk();
    Seconds(0.5f);
    EXPECT_FALSE(App().HasNoLastUser());
    EXPECT_EQ(GetCurrentUserName(), L"Tester");
    EXPECT_EQ(menu.GetNameText()->GetText(), L"Tester");
    EXPECT_EQ(Notices(), std::vector<std::string>{"3 CORRUPT_PROFILE_TEXT"});
}

TEST_F(MainMenuSceneTest, APlayerThatCannotBeCreatedIsAskedForAgain) {
    Start();
    MainMenuScene &menu = OpenMenu();
    // The players' folder is a file: no player file can be written.
    const std::string users = mDriver.AppDataFolder() + "users";
    std::filesystem::remove_all(users);
    ASSERT_TRUE(TestFiles::writeFile(users, "not a folder"));
    std::vector<UserNameDlg *> dialogs = OnLayer<UserNameDlg>(1);
    ASSERT_EQ(dialogs.size(), 1u);
    for (wchar_t c : std::wstring(L"Tester"))
        mDriver.Char(c);
    mDriver.RunFrames(1);
    dialogs[0]->PressOk();
    Seconds(1.0f);
    EXPECT_TRUE(App().HasNoLastUser());
    EXPECT_EQ(menu.GetNameText()->GetText(), L"");
    std::vector<UserNameDlg *> again = OnLayer<UserNameDlg>(1);
    ASSERT_EQ(again.size(), 1u);
    // A new dialog, open for the name (the old one's memory may well hold it).
    EXPECT_FALSE(again[0]->IsClosing());
    EXPECT_EQ(menu.GetMouseLayer(), 1);
    bool logged = false, boxed = false;
    for (const std::string &line : mDriver.LogLines()) {
        logged = logged || line.find("MainMenuScene: the player \"Tester\" could not be created") != std::string::npos;
        boxed = boxed || (line.find("MessageBox") != std::string::npos &&
                          line.find("while add new user profile file") != std::string::npos);
    }
    EXPECT_TRUE(logged);
    EXPECT_TRUE(boxed);
}

TEST_F(MainMenuSceneTest, TheFirstPlayOpensTheModeWindowThenTheIntroAtTheFirstScene) {
    Start();
    AddPlayer(L"Ann");
    MainMenuScene &menu = OpenMenu();
    SetGameString(L"CURENT_SCENE", L"CH2-Bakery");
    Click(menu.GetButton(MainMenuScene::kPlay));
    std::vector<HardMode *> windows = OnLayer<HardMode>(3);
    ASSERT_EQ(windows.size(), 1u);
    EXPECT_EQ(App().GetAppState(), CorvamereApp::kContinueSaved);
    EXPECT_EQ(GetGameInt(L"IS_FIRST_PLAY_CLICK", 0), 0);
    Seconds(0.3f);
    Click(windows[0]->GetOkButton());
    EXPECT_EQ(GetGameInt(L"IS_FIRST_PLAY_CLICK", 0), 1);
    EXPECT_EQ(GetGameString(L"CURENT_SCENE", L""), L"CH1-Victoria-Street");
    EXPECT_EQ(menu.GetMouseLayer(), 3);
    EXPECT_TRUE(App().IsFirstVideoPlaying());
    const std::vector<MovieWidget *> movies = GameFixture::WidgetsOf<MovieWidget>(App());
    ASSERT_EQ(movies.size(), 1u);
    ASSERT_EQ(movies[0]->GetSubtitles().size(), 3u);
    EXPECT_EQ(XmlScene::GetAmbiencePath(), L"Res/Sounds/Music/ambients_video/intro_se.ogg");
    EXPECT_EQ(GameFixture::MissingLines(mDriver), std::vector<std::string>());
}

TEST_F(MainMenuSceneTest, ReplayingAWonSlotWipesItAndStartsOverWithTheModeWindow) {
    Start();
    AddPlayer(L"Ann");
    SetGameInt(L"IS_GAME_WIN_113", 1);
    SetGameInt(L"IS_FIRST_PLAY_CLICK", 1);
    SetGameString(L"CURENT_SCENE", L"CH3-Coliseum");
    SetSlotInt(2, L"IS_GAME_WIN_113", 1);
    MainMenuScene &menu = OpenMenu();
    struct Case {
        const char *answer;
        bool yes;
        int won;
        size_t modeWindows;
    } cases[] = {{"cancel keeps the slot", false, 1, 0}, {"OK wipes it", true, 0, 1}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.answer);
        Click(menu.GetButton(MainMenuScene::kPlay));
        Seconds(0.3f);
        std::vector<YesNoDlg *> questions = OnLayer<YesNoDlg>(3);
        ASSERT_EQ(questions.size(), 1u);
        EXPECT_EQ(NarrowString(questions[0]->GetBody()->GetTextKey()), "TT_REPLAY_TEXT");
        Click(c.yes ? questions[0]->GetYesButton() : questions[0]->GetNoButton());
        Seconds(0.5f);
        EXPECT_EQ(GetGameInt(L"IS_GAME_WIN_113", 0), c.won);
        EXPECT_EQ(OnLayer<HardMode>(3).size(), c.modeWindows);
    }
    EXPECT_EQ(GetGameInt(L"IS_FIRST_PLAY_CLICK", 0), 0);
    EXPECT_EQ(GetGameString(L"CURENT_SCENE", L""), L"");
    // The records of slot 2 are not the slot's progress.
    EXPECT_EQ(SlotInt(2, L"IS_GAME_WIN_113"), 1);
}

TEST_F(MainMenuSceneTest, BackFromAReplayedMiniGameTheBonusMenuOpensWithTheMiniGames) {
    Start();
    AddPlayer(L"Ann");
    SetCurrentSlot(3);
    MainMenuScene &menu = OpenMenu();
    EXPECT_EQ(GetCurrentSlot(), 0);
    EXPECT_EQ(menu.GetMouseLayer(), 1);
    EXPECT_TRUE(menu.AreBaseObjectsHidden());
    ASSERT_EQ(OnLayer<CeMain>(1).size(), 1u);
    ASSERT_EQ(OnLayer<CeMG>(1).size(), 1u);
    // The list closes back to the bonus menu, the bonus menu back to the main menu.
    BaseGameObj *listExit = nullptr;
    for (BaseGameObj *child : OnLayer<CeMG>(1)[0]->GetChildren())
        if (dynamic_cast<CeContentDlgBase::ExitBtn *>(child))
            listExit = child;
    ASSERT_NE(listExit, nullptr);
    Click(listExit);
    Seconds(0.7f);
    EXPECT_EQ(menu.GetMouseLayer(), 1);
    Click(OnLayer<CeMain>(1)[0]->GetButtons()[CeMain::kExit]);
    Seconds(0.7f);
    EXPECT_EQ(menu.GetMouseLayer(), 0);
    EXPECT_FALSE(menu.AreBaseObjectsHidden());
    EXPECT_TRUE(OnLayer<CeMain>(1).empty());
}

}  // namespace

}  // namespace MainMenuSceneTests
