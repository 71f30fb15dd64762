// The Dresden treasury in the running game: its story in order with the tasks and game-wide keys it writes, the
// room rebuilt from its flags at its checkpoints, a profile with every flag true, the first film run out or
// skipped, the showcase's, the latches' and the pumpkin's timed openings, the toy box's picture read back from the
// puzzle's states as first seen, the hidden-object scene's completion marked on every entry, and what each zone
// gives an empty hand, a wrong item or wings short of a part.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "LocationFixture.h"
#include "core/Strings.h"
#include "game/content/bonus_chapter/CE_DresdenTreasury.h"
#include "game/guidance/JournalSystem.h"
#include "game/guidance/TaskList.h"
#include "game/scenes/XmlScene.h"
#include "media/SoundEffects.h"
#include "objects/CutSceneMonolog.h"
#include "objects/MovieObj.h"
#include "player/GameState.h"
#include "player/Profile.h"

namespace DresdenTreasuryTests {

using namespace Vesk;

namespace {

// The room's scene name as handed to the fixture. Each close-up name below is this name plus a
// suffix. The plan and note close-ups open from inside the cups and fruits close-ups, which the
// story test reaches through Read().
const char kRoom[] = "CE-DresdenTreasury";
const char kShowcaseCU[] = "CE-DresdenTreasury-ShowcaseCU";
const char kEagleCU[] = "CE-DresdenTreasury-GoldenEagleCU";
const char kCupsCU[] = "CE-DresdenTreasury-GoldenCupsCU";
const char kPlanCU[] = "CE-DresdenTreasury-GoldenCups-PlanCU";
const char kFruitsCU[] = "CE-DresdenTreasury-FruitsCU";
const char kNoteCU[] = "CE-DresdenTreasury-FruitsCU-NoteCU";

// Flag keys the room reads on entry and writes as steps happen. kFirstEnter is set while the film
// is still showing, as the film test checks. It is left out of kStoryFlags, so Flags() never
// reports it, and SkipFilm() can set it without disturbing the flag sets the tests compare.
const wchar_t kFirstEnter[] = L"Pm_isFirstEnterScene";
const wchar_t kBlueprintTaken[] = L"Pm_isPineappleBlueprintTaken";
const wchar_t kCrystalAdded[] = L"Pm_isHotCrystalAdded";
const wchar_t kBroochTaken[] = L"Pm_isPreciousBroochTaken";
const wchar_t kWingsAdded[] = L"Pm_isWingsAdded";
const wchar_t kWeightTaken[] = L"Pm_isWeightTaken";
const wchar_t kPlanRead[] = L"Pm_isPlanReaded";
const wchar_t kElephantTaken[] = L"Pm_isElephantTaken";
const wchar_t kSmallCupAdded[] = L"Pm_isSmallCupAdded";
const wchar_t kMiddleCupAdded[] = L"Pm_isMiddleCupAdded";
const wchar_t kBigCupAdded[] = L"Pm_isBigCupAdded";
const wchar_t kRapierTaken[] = L"Pm_isRapierTaken";
const wchar_t kNoteRead[] = L"Pm_isFruitsNoteRead";
const wchar_t kAnanasAdded[] = L"Pm_isAnanasAdded";
const wchar_t kAppleAdded[] = L"Pm_isAppleAdded";
const wchar_t kPeachAdded[] = L"Pm_isPeachAdded";
const wchar_t kLockpickTaken[] = L"Pm_isLockpickTaken";
// Picture flags the room writes from the puzzle's state. The box test compares them, together with
// the puzzle's log flags, against what each entry sequence should leave behind.
const wchar_t kBoxActivated[] = L"IS_MG_Activated";
const wchar_t kBoxWithInventory[] = L"IS_MG_NOT_COMPLETE_WITH_INVENTORY";
const wchar_t kBoxWon[] = L"IS_TOY_MG_WIN";
// What the pick-ups keep of themselves once taken.
const wchar_t kRapierPickedUp[] = L"Inventory_inv_CE-RAPIER_o";
const wchar_t kWeightPickedUp[] = L"Inventory_inv_CE-WEIGHTS_o";

// Item ids held in the hand or received into the bar. Wings count as whole only when held with two
// parts; holding one part is refused with the wrong-item bubble.
const wchar_t kCrystal[] = L"CE-HOT-CRYSTALL";
const wchar_t kWings[] = L"CE-BIRD-WING";
const wchar_t kSmallCup[] = L"CE-SMALL-CUP";
const wchar_t kMiddleCup[] = L"CE-MIDDLE-CUP";
const wchar_t kBigCup[] = L"CE-BIG-CUP";
const wchar_t kPineapple[] = L"CE-JEWELRY-PINEAPPLE";
const wchar_t kApple[] = L"CE-GOLDEN-APPLE";
const wchar_t kPear[] = L"CE-GOLDEN-PEAR";
// The game-wide int that carries the puzzle's state. Tests read it with a default of 2, so the
// story test's check that it still reads 2 shows the room's own steps left it unwritten. The box
// test writes 0 to 4 and 7 here before each entry.
const wchar_t kBoxState[] = L"CE-DresdenTreasury-boxMG_GAME_STATE";
// While this game-wide int is nonzero, each entry marks task 476 and takes CATCHER_HO out of use.
// The hidden-object test shows that 5 acts the same as 1.
const wchar_t kHoComplete[] = L"CE-DresdenTreasuryHO_complete_no_object_name";
// The ambience expected once the film has ended, or at once when the film cannot play.
const wchar_t kInterior[] = L"Res/Sounds/ambients/interior_ambience.ogg";
// Tasks 460 through 476 belong to this room. The story's own steps mark 460 to 475, and 476 waits
// for kHoComplete. Journal note 38 is added on entry and note 39 once the plan is read.
constexpr int kFirstTask = 460, kLastTask = 476;
constexpr int kArrivalNote = 38, kPlanNote = 39;

// Sixteen story flags. Flags() keeps the ones now set, and the tests compare the result as a set,
// so the order here does not matter.
const std::vector<const wchar_t *> kStoryFlags = {
    kBlueprintTaken, kCrystalAdded,  kBroochTaken,  kWingsAdded, kWeightTaken,  kPlanRead,
    kElephantTaken,  kSmallCupAdded, kMiddleCupAdded, kBigCupAdded, kRapierTaken, kNoteRead,
    kAnanasAdded,    kAppleAdded,    kPeachAdded,   kLockpickTaken};

// The room's six click zones and its 24 pictures. Look() reduces them to the names LookOf reports,
// and that result is compared with kFirstLook, kDoneLook or their changed forms.
const std::vector<const char *> kCatchers = {"CATCHER_CU_SHOWCASE", "CATCHER_CU_GOLDEN_EAGLE",
                                             "CATCHER_CU_GOLDEN_CUPS", "CATCHER_CU_FRUITS", "CATCHER_HO",
                                             "CATCHER_MG"};
const std::vector<const char *> kPictures = {
    "CE-DresdenTreasury_showcase-closed_f", "CE-DresdenTreasury_showcase-open_f",
    "CE-DresdenTreasury_warm-crystal_f",    "CE-DresdenTreasury_blueprint_f",
    "CE-DresdenTreasury_brosh_f",           "CE-DresdenTreasury_left-wing_f",
    "CE-DresdenTreasury_right-wing_f",      "CE-DresdenTreasury_weight_f",
    "CE-DresdenTreasury_weight-dropped_f",  "CE-DresdenTreasury_cup_f",
    "CE-DresdenTreasury_cup2_f",            "CE-DresdenTreasury_cup1_f",
    "CE-DresdenTreasury_plan_f",            "CE-DresdenTreasury_slon_f",
    "CE-DresdenTreasury_rapier_f",          "CE-DresdenTreasury_note_f",
    "CE-DresdenTreasury_ananas_f",          "CE-DresdenTreasury_apple_f",
    "CE-DresdenTreasury_peach_f",           "CE-DresdenTreasury_open-pumpkin_f",
    "CE-DresdenTreasury_lockpick_f",        "CE-DresdenTreasury_mg-closed_f",
    "CE-DresdenTreasury_mg-open_f",         "CE-DresdenTreasury_anchor_f"};
// The room before anything is done.
const std::set<std::string> kFirstLook = {
    "CATCHER_CU_SHOWCASE", "CATCHER_CU_GOLDEN_EAGLE", "CATCHER_CU_GOLDEN_CUPS", "CATCHER_CU_FRUITS", "CATCHER_HO",
    "CATCHER_MG", "CE-DresdenTreasury_showcase-closed_f", "CE-DresdenTreasury_blueprint_f",
    "CE-DresdenTreasury_brosh_f", "CE-DresdenTreasury_weight_f", "CE-DresdenTreasury_plan_f",
    "CE-DresdenTreasury_slon_f", "CE-DresdenTreasury_rapier_f", "CE-DresdenTreasury_note_f",
    "CE-DresdenTreasury_mg-closed_f", "CE-DresdenTreasury_mg-open_f", "CE-DresdenTreasury_anchor_f"};
// The room with every display piece done: the box and the hidden-object scene are the puzzle's and that scene's.
const std::set<std::string> kDoneLook = {
    "CATCHER_HO", "CATCHER_MG", "CE-DresdenTreasury_showcase-open_f", "CE-DresdenTreasury_warm-crystal_f",
    "CE-DresdenTreasury_left-wing_f", "CE-DresdenTreasury_right-wing_f", "CE-DresdenTreasury_cup_f",
    "CE-DresdenTreasury_cup2_f", "CE-DresdenTreasury_cup1_f", "CE-DresdenTreasury_ananas_f",
    "CE-DresdenTreasury_apple_f", "CE-DresdenTreasury_peach_f", "CE-DresdenTreasury_open-pumpkin_f",
    "CE-DresdenTreasury_mg-closed_f", "CE-DresdenTreasury_mg-open_f", "CE-DresdenTreasury_anchor_f"};

// The cups close-up's two zones and seven pictures, which CupsLook() reduces the same way once
// that close-up is open.
const std::vector<const char *> kCupsZones = {"CATHCER_ADD_CUPS", "CATCHER_CU_PLAN"};
const std::vector<const char *> kCupsPictures = {
    "CE-DresdenTreasury-GoldenCupsCU_small-cup_f", "CE-DresdenTreasury-GoldenCupsCU_Intermediate-cup_f",
    "CE-DresdenTreasury-GoldenCupsCU_big-cup_f",   "CE-DresdenTreasury-GoldenCupsCU_latch1_f",
    "CE-DresdenTreasury-GoldenCupsCU_latch2_f",    "CE-DresdenTreasury-GoldenCupsCU_latch3_f",
    "CE-DresdenTreasury-GoldenCupsCU_plan_f"};

// The fixture runs CE_DresdenTreasury in the room kRoom and checks the default report list
// Location::kStoryReports. The explicit constructor lets a derived fixture pass its own list
// instead, as DresdenTreasuryWithoutAnimationsTest does.
class DresdenTreasuryTest : public Location::LocationTest<CE_DresdenTreasury> {
protected:
    DresdenTreasuryTest() : DresdenTreasuryTest(Location::kStoryReports) {}
    explicit DresdenTreasuryTest(std::vector<const char *> reports) : LocationTest(kRoom, std::move(reports)) {}

    // Each helper narrows the fixture's generic lookup to this room's own lists, so the tests can
    // compare whole sets of flags or pictures at once.
    std::set<std::wstring> Flags() { return FlagsOf(kStoryFlags); }
    std::set<std::string> Look() { return LookOf(kCatchers, kPictures); }
    std::set<std::string> CupsLook() { return CloseUpLookOf(kCupsZones, kCupsPictures); }
    // A later visit: the film was seen.
    void SkipFilm() { SetFlag(kFirstEnter); }
    // An item put in its place in the open close-up, the step waited for.
    void Use(const wchar_t *item, const char *zone, int parts = 1) {
        Hold(item, parts);
        ClickInCloseUp(zone);
        // An assertion inside a helper only returns from that helper. Callers therefore wrap Use,
        // Take and Read in ASSERT_NO_FATAL_FAILURE, so a step that never settles stops the whole
        // test.
        ASSERT_NO_FATAL_FAILURE(Settle());
    }
    // A pick-up of the open close-up taken into the bar.
    void Take(const char *pickUp, const wchar_t *item) {
        ClickInCloseUp(pickUp);
        // The click alone is not enough: the item must also arrive in the bar before the step is
        // waited for.
        Receive(item);
        ASSERT_NO_FATAL_FAILURE(Settle());
    }
    // A close-up inside the open one read and put back.
    void Read(const char *opener, const char *closeUp) {
        ClickInCloseUp(opener);
        // The inner close-up needs half a second to open. Asserting on it here keeps the closing
        // click from landing in the outer close-up instead.
        Seconds(0.5f);
        ASSERT_EQ(Scene().GetOpenCloseUp(), closeUp);
        // Closing the inner close-up returns to the outer one, which stays open; the story test
        // checks this after reading the plan.
        ClickInCloseUp("CATHCER_CLOSE_CU");
        Seconds(0.5f);
    }
};

}  // namespace

// Plays the room's whole story in order, item by item, then checks every task, flag, inventory
// count and picture it should leave. It then re-enters with the hidden-object scene completed.
TEST_F(DresdenTreasuryTest, TheStoryInItsOrderMarksTasks460To476AndCountsItsParts) {
    Enter();
    // The first entry starts the film: a monolog exists and the base objects are hidden. Task 24
    // is already marked and the arrival note is already in the journal before the film runs out.
    ASSERT_NE(Scene().GetMonolog(), nullptr);
    EXPECT_TRUE(Scene().AreBaseObjectsHidden());
    EXPECT_TRUE(TaskList::IsDone(24));
    EXPECT_TRUE(NoteIn(kArrivalNote));
    ASSERT_NO_FATAL_FAILURE(WatchFilm());
    EXPECT_EQ(Remark(), L"BB_CE_DRESDEN_TREASURY_FIRST_ENTER");
    EXPECT_EQ(Look(), kFirstLook);

    // The showcase: the blueprint, the hot crystal, the brooch.
    ASSERT_NO_FATAL_FAILURE(OpenCloseUp("CATCHER_CU_SHOWCASE", kShowcaseCU));
    // The crystal setting refuses clicks until the blueprint is taken. Every other test that
    // places the crystal first sets kBlueprintTaken for this reason.
    EXPECT_FALSE(CloseUpTakes("CATHCER_ADD_HOT_CRYSTALL"));
    ASSERT_NO_FATAL_FAILURE(Take("inv_CE-JEWELRY-PINEAPPLE-BLUEPRINT_o", L"CE-JEWELRY-PINEAPPLE-BLUEPRINT"));
    ASSERT_NO_FATAL_FAILURE(Use(kCrystal, "CATHCER_ADD_HOT_CRYSTALL"));
    ASSERT_NO_FATAL_FAILURE(Take("inv_CE-PRECIOUS-BROOCH_o", L"CE-PRECIOUS-BROOCH"));
    // Taking the brooch, the last piece here, closes the close-up by itself. The eagle, cups and
    // fruits close-ups likewise close after their last pick-up.
    EXPECT_EQ(Scene().GetOpenCloseUp(), "");

    // The golden eagle: the whole wings, then the weight it drops.
    ASSERT_NO_FATAL_FAILURE(OpenCloseUp("CATCHER_CU_GOLDEN_EAGLE", kEagleCU));
    // Two parts make the whole wings. The zone test shows that one part is refused.
    ASSERT_NO_FATAL_FAILURE(Use(kWings, "CATHCER_ADD_WINGS", 2));
    ASSERT_NO_FATAL_FAILURE(Take("inv_CE-WEIGHTS_o", L"CE-WEIGHTS"));
    EXPECT_EQ(Scene().GetOpenCloseUp(), "");

    // The cups: the plan read, the elephant taken, three cups, the rapier.
    ASSERT_NO_FATAL_FAILURE(OpenCloseUp("CATCHER_CU_GOLDEN_CUPS", kCupsCU));
    ASSERT_NO_FATAL_FAILURE(Read("CATCHER_CU_PLAN", kPlanCU));
    // Reading the plan brings back the cups close-up, and journal note 39 is added.
    EXPECT_EQ(Scene().GetOpenCloseUp(), kCupsCU);
    EXPECT_TRUE(NoteIn(kPlanNote));
    ASSERT_NO_FATAL_FAILURE(Take("inv_CE-ELEPHANT-FIGURINE_o", L"CE-ELEPHANT-FIGURINE"));
    // The cups are placed small, middle, big. The latch test shows that whichever cup comes third
    // starts the latches.
    for (const wchar_t *cup : {kSmallCup, kMiddleCup, kBigCup})
        ASSERT_NO_FATAL_FAILURE(Use(cup, "CATHCER_ADD_CUPS"));
    ASSERT_NO_FATAL_FAILURE(Take("inv_CE-RAPIER_o", L"CE-RAPIER"));
    EXPECT_EQ(Scene().GetOpenCloseUp(), "");

    // The fruits: the note read, three fruits, the lockpick.
    ASSERT_NO_FATAL_FAILURE(OpenCloseUp("CATCHER_CU_FRUITS", kFruitsCU));
    ASSERT_NO_FATAL_FAILURE(Read("CATCHER_CU_NOTE", kNoteCU));
    for (const wchar_t *fruit : {kPineapple, kApple, kPear})
        ASSERT_NO_FATAL_FAILURE(Use(fruit, "CATHCER_ADD_FRUITS"));
    ASSERT_NO_FATAL_FAILURE(Take("inv_CE-GOLDEN-LOCKPICK_o", L"CE-GOLDEN-LOCKPICK"));
    EXPECT_EQ(Scene().GetOpenCloseUp(), "");

    // Tasks 460 to 475 are marked and 476 is not: the hidden-object scene has not been completed
    // yet.
    EXPECT_EQ(DoneTasks(kFirstTask, kLastTask), Location::TaskRange(kFirstTask, kLastTask - 1));
    EXPECT_EQ(Flags(), std::set<std::wstring>(kStoryFlags.begin(), kStoryFlags.end()));
    EXPECT_EQ(Look(), kDoneLook);
    // Taking the elephant and the weight each raise an inventory counter to 1. The items placed in
    // the room are all gone from the bar.
    EXPECT_EQ(GetGameInt(L"Inventory_ELEPHANT_FIGURINE_Count", 0), 1);
    EXPECT_EQ(GetGameInt(L"Inventory_WEIGHTS_Count", 0), 1);
    for (const wchar_t *used : {kCrystal, kWings, kSmallCup, kMiddleCup, kBigCup, kPineapple, kApple, kPear})
        EXPECT_FALSE(Has(used)) << NarrowString(used);
    // The room's own steps write no puzzle result.
    EXPECT_EQ(GetGameInt(kBoxState, 2), 2);

    // The hidden-object scene completed; back in the room its task is marked.
    SetGameInt(kHoComplete, 1);
    // Entering again reads kHoComplete, marks task 476, and drops CATCHER_HO from the finished
    // look.
    Enter();
    EXPECT_EQ(DoneTasks(kFirstTask, kLastTask), Location::TaskRange(kFirstTask, kLastTask));
    EXPECT_EQ(Look(), Location::LookChanged(kDoneLook, {"CATCHER_HO"}));
}

// For each paper, the task id is the one the hint reports while that paper is open: 465 for the
// plan and 471 for the note. Closing the paper marks that task.
TEST_F(DresdenTreasuryTest, WhileAPaperIsOpenTheHintPointsAtItsCloserWhichMarksItRead) {
    struct Case {
        const char *opener, *closeUp, *paperOpener, *paper;
        int task;
    } cases[] = {
        {"CATCHER_CU_GOLDEN_CUPS", kCupsCU, "CATCHER_CU_PLAN", kPlanCU, 465},
        {"CATCHER_CU_FRUITS", kFruitsCU, "CATCHER_CU_NOTE", kNoteCU, 471},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.paper);
        // Each case starts from a fresh story with the film already seen, so the entry goes
        // straight to the room.
        FreshStory();
        SkipFilm();
        Enter();
        ASSERT_NO_FATAL_FAILURE(OpenCloseUp(c.opener, c.closeUp));
        ClickInCloseUp(c.paperOpener);
        Seconds(0.5f);
        ASSERT_EQ(Scene().GetOpenCloseUp(), c.paper);
        bool has = false;
        FPoint target;
        // GetHintTarget fills has and target. The target must be the closer's own position, not
        // the hint's fallback point in the middle of the screen.
        EXPECT_TRUE(Scene().GetHintTarget(has, target));
        EXPECT_EQ(Tasks().GetLastHintId(), c.task);
        EXPECT_TRUE(has);
        const BaseGameObj *closer = CloseUpObject("CATHCER_CLOSE_CU");
        ASSERT_NE(closer, nullptr);
        EXPECT_EQ(target, FPoint(closer->GetX(), closer->GetY()));
        EXPECT_NE(target, FPoint(HintObj::kMiddleX, HintObj::kMiddleY));
        ClickInCloseUp("CATHCER_CLOSE_CU");
        Seconds(0.5f);
        EXPECT_TRUE(Done(c.task));
    }
}

// Each case sets a checkpoint's flags before entering and checks the room rebuilt from them. gone
// and added are given relative to kFirstLook. An empty cupsLook means the cups close-up shows
// nothing from its lists.
TEST_F(DresdenTreasuryTest, TheRoomIsRebuiltFromItsFlagsAtEachCheckpoint) {
    struct Case {
        const char *what;
        std::vector<const wchar_t *> flags;
        std::vector<std::string> gone, added;  // of the first look
        std::set<std::string> cupsLook;        // the cups opened; empty: they cannot be
    } cases[] = {
        {"the blueprint taken, the plan read",
         {kBlueprintTaken, kPlanRead},
         {"CE-DresdenTreasury_blueprint_f", "CE-DresdenTreasury_plan_f"},
         {},
         {"CATHCER_ADD_CUPS", "CE-DresdenTreasury-GoldenCupsCU_latch1_f", "CE-DresdenTreasury-GoldenCupsCU_latch2_f",
          "CE-DresdenTreasury-GoldenCupsCU_latch3_f"}},
        {"left during the glass's melting, two cups placed, the wings in",
         {kBlueprintTaken, kCrystalAdded, kPlanRead, kSmallCupAdded, kBigCupAdded, kWingsAdded},
         {"CE-DresdenTreasury_blueprint_f", "CE-DresdenTreasury_plan_f", "CE-DresdenTreasury_showcase-closed_f",
          "CE-DresdenTreasury_weight_f"},
         {"CE-DresdenTreasury_showcase-open_f", "CE-DresdenTreasury_warm-crystal_f", "CE-DresdenTreasury_cup_f",
          "CE-DresdenTreasury_cup1_f", "CE-DresdenTreasury_left-wing_f", "CE-DresdenTreasury_right-wing_f",
          "CE-DresdenTreasury_weight-dropped_f"},
         {"CATHCER_ADD_CUPS", "CE-DresdenTreasury-GoldenCupsCU_small-cup_f",
          "CE-DresdenTreasury-GoldenCupsCU_big-cup_f", "CE-DresdenTreasury-GoldenCupsCU_latch1_f",
          "CE-DresdenTreasury-GoldenCupsCU_latch2_f", "CE-DresdenTreasury-GoldenCupsCU_latch3_f"}},
        {"the rapier taken, the elephant not; the weight taken",
         {kPlanRead, kSmallCupAdded, kMiddleCupAdded, kBigCupAdded, kRapierTaken, kRapierPickedUp, kWingsAdded,
          kWeightTaken, kWeightPickedUp},
         {"CATCHER_CU_GOLDEN_EAGLE", "CE-DresdenTreasury_plan_f", "CE-DresdenTreasury_rapier_f",
          "CE-DresdenTreasury_weight_f"},
         {"CE-DresdenTreasury_cup_f", "CE-DresdenTreasury_cup2_f", "CE-DresdenTreasury_cup1_f",
          "CE-DresdenTreasury_left-wing_f", "CE-DresdenTreasury_right-wing_f"},
         {"CE-DresdenTreasury-GoldenCupsCU_small-cup_f", "CE-DresdenTreasury-GoldenCupsCU_Intermediate-cup_f",
          "CE-DresdenTreasury-GoldenCupsCU_big-cup_f"}},
        {"the note read and the fruits placed, the lockpick not taken",
         {kNoteRead, kAnanasAdded, kAppleAdded, kPeachAdded},
         {"CE-DresdenTreasury_note_f"},
         {"CE-DresdenTreasury_ananas_f", "CE-DresdenTreasury_apple_f", "CE-DresdenTreasury_peach_f",
          "CE-DresdenTreasury_open-pumpkin_f", "CE-DresdenTreasury_lockpick_f"},
         {"CATCHER_CU_PLAN", "CE-DresdenTreasury-GoldenCupsCU_latch1_f", "CE-DresdenTreasury-GoldenCupsCU_latch2_f",
          "CE-DresdenTreasury-GoldenCupsCU_latch3_f", "CE-DresdenTreasury-GoldenCupsCU_plan_f"}},
    };
    // Case two, for example: the crystal is in but the brooch is not taken, so the showcase is
    // drawn open with the warm crystal. Wings in with the weight still there shows weight-dropped
    // instead of weight. Small and big cups give cup_f and cup1_f; case three adds cup2_f for the
    // middle cup.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        FreshStory();
        SkipFilm();
        SetFlags(c.flags);
        Enter();
        // No film, since kFirstEnter is set. No task is marked by the rebuild itself, and the
        // mouse layer is 0, so no step animation is left running even at the melting checkpoint.
        EXPECT_EQ(Scene().GetMonolog(), nullptr);
        EXPECT_EQ(Look(), Location::LookChanged(kFirstLook, c.gone, c.added));
        EXPECT_TRUE(DoneTasks(kFirstTask, kLastTask).empty());
        EXPECT_EQ(Scene().GetMouseLayer(), 0);
        // In case four the plan is unread, so the cups close-up shows the plan zone and picture
        // with all three latches and no cup zone. Case one, with the plan read, shows the cup zone
        // instead.
        ASSERT_NO_FATAL_FAILURE(OpenCloseUp("CATCHER_CU_GOLDEN_CUPS", kCupsCU));
        EXPECT_EQ(CupsLook(), c.cupsLook);
        // The rapier takes the mouse only while the three cups are in and it is still there.
        EXPECT_EQ(CloseUpMouseOn("inv_CE-RAPIER_o"),
                  Flag(kSmallCupAdded) && Flag(kMiddleCupAdded) && Flag(kBigCupAdded) && !Flag(kRapierTaken));
    }
}

// With every story flag already true, entry runs no film, marks no task and draws kDoneLook. Only
// the box and the hidden-object zones remain.
TEST_F(DresdenTreasuryTest, WithEveryFlagTrueOnlyTheBoxAndTheHuntAreLeft) {
    SkipFilm();
    SetFlags(kStoryFlags);
    Enter();
    EXPECT_EQ(Scene().GetMonolog(), nullptr);
    EXPECT_FALSE(Scene().AreBaseObjectsHidden());
    EXPECT_EQ(Look(), kDoneLook);
    EXPECT_TRUE(DoneTasks(kFirstTask, kLastTask).empty());
    EXPECT_EQ(Scene().GetMouseLayer(), 0);
}

// Runs the film to its end in one pass and skips it with a click in the other. Both paths must
// leave the same room, ambience, remark and faded-out movie.
TEST_F(DresdenTreasuryTest, TheFilmRunOutOrSkippedEndsInTheSameRoom) {
    for (const bool skipped : {false, true}) {
        SCOPED_TRACE(skipped ? "skipped" : "run out");
        FreshStory();
        Enter();
        ASSERT_NE(Scene().GetMonolog(), nullptr);
        // The film's first line appears soon after entry, within RunUntil's limit of 2.
        ASSERT_TRUE(RunUntil([&] { return Scene().GetMonolog()->IsLineShowing(); }, 2));
        EXPECT_EQ(Scene().GetMonolog()->GetCurrentLineKey(), L"TT_CE_DRESDEN_TREASURY_FIRST_ENTER");
        MovieObj *movie = Scene().GetMovie("firstEnterTreasury_MOVIE");
        ASSERT_NE(movie, nullptr);
        // While the film plays it holds mouse layer 1 and its own ambience track. kFirstEnter is
        // already set and the arrival note is marked new.
        EXPECT_EQ(movie->GetMouseLayer(), 1);
        EXPECT_EQ(XmlScene::GetAmbiencePath(), L"Res/Sounds/Music/ambients_video/firstEnterTreasury.ogg");
        EXPECT_TRUE(Flag(kFirstEnter));
        EXPECT_EQ(JournalSystem::GetNoteState(kArrivalNote), JournalSystem::NoteNew);
        if (skipped)
            Scene().GetMonolog()->SimulateClick();
        ASSERT_NO_FATAL_FAILURE(WatchFilm());
        EXPECT_FALSE(Scene().AreBaseObjectsHidden());
        EXPECT_EQ(XmlScene::GetAmbiencePath(), kInterior);
        EXPECT_EQ(Remark(), L"BB_CE_DRESDEN_TREASURY_FIRST_ENTER");
        EXPECT_EQ(Look(), kFirstLook);
        // 0.6 s after the film ends, the movie object has faded to alpha 0 and holds no video.
        Seconds(0.6f);
        EXPECT_EQ(movie->GetAlpha(), 0);
        EXPECT_FALSE(movie->HasVideo());
    }
    // This entry follows the loop's last pass, which set kFirstEnter, so the film does not start
    // again and input stays on layer 0.
    Enter();
    EXPECT_EQ(Scene().GetMonolog(), nullptr);
    EXPECT_EQ(Scene().GetMouseLayer(), 0);
}

// Times the showcase after the crystal goes in. The closed glass stays opaque up to 1.45 s and is
// fading by 1.65 s, and input comes back at 1.75 s, when the brooch can be taken.
TEST_F(DresdenTreasuryTest, TheShowcaseGlassMeltsFromOneAndAHalfSecondsAndInputComesBackAtOneSeventyFive) {
    SkipFilm();
    SetFlag(kBlueprintTaken);
    Enter();
    ASSERT_NO_FATAL_FAILURE(OpenCloseUp("CATCHER_CU_SHOWCASE", kShowcaseCU));
    // The brooch lies behind the glass until it melts.
    ClickInCloseUp("inv_CE-PRECIOUS-BROOCH_o");
    Seconds(0.3f);
    EXPECT_FALSE(Flag(kBroochTaken));
    Hold(kCrystal);
    ClickInCloseUp("CATHCER_ADD_HOT_CRYSTALL");
    // The sound and task 461 come at the click itself. Mouse layer 1 then blocks input while the
    // glass melts.
    EXPECT_TRUE(IsSfxPlaying("CE-DresdenTreasury/insert_hot_crystal"));
    EXPECT_TRUE(Done(461));
    EXPECT_EQ(Scene().GetMouseLayer(), 1);
    Seconds(1.45f);
    EXPECT_EQ(CloseUpAlpha("CE-DresdenTreasury-ShowcaseCU_closed_f"), 255);
    EXPECT_EQ(CloseUpAlpha("CE-DresdenTreasury-ShowcaseCU_crystal-warmingup_f"), 0);
    Seconds(0.2f);
    EXPECT_LT(CloseUpAlpha("CE-DresdenTreasury-ShowcaseCU_closed_f"), 255);
    // StepDone waits until 1.75 s and checks that the step has ended there.
    ASSERT_NO_FATAL_FAILURE(StepDone(1.75f));
    ASSERT_NO_FATAL_FAILURE(Take("inv_CE-PRECIOUS-BROOCH_o", L"CE-PRECIOUS-BROOCH"));
    EXPECT_EQ(Scene().GetOpenCloseUp(), "");
    // Once the brooch is taken, the showcase zone in the room stops taking clicks.
    EXPECT_FALSE(Takes("CATCHER_CU_SHOWCASE"));
}

// Starts with two cups placed and places the middle cup third. The latches then fade one after
// another, the rapier becomes clickable, and the cup zone closes.
TEST_F(DresdenTreasuryTest, TheThirdCupReleasesTheLatchesOneByOneEvenOnALaterVisit) {
    SkipFilm();
    SetFlags({kPlanRead, kSmallCupAdded, kBigCupAdded});
    Enter();
    ASSERT_NO_FATAL_FAILURE(OpenCloseUp("CATCHER_CU_GOLDEN_CUPS", kCupsCU));
    EXPECT_FALSE(CloseUpMouseOn("inv_CE-RAPIER_o"));
    Hold(kMiddleCup);
    ClickInCloseUp("CATHCER_ADD_CUPS");
    EXPECT_TRUE(Done(468));
    EXPECT_EQ(Scene().GetMouseLayer(), 1);
    // Latch 1 starts to fade at 0.25 s, latch 2 at 1.05 s, latch 3 at 1.35 s; input back at 1.65 s.
    struct Moment {
        float at;
        int latchesUntouched;
        int layer;
    } moments[] = {{0.15f, 3, 1}, {0.65f, 2, 1}, {1.2f, 1, 1}, {1.5f, 0, 1}, {1.8f, 0, 0}};
    // The clock is cumulative: each moment advances only the gap from the last one. From the 0.02
    // s start the first step is 0.13 s and the second is 0.65 − 0.15 = 0.5 s. At 0.65 s only latch
    // 1 has begun fading, so two remain untouched.
    float now = 0.02f;
    for (const Moment &m : moments) {
        SCOPED_TRACE(m.at);
        Seconds(m.at - now);
        now = m.at;
        // A latch counts as untouched only at alpha exactly 255. A latch that has begun fading,
        // even slightly, no longer counts.
        int untouched = 0;
        for (const char *latch :
             {"CE-DresdenTreasury-GoldenCupsCU_latch1_f", "CE-DresdenTreasury-GoldenCupsCU_latch2_f",
              "CE-DresdenTreasury-GoldenCupsCU_latch3_f"})
            untouched += CloseUpAlpha(latch) == 255;
        EXPECT_EQ(untouched, m.latchesUntouched);
        EXPECT_EQ(Scene().GetMouseLayer(), m.layer);
    }
    // After the latches, the rapier takes the mouse and the cup zone no longer takes clicks.
    EXPECT_TRUE(CloseUpMouseOn("inv_CE-RAPIER_o"));
    EXPECT_FALSE(CloseUpTakes("CATHCER_ADD_CUPS"));
    ASSERT_NO_FATAL_FAILURE(Take("inv_CE-RAPIER_o", L"CE-RAPIER"));
    // The elephant still stands there: the close-up stays open, the taken rapier off the mouse.
    EXPECT_EQ(Scene().GetOpenCloseUp(), kCupsCU);
    EXPECT_FALSE(CloseUpMouseOn("inv_CE-RAPIER_o"));
}

// The lockpick is hidden until the pumpkin opens. Placing the third fruit marks task 473 at once,
// but the pumpkin picture is still at alpha 0 at 0.95 s.
TEST_F(DresdenTreasuryTest, TheThirdFruitOpensThePumpkinAfterOnePointZeroFiveSeconds) {
    SkipFilm();
    SetFlags({kNoteRead, kAnanasAdded, kPeachAdded});
    Enter();
    ASSERT_NO_FATAL_FAILURE(OpenCloseUp("CATCHER_CU_FRUITS", kFruitsCU));
    EXPECT_EQ(CloseUpAlpha("inv_CE-GOLDEN-LOCKPICK_o"), 0);
    Hold(kApple);
    ClickInCloseUp("CATHCER_ADD_FRUITS");
    EXPECT_TRUE(Done(473));
    Seconds(0.95f);
    EXPECT_EQ(CloseUpAlpha("CE-DresdenTreasury-FruitsCU_open-pumpkin_f"), 0);
    // At 1.05 s the step ends and the opening sound plays. 0.3 s later the pumpkin and the
    // lockpick are at full alpha, and the fruit zone no longer takes clicks.
    ASSERT_NO_FATAL_FAILURE(StepDone(1.05f));
    EXPECT_TRUE(IsSfxPlaying("CE-DresdenTreasury/open_fruit"));
    Seconds(0.3f);
    EXPECT_EQ(CloseUpAlpha("CE-DresdenTreasury-FruitsCU_open-pumpkin_f"), 255);
    EXPECT_EQ(CloseUpAlpha("inv_CE-GOLDEN-LOCKPICK_o"), 255);
    EXPECT_FALSE(CloseUpTakes("CATHCER_ADD_FRUITS"));
}

// Each puzzle state the room first sees writes a log flag, and some also write picture flags.
// Those flags, not the current state, decide how the box is drawn.
TEST_F(DresdenTreasuryTest, TheBoxIsDrawnByThePuzzleStatesAsFirstSeen) {
    const wchar_t *const seenFlags[] = {L"CE-DresdenTreasury-boxMG_log_GAME_NOT_STARTED",
                                        L"CE-DresdenTreasury-boxMG_log_GAME_IN_PROCESS",
                                        L"CE-DresdenTreasury-boxMG_log_GAME_WIN_NOT_COMPLETE_WITHOUT_INVENTORY",
                                        L"CE-DresdenTreasury-boxMG_log_GAME_WIN_NOT_COMPLETE_WITH_INVENTORY",
                                        L"CE-DresdenTreasury-boxMG_log_GAME_WIN"};
    const wchar_t *const pictureFlags[] = {kBoxActivated, kBoxWithInventory, kBoxWon};
    // Reading the cases: 2 writes the not-started log, 0 the in-process log and kBoxActivated, 3
    // and 4 the two unfinished wins (4 also writes kBoxWithInventory), and 1 the win and kBoxWon.
    // Case three, {0, 2}, still draws only open and anchor after going back to 2, because
    // activation was already recorded.
    struct Case {
        const char *what;
        std::vector<int> states;  // the puzzle's state at each entry, in order
        std::set<std::string> box;
        bool wayOn;
        std::set<std::wstring> flags;  // bookkeeping and picture flags written
    } cases[] = {
        {"not started", {2}, {"closed", "open", "anchor"}, true, {seenFlags[0]}},
        {"playing", {2, 0}, {"open", "anchor"}, true, {seenFlags[0], seenFlags[1], kBoxActivated}},
        {"back to waiting after playing", {0, 2}, {"open", "anchor"}, true,
         {seenFlags[0], seenFlags[1], kBoxActivated}},
        {"won without the inventory", {0, 3}, {"open", "anchor"}, true, {seenFlags[1], seenFlags[2], kBoxActivated}},
        {"won with the inventory left", {0, 4}, {"anchor"}, true,
         {seenFlags[1], seenFlags[3], kBoxActivated, kBoxWithInventory}},
        {"solved", {0, 4, 1}, {}, false,
         {seenFlags[1], seenFlags[3], seenFlags[4], kBoxActivated, kBoxWithInventory, kBoxWon}},
        {"solved at once", {1}, {}, false, {seenFlags[4], kBoxWon}},
        {"an unknown state", {7}, {"closed", "open", "anchor"}, true, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        FreshStory();
        SkipFilm();
        // The state is set before each entry, so the room sees the states one by one, in order.
        for (int state : c.states) {
            SetGameInt(kBoxState, state);
            Enter();
        }
        std::set<std::string> box;
        for (const char *part : {"closed", "open", "anchor"}) {
            // "anchor" maps to CE-DresdenTreasury_anchor_f. The other parts map to mg-closed_f and
            // mg-open_f.
            const std::string picture = std::string("CE-DresdenTreasury_") +
                                        (std::string(part) == "anchor" ? "anchor_f" : "mg-" + std::string(part) + "_f");
            if (Alpha(picture) > 0)
                box.insert(part);
        }
        EXPECT_EQ(box, c.box);
        EXPECT_EQ(Takes("CATCHER_MG"), c.wayOn);
        // Log flags and picture flags are gathered into one set, so a flag written by mistake, or
        // one left out, fails the comparison.
        std::set<std::wstring> written = FlagsOf(seenFlags);
        const std::set<std::wstring> pictures = FlagsOf(pictureFlags);
        written.insert(pictures.begin(), pictures.end());
        EXPECT_EQ(written, c.flags);
    }
}

// 0 means not completed. Both 1 and 5 must mark task 476 and take CATCHER_HO out of use on the
// first visit and again on the second.
TEST_F(DresdenTreasuryTest, TheHiddenObjectSceneIsMarkedOnEveryEntryOnceCompleted) {
    for (const int complete : {0, 1, 5}) {
        SCOPED_TRACE(complete);
        FreshStory();
        SkipFilm();
        SetGameInt(kHoComplete, complete);
        for (int visit = 0; visit < 2; ++visit) {
            Enter();
            EXPECT_EQ(Done(476), complete != 0);
            EXPECT_EQ(Takes("CATCHER_HO"), complete == 0);
        }
    }
}

// Each case holds an item, or nothing, over a zone and checks the answer, the flag written, the
// sound, what is left in hand and how many tasks are marked.
TEST_F(DresdenTreasuryTest, EachZoneAnswersTheRightItemAnEmptyHandAndAWrongItem) {
    struct Case {
        const char *what;
        std::vector<const wchar_t *> flags;
        const char *opener, *closeUp, *zone;
        const wchar_t *held;  // null: an empty hand
        int parts;
        // The empty string means no answer is expected, "bubble" means the wrong-item bubble, and
        // any other value is the remark key expected.
        const wchar_t *answer;     // "" none, "bubble" the wrong-item bubble
        const wchar_t *flagAfter;  // the flag the step writes, or null
        const char *sound;         // the sound it plays, or null
    } cases[] = {
        {"crystal setting, the crystal", {kBlueprintTaken}, "CATCHER_CU_SHOWCASE", kShowcaseCU,
         "CATHCER_ADD_HOT_CRYSTALL", kCrystal, 1, L"", kCrystalAdded, "CE-DresdenTreasury/insert_hot_crystal"},
        {"crystal setting, empty hand", {kBlueprintTaken}, "CATCHER_CU_SHOWCASE", kShowcaseCU,
         "CATHCER_ADD_HOT_CRYSTALL", nullptr, 1, L"BB_CE_DRESDEN_TREASURY_SHOWCASE_CU_ADD_CRYSTAL", nullptr, nullptr},
        {"crystal setting, a cup", {kBlueprintTaken}, "CATCHER_CU_SHOWCASE", kShowcaseCU,
         "CATHCER_ADD_HOT_CRYSTALL", kSmallCup, 1, L"bubble", nullptr, nullptr},
        {"eagle, the whole wings", {}, "CATCHER_CU_GOLDEN_EAGLE", kEagleCU, "CATHCER_ADD_WINGS", kWings, 2, L"",
         kWingsAdded, "CE-DresdenTreasury/insert_wings_eagle"},
        {"eagle, one wing", {}, "CATCHER_CU_GOLDEN_EAGLE", kEagleCU, "CATHCER_ADD_WINGS", kWings, 1, L"bubble",
         nullptr, nullptr},
        {"eagle, empty hand", {}, "CATCHER_CU_GOLDEN_EAGLE", kEagleCU, "CATHCER_ADD_WINGS", nullptr, 1,
         L"BB_CE_DRESDEN_TREASURY_GOLDEN_EAGLE_CU_ADD_WINGS", nullptr, nullptr},
        {"cups, the small cup", {kPlanRead}, "CATCHER_CU_GOLDEN_CUPS", kCupsCU, "CATHCER_ADD_CUPS", kSmallCup, 1, L"",
         kSmallCupAdded, "CE-DresdenTreasury/insert_trophey"},
        {"cups, the big cup", {kPlanRead}, "CATCHER_CU_GOLDEN_CUPS", kCupsCU, "CATHCER_ADD_CUPS", kBigCup, 1, L"",
         kBigCupAdded, "CE-DresdenTreasury/insert_trophey"},
        {"cups, empty hand", {kPlanRead}, "CATCHER_CU_GOLDEN_CUPS", kCupsCU, "CATHCER_ADD_CUPS", nullptr, 1,
         L"BB_CE_DRESDEN_TREASURY_GOLDEN_CUPS_CU_ADD_CUPS", nullptr, nullptr},
        {"cups, a fruit", {kPlanRead}, "CATCHER_CU_GOLDEN_CUPS", kCupsCU, "CATHCER_ADD_CUPS", kApple, 1, L"bubble",
         nullptr, nullptr},
        {"fruits, the pear", {kNoteRead}, "CATCHER_CU_FRUITS", kFruitsCU, "CATHCER_ADD_FRUITS", kPear, 1, L"",
         kPeachAdded, "CE-DresdenTreasury/insert_gold_fruit"},
        {"fruits, the pineapple", {kNoteRead}, "CATCHER_CU_FRUITS", kFruitsCU, "CATHCER_ADD_FRUITS", kPineapple, 1,
         L"", kAnanasAdded, "CE-DresdenTreasury/insert_gold_fruit"},
        {"fruits, empty hand", {kNoteRead}, "CATCHER_CU_FRUITS", kFruitsCU, "CATHCER_ADD_FRUITS", nullptr, 1,
         L"BB_CE_DRESDEN_TREASURY_FRUITS_CU_ADD_FRUITS", nullptr, nullptr},
        {"fruits, a cup", {kNoteRead}, "CATCHER_CU_FRUITS", kFruitsCU, "CATHCER_ADD_FRUITS", kMiddleCup, 1,
         L"bubble", nullptr, nullptr},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        FreshStory();
        SkipFilm();
        SetFlags(c.flags);
        Enter();
        ASSERT_NO_FATAL_FAILURE(OpenCloseUp(c.opener, c.closeUp));
        // With a null item the click is made with an empty hand.
        if (c.held)
            Hold(c.held, c.parts);
        ClickInCloseUp(c.zone);
        if (c.sound) {
            EXPECT_TRUE(IsSfxPlaying(c.sound));
        }
        // The answer needs 0.3 s to show before ExpectAnswer can see it.
        Seconds(0.3f);
        ExpectAnswer(c.answer);
        ASSERT_NO_FATAL_FAILURE(Settle());
        // The expected flags are the preset ones plus the one the accepted step writes.
        std::set<std::wstring> flags(c.flags.begin(), c.flags.end());
        if (c.flagAfter)
            flags.insert(c.flagAfter);
        EXPECT_EQ(Flags(), flags);
        if (c.held) {
            // The held item stays only when the zone refuses it.
            EXPECT_EQ(Has(c.held), c.flagAfter == nullptr);
        }
        // An accepted step marks exactly one of this room's tasks; a refusal marks none.
        EXPECT_EQ(DoneTasks(kFirstTask, kLastTask).size(), c.flagAfter ? 1u : 0u);
        PutBack();
    }
}

namespace {

// The treasury with its film and the eagle's animation gone from its descriptions.
class DresdenTreasuryWithoutAnimationsTest : public DresdenTreasuryTest {
protected:
    // The lookups of what is gone report it; nothing else may fail.
    DresdenTreasuryWithoutAnimationsTest() : DresdenTreasuryTest({"no sound", "rror", "MessageBox"}) {}

    // After the base setup, this cuts the self-closing MovieObj element from the room's
    // description and the VertexAnimObj element from the eagle close-up's. Each pattern also takes
    // the whitespace before the element.
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(DresdenTreasuryTest::SetUp());
        const std::string folder = "Res/Scenes/CE-DresdenTreasury/";
        ASSERT_NO_FATAL_FAILURE(CutFromDataFile(folder + "scene_base.xml", R"(\s*<MovieObj [^>]*/>)"));
        ASSERT_NO_FATAL_FAILURE(CutFromDataFile(folder + "closeups/" + kEagleCU + "/scene_base.xml",
                                                R"(\s*<VertexAnimObj [^>]*/>)"));
    }
};

}  // namespace

// With the film and the eagle's animation cut out, the film ends at once with one log line and
// leaves the room as it would after the film. The wings then give the weight without the drop: one
// log line, input back within 0.6 s, and the weight at full alpha ready to be taken.
TEST_F(DresdenTreasuryWithoutAnimationsTest, TheFilmAndTheEaglesDropEndAtOnceWithALogLine) {
    Enter();
    ASSERT_TRUE(RunUntil([&] { return Scene().GetMonolog() == nullptr; }, 2));
    EXPECT_EQ(LogLinesWith("the movie \"firstEnterTreasury_MOVIE\" cannot play"), 1);
    ASSERT_NO_FATAL_FAILURE(Settle());
    EXPECT_FALSE(Scene().AreBaseObjectsHidden());
    EXPECT_EQ(XmlScene::GetAmbiencePath(), kInterior);
    EXPECT_EQ(Remark(), L"BB_CE_DRESDEN_TREASURY_FIRST_ENTER");

    ASSERT_NO_FATAL_FAILURE(OpenCloseUp("CATCHER_CU_GOLDEN_EAGLE", kEagleCU));
    Hold(kWings, 2);
    ClickInCloseUp("CATHCER_ADD_WINGS");
    Seconds(0.6f);
    EXPECT_EQ(LogLinesWith("the animation \"TreasuryEagleWeight_VAO\""), 1);
    EXPECT_EQ(Scene().GetMouseLayer(), 0);
    EXPECT_EQ(CloseUpAlpha("inv_CE-WEIGHTS_o"), 255);
    ASSERT_NO_FATAL_FAILURE(Take("inv_CE-WEIGHTS_o", L"CE-WEIGHTS"));
    EXPECT_EQ(Scene().GetOpenCloseUp(), "");
}

}  // namespace DresdenTreasuryTests
