// Inside the Coliseum in the running game: its story in order with the tasks and game-wide keys it writes, the
// arena rebuilt from its flags at its checkpoints, a profile with every flag true, the first visit's film run out,
// skipped, left half-way or missing, the agent's talk and his leaving, the cart's timed opening, the crystal's part
// counted once, and what each zone gives an empty hand, a wrong item or an item held over something to take.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "LocationFixture.h"
#include "core/Strings.h"
#include "game/content/chapter3/CH3_Coliseum.h"
#include "game/guidance/JournalSystem.h"
#include "game/guidance/TaskList.h"
#include "game/scenes/XmlScene.h"
#include "media/MusicManager.h"
#include "objects/CutSceneMonolog.h"
#include "objects/MovieObj.h"
#include "player/GameState.h"
#include "player/Profile.h"

namespace ColiseumTests {

using namespace Vesk;

namespace {

const char kArena[] = "CH3-Coliseum";
const char kEmblemCU[] = "CH3-Coliseum-MarcLiviyCU";
const char kCartCU[] = "CH3-Coliseum-cart";
const char kAgentCU[] = "CH3-Coliseum-PublicAgentCU";
const wchar_t kFirstEnter[] = L"Pm_isFirstEnterScene";
const wchar_t kSecondEnter[] = L"Pm_isSecondEnterScene";
const wchar_t kTalked[] = L"Pm_isFirstTalkToAgent";
const wchar_t kEmblemTaken[] = L"Pm_isNobleEmblemTaken";
const wchar_t kSymbolAdded[] = L"Pm_isHorsemanSymbolAdded";
const wchar_t kCrystalTaken[] = L"Pm_isNecklaseCrystallTaken";
const wchar_t kCrystal[] = L"CH3-NECKLASE-CRYSTALL";
const wchar_t kSymbol[] = L"CH3-HORSEMAN-SYMBOL";
const wchar_t kEmblem[] = L"CH3-NOBLE-EMBLEM";
const wchar_t kCrystalCount[] = L"Inventory_NECKLASE_CRYSTALL_Count";
const wchar_t kTalkLine[] = L"BB_CH3_COLISEUM_PUBLIC_AGENT_CU_TALK";
const wchar_t kIdleLine[] = L"BB_CH3_COLISEUM_PUBLIC_AGENT_CU_IDLE";
const wchar_t kTownAmbience[] = L"Res/Sounds/ambients/town_ambience.ogg";
constexpr int kFirstTask = 305, kLastTask = 308;
constexpr int kVictimNote = 30, kPlansNote = 31;
constexpr int kTalkObjective = 19;
constexpr int kVoiceStream = 1;  // the music stream voices play on

// The flags the story moves, apart from those of the visits.
const wchar_t *const kStoryFlags[] = {kTalked, kEmblemTaken, kSymbolAdded, kCrystalTaken};

const std::vector<const char *> kCatchers = {"CATCHER_CU_MARC_LIVIY", "CATCHER_CU_COLISEUM_CART",
                                             "CATCHER_CU_PUBLIC_AGENT", "CATHCER_FIRST_TALK_TO_PUBLIC_AGENT"};
const std::vector<const char *> kPictures = {"CH3-Coliseum_noble-emblem_f", "CH3-Coliseum_latch-1_f",
                                             "CH3-Coliseum_latch-2_f",      "CH3-Coliseum_symbol_f",
                                             "CH3-Coliseum_emerald_f",      "ColiseumPublicAgent_VAO"};
// The arena before anything is done: every zone on, the cart latched without its symbol.
const std::set<std::string> kFirstLook = {"CATCHER_CU_MARC_LIVIY",
                                          "CATCHER_CU_COLISEUM_CART",
                                          "CATCHER_CU_PUBLIC_AGENT",
                                          "CATHCER_FIRST_TALK_TO_PUBLIC_AGENT",
                                          "CH3-Coliseum_noble-emblem_f",
                                          "CH3-Coliseum_latch-1_f",
                                          "CH3-Coliseum_emerald_f",
                                          "ColiseumPublicAgent_VAO"};

const std::vector<const char *> kCartZones = {"CATHCER_ADD_HORSEMAN_SYMBOL", "CATHCER_TAKE_NECKLASE_CRYSTALL"};
const std::vector<const char *> kCartPictures = {"CH3-Coliseum-cart_symbol_f", "CH3-Coliseum-cart_closed-diamond_f"};

std::set<std::string> Changed(std::set<std::string> look, const std::set<std::string> &gone,
                              const std::set<std::string> &added) {
    for (const std::string &name : gone)
        look.erase(name);
    look.insert(added.begin(), added.end());
    return look;
}

class ColiseumTest : public Location::LocationTest<CH3_Coliseum> {
protected:
    ColiseumTest()
        : ColiseumTest(Location::kStoryReports) {}
    explicit ColiseumTest(std::vector<const char *> reports) : LocationTest(kArena, std::move(reports)) {}

    std::set<std::wstring> Flags() { return FlagsOf(kStoryFlags); }
    std::set<std::string> Look() { return LookOf(kCatchers, kPictures); }
    std::set<std::string> CartLook() { return CloseUpLookOf(kCartZones, kCartPictures); }
    // The arena takes clicks again within 10 s of game time, its bar at rest.
    // A later visit: the film was seen.
    void SkipFilm() { SetFlag(kFirstEnter); }
    // The line of the running monologue; "none" when none runs.
    std::wstring Line() {
        CutSceneMonolog *monolog = Scene().GetMonolog();
        return monolog ? monolog->GetCurrentLineKey() : L"none";
    }
    bool VoiceIs(const wchar_t *path) {
        MusicManager &music = *App().GetMusicManager();
        return music.IsStreamPlaying(kVoiceStream) && music.AutoLoadStream(path, false) == kVoiceStream;
    }
    // Until the monologue's line has started, then a tenth of a second on.
    void WaitForLine() {
        ASSERT_TRUE(RunUntil([&] { return Scene().GetMonolog() && Scene().GetMonolog()->IsLineShowing(); }, 2));
        Seconds(0.1f);
    }
    // The agent in his close-up: at rest or talking.
    std::set<std::string> AgentLook() {
        return CloseUpLookOf({}, {"ColiseumAgentCuIdle_VAO", "ColiseumAgentCuTalks_VAO"});
    }
    // The agent's talk, or his idle line, clicked through.
    void TalkThrough(const wchar_t *line) {
        ClickThroughTalk([this, line] { return Line() == line; });
    }
};

}  // namespace

TEST_F(ColiseumTest, TheStoryInItsOrderMarksTasks305To308AndCountsOneCrystal) {
    Enter();
    // The first visit's film over the hidden arena, the note of the victim put in silently.
    ASSERT_NE(Scene().GetMonolog(), nullptr);
    EXPECT_TRUE(Scene().AreBaseObjectsHidden());
    EXPECT_TRUE(NoteIn(kVictimNote));
    ASSERT_NO_FATAL_FAILURE(WatchFilm());
    EXPECT_FALSE(Scene().AreBaseObjectsHidden());
    EXPECT_EQ(Remark(), L"BB_CH3_COLISEUM_CART_AFTER_ENTER_MOVIE");
    EXPECT_EQ(Look(), kFirstLook);

    // The agent: a click on him opens his close-up, where he talks once.
    Click("CATHCER_FIRST_TALK_TO_PUBLIC_AGENT");
    ASSERT_TRUE(RunUntil([&] { return Scene().GetOpenCloseUp() == kAgentCU; }, 2));
    ASSERT_TRUE(RunUntil([&] { return Line() == kTalkLine; }, 2));
    EXPECT_TRUE(Done(305));
    EXPECT_TRUE(TaskList::IsDone(kTalkObjective));
    EXPECT_TRUE(NoteIn(kPlansNote));
    ASSERT_NO_FATAL_FAILURE(TalkThrough(kTalkLine));
    ASSERT_NO_FATAL_FAILURE(Settle());
    EXPECT_EQ(Scene().GetOpenCloseUp(), kAgentCU);
    CloseCloseUp();
    // Still the first visit: he stays, though his first zone is off.
    EXPECT_EQ(Look(), Changed(kFirstLook, {"CATHCER_FIRST_TALK_TO_PUBLIC_AGENT"}, {}));

    // The emblem, taken from the wall.
    ASSERT_NO_FATAL_FAILURE(OpenCloseUp("CATCHER_CU_MARC_LIVIY", kEmblemCU));
    ClickInCloseUp("CH3-NOBLE-EMBLEM");
    Receive(kEmblem);
    Settle();
    EXPECT_EQ(Scene().GetOpenCloseUp(), "");

    // The cart: the horseman symbol used up, then the crystal.
    ASSERT_NO_FATAL_FAILURE(OpenCloseUp("CATCHER_CU_COLISEUM_CART", kCartCU));
    Hold(kSymbol);
    ClickInCloseUp("CATHCER_ADD_HORSEMAN_SYMBOL");
    EXPECT_EQ(Scene().GetMouseLayer(), 1);
    EXPECT_FALSE(Has(kSymbol));
    Settle();
    ClickInCloseUp("CATHCER_TAKE_NECKLASE_CRYSTALL");
    Receive(kCrystal);
    Settle();
    EXPECT_EQ(Scene().GetOpenCloseUp(), "");

    EXPECT_EQ(DoneTasks(kFirstTask, kLastTask), (std::set<int>{305, 306, 307, 308}));
    EXPECT_EQ(Flags(), std::set<std::wstring>(std::begin(kStoryFlags), std::end(kStoryFlags)));
    EXPECT_TRUE(Flag(kFirstEnter));
    EXPECT_FALSE(Flag(kSecondEnter));
    EXPECT_EQ(GetGameInt(kCrystalCount, 0), 1);
    EXPECT_EQ(Panel().GetItems(), (std::vector<std::wstring>{kEmblem, kCrystal}));
    EXPECT_EQ(Look(), (std::set<std::string>{"CATCHER_CU_PUBLIC_AGENT", "CH3-Coliseum_latch-2_f",
                                             "CH3-Coliseum_symbol_f", "ColiseumPublicAgent_VAO"}));

    // The next visit: no film, and the agent has gone.
    Enter();
    EXPECT_EQ(Scene().GetMonolog(), nullptr);
    EXPECT_TRUE(Flag(kSecondEnter));
    EXPECT_EQ(Look(), (std::set<std::string>{"CH3-Coliseum_latch-2_f", "CH3-Coliseum_symbol_f"}));
    EXPECT_EQ(Scene().GetMouseLayer(), 0);
}

TEST_F(ColiseumTest, TheArenaIsRebuiltFromItsFlagsAtEachCheckpoint) {
    struct Case {
        const char *what;
        std::vector<const wchar_t *> flags;
        std::set<std::string> gone, added;  // of the first look
        std::set<std::string> cartLook;     // the cart opened; empty: it cannot be
    } cases[] = {
        {"nothing done", {}, {}, {}, {"CATHCER_ADD_HORSEMAN_SYMBOL", "CH3-Coliseum-cart_closed-diamond_f"}},
        {"the agent talked to on an earlier visit",
         {kTalked},
         {"CATCHER_CU_PUBLIC_AGENT", "CATHCER_FIRST_TALK_TO_PUBLIC_AGENT", "ColiseumPublicAgent_VAO"},
         {},
         {"CATHCER_ADD_HORSEMAN_SYMBOL", "CH3-Coliseum-cart_closed-diamond_f"}},
        {"the emblem taken",
         {kEmblemTaken},
         {"CATCHER_CU_MARC_LIVIY", "CH3-Coliseum_noble-emblem_f"},
         {},
         {"CATHCER_ADD_HORSEMAN_SYMBOL", "CH3-Coliseum-cart_closed-diamond_f"}},
        {"the symbol on the cart, the crystal not taken",
         {kSymbolAdded},
         {"CH3-Coliseum_latch-1_f"},
         {"CH3-Coliseum_latch-2_f", "CH3-Coliseum_symbol_f"},
         {"CATHCER_TAKE_NECKLASE_CRYSTALL", "CH3-Coliseum-cart_symbol_f"}},
        {"the crystal taken",
         {kSymbolAdded, kCrystalTaken},
         {"CATCHER_CU_COLISEUM_CART", "CH3-Coliseum_latch-1_f", "CH3-Coliseum_emerald_f"},
         {"CH3-Coliseum_latch-2_f", "CH3-Coliseum_symbol_f"},
         {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        FreshStory();
        SkipFilm();
        SetFlags(c.flags);
        Enter();
        EXPECT_EQ(Scene().GetMonolog(), nullptr);
        EXPECT_EQ(Look(), Changed(kFirstLook, c.gone, c.added));
        EXPECT_EQ(Flags(), std::set<std::wstring>(c.flags.begin(), c.flags.end()));
        EXPECT_TRUE(DoneTasks(kFirstTask, kLastTask).empty());
        EXPECT_EQ(Scene().GetMouseLayer(), 0);
        if (!c.cartLook.empty()) {
            ASSERT_NO_FATAL_FAILURE(OpenCloseUp("CATCHER_CU_COLISEUM_CART", kCartCU));
            EXPECT_EQ(CartLook(), c.cartLook);
        }
    }
}

TEST_F(ColiseumTest, WithEveryFlagTrueNothingIsLeftToOpen) {
    SetFlags({kFirstEnter, kSecondEnter, kTalked, kEmblemTaken, kSymbolAdded, kCrystalTaken});
    Enter();
    EXPECT_EQ(Scene().GetMonolog(), nullptr);
    EXPECT_FALSE(Scene().AreBaseObjectsHidden());
    EXPECT_EQ(Look(), (std::set<std::string>{"CH3-Coliseum_latch-2_f", "CH3-Coliseum_symbol_f"}));
    EXPECT_TRUE(DoneTasks(kFirstTask, kLastTask).empty());
    EXPECT_EQ(Scene().GetMouseLayer(), 0);
}

TEST_F(ColiseumTest, TheFilmRunOutOrSkippedEndsInTheSameArena) {
    for (const bool skipped : {false, true}) {
        SCOPED_TRACE(skipped ? "skipped" : "run out");
        FreshStory();
        Enter();
        ASSERT_NE(Scene().GetMonolog(), nullptr);
        // Its first line plays the film on layer 1 with its own soundtrack.
        ASSERT_TRUE(RunUntil([&] { return Scene().GetMonolog()->IsLineShowing(); }, 2));
        MovieObj *movie = Scene().GetMovie("firstEnterColiseum_MOVIE");
        ASSERT_NE(movie, nullptr);
        EXPECT_EQ(movie->GetMouseLayer(), 1);
        EXPECT_EQ(XmlScene::GetAmbiencePath(), L"Res/Sounds/Music/ambients_video/Max_livy_Post_960.ogg");
        EXPECT_TRUE(Flag(kFirstEnter));
        EXPECT_EQ(JournalSystem::GetNoteState(kVictimNote), JournalSystem::NoteNew);
        if (skipped)
            Scene().GetMonolog()->SimulateClick();
        ASSERT_NO_FATAL_FAILURE(WatchFilm());
        EXPECT_FALSE(Scene().AreBaseObjectsHidden());
        // The film fading from the monologue's closing on, among the arena's objects again, and stopped at its end.
        EXPECT_LT(movie->GetAlpha(), 255);
        EXPECT_EQ(movie->GetMouseLayer(), 0);
        EXPECT_EQ(XmlScene::GetAmbiencePath(), kTownAmbience);
        EXPECT_EQ(Remark(), L"BB_CH3_COLISEUM_CART_AFTER_ENTER_MOVIE");
        EXPECT_TRUE(NoteIn(kVictimNote));
        EXPECT_EQ(Look(), kFirstLook);
        EXPECT_FALSE(Flag(kSecondEnter));
        Seconds(0.6f);
        EXPECT_EQ(movie->GetAlpha(), 0);
        EXPECT_FALSE(movie->HasVideo());
    }
}

TEST_F(ColiseumTest, TheFilmLeftHalfWayIsNotShownAgainAndKeepsItsNote) {
    Enter();
    ASSERT_NE(Scene().GetMonolog(), nullptr);
    Seconds(0.3f);
    SceneManager::ChangeScene("CH3-Coliseum-exterior", 0);
    mDriver.RunFrames(60);
    Enter();
    EXPECT_EQ(Scene().GetMonolog(), nullptr);
    EXPECT_FALSE(Scene().AreBaseObjectsHidden());
    EXPECT_TRUE(NoteIn(kVictimNote));
    EXPECT_TRUE(Flag(kSecondEnter));
    ASSERT_NO_FATAL_FAILURE(Settle());
    EXPECT_EQ(Look(), kFirstLook);
}

TEST_F(ColiseumTest, TheAgentTalksOnceAndLeavesAsSoonAsTalkAndALaterVisitHaveBothHappened) {
    // A later visit without the talk: he and his first zone are still there.
    SkipFilm();
    Enter();
    EXPECT_EQ(Look(), kFirstLook);
    ASSERT_NO_FATAL_FAILURE(OpenCloseUp("CATCHER_CU_PUBLIC_AGENT", kAgentCU));
    ASSERT_TRUE(RunUntil([&] { return Line() == kTalkLine; }, 2));
    EXPECT_EQ(DoneTasks(kFirstTask, kLastTask), std::set<int>{305});
    EXPECT_TRUE(NoteIn(kPlansNote));
    // Talking from his first line on, in his own voice; silent again at the cue, 8 s on, his words still shown.
    ASSERT_NO_FATAL_FAILURE(WaitForLine());
    EXPECT_EQ(AgentLook(), std::set<std::string>{"ColiseumAgentCuTalks_VAO"});
    EXPECT_TRUE(VoiceIs(L"Res/Sounds/voices/public_agent_4.ogg"));
    Seconds(7.6f);
    EXPECT_EQ(AgentLook(), std::set<std::string>{"ColiseumAgentCuTalks_VAO"});
    Seconds(0.4f);
    EXPECT_EQ(Line(), kTalkLine);
    EXPECT_EQ(AgentLook(), std::set<std::string>{"ColiseumAgentCuIdle_VAO"});
    // The talk closed: the close-up stays open and the agent has left the arena.
    ASSERT_NO_FATAL_FAILURE(TalkThrough(kTalkLine));
    Settle();
    EXPECT_EQ(Scene().GetOpenCloseUp(), kAgentCU);
    EXPECT_EQ(Look(), Changed(kFirstLook,
                              {"CATCHER_CU_PUBLIC_AGENT", "CATHCER_FIRST_TALK_TO_PUBLIC_AGENT", "ColiseumPublicAgent_VAO"},
                              {}));

    // His idle line for a click, each time, in his other voice; an item held makes him say nothing.
    for (int time = 0; time < 2; ++time) {
        SCOPED_TRACE(time);
        ClickInCloseUp("CATHCER_AGENT_CLICK");
        ASSERT_EQ(Line(), kIdleLine);
        ASSERT_NO_FATAL_FAILURE(WaitForLine());
        EXPECT_TRUE(VoiceIs(L"Res/Sounds/voices/public_agent_5.ogg"));
        EXPECT_EQ(AgentLook(), std::set<std::string>{"ColiseumAgentCuTalks_VAO"});
        Seconds(2.6f);
        EXPECT_EQ(AgentLook(), std::set<std::string>{"ColiseumAgentCuTalks_VAO"});
        Seconds(0.4f);
        EXPECT_EQ(AgentLook(), std::set<std::string>{"ColiseumAgentCuIdle_VAO"});
        ASSERT_NO_FATAL_FAILURE(TalkThrough(kIdleLine));
        Settle();
    }
    Hold(kSymbol);
    ClickInCloseUp("CATHCER_AGENT_CLICK");
    Seconds(0.3f);
    EXPECT_EQ(Line(), L"none");
    EXPECT_EQ(Message(), L"");
    EXPECT_TRUE(Has(kSymbol));
    EXPECT_EQ(DoneTasks(kFirstTask, kLastTask), std::set<int>{305});
}

TEST_F(ColiseumTest, TheAgentsCloseUpOpenedAgainOnTheFirstVisitStartsNoTalk) {
    SetFlag(kTalked);
    Enter();
    ASSERT_NO_FATAL_FAILURE(WatchFilm());
    // His first zone is off; his own zone opens the close-up without a word.
    EXPECT_EQ(Look(), Changed(kFirstLook, {"CATHCER_FIRST_TALK_TO_PUBLIC_AGENT"}, {}));
    ASSERT_NO_FATAL_FAILURE(OpenCloseUp("CATCHER_CU_PUBLIC_AGENT", kAgentCU));
    Seconds(1);
    EXPECT_EQ(Line(), L"none");
    EXPECT_EQ(Scene().GetMouseLayer(), 0);
    EXPECT_TRUE(DoneTasks(kFirstTask, kLastTask).empty());
    EXPECT_FALSE(NoteIn(kPlansNote));
}

TEST_F(ColiseumTest, TheHorsemanSymbolUnlocksTheCartOnItsTimers) {
    SkipFilm();
    Enter();
    ASSERT_NO_FATAL_FAILURE(OpenCloseUp("CATCHER_CU_COLISEUM_CART", kCartCU));
    Hold(kSymbol);
    ClickInCloseUp("CATHCER_ADD_HORSEMAN_SYMBOL");
    // Game time since the click, about 0.02 s here: input held, the symbol fading in, the cover still on.
    EXPECT_EQ(Scene().GetMouseLayer(), 1);
    EXPECT_TRUE(Flag(kSymbolAdded));
    EXPECT_TRUE(Done(307));
    Seconds(0.9f);
    EXPECT_EQ(CloseUpAlpha("CH3-Coliseum-cart_symbol_f"), 255);
    EXPECT_EQ(CloseUpAlpha("CH3-Coliseum-cart_closed-diamond_f"), 255);
    EXPECT_FALSE(CloseUpTakes("CATHCER_TAKE_NECKLASE_CRYSTALL"));
    // 1.1 s: the cover fading out over 0.25 s, input still held.
    Seconds(0.2f);
    EXPECT_LT(CloseUpAlpha("CH3-Coliseum-cart_closed-diamond_f"), 255);
    EXPECT_GT(CloseUpAlpha("CH3-Coliseum-cart_closed-diamond_f"), 0);
    EXPECT_EQ(Scene().GetMouseLayer(), 1);
    EXPECT_EQ(Alpha("CH3-Coliseum_latch-2_f"), 0);
    // 1.25 s: input back and the latch open.
    ASSERT_NO_FATAL_FAILURE(StepDone(1.25f));
    EXPECT_EQ(CartLook(), (std::set<std::string>{"CATHCER_TAKE_NECKLASE_CRYSTALL", "CH3-Coliseum-cart_symbol_f"}));
    EXPECT_EQ(LookOf({}, {"CH3-Coliseum_latch-1_f", "CH3-Coliseum_latch-2_f", "CH3-Coliseum_symbol_f"}),
              (std::set<std::string>{"CH3-Coliseum_latch-2_f", "CH3-Coliseum_symbol_f"}));
}

TEST_F(ColiseumTest, TheCrystalRaisesItsCounterByExactlyOneAndTheCartCannotBeReopened) {
    // The counter as other sources may have left it.
    for (const int before : {0, 2}) {
        SCOPED_TRACE(before);
        FreshStory();
        SkipFilm();
        SetFlag(kSymbolAdded);
        SetGameInt(kCrystalCount, before);
        Enter();
        ASSERT_NO_FATAL_FAILURE(OpenCloseUp("CATCHER_CU_COLISEUM_CART", kCartCU));
        ClickInCloseUp("CATHCER_TAKE_NECKLASE_CRYSTALL");
        // Closed at once with the press that takes the crystal: no second press can count another part.
        EXPECT_EQ(Scene().GetOpenCloseUp(), "");
        Receive(kCrystal);
        Settle();
        EXPECT_EQ(GetGameInt(kCrystalCount, 0), before + 1);
        EXPECT_EQ(Panel().GetItemCount(kCrystal), 1);
        EXPECT_EQ(Scene().GetOpenCloseUp(), "");
        EXPECT_FALSE(Takes("CATCHER_CU_COLISEUM_CART"));
        EXPECT_EQ(Alpha("CH3-Coliseum_emerald_f"), 0);
        EXPECT_EQ(DoneTasks(kFirstTask, kLastTask), std::set<int>{308});
    }
}

TEST_F(ColiseumTest, EachZoneAnswersTheRightItemAnEmptyHandAndAWrongItem) {
    struct Case {
        const char *what;
        std::vector<const wchar_t *> flags;
        const char *opener, *closeUp;  // null close-up: the zone is the arena's own
        const char *zone;
        const wchar_t *held;    // null: an empty hand
        const wchar_t *answer;  // the message shown: "" none, "bubble" the wrong-item bubble
        std::vector<const wchar_t *> flagsAfter;
        std::set<int> tasks;
        const wchar_t *given;  // the item received, or null
        bool heldKept;
        const char *openAfter;  // the close-up open afterwards
    } cases[] = {
        {"symbol slot, the horseman symbol", {}, "CATCHER_CU_COLISEUM_CART", kCartCU,
         "CATHCER_ADD_HORSEMAN_SYMBOL", kSymbol, L"", {kSymbolAdded}, {307}, nullptr, false, kCartCU},
        {"symbol slot, empty hand", {}, "CATCHER_CU_COLISEUM_CART", kCartCU, "CATHCER_ADD_HORSEMAN_SYMBOL",
         nullptr, L"BB_CH3_COLISEUM_CART_CU_ADD_HORSEMAN_SYMBOL", {}, {}, nullptr, true, kCartCU},
        {"symbol slot, another item", {}, "CATCHER_CU_COLISEUM_CART", kCartCU, "CATHCER_ADD_HORSEMAN_SYMBOL",
         kEmblem, L"bubble", {}, {}, nullptr, true, kCartCU},
        {"crystal, empty hand", {kSymbolAdded}, "CATCHER_CU_COLISEUM_CART", kCartCU,
         "CATHCER_TAKE_NECKLASE_CRYSTALL", nullptr, L"", {kSymbolAdded, kCrystalTaken}, {308}, kCrystal, true, ""},
        {"crystal, an item held", {kSymbolAdded}, "CATCHER_CU_COLISEUM_CART", kCartCU,
         "CATHCER_TAKE_NECKLASE_CRYSTALL", kEmblem, L"", {kSymbolAdded}, {}, nullptr, true, kCartCU},
        {"emblem, empty hand", {}, "CATCHER_CU_MARC_LIVIY", kEmblemCU, "CH3-NOBLE-EMBLEM", nullptr, L"",
         {kEmblemTaken}, {306}, kEmblem, true, ""},
        {"emblem, an item held", {}, "CATCHER_CU_MARC_LIVIY", kEmblemCU, "CH3-NOBLE-EMBLEM", kSymbol,
         L"bb_i_can't_use_item_on_item", {}, {}, nullptr, true, kEmblemCU},
        {"the agent's first zone, an item held", {}, nullptr, nullptr, "CATHCER_FIRST_TALK_TO_PUBLIC_AGENT", kSymbol,
         L"", {}, {}, nullptr, true, ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        FreshStory();
        SkipFilm();
        SetFlags(c.flags);
        Enter();
        if (c.closeUp) {
            ASSERT_NO_FATAL_FAILURE(OpenCloseUp(c.opener, c.closeUp));
        }
        if (c.held)
            Hold(c.held);
        if (c.closeUp)
            ClickInCloseUp(c.zone);
        else
            Click(c.zone);
        Seconds(0.3f);
        ExpectAnswer(c.answer);
        if (c.given)
            Receive(c.given);
        ASSERT_NO_FATAL_FAILURE(Settle());
        if (c.held) {
            EXPECT_EQ(Has(c.held), c.heldKept);
        }
        EXPECT_EQ(Flags(), std::set<std::wstring>(c.flagsAfter.begin(), c.flagsAfter.end()));
        EXPECT_EQ(DoneTasks(kFirstTask, kLastTask), c.tasks);
        EXPECT_EQ(Scene().GetOpenCloseUp(), c.openAfter);
        EXPECT_EQ(Line(), L"none");
        EXPECT_EQ(GetGameInt(kCrystalCount, 0), c.given == kCrystal ? 1 : 0);
    }
}

namespace {

// The arena with its film gone from its description.
class ColiseumWithoutFilmTest : public ColiseumTest {
protected:
    // The lookup of the missing film reports it; nothing else may fail.
    ColiseumWithoutFilmTest() : ColiseumTest({"no sound", "can't", "rror"}) {}

    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(ColiseumTest::SetUp());
        const std::string path = "Res/Scenes/CH3-Coliseum/scene_base.xml";
        const std::string text = ReadDataFile(path);
        ASSERT_FALSE(text.empty()) << path;
        const std::string without = std::regex_replace(text, std::regex(R"(\s*<MovieObj [^>]*/>)"), "");
        ASSERT_NE(without, text) << path;
        ReplaceDataFile(path, without);
    }
};

}  // namespace

TEST_F(ColiseumWithoutFilmTest, TheFirstVisitEndsAtOnceWithALogLine) {
    Enter();
    ASSERT_TRUE(RunUntil([&] { return Scene().GetMonolog() == nullptr; }, 2));
    EXPECT_EQ(LogLinesWith("has no object \"firstEnterColiseum_MOVIE\""), 1);
    ASSERT_NO_FATAL_FAILURE(Settle());
    EXPECT_FALSE(Scene().AreBaseObjectsHidden());
    EXPECT_EQ(XmlScene::GetAmbiencePath(), kTownAmbience);
    EXPECT_TRUE(NoteIn(kVictimNote));
    EXPECT_EQ(Look(), kFirstLook);
}

}  // namespace ColiseumTests
