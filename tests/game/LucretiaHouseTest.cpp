// Lucretia's house in the running game: its story in order with the tasks and game-wide keys it writes, the house
// rebuilt from its flags at its checkpoints, a profile with every flag true, Lucretia's talk that plays her story
// once and then offers the tiara, her idle talk for every later click, what each zone gives an empty hand, a
// wrong item or a dancer short of a half, and a game left while the casket opens.
#include <gtest/gtest.h>

#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "LocationFixture.h"
#include "core/Strings.h"
#include "game/content/chapter2/CH2_LucretiaHouse.h"
#include "game/guidance/JournalSystem.h"
#include "game/guidance/TaskList.h"
#include "objects/CutSceneMonolog.h"
#include "objects/VertexAnimObj.h"
#include "player/GameState.h"
#include "player/Profile.h"

namespace LucretiaHouseTests {

using namespace Vesk;

namespace {

// Scene keys of the house and its close-ups, as OpenCloseUp and GetOpenCloseUp name them; the
// notes are a close-up opened from inside the table's close-up, not from the house view.
const char kHouse[] = "CH2-LucretiaHouse";
const char kTable[] = "CH2-LucretiaHouse-TableCU";
const char kNotes[] = "CH2-LucretiaHouse-TableCUnotes";
const char kStand[] = "CH2-LucretiaHouse-MasksStandCU";
const char kLucretia[] = "CH2-LucretiaHouse-LucretiaCU";
const char kGlass[] = "CH2-LucretiaHouse-GlassCU";
const char kCasket[] = "CH2-LucretiaHouse-CasketCU";
// Game-wide key that records the story movie as played; the story test reads it back as 1 after
// the first watch, and another test presets it to 1 so that a later talk skips the movie.
const wchar_t kVideoPlayed[] = L"Is_Video_CH2_LucretiaHouse_Played";
// Inclusive range of the house's task ids, twelve in all; DoneTasks(kFirstTask, kLastTask) looks
// only inside it, so the TaskList and journal checks of this file are made apart.
constexpr int kFirstTask = 268, kLastTask = 279;

// The house's fourteen scene flags; Flags() reports which of them are set, and the story test
// expects all fourteen at its end, so a flag added to the scene must be added here too.
const wchar_t *const kAllFlags[] = {
    L"Pm_isSquirrelPendantTaken", L"Pm_isAlphaOmegaTaken", L"Pm_isGloveTaken",   L"Pm_isNoteReaded",
    L"Pm_isMaskSet",              L"Pm_isMaskTaken",       L"Pm_isLucretiaTalk1", L"Pm_isTiaraTaken",
    L"Pm_isPliersSet",            L"Pm_isGlassTaken",      L"Pm_isDancerSet1",    L"Pm_isDancerSet2",
    L"Pm_isCasketOpen",           L"Pm_isGrenadeTaken"};

// The five zones of the house view; together with the ten pictures below they are what Look()
// compares.
const std::vector<const char *> kCatchers = {"CATCHER_TABLE", "CATCHER_STAND", "CATCHER_LUCRETIA", "CATCHER_GLASS",
                                             "CATCHER_CASKET"};
const std::vector<const char *> kPictures = {
    "CH2-LucretiaHouse_scene-scroll_f",   "CH2-LucretiaHouse_squirrel-pendant-drawing_f",
    "CH2-LucretiaHouse_alpha-omega_f",    "CH2-LucretiaHouse_glove_f",
    "CH2-LucretiaHouse_close-box_f",      "CH2-LucretiaHouse_glass-piece_f",
    "CH2-LucretiaHouse_colored-fragment-patch_f", "CH2-LucretiaHouse_scene-dancer-patch_f",
    "CH2-LucretiaHouse_casket-patch_f",   "CH2-LucretiaHouse_red-grenade_f"};
// The view of an untouched house: all five catchers and all ten pictures of the two lists above.
const std::set<std::string> kFirstLook = {"CATCHER_TABLE",
                                          "CATCHER_STAND",
                                          "CATCHER_LUCRETIA",
                                          "CATCHER_GLASS",
                                          "CATCHER_CASKET",
                                          "CH2-LucretiaHouse_scene-scroll_f",
                                          "CH2-LucretiaHouse_squirrel-pendant-drawing_f",
                                          "CH2-LucretiaHouse_alpha-omega_f",
                                          "CH2-LucretiaHouse_glove_f",
                                          "CH2-LucretiaHouse_close-box_f",
                                          "CH2-LucretiaHouse_glass-piece_f",
                                          "CH2-LucretiaHouse_colored-fragment-patch_f",
                                          "CH2-LucretiaHouse_scene-dancer-patch_f",
                                          "CH2-LucretiaHouse_casket-patch_f",
                                          "CH2-LucretiaHouse_red-grenade_f"};

// Lucretia's close-up pictures: her resting head, her speaking head and the offered tiara; each
// check of this file expects only one of the two heads.
const std::vector<const char *> kLucretiaPictures = {"LucretiaHeadIdle_vao", "LucretiaSpeakIdle_vao",
                                                     "CH2-LucretiaHouse-LucretiaCU_CH2-TIARA_o"};

class LucretiaHouseTest : public Location::LocationTest<CH2_LucretiaHouse> {
protected:
    LucretiaHouseTest()
        : LocationTest(kHouse, Location::kStoryReports) {}

    // The members of kAllFlags that FlagsOf finds set, compared as a set, so the order of the list
    // does not matter.
    std::set<std::wstring> Flags() { return FlagsOf(kAllFlags); }
    // The listed catchers and pictures as LookOf reports them for the house view, always compared
    // against a whole expected set.
    std::set<std::string> Look() { return LookOf(kCatchers, kPictures); }
    // The house takes clicks again within 10 s of game time, its bar at rest.
    // The id of the running monologue, -1 when none runs.
    int MonologId() {
        // No monologue object means nothing is talking, reported as -1.
        CutSceneMonolog *monolog = Scene().GetMonolog();
        if (!monolog)
            return -1;
        // Only the current line's key tells the three monologues apart; -2 stands for a line
        // matching none of them, so it equals neither -1 nor a known id and any check against
        // those fails.
        const std::wstring key = monolog->GetCurrentLineKey();
        return key == L"TT_CH2_LUCRETIAHOUSE_COMIX_TEXT"                   ? CH2_LucretiaHouse::kVideoMonolog
               : key == L"TT_CS_ID_CH2_LUCRETIAHOUSE_MONOLOG_TALK_TEXT1"      ? CH2_LucretiaHouse::kTalkMonolog
               : key == L"TT_CS_ID_CH2_LUCRETIAHOUSE_MONOLOG_IDLE_TALK_TEXT1" ? CH2_LucretiaHouse::kIdleMonolog
                                                                              : -2;
    }
    // Hands ClickThroughTalk a check of whether MonologId still reports the given id; the lambda
    // captures the fixture and the id by value.
    void TalkThrough(int id) {
        ClickThroughTalk([this, id] { return MonologId() == id; });
    }
    // The first talk clicked through; then the story over its movie, which ends by itself.
    void TalkAndWatch() {
        // The click must start the talk monologue, not the story or the idle talk; the asserts
        // stop the caller at once otherwise, which is why callers wrap this in
        // ASSERT_NO_FATAL_FAILURE.
        ClickInCloseUp("CATCHER_LUCRETIA_ACTIVE");
        ASSERT_EQ(MonologId(), CH2_LucretiaHouse::kTalkMonolog);
        ASSERT_NO_FATAL_FAILURE(TalkThrough(CH2_LucretiaHouse::kTalkMonolog));
        // After the last click the story monologue has to start within a limit of 2, and then end
        // without any click within 10, before Settle.
        ASSERT_TRUE(RunUntil([&] { return MonologId() == CH2_LucretiaHouse::kVideoMonolog; }, 2));
        ASSERT_TRUE(RunUntil([&] { return MonologId() == -1; }, 10));
        ASSERT_NO_FATAL_FAILURE(Settle());
    }
    // Null whenever no close-up is open, so the tests assert it before reading its cursor.
    MotionCatcher *LucretiaZone() { return CloseUp() ? CloseUp()->GetCatcher("CATCHER_LUCRETIA_ACTIVE") : nullptr; }
};

}  // namespace

TEST_F(LucretiaHouseTest, TheStoryInItsOrderMarksTasks268To279AndWritesItsKeys) {
    Enter();
    // Before any click the house shows every catcher and picture it has.
    EXPECT_EQ(Look(), kFirstLook);

    // The table: its three things and the notes, read once.
    ASSERT_NO_FATAL_FAILURE(OpenCloseUp("CATCHER_TABLE", kTable));
    // Each table item's wide key, narrowed, is also the name of its catcher in the close-up; each
    // item is received and settled before the next click.
    for (const wchar_t *item : {L"CH2-SQUIRREL-PENDANT-DRAWING", L"CH2-ALPHA-OMEGA", L"CH2-GLOVE"}) {
        SCOPED_TRACE(NarrowString(item));
        ClickInCloseUp(NarrowString(item));
        Receive(item);
        Settle();
    }
    // Taking all three things leaves the table's close-up open, since its notes are still unread.
    EXPECT_EQ(Scene().GetOpenCloseUp(), kTable);
    // The first click on the notes opens their own close-up; the second, on its active zone, reads
    // them and adds journal note 24.
    ClickInCloseUp("CATCHER_NOTES");
    Seconds(0.5f);
    ASSERT_EQ(Scene().GetOpenCloseUp(), kNotes);
    ClickInCloseUp("CATCHER_NOTES_ACTIVE");
    Seconds(0.5f);
    EXPECT_NE(JournalSystem::GetNoteState(24), JournalSystem::NoteAbsent);
    // Reading the notes closes both close-ups, and the table zone is off from then on.
    Settle();
    EXPECT_EQ(Scene().GetOpenCloseUp(), "");
    EXPECT_FALSE(Takes("CATCHER_TABLE"));

    // The stand: the mask, used up at once; the bas-relief's part behind it.
    ASSERT_NO_FATAL_FAILURE(OpenCloseUp("CATCHER_STAND", kStand));
    // The mask leaves the hand on the click itself, unlike the pliers and the dancer below, which
    // stay held until Settle.
    Hold(L"CH2-CARNAVAL-MASK");
    ClickInCloseUp("CATCHER_STAND_ACTIVE");
    EXPECT_FALSE(Has(L"CH2-CARNAVAL-MASK"));
    // Mouse layer 1 right after the click; the second click on the stand only comes after Settle.
    EXPECT_EQ(Scene().GetMouseLayer(), 1);
    Settle();
    ClickInCloseUp("CATCHER_STAND_ACTIVE");
    Receive(L"CH2-BAS-RELIEF");
    Settle();
    // The bas-relief keys are game-wide: its last part is the string TWO and its TWO-taken key is
    // 1.
    EXPECT_EQ(GetGameString(L"CH2-BAS-RELIEF_LAST_PART", L""), L"TWO");
    EXPECT_EQ(GetGameInt(L"CH2-BAS-RELIEF_TWO_TAKEN", 0), 1);
    EXPECT_FALSE(Takes("CATCHER_STAND"));

    // Lucretia: her talk, her story once, the tiara.
    ASSERT_NO_FATAL_FAILURE(OpenCloseUp("CATCHER_LUCRETIA", kLucretia));
    // The story is watched here; TaskList 13 and the played key are checked right after it.
    ASSERT_NO_FATAL_FAILURE(TalkAndWatch());
    EXPECT_TRUE(TaskList::IsDone(13));
    EXPECT_EQ(GetGameInt(kVideoPlayed, 0), 1);
    // After the story, the next click on her gives the tiara with no talk.
    ClickInCloseUp("CATCHER_LUCRETIA_ACTIVE");
    Receive(L"CH2-TIARA");
    Settle();
    // Unlike the other zones, Lucretia's stays on after her item is taken, for the idle talk.
    EXPECT_TRUE(Takes("CATCHER_LUCRETIA"));
    CloseCloseUp();
    Settle();

    // The glass: the pliers, used up as their work ends; the fragment.
    ASSERT_NO_FATAL_FAILURE(OpenCloseUp("CATCHER_GLASS", kGlass));
    Hold(L"CH2-PLIERS");
    ClickInCloseUp("CATCHER_GLASS_ACTIVE");
    // The pliers stay in hand while the scene is at mouse layer 1, and are gone only after Settle.
    EXPECT_EQ(Scene().GetMouseLayer(), 1);
    EXPECT_TRUE(Has(L"CH2-PLIERS"));
    Settle();
    EXPECT_FALSE(Has(L"CH2-PLIERS"));
    ClickInCloseUp("CATCHER_GLASS_ACTIVE");
    Receive(L"CH2-COLORED-FRAGMENT");
    Settle();
    EXPECT_FALSE(Takes("CATCHER_GLASS"));

    // The casket: the complete dancer, used up as it opens; the grenade.
    ASSERT_NO_FATAL_FAILURE(OpenCloseUp("CATCHER_CASKET", kCasket));
    // Two parts make the dancer complete; with one part the casket answers with the wrong-item
    // bubble instead.
    Hold(L"CH2-ROMAL-DANCER", 2);
    ClickInCloseUp("CATCHER_CASKET_ACTIVE");
    EXPECT_EQ(Scene().GetMouseLayer(), 1);
    EXPECT_TRUE(Has(L"CH2-ROMAL-DANCER"));
    Settle();
    EXPECT_FALSE(Has(L"CH2-ROMAL-DANCER"));
    ClickInCloseUp("CATCHER_CASKET_ACTIVE");
    Receive(L"CH2-RED-GRENADE");
    Settle();
    EXPECT_FALSE(Takes("CATCHER_CASKET"));

    // Once the story is through, every task from 268 to 279 must be done and every flag set.
    std::set<int> all;
    for (int task = kFirstTask; task <= kLastTask; ++task)
        all.insert(task);
    EXPECT_EQ(DoneTasks(), all);
    EXPECT_EQ(Flags(), std::set<std::wstring>(std::begin(kAllFlags), std::end(kAllFlags)));
    // A scene-level key, unlike the game-wide played key, set once the movie has started.
    EXPECT_TRUE(GetSceneBool(L"VIDEO_MOVIE_PLAY_START", false));
    // The bar holds the seven items received, in order of receipt; the mask, pliers and dancer
    // were used up and are not in it.
    EXPECT_EQ(Panel().GetItems(),
              (std::vector<std::wstring>{L"CH2-SQUIRREL-PENDANT-DRAWING", L"CH2-ALPHA-OMEGA", L"CH2-GLOVE",
                                         L"CH2-BAS-RELIEF", L"CH2-TIARA", L"CH2-COLORED-FRAGMENT",
                                         L"CH2-RED-GRENADE"}));
}

TEST_F(LucretiaHouseTest, TheHouseIsRebuiltFromItsFlagsAtEachCheckpoint) {
    // Per case: the preset flags, the expected house look, the close-up to open from its catcher,
    // the catchers and pictures to probe in it, and which of those are expected to show.
    struct Case {
        const char *what;
        std::vector<const wchar_t *> flags;
        std::set<std::string> look;
        const char *catcher, *closeUp;
        std::vector<const char *> catchers, pictures;
        std::set<std::string> closeUpLook;
    } cases[] = {
        {"the table's things taken, its notes not read",
         {L"Pm_isSquirrelPendantTaken", L"Pm_isAlphaOmegaTaken", L"Pm_isGloveTaken"},
         {"CATCHER_TABLE", "CATCHER_STAND", "CATCHER_LUCRETIA", "CATCHER_GLASS", "CATCHER_CASKET",
          "CH2-LucretiaHouse_scene-scroll_f", "CH2-LucretiaHouse_close-box_f", "CH2-LucretiaHouse_glass-piece_f",
          "CH2-LucretiaHouse_colored-fragment-patch_f", "CH2-LucretiaHouse_scene-dancer-patch_f",
          "CH2-LucretiaHouse_casket-patch_f", "CH2-LucretiaHouse_red-grenade_f"},
         "CATCHER_TABLE",
         kTable,
         {"CATCHER_NOTES"},
         {"CH2-LucretiaHouse-TableCU_scroll_f"},
         {"CATCHER_NOTES", "CH2-LucretiaHouse-TableCU_scroll_f"}},
        {"the mask on the stand, its part not taken",
         {L"Pm_isMaskSet"},
         {"CATCHER_TABLE", "CATCHER_STAND", "CATCHER_LUCRETIA", "CATCHER_GLASS", "CATCHER_CASKET",
          "CH2-LucretiaHouse_scene-scroll_f", "CH2-LucretiaHouse_squirrel-pendant-drawing_f",
          "CH2-LucretiaHouse_alpha-omega_f", "CH2-LucretiaHouse_glove_f", "CH2-LucretiaHouse_glass-piece_f",
          "CH2-LucretiaHouse_colored-fragment-patch_f", "CH2-LucretiaHouse_scene-dancer-patch_f",
          "CH2-LucretiaHouse_casket-patch_f", "CH2-LucretiaHouse_red-grenade_f"},
         "CATCHER_STAND",
         kStand,
         {"CATCHER_STAND_ACTIVE"},
         {"CH2-LucretiaHouse-MasksStandCU_without-mask_f", "CH2-LucretiaHouse-MasksStandCU_close-stand_f"},
         {"CATCHER_STAND_ACTIVE"}},
        {"talked to, the tiara offered; the glass freed",
         {L"Pm_isLucretiaTalk1", L"Pm_isPliersSet"},
         {"CATCHER_TABLE", "CATCHER_STAND", "CATCHER_LUCRETIA", "CATCHER_GLASS", "CATCHER_CASKET",
          "CH2-LucretiaHouse_scene-scroll_f", "CH2-LucretiaHouse_squirrel-pendant-drawing_f",
          "CH2-LucretiaHouse_alpha-omega_f", "CH2-LucretiaHouse_glove_f", "CH2-LucretiaHouse_close-box_f",
          "CH2-LucretiaHouse_colored-fragment-patch_f", "CH2-LucretiaHouse_scene-dancer-patch_f",
          "CH2-LucretiaHouse_casket-patch_f", "CH2-LucretiaHouse_red-grenade_f"},
         "CATCHER_LUCRETIA",
         kLucretia,
         {"CATCHER_LUCRETIA_ACTIVE"},
         kLucretiaPictures,
         {"CATCHER_LUCRETIA_ACTIVE", "LucretiaHeadIdle_vao", "CH2-LucretiaHouse-LucretiaCU_CH2-TIARA_o"}},
        {"the casket open, its grenade still in",
         {L"Pm_isDancerSet1", L"Pm_isDancerSet2", L"Pm_isCasketOpen"},
         {"CATCHER_TABLE", "CATCHER_STAND", "CATCHER_LUCRETIA", "CATCHER_GLASS", "CATCHER_CASKET",
          "CH2-LucretiaHouse_scene-scroll_f", "CH2-LucretiaHouse_squirrel-pendant-drawing_f",
          "CH2-LucretiaHouse_alpha-omega_f", "CH2-LucretiaHouse_glove_f", "CH2-LucretiaHouse_close-box_f",
          "CH2-LucretiaHouse_glass-piece_f", "CH2-LucretiaHouse_colored-fragment-patch_f",
          "CH2-LucretiaHouse_red-grenade_f"},
         "CATCHER_CASKET",
         kCasket,
         {"CATCHER_CASKET_ACTIVE"},
         {"CH2-LucretiaHouse-CasketCU_without-dancer-01_f", "CH2-LucretiaHouse-CasketCU_without-dancer-02_f",
          "CH2-LucretiaHouse-CasketCU_caskel-close_f", "UnlockCasket_vao"},
         {"CATCHER_CASKET_ACTIVE"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts from a fresh story so that flags of the previous case do not carry
        // over.
        FreshStory();
        // Flags are set before Enter, so the scene builds itself from them alone, with no task of
        // the range marked.
        SetFlags(c.flags);
        Enter();
        EXPECT_EQ(Look(), c.look);
        ASSERT_NO_FATAL_FAILURE(OpenCloseUp(c.catcher, c.closeUp));
        EXPECT_EQ(CloseUpLookOf(c.catchers, c.pictures), c.closeUpLook);
        // Entering and opening a close-up write no flag beyond the preset ones and mark no task.
        EXPECT_EQ(Flags(), std::set<std::wstring>(c.flags.begin(), c.flags.end()));
        EXPECT_TRUE(DoneTasks(kFirstTask, kLastTask).empty());
    }
}

TEST_F(LucretiaHouseTest, WithEveryFlagTrueOnlyLucretiaStaysOpenWithHerIdleTalk) {
    // Every flag true and the movie marked as played, as a finished house would be saved.
    SetFlags(std::vector<const wchar_t *>(std::begin(kAllFlags), std::end(kAllFlags)));
    SetGameInt(kVideoPlayed, 1);
    Enter();
    // Only Lucretia's catcher remains; every picture of the house list is gone.
    EXPECT_EQ(Look(), (std::set<std::string>{"CATCHER_LUCRETIA"}));
    ASSERT_NO_FATAL_FAILURE(OpenCloseUp("CATCHER_LUCRETIA", kLucretia));
    // The idle talk as often as asked; Lucretia speaks during it and rests after it.
    for (int time = 0; time < 2; ++time) {
        SCOPED_TRACE(time);
        ClickInCloseUp("CATCHER_LUCRETIA_ACTIVE");
        ASSERT_EQ(MonologId(), CH2_LucretiaHouse::kIdleMonolog);
        Seconds(1);
        // One second into the idle talk only the speaking head shows, and the tiara is gone.
        EXPECT_EQ(CloseUpLookOf({}, kLucretiaPictures), (std::set<std::string>{"LucretiaSpeakIdle_vao"}));
        ASSERT_NO_FATAL_FAILURE(TalkThrough(CH2_LucretiaHouse::kIdleMonolog));
        Settle();
        // After the talk the resting head returns and the cursor is still the talk cursor, so the
        // loop's second pass can talk again.
        EXPECT_EQ(CloseUpLookOf({}, kLucretiaPictures), (std::set<std::string>{"LucretiaHeadIdle_vao"}));
        ASSERT_NE(LucretiaZone(), nullptr);
        EXPECT_EQ(LucretiaZone()->GetCursorKind(), kCursorTalk);
    }
    // Flags set directly mark no task, however many talks follow.
    EXPECT_TRUE(DoneTasks(kFirstTask, kLastTask).empty());
}

TEST_F(LucretiaHouseTest, TheTalkPlaysTheStoryOnceThenOffersTheTiaraWhoseTakingLeavesTheIdleTalk) {
    Enter();
    ASSERT_NO_FATAL_FAILURE(OpenCloseUp("CATCHER_LUCRETIA", kLucretia));
    ASSERT_NE(LucretiaZone(), nullptr);
    // Before the first talk her zone shows the talk cursor.
    EXPECT_EQ(LucretiaZone()->GetCursorKind(), kCursorTalk);
    ASSERT_NO_FATAL_FAILURE(TalkAndWatch());
    // The talk and the story together mark only task 274; the take cursor and the tiara at full
    // alpha 255 show that it is offered.
    EXPECT_EQ(DoneTasks(kFirstTask, kLastTask), std::set<int>{274});
    EXPECT_EQ(LucretiaZone()->GetCursorKind(), kCursorTake);
    EXPECT_EQ(CloseUpAlpha("CH2-LucretiaHouse-LucretiaCU_CH2-TIARA_o"), 255);

    // Leaving and coming back: the tiara still offered, the story not played again.
    CloseCloseUp();
    Settle();
    // Entering again rebuilds the house from its flags: the tiara is still on show, and the click
    // starts no monologue.
    Enter();
    ASSERT_NO_FATAL_FAILURE(OpenCloseUp("CATCHER_LUCRETIA", kLucretia));
    EXPECT_EQ(CloseUpLookOf({"CATCHER_LUCRETIA_ACTIVE"}, kLucretiaPictures),
              (std::set<std::string>{"CATCHER_LUCRETIA_ACTIVE", "LucretiaHeadIdle_vao",
                                     "CH2-LucretiaHouse-LucretiaCU_CH2-TIARA_o"}));
    ClickInCloseUp("CATCHER_LUCRETIA_ACTIVE");
    EXPECT_EQ(MonologId(), -1);
    Receive(L"CH2-TIARA");
    Settle();
    // Taking the tiara marks 275 and turns the cursor back to talk.
    EXPECT_EQ(DoneTasks(kFirstTask, kLastTask), (std::set<int>{274, 275}));
    EXPECT_EQ(LucretiaZone()->GetCursorKind(), kCursorTalk);

    // From now on her idle talk, every time, and never the story.
    for (int time = 0; time < 2; ++time) {
        // Each later click starts the idle talk, never the story, and nothing runs one second
        // after it is clicked through.
        SCOPED_TRACE(time);
        ClickInCloseUp("CATCHER_LUCRETIA_ACTIVE");
        ASSERT_EQ(MonologId(), CH2_LucretiaHouse::kIdleMonolog);
        ASSERT_NO_FATAL_FAILURE(TalkThrough(CH2_LucretiaHouse::kIdleMonolog));
        Seconds(1);
        EXPECT_EQ(MonologId(), -1);
        Settle();
    }
    // Idle talks mark no further task; the bar holds only the tiara.
    EXPECT_EQ(DoneTasks(kFirstTask, kLastTask), (std::set<int>{274, 275}));
    EXPECT_EQ(Panel().GetItems(), std::vector<std::wstring>{L"CH2-TIARA"});
}

TEST_F(LucretiaHouseTest, ATalkAfterTheStoryWasSeenDoesNotPlayItAgainAndTheTiaraFollows) {
    // The story was watched once, but the talk before it never closed (the player left), so it is offered again.
    SetGameInt(kVideoPlayed, 1);
    Enter();
    ASSERT_NO_FATAL_FAILURE(OpenCloseUp("CATCHER_LUCRETIA", kLucretia));
    // Only the played key is preset, no flag, so the first click still starts the talk monologue.
    ClickInCloseUp("CATCHER_LUCRETIA_ACTIVE");
    ASSERT_NO_FATAL_FAILURE(TalkThrough(CH2_LucretiaHouse::kTalkMonolog));
    Seconds(1);
    // One second after the talk nothing runs: the story monologue does not follow, and the scene's
    // movie key stays false.
    EXPECT_EQ(MonologId(), -1);
    Settle();
    // The talk alone marks 274, as it does when the story follows.
    EXPECT_EQ(DoneTasks(kFirstTask, kLastTask), std::set<int>{274});
    EXPECT_FALSE(GetSceneBool(L"VIDEO_MOVIE_PLAY_START", false));
    // The next click gives the tiara; no talk starts.
    ClickInCloseUp("CATCHER_LUCRETIA_ACTIVE");
    // The tiara then comes without any monologue and marks 275.
    EXPECT_EQ(MonologId(), -1);
    Receive(L"CH2-TIARA");
    Settle();
    EXPECT_EQ(DoneTasks(kFirstTask, kLastTask), (std::set<int>{274, 275}));
}

TEST_F(LucretiaHouseTest, EachZoneAnswersAnEmptyHandAWrongItemAndAHalfDancer) {
    struct Case {
        const char *what;
        std::vector<const wchar_t *> flags;
        const char *catcher, *closeUp, *zone;
        const wchar_t *held;  // null: an empty hand
        // The number of parts passed to Hold; it is 1 in every case here, which leaves the dancer
        // one part short of complete.
        int parts;
        const wchar_t *remark;  // "bubble": the wrong-item bubble
    } cases[] = {
        {"stand, empty hand", {}, "CATCHER_STAND", kStand, "CATCHER_STAND_ACTIVE", nullptr, 1,
         L"BB_CH2_LUCRETIAHOUSE_USE_CH2_CARNAVAL_MASK"},
        {"stand, another item", {}, "CATCHER_STAND", kStand, "CATCHER_STAND_ACTIVE", L"CH2-PLIERS", 1, L"bubble"},
        {"glass, empty hand", {}, "CATCHER_GLASS", kGlass, "CATCHER_GLASS_ACTIVE", nullptr, 1,
         L"BB_CH2_LUCRETIAHOUSE_USE_CH2_PLIERS"},
        {"glass, another item", {}, "CATCHER_GLASS", kGlass, "CATCHER_GLASS_ACTIVE", L"CH2-CARNAVAL-MASK", 1,
         L"bubble"},
        {"casket, empty hand", {}, "CATCHER_CASKET", kCasket, "CATCHER_CASKET_ACTIVE", nullptr, 1,
         L"BB_CH2_LUCRETIAHOUSE_USE_CH2_ROMAL_DANCER1"},
        {"casket, a dancer short of a half", {}, "CATCHER_CASKET", kCasket, "CATCHER_CASKET_ACTIVE",
         L"CH2-ROMAL-DANCER", 1, L"bubble"},
        {"Lucretia, an item", {}, "CATCHER_LUCRETIA", kLucretia, "CATCHER_LUCRETIA_ACTIVE", L"CH2-PLIERS", 1,
         L"bubble"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        FreshStory();
        SetFlags(c.flags);
        Enter();
        ASSERT_NO_FATAL_FAILURE(OpenCloseUp(c.catcher, c.closeUp));
        // With no item held the zone answers with its own remark key; with a wrong or incomplete
        // item, with the wrong-item bubble.
        if (c.held)
            Hold(c.held, c.parts);
        ClickInCloseUp(c.zone);
        Seconds(0.3f);
        // ExpectAnswer is given either a remark key or the word bubble.
        ExpectAnswer(c.remark);
        EXPECT_EQ(MonologId(), -1);
        // A refused item stays in hand, and no flag or task of the house changes.
        if (c.held) {
            EXPECT_TRUE(Has(c.held));
        }
        EXPECT_TRUE(Flags().empty());
        EXPECT_TRUE(DoneTasks(kFirstTask, kLastTask).empty());
        ASSERT_NO_FATAL_FAILURE(Settle());
    }
    // The notes: an item gets the bubble and the notes stay open and unread.
    FreshStory();
    Enter();
    ASSERT_NO_FATAL_FAILURE(OpenCloseUp("CATCHER_TABLE", kTable));
    ClickInCloseUp("CATCHER_NOTES");
    Seconds(0.5f);
    // The glove is taken in hand only once the notes' close-up is open, so the click reaches the
    // notes' active zone with an item held.
    Hold(L"CH2-GLOVE");
    ClickInCloseUp("CATCHER_NOTES_ACTIVE");
    Seconds(0.3f);
    // Any wrong-item bubble passes; on failure the narrowed text key is printed.
    EXPECT_TRUE(GameFixture::IsWrongItemBubble(Message())) << NarrowString(Message());
    EXPECT_EQ(Scene().GetOpenCloseUp(), kNotes);
    // The notes stay open and unread.
    EXPECT_FALSE(Flag(L"Pm_isNoteReaded"));
}

TEST_F(LucretiaHouseTest, TheNotesAreReadOnceAndTheirZoneStaysOffOnTheTableBeneath) {
    Enter();
    ASSERT_NO_FATAL_FAILURE(OpenCloseUp("CATCHER_TABLE", kTable));
    ClickInCloseUp("CATCHER_NOTES");
    Seconds(0.5f);
    ASSERT_EQ(Scene().GetOpenCloseUp(), kNotes);
    CloseCloseUp();  // by its exit button, not by a click on the notes
    Seconds(0.5f);
    Settle();
    EXPECT_EQ(Scene().GetOpenCloseUp(), kTable);
    // Opening the notes alone reads them: task 271 is marked and note 24 is in the journal, though
    // they were closed by the exit button.
    EXPECT_EQ(DoneTasks(kFirstTask, kLastTask), std::set<int>{271});
    EXPECT_NE(JournalSystem::GetNoteState(24), JournalSystem::NoteAbsent);
    // The notes' zone is off and their scroll is hidden both on the table and in the house view,
    // so they cannot be read twice.
    EXPECT_FALSE(CloseUpTakes("CATCHER_NOTES"));
    EXPECT_EQ(CloseUpAlpha("CH2-LucretiaHouse-TableCU_scroll_f"), 0);
    EXPECT_EQ(Alpha("CH2-LucretiaHouse_scene-scroll_f"), 0);
}

// A game left while the casket opens, before its animation or during it, is saved with the casket shut and the
// dancer still in the bar: the restarted game offers the casket to the dancer again, and it opens.
TEST_F(LucretiaHouseTest, AGameLeftWhileTheCasketOpensRestartsWithTheCasketShutAndTheDancerInTheBar) {
    // The three flags that the opened casket writes; all must still be false after the opening is
    // cut short.
    const wchar_t *const casketFlags[] = {L"Pm_isDancerSet1", L"Pm_isDancerSet2", L"Pm_isCasketOpen"};
    const struct Case {
        const char *what;
        bool playing;  // left while the unlocking plays; else before it starts
    } cases[] = {{"before the unlocking", false}, {"during the unlocking", true}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        FreshStory();
        Enter();
        ASSERT_NO_FATAL_FAILURE(OpenCloseUp("CATCHER_CASKET", kCasket));
        Hold(L"CH2-ROMAL-DANCER", 2);
        ClickInCloseUp("CATCHER_CASKET_ACTIVE");
        // True while the casket close-up's unlocking animation plays; false when no close-up is
        // open or the animation has not started.
        const auto unlocking = [&] {
            VertexAnimObj *vao = CloseUp() ? CloseUp()->GetVertexAnim("UnlockCasket_vao") : nullptr;
            return vao && vao->IsPlaying();
        };
        // The during case waits up to a limit of 1 for the animation; the before case checks that
        // it has not begun right after the click.
        if (c.playing)
            ASSERT_TRUE(RunUntil(unlocking, 1));
        else
            ASSERT_FALSE(unlocking());
        // Mouse layer 1 at the moment the game is left, in both cases.
        ASSERT_EQ(Scene().GetMouseLayer(), 1);

        // The house and its bar built anew from the store, as the restarted game builds them.
        Enter();
        // Rebuilt from the store, none of the three flags is set and task 278 is not marked, while
        // the bar still holds the complete dancer and the casket zone takes clicks.
        EXPECT_EQ(FlagsOf(casketFlags), std::set<std::wstring>{});
        EXPECT_FALSE(Done(278));
        EXPECT_TRUE(Panel().IsItemComplete(L"CH2-ROMAL-DANCER"));
        EXPECT_TRUE(Takes("CATCHER_CASKET"));

        ASSERT_NO_FATAL_FAILURE(OpenCloseUp("CATCHER_CASKET", kCasket));
        ASSERT_NO_FATAL_FAILURE(Hold(L"CH2-ROMAL-DANCER", 2));
        // The same two-part dancer opens it this time: it leaves the hand, all three flags are set
        // and 278 is marked.
        ClickInCloseUp("CATCHER_CASKET_ACTIVE");
        ASSERT_NO_FATAL_FAILURE(Settle());
        EXPECT_FALSE(Has(L"CH2-ROMAL-DANCER"));
        EXPECT_EQ(FlagsOf(casketFlags), std::set<std::wstring>(std::begin(casketFlags), std::end(casketFlags)));
        EXPECT_TRUE(Done(278));
        // The grenade follows on the next click, as in the full story.
        ClickInCloseUp("CATCHER_CASKET_ACTIVE");
        Receive(L"CH2-RED-GRENADE");
        ASSERT_NO_FATAL_FAILURE(Settle());
    }
}

}  // namespace LucretiaHouseTests
