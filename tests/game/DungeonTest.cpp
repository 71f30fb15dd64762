// The dungeon played in the game over the generated tree: the ring's answers to what the hand holds, the winning
// film from the necklace to the credits (seen through or clicked away) and the main menu that follows it, a game
// left during the film that is not won, and the dungeon after the win.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "LocationFixture.h"
#include "game/achievements/AchievementsViewSistem.h"
#include "game/content/chapter3/CH3_Dungeon.h"
#include "game/frontend/app_screens/CreditsScene.h"
#include "game/frontend/app_screens/MainMenuScene.h"
#include "game/frontend/widgets/InfoDlg.h"
#include "game/guidance/JournalSystem.h"
#include "game/scenes/QuitToMainMenu.h"
#include "objects/MovieObj.h"
#include "player/GameState.h"
#include "player/Profile.h"
#include "player/Users.h"
#include "support/LiveObjects.h"

namespace DungeonTests {

using namespace Vesk;

namespace {

const char kDungeon[] = "CH3-Dungeon";
const char kRing[] = "CATHCER_USE_RING";
const wchar_t kNecklace[] = L"CH3-VILLIAIN-NECKLACE";
const wchar_t kWinKey[] = L"IS_GAME_WIN_113";
constexpr int kWinNote = 22, kWinTask = 325, kWinAchievement = 5;

const std::vector<const char *> kReports = {"has no object", "not found", "missing", "MessageBox", "rror",
                                            "cannot", "can't", "Can't"};

class DungeonTest : public Location::LocationTest<CH3_Dungeon> {
protected:
    DungeonTest() : DungeonTest(kReports) {}
    explicit DungeonTest(std::vector<const char *> reports) : LocationTest(kDungeon, std::move(reports)) {}

    // The necklace used on the ring: the film's talk starts.
    CH3_Dungeon &StartFilm() {
        CH3_Dungeon &dungeon = Enter();
        Hold(kNecklace);
        Click(kRing);
        // The bars come in over 0.4 s; then the film starts.
        mDriver.RunFrames(60, 10, false);
        EXPECT_NE(dungeon.GetMonolog(), nullptr);
        return dungeon;
    }
    bool InCredits() { return !GameFixture::WidgetsOf<CreditsScene>(App()).empty(); }
    // Everything the win writes, as a set of what is there.
    std::set<std::string> WinRecords() {
        std::set<std::string> records;
        if (GetGameInt(kWinKey, 0) == 1)
            records.insert("won");
        if (JournalSystem::GetNoteState(kWinNote) != JournalSystem::NoteAbsent)
            records.insert("note");
        if (Done(kWinTask))
            records.insert("task");
        if (GetAchieveCount(kWinAchievement) == 1 &&
            GetPendingCongratulationState(kWinAchievement) == AchievementsViewSistem::kShowInMainMenu)
            records.insert("achievement");
        return records;
    }
    const std::set<std::string> kAllRecords = {"won", "note", "task", "achievement"};
};

class DungeonWithoutFilmTest : public DungeonTest {
protected:
    // The missing movie is reported (as a scene error); nothing else may be.
    DungeonWithoutFilmTest() : DungeonTest({"missing", "cannot", "can't", "Can't"}) {}
};

}  // namespace

TEST_F(DungeonTest, TheRingTakesOnlyTheNecklaceAndOnlyBeforeTheWin) {
    struct Case {
        const char *what;
        bool won;
        std::wstring held;  // empty: the hand is empty
        bool film;
        std::wstring remark;
        bool bubble;
    } cases[] = {
        {"the necklace", false, kNecklace, true, L"", false},
        {"an empty hand", false, L"", false, L"CH3_DUNGEON_USE_CH3_VILLIAIN_NECKLACE", false},
        {"another item", false, L"CH3-NECKLASE-CRYSTALL", false, L"", true},
        {"the necklace after the win", true, kNecklace, false, L"", false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        Profile::Instance().Clear(true);
        SetGameInt(kWinKey, c.won ? 1 : 0);
        CH3_Dungeon &dungeon = Enter();
        EXPECT_EQ(Takes(kRing), !c.won);
        if (!c.held.empty())
            Hold(c.held);
        // A disabled ring is pressed all the same: it must not answer.
        Click(kRing);
        mDriver.RunFrames(30, 10, false);
        EXPECT_EQ(dungeon.GetMonolog() != nullptr, c.film);
        if (!c.remark.empty()) {
            EXPECT_EQ(Message(), c.remark);
        }
        if (c.bubble)
            ExpectBubble();
        if (!c.film) {
            EXPECT_EQ(dungeon.GetMouseLayer(), 0);
            EXPECT_FALSE(dungeon.AreBaseObjectsHidden());
            if (!c.held.empty()) {
                PutBack();
                EXPECT_TRUE(Has(c.held));
            }
        }
        EXPECT_EQ(WinRecords(), c.won ? std::set<std::string>{"won"} : std::set<std::string>{});
        EXPECT_FALSE(InCredits());
        if (c.film)
            QuitToMainMenu(&dungeon);  // the next case starts over
        mDriver.RunFrames(60, 10, false);
    }
}

TEST_F(DungeonTest, TheFilmSeenThroughOrClickedAwayWinsTheGameAndTheCreditsLeadToAWonMainMenu) {
    struct Case {
        const char *what;
        int clicks;  // on the film's talk: the first shows its words, the second ends it
    } cases[] = {{"seen to its end", 0}, {"clicked away", 2}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        Profile::Instance().Clear(true);
        CH3_Dungeon &dungeon = StartFilm();
        EXPECT_EQ(dungeon.GetMouseLayer(), 2);
        EXPECT_TRUE(dungeon.AreBaseObjectsHidden());
        const MovieObj *movie = dungeon.GetMovie("WIN_MOV");
        ASSERT_NE(movie, nullptr);
        EXPECT_EQ(movie->GetMouseLayer(), 1);
        EXPECT_EQ(XmlScene::GetAmbiencePath(), L"Res/Sounds/Music/ambients_video/WIN_MOV.ogg");
        EXPECT_EQ(dungeon.GetMonolog()->GetCurrentLineKey(), L"CH3_DUNGEON_CUT_WIN");
        // Nothing is written while the film runs.
        EXPECT_EQ(WinRecords(), std::set<std::string>{});
        for (int click = 0; click < c.clicks; ++click) {
            GameFixture::ClickPoint(mDriver, Scene(), 640, 300, true);
            mDriver.RunFrames(5, 10, false);
        }
        // The one-second placeholder film, the talk's close and the release of the scene.
        EXPECT_TRUE(RunUntil([&] { return InCredits(); }, 5));
        EXPECT_EQ(App().GetAppState(), CorvamereApp::kCredits);
        EXPECT_EQ(WinRecords(), kAllRecords);
        EXPECT_EQ(JournalSystem::GetNoteState(kWinNote), JournalSystem::NoteNew);

        // The credits ended with their exit button: the main menu tells of the won game once.
        CreditsScene *credits = GameFixture::WidgetsOf<CreditsScene>(App())[0];
        CreditsScene::ExitBtn *exit = credits->GetExitButton();
        float x = 0, y = 0;
        mDriver.RunFrames(100, 10, false);
        credits->SceneToScreen(exit->GetX(), exit->GetY(), false, x, y);
        mDriver.MouseMove(int(x), int(y));
        mDriver.RunFrames(10, 10, false);
        mDriver.MouseDown(int(x), int(y));
        mDriver.RunFrames(1, 10, false);
        mDriver.MouseUp(int(x), int(y));
        EXPECT_TRUE(RunUntil([&] { return !InCredits() && App().GetMainMenuScene() != nullptr; }, 5));
        MainMenuScene *menu = App().GetMainMenuScene();
        ASSERT_NE(menu, nullptr);
        mDriver.RunFrames(150, 10, false);
        std::vector<std::string> notices;
        for (InfoDlg *notice : Live::OnLayer<InfoDlg>(*menu, 1))
            notices.push_back(NarrowString(notice->GetBody()->GetTextKey()));
        EXPECT_EQ(notices, std::vector<std::string>{"TT_COLLECTOR_OPEN_TEXT"});
        EXPECT_EQ(GetCurrentSlot(), 0);
        EXPECT_EQ(GetGameInt(kWinKey, 0), 1);

        // Back in the dungeon the necklace is spent and the ring takes nothing more.
        Enter();
        EXPECT_FALSE(Takes(kRing));
        WaitForIdleBar();
        EXPECT_FALSE(Has(kNecklace));
    }
}

TEST_F(DungeonTest, AGameLeftDuringTheFilmIsNotWonAndTheRingWaitsForTheNecklaceAgain) {
    CH3_Dungeon &dungeon = StartFilm();
    QuitToMainMenu(&dungeon);
    mDriver.RunFrames(150, 10, false);
    EXPECT_FALSE(InCredits());
    EXPECT_EQ(WinRecords(), std::set<std::string>{});

    CH3_Dungeon &again = Enter();
    EXPECT_EQ(again.GetMonolog(), nullptr);
    EXPECT_FALSE(again.AreBaseObjectsHidden());
    EXPECT_TRUE(Takes(kRing));
    WaitForIdleBar();
    EXPECT_TRUE(Has(kNecklace));
    EXPECT_EQ(again.GetMouseLayer(), 0);
}

TEST_F(DungeonTest, AfterTheWinTheDungeonIsOnlyARoomWithItsAmbience) {
    SetGameInt(kWinKey, 1);
    CH3_Dungeon &dungeon = Enter();
    EXPECT_FALSE(Takes(kRing));
    EXPECT_EQ(dungeon.GetMonolog(), nullptr);
    EXPECT_EQ(XmlScene::GetAmbiencePath(), L"Res/Sounds/ambients/interior_ambience.ogg");
    EXPECT_EQ(dungeon.GetMouseLayer(), 0);
}

TEST_F(DungeonWithoutFilmTest, WithoutItsMovieTheFilmEndsAtOnceAndTheGameIsWon) {
    ReplaceDataFile("Res/Scenes/CH3-Dungeon/scene_base.xml",
                    "<SceneContent>\n"
                    "  <Image id=\"CH3-Dungeon_background_f\" image=\"IMAGE_CH3_DUNGEON_BG\" pos=\"640 384\" "
                    "size=\"1280 768\" layer=\"31\"/>\n"
                    "  <CatcherClick id=\"CATHCER_USE_RING\" pos=\"640 300\" size=\"160 160\" layer=\"5\"/>\n"
                    "</SceneContent>\n");
    StartFilm();
    EXPECT_TRUE(RunUntil([&] { return InCredits(); }, 3));
    EXPECT_EQ(WinRecords(), kAllRecords);
    EXPECT_GE(LogLinesWith("has no object \"WIN_MOV\""), 1);
    EXPECT_EQ(LogLinesWith("has no object"), LogLinesWith("has no object \"WIN_MOV\""));
}

}  // namespace DungeonTests
