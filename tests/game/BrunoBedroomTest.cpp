// Bruno's bedroom in the running game: its story in order with the tasks and game-wide keys it writes, the room
// rebuilt from its flags at its checkpoints, a profile with every flag true, the items each zone takes and what an
// empty hand or a wrong item gets instead, the bedstand that closes after its last taking in any order, and the
// waking chain that uses the cure up only at its end and starts over when the room is left halfway.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "LocationFixture.h"
#include "core/Strings.h"
#include "game/content/chapter2/CH2_BrunoBedroom.h"
#include "game/guidance/JournalSystem.h"
#include "game/guidance/TaskList.h"
#include "game/scenes/SceneManager.h"
#include "objects/CutSceneMonolog.h"
#include "objects/MovieObj.h"
#include "player/GameState.h"
#include "player/Profile.h"

namespace BrunoBedroomTests {

using namespace Vesk;

namespace {

// Close-up names that the tests compare with Scene().GetOpenCloseUp(). kNoteCU and kPaperCU are
// inner close-ups, opened from inside the set and the bedstand close-ups, and they return to them
// when closed.
const char kRoom[] = "CH2-BrunoBedroom";
const char kDogCU[] = "CH2-BrunoBedroom-DogCU";
const char kSetCU[] = "CH2-BrunoBedroom-SetCU";
const char kNoteCU[] = "CH2-BrunoBedroom-SetCUpaper";
const char kBedstandCU[] = "CH2-BrunoBedroom-BedstandCU";
const char kPaperCU[] = "CH2-BrunoBedroom-BedstandCUadv";
const char kRecipeCU[] = "CH2-BrunoBedroom-Bedstand-recipeCU";
const char kBrunoCU[] = "CH2-BrunoBedroom-BrunoCU";
const wchar_t kCure[] = L"CH2-CURE";
// An inclusive range of 15 ids that matches the 15 names in kAllFlags in order, so task = 245 +
// the flag's index. For example, PM_USE_CURE at index 13 gives 258, and PM_TAKE_WARMAN at index 14
// gives 259.
constexpr int kFirstTask = 245, kLastTask = 259;

// Every flag the room writes, in story order. The full story must turn all of them true. The hint
// test drops only the last one by passing std::end(kAllFlags) - 1.
const wchar_t *const kAllFlags[] = {
    L"PM_USE_LEG",      L"PM_TAKE_TUSK",        L"PM_USE_OFICIAL_STAMP", L"PM_TAKE_KNIFE",     L"PM_TAKE_KEY",
    L"PM_READ_NODE",    L"PM_TAKE_WREATH",      L"PM_READ_TABLE_PAPER",  L"PM_TAKE_RECIPE",    L"PM_USE_CAKE_SLICE",
    L"PM_USE_OPENER",   L"PM_USE_OPENER_CLICK", L"PM_TAKE_GINSENG",      L"PM_USE_CURE",       L"PM_TAKE_WARMAN"};

// The fixture adds room-specific helpers on top of LocationTest: flag and look snapshots limited
// to this room's names, and waits and click-throughs for the close-ups and Bruno's talks.
class BrunoBedroomTest : public Location::LocationTest<CH2_BrunoBedroom> {
protected:
    BrunoBedroomTest()
        : LocationTest(kRoom, {"has no object", "not found", "missing", "Missing", "MessageBox", "rror", "cannot",
                               "can't", "no sound"}) {}

    // Only the names in kAllFlags are looked up, so a flag written under any other name never
    // shows in these sets.
    std::set<std::wstring> Flags() { return FlagsOf(kAllFlags); }
    // The room takes clicks again within 10 s of game time.
    void Settle() { ASSERT_NO_FATAL_FAILURE(WaitForInput(10)); }
    // A fatal failure in either step ends only this helper. Callers that must stop there wrap the
    // call in ASSERT_NO_FATAL_FAILURE.
    void ClickAndSettle(const std::string &catcher) {
        ASSERT_NO_FATAL_FAILURE(ClickInCloseUp(catcher));
        ASSERT_NO_FATAL_FAILURE(Settle());
    }
    // An inner close-up opened by its catcher and closed by its own.
    void ReadInner(const std::string &opener, const char *inner, const std::string &closer) {
        ASSERT_NO_FATAL_FAILURE(ClickInCloseUp(opener));
        // The half second gives the inner close-up time to open before it is checked.
        Seconds(0.5f);
        ASSERT_EQ(Scene().GetOpenCloseUp(), inner);
        // The closer is clicked inside the inner close-up. For the recipe it is
        // CATHCER_TAKE_RECIPE, so closing the inner close-up also hands over the item.
        ASSERT_NO_FATAL_FAILURE(ClickInCloseUp(closer));
        Seconds(0.5f);
    }
    // Bruno's talk clicked through, line by line, to its end.
    void TalkThrough(int id) {
        // Clicking goes on while the running line maps to this id. It stops once the talk moves to
        // another key or no monologue runs (-1).
        ClickThroughTalk([this, id] { return MonologId() == id; });
    }
    // From the cure on Bruno to the end of his talk after the video.
    void WakeBruno() {
        // The cure must be in hand before the close-up opens, so the click on the use catcher
        // counts as using it.
        Hold(kCure);
        ASSERT_NO_FATAL_FAILURE(OpenCloseUp("CATCHER_BRUNO_CU", kBrunoCU));
        ASSERT_NO_FATAL_FAILURE(ClickInCloseUp("CATHCER_USE_CURE"));
        // The wake talk starts after Bruno's waking animation, within 5 s.
        ASSERT_TRUE(RunUntil([&] { return MonologId() == CH2_BrunoBedroom::kWakeMonolog; }, 5));
        ASSERT_NO_FATAL_FAILURE(TalkThrough(CH2_BrunoBedroom::kWakeMonolog));
        // The video and its monologue run between the two talks and are never clicked here. The
        // 10-second wait must span them.
        ASSERT_TRUE(RunUntil([&] { return MonologId() == CH2_BrunoBedroom::kAfterVideoMonolog; }, 10));
        ASSERT_NO_FATAL_FAILURE(TalkThrough(CH2_BrunoBedroom::kAfterVideoMonolog));
    }
    // The id of the running monologue, -1 when none runs.
    int MonologId() {
        CutSceneMonolog *monolog = Scene().GetMonolog();
        if (!monolog)
            return -1;
        const std::wstring key = monolog->GetCurrentLineKey();
        // A key outside these four gives -2, so a stray monologue matches neither a room id nor
        // "none".
        return key == L"CH2_BRUNOBEDROOM_BROONO_VIDEO_TEXT" ? CH2_BrunoBedroom::kVideoMonolog
               : key == L"CH2_BRUNOBEDROOM_BROONO_TALK"     ? CH2_BrunoBedroom::kWakeMonolog
               : key == L"BROONO_TALK_AFTER_VIDEO"          ? CH2_BrunoBedroom::kAfterVideoMonolog
               : key == L"CH2_BRUNOBEDROOM_BROONO_IDLE"     ? CH2_BrunoBedroom::kIdleMonolog
                                                            : -2;
    }

    // The room's catchers that take the mouse and its pictures that show.
    std::set<std::string> Look() {
        // LookOf returns only names from these two lists. Of the 15 pictures, the first visit
        // shows 11. It lacks the eating dog, the pork leg, the tusk on the bed and the figurine
        // patch.
        static const std::vector<const char *> kCatchers = {"CATCHER_DOG_CU", "CATCHER_SET_CU", "CATCHER_BEDSTAND_CU",
                                                "CATCHER_BRUNO_CU", "CATHCER_PICHER"};
        static const std::vector<const char *> kPictures = {
            "DogHeadIdle_VAO",
            "DogHeadEatingIdle_VAO",
            "CH2-BrunoBedroom_pork-leg_f",
            "CH2-BrunoBedroom_tusk-bed_f",
            "CH2-BrunoBedroom_set-door_f",
            "CH2-BrunoBedroom_knife_f",
            "CH2-BrunoBedroom_key_f",
            "CH2-BrunoBedroom_paper-set_f",
            "CH2-BrunoBedroom_wreath_f",
            "CH2-BrunoBedroom_scene-paper_f",
            "CH2-BrunoBedroom_cure-paper_f",
            "CH2-BrunoBedroom_cover-closed_f",
            "CH2-BrunoBedroom_ginseng_f",
            "CH2-BrunoBedroom_scene-empty-hand_f",
            "CH2-BrunoBedroom_legionare-figurine-patch_f"};
        return LookOf(kCatchers, kPictures);
    }
};

// Per close-up lists handed to CloseUpLookOf. Several tests share them, so an expected close-up
// look may hold only names listed here.
const std::vector<const char *> kDogCatchers = {"CATHCER_USE_LEG", "CATHCER_TAKE_TUSK"};
const std::vector<const char *> kDogPictures = {"DogHeadKindIdle_VAO", "DogHeadAngryIdle_VAO",
                                                "DogHeadEatingBottomIdle_VAO", "DogHeadEatingTopIdle_VAO",
                                                "CH2-BrunoBedroom-DogCU_pork-leg_f"};
const std::vector<const char *> kSetCatchers = {"CATHCER_USE_OFICIAL_STAMP", "CATHCER_TAKE_KNIFE", "CATHCER_TAKE_KEY",
                                                "CU_BOOK_SHEEL_NODE", "CATHCER_TAKE_WREATH"};
const std::vector<const char *> kSetPictures = {
    "CH2-BrunoBedroom-SetCU_cover_f", "CH2-BrunoBedroom-SetCU_stamp-patch_f",
    "CH2-BrunoBedroom-SetCU_CH2-ANTIQUE-KNIFE_o", "CH2-BrunoBedroom-SetCU_CH2-HATCH-KEY_o",
    "CH2-BrunoBedroom-SetCU_paper_f"};
const std::vector<const char *> kBedstandCatchers = {"CATCHER_TABLE_PAPER",    "CATHCER_TAKE_CURE_RECIPE",
                                                     "CATHCER_USE_CAKE_SLICE", "CATHCER_USE_OPENER",
                                                     "CATHCER_CLICK_OPENER",   "CATHCER_TAKE_GINSENG"};
const std::vector<const char *> kBedstandPictures = {
    "CH2-BrunoBedroom-BedstandCU_paper_f",    "CH2-BrunoBedroom-BedstandCU_CH2-CURE-RECIPE_f",
    "GETWAX_VAO",                             "CH2-BrunoBedroom-BedstandCU_key-patch_f",
    "CH2-BrunoBedroom-BedstandCU_key-turned_f", "CH2-BrunoBedroom-BedstandCU_cover_f",
    "CH2-BrunoBedroom-BedstandCU_CH2-GINSENG-EXTRACT_o"};
const std::vector<const char *> kBrunoCatchers = {"CATHCER_USE_CURE", "CATHCER_TAKE_WARMEN", "CATCHER_BRUNO_IDLE"};
const std::vector<const char *> kBrunoPictures = {"HeadBrunoWake_VAO", "HeadTalkIdle_VAO", "HeadIdle_VAO",
                                                  "BrunoBodyIdle_VAO",
                                                  "CH2-BrunoBedroom-BrunoCU_CH1-LEGIONARE-FIGURINE_f",
                                                  "CH2-BrunoBedroom-BrunoCU_empty-hand_f"};

}  // namespace

TEST_F(BrunoBedroomTest, TheStoryInItsOrderMarksTasks245To259AndWritesItsKeys) {
    Enter();
    // This is the same look as the first-visit case of the checkpoint test: 5 catchers and 11
    // pictures.
    EXPECT_EQ(Look(), (std::set<std::string>{"CATCHER_DOG_CU", "CATCHER_SET_CU", "CATCHER_BEDSTAND_CU",
                                             "CATCHER_BRUNO_CU", "CATHCER_PICHER", "DogHeadIdle_VAO",
                                             "CH2-BrunoBedroom_set-door_f", "CH2-BrunoBedroom_knife_f",
                                             "CH2-BrunoBedroom_key_f", "CH2-BrunoBedroom_paper-set_f",
                                             "CH2-BrunoBedroom_wreath_f", "CH2-BrunoBedroom_scene-paper_f",
                                             "CH2-BrunoBedroom_cure-paper_f", "CH2-BrunoBedroom_cover-closed_f",
                                             "CH2-BrunoBedroom_ginseng_f", "CH2-BrunoBedroom_scene-empty-hand_f"}));
    Click("CATHCER_PICHER");
    // The picture catcher only gives a remark and writes no flag.
    EXPECT_EQ(Remark(), L"BB_CH2_BRUNOBEDROOM_CLICK_PICHER");
    Settle();

    // The dog: the pork leg, its drop of the tusk, the tusk taken.
    SetGameInt(L"Inventory_TUSK_Count", 1);  // the other part, from elsewhere
    ASSERT_NO_FATAL_FAILURE(OpenCloseUp("CATCHER_DOG_CU", kDogCU));
    Hold(L"CH2-PORK-LEG");
    // The leg leaves the inventory at once. Mouse layer 1 holds while the feeding plays, until
    // Settle finds input taken again.
    ClickInCloseUp("CATHCER_USE_LEG");
    EXPECT_FALSE(Has(L"CH2-PORK-LEG"));
    EXPECT_EQ(Scene().GetMouseLayer(), 1);
    // The leg fades in from 0.3 s to 0.6 s after the click.
    Seconds(0.25f);
    EXPECT_EQ(CloseUpAlpha("CH2-BrunoBedroom-DogCU_pork-leg_f"), 0);
    // Time after the click is 0.25 s, then 0.70 s. The first is before the fade starts at 0.3 s,
    // so alpha is 0. The second is past its end at 0.6 s, so alpha is 255.
    Seconds(0.45f);
    EXPECT_EQ(CloseUpAlpha("CH2-BrunoBedroom-DogCU_pork-leg_f"), 255);
    Settle();
    // Feeding swaps the zones: the tusk catcher now takes input and the leg catcher no longer
    // does.
    EXPECT_TRUE(CloseUpTakes("CATHCER_TAKE_TUSK"));
    EXPECT_FALSE(CloseUpTakes("CATHCER_USE_LEG"));
    ClickInCloseUp("CATHCER_TAKE_TUSK");
    Receive(L"CH1-TUSK");
    Settle();
    // The count was preset to 1, so 2 shows that the taking adds exactly one.
    EXPECT_EQ(GetGameInt(L"Inventory_TUSK_Count", 0), 2);
    // The last taking in a close-up closes it by itself. The room catcher stops taking input, so
    // the zone cannot be opened again.
    EXPECT_EQ(Scene().GetOpenCloseUp(), "");
    EXPECT_FALSE(Takes("CATCHER_DOG_CU"));

    // The set: the stamp, then the knife, the key, the note and the wreath, each opening the next.
    ASSERT_NO_FATAL_FAILURE(OpenCloseUp("CATCHER_SET_CU", kSetCU));
    Hold(L"CH2-OFICIAL-STAMP");
    ClickInCloseUp("CATHCER_USE_OFICIAL_STAMP");
    EXPECT_EQ(Scene().GetMouseLayer(), 1);
    Settle();
    // The stamp fades out the set's cover, which frees the knife and key zones.
    EXPECT_EQ(CloseUpAlpha("CH2-BrunoBedroom-SetCU_cover_f"), 0);
    ClickInCloseUp("CATHCER_TAKE_KNIFE");
    Receive(L"CH2-ANTIQUE-KNIFE");
    ClickInCloseUp("CATHCER_TAKE_KEY");
    Receive(L"CH2-HATCH-KEY");
    ReadInner("CU_BOOK_SHEEL_NODE", kNoteCU, "CATHCER_CLOUSE");
    EXPECT_EQ(Scene().GetOpenCloseUp(), kSetCU);
    // Reading the note puts journal note 21 in any state but absent.
    EXPECT_NE(JournalSystem::GetNoteState(21), JournalSystem::NoteAbsent);
    ClickInCloseUp("CATHCER_TAKE_WREATH");
    Receive(L"CH2-SILVER-LAUREL-WREATH");
    Settle();
    EXPECT_EQ(Scene().GetOpenCloseUp(), "");
    EXPECT_FALSE(Takes("CATCHER_SET_CU"));

    // The bedstand: the paper, the recipe, the wax, the opener in the lock and turned, the ginseng.
    ASSERT_NO_FATAL_FAILURE(OpenCloseUp("CATCHER_BEDSTAND_CU", kBedstandCU));
    ReadInner("CATCHER_TABLE_PAPER", kPaperCU, "CATHCER_CLOUSE");
    EXPECT_EQ(Scene().GetOpenCloseUp(), kBedstandCU);
    ReadInner("CATHCER_TAKE_CURE_RECIPE", kRecipeCU, "CATHCER_TAKE_RECIPE");
    Receive(L"CH2-CURE-RECIPE");
    // TaskList ids such as 7 here and 8 for Bruno are checked apart from the 245–259 range that
    // DoneTasks reports.
    EXPECT_TRUE(TaskList::IsDone(7));
    EXPECT_NE(JournalSystem::GetNoteState(17), JournalSystem::NoteAbsent);
    Hold(L"CH2-CAKE-SLICE");
    ClickInCloseUp("CATHCER_USE_CAKE_SLICE");
    EXPECT_EQ(Scene().GetMouseLayer(), 1);
    // The slice stays held while the wax is scraped. It is used up only when the scraping ends,
    // when the flag is also written.
    EXPECT_EQ(Panel().GetHeldItem(), L"CH2-CAKE-SLICE");
    EXPECT_FALSE(Flag(L"PM_USE_CAKE_SLICE"));  // written when the scraping ends
    Settle();
    Receive(L"CH2-WAX");
    EXPECT_FALSE(Has(L"CH2-CAKE-SLICE"));
    Hold(L"CH2-BRUNO-HIDDEN-OPENER");
    ClickAndSettle("CATHCER_USE_OPENER");
    EXPECT_FALSE(Has(L"CH2-BRUNO-HIDDEN-OPENER"));
    // The opener is clicked again in the lock to turn it. One more second lets the bedstand cover
    // fade to 0 before the ginseng is taken.
    ClickAndSettle("CATHCER_CLICK_OPENER");
    Seconds(1);
    EXPECT_EQ(CloseUpAlpha("CH2-BrunoBedroom-BedstandCU_cover_f"), 0);
    ClickInCloseUp("CATHCER_TAKE_GINSENG");
    Receive(L"CH2-GINSENG-EXTRACT");
    Settle();
    EXPECT_EQ(Scene().GetOpenCloseUp(), "");
    EXPECT_FALSE(Takes("CATCHER_BEDSTAND_CU"));

    // Bruno: the cure wakes him; his third part of the figurine.
    ASSERT_NO_FATAL_FAILURE(WakeBruno());
    Settle();
    EXPECT_FALSE(Has(kCure));
    EXPECT_TRUE(TaskList::IsDone(8));
    EXPECT_NE(JournalSystem::GetNoteState(18), JournalSystem::NoteAbsent);
    // After the chain, Bruno's close-up is open again, not closed. Only the figurine taking
    // remains in it.
    EXPECT_EQ(Scene().GetOpenCloseUp(), kBrunoCU);
    EXPECT_TRUE(CloseUpTakes("CATHCER_TAKE_WARMEN"));
    ClickInCloseUp("CATHCER_TAKE_WARMEN");
    Receive(L"CH1-LEGIONARE-FIGURINE");
    Settle();
    // Game-wide keys for the figurine: which part came last, and a taken marker for part three.
    EXPECT_EQ(GetGameString(L"CH1-LEGIONARE-FIGURINE_LAST_PART", L""), L"THREE");
    EXPECT_EQ(GetGameInt(L"CH1-LEGIONARE-FIGURINE_THREE_TAKEN", 0), 1);

    // DoneTasks() must equal exactly 245..259, so no other task id may be done by the end.
    std::set<int> all;
    for (int task = kFirstTask; task <= kLastTask; ++task)
        all.insert(task);
    EXPECT_EQ(DoneTasks(), all);
    EXPECT_EQ(Flags(), std::set<std::wstring>(std::begin(kAllFlags), std::end(kAllFlags)));
    // A vector comparison, so order counts. Items appear in the order received. The leg, stamp,
    // slice, opener and cure are used up, and the preset tusk count adds no second tusk entry.
    EXPECT_EQ(Panel().GetItems(),
              (std::vector<std::wstring>{L"CH1-TUSK", L"CH2-ANTIQUE-KNIFE", L"CH2-HATCH-KEY",
                                         L"CH2-SILVER-LAUREL-WREATH", L"CH2-CURE-RECIPE", L"CH2-WAX",
                                         L"CH2-GINSENG-EXTRACT", L"CH1-LEGIONARE-FIGURINE"}));
}

TEST_F(BrunoBedroomTest, TheRoomIsRebuiltFromItsFlagsAtEachCheckpoint) {
    // One checkpoint per case: the flags set before entering, the room look expected, the close-up
    // to open, and its expected look within the given lists.
    struct Case {
        const char *what;
        std::vector<const wchar_t *> flags;
        std::set<std::string> look;
        const char *catcher, *closeUp;
        std::vector<const char *> catchers, pictures;
        std::set<std::string> closeUpLook;
    } cases[] = {
        {"a first visit: only the set's stamp zone",
         {},
         {"CATCHER_DOG_CU", "CATCHER_SET_CU", "CATCHER_BEDSTAND_CU", "CATCHER_BRUNO_CU", "CATHCER_PICHER",
          "DogHeadIdle_VAO", "CH2-BrunoBedroom_set-door_f", "CH2-BrunoBedroom_knife_f", "CH2-BrunoBedroom_key_f",
          "CH2-BrunoBedroom_paper-set_f", "CH2-BrunoBedroom_wreath_f", "CH2-BrunoBedroom_scene-paper_f",
          "CH2-BrunoBedroom_cure-paper_f", "CH2-BrunoBedroom_cover-closed_f", "CH2-BrunoBedroom_ginseng_f",
          "CH2-BrunoBedroom_scene-empty-hand_f"},
         "CATCHER_SET_CU",
         kSetCU,
         kSetCatchers,
         kSetPictures,
         {"CATHCER_USE_OFICIAL_STAMP", "CH2-BrunoBedroom-SetCU_cover_f", "CH2-BrunoBedroom-SetCU_stamp-patch_f",
          "CH2-BrunoBedroom-SetCU_CH2-ANTIQUE-KNIFE_o", "CH2-BrunoBedroom-SetCU_CH2-HATCH-KEY_o",
          "CH2-BrunoBedroom-SetCU_paper_f"}},
        {"the dog fed, its tusk still there",
         {L"PM_USE_LEG"},
         {"CATCHER_DOG_CU", "CATCHER_SET_CU", "CATCHER_BEDSTAND_CU", "CATCHER_BRUNO_CU", "CATHCER_PICHER",
          "DogHeadEatingIdle_VAO", "CH2-BrunoBedroom_pork-leg_f", "CH2-BrunoBedroom_tusk-bed_f",
          "CH2-BrunoBedroom_set-door_f", "CH2-BrunoBedroom_knife_f", "CH2-BrunoBedroom_key_f",
          "CH2-BrunoBedroom_paper-set_f", "CH2-BrunoBedroom_wreath_f", "CH2-BrunoBedroom_scene-paper_f",
          "CH2-BrunoBedroom_cure-paper_f", "CH2-BrunoBedroom_cover-closed_f", "CH2-BrunoBedroom_ginseng_f",
          "CH2-BrunoBedroom_scene-empty-hand_f"},
         "CATCHER_DOG_CU",
         kDogCU,
         kDogCatchers,
         kDogPictures,
         {"CATHCER_TAKE_TUSK", "DogHeadEatingBottomIdle_VAO", "DogHeadEatingTopIdle_VAO",
          "CH2-BrunoBedroom-DogCU_pork-leg_f"}},
        {"the set open to its note, the bedstand's paper read and its opener in",
         {L"PM_USE_LEG", L"PM_TAKE_TUSK", L"PM_USE_OFICIAL_STAMP", L"PM_TAKE_KNIFE", L"PM_TAKE_KEY",
          L"PM_READ_TABLE_PAPER", L"PM_USE_OPENER"},
         {"CATCHER_SET_CU", "CATCHER_BEDSTAND_CU", "CATCHER_BRUNO_CU", "CATHCER_PICHER", "DogHeadEatingIdle_VAO",
          "CH2-BrunoBedroom_pork-leg_f", "CH2-BrunoBedroom_paper-set_f", "CH2-BrunoBedroom_wreath_f",
          "CH2-BrunoBedroom_cure-paper_f", "CH2-BrunoBedroom_cover-closed_f", "CH2-BrunoBedroom_ginseng_f",
          "CH2-BrunoBedroom_scene-empty-hand_f"},
         "CATCHER_BEDSTAND_CU",
         kBedstandCU,
         kBedstandCatchers,
         kBedstandPictures,
         {"CATHCER_TAKE_CURE_RECIPE", "CATHCER_USE_CAKE_SLICE", "CATHCER_CLICK_OPENER",
          "CH2-BrunoBedroom-BedstandCU_CH2-CURE-RECIPE_f", "GETWAX_VAO", "CH2-BrunoBedroom-BedstandCU_key-turned_f",
          "CH2-BrunoBedroom-BedstandCU_cover_f", "CH2-BrunoBedroom-BedstandCU_CH2-GINSENG-EXTRACT_o"}},
        {"Bruno woken, the figurine in his hand",
         {L"PM_USE_CURE"},
         {"CATCHER_DOG_CU", "CATCHER_SET_CU", "CATCHER_BEDSTAND_CU", "CATCHER_BRUNO_CU", "CATHCER_PICHER",
          "DogHeadIdle_VAO", "CH2-BrunoBedroom_set-door_f", "CH2-BrunoBedroom_knife_f", "CH2-BrunoBedroom_key_f",
          "CH2-BrunoBedroom_paper-set_f", "CH2-BrunoBedroom_wreath_f", "CH2-BrunoBedroom_scene-paper_f",
          "CH2-BrunoBedroom_cure-paper_f", "CH2-BrunoBedroom_cover-closed_f", "CH2-BrunoBedroom_ginseng_f",
          "CH2-BrunoBedroom_legionare-figurine-patch_f"},
         "CATCHER_BRUNO_CU",
         kBrunoCU,
         kBrunoCatchers,
         kBrunoPictures,
         {"CATHCER_TAKE_WARMEN", "HeadIdle_VAO", "CH2-BrunoBedroom-BrunoCU_CH1-LEGIONARE-FIGURINE_f"}},
        {"the figurine taken",
         {L"PM_USE_CURE", L"PM_TAKE_WARMAN"},
         {"CATCHER_DOG_CU", "CATCHER_SET_CU", "CATCHER_BEDSTAND_CU", "CATCHER_BRUNO_CU", "CATHCER_PICHER",
          "DogHeadIdle_VAO", "CH2-BrunoBedroom_set-door_f", "CH2-BrunoBedroom_knife_f", "CH2-BrunoBedroom_key_f",
          "CH2-BrunoBedroom_paper-set_f", "CH2-BrunoBedroom_wreath_f", "CH2-BrunoBedroom_scene-paper_f",
          "CH2-BrunoBedroom_cure-paper_f", "CH2-BrunoBedroom_cover-closed_f", "CH2-BrunoBedroom_ginseng_f",
          "CH2-BrunoBedroom_scene-empty-hand_f"},
         "CATCHER_BRUNO_CU",
         kBrunoCU,
         kBrunoCatchers,
         kBrunoPictures,
         {"CATCHER_BRUNO_IDLE", "HeadIdle_VAO", "CH2-BrunoBedroom-BrunoCU_empty-hand_f"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts from a cleared profile. Without this, flags from the previous case
        // would carry into the next rebuild.
        Profile::Instance().Clear(true);
        SetHardMode(kModeCasual);
        SetFlags(c.flags);
        Enter();
        // Each flag rebuilds its own part. For example, PM_USE_CURE alone shows the figurine patch
        // instead of the empty hand, while everything else stays as on a first visit.
        EXPECT_EQ(Look(), c.look);
        ASSERT_NO_FATAL_FAILURE(OpenCloseUp(c.catcher, c.closeUp));
        EXPECT_EQ(CloseUpLookOf(c.catchers, c.pictures), c.closeUpLook);
        // Entering and opening a close-up write no flag: the profile holds exactly the flags set
        // by the case.
        EXPECT_EQ(Flags(), std::set<std::wstring>(c.flags.begin(), c.flags.end()));
    }
}

TEST_F(BrunoBedroomTest, WithEveryFlagTrueTheFinishedOpenersAreOffAndBrunoHasHisLine) {
    SetFlags(std::vector<const wchar_t *>(std::begin(kAllFlags), std::end(kAllFlags)));
    Enter();
    // With every flag true, only Bruno's and the picture catchers take input. The eating dog and
    // the pork leg stay in view.
    EXPECT_EQ(Look(), (std::set<std::string>{"CATCHER_BRUNO_CU", "CATHCER_PICHER", "DogHeadEatingIdle_VAO",
                                             "CH2-BrunoBedroom_pork-leg_f", "CH2-BrunoBedroom_scene-empty-hand_f"}));
    // The idle line as often as asked; each time Bruno ends at rest.
    ASSERT_NO_FATAL_FAILURE(OpenCloseUp("CATCHER_BRUNO_CU", kBrunoCU));
    // Two rounds show that the idle line repeats. Each round must end with Bruno's body back at
    // rest.
    for (int time = 0; time < 2; ++time) {
        SCOPED_TRACE(time);
        ClickInCloseUp("CATCHER_BRUNO_IDLE");
        ASSERT_EQ(MonologId(), CH2_BrunoBedroom::kIdleMonolog);
        // One second into the idle line, the head shows its talking loop.
        Seconds(1);
        EXPECT_EQ(CloseUpLookOf(kBrunoCatchers, kBrunoPictures),
                  (std::set<std::string>{"CATCHER_BRUNO_IDLE", "HeadTalkIdle_VAO",
                                         "CH2-BrunoBedroom-BrunoCU_empty-hand_f"}));
        ASSERT_NO_FATAL_FAILURE(TalkThrough(CH2_BrunoBedroom::kIdleMonolog));
        Settle();
        EXPECT_EQ(CloseUpLookOf(kBrunoCatchers, kBrunoPictures),
                  (std::set<std::string>{"CATCHER_BRUNO_IDLE", "HeadIdle_VAO", "BrunoBodyIdle_VAO",
                                         "CH2-BrunoBedroom-BrunoCU_empty-hand_f"}));
    }
    // Flags alone mark no task, and the idle talk marks none either.
    EXPECT_TRUE(DoneTasks(kFirstTask, kLastTask).empty());
}

TEST_F(BrunoBedroomTest, EachZoneTakesItsItemAndAnEmptyHandOrAnotherItemChangesNothing) {
    struct Case {
        const char *catcher, *closeUp;
        std::vector<const wchar_t *> flags;  // the steps before
        const wchar_t *item;
        const wchar_t *flag;  // written by the right item
        int task;
        const wchar_t *emptyHand;  // the remark, or the message of the growling dog
        bool bubble;               // another item gets the wrong-item bubble, else nothing
    } cases[] = {
        {"CATCHER_DOG_CU", kDogCU, {}, L"CH2-PORK-LEG", L"PM_USE_LEG", 245, L"BB_CH2_BRUNOBEDROOM_CLICK_ON_DOG",
         false},
        {"CATCHER_SET_CU", kSetCU, {}, L"CH2-OFICIAL-STAMP", L"PM_USE_OFICIAL_STAMP", 247,
         L"BB_CH2_BRUNOBEDROOM_OFICIAL_STAMP", true},
        {"CATCHER_BEDSTAND_CU", kBedstandCU, {}, L"CH2-CAKE-SLICE", L"PM_USE_CAKE_SLICE", 254,
         L"BB_CH2_BRUNOBEDROOM_CAKE_SLICE", true},
        {"CATCHER_BEDSTAND_CU", kBedstandCU, {}, L"CH2-BRUNO-HIDDEN-OPENER", L"PM_USE_OPENER", 255,
         L"BB_CH2_BRUNOBEDROOM_USE_BRUNO_HIDDEN_OPENER", true},
        {"CATCHER_BRUNO_CU", kBrunoCU, {}, kCure, L"PM_USE_CURE", 258, L"BB_CH2_BRUNOBEDROOM_USE_CURE", true},
    };
    // Maps each case's item to the use catcher inside its close-up. at() throws on an unknown
    // item, so every case item must be listed here.
    const std::map<std::wstring, const char *> zones = {
        {L"CH2-PORK-LEG", "CATHCER_USE_LEG"},
        {L"CH2-OFICIAL-STAMP", "CATHCER_USE_OFICIAL_STAMP"},
        {L"CH2-CAKE-SLICE", "CATHCER_USE_CAKE_SLICE"},
        {L"CH2-BRUNO-HIDDEN-OPENER", "CATHCER_USE_OPENER"},
        {kCure, "CATHCER_USE_CURE"}};
    for (const Case &c : cases) {
        const std::string zone = zones.at(c.item);
        SCOPED_TRACE(zone);
        Profile::Instance().Clear(true);
        SetHardMode(kModeCasual);
        SetFlags(c.flags);
        Enter();
        ASSERT_NO_FATAL_FAILURE(OpenCloseUp(c.catcher, c.closeUp));

        // With an empty hand, the zone answers with its remark, or for the dog with the growl
        // message, and runs nothing.
        ClickInCloseUp(zone);
        EXPECT_EQ(Remark(), c.emptyHand);
        Settle();

        // Wax belongs to none of these zones. It must come back to the bar, leave the hand empty,
        // and write no flag or task.
        Hold(L"CH2-WAX");
        ClickInCloseUp(zone);
        // The remark is narrowed so a failure prints it.
        EXPECT_EQ(GameFixture::IsWrongItemBubble(Remark()), c.bubble) << NarrowString(Remark());
        WaitForIdleBar();
        EXPECT_TRUE(Has(L"CH2-WAX"));
        EXPECT_EQ(Panel().GetHeldItem(), L"NOTHING");
        EXPECT_TRUE(Flags().empty());
        EXPECT_TRUE(DoneTasks(kFirstTask, kLastTask).empty());
        Settle();

        // The right item runs the step.
        Hold(c.item);
        ClickInCloseUp(zone);
        // Only the cure's step needs its talks clicked through. The others finish within Settle.
        if (c.task == 258) {
            // The waking chain: done when Bruno's talk after the video ends.
            ASSERT_TRUE(RunUntil([&] { return MonologId() == CH2_BrunoBedroom::kWakeMonolog; }, 5));
            TalkThrough(CH2_BrunoBedroom::kWakeMonolog);
            ASSERT_TRUE(RunUntil([&] { return MonologId() == CH2_BrunoBedroom::kAfterVideoMonolog; }, 10));
            TalkThrough(CH2_BrunoBedroom::kAfterVideoMonolog);
        }
        Settle();
        EXPECT_TRUE(Flag(c.flag));
        EXPECT_TRUE(Done(c.task));
        WaitForIdleBar();
        // Each right item is used up by its step.
        EXPECT_FALSE(Has(c.item));
    }
}

TEST_F(BrunoBedroomTest, TheDogGrowlsForThreeSecondsWithInputBlocked) {
    Enter();
    ASSERT_NO_FATAL_FAILURE(OpenCloseUp("CATCHER_DOG_CU", kDogCU));
    // Clicking the leg zone with no leg makes the dog growl.
    ClickInCloseUp("CATHCER_USE_LEG");
    EXPECT_EQ(Message(), L"BB_CH2_BRUNOBEDROOM_CLICK_ON_DOG");
    Seconds(0.5f);
    // Half a second in, the dog shows its angry head. The leg zone still takes input.
    EXPECT_EQ(CloseUpLookOf(kDogCatchers, kDogPictures),
              (std::set<std::string>{"CATHCER_USE_LEG", "DogHeadAngryIdle_VAO"}));
    // After the three-second step, 0.9 s more brings the kind head back.
    ASSERT_NO_FATAL_FAILURE(StepDone(3.0f));
    Seconds(0.9f);
    EXPECT_EQ(CloseUpLookOf(kDogCatchers, kDogPictures),
              (std::set<std::string>{"CATHCER_USE_LEG", "DogHeadKindIdle_VAO"}));
}

TEST_F(BrunoBedroomTest, TheBedstandClosesForGoodAfterItsLastTakingInAnyOrder) {
    struct Case {
        const char *last;
        // Each case sets five of the six bedstand flags, leaving one taking as the last. Both
        // opener flags are always among the five.
        std::vector<const wchar_t *> flags;
    } cases[] = {
        {"the recipe", {L"PM_READ_TABLE_PAPER", L"PM_USE_CAKE_SLICE", L"PM_USE_OPENER", L"PM_USE_OPENER_CLICK",
                        L"PM_TAKE_GINSENG"}},
        {"the wax", {L"PM_READ_TABLE_PAPER", L"PM_TAKE_RECIPE", L"PM_USE_OPENER", L"PM_USE_OPENER_CLICK",
                     L"PM_TAKE_GINSENG"}},
        {"the ginseng", {L"PM_READ_TABLE_PAPER", L"PM_TAKE_RECIPE", L"PM_USE_CAKE_SLICE", L"PM_USE_OPENER",
                         L"PM_USE_OPENER_CLICK"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.last);
        Profile::Instance().Clear(true);
        SetHardMode(kModeCasual);
        SetFlags(c.flags);
        Enter();
        ASSERT_NO_FATAL_FAILURE(OpenCloseUp("CATCHER_BEDSTAND_CU", kBedstandCU));
        // Copied into a std::string so that == compares text, not pointers.
        const std::string last = c.last;
        if (last == "the recipe") {
            ReadInner("CATHCER_TAKE_CURE_RECIPE", kRecipeCU, "CATHCER_TAKE_RECIPE");
        } else if (last == "the wax") {
            // The wax case ends on the scraping, which writes PM_USE_CAKE_SLICE only when it
            // finishes, hence the waits below.
            Hold(L"CH2-CAKE-SLICE");
            ClickInCloseUp("CATHCER_USE_CAKE_SLICE");
        } else {
            ClickInCloseUp("CATHCER_TAKE_GINSENG");
        }
        Settle();
        WaitForIdleBar();
        Seconds(0.5f);
        EXPECT_EQ(Scene().GetOpenCloseUp(), "");
        EXPECT_FALSE(Takes("CATCHER_BEDSTAND_CU"));
        // The last taking writes its one flag, making six bedstand flags, and nothing else.
        EXPECT_EQ(Flags().size(), c.flags.size() + 1);
    }
}

TEST_F(BrunoBedroomTest, TheWakingChainUsesTheCureUpOnlyAtItsEnd) {
    Enter();
    Hold(kCure);
    ASSERT_NO_FATAL_FAILURE(OpenCloseUp("CATCHER_BRUNO_CU", kBrunoCU));
    ClickInCloseUp("CATHCER_USE_CURE");
    // Mouse layer 1 right after the click shows the chain has started and holds input from the
    // player.
    EXPECT_EQ(Scene().GetMouseLayer(), 1);
    // The cure stays held, unflagged and its task undone at every checkpoint until the chain ends.
    const auto cureHeld = [&] {
        EXPECT_EQ(Panel().GetHeldItem(), kCure);
        EXPECT_FALSE(Flag(L"PM_USE_CURE"));
        EXPECT_FALSE(Done(258));
    };
    cureHeld();

    // Bruno wakes and talks in his close-up.
    ASSERT_TRUE(RunUntil([&] { return MonologId() == CH2_BrunoBedroom::kWakeMonolog; }, 5));
    Seconds(1);
    // During the wake talk only the use catcher is live and the head shows its talking loop.
    EXPECT_EQ(CloseUpLookOf(kBrunoCatchers, kBrunoPictures),
              (std::set<std::string>{"CATHCER_USE_CURE", "HeadTalkIdle_VAO", "CH2-BrunoBedroom-BrunoCU_empty-hand_f"}));
    cureHeld();
    TalkThrough(CH2_BrunoBedroom::kWakeMonolog);

    // The video: the close-up closed, the talk over it finished by the movie's end and then forgotten.
    ASSERT_TRUE(RunUntil([&] { return MonologId() == CH2_BrunoBedroom::kVideoMonolog; }, 5));
    EXPECT_EQ(Scene().GetOpenCloseUp(), "");
    ASSERT_NE(Scene().GetMovie("BROONO_MOVIE"), nullptr);
    EXPECT_TRUE(RunUntil([&] { return Scene().GetMovie("BROONO_MOVIE")->HasVideo(); }, 1));
    EXPECT_EQ(Alpha("BROONO_MOVIE"), 255);
    EXPECT_EQ(MonologId(), CH2_BrunoBedroom::kVideoMonolog);
    cureHeld();

    // The room opens Bruno's close-up again for his talk after the video.
    ASSERT_TRUE(RunUntil([&] { return MonologId() == CH2_BrunoBedroom::kAfterVideoMonolog; }, 10));
    EXPECT_EQ(Scene().GetOpenCloseUp(), kBrunoCU);
    EXPECT_EQ(Alpha("BROONO_MOVIE"), 0);
    cureHeld();
    TalkThrough(CH2_BrunoBedroom::kAfterVideoMonolog);
    Seconds(1);
    // One second after the last line, no monologue is left.
    EXPECT_EQ(Scene().GetMonolog(), nullptr);
    Settle();
    WaitForIdleBar();
    EXPECT_FALSE(Has(kCure));
    EXPECT_EQ(Panel().GetHeldItem(), L"NOTHING");
    EXPECT_TRUE(Flag(L"PM_USE_CURE"));
    // Only 258 is done. Task 259 waits for the figurine taking.
    EXPECT_EQ(DoneTasks(kFirstTask, kLastTask), std::set<int>{258});
    EXPECT_EQ(CloseUpLookOf(kBrunoCatchers, kBrunoPictures),
              (std::set<std::string>{"CATHCER_TAKE_WARMEN", "HeadIdle_VAO",
                                     "CH2-BrunoBedroom-BrunoCU_CH1-LEGIONARE-FIGURINE_f"}));
}

TEST_F(BrunoBedroomTest, LeavingMidChainKeepsTheCureAndBrunoAsleep) {
    struct Case {
        const char *when;
        // Negative means leaving right after the click, before any talk starts.
        int monolog;  // the talk running when the room is left; -1: the waking animation
    } cases[] = {
        {"during the waking", -1},
        {"during his first talk", CH2_BrunoBedroom::kWakeMonolog},
        {"during the video", CH2_BrunoBedroom::kVideoMonolog},
        {"during his talk after the video", CH2_BrunoBedroom::kAfterVideoMonolog},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.when);
        Profile::Instance().Clear(true);
        SetHardMode(kModeCasual);
        Enter();
        Hold(kCure);
        ASSERT_NO_FATAL_FAILURE(OpenCloseUp("CATCHER_BRUNO_CU", kBrunoCU));
        ClickInCloseUp("CATHCER_USE_CURE");
        // Steps through the talks in order until the case's talk runs. Only the wake talk needs
        // clicking through to reach the video. The video talk leads to the after-video talk on its
        // own.
        for (int talk : {CH2_BrunoBedroom::kWakeMonolog, CH2_BrunoBedroom::kVideoMonolog,
                         CH2_BrunoBedroom::kAfterVideoMonolog}) {
            if (c.monolog < 0)
                break;
            ASSERT_TRUE(RunUntil([&] { return MonologId() == talk; }, 10)) << talk;
            if (talk == c.monolog)
                break;
            if (talk == CH2_BrunoBedroom::kWakeMonolog)
                TalkThrough(talk);
        }
        // Leaves for Bruno's house and runs 60 frames there before coming back.
        SceneManager::ChangeScene("CH2-BrunoHouse", 0);
        mDriver.RunFrames(60);
        Enter();
        EXPECT_TRUE(Has(kCure));
        EXPECT_FALSE(Flag(L"PM_USE_CURE"));
        EXPECT_TRUE(DoneTasks(kFirstTask, kLastTask).empty());
        // Re-entering restores layer 0, so the room takes clicks again.
        EXPECT_EQ(Scene().GetMouseLayer(), 0);
        ASSERT_NO_FATAL_FAILURE(OpenCloseUp("CATCHER_BRUNO_CU", kBrunoCU));
        // Bruno is asleep again and the use catcher takes input, so the chain can start over with
        // the kept cure.
        EXPECT_EQ(CloseUpLookOf(kBrunoCatchers, kBrunoPictures),
                  (std::set<std::string>{"CATHCER_USE_CURE", "HeadBrunoWake_VAO", "BrunoBodyIdle_VAO",
                                         "CH2-BrunoBedroom-BrunoCU_empty-hand_f"}));
    }
}

// The third part makes the figurine whole in the bar at once: the hint then leads out to Bruno's house, where it is
// used, as it does once the bar is rebuilt from the store. Bruno's close-up stays open after the taking and holds no
// task, so there the hint has nothing to show: the player closes it first.
TEST_F(BrunoBedroomTest, TheFigurinesLastPartSendsTheHintToBrunosHouseAsAReloadDoes) {
    // Every flag except PM_TAKE_WARMAN, so the figurine is still in Bruno's hand.
    SetFlags(std::vector<const wchar_t *>(std::begin(kAllFlags), std::end(kAllFlags) - 1));
    Enter();
    // Every other task done, so that only the figurine's use can be the hint's answer.
    for (int id = 0; id < HintObjSystem::kTaskCount; ++id)
        if (id != 259 && id != 101)
            Tasks().SetDone(id);
    // Two parts are added at once, so the taken third makes the figurine complete.
    Panel().AddItemAtOnce(L"CH1-LEGIONARE-FIGURINE");
    Panel().AddItemAtOnce(L"CH1-LEGIONARE-FIGURINE");
    WaitForIdleBar();
    ASSERT_NO_FATAL_FAILURE(OpenCloseUp("CATCHER_BRUNO_CU", kBrunoCU));
    ClickInCloseUp("CATHCER_TAKE_WARMEN");
    Receive(L"CH1-LEGIONARE-FIGURINE");
    Settle();
    EXPECT_TRUE(Panel().IsItemComplete(L"CH1-LEGIONARE-FIGURINE"));

    // has starts true so the check below shows GetHintTarget writes it false while the close-up is
    // open.
    bool has = true;
    FPoint point;
    EXPECT_FALSE(Scene().GetHintTarget(has, point));
    EXPECT_FALSE(has);

    struct Hint {
        bool inScene, has;
        FPoint point;
        int task;
    };
    // Collects the hint's answer: whether the target is in this scene, whether one exists, its
    // point, and the task id the hint chose last.
    const auto ask = [&] {
        Hint hint{};
        hint.inScene = Scene().GetHintTarget(hint.has, hint.point);
        hint.task = Tasks().GetLastHintId();
        return hint;
    };
    CloseCloseUp();
    Settle();
    const Hint played = ask();
    // Entering again rebuilds the bar from the store, as a reload does.
    Enter();
    const Hint reloaded = ask();
    for (const Hint &hint : {played, reloaded}) {
        SCOPED_TRACE(&hint == &played ? "played on" : "reloaded");
        EXPECT_FALSE(hint.inScene);
        EXPECT_TRUE(hint.has);
        EXPECT_EQ(hint.task, 101);
        // Both answers must point to the same place.
        EXPECT_EQ(hint.point, reloaded.point);
    }
}

}  // namespace BrunoBedroomTests
