// The exhibition organizer's estate in the running game: its story in order with the tasks and game-wide keys it
// writes, the rope trap's state read back on entry (only the solved trap frees the organizer), his talks, the timed
// uses of the turtle, the pencil, the elephants and the screwdriver with their blocked input, the room rebuilt from
// its flags at its checkpoints, a profile with every flag true, and what each zone gives an empty hand, a wrong item
// or an item short of a part.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "LocationFixture.h"
#include "core/Strings.h"
#include "game/content/bonus_chapter/CE_ExhibitionOrganizerEstate.h"
#include "game/content/minigames/CE_ExhibitionOrganizerEstate_TrapJewellerMG.h"
#include "game/inventory/InventoryPanel_ItemInInventory.h"
#include "game/guidance/JournalSystem.h"
#include "media/SoundEffects.h"
#include "objects/CutSceneMonolog.h"
#include "player/GameState.h"
#include "walkthrough/TrapJewellerSolver.h"

namespace ExhibitionOrganizerEstateTests {

using namespace Vesk;

namespace {

// The scene key handed to LocationTest, and the key CurrentKey() must show again when the trap
// puzzle returns to the room.
const char kEstate[] = "CE-ExhibitionOrganizerEstate";
// Close-up keys: each Spot holds one as the close-up its opener must open, and
// Scene().GetOpenCloseUp() is compared with them; the paper close-up is opened from inside the
// table close-up, not from the room.
const char kOrganizerCU[] = "CE-ExhibitionOrganizerEstate-OrganizerCU";
const char kTableCU[] = "CE-ExhibitionOrganizerEstate-TableCU";
const char kPaperCU[] = "CE-ExhibitionOrganizerEstate-Table-PaperCU";
const char kMapCU[] = "CE-ExhibitionOrganizerEstate-map-DresdenCU";
const char kElephantsCU[] = "CE-ExhibitionOrganizerEstate-ElephantsTableCU";
const char kCupboardCU[] = "CE-ExhibitionOrganizerEstate-CupboardCU";
// Game-wide int left by the trap puzzle. Only 1 frees the organizer: the tests also set 0, 2, 3
// and 4, and each of those gives kFreshRoom. Reads use 2 as the default, so an absent key matches
// neither the 0 expected after the deactivator is used nor the solved 1.
const wchar_t kTrapState[] = L"CE-ExhibitionOrganizerEstate-TrapJewellerMG_GAME_STATE";
// Expected to read 1 both after the figurine is taken from the map and after the three parts are
// used on the table.
const wchar_t kElephantCount[] = L"Inventory_ELEPHANT_FIGURINE_Count";
// The answer expected when an item is held over a take zone; a use zone given the wrong item
// answers with the plain "bubble" instead.
const wchar_t kItemOnItem[] = L"bb_i_can't_use_item_on_item";
// Expected to play while the organizer is trapped and to be silent once the trap state is 1.
const char kClock[] = "CE-ExhibitionOrganizerEstate/timer_clock_ticking_loop";
// Inclusive bounds: 426 to 438 is thirteen tasks. The full story must mark exactly these, and a
// refused item must mark none of them.
constexpr int kFirstTask = 426, kLastTask = 438;

// Story flags, read with Flag() and written with SetFlags() to build a checkpoint before entering.
const wchar_t kFirstSpeak[] = L"Pm_FirstSpeakFinished";
const wchar_t kKeyTaked[] = L"Pm_KeyFromOrganizerTaked";
const wchar_t kNoteReaded[] = L"Pm_TableNoteReaded";
const wchar_t kTurtlesUsed[] = L"Pm_TurtlesUsed";
const wchar_t kDiskTaked[] = L"Pm_DiskTaked";
const wchar_t kAppleTaked[] = L"Pm_AppleTaked";
const wchar_t kTradeTaked[] = L"Pm_TradeSymbolTaked";
const wchar_t kPencilUsed[] = L"Pm_PencilUsed";
const wchar_t kElephantUsed[] = L"Pm_ElephantUsed";
const wchar_t kShipTaked[] = L"Pm_SheepPartTaked";
const wchar_t kElephantsUsed[] = L"Pm_ElephantsUsed";
const wchar_t kMedailTaked[] = L"Pm_MedailTaked";
const wchar_t kScrewdriverUsed[] = L"Pm_ScrewdriverUsed";
const wchar_t kHandleTaked[] = L"Pm_HandleTaked";
// All fourteen flags. The full story must leave every one set, and one test sets them all at once
// before entering.
const std::vector<const wchar_t *> kAllFlags = {
    kFirstSpeak, kKeyTaked,     kNoteReaded, kTurtlesUsed,   kDiskTaked,   kAppleTaked,      kTradeTaked,
    kPencilUsed, kElephantUsed, kShipTaked,  kElephantsUsed, kMedailTaked, kScrewdriverUsed, kHandleTaked};

// The room's six catchers. CATHCER_MG opens the trap puzzle, and each of the other five is the
// opener of one Spot.
const std::vector<const char *> kCatchers = {"CATHCER_MG",       "CATCHER_ORGANIZER_CU",      "CATCHER_TABLE_CU",
                                             "CATCHER_MAP_CU",   "CATCHER_ELEPHANT_TABLE_CU", "CATCHER_CUPBOARD_CU"};
// Room pictures which, together with the catchers, make up Look(). Room states are written as this
// full set with names removed or added.
const std::vector<const char *> kPictures = {"OrganizerIdleMG_VAO",
                                             "OrganizerIdle_VAO",
                                             "CE-ExhibitionOrganizerEstate_mg-finish_f",
                                             "CE-ExhibitionOrganizerEstate_paper_f",
                                             "CE-ExhibitionOrganizerEstate_box-closed_f",
                                             "CE-ExhibitionOrganizerEstate_no-green-turtle_f",
                                             "CE-ExhibitionOrganizerEstate_no-red-turtle_f",
                                             "CE-ExhibitionOrganizerEstate_CE-SAFE-DISK_f",
                                             "CE-ExhibitionOrganizerEstate_CE-GOLDEN-APPLE_f",
                                             "CE-ExhibitionOrganizerEstate_CE-TRADE-SYMBOL_f",
                                             "CE-ExhibitionOrganizerEstate_map-patch_f",
                                             "CE-ExhibitionOrganizerEstate_map_f",
                                             "CE-ExhibitionOrganizerEstate_elephant_f",
                                             "CE-ExhibitionOrganizerEstate_slon-1_f",
                                             "CE-ExhibitionOrganizerEstate_slon-2_f",
                                             "CE-ExhibitionOrganizerEstate_slon-3_f",
                                             "CE-ExhibitionOrganizerEstate_znak_f",
                                             "CE-ExhibitionOrganizerEstate_CE-SHIP-FIGURINE_f",
                                             "CE-ExhibitionOrganizerEstate_cupboard-patch_f",
                                             "CE-ExhibitionOrganizerEstate_CE-POMP-HANDLE_f"};

// A close-up with the room's catcher that opens it, and the zones and pictures its look is made of.
struct Spot {
    // The room catcher that Open() clicks.
    const char *opener;
    // The key Scene().GetOpenCloseUp() must report once the opener has been clicked.
    const char *closeUp;
    // The close-up's zones and pictures, passed to CloseUpLookOf() by SpotLook().
    std::vector<const char *> zones;
    std::vector<const char *> pictures;
};
// The zone that answers moves along the talk: the first talk, then taking the key, then the idle
// speech. The tests expect one of these at a time.
const Spot kOrganizer = {"CATCHER_ORGANIZER_CU",
                         kOrganizerCU,
                         {"CATHCER_CLICK_FIRST_TALK", "CATHCER_CLICK_TAKE_KEY", "CATHCER_CLICK_IDLE_SPEAK"},
                         {"OrganizerZoomIdle_VAO", "OrganizerZoomTalk_VAO", "OrganizerZoomHANDGive_VAO"}};
// The note zone opens the paper close-up. Reading the note unlocks the apple and trade-symbol
// zones, and the two-part turtle unlocks the disk zone.
const Spot kTable = {"CATCHER_TABLE_CU",
                     kTableCU,
                     {"CATCHER_TABLE_NOTE_CU", "CATHCER_CLICK_USE_TORTULES", "CATHCER_CLICK_TAKE_DISK",
                      "CATHCER_CLICK_TAKE_APPLE", "CATHCER_CLICK_TAKE_TRADE_SYMBOL"},
                     {"CE-ExhibitionOrganizerEstate-TableCU_open_f", "CE-ExhibitionOrganizerEstate-TableCU_paper_f",
                      "CE-ExhibitionOrganizerEstate-TableCU_CE-SAFE-DISK_o",
                      "CE-ExhibitionOrganizerEstate-TableCU_CE-GOLDEN-TURTLE1_o",
                      "CE-ExhibitionOrganizerEstate-TableCU_CE-GOLDEN-TURTLE2_o",
                      "CE-ExhibitionOrganizerEstate-TableCU_CE-GOLDEN-APPLE_o",
                      "CE-ExhibitionOrganizerEstate-TableCU_CE-TRADE-SYMBOL_o"}};
// The pencil zone comes first; the elephant zone only answers once kPencilUsed is set.
const Spot kMap = {"CATCHER_MAP_CU",
                   kMapCU,
                   {"CATHCER_USE_PENCIL", "CATHCER_TAKE_ELEPHANT"},
                   {"CE-ExhibitionOrganizerEstate-map-DresdenCU_plate-map_f",
                    "CE-ExhibitionOrganizerEstate-map-DresdenCU_map-left_f",
                    "CE-ExhibitionOrganizerEstate-map-DresdenCU_map-right_f"}};
// The ship part can be taken at any time; the medal only after the three elephant parts have been
// used.
const Spot kElephants = {"CATCHER_ELEPHANT_TABLE_CU",
                         kElephantsCU,
                         {"CATHCER_USE_ELEPHANTS", "CATHCER_TAKE_MEDAIL", "CATHCER_TAKE_SHIP_PART"},
                         {"CE-ExhibitionOrganizerEstate-ElephantsTableCU_slon-1_f",
                          "CE-ExhibitionOrganizerEstate-ElephantsTableCU_slon-2_f",
                          "CE-ExhibitionOrganizerEstate-ElephantsTableCU_slon-3_f",
                          "CE-ExhibitionOrganizerEstate-ElephantsTableCU_CE-MEDAL_o",
                          "CE-ExhibitionOrganizerEstate-ElephantsTableCU_CE-SHIP-FIGURINE_o",
                          "CoverElephantEstate_VAO"}};
// The handle zone only answers once kScrewdriverUsed is set.
const Spot kCupboard = {"CATCHER_CUPBOARD_CU",
                        kCupboardCU,
                        {"CATHCER_USE_SCREWDRIVER", "CATHCER_TAKE_HANDLE"},
                        {"CE-ExhibitionOrganizerEstate-CupboardCU_closed-box_f",
                         "CE-ExhibitionOrganizerEstate-CupboardCU_CE-POMP-HANDLE_o", "ScrewdriverCupboardEstate_VAO"}};

// Unions catcher and picture names into one set. Looks are compared as sets, so order is ignored
// and repeated names collapse.
std::set<std::string> AllOf(const std::vector<const char *> &catchers, const std::vector<const char *> &pictures) {
    std::set<std::string> look(catchers.begin(), catchers.end());
    look.insert(pictures.begin(), pictures.end());
    return look;
}
// The room of a visit with the trap not yet solved and nothing done: the disk under the closed box, the elephants
// and the medal out of sight.
const std::set<std::string> kFreshRoom = Location::LookChanged(
    AllOf(kCatchers, kPictures),
    {"CATCHER_ORGANIZER_CU", "OrganizerIdle_VAO", "CE-ExhibitionOrganizerEstate_mg-finish_f",
     "CE-ExhibitionOrganizerEstate_slon-1_f", "CE-ExhibitionOrganizerEstate_slon-2_f",
     "CE-ExhibitionOrganizerEstate_slon-3_f", "CE-ExhibitionOrganizerEstate_znak_f"});
// The same with the trap solved: the organizer freed.
const std::set<std::string> kFreedRoom =
    Location::LookChanged(kFreshRoom, {"CATHCER_MG", "OrganizerIdleMG_VAO"},
                          {"CATCHER_ORGANIZER_CU", "OrganizerIdle_VAO", "CE-ExhibitionOrganizerEstate_mg-finish_f"});

// Binds the estate scene type to its key. The constructor's list holds the log texts passed on to
// LocationTest.
class ExhibitionOrganizerEstateTest : public Location::LocationTest<CE_ExhibitionOrganizerEstate> {
protected:
    // By default the story's own report list is used; the fixture without animations passes its
    // own list.
    ExhibitionOrganizerEstateTest() : ExhibitionOrganizerEstateTest(Location::kStoryReports) {}
    explicit ExhibitionOrganizerEstateTest(std::vector<const char *> reports)
        : LocationTest(kEstate, std::move(reports)) {}

    // Writes the trap state directly rather than playing the puzzle. The story test enters again
    // afterwards before expecting kFreedRoom.
    void SolveTrap() { SetGameInt(kTrapState, 1); }
    // The set of flags from kAllFlags that are currently set, compared with kAllFlags or with a
    // case's own flags.
    std::set<std::wstring> Flags() { return FlagsOf(kAllFlags); }
    // What the room shows at this moment, in the same form as kFreshRoom and kFreedRoom.
    std::set<std::string> Look() { return LookOf(kCatchers, kPictures); }
    // What the open close-up shows, limited to the given Spot's zones and pictures.
    std::set<std::string> SpotLook(const Spot &spot) { return CloseUpLookOf(spot.zones, spot.pictures); }
    // A fatal failure inside a helper only returns from that helper, so callers wrap Open() in
    // ASSERT_NO_FATAL_FAILURE again to stop the test itself.
    void Open(const Spot &spot) { ASSERT_NO_FATAL_FAILURE(OpenCloseUp(spot.opener, spot.closeUp)); }
    // A take zone of the open close-up clicked with an empty hand, the item landed in the bar.
    void TakeIn(const char *zone, const wchar_t *item) {
        // Clicked without holding anything; every call site passes a take zone.
        ClickInCloseUp(zone);
        Receive(item);
        // Lets the scene come to rest before the next step looks at the close-up.
        ASSERT_NO_FATAL_FAILURE(Settle());
    }
    // The talk started by the zone, clicked through to its end.
    void Talk(const char *zone) {
        // The monologue must exist straight after the click; the assert below stops the helper if
        // the zone started none.
        ClickInCloseUp(zone);
        ASSERT_NE(Scene().GetMonolog(), nullptr);
        // Keeps clicking while the given predicate holds, that is while a monologue still exists.
        ClickThroughTalk([this] { return Scene().GetMonolog() != nullptr; });
        // Checks that the step has finished once the talk is gone.
        ASSERT_NO_FATAL_FAILURE(StepDone());
    }
};

// Inclusive on both ends, so Range(426, 438) gives the thirteen ids 426…438; if first is greater
// than last the set is empty.
std::set<int> Range(int first, int last) {
    std::set<int> all;
    for (int id = first; id <= last; ++id)
        all.insert(id);
    return all;
}

}  // namespace

TEST_F(ExhibitionOrganizerEstateTest, TheStoryInItsOrderMarksTasks426To438AndWritesItsKeys) {
    // A first visit: the organizer is still trapped and the clock is ticking.
    Enter();
    EXPECT_EQ(Look(), kFreshRoom);
    EXPECT_TRUE(IsSfxPlaying(kClock));
    // The trap solved in its puzzle frees the organizer on the next entry.
    SolveTrap();
    // The trap state is read on entry, so the freed look only shows after entering again.
    Enter();
    EXPECT_EQ(Look(), kFreedRoom);

    // The organizer: the first talk puts note 37 in the journal and makes him hold out the key.
    ASSERT_NO_FATAL_FAILURE(Open(kOrganizer));
    // Before the first talk only its zone answers, and he is idle.
    EXPECT_EQ(SpotLook(kOrganizer), (std::set<std::string>{"CATHCER_CLICK_FIRST_TALK", "OrganizerZoomIdle_VAO"}));
    ASSERT_NO_FATAL_FAILURE(Talk("CATHCER_CLICK_FIRST_TALK"));
    // The note stands in the journal once the talk is over; the first-talk test sees it while he
    // is still speaking.
    EXPECT_NE(JournalSystem::GetNoteState(37), JournalSystem::NoteAbsent);
    EXPECT_TRUE(Flag(kFirstSpeak));
    // After the talk the key zone takes over and the hand picture shows.
    EXPECT_EQ(SpotLook(kOrganizer), (std::set<std::string>{"CATHCER_CLICK_TAKE_KEY", "OrganizerZoomIdle_VAO",
                                                           "OrganizerZoomHANDGive_VAO"}));
    ASSERT_NO_FATAL_FAILURE(TakeIn("CATHCER_CLICK_TAKE_KEY", L"CE-TREASURY-KEY"));
    // With the key taken, only the idle speech is left.
    EXPECT_EQ(SpotLook(kOrganizer), (std::set<std::string>{"CATHCER_CLICK_IDLE_SPEAK", "OrganizerZoomIdle_VAO"}));
    ASSERT_NO_FATAL_FAILURE(Talk("CATHCER_CLICK_IDLE_SPEAK"));
    CloseCloseUp();
    // Within this visit he stays in the room.
    EXPECT_TRUE(Takes("CATCHER_ORGANIZER_CU"));

    // The table: the note first opens the apple and the trade symbol; the turtle opens the box with the disk.
    ASSERT_NO_FATAL_FAILURE(Open(kTable));
    // Before the note is read, the apple zone does not answer.
    EXPECT_FALSE(CloseUpTakes("CATHCER_CLICK_TAKE_APPLE"));
    ClickInCloseUp("CATCHER_TABLE_NOTE_CU");
    // Gives the paper close-up time to open.
    Seconds(0.5f);
    ASSERT_EQ(Scene().GetOpenCloseUp(), kPaperCU);
    ClickInCloseUp("CATHCER_CLICK_READ_NOTE");
    // Reading the note leads back to the table close-up.
    Seconds(0.6f);
    ASSERT_EQ(Scene().GetOpenCloseUp(), kTableCU);
    // Once read, the note cannot be opened again.
    EXPECT_FALSE(CloseUpTakes("CATCHER_TABLE_NOTE_CU"));
    ASSERT_NO_FATAL_FAILURE(TakeIn("CATHCER_CLICK_TAKE_APPLE", L"CE-GOLDEN-APPLE"));
    ASSERT_NO_FATAL_FAILURE(TakeIn("CATHCER_CLICK_TAKE_TRADE_SYMBOL", L"CE-TRADE-SYMBOL"));
    // Two parts: with only one turtle part the use is refused, as the refusal cases check.
    Hold(L"CE-GOLDEN-TURTLE", 2);
    ClickInCloseUp("CATHCER_CLICK_USE_TORTULES");
    ASSERT_NO_FATAL_FAILURE(Settle());
    EXPECT_FALSE(Has(L"CE-GOLDEN-TURTLE"));
    ASSERT_NO_FATAL_FAILURE(TakeIn("CATHCER_CLICK_TAKE_DISK", L"CE-SAFE-DISK"));
    // Taking the disk leaves no close-up open.
    EXPECT_EQ(Scene().GetOpenCloseUp(), "");

    // The map: the pencil brings out the elephant figurine, one part of three.
    ASSERT_NO_FATAL_FAILURE(Open(kMap));
    Hold(L"CE-PENSIL");
    ClickInCloseUp("CATHCER_USE_PENCIL");
    ASSERT_NO_FATAL_FAILURE(Settle());
    EXPECT_FALSE(Has(L"CE-PENSIL"));
    // The figurine counts as one part of three.
    ASSERT_NO_FATAL_FAILURE(TakeIn("CATHCER_TAKE_ELEPHANT", L"CE-ELEPHANT-FIGURINE"));
    EXPECT_EQ(GetGameInt(kElephantCount, 0), 1);
    EXPECT_EQ(Scene().GetOpenCloseUp(), "");

    // The elephants' table: the ship figurine at any time, the complete figurine lifts the cover off the medal.
    ASSERT_NO_FATAL_FAILURE(Open(kElephants));
    ASSERT_NO_FATAL_FAILURE(TakeIn("CATHCER_TAKE_SHIP_PART", L"CE-SHIP-FIGURINE"));
    // All three parts are held together; two parts are refused.
    Hold(L"CE-ELEPHANT-FIGURINE", 3);
    ClickInCloseUp("CATHCER_USE_ELEPHANTS");
    ASSERT_NO_FATAL_FAILURE(Settle());
    EXPECT_FALSE(Has(L"CE-ELEPHANT-FIGURINE"));
    ASSERT_NO_FATAL_FAILURE(TakeIn("CATHCER_TAKE_MEDAIL", L"CE-MEDAL"));
    EXPECT_EQ(Scene().GetOpenCloseUp(), "");

    // The cupboard: the screwdriver undoes the bolts, the pump handle is taken.
    ASSERT_NO_FATAL_FAILURE(Open(kCupboard));
    Hold(L"CE-SCREWDRIVER");
    ClickInCloseUp("CATHCER_USE_SCREWDRIVER");
    ASSERT_NO_FATAL_FAILURE(Settle());
    ASSERT_NO_FATAL_FAILURE(TakeIn("CATHCER_TAKE_HANDLE", L"CE-POMP-HANDLE"));
    EXPECT_EQ(Scene().GetOpenCloseUp(), "");

    // After the whole story, exactly the room's thirteen tasks are done and every flag is set.
    EXPECT_EQ(DoneTasks(), Range(kFirstTask, kLastTask));
    EXPECT_EQ(Flags(), std::set<std::wstring>(kAllFlags.begin(), kAllFlags.end()));
    EXPECT_EQ(GetGameInt(kElephantCount, 0), 1);
    // Still within this visit the organizer stays, and the elephant pictures have come out.
    EXPECT_EQ(Look(), (std::set<std::string>{"CATCHER_ORGANIZER_CU", "OrganizerIdle_VAO",
                                             "CE-ExhibitionOrganizerEstate_mg-finish_f",
                                             "CE-ExhibitionOrganizerEstate_slon-1_f",
                                             "CE-ExhibitionOrganizerEstate_slon-2_f",
                                             "CE-ExhibitionOrganizerEstate_slon-3_f"}));
    // The next visit: the organizer is gone from the room.
    Enter();
    // On the next entry only the pictures remain; no catcher answers any more.
    EXPECT_EQ(Look(), (std::set<std::string>{"CE-ExhibitionOrganizerEstate_mg-finish_f",
                                             "CE-ExhibitionOrganizerEstate_slon-1_f",
                                             "CE-ExhibitionOrganizerEstate_slon-2_f",
                                             "CE-ExhibitionOrganizerEstate_slon-3_f"}));
    // The room writes no puzzle result of its own.
    EXPECT_EQ(GetGameInt(kTrapState, 2), 1);
}

TEST_F(ExhibitionOrganizerEstateTest, OnlyTheSolvedTrapFreesTheOrganizerAndStopsTheClock) {
    // The solved value 1 comes last, after four states that must each leave him trapped.
    const int states[] = {2, 0, 3, 4, 1};
    for (int state : states) {
        SCOPED_TRACE(state);
        // Each state starts from a fresh story, so an earlier iteration's state cannot carry over.
        FreshStory();
        // Stops the sounds, so the clock check reflects this entry alone and not a sound left from
        // the previous iteration.
        StopAllSfx();
        SetGameInt(kTrapState, state);
        Enter();
        // Only the value 1 counts as solved.
        const bool freed = state == 1;
        EXPECT_EQ(Look(), freed ? kFreedRoom : kFreshRoom);
        EXPECT_EQ(IsSfxPlaying(kClock), !freed);
    }
}

// The first talk can be heard once; the idle speech can be repeated.
TEST_F(ExhibitionOrganizerEstateTest, TheFirstTalkIsHeardOnceAndTheIdleSpeechAgainAndAgain) {
    SolveTrap();
    Enter();
    ASSERT_NO_FATAL_FAILURE(Open(kOrganizer));
    ClickInCloseUp("CATHCER_CLICK_FIRST_TALK");
    ASSERT_NE(Scene().GetMonolog(), nullptr);
    // While he speaks: the talking picture, the input held by the monologue, the note in the journal.
    ASSERT_TRUE(RunUntil([&] { return Scene().GetMonolog()->IsLineShowing(); }, 2));
    EXPECT_EQ(SpotLook(kOrganizer), (std::set<std::string>{"CATHCER_CLICK_FIRST_TALK", "OrganizerZoomTalk_VAO"}));
    // Input is held at layer 2 while the monologue runs.
    EXPECT_EQ(Scene().GetMouseLayer(), 2);
    EXPECT_NE(JournalSystem::GetNoteState(37), JournalSystem::NoteAbsent);
    // The flag is only written when the talk ends, not when it starts.
    EXPECT_FALSE(Flag(kFirstSpeak));
    ClickThroughTalk([this] { return Scene().GetMonolog() != nullptr; });
    ASSERT_NO_FATAL_FAILURE(StepDone());
    EXPECT_TRUE(Flag(kFirstSpeak));
    // Once heard, the first-talk zone no longer answers.
    EXPECT_FALSE(CloseUpTakes("CATHCER_CLICK_FIRST_TALK"));
    // The first talk itself marks no task.
    EXPECT_TRUE(DoneTasks(kFirstTask, kLastTask).empty());

    ASSERT_NO_FATAL_FAILURE(TakeIn("CATHCER_CLICK_TAKE_KEY", L"CE-TREASURY-KEY"));
    // Three idle talks in a row each end back at the idle look.
    for (int time = 0; time < 3; ++time) {
        SCOPED_TRACE(time);
        ASSERT_NO_FATAL_FAILURE(Talk("CATHCER_CLICK_IDLE_SPEAK"));
        EXPECT_EQ(SpotLook(kOrganizer), (std::set<std::string>{"CATHCER_CLICK_IDLE_SPEAK", "OrganizerZoomIdle_VAO"}));
    }
    // Task 426 comes from taking the key; the talks add nothing.
    EXPECT_EQ(DoneTasks(kFirstTask, kLastTask), std::set<int>{426});
}

TEST_F(ExhibitionOrganizerEstateTest, EachUseHoldsTheInputForItsSequenceAndUsesTheItemUpOnlyAtItsEnd) {
    struct Case {
        const Spot *spot;
        const char *zone;
        const wchar_t *item;
        int parts;
        const wchar_t *flag;
        int task;
        // For example the elephants: the figurines go in, and the cover animation starts 1.0 s
        // later.
        float before;     // seconds from the click until the animation starts
        // With a null animation a timer writes the flag: the turtles write it 1.0 s after the
        // click.
        const char *vao;  // the close-up's animation whose end writes the flag; null: a timer writes it
        // For the map, input comes back 2.0 s after the flag; for the turtles and the cupboard, at
        // once.
        float after;      // seconds from the flag until input is back
    } cases[] = {
        {&kTable, "CATHCER_CLICK_USE_TORTULES", L"CE-GOLDEN-TURTLE", 2, kTurtlesUsed, 430, 1.0f, nullptr, 0},
        // The halves of the map fade after the pencil's animation; input comes back 2 s after its end.
        {&kMap, "CATHCER_USE_PENCIL", L"CE-PENSIL", 1, kPencilUsed, 432, 0, "MapPencilEstate_VAO", 2.0f},
        // The figurines go in, the cover's animation starts a second later; input back 0.5 s after it ends.
        {&kElephants, "CATHCER_USE_ELEPHANTS", L"CE-ELEPHANT-FIGURINE", 3, kElephantsUsed, 435, 1.0f,
         "CoverElephantEstate_VAO", 0.5f},
        {&kCupboard, "CATHCER_USE_SCREWDRIVER", L"CE-SCREWDRIVER", 1, kScrewdriverUsed, 437, 0,
         "ScrewdriverCupboardEstate_VAO", 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.zone);
        FreshStory();
        Enter();
        ASSERT_NO_FATAL_FAILURE(Open(*c.spot));
        // done is the expected time of the flag: the case's delay plus the animation's length,
        // when it has one.
        float done = c.before;
        if (c.vao) {
            // Asserting first keeps GetDuration() from being called on a missing animation.
            ASSERT_NE(CloseUp()->GetVertexAnim(c.vao), nullptr);
            done += CloseUp()->GetVertexAnim(c.vao)->GetDuration();
        }
        Hold(c.item, c.parts);
        ClickInCloseUp(c.zone);
        // until(t) runs the game up to t seconds after the click, so t must grow from call to
        // call. For the turtles, with done = 1.0, until(0.75) runs 0.73 s and until(1.1) runs 0.35
        // s more.
        float elapsed = 0.02f;  // the click's own frames
        const auto until = [&](float t) {
            Seconds(t - elapsed);
            elapsed = t;
        };
        // An animation ends on reaching its last frame, an eighth of a second before its full length.
        until(done - 0.25f);
        // Shortly before the end the use has not counted yet: no flag, the item still held, and
        // input held at layer 1.
        EXPECT_FALSE(Flag(c.flag));
        EXPECT_EQ(Panel().GetHeldItem(), c.item);
        EXPECT_EQ(Scene().GetMouseLayer(), 1);
        until(done + 0.1f);
        // Just past the end the flag, the task and the spent item all appear together.
        EXPECT_TRUE(Flag(c.flag));
        EXPECT_TRUE(Done(c.task));
        EXPECT_FALSE(Has(c.item));
        // Only cases with a real delay check that input stays held until shortly before it ends.
        // The elephants: layer 1 at done + 0.25, free at done + 0.6.
        if (c.after > 0.1f) {
            EXPECT_EQ(Scene().GetMouseLayer(), 1);
            until(done + c.after - 0.25f);
            EXPECT_EQ(Scene().GetMouseLayer(), 1);
        }
        // In every case input is free 0.1 s after the expected return.
        until(done + c.after + 0.1f);
        EXPECT_EQ(Scene().GetMouseLayer(), 0);
    }
}

// Each case sets a checkpoint's flags before entering and compares the room and one close-up with
// what those flags should build.
TEST_F(ExhibitionOrganizerEstateTest, TheRoomAndItsCloseUpsAreRebuiltFromTheFlagsAtEachCheckpoint) {
    struct Case {
        const char *name;
        bool trapSolved;
        std::vector<const wchar_t *> flags;
        std::set<std::string> room;
        const Spot *spot;  // the close-up compared, opened from the room
        std::set<std::string> closeUp;
    } cases[] = {
        {"nothing done",
         false,
         {},
         kFreshRoom,
         &kTable,
         {"CATCHER_TABLE_NOTE_CU", "CATHCER_CLICK_USE_TORTULES", "CE-ExhibitionOrganizerEstate-TableCU_paper_f",
          "CE-ExhibitionOrganizerEstate-TableCU_CE-GOLDEN-APPLE_o",
          "CE-ExhibitionOrganizerEstate-TableCU_CE-TRADE-SYMBOL_o"}},
        {"the note read and the box open",
         true,
         {kFirstSpeak, kNoteReaded, kTurtlesUsed},
         Location::LookChanged(kFreedRoom,
                               {"CE-ExhibitionOrganizerEstate_paper_f", "CE-ExhibitionOrganizerEstate_box-closed_f",
                                "CE-ExhibitionOrganizerEstate_no-green-turtle_f",
                                "CE-ExhibitionOrganizerEstate_no-red-turtle_f"}),
         &kTable,
         {"CATHCER_CLICK_TAKE_DISK", "CATHCER_CLICK_TAKE_APPLE", "CATHCER_CLICK_TAKE_TRADE_SYMBOL",
          "CE-ExhibitionOrganizerEstate-TableCU_open_f", "CE-ExhibitionOrganizerEstate-TableCU_CE-SAFE-DISK_o",
          "CE-ExhibitionOrganizerEstate-TableCU_CE-GOLDEN-APPLE_o",
          "CE-ExhibitionOrganizerEstate-TableCU_CE-TRADE-SYMBOL_o"}},
        {"the pencil used and the cover lifted",
         true,
         {kPencilUsed, kElephantsUsed},
         Location::LookChanged(kFreedRoom,
                               {"CE-ExhibitionOrganizerEstate_map-patch_f", "CE-ExhibitionOrganizerEstate_map_f"},
                               {"CE-ExhibitionOrganizerEstate_slon-1_f", "CE-ExhibitionOrganizerEstate_slon-2_f",
                                "CE-ExhibitionOrganizerEstate_slon-3_f", "CE-ExhibitionOrganizerEstate_znak_f"}),
         &kElephants,
         {"CATHCER_TAKE_MEDAIL", "CATHCER_TAKE_SHIP_PART", "CE-ExhibitionOrganizerEstate-ElephantsTableCU_slon-1_f",
          "CE-ExhibitionOrganizerEstate-ElephantsTableCU_slon-2_f",
          "CE-ExhibitionOrganizerEstate-ElephantsTableCU_slon-3_f",
          "CE-ExhibitionOrganizerEstate-ElephantsTableCU_CE-MEDAL_o",
          "CE-ExhibitionOrganizerEstate-ElephantsTableCU_CE-SHIP-FIGURINE_o"}},
        {"the bolts undone, the first talk heard",
         true,
         {kFirstSpeak, kScrewdriverUsed, kShipTaked},
         Location::LookChanged(kFreedRoom, {"CE-ExhibitionOrganizerEstate_cupboard-patch_f",
                                            "CE-ExhibitionOrganizerEstate_CE-SHIP-FIGURINE_f"}),
         &kCupboard,
         {"CATHCER_TAKE_HANDLE", "CE-ExhibitionOrganizerEstate-CupboardCU_CE-POMP-HANDLE_o"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        FreshStory();
        // The trap state is written before entering, like the flags, since both are read on entry.
        if (c.trapSolved)
            SolveTrap();
        SetFlags(c.flags);
        Enter();
        EXPECT_EQ(Look(), c.room);
        ASSERT_NO_FATAL_FAILURE(Open(*c.spot));
        EXPECT_EQ(SpotLook(*c.spot), c.closeUp);
        CloseCloseUp();
        // With the trap unsolved the room has no organizer catcher, so his close-up cannot be
        // opened.
        if (!c.trapSolved)
            continue;
        // The organizer's close-up follows the first talk.
        ASSERT_NO_FATAL_FAILURE(Open(kOrganizer));
        // Exactly one of his two zones answers: the key zone after the first talk, the first-talk
        // zone before it.
        EXPECT_EQ(CloseUpTakes("CATHCER_CLICK_TAKE_KEY"), Flag(kFirstSpeak));
        EXPECT_EQ(CloseUpTakes("CATHCER_CLICK_FIRST_TALK"), !Flag(kFirstSpeak));
        CloseCloseUp();
    }
}

// Every flag set together must still build a room, with no error line in the log.
TEST_F(ExhibitionOrganizerEstateTest, AProfileWithEveryFlagTrueBuildsTheRoomWithoutAnErrorLine) {
    SetFlags(kAllFlags);
    SolveTrap();
    Enter();
    // Only pictures remain; none of the catchers answers.
    EXPECT_EQ(Look(), (std::set<std::string>{"CE-ExhibitionOrganizerEstate_mg-finish_f",
                                             "CE-ExhibitionOrganizerEstate_slon-1_f",
                                             "CE-ExhibitionOrganizerEstate_slon-2_f",
                                             "CE-ExhibitionOrganizerEstate_slon-3_f"}));
    // With the trap solved the clock is silent.
    EXPECT_FALSE(IsSfxPlaying(kClock));
    // One second after entry input is still free, so nothing was started on entering.
    Seconds(1);
    EXPECT_EQ(Scene().GetMouseLayer(), 0);
}

// Each case first tries an empty hand, when the zone answers that with a remark, and then the held
// item. Neither try may spend the item or write a flag.
TEST_F(ExhibitionOrganizerEstateTest, EachZoneGivesItsRemarkToAnEmptyHandAndRefusesAnyOtherItemWithNothingUsed) {
    struct Case {
        const Spot *spot;
        const char *zone;
        std::vector<const wchar_t *> flags;
        const wchar_t *held;
        int parts;
        const wchar_t *remark;  // the answer to an empty hand; null: the zone acts on it
        const wchar_t *answer;  // the answer to the held item: "bubble" or the item-on-item bubble
    } cases[] = {
        {&kTable, "CATHCER_CLICK_USE_TORTULES", {}, L"CE-PENSIL", 1, L"BB_CE_EXHIBITIONORGANIZERESTATE_USE_TURTLES",
         L"bubble"},
        // Half a turtle, or two of three elephants, are the wrong item.
        {&kTable, "CATHCER_CLICK_USE_TORTULES", {}, L"CE-GOLDEN-TURTLE", 1, nullptr, L"bubble"},
        {&kMap, "CATHCER_USE_PENCIL", {}, L"CE-SCREWDRIVER", 1, L"BB_CE_EXHIBITIONORGANIZERESTATE_USE_PENCIL",
         L"bubble"},
        {&kElephants, "CATHCER_USE_ELEPHANTS", {}, L"CE-ELEPHANT-FIGURINE", 2,
         L"BB_CE_EXHIBITIONORGANIZERESTATE_USE_ELEPHANT", L"bubble"},
        {&kCupboard, "CATHCER_USE_SCREWDRIVER", {}, L"CE-PENSIL", 1, L"BB_CE_EXHIBITIONORGANIZERESTATE_USE_SCREWDRIVER",
         L"bubble"},
        {&kOrganizer, "CATHCER_CLICK_FIRST_TALK", {}, L"CE-PENSIL", 1, nullptr, L"bubble"},
        {&kOrganizer, "CATHCER_CLICK_TAKE_KEY", {kFirstSpeak}, L"CE-PENSIL", 1, nullptr, kItemOnItem},
        {&kTable, "CATHCER_CLICK_TAKE_APPLE", {kNoteReaded}, L"CE-PENSIL", 1, nullptr, kItemOnItem},
        {&kTable, "CATHCER_CLICK_TAKE_DISK", {kTurtlesUsed}, L"CE-PENSIL", 1, nullptr, kItemOnItem},
        {&kMap, "CATHCER_TAKE_ELEPHANT", {kPencilUsed}, L"CE-SCREWDRIVER", 1, nullptr, kItemOnItem},
        {&kElephants, "CATHCER_TAKE_SHIP_PART", {}, L"CE-PENSIL", 1, nullptr, kItemOnItem},
        {&kCupboard, "CATHCER_TAKE_HANDLE", {kScrewdriverUsed}, L"CE-PENSIL", 1, nullptr, kItemOnItem},
    };
    for (const Case &c : cases) {
        // The trace shows the part count as well, since the same item with a different count is a
        // different case.
        SCOPED_TRACE(testing::Message() << c.zone << " " << NarrowString(c.held) << " x" << c.parts);
        FreshStory();
        // The trap is solved in every case so the organizer's zones can be reached.
        SolveTrap();
        SetFlags(c.flags);
        Enter();
        ASSERT_NO_FATAL_FAILURE(Open(*c.spot));
        // A null remark means the zone acts on an empty hand, so that try is skipped.
        if (c.remark) {
            ClickInCloseUp(c.zone);
            EXPECT_EQ(Message(), c.remark);
            // Waits out the remark before the item is tried.
            Seconds(4);
        }
        Hold(c.held, c.parts);
        ClickInCloseUp(c.zone);
        // A use zone answers a wrong item with "bubble"; a take zone answers any held item with
        // kItemOnItem.
        ExpectAnswer(c.answer);
        ASSERT_NO_FATAL_FAILURE(Settle());
        // No talk is started, not even by the first-talk zone when an item is held.
        EXPECT_EQ(Scene().GetMonolog(), nullptr);
        EXPECT_TRUE(Has(c.held));
        // The flags are exactly those set for the case; nothing was added.
        EXPECT_EQ(Flags(), std::set<std::wstring>(c.flags.begin(), c.flags.end()));
        EXPECT_TRUE(DoneTasks(kFirstTask, kLastTask).empty());
    }
}

TEST_F(ExhibitionOrganizerEstateTest, TheTrapSolvedWithTheMouseFromTheRoomFreesTheOrganizerOnTheWayBack) {
    using Trap = CE_ExhibitionOrganizerEstate_TrapJewellerMG;
    Enter();
    // The deactivator is put into the bar at once, without being received.
    Panel().AddItemAtOnce(L"CE-TRAP-DEACTIVATOR");
    WaitForIdleBar();
    Click("CATHCER_MG");
    // Waits up to 5 s for the puzzle scene to replace the room; on failure the message shows the
    // scene that is current.
    ASSERT_TRUE(RunUntil([&] { return dynamic_cast<Trap *>(Current()) != nullptr; }, 5)) << CurrentKey();
    Seconds(0.7f);
    auto &trap = *dynamic_cast<Trap *>(Current());
    // The puzzle has its own inventory panel; the item is taken from that panel, not from the
    // room's.
    InventoryPanel &panel = *trap.GetInventoryPanel();
    ASSERT_TRUE(RunUntil([&] { return panel.IsIdle(); }, 3));
    ASSERT_NE(panel.GetIcon(L"CE-TRAP-DEACTIVATOR"), nullptr);
    panel.TakeItem(panel.GetIcon(L"CE-TRAP-DEACTIVATOR"), 0, 1);
    mDriver.RunFrames(5, 10, false);
    GameFixture::ClickPoint(mDriver, trap, 640, 300);
    // Using the deactivator on the board writes 0, not yet the solved 1.
    ASSERT_EQ(GetGameInt(kTrapState, 2), 0);
    Seconds(0.6f);
    // The solver returns the jewels' indices in click order; each click is given 1.05 s to play
    // out.
    for (int jewel : TrapJeweller::Solve(trap.GetBoard())) {
        const Trap::Jewel *piece = trap.GetJewels()[jewel];
        GameFixture::ClickPoint(mDriver, trap, piece->GetX(), piece->GetY());
        Seconds(1.05f);
    }
    // Waits for the board to give input back before the ropes are clicked.
    ASSERT_TRUE(RunUntil([&] { return trap.GetMouseLayer() == 0; }, 6));
    // Each rope kind is clicked once, with 1.2 s after each click.
    for (int kind = 0; kind < TrapJewellerBoard::kRopes; ++kind) {
        GameFixture::ClickPoint(mDriver, trap, trap.GetRope(kind)->GetX(), trap.GetRope(kind)->GetY());
        Seconds(1.2f);
    }
    // Only after the ropes does the state become 1.
    EXPECT_EQ(GetGameInt(kTrapState, 2), 1);
    // The puzzle returns to the room by itself.
    ASSERT_TRUE(RunUntil([&] { return CurrentKey() == kEstate; }, 5)) << CurrentKey();
    Seconds(0.7f);
    EXPECT_EQ(Look(), kFreedRoom);
    EXPECT_FALSE(IsSfxPlaying(kClock));
    // The puzzle marks task 455, outside the room's own range.
    EXPECT_TRUE(Done(455));
    EXPECT_TRUE(Takes("CATCHER_ORGANIZER_CU"));
}

namespace {

// The room whose close-ups lack an animation: its step reports it and ends at once.
class ExhibitionOrganizerEstateWithoutAnimationTest : public ExhibitionOrganizerEstateTest {
protected:
    // Here the log texts passed on are "no sound" and "no animation", as the missing animation
    // gets logged.
    ExhibitionOrganizerEstateWithoutAnimationTest() : ExhibitionOrganizerEstateTest({"no sound", "no animation"}) {}

    // Cuts one animation out of a close-up's data file before the scene loads it.
    void DropAnimation(const char *closeUp, const std::string &vao) {
        const std::string path = std::string("Res/Scenes/CE-ExhibitionOrganizerEstate/closeups/") + closeUp +
                                 "/scene_base.xml";
        const std::string text = ReadDataFile(path);
        // Searches for the start of the element with that id.
        const size_t at = text.find("<VertexAnimObj id=\"" + vao + "\"");
        // Stops the helper if the id is absent; the caller wraps it to stop the test.
        ASSERT_NE(at, std::string::npos) << vao;
        // Cuts from the tag's start up to and including the next newline, so the element must sit
        // on a single line.
        ReplaceDataFile(path, text.substr(0, at) + text.substr(text.find('\n', at) + 1));
    }
};

}  // namespace

TEST_F(ExhibitionOrganizerEstateWithoutAnimationTest, AUseWhoseAnimationIsMissingEndsAtOnceWithALogLine) {
    struct Case {
        const Spot *spot;
        const char *vao;
        const char *zone;
        const wchar_t *item;
        int parts;
        const wchar_t *flag;
        // These follow the timing test. The map: 2.0 s of fade plus 0.1. The elephants: 1.0 s
        // before, plus 0.5 after, plus 0.1. The cupboard: 0.1.
        float seconds;  // until input is back
    } cases[] = {
        {&kMap, "MapPencilEstate_VAO", "CATHCER_USE_PENCIL", L"CE-PENSIL", 1, kPencilUsed, 2.1f},
        {&kElephants, "CoverElephantEstate_VAO", "CATHCER_USE_ELEPHANTS", L"CE-ELEPHANT-FIGURINE", 3, kElephantsUsed,
         1.6f},
        {&kCupboard, "ScrewdriverCupboardEstate_VAO", "CATHCER_USE_SCREWDRIVER", L"CE-SCREWDRIVER", 1,
         kScrewdriverUsed, 0.1f},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.vao);
        FreshStory();
        // Dropped after FreshStory and before Enter, so the scene loads the changed file.
        ASSERT_NO_FATAL_FAILURE(DropAnimation(c.spot->closeUp, c.vao));
        // Counted before entering, so lines logged while the scene loads also count toward the
        // increase.
        const int before = LogLinesWith(c.vao);
        Enter();
        ASSERT_NO_FATAL_FAILURE(Open(*c.spot));
        Hold(c.item, c.parts);
        ClickInCloseUp(c.zone);
        Seconds(c.seconds);
        EXPECT_TRUE(Flag(c.flag));
        EXPECT_FALSE(Has(c.item));
        // Input is free again after the shortened wait.
        EXPECT_EQ(Scene().GetMouseLayer(), 0);
        EXPECT_GT(LogLinesWith(c.vao), before);
    }
}

}  // namespace ExhibitionOrganizerEstateTests
