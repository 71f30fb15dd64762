// The Spanish Stairway's people played in the game: the agent's first talk started with one click, his close-up
// opened again holding out the identikit and the way to the puzzle; the return from the won identikit that starts
// his second talk once, the star ring and his last words; the remarks of the identikit spot; Antonio's one line and
// the legionary figurine's part; the agent gone once chapter 2 has begun.
#include <gtest/gtest.h>

#include <string>

#include "LocationFixture.h"
#include "core/Strings.h"
#include "game/content/chapter1/CH1_Spanish_Stairway.h"
#include "game/guidance/HoMsg.h"
#include "game/guidance/JournalSystem.h"
#include "game/guidance/TaskList.h"
#include "game/inventory/InventoryPanel.h"
#include "game/scenes/CloseUpLoaderBase.h"
#include "game/scenes/MotionCatcher.h"
#include "game/scenes/SceneManager.h"
#include "game/state/GameModes.h"
#include "game/state/Tutorial.h"
#include "objects/CutSceneMonolog.h"
#include "objects/TextML.h"
#include "player/GameState.h"
#include "player/Profile.h"

namespace SpanishStairwayPeopleTests {

using namespace Vesk;

namespace {

const char kStairway[] = "CH1-Spanish-Stairway";
const char kAgentCU[] = "CH1-Spanish-Stairway-PublicAgentCU";
const char kAntonioCU[] = "CH1-Spanish-Stairway-AntonioCU";
const char kPuzzle[] = "CH1-Spanish-Stairway-VillainPortraitMG";

class SpanishStairwayPeopleTest : public Location::LocationTest<CH1_Spanish_Stairway> {
protected:
    SpanishStairwayPeopleTest()
        : LocationTest(kStairway,
                       {"has no object", "not found", "missing", "MessageBox", "Error", "cannot", "can't"}) {}
    void SetUp() override {
        // ASSERT_NO_FATAL_FAILURE returns from this SetUp when the base SetUp failed fatally, so
        // the tutorial is only turned off on a working fixture.
        ASSERT_NO_FATAL_FAILURE(LocationTest::SetUp());
        // Tutorials are turned off for every test of this fixture, after the base SetUp has run.
        Tutorial::DisableAll();
    }

    // A talk runs while the scene's input belongs to the monologue's layer.
    bool Talking() { return Scene().GetMouseLayer() == 2; }
    // The line shown, read while a talk runs.
    std::wstring Line() {
        CutSceneMonolog *talk = Scene().GetCurrentMonolog();
        // The monologue is checked before Talking(), so a missing monologue never reaches its
        // getter. A monologue that is still set while input has left layer 2 reads as no line.
        return talk && Talking() ? talk->GetCurrentLineKey() : L"";
    }
    // Talking is passed to ClickThroughTalk as its condition. Callers wrap the call in
    // ASSERT_NO_FATAL_FAILURE.
    void EndTalk() { ClickThroughTalk([this] { return Talking(); }); }
    int AgentCursor() {
        // Gives -1 when no close-up is open or it has no agent catcher. The tests compare the
        // result only with cursor constants.
        MotionCatcher *catcher = CloseUp() ? CloseUp()->GetCatcher("CU7_CATCHER_AGENT") : nullptr;
        return catcher ? catcher->GetCursorKind() : -1;
    }
    // Returns the id of the most recently added journal note (added count minus one). It is read
    // only after a talk has ended.
    static int LastNote() { return JournalSystem::GetNoteByAddIndex(JournalSystem::GetAddedNotesCount() - 1); }
};

}  // namespace

TEST_F(SpanishStairwayPeopleTest, OneClickStartsTheFirstTalkAfterWhichTheAgentHandsOverTheIdentikit) {
    Enter();
    // The puzzle catcher stays off until the first talk has ended.
    EXPECT_FALSE(MouseOn("CATCHER_MG"));
    Click("CATCHER_BIG_AGENT");
    EXPECT_EQ(Scene().GetOpenCloseUp(), kAgentCU);
    // Half a second lets the close-up's talk begin before its line is read.
    Seconds(0.5f);
    ASSERT_TRUE(Talking());
    EXPECT_EQ(Line(), L"BB_CH1_SPANISH_STAIRWAY_FIRST_TALK");
    EXPECT_FALSE(MouseOn("CATCHER_BIG_AGENT"));
    // During the talk the talking pose is shown and the idle pose hidden.
    EXPECT_EQ(CloseUpAlpha("CU7_VAO_AGENT_TALK"), 255);
    EXPECT_EQ(CloseUpAlpha("CU7_VAO_AGENT_IDLE"), 0);

    ASSERT_NO_FATAL_FAILURE(EndTalk());
    // The end of the first talk writes its flag, task 84 and journal note 11.
    EXPECT_TRUE(Flag(L"PM_isFirstTalkEnded"));
    EXPECT_TRUE(Task(84));
    EXPECT_EQ(LastNote(), 11);
    // Closed and opened again at once, the agent holding out the identikit.
    EXPECT_EQ(Scene().GetOpenCloseUp(), kAgentCU);
    // After the reopen the close-up shows the give pose with the zoom cursor. On the stairway, the
    // agent sprite is swapped for the one holding out the identikit.
    EXPECT_EQ(CloseUpAlpha("CU7_VAO_AGENT_GIVE"), 255);
    EXPECT_EQ(AgentCursor(), kCursorZoom);
    EXPECT_EQ(Alpha("VAO_AGENT_GIVE_PLANCHETE"), 255);
    EXPECT_EQ(Alpha("VAO_AGENT"), 0);
    // The puzzle catcher on the stairway is now on, while the agent catcher stays off.
    EXPECT_TRUE(MouseOn("CATCHER_MG"));
    EXPECT_FALSE(MouseOn("CATCHER_BIG_AGENT"));
    // Task 86 comes from the click on the held-out identikit, not from the talk.
    EXPECT_FALSE(Task(86));

    ClickInCloseUp("CU7_CATCHER_AGENT");
    EXPECT_TRUE(Task(86));
    // The switch into the puzzle scene takes up to 1.5 seconds.
    Seconds(1.5f);
    EXPECT_EQ(CurrentKey(), kPuzzle);
}

TEST_F(SpanishStairwayPeopleTest, TheWonIdentikitBringsTheSecondTalkOnceThenTheRingAndTheLastWords) {
    // A save with the first talk over and the puzzle won. Entering alone opens the agent's
    // close-up and starts the second talk, with no click.
    SetFlag(L"PM_isFirstTalkEnded");
    SetGameBool(L"CH1_Spanish_Stairway_VillainPortraitMG_WIN", true);
    Enter();
    EXPECT_EQ(Scene().GetOpenCloseUp(), kAgentCU);
    ASSERT_TRUE(Talking());
    EXPECT_EQ(Line(), L"BB_CH1_SPANISH_STAIRWAY_SECOND_TALK");
    // Entering has already marked the identikit as taken, turned its spot catcher on and the
    // puzzle catcher off, and done task-list item 4.
    EXPECT_TRUE(Flag(L"PM_isPlanchetteTaken"));
    EXPECT_TRUE(MouseOn("CATHCER_PLANCHETTE"));
    EXPECT_FALSE(MouseOn("CATCHER_MG"));
    EXPECT_TRUE(TaskList::IsDone(4));

    ASSERT_NO_FATAL_FAILURE(EndTalk());
    EXPECT_TRUE(Flag(L"PM_isSecondTalkEnded"));
    // The second talk ends on journal note 1, and the agent holds out the ring with the take
    // cursor.
    EXPECT_EQ(LastNote(), 1);
    EXPECT_EQ(CloseUpAlpha("CU7_VAO_AGENT_GIVE_RING"), 255);
    EXPECT_EQ(CloseUpAlpha("CU7_VAO_AGENT_IDLE"), 0);
    EXPECT_EQ(AgentCursor(), kCursorTake);
    EXPECT_EQ(Alpha("VAO_AGENT_GIVE_RING"), 255);
    EXPECT_EQ(Alpha("VAO_AGENT"), 0);

    // Taking the ring starts no talk. The agent goes back to idle with the talk cursor, both in
    // the close-up and on the stairway.
    ClickInCloseUp("CU7_CATCHER_AGENT");
    EXPECT_TRUE(Flag(L"PM_isStarRingTaken"));
    EXPECT_TRUE(Task(87));
    EXPECT_FALSE(Talking());
    EXPECT_EQ(CloseUpAlpha("CU7_VAO_AGENT_GIVE_RING"), 0);
    EXPECT_EQ(CloseUpAlpha("CU7_VAO_AGENT_IDLE"), 255);
    EXPECT_EQ(AgentCursor(), kCursorTalk);
    EXPECT_EQ(Alpha("VAO_AGENT"), 255);
    EXPECT_EQ(Alpha("VAO_AGENT_GIVE_RING"), 0);
    ASSERT_NO_FATAL_FAILURE(WaitForBar());
    // The ring is looked for in the inventory only after WaitForBar.
    EXPECT_TRUE(Scene().GetInventoryPanel()->HasItem(L"CH1-STAR-RING"));
    EXPECT_EQ(Scene().GetOpenCloseUp(), kAgentCU);

    // A click on the idle agent plays the after-take line.
    ClickInCloseUp("CU7_CATCHER_AGENT");
    Seconds(0.5f);
    ASSERT_TRUE(Talking());
    EXPECT_EQ(Line(), L"BB_CH1_SPANISH_STAIRWAY_SECOND_TALK_AFTER_TAKE_ITEMS");
    ASSERT_NO_FATAL_FAILURE(EndTalk());

    // The next visit starts no talk.
    Enter();
    EXPECT_EQ(Scene().GetOpenCloseUp(), "");
    EXPECT_FALSE(Talking());
}

TEST_F(SpanishStairwayPeopleTest, TheIdentikitSpotAndTheAgentAnswerAnEmptyHandAndAnItem) {
    struct Case {
        const char *what;
        bool won;
        const wchar_t *item;  // null: an empty hand
        const char *catcher;
        const wchar_t *remark;  // null: the wrong-item bubble
    } cases[] = {
        {"spot before the win", false, nullptr, "CATHCER_PLANCHETTE", L"BB_CH1_SPANISH_STAIRWAY_USE_PLANCHETTE"},
        {"spot after the win", true, nullptr, "CATHCER_PLANCHETTE", L"BB_CH1_SPANISH_STAIRWAY_BODY_CLICK_AFTER_WIN_MG"},
        {"spot with an item", false, L"CH1-SWORD", "CATHCER_PLANCHETTE", nullptr},
        {"agent with an item", false, L"CH1-SWORD", "CATCHER_BIG_AGENT", nullptr},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // Every case starts from a cleared profile in casual mode, so no flag or held item carries
        // over from the case before.
        Profile::Instance().Clear(true);
        SetHardMode(kModeCasual);
        // Past both talks, so that entering opens nothing.
        SetFlag(L"PM_isSecondTalkEnded");
        SetGameBool(L"CH1_Spanish_Stairway_VillainPortraitMG_WIN", c.won);
        Enter();
        InventoryPanel *panel = Scene().GetInventoryPanel();
        if (c.item) {
            panel->AddItemAtOnce(c.item);
            Seconds(0.3f);
            // The waits let the added icon appear and the pick-up finish. The ASSERT ends the case
            // when the hand does not hold the item.
            panel->TakeItem(panel->GetIcon(c.item), 0, 1);
            Seconds(0.05f);
            ASSERT_EQ(panel->GetHeldItem(), c.item);
        }
        // Pressed as a click would.
        Scene().OnCatcherClick(c.catcher, true);
        if (c.remark) {
            EXPECT_EQ(Remark(), c.remark);
        } else {
            // No fixed key is expected here: any wrong-item bubble passes, and its text is printed
            // on failure.
            const std::wstring text = Remark();
            EXPECT_TRUE(GameFixture::IsWrongItemBubble(text))
                << NarrowString(text);
        }
        // None of the cases opens a close-up.
        EXPECT_EQ(Scene().GetOpenCloseUp(), "");
        if (c.item)
            panel->ReturnHeldItem();
        Seconds(3);
    }
}

TEST_F(SpanishStairwayPeopleTest, AntonioSpeaksOnceAndHisFigurinePartClosesHisCloseUp) {
    Enter();
    // The first click on Antonio opens his close-up and starts his single line, shown with the
    // talking pose.
    Click("CATCHER_CU_ANTONIO");
    EXPECT_EQ(Scene().GetOpenCloseUp(), kAntonioCU);
    Seconds(0.5f);
    ASSERT_TRUE(Talking());
    EXPECT_EQ(Line(), L"BB_CH1_SPANISH_STAIRWAY_SPEAK_WITH_ANTONIO");
    EXPECT_EQ(CloseUpAlpha("VAO_AntonioTalk"), 255);
    EXPECT_EQ(CloseUpAlpha("VAO_AntonioIdle"), 0);
    ASSERT_NO_FATAL_FAILURE(EndTalk());
    EXPECT_TRUE(Flag(L"PM_isSpeakWithAntonio"));
    // His talk writes its flag and task-list item 4 is not involved; item 3 is done and the idle
    // pose returns.
    EXPECT_TRUE(TaskList::IsDone(3));
    EXPECT_EQ(CloseUpAlpha("VAO_AntonioIdle"), 255);
    EXPECT_EQ(CloseUpAlpha("VAO_AntonioTalk"), 0);

    // Spoken once: opened again, he says nothing.
    CloseUp()->Close();
    Seconds(0.5f);
    Click("CATCHER_CU_ANTONIO");
    Seconds(0.5f);
    EXPECT_EQ(Scene().GetOpenCloseUp(), kAntonioCU);
    EXPECT_FALSE(Talking());

    // Antonio's figurine click records part TWO and counts that part as taken once. Two seconds
    // later the flag and task 88 are written, the close-up is closed, his catcher is off and the
    // figurine sprite is hidden on the stairway.
    ClickInCloseUp("CH1-LEGIONARE-FIGURINE");
    EXPECT_EQ(GetGameString(L"CH1-LEGIONARE-FIGURINE_LAST_PART", L""), L"TWO");
    EXPECT_EQ(GetGameInt(L"CH1-LEGIONARE-FIGURINE_TWO_TAKEN", 0), 1);
    Seconds(2);
    EXPECT_TRUE(Flag(L"PM_isLegionareFigurineTaken"));
    EXPECT_TRUE(Task(88));
    EXPECT_EQ(Scene().GetOpenCloseUp(), "");
    EXPECT_FALSE(MouseOn("CATCHER_CU_ANTONIO"));
    EXPECT_EQ(Alpha("CH1-Spanish-Stairway_CH1-LEGIONARE-FIGURINE_f"), 0);
}

TEST_F(SpanishStairwayPeopleTest, OnceChapterTwoHasBegunTheAgentIsGone) {
    // With chapter 2 begun and the first talk over, the agent sprite is hidden and both agent
    // catchers are off.
    SetGameBool(L"IS_2nd_CHAPTER_STARTED", true);
    SetFlag(L"PM_isFirstTalkEnded");
    Enter();
    EXPECT_EQ(Alpha("VAO_AGENT"), 0);
    EXPECT_FALSE(MouseOn("CATCHER_CU_AGENT"));
    EXPECT_FALSE(MouseOn("CATCHER_BIG_AGENT"));
}

}  // namespace SpanishStairwayPeopleTests
