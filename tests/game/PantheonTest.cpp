// The inside of the Pantheon in the running game: its story in order with the tasks and game-wide keys it writes,
// the hall rebuilt from its flags at its checkpoints, a profile with every flag true, the start cut scene left
// half-way, the showcase's key, locks, handle and treasures, the mosaic's state read back, the parts of the urn and
// the plate recorded, the official's talks, and what each zone gives an empty hand, a wrong item or an item short of
// a part.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "LocationFixture.h"
#include "core/Strings.h"
#include "game/content/chapter2/CH2_Pantheon.h"
#include "game/guidance/JournalSystem.h"
#include "game/guidance/TaskList.h"
#include "objects/CutSceneMonolog.h"
#include "player/GameState.h"
#include "player/Profile.h"

namespace PantheonTests {

using namespace Vesk;

namespace {

// The hall's scene name; the five close-up names below must match exactly what
// Scene().GetOpenCloseUp() returns, since the tests compare against them as strings.
const char kHall[] = "CH2-Pantheon";
const char kNiche[] = "CH2-Pantheon-UrnNicheCU";
const char kCoffin[] = "CH2-Pantheon-CoffinCU";
const char kEagle[] = "CH2-Pantheon-IronEagleCU";
const char kShowcase[] = "CH2-Pantheon-ShowcaseCU";
const char kAuthority[] = "CH2-Pantheon-AuthorityCU";
// A game-wide int, so it outlives this location. The tests expect it to be 1 once the start movie
// has run to its end, to stay 0 when the hall is left during the movie, and, when set to 1
// beforehand, to keep the cut scene from starting.
const wchar_t kStartPlayed[] = L"Is_Video_CH2_PantheonStart_Played";
// A location flag that the start cut scene writes as soon as it begins, not when it ends.
// SkipStart sets it before entry so that a test starts on a later visit.
const wchar_t kStartFlag[] = L"VIDEO_MOVIE_PLAY_START";
// A game-wide int that the hall reads on entry, so tests set it before Enter(). The mosaic test
// lists which of its values hide which of the mosaic's zone and pictures.
const wchar_t kMosaicState[] = L"CH2-Pantheon-MosaicMG_GAME_STATE";
// An inclusive range of eleven task ids, 158 through 168, that DoneTasks is asked about in every
// test.
constexpr int kFirstTask = 158, kLastTask = 168;

// All 17 story flags of the hall. Flags() reports which of them are true; the full story ends with
// every one true, and the all-flags test sets them all at once.
const wchar_t *const kAllFlags[] = {
    L"Pm_isUrnSet",     L"Pm_isPictureTaken", L"Pm_isSphinxSet",    L"Pm_isUrnTaken", L"Pm_isCrownSet",
    L"Pm_isWingShown",  L"Pm_isPlateTaken",   L"Pm_isKeySet1",      L"Pm_isKeySet2",  L"Pm_isLockOpen1",
    L"Pm_isLockOpen2",  L"Pm_isShowcaseOpen", L"Pm_isCrystalTaken", L"Pm_isGemTaken", L"Pm_isAuthorityTalk",
    L"Pm_isComixShown", L"Pm_isStampTaken"};

// The hall's six click zones. Look() keeps only those that currently take clicks.
const std::vector<const char *> kCatchers = {"CATCHER_NICHE", "CATCHER_COFFIN",   "CATCHER_AUTHORITY",
                                             "CATCHER_EAGLE", "CATCHER_SHOWCASE", "CATCHER_MG"};
// The hall's eleven pictures and animations. Look() keeps only those currently shown.
const std::vector<const char *> kPictures = {"CH2-Pantheon_niche_f",
                                             "CH2-Pantheon_portrait_f",
                                             "CH2-Pantheon_without-sphinx_f",
                                             "CH2-Pantheon_eagle-wing_f",
                                             "CH2-Pantheon_plate-part_f",
                                             "CH2-Pantheon_without-scene-key-01_f",
                                             "CH2-Pantheon_without-scene-key-02_f",
                                             "CH2-Pantheon_close-showcase_f",
                                             "CH2-Pantheon_puzzles_f",
                                             "CH2-Pantheon_horn_f",
                                             "AuthorityIdle_vao"};

// `a` is taken by value, so the caller's set, such as kFirstLook, is left unchanged. Names in `b`
// that are absent from `a` are ignored. For example, removing {"CH2-Pantheon_niche_f"} from the 17
// names of kFirstLook leaves 16.
std::set<std::string> Without(std::set<std::string> a, const std::set<std::string> &b) {
    for (const std::string &name : b)
        a.erase(name);
    return a;
}
// Every zone taking clicks, every picture shown.
std::set<std::string> AllOf() {
    // The six zone names and eleven picture names never coincide, so the set holds 6 + 11 = 17
    // names.
    std::set<std::string> look(kCatchers.begin(), kCatchers.end());
    look.insert(kPictures.begin(), kPictures.end());
    return look;
}
// Built once during static initialisation. Within one file this follows definition order, so
// kCatchers and kPictures above are already filled when AllOf runs.
const std::set<std::string> kFirstLook = AllOf();

// The two key holes come first and the handle last. The case table of the checkpoint test reuses
// this list for the showcase close-up.
const std::vector<const char *> kShowcaseZones = {"CATCHER_SHOWCASE_ACTIVE1", "CATCHER_SHOWCASE_ACTIVE2",
                                                  "CATCHER_SHOWCASE_ACTIVE"};
// The showcase close-up's pictures: the two key slots, the two inserted keys, the closed door and
// the two lock animations.
const std::vector<const char *> kShowcasePictures = {
    "CH2-Pantheon-ShowcaseCU_without-key-01_f", "CH2-Pantheon-ShowcaseCU_without-key-02_f",
    "CH2-Pantheon-ShowcaseCU_key-01_f",         "CH2-Pantheon-ShowcaseCU_key-02_f",
    "CH2-Pantheon-ShowcaseCU_close-door_f",     "Lock01_vao",
    "Lock02_vao"};

// The fixture for the hall's location class. Every test enters kHall through the base, and each
// loop over cases restarts from FreshStory().
class PantheonTest : public Location::LocationTest<CH2_Pantheon> {
protected:
    // Hands the shared kStoryReports list to the base. A derived fixture passes a list of its own
    // through the explicit constructor instead.
    PantheonTest()
        : PantheonTest(Location::kStoryReports) {}
    explicit PantheonTest(std::vector<const char *> reports) : LocationTest(kHall, std::move(reports)) {}

    // The subset of kAllFlags that FlagsOf finds set, compared against exact expected sets so that
    // a flag written too early also fails.
    std::set<std::wstring> Flags() { return FlagsOf(kAllFlags); }
    // The hall's current look: every zone that takes clicks and every picture shown, as one set of
    // names.
    std::set<std::string> Look() { return LookOf(kCatchers, kPictures); }
    // The hall takes clicks again within 10 s of game time, its bar at rest.
    // A later visit: the start cut scene was seen.
    void SkipStart() { SetFlag(kStartFlag); }
    // The id of the running monologue, -1 when none runs.
    int MonologId() {
        // With no monologue on the scene the result is -1.
        CutSceneMonolog *monolog = Scene().GetMonolog();
        if (!monolog)
            return -1;
        // The current line key is mapped onto CH2_Pantheon's four monologue ids. Any other key
        // gives -2, so an unexpected line is not mistaken for "no monologue".
        const std::wstring key = monolog->GetCurrentLineKey();
        return key == L"BB_CH2_PANTHEON_CS_START"               ? CH2_Pantheon::kStartMonolog
               : key == L"TT_CH2_PANTHEON_CS_TALK_BEFORE_MOVIE" ? CH2_Pantheon::kTalkMonolog
               : key == L"TT_CH2_PANTHEON_CS_TALK"              ? CH2_Pantheon::kMovieMonolog
               : key == L"TT_CS_ID_MONOLOG_IDLE_TALK_TEXT1"     ? CH2_Pantheon::kIdleMonolog
                                                                : -2;
    }
    // Clicks through the talk while the given monologue is still the one running. The lambda
    // copies `id`, so the predicate stays valid for the whole loop.
    void TalkThrough(int id) {
        ClickThroughTalk([this, id] { return MonologId() == id; });
    }
    // The official's first talk clicked through, then his story over its movie, which ends by itself.
    void TalkAndWatch() {
        // The talk must appear first. The story over the movie must follow it within its own
        // limit, and it is waited out rather than clicked, because it ends by itself.
        ASSERT_TRUE(RunUntil([&] { return MonologId() == CH2_Pantheon::kTalkMonolog; }, 3));
        ASSERT_NO_FATAL_FAILURE(TalkThrough(CH2_Pantheon::kTalkMonolog));
        ASSERT_TRUE(RunUntil([&] { return MonologId() == CH2_Pantheon::kMovieMonolog; }, 2));
        ASSERT_TRUE(RunUntil([&] { return MonologId() == -1; }, 10));
        ASSERT_NO_FATAL_FAILURE(Settle());
    }
    // Returns null while no close-up is open, so callers check it with ASSERT_NE before calling
    // through it.
    MotionCatcher *OfficialZone() { return CloseUp() ? CloseUp()->GetCatcher("CATCHER_AUTHORITY_ACTIVE") : nullptr; }
    // The showcase close-up's look: which of its three zones take clicks and which of its seven
    // pictures are shown.
    std::set<std::string> ShowcaseLook() { return CloseUpLookOf(kShowcaseZones, kShowcasePictures); }
};

}  // namespace

// A fresh story run in its one order through every zone. Each later step relies on the flags and
// items left by the steps before it.
TEST_F(PantheonTest, TheStoryInItsOrderMarksTasks158To168AndWritesItsKeys) {
    Enter();
    // The arrival: the hall hidden under its movie, the note of the visit in the journal.
    ASSERT_EQ(MonologId(), CH2_Pantheon::kStartMonolog);
    // While the start movie plays, the hall's own objects are hidden.
    EXPECT_TRUE(Scene().AreBaseObjectsHidden());
    EXPECT_TRUE(NoteIn(19));
    // Its end opens the official's close-up as a press on him would; his talk, his story, his stamp.
    ASSERT_TRUE(RunUntil([&] { return Scene().GetOpenCloseUp() == kAuthority; }, 10));
    EXPECT_FALSE(Scene().AreBaseObjectsHidden());
    // Written only after the movie ended; the leaving test shows it stays 0 when the movie is cut
    // short.
    EXPECT_EQ(GetGameInt(kStartPlayed, 0), 1);
    ASSERT_NO_FATAL_FAILURE(TalkAndWatch());
    EXPECT_TRUE(NoteIn(20));
    EXPECT_TRUE(TaskList::IsDone(10));
    // The stamp in his hand is fully shown (alpha 255) before the click that hands it over.
    EXPECT_EQ(CloseUpAlpha("HandStampIdle_vao"), 255);
    ClickInCloseUp("CATCHER_AUTHORITY_ACTIVE");
    Receive(L"CH2-OFICIAL-STAMP");
    Settle();
    CloseCloseUp();
    Settle();

    // The coffin: the sphinx, used up as it slides aside; a part of the urn.
    ASSERT_NO_FATAL_FAILURE(OpenCloseUp("CATCHER_COFFIN", kCoffin));
    // With no part count given, the sphinx is held as a single part.
    Hold(L"CH2-SPHINX-STATUE");
    ClickInCloseUp("CATCHER_COFFIN_ACTIVE");
    // Mouse layer 1 while the sphinx slides, blocking clicks; the statue stays in the hand until
    // the animation ends in Settle().
    EXPECT_EQ(Scene().GetMouseLayer(), 1);
    EXPECT_TRUE(Has(L"CH2-SPHINX-STATUE"));
    Settle();
    EXPECT_FALSE(Has(L"CH2-SPHINX-STATUE"));
    // A second click on the same zone, now with an empty hand, gives the urn's part.
    ClickInCloseUp("CATCHER_COFFIN_ACTIVE");
    Receive(L"CH2-URN");
    Settle();
    // The part taken is recorded under the item's name: "_LAST_PART" holds its word, here TWO, and
    // the key "CH2-URN_TWO_TAKEN" is set to 1.
    EXPECT_EQ(GetGameString(L"CH2-URN_LAST_PART", L""), L"TWO");
    EXPECT_EQ(GetGameInt(L"CH2-URN_TWO_TAKEN", 0), 1);
    // Once the part has been taken, the close-up closes by itself and its hall zone stops taking
    // clicks.
    EXPECT_EQ(Scene().GetOpenCloseUp(), "");
    EXPECT_FALSE(Takes("CATCHER_COFFIN"));

    // The niche: the urn with its two other parts, used up as the plate moves; the portrait.
    ASSERT_NO_FATAL_FAILURE(OpenCloseUp("CATCHER_NICHE", kNiche));
    // The urn is held with three parts. The answers test shows two parts get only the wrong-item
    // bubble.
    Hold(L"CH2-URN", 3);
    ClickInCloseUp("CATCHER_NICHE_ACTIVE");
    EXPECT_EQ(Scene().GetMouseLayer(), 1);
    Settle();
    EXPECT_FALSE(Has(L"CH2-URN"));
    ClickInCloseUp("CATCHER_NICHE_ACTIVE");
    Receive(L"CH2-BRUNO-PARENT-PORTRAIT");
    Settle();
    EXPECT_FALSE(Takes("CATCHER_NICHE"));

    // The eagle: the wreath, used up at once; the wing rises a little later; a part of the plate.
    ASSERT_NO_FATAL_FAILURE(OpenCloseUp("CATCHER_EAGLE", kEagle));
    // Unlike the sphinx and the urn, the wreath leaves the hand at the click itself, without
    // waiting for Settle().
    Hold(L"CH2-SILVER-LAUREL-WREATH");
    ClickInCloseUp("CATCHER_EAGLE_ACTIVE");
    EXPECT_FALSE(Has(L"CH2-SILVER-LAUREL-WREATH"));
    // The wing-down picture is still fully shown at the click and gone (alpha 0) 1.2 s later.
    EXPECT_EQ(CloseUpAlpha("CH2-Pantheon-IronEagleCU_wing-down_f"), 255);
    Seconds(1.2f);
    EXPECT_EQ(CloseUpAlpha("CH2-Pantheon-IronEagleCU_wing-down_f"), 0);
    Settle();
    ClickInCloseUp("CATCHER_EAGLE_ACTIVE");
    Receive(L"CH1-PLATE-PART");
    Settle();
    EXPECT_EQ(GetGameString(L"CH1-PLATE-PART_LAST_PART", L""), L"ONE");
    EXPECT_EQ(GetGameInt(L"CH1-PLATE-PART_ONE_TAKEN", 0), 1);
    EXPECT_FALSE(Takes("CATCHER_EAGLE"));

    // The showcase: the key, two turns, the handle, the crystal and the gem.
    ASSERT_NO_FATAL_FAILURE(OpenCloseUp("CATCHER_SHOWCASE", kShowcase));
    // The key is held with two parts. The key test shows that putting it in either hole fills
    // both.
    Hold(L"CH2-SHOWCASE-KEY", 2);
    ClickInCloseUp("CATCHER_SHOWCASE_ACTIVE1");
    EXPECT_FALSE(Has(L"CH2-SHOWCASE-KEY"));
    Settle();
    // Each lock turn runs an animation under mouse layer 1, so each turn needs Settle() before the
    // next click.
    for (const char *hole : {"CATCHER_SHOWCASE_ACTIVE1", "CATCHER_SHOWCASE_ACTIVE2"}) {
        SCOPED_TRACE(hole);
        ClickInCloseUp(hole);
        EXPECT_EQ(Scene().GetMouseLayer(), 1);
        Settle();
    }
    // With both locks turned, the handle opens the door.
    ClickInCloseUp("CATCHER_SHOWCASE_ACTIVE");
    Settle();
    // Each treasure's item name, narrowed, is also the name of its zone in the close-up. It is
    // clicked and then received under its wide name.
    for (const wchar_t *item : {L"CH2-CRYSTAL", L"CH2-GEM-JADE"}) {
        SCOPED_TRACE(NarrowString(item));
        ClickInCloseUp(NarrowString(item));
        Receive(item);
        Settle();
    }
    // Taking the second treasure closes the close-up, as the showcase test checks in both orders.
    EXPECT_EQ(Scene().GetOpenCloseUp(), "");

    // Every task from 158 to 168, eleven in all, is expected done after the whole story.
    std::set<int> all;
    for (int task = kFirstTask; task <= kLastTask; ++task)
        all.insert(task);
    EXPECT_EQ(DoneTasks(kFirstTask, kLastTask), all);
    EXPECT_EQ(Flags(), std::set<std::wstring>(std::begin(kAllFlags), std::end(kAllFlags)));
    EXPECT_TRUE(Flag(kStartFlag));
    // What the hall still offers afterwards: the official and the mosaic's zone and pictures.
    // Every finished zone and its picture are gone.
    EXPECT_EQ(Look(), (std::set<std::string>{"CATCHER_AUTHORITY", "CATCHER_MG", "CH2-Pantheon_puzzles_f",
                                             "CH2-Pantheon_horn_f", "AuthorityIdle_vao"}));
    // The panel lists the items in the order received. The sphinx, urn, wreath and key were all
    // used up, so they are absent.
    EXPECT_EQ(Panel().GetItems(),
              (std::vector<std::wstring>{L"CH2-OFICIAL-STAMP", L"CH2-BRUNO-PARENT-PORTRAIT", L"CH1-PLATE-PART",
                                         L"CH2-CRYSTAL", L"CH2-GEM-JADE"}));

    // The next visit: the official has gone.
    Enter();
    // With the start flag and the stamp taken, a new visit starts no monologue and hides the
    // official's zone and idle animation.
    EXPECT_EQ(MonologId(), -1);
    EXPECT_EQ(Look(), (std::set<std::string>{"CATCHER_MG", "CH2-Pantheon_puzzles_f", "CH2-Pantheon_horn_f"}));
}

TEST_F(PantheonTest, TheHallIsRebuiltFromItsFlagsAtEachCheckpoint) {
    // One checkpoint: flags set before entry and the hall and close-up looks the rebuild must
    // produce from them.
    struct Case {
        const char *what;
        std::vector<const wchar_t *> flags;
        std::set<std::string> hidden;  // of the first look
        // The hall zone to press and the close-up it must open. The two lists are the close-up
        // names to check, and closeUpLook is the subset expected to be active.
        const char *catcher, *closeUp;
        std::vector<const char *> catchers, pictures;
        std::set<std::string> closeUpLook;
    } cases[] = {
        {"the sphinx on the coffin, the urn's part not taken",
         {L"Pm_isSphinxSet"},
         {"CH2-Pantheon_without-sphinx_f"},
         "CATCHER_COFFIN",
         kCoffin,
         {"CATCHER_COFFIN_ACTIVE"},
         {"CH2-Pantheon-CoffinCU_without-sphinx_f", "CH2-Pantheon-CoffinCU_sphinx_f", "MovingSphinx_vao"},
         {"CATCHER_COFFIN_ACTIVE", "MovingSphinx_vao"}},
        {"the urn in the niche, the portrait not taken",
         {L"Pm_isUrnSet"},
         {"CH2-Pantheon_niche_f"},
         "CATCHER_NICHE",
         kNiche,
         {"CATCHER_NICHE_ACTIVE"},
         {"CH2-Pantheon-UrnNicheCU_without-urn-01_f", "CH2-Pantheon-UrnNicheCU_without-urn-02_f",
          "CH2-Pantheon-UrnNicheCU_without-urn-03_f", "CH2-Pantheon-UrnNicheCU_close-niche_f"},
         {"CATCHER_NICHE_ACTIVE"}},
        {"the wreath on the eagle, its wing up, the plate's part not taken",
         {L"Pm_isCrownSet", L"Pm_isWingShown"},
         {"CH2-Pantheon_eagle-wing_f"},
         "CATCHER_EAGLE",
         kEagle,
         {"CATCHER_EAGLE_ACTIVE"},
         {"CH2-Pantheon-IronEagleCU_without-crown_f", "CH2-Pantheon-IronEagleCU_wing-down_f"},
         {"CATCHER_EAGLE_ACTIVE"}},
        {"the key in, its first lock turned",
         {L"Pm_isKeySet1", L"Pm_isKeySet2", L"Pm_isLockOpen1"},
         {"CH2-Pantheon_without-scene-key-01_f", "CH2-Pantheon_without-scene-key-02_f"},
         "CATCHER_SHOWCASE",
         kShowcase,
         kShowcaseZones,
         kShowcasePictures,
         {"CATCHER_SHOWCASE_ACTIVE1", "CATCHER_SHOWCASE_ACTIVE2", "CH2-Pantheon-ShowcaseCU_key-02_f",
          "CH2-Pantheon-ShowcaseCU_close-door_f", "Lock01_vao", "Lock02_vao"}},
    };
    // Each case starts from a fresh story and skips the start movie, so only its flags shape the
    // hall.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        FreshStory();
        SkipStart();
        SetFlags(c.flags);
        Enter();
        EXPECT_EQ(MonologId(), -1);
        // The hall must match the first look minus exactly the pictures its flags have replaced.
        EXPECT_EQ(Look(), Without(kFirstLook, c.hidden));
        ASSERT_NO_FATAL_FAILURE(OpenCloseUp(c.catcher, c.closeUp));
        // In the key case both holes still take clicks, the handle does not, and of the two keys
        // only key-02 is shown.
        EXPECT_EQ(CloseUpLookOf(c.catchers, c.pictures), c.closeUpLook);
        // Rebuilding from flags on entry must write no flag, mark no task and leave the mouse
        // unblocked.
        EXPECT_EQ(Flags(), std::set<std::wstring>(c.flags.begin(), c.flags.end()));
        EXPECT_TRUE(DoneTasks(kFirstTask, kLastTask).empty());
        EXPECT_EQ(Scene().GetMouseLayer(), 0);
    }
}

TEST_F(PantheonTest, WithEveryFlagTrueAndTheMosaicFinishedNothingIsLeftToOpen) {
    // Sets every story flag, the start flag and mosaic state 1, a state the mosaic test expects to
    // hide all of the mosaic's names.
    SetFlags(std::vector<const wchar_t *>(std::begin(kAllFlags), std::end(kAllFlags)));
    SetFlag(kStartFlag);
    SetGameInt(kMosaicState, 1);
    Enter();
    EXPECT_EQ(MonologId(), -1);
    // With all of that, no zone takes clicks and no picture of the hall's lists is shown.
    EXPECT_EQ(Look(), std::set<std::string>{});
    EXPECT_TRUE(DoneTasks(kFirstTask, kLastTask).empty());
    EXPECT_EQ(Scene().GetMouseLayer(), 0);
}

// The hall is left 0.3 s into the start movie and entered again.
TEST_F(PantheonTest, LeavingDuringTheStartCutSceneNeitherReplaysItNorLosesItsNote) {
    Enter();
    ASSERT_EQ(MonologId(), CH2_Pantheon::kStartMonolog);
    Seconds(0.3f);
    // The player moves to another scene, and 60 frames are run so that the change completes before
    // re-entry.
    SceneManager::ChangeScene("CH2-LucretiaHouse", 0);
    mDriver.RunFrames(60);
    Enter();
    // The start flag written at the beginning keeps the movie from replaying. Its note stays in
    // the journal, but kStartPlayed stays 0 because the movie never ended.
    EXPECT_EQ(MonologId(), -1);
    EXPECT_FALSE(Scene().AreBaseObjectsHidden());
    EXPECT_TRUE(NoteIn(19));
    EXPECT_TRUE(Flag(kStartFlag));
    EXPECT_EQ(GetGameInt(kStartPlayed, 0), 0);
    ASSERT_NO_FATAL_FAILURE(Settle());
    // The cut-short movie still leaves the hall fully open, with its first look intact.
    EXPECT_EQ(Look(), kFirstLook);
    // The official still waits to talk.
    ASSERT_NO_FATAL_FAILURE(OpenCloseUp("CATCHER_AUTHORITY", kAuthority));
    // The automatic opening of the official never happened, so his first talk starts when his
    // close-up is opened by hand.
    EXPECT_EQ(MonologId(), CH2_Pantheon::kTalkMonolog);
}

TEST_F(PantheonTest, TheStartCutSceneOnceSeenElsewhereDoesNotStart) {
    SetGameInt(kStartPlayed, 1);
    Enter();
    EXPECT_EQ(MonologId(), -1);
    EXPECT_FALSE(Flag(kStartFlag));
    EXPECT_FALSE(NoteIn(19));
}

// Each case puts the key in one hole and turns the other hole first, which proves a single
// insertion fills both.
TEST_F(PantheonTest, TheCompleteKeyInEitherHoleFillsBothAndTheHandleWaitsForBothTurns) {
    struct Case {
        const char *hole, *firstTurn, *secondTurn;
    } cases[] = {
        {"CATCHER_SHOWCASE_ACTIVE1", "CATCHER_SHOWCASE_ACTIVE2", "CATCHER_SHOWCASE_ACTIVE1"},
        {"CATCHER_SHOWCASE_ACTIVE2", "CATCHER_SHOWCASE_ACTIVE1", "CATCHER_SHOWCASE_ACTIVE2"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.hole);
        FreshStory();
        SkipStart();
        Enter();
        ASSERT_NO_FATAL_FAILURE(OpenCloseUp("CATCHER_SHOWCASE", kShowcase));
        // Before the key, both holes take clicks, the handle does not, and all seven pictures are
        // shown.
        EXPECT_EQ(ShowcaseLook(), (std::set<std::string>{"CATCHER_SHOWCASE_ACTIVE1", "CATCHER_SHOWCASE_ACTIVE2",
                                                         "CH2-Pantheon-ShowcaseCU_without-key-01_f",
                                                         "CH2-Pantheon-ShowcaseCU_without-key-02_f",
                                                         "CH2-Pantheon-ShowcaseCU_key-01_f",
                                                         "CH2-Pantheon-ShowcaseCU_key-02_f",
                                                         "CH2-Pantheon-ShowcaseCU_close-door_f", "Lock01_vao",
                                                         "Lock02_vao"}));
        Hold(L"CH2-SHOWCASE-KEY", 2);
        ClickInCloseUp(c.hole);
        Settle();
        // One insertion sets both key flags and marks only task 164.
        EXPECT_EQ(Flags(), (std::set<std::wstring>{L"Pm_isKeySet1", L"Pm_isKeySet2"}));
        EXPECT_EQ(DoneTasks(kFirstTask, kLastTask), std::set<int>{164});
        EXPECT_FALSE(Has(L"CH2-SHOWCASE-KEY"));
        // The hall's own key pictures are hidden too, not just those in the close-up.
        EXPECT_EQ(Alpha("CH2-Pantheon_without-scene-key-01_f"), 0);
        EXPECT_EQ(Alpha("CH2-Pantheon_without-scene-key-02_f"), 0);

        // One turn: the handle still off, also when the showcase is opened again.
        ClickInCloseUp(c.firstTurn);
        Settle();
        // After one turn the handle still takes no clicks, and reopening the close-up rebuilds
        // that same state from the flags.
        EXPECT_FALSE(CloseUpTakes("CATCHER_SHOWCASE_ACTIVE"));
        CloseCloseUp();
        ASSERT_NO_FATAL_FAILURE(OpenCloseUp("CATCHER_SHOWCASE", kShowcase));
        EXPECT_FALSE(CloseUpTakes("CATCHER_SHOWCASE_ACTIVE"));
        EXPECT_TRUE(CloseUpTakes(c.secondTurn));

        // The other turn: the key holes off, the handle on; it opens the door.
        ClickInCloseUp(c.secondTurn);
        Settle();
        // After the second turn both holes stop taking clicks, the key pictures go, and the handle
        // becomes active.
        EXPECT_EQ(ShowcaseLook(), (std::set<std::string>{"CATCHER_SHOWCASE_ACTIVE",
                                                         "CH2-Pantheon-ShowcaseCU_close-door_f", "Lock01_vao",
                                                         "Lock02_vao"}));
        // Task 165 is marked only when the door animation, run under mouse layer 1, has finished.
        EXPECT_FALSE(Done(165));
        ClickInCloseUp("CATCHER_SHOWCASE_ACTIVE");
        EXPECT_EQ(Scene().GetMouseLayer(), 1);
        Settle();
        EXPECT_TRUE(Done(165));
        EXPECT_EQ(ShowcaseLook(), std::set<std::string>{});
        // The hall's closed-showcase picture is hidden once the door is open.
        EXPECT_EQ(Alpha("CH2-Pantheon_close-showcase_f"), 0);
    }
}

TEST_F(PantheonTest, TheTreasuresCannotBeTakenThroughTheClosedDoor) {
    // A press on a treasure behind the glass is a press on the door: its wing's lock, or once both are open, the
    // handle.
    struct Case {
        // The locks set before entry, and the tasks that pressing a treasure may mark.
        const char *what;
        std::vector<const wchar_t *> flags;
        std::set<int> tasks;
    } cases[] = {
        {"both locks shut", {}, {}},
        {"both locks open", {L"Pm_isKeySet1", L"Pm_isKeySet2", L"Pm_isLockOpen1", L"Pm_isLockOpen2"}, {165}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        FreshStory();
        SkipStart();
        SetFlags(c.flags);
        Enter();
        ASSERT_NO_FATAL_FAILURE(OpenCloseUp("CATCHER_SHOWCASE", kShowcase));
        // The press reaches the door. In the open-locks case it opens the door and marks 165, yet
        // no treasure is given.
        ClickInCloseUp("CH2-CRYSTAL");
        Settle();
        EXPECT_FALSE(Has(L"CH2-CRYSTAL"));
        EXPECT_FALSE(Has(L"CH2-GEM-JADE"));
        EXPECT_FALSE(Flag(L"Pm_isCrystalTaken"));
        EXPECT_FALSE(Flag(L"Pm_isGemTaken"));
        EXPECT_EQ(DoneTasks(kFirstTask, kLastTask), c.tasks);
    }
}

TEST_F(PantheonTest, TheShowcaseClosesOnlyOnceBothTheCrystalAndTheGemAreTaken) {
    const std::vector<const wchar_t *> open = {L"Pm_isKeySet1", L"Pm_isKeySet2", L"Pm_isLockOpen1", L"Pm_isLockOpen2",
                                               L"Pm_isShowcaseOpen"};
    struct Case {
        const wchar_t *first, *second;
        int firstTask;
    } cases[] = {{L"CH2-CRYSTAL", L"CH2-GEM-JADE", 166}, {L"CH2-GEM-JADE", L"CH2-CRYSTAL", 167}};
    for (const Case &c : cases) {
        SCOPED_TRACE(NarrowString(c.first));
        FreshStory();
        SkipStart();
        SetFlags(open);
        Enter();
        ASSERT_NO_FATAL_FAILURE(OpenCloseUp("CATCHER_SHOWCASE", kShowcase));
        ClickInCloseUp(NarrowString(c.first));
        Receive(c.first);
        Settle();
        // After one treasure the close-up stays open and its hall zone still takes clicks.
        EXPECT_EQ(Scene().GetOpenCloseUp(), kShowcase);
        EXPECT_TRUE(Takes("CATCHER_SHOWCASE"));
        EXPECT_EQ(DoneTasks(kFirstTask, kLastTask), std::set<int>{c.firstTask});
        ClickInCloseUp(NarrowString(c.second));
        Receive(c.second);
        Settle();
        // After the second treasure the close-up closes and the hall zone stops taking clicks.
        EXPECT_EQ(Scene().GetOpenCloseUp(), "");
        EXPECT_FALSE(Takes("CATCHER_SHOWCASE"));
        EXPECT_EQ(DoneTasks(kFirstTask, kLastTask), (std::set<int>{166, 167}));
    }
}

TEST_F(PantheonTest, TheMosaicsStateDecidesItsPictureItsHornAndItsZone) {
    struct Case {
        int state;
        // In the cases, states 2 and 0 leave all three mosaic names; state 4 hides only the
        // puzzles picture; state 1 hides all three.
        std::set<std::string> look;
    } cases[] = {
        {2, {"CATCHER_MG", "CH2-Pantheon_puzzles_f", "CH2-Pantheon_horn_f"}},
        {0, {"CATCHER_MG", "CH2-Pantheon_puzzles_f", "CH2-Pantheon_horn_f"}},
        {4, {"CATCHER_MG", "CH2-Pantheon_horn_f"}},
        {1, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.state);
        FreshStory();
        SkipStart();
        SetGameInt(kMosaicState, c.state);
        Enter();
        // Only the mosaic's zone and two pictures are checked, so the rest of the hall does not
        // affect the result.
        EXPECT_EQ(LookOf({"CATCHER_MG"}, {"CH2-Pantheon_puzzles_f", "CH2-Pantheon_horn_f"}), c.look);
    }
}

// Each case first records a part as taken earlier, then takes the new one.
TEST_F(PantheonTest, EachPartTakenRecordsItsWordBesideThePartsTakenBefore) {
    struct Case {
        const char *what;
        std::vector<const wchar_t *> flags;
        const char *catcher, *closeUp, *zone;
        const wchar_t *item, *word, *takenBefore;
    } cases[] = {
        {"the urn's part from the coffin", {L"Pm_isSphinxSet"}, "CATCHER_COFFIN", kCoffin, "CATCHER_COFFIN_ACTIVE",
         L"CH2-URN", L"TWO", L"THREE"},
        {"the plate's part from the eagle", {L"Pm_isCrownSet", L"Pm_isWingShown"}, "CATCHER_EAGLE", kEagle,
         "CATCHER_EAGLE_ACTIVE", L"CH1-PLATE-PART", L"ONE", L"TWO"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        FreshStory();
        SkipStart();
        SetFlags(c.flags);
        const std::wstring item = c.item;
        // The keys are built from the item name. For the urn, "CH2-URN_LAST_PART" starts as THREE
        // and "CH2-URN_THREE_TAKEN" as 1, before entry.
        SetGameString(item + L"_LAST_PART", c.takenBefore);
        SetGameInt(item + L"_" + c.takenBefore + L"_TAKEN", 1);
        Enter();
        ASSERT_NO_FATAL_FAILURE(OpenCloseUp(c.catcher, c.closeUp));
        ClickInCloseUp(c.zone);
        Receive(c.item);
        Settle();
        // The word moves to the new part, TWO for the urn, while the earlier part's TAKEN key
        // keeps its 1.
        EXPECT_EQ(GetGameString(item + L"_LAST_PART", L""), c.word);
        EXPECT_EQ(GetGameInt(item + L"_" + c.word + L"_TAKEN", 0), 1);
        EXPECT_EQ(GetGameInt(item + L"_" + c.takenBefore + L"_TAKEN", 0), 1);
        EXPECT_EQ(Scene().GetOpenCloseUp(), "");
    }
}

TEST_F(PantheonTest, AfterTheStampTheOfficialHasAnIdleLineForEveryClick) {
    SkipStart();
    // Both talks are already done, so opening the close-up starts no monologue and the first click
    // gives the stamp.
    SetFlags({L"Pm_isAuthorityTalk", L"Pm_isComixShown"});
    Enter();
    ASSERT_NO_FATAL_FAILURE(OpenCloseUp("CATCHER_AUTHORITY", kAuthority));
    EXPECT_EQ(MonologId(), -1);
    ClickInCloseUp("CATCHER_AUTHORITY_ACTIVE");
    Receive(L"CH2-OFICIAL-STAMP");
    Settle();
    ASSERT_NE(OfficialZone(), nullptr);
    // After the stamp the zone keeps a talk cursor; the stamp hand is gone and only the idle head
    // is shown.
    EXPECT_EQ(OfficialZone()->GetCursorKind(), kCursorTalk);
    EXPECT_EQ(CloseUpLookOf({}, {"HandStampIdle_vao", "AuthorityTalk_vao", "AuthorityHeadIdle_vao"}),
              (std::set<std::string>{"AuthorityHeadIdle_vao"}));
    // Two rounds, to show the idle line comes back on every click.
    for (int time = 0; time < 2; ++time) {
        SCOPED_TRACE(time);
        ClickInCloseUp("CATCHER_AUTHORITY_ACTIVE");
        ASSERT_EQ(MonologId(), CH2_Pantheon::kIdleMonolog);
        Seconds(1);
        // While the line runs, the talking animation replaces the idle head; when it ends, the
        // idle head returns.
        EXPECT_EQ(CloseUpLookOf({}, {"AuthorityTalk_vao", "AuthorityHeadIdle_vao"}),
                  (std::set<std::string>{"AuthorityTalk_vao"}));
        ASSERT_NO_FATAL_FAILURE(TalkThrough(CH2_Pantheon::kIdleMonolog));
        Settle();
        EXPECT_EQ(CloseUpLookOf({}, {"AuthorityTalk_vao", "AuthorityHeadIdle_vao"}),
                  (std::set<std::string>{"AuthorityHeadIdle_vao"}));
    }
    // Repeated idle talks mark no other task and give no second stamp.
    EXPECT_EQ(DoneTasks(kFirstTask, kLastTask), std::set<int>{168});
    EXPECT_EQ(Panel().GetItems(), std::vector<std::wstring>{L"CH2-OFICIAL-STAMP"});
}

TEST_F(PantheonTest, AStoryLeftHalfWayIsToldAgainAndTheStampFollows) {
    // The first talk closed, the story over the movie did not: without its retelling the stamp never came.
    SkipStart();
    // Only the first talk is recorded, so opening the official's close-up starts the movie
    // monologue at once.
    SetFlag(L"Pm_isAuthorityTalk");
    Enter();
    ASSERT_NO_FATAL_FAILURE(OpenCloseUp("CATCHER_AUTHORITY", kAuthority));
    ASSERT_EQ(MonologId(), CH2_Pantheon::kMovieMonolog);
    ASSERT_TRUE(RunUntil([&] { return MonologId() == -1; }, 10));
    Settle();
    // The movie's end writes its flag and the note of the story, after which the stamp can be
    // taken.
    EXPECT_TRUE(Flag(L"Pm_isComixShown"));
    EXPECT_TRUE(NoteIn(20));
    ClickInCloseUp("CATCHER_AUTHORITY_ACTIVE");
    Receive(L"CH2-OFICIAL-STAMP");
    Settle();
    EXPECT_EQ(DoneTasks(kFirstTask, kLastTask), std::set<int>{168});
}

TEST_F(PantheonTest, EachZoneAnswersAnEmptyHandAWrongItemAndAnItemShortOfAPart) {
    struct Case {
        const char *what;
        const char *catcher, *closeUp, *zone;
        // The number of parts passed to Hold; a complete item can still be the wrong one.
        const wchar_t *held;  // null: an empty hand
        int parts;
        const wchar_t *remark;  // "bubble": the wrong-item bubble
    } cases[] = {
        {"niche, empty hand", "CATCHER_NICHE", kNiche, "CATCHER_NICHE_ACTIVE", nullptr, 1,
         L"BB_CH2_PANTHEON_NICHE_CU_USE_URN"},
        {"niche, an urn short of a part", "CATCHER_NICHE", kNiche, "CATCHER_NICHE_ACTIVE", L"CH2-URN", 2, L"bubble"},
        {"niche, another item", "CATCHER_NICHE", kNiche, "CATCHER_NICHE_ACTIVE", L"CH2-SPHINX-STATUE", 1, L"bubble"},
        {"coffin, empty hand", "CATCHER_COFFIN", kCoffin, "CATCHER_COFFIN_ACTIVE", nullptr, 1,
         L"BB_CH2_PANTHEON_SPINX_CU_USE_SPHINX_STATUE"},
        {"coffin, another item", "CATCHER_COFFIN", kCoffin, "CATCHER_COFFIN_ACTIVE", L"CH2-SILVER-LAUREL-WREATH", 1,
         L"bubble"},
        {"eagle, empty hand", "CATCHER_EAGLE", kEagle, "CATCHER_EAGLE_ACTIVE", nullptr, 1,
         L"BB_CH2_PANTHEON_EAGLE_CU_USE_SILVER_LAUREL_WREATH"},
        {"eagle, another item", "CATCHER_EAGLE", kEagle, "CATCHER_EAGLE_ACTIVE", L"CH2-SPHINX-STATUE", 1, L"bubble"},
        {"first key hole, empty hand", "CATCHER_SHOWCASE", kShowcase, "CATCHER_SHOWCASE_ACTIVE1", nullptr, 1,
         L"BB_CH2_PANTHEON_SHOWCASE_CU_USE_KEY1"},
        {"second key hole, empty hand", "CATCHER_SHOWCASE", kShowcase, "CATCHER_SHOWCASE_ACTIVE2", nullptr, 1,
         L"BB_CH2_PANTHEON_SHOWCASE_CU_USE_KEY2"},
        {"first key hole, half the key", "CATCHER_SHOWCASE", kShowcase, "CATCHER_SHOWCASE_ACTIVE1",
         L"CH2-SHOWCASE-KEY", 1, L"bubble"},
        {"second key hole, another item", "CATCHER_SHOWCASE", kShowcase, "CATCHER_SHOWCASE_ACTIVE2", L"CH2-URN", 3,
         L"bubble"},
    };
    // Each case starts fresh with no flags, so any flag or task afterwards comes from the wrong
    // use alone.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        FreshStory();
        SkipStart();
        Enter();
        ASSERT_NO_FATAL_FAILURE(OpenCloseUp(c.catcher, c.closeUp));
        if (c.held)
            Hold(c.held, c.parts);
        ClickInCloseUp(c.zone);
        // The answer needs 0.3 s to appear before ExpectAnswer reads it.
        Seconds(0.3f);
        ExpectAnswer(c.remark);
        if (c.held) {
            // A wrong or incomplete item stays in the hand.
            EXPECT_TRUE(Has(c.held));
        }
        EXPECT_TRUE(Flags().empty());
        EXPECT_TRUE(DoneTasks(kFirstTask, kLastTask).empty());
        // The answer must finish so the next case starts with the hall idle.
        ASSERT_NO_FATAL_FAILURE(Settle());
    }
    // The official with an item in the hand: the bubble and no stamp.
    FreshStory();
    SkipStart();
    // Both talks are done, so the click reaches the stamp hand-over and tests only the held item.
    SetFlags({L"Pm_isAuthorityTalk", L"Pm_isComixShown"});
    Enter();
    ASSERT_NO_FATAL_FAILURE(OpenCloseUp("CATCHER_AUTHORITY", kAuthority));
    Hold(L"CH2-SPHINX-STATUE");
    ClickInCloseUp("CATCHER_AUTHORITY_ACTIVE");
    Seconds(0.3f);
    // The message is printed on failure to show which answer came instead of the bubble.
    EXPECT_TRUE(GameFixture::IsWrongItemBubble(Message())) << NarrowString(Message());
    EXPECT_FALSE(Has(L"CH2-OFICIAL-STAMP"));
    EXPECT_FALSE(Flag(L"Pm_isStampTaken"));
}

namespace {

// The hall with the animations of its niche, coffin and showcase gone from their close-ups' descriptions.
class PantheonWithoutAnimationsTest : public PantheonTest {
protected:
    // The lookups of the missing animations report them; nothing else may fail.
    PantheonWithoutAnimationsTest() : PantheonTest({"no sound", "can't"}) {}

    void SetUp() override {
        // The base SetUp runs first. The three close-up descriptions are then rewritten before any
        // test enters the hall.
        ASSERT_NO_FATAL_FAILURE(PantheonTest::SetUp());
        for (const char *closeUp : {kNiche, kCoffin, kShowcase}) {
            const std::string path = std::string("Res/Scenes/CH2-Pantheon/closeups/") + closeUp + "/scene_base.xml";
            // Empty text means the file was not read, and the assertion names its path.
            const std::string text = ReadDataFile(path);
            ASSERT_FALSE(text.empty()) << path;
            // Removes every self-closing VertexAnimObj element together with the whitespace before
            // it. An element written with a separate closing tag would not match.
            const std::string without = std::regex_replace(text, std::regex(R"(\s*<VertexAnimObj [^>]*/>)"), "");
            // The text must have changed, so the tests cannot pass on a file that still holds its
            // animations.
            ASSERT_NE(without, text) << path;
            ReplaceDataFile(path, without);
        }
    }
};

}  // namespace

TEST_F(PantheonWithoutAnimationsTest, EachStepWaitingOnAMissingAnimationEndsAtOnceWithALogLine) {
    struct Case {
        const char *what;
        std::vector<const wchar_t *> flags;
        const char *catcher, *closeUp, *zone;
        const wchar_t *held;  // null: an empty hand
        int parts;
        const wchar_t *flag;
        int task;  // 0: none
    } cases[] = {
        {"the urn in the niche", {}, "CATCHER_NICHE", kNiche, "CATCHER_NICHE_ACTIVE", L"CH2-URN", 3, L"Pm_isUrnSet",
         158},
        {"the sphinx on the coffin", {}, "CATCHER_COFFIN", kCoffin, "CATCHER_COFFIN_ACTIVE", L"CH2-SPHINX-STATUE", 1,
         L"Pm_isSphinxSet", 160},
        {"the first key turned", {L"Pm_isKeySet1", L"Pm_isKeySet2"}, "CATCHER_SHOWCASE", kShowcase,
         "CATCHER_SHOWCASE_ACTIVE1", nullptr, 1, L"Pm_isLockOpen1", 0},
        {"the door opened", {L"Pm_isKeySet1", L"Pm_isKeySet2", L"Pm_isLockOpen1", L"Pm_isLockOpen2"},
         "CATCHER_SHOWCASE", kShowcase, "CATCHER_SHOWCASE_ACTIVE", nullptr, 1, L"Pm_isShowcaseOpen", 165},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        FreshStory();
        SkipStart();
        SetFlags(c.flags);
        Enter();
        ASSERT_NO_FATAL_FAILURE(OpenCloseUp(c.catcher, c.closeUp));
        if (c.held)
            Hold(c.held, c.parts);
        // Counts the matching log lines before the click, so only the line this step adds is
        // measured.
        const int before = LogLinesWith("cannot play; its step ends at once");
        ClickInCloseUp(c.zone);
        // With its animation gone, the step ends inside the click: the mouse is never blocked and
        // the flag is already set.
        EXPECT_EQ(Scene().GetMouseLayer(), 0);
        EXPECT_TRUE(Flag(c.flag));
        // Exactly one new log line for the missing animation.
        EXPECT_EQ(LogLinesWith("cannot play; its step ends at once"), before + 1);
        if (c.held) {
            EXPECT_FALSE(Has(c.held));
        }
        // A task of 0 means the step must mark none, as with the first key turn.
        EXPECT_EQ(DoneTasks(kFirstTask, kLastTask), c.task ? std::set<int>{c.task} : std::set<int>{});
    }
}

}  // namespace PantheonTests
