// One run of the program: a first player plays into the jeweller's workshop (desk light on, a tutorial box up)
// and quits to the main menu; a second player made there, or the first one's replay of its won game, starts a
// new game. Nothing of the earlier game may reach it: the menu and the new game's first scene read as they did
// at the first player's fresh start. Switching back gives the first player its own saved game.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "LocationFixture.h"
#include "core/Strings.h"
#include "game/content/chapter1/CH1_Jewelry_Workshop.h"
#include "game/frontend/app_screens/MainMenuScene.h"
#include "game/frontend/menus/GamePauseMenu.h"
#include "game/frontend/widgets/ButtonWithText.h"
#include "game/frontend/widgets/HardMode.h"
#include "game/frontend/widgets/InfoDlg.h"
#include "game/frontend/widgets/ProfilesWindow.h"
#include "game/scenes/QuitToMainMenu.h"
#include "game/frontend/widgets/UserNameDlg.h"
#include "game/frontend/widgets/YesNoDlg.h"
#include "game/state/Tutorial.h"
#include "game/guidance/TutorialInfoDlg.h"
#include "game/hud/GameMenuBtn.h"
#include "game/scenes/CloseUpLoaderBase.h"
#include "game/scenes/DreamInteractiveObjExt.h"
#include "game/scenes/SceneManager.h"
#include "kit/WindowEvent.h"
#include "objects/MovieWidget.h"
#include "player/GameState.h"
#include "player/Profile.h"
#include "player/Users.h"
#include "support/LiveObjects.h"

namespace NewGameStateTests {

using namespace Vesk;

namespace {

constexpr int kFrameBound = 1500;
const char kStreet[] = "CH1-Victoria-Street";
const char kWorkshop[] = "CH1-Jewelry-Workshop";
const char kDesk[] = "CH1-Jewelry-Workshop-DesktopJewelerCU";

// Everything a game keeps, in the store and beside it. The store is taken as the player's file has it, less the
// name and checksum; floats (the hint button's charge, the journal's glow) follow the time played and count
// by their keys alone.
struct GameRecord {
    std::set<std::string> store;
    bool deskLight = false;
    bool dialogShown = false;
    int firstStep = -1;
    int slot = -1;
    std::vector<std::wstring> items;
    std::set<int> done;
};

// What differs between two records, one line each; empty when they agree.
std::vector<std::string> Differences(const GameRecord &was, const GameRecord &now) {
    std::vector<std::string> lines;
    auto compare = [&](const char *what, auto a, auto b) {
        if (a != b)
            lines.push_back(std::string(what) + ": " + testing::PrintToString(a) + " became " +
                            testing::PrintToString(b));
    };
    compare("desk light", was.deskLight, now.deskLight);
    compare("tutorial box", was.dialogShown, now.dialogShown);
    compare("first tutorial step", was.firstStep, now.firstStep);
    compare("slot", was.slot, now.slot);
    compare("done tasks", was.done, now.done);
    if (was.items != now.items)
        lines.push_back("the inventory differs");
    for (const std::string &line : was.store)
        if (!now.store.count(line))
            lines.push_back("gone: " + line);
    for (const std::string &line : now.store)
        if (!was.store.count(line))
            lines.push_back("new: " + line);
    return lines;
}

// The record with the story slot's keys alone, less the player id that a reset of the slot keeps.
GameRecord StorySlot(GameRecord record) {
    std::erase_if(record.store, [](const std::string &line) {
        return line.find("\"SLOT0_") == std::string::npos || line.find("\"SLOT0_KGC_UserId\"") != std::string::npos;
    });
    return record;
}

class NewGameStateTest : public Location::LocationTest<CH1_Jewelry_Workshop> {
protected:
    NewGameStateTest() : LocationTest(kWorkshop, {}) {}
    // The fixture's fresh story is not wanted: this test makes its players through the menu.
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(StartedGameTest::SetUp());
        mLogStart = mDriver.LogLines().size();
    }

    bool RunUntil(const std::function<bool()> &done) {
        for (int frame = 0; frame < kFrameBound && !done(); ++frame)
            mDriver.RunFrames(1, 10, false);
        return done();
    }
    void ClickOn(VeskScene &scene, const BaseGameObj *obj) {
        ASSERT_NE(obj, nullptr);
        GameFixture::ClickObject(mDriver, scene, obj);
    }
    void Type(const std::string &text) {
        for (char c : text)
            mDriver.Char(c);
        mDriver.RunFrames(1);
        mDriver.KeyDown(KIT_VK_RETURN);
        mDriver.KeyUp(KIT_VK_RETURN);
    }
    MainMenuScene &Menu() { return *App().GetMainMenuScene(); }

    // The record now; the items and tasks of the game scene standing, none in the front end.
    GameRecord Record() {
        GameRecord record;
        const std::string file = mDriver.ProgramFolder() + "/record.xml";
        EXPECT_TRUE(Profile::Instance().WriteFile(WidenString(file)));
        std::ifstream in(file);
        for (std::string line; std::getline(in, line);) {
            if (line.find("\"UserName\"") != std::string::npos || line.find("\"zCRC32\"") != std::string::npos)
                continue;
            if (line.find("<Float ") != std::string::npos)
                line.erase(line.find(" value="));
            record.store.insert(line);
        }
        record.deskLight = CH1_Jewelry_Workshop::IsDeskLightOn();
        record.dialogShown = Tutorial::IsDialogShown();
        record.firstStep = Tutorial::GetFirstActiveStep();
        record.slot = GetCurrentSlot();
        if (auto *location = dynamic_cast<KeySceneBase *>(Current())) {
            record.items = location->GetInventoryPanel()->GetItems();
            record.done = DoneTasks();
        }
        return record;
    }

    // From the main menu: Play (the replay of a won game confirmed), casual, the intro skipped, until the first
    // scene stands.
    void StartNewGame(bool replay = false) {
        mDriver.RunFrames(100);
        ClickOn(Menu(), Menu().GetButton(MainMenuScene::kPlay));
        if (replay) {
            YesNoDlg *question = Live::First<YesNoDlg>(Menu(), 3);
            ASSERT_NE(question, nullptr);
            mDriver.RunFrames(30);
            ClickOn(Menu(), question->GetYesButton());
        }
        HardMode *modes = nullptr;
        ASSERT_TRUE(RunUntil([&] { return (modes = Live::First<HardMode>(Menu(), 3)) != nullptr; }));
        mDriver.RunFrames(30);
        ClickOn(Menu(), modes->GetModeBox(0));
        ClickOn(Menu(), modes->GetOkButton());
        MovieWidget *intro = nullptr;
        ASSERT_TRUE(RunUntil([&] {
            const auto movies = GameFixture::WidgetsOf<MovieWidget>(App());
            return (intro = movies.empty() ? nullptr : movies[0]) != nullptr;
        }));
        mDriver.RunFrames(50);
        ClickOn(*intro, Live::First<VeskMovieWidget::SkipButton>(*intro, 4));
        ASSERT_TRUE(RunUntil([&] { return CurrentKey() == kStreet; }));
        mDriver.RunFrames(100);
    }
    // In the street: the tutorial's question answered; yes lets its steps run.
    void AnswerTutorialQuestion(bool yes) {
        YesNoDlg *question = nullptr;
        ASSERT_TRUE(RunUntil([&] { return (question = Live::First<YesNoDlg>(*Current(), 1)) != nullptr; }));
        mDriver.RunFrames(30);
        ClickOn(*Current(), yes ? question->GetYesButton() : question->GetNoButton());
        ASSERT_TRUE(RunUntil([&] { return Current()->GetMouseLayer() == 0; }));
    }
    // The standing tutorial box's Continue pressed.
    void ContinueTutorial() {
        Tutorial::TutorialInfoDlg *box = Live::First<Tutorial::TutorialInfoDlg>(*Current(), 0);
        ASSERT_NE(box, nullptr);
        ClickOn(*Current(), box->GetContinueButton());
        mDriver.RunFrames(50);
        ASSERT_FALSE(Tutorial::IsDialogShown());
    }
    // The first start's player, named in the dialog the main menu opens for it.
    void MakeFirstPlayer() {
        ASSERT_TRUE(GameFixture::ReachMainMenu(mDriver));
        ASSERT_TRUE(RunUntil([&] { return Live::First<UserNameDlg>(Menu(), 1) != nullptr; }));
        mDriver.RunFrames(30);
        Type("First");
        ASSERT_TRUE(RunUntil([&] { return Menu().GetMouseLayer() == 0; }));
    }
    // From the street of a new game: the tutorial wanted, the workshop's box continued and the magnifier's light
    // switched on; then back in the street with its tutorial box standing.
    void PlayIntoTheWorkshop() {
        ASSERT_NO_FATAL_FAILURE(AnswerTutorialQuestion(true));
        SetFlag(L"isLupaUsed");
        SceneManager::ChangeScene(kWorkshop, 0);
        ASSERT_TRUE(RunUntil([&] { return CurrentKey() == kWorkshop && Scene().GetMouseLayer() == 0; }));
        mDriver.RunFrames(100);
        ASSERT_NO_FATAL_FAILURE(ContinueTutorial());
        OpenCloseUp("CATCHER_WORK_TABLE_CU", kDesk);
        ASSERT_NE(Scene().GetGadget(), nullptr);
        Scene().GetGadget()->SetPos(710, 525);
        mDriver.RunFrames(20, 10, false);
        ASSERT_TRUE(CH1_Jewelry_Workshop::IsDeskLightOn());
        CloseCloseUp();
        SceneManager::ChangeScene(kStreet, 0);
        ASSERT_TRUE(RunUntil([&] { return CurrentKey() == kStreet && Tutorial::IsDialogShown(); }));
        mDriver.RunFrames(100);
    }
    // Back to the main menu through the pause menu.
    void QuitToMenu() {
        HoGameScene &scene = *Current();
        ClickOn(scene, scene.mGameMenuBtn);
        GamePauseMenu *pause = Live::First<GamePauseMenu>(scene, 1);
        ASSERT_NE(pause, nullptr) << "mouse layer " << scene.GetMouseLayer();
        mDriver.RunFrames(30);
        ClickOn(scene, pause->GetExitButton());
        YesNoDlg *question = Live::First<YesNoDlg>(scene, 2);
        ASSERT_NE(question, nullptr);
        mDriver.RunFrames(30);
        ClickOn(scene, question->GetYesButton());
        ASSERT_TRUE(RunUntil([this] { return App().GetMainMenuScene() != nullptr; }));
        mDriver.RunFrames(100);
    }
    // Through the profiles window: a new player added, or the player of that row chosen.
    void AddPlayer(const std::string &name) {
        ProfilesWindow *profiles = OpenProfiles();
        ASSERT_NE(profiles, nullptr);
        ClickOn(Menu(), profiles->GetAddButton());
        mDriver.RunFrames(50);
        Type(name);
        ASSERT_TRUE(RunUntil([&] { return Menu().GetMouseLayer() == 2; }));
        mDriver.RunFrames(30);
        ClickOn(Menu(), profiles->GetOkButton());
        ASSERT_TRUE(RunUntil([&] { return Menu().GetMouseLayer() == 0; }));
    }
    void ChoosePlayer(int row) {
        ProfilesWindow *profiles = OpenProfiles();
        ASSERT_NE(profiles, nullptr);
        ClickOn(Menu(), profiles->GetRow(row));
        mDriver.RunFrames(10);
        ClickOn(Menu(), profiles->GetOkButton());
        ASSERT_TRUE(RunUntil([&] { return Menu().GetMouseLayer() == 0; }));
    }
    ProfilesWindow *OpenProfiles() {
        ClickOn(Menu(), Menu().GetButton(MainMenuScene::kNotYou));
        ProfilesWindow *profiles = Live::First<ProfilesWindow>(Menu(), 2);
        mDriver.RunFrames(50);
        return profiles;
    }
};

TEST_F(NewGameStateTest, ASecondPlayerStartsAsTheFirstDidAndTheFirstGetsItsOwnGameBack) {
    ASSERT_NO_FATAL_FAILURE(MakeFirstPlayer());
    const GameRecord freshMenu = Record();
    ASSERT_NO_FATAL_FAILURE(StartNewGame());
    const GameRecord freshGame = Record();

    ASSERT_NO_FATAL_FAILURE(PlayIntoTheWorkshop());
    SetCurrentSlot(2);
    // Left as the pause menu leaves the game: the street's box blocks the pause button itself.
    QuitToMainMenu(Current());
    ASSERT_TRUE(RunUntil([this] { return App().GetMainMenuScene() != nullptr; }));
    mDriver.RunFrames(100);
    // The box went with the game; the light stays with the player's game until another one starts.
    EXPECT_FALSE(Tutorial::IsDialogShown());
    EXPECT_TRUE(CH1_Jewelry_Workshop::IsDeskLightOn());
    GameRecord firstSaved = Record();
    firstSaved.deskLight = false;

    ASSERT_NO_FATAL_FAILURE(AddPlayer("Second"));
    EXPECT_EQ(GetCurrentUserName(), L"Second");
    EXPECT_EQ(Differences(freshMenu, Record()), std::vector<std::string>());
    ASSERT_NO_FATAL_FAILURE(StartNewGame());
    EXPECT_EQ(Differences(freshGame, Record()), std::vector<std::string>());

    // Back to the first player: its own game, not the second's.
    ASSERT_NO_FATAL_FAILURE(AnswerTutorialQuestion(false));
    ASSERT_NO_FATAL_FAILURE(QuitToMenu());
    ASSERT_NO_FATAL_FAILURE(ChoosePlayer(0));
    EXPECT_EQ(GetCurrentUserName(), L"First");
    EXPECT_EQ(Differences(firstSaved, Record()), std::vector<std::string>());
}

TEST_F(NewGameStateTest, TheReplayOfAWonGameStartsAsTheFirstGameDid) {
    ASSERT_NO_FATAL_FAILURE(MakeFirstPlayer());
    ASSERT_NO_FATAL_FAILURE(StartNewGame());
    const GameRecord freshGame = Record();
    ASSERT_NO_FATAL_FAILURE(PlayIntoTheWorkshop());
    SetGameInt(L"IS_GAME_WIN_113", 1);
    QuitToMainMenu(Current());
    ASSERT_TRUE(RunUntil([this] { return App().GetMainMenuScene() != nullptr; }));
    // The menu tells of the collector's story opened.
    InfoDlg *notice = nullptr;
    ASSERT_TRUE(RunUntil([&] { return (notice = Live::First<InfoDlg>(Menu(), 1)) != nullptr; }));
    mDriver.RunFrames(100);
    ClickOn(Menu(), notice->GetOkButton());
    ASSERT_TRUE(RunUntil([&] { return Menu().GetMouseLayer() == 0; }));

    ASSERT_NO_FATAL_FAILURE(StartNewGame(true));
    // The achievements' slot keeps what the won game earned.
    EXPECT_EQ(Differences(StorySlot(freshGame), StorySlot(Record())), std::vector<std::string>());
}

}  // namespace

}  // namespace NewGameStateTests
