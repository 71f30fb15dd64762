// The cellar under the burned pavilion played in the game over the generated tree: the servant, the craft box with
// its hand-over of the two boxes, the violet light, the trade-symbol box, the secretaire and the safe in story
// order with the tasks and keys they write; the answers of every zone to the wrong hand; the cellar rebuilt from
// its flags; the hatch puzzle's state read back on entry; the timed steps; a reload inside the craft box's step.
#include <gtest/gtest.h>

#include <regex>
#include <set>
#include <string>
#include <vector>

#include "LocationFixture.h"
#include "core/Strings.h"
#include "game/content/bonus_chapter/CE_PavilionCellar.h"
#include "game/guidance/Map.h"
#include "game/guidance/TaskList.h"
#include "game/hud/CorvamereBoxBtn.h"
#include "game/hud/LightBox.h"
#include "objects/CutSceneMonolog.h"
#include "objects/Sprite.h"
#include "player/GameState.h"

namespace PavilionCellarTests {

using namespace Vesk;

namespace {

// Drives CE_PavilionCellar through LocationTest: each test clears or presets profile flags and
// game values, enters the cellar, clicks catchers in the scene or its close-ups and then compares
// what is visible, which tasks are done and which flags are set. The Play helpers share one
// profile and must run in story order, since each one starts from the items and flags the one
// before it leaves. The table tests instead clear the profile for every case and write only the
// flags a checkpoint would hold. Look, Flags and the close-up variants turn scene state into sets,
// so a whole state compares in one expectation.
const char kCellar[] = "CE-PavilionCellar";
const char kServantCU[] = "CE-PavilionCellar-ServantCU";
const char kCraftboxCU[] = "CE-PavilionCellar-CraftboxCU";
const char kBoxCU[] = "CE-PavilionCellar-BoxCU";
const char kPlansCU[] = "CE-PavilionCellar-ExhibitionPlansCU";
const char kSafeCU[] = "CE-PavilionCellar-SafeCU";
const char kHatchWay[] = "CATHCER_TELEPORT_PAVILION_CELLAR_HATCH_MG";
const char kSquareWay[] = "CATHCER_TELEPORT_NOYMARKET_SQUARE";
const wchar_t kHatchState[] = L"CE-PavilionCellar-HatchMG_GAME_STATE";
const wchar_t kItemOnItem[] = L"bb_i_can't_use_item_on_item";

// The fourteen flags the story writes, from the servant's talk to the deactivator; the first test
// expects every one set after the six Play helpers, and the rebuild test uses the full list as its
// last checkpoint.
const wchar_t *const kStoryFlags[] = {
    L"Pm_Servant_IsEmpTalk",  L"Pm_Servant_IsItemTaken",  L"Pm_Craftbox_IsLockUsed", L"Pm_Craftbox_IsBoxTaken",
    L"Pm_Box_IsSymbolUsed",   L"Pm_Box_IsTurtleTaken",    L"Pm_Plans_IsOpenerUsed",  L"Pm_Plans_IsBoxOpened",
    L"Pm_Plans_IsWingTaken",  L"Pm_Plans_IsDresdenTaken", L"Pm_Plans_IsStoneTaken",  L"Pm_Safe_IsOpenerUsed",
    L"Pm_Safe_IsElephantTaken", L"Pm_Safe_IsDeactivator"};

// Catchers that Look checks; the hatch and square ways are among them, so the exits are part of
// every compared look.
const std::vector<const char *> kCatchers = {"CATCHER_CU_SERVANT", "CATCHER_CU_CRAFTBOX", "CATCHER_CU_BOX",
                                             "CATCHER_CU_EXHIBITION_PLANS", "CATCHER_CU_SAFE", "CATHCER_LIGHT",
                                             kHatchWay, kSquareWay};
// Pictures that Look checks: the servant's two poses, the hatch plate, the cover, the light and
// every item or open state the cellar can show.
const std::vector<const char *> kPictures = {
    "EMPLOYEE_SCENE_IDLE_VAO",
    "EMPLOYEE_GIVE_IDLE_VAO",
    "PLATE_CELLAR_VAO",
    "CE-PavilionCellar_cover_f",
    "CE-PavilionCellar_blue-light_lm2",
    "CE-PavilionCellar_patch-without-clasps_f",
    "CE-PavilionCellar_craft-box_f",
    "CE-PavilionCellar_open-box_f",
    "CE-PavilionCellar_CE-GOLDEN-TURTLE_o",
    "CE-PavilionCellar_open-secretaire_f",
    "CE-PavilionCellar_CE-EXHIBITION-MAP_o",
    "CE-PavilionCellar_CE-BIRD-WING_o",
    "CE-PavilionCellar_CE-DRESDEN-EMBLEM-BLUEPRINT_o",
    "CE-PavilionCellar_CE-MOTLEY-STONE_o",
    "CE-PavilionCellar_open-safe_f",
    "CE-PavilionCellar_CE-SAFE-DISK_o",
    "CE-PavilionCellar_CE-ELEPHANT-FIGURINE_o",
    "CE-PavilionCellar_CE-TRAP-DEACTIVATOR_o"};

// Fixture for the cellar scene; each Play helper wraps one story step, so a test can stop at any
// point through ASSERT_NO_FATAL_FAILURE.
class PavilionCellarTest : public Location::LocationTest<CE_PavilionCellar> {
protected:
    // Builds the scene with Location::kStoryReports as its report list; the plate-less fixture
    // below passes its own list instead.
    PavilionCellarTest() : LocationTest(kCellar, Location::kStoryReports) {}

    // The members of kStoryFlags that are currently set, as a set, so it compares against an
    // expected subset regardless of order.
    std::set<std::wstring> Flags() { return FlagsOf(kStoryFlags); }
    // The listed catchers and pictures reduced to one set of names, compared whole against a
    // checkpoint's expected look.
    std::set<std::string> Look() { return LookOf(kCatchers, kPictures); }
    // A talk is running exactly while the scene holds a monolog.
    bool Talking() { return Scene().GetMonolog() != nullptr; }
    // Puts the item in hand, clicks the zone and expects the item to leave the inventory before
    // the scene finishes its reaction; a zone that refuses the item fails at the EXPECT_FALSE.
    void UseIn(const char *zone, const wchar_t *item) {
        Hold(item);
        ClickInCloseUp(zone);
        EXPECT_FALSE(Has(item)) << NarrowString(item);
        Settle();
    }
    // Clicks the zone and expects the item to arrive through Receive, then settles so the next
    // step starts from a still scene.
    void TakeIn(const char *zone, const wchar_t *item) {
        ClickInCloseUp(zone);
        Receive(item);
        Settle();
    }
    // The hand-over counts as complete only when all three hold: the cube's game bool, the light
    // box taken, and the box button enabled; the craft box tests use it to see the hand-over both
    // pending and done.
    bool BoxesHandedOver() {
        return GetGameBool(L"isJeweleryCubeTaked", false) && Scene().mLightBox && Scene().mLightBox->IsTaken() &&
               CorvamereBoxBtn::IsBoxEnabled();
    }

    void PlayServant() {
        ASSERT_NO_FATAL_FAILURE(OpenCloseUp("CATCHER_CU_SERVANT", kServantCU));
        ClickInCloseUp("CATHCER_SERVANT_ACTIONS");
        ASSERT_TRUE(Talking());
        EXPECT_EQ(Scene().GetMonolog()->GetCurrentLineKey(), L"TT_CE_PAVILIONCELLAR_EMPLOYEE_SPEACH");
        // Task 22 is already done at the first line of the speech, before the talk is clicked
        // through.
        EXPECT_TRUE(TaskList::IsDone(22));
        ASSERT_NO_FATAL_FAILURE(ClickThroughTalk([&] { return Talking(); }));
        Settle();
        // After the talk the servant shows his give pose and the close-up's unconscious picture is
        // hidden; taking the plate then hides the give pose too.
        EXPECT_TRUE(Shown("EMPLOYEE_GIVE_IDLE_VAO"));
        EXPECT_EQ(CloseUpAlpha("EMPLOYEE_UNCONSCIOUSNESS_VAO"), 0);
        TakeIn("CATHCER_SERVANT_ACTIONS", L"CE-PATTERNED-PLATE");
        EXPECT_EQ(Alpha("EMPLOYEE_GIVE_IDLE_VAO"), 0);
        CloseCloseUp();
    }
    // Uses the plate from PlayServant; ends with the close-up closed and the craft box catcher no
    // longer taking input.
    void PlayCraftbox() {
        ASSERT_NO_FATAL_FAILURE(OpenCloseUp("CATCHER_CU_CRAFTBOX", kCraftboxCU));
        UseIn("CATHCER_CRAFTBOX_ACTIONS", L"CE-PATTERNED-PLATE");
        EXPECT_EQ(Alpha("CE-PavilionCellar_patch-without-clasps_f"), 0);
        // The second click takes the box: mouse layer 1 means input is held until Settle lets the
        // timed step finish.
        ClickInCloseUp("CATHCER_CRAFTBOX_ACTIONS");
        EXPECT_EQ(Scene().GetMouseLayer(), 1);
        Settle();
        EXPECT_TRUE(BoxesHandedOver());
        EXPECT_TRUE(GetGameBool(L"CE-PavilionCellar_isBoxFromWorkTableTaked", false));
        EXPECT_EQ(Scene().GetOpenCloseUp(), "");
        EXPECT_FALSE(Takes("CATCHER_CU_CRAFTBOX"));
    }
    // Works in the scene, not a close-up: the light box is lifted over the light catcher's
    // position before the catcher is clicked.
    void PlayLight() {
        const BaseGameObj *light = Object("CATHCER_LIGHT");
        ASSERT_NE(light, nullptr);
        LiftLightBoxOver(light->GetX(), light->GetY(), false);
        Click("CATHCER_LIGHT");
        // RunUntil advances the game until the violet light counts as taken, with 10 as its limit.
        EXPECT_TRUE(RunUntil([] { return LightBox::IsLightTaken("VIOLET"); }, 10));
        CloseLightCongratulation();
        EXPECT_FALSE(Takes("CATHCER_LIGHT"));
    }
    // Using the trade symbol shows the turtle; taking it closes the close-up and switches the box
    // catcher off.
    void PlayBox() {
        ASSERT_NO_FATAL_FAILURE(OpenCloseUp("CATCHER_CU_BOX", kBoxCU));
        UseIn("CATHCER_BOX_ACTIONS", L"CE-TRADE-SYMBOL");
        EXPECT_TRUE(Shown("CE-PavilionCellar_CE-GOLDEN-TURTLE_o"));
        TakeIn("CATHCER_BOX_ACTIONS", L"CE-GOLDEN-TURTLE");
        EXPECT_EQ(Scene().GetOpenCloseUp(), "");
        EXPECT_FALSE(Takes("CATCHER_CU_BOX"));
    }
    void PlayPlans() {
        ASSERT_NO_FATAL_FAILURE(OpenCloseUp("CATCHER_CU_EXHIBITION_PLANS", kPlansCU));
        // The stone zone refuses input until the secretaire is opened, while the wing can be taken
        // at once.
        EXPECT_FALSE(CloseUpTakes("CATHCER_PLANS_TAKE_STONE"));
        TakeIn("CATHCER_PLANS_TAKE_WING", L"CE-BIRD-WING");
        UseIn("CATHCER_PLANS_OPENER", L"CE-EXHIBITION-MAP");
        EXPECT_TRUE(Shown("CE-PavilionCellar_CE-EXHIBITION-MAP_o"));
        // Pushing the button with the map in place opens the secretaire as a timed step, holding
        // input until Settle.
        ClickInCloseUp("CATHCER_PLANS_OPENER");
        EXPECT_EQ(Scene().GetMouseLayer(), 1);
        Settle();
        EXPECT_TRUE(Shown("CE-PavilionCellar_open-secretaire_f"));
        EXPECT_TRUE(CloseUpTakes("CATHCER_PLANS_TAKE_STONE"));
        TakeIn("CATHCER_PLANS_TAKE_STONE", L"CE-MOTLEY-STONE");
        // Taking the stone leaves the close-up open because the blueprint is still there; only the
        // last item closes it, half a second later.
        EXPECT_EQ(Scene().GetOpenCloseUp(), kPlansCU);
        TakeIn("CATHCER_PLANS_TAKE_DRESDEN", L"CE-DRESDEN-EMBLEM-BLUEPRINT");
        Seconds(0.5f);
        EXPECT_EQ(Scene().GetOpenCloseUp(), "");
        EXPECT_FALSE(Takes("CATCHER_CU_EXHIBITION_PLANS"));
    }
    // Same pattern as the secretaire: the elephant zone is dead until the disk opens the safe, the
    // deactivator taken first keeps the close-up open, and the elephant taken last closes it after
    // 0.5 s.
    void PlaySafe() {
        ASSERT_NO_FATAL_FAILURE(OpenCloseUp("CATCHER_CU_SAFE", kSafeCU));
        EXPECT_FALSE(CloseUpTakes("CATHCER_SAFE_ELEPHANT"));
        UseIn("CATHCER_SAFE_OPENER", L"CE-SAFE-DISK");
        EXPECT_TRUE(Shown("CE-PavilionCellar_open-safe_f"));
        TakeIn("CATHCER_DEACTIVATOR", L"CE-TRAP-DEACTIVATOR");
        EXPECT_EQ(Scene().GetOpenCloseUp(), kSafeCU);
        TakeIn("CATHCER_SAFE_ELEPHANT", L"CE-ELEPHANT-FIGURINE");
        Seconds(0.5f);
        EXPECT_EQ(Scene().GetOpenCloseUp(), "");
        EXPECT_FALSE(Takes("CATCHER_CU_SAFE"));
    }
};

}  // namespace

// Plays all six steps on one profile in story order; entering first gives the first-visit remark.
TEST_F(PavilionCellarTest, TheStoryInItsOrderMarksTasks439To453AndWritesItsKeys) {
    Enter();
    EXPECT_EQ(Remark(), L"BB_CE_PAVILIONCELLAR_FIRST_VISIT");
    ASSERT_NO_FATAL_FAILURE(PlayServant());
    ASSERT_NO_FATAL_FAILURE(PlayCraftbox());
    ASSERT_NO_FATAL_FAILURE(PlayLight());
    ASSERT_NO_FATAL_FAILURE(PlayBox());
    ASSERT_NO_FATAL_FAILURE(PlayPlans());
    ASSERT_NO_FATAL_FAILURE(PlaySafe());

    // Tasks 439 through 453, fifteen ids; asking DoneTasks over the wider 430..495 range proves no
    // neighbouring task was marked.
    std::set<int> tasks;
    for (int id = 439; id <= 453; ++id)
        tasks.insert(id);
    EXPECT_EQ(DoneTasks(430, 495), tasks);
    // All fourteen story flags end set.
    EXPECT_EQ(Flags(), std::set<std::wstring>(std::begin(kStoryFlags), std::end(kStoryFlags)));
    EXPECT_TRUE(GetGameBool(L"LIGHT_BOX_LIGHT_STATE_VIOLET", false));
    // The turtle taken in the box is recorded as the green part and counted once.
    EXPECT_EQ(GetGameString(L"CE-TURTLE_LAST_PART", L""), L"GREEN");
    EXPECT_EQ(GetGameInt(L"CE-TURTLE_GREEN_TAKEN", 0), 1);
    for (const wchar_t *counter :
         {L"Inventory_BIRD_WING_Count", L"Inventory_MOTLEY_STONE_Count", L"Inventory_ELEPHANT_FIGURINE_Count"})
        EXPECT_EQ(GetGameInt(counter, 0), 1) << NarrowString(counter);
    // Every item taken stays in the inventory.
    for (const wchar_t *item : {L"CE-GOLDEN-TURTLE", L"CE-BIRD-WING", L"CE-DRESDEN-EMBLEM-BLUEPRINT",
                                L"CE-MOTLEY-STONE", L"CE-ELEPHANT-FIGURINE", L"CE-TRAP-DEACTIVATOR"})
        EXPECT_TRUE(Has(item)) << NarrowString(item);
    // The four items used on zones are gone.
    for (const wchar_t *item : {L"CE-PATTERNED-PLATE", L"CE-TRADE-SYMBOL", L"CE-EXHIBITION-MAP", L"CE-SAFE-DISK"})
        EXPECT_FALSE(Has(item)) << NarrowString(item);
    // The hatch is still shut: the way on waits for it.
    EXPECT_TRUE(Takes(kHatchWay));
    EXPECT_FALSE(Takes(kSquareWay));

    // From the next visit on the servant is gone; a second entry says nothing.
    Enter();
    EXPECT_FALSE(Takes("CATCHER_CU_SERVANT"));
    EXPECT_EQ(Alpha("EMPLOYEE_SCENE_IDLE_VAO"), 0);
}

// With the talk preset as done, the servant hands the plate over without speaking first; a later
// click gives the idle line instead of the speech, and the plate is not given twice.
TEST_F(PavilionCellarTest, TheServantTalkedToAfterGivingThePlateSpeaksHisIdleLine) {
    SetFlags({L"Pm_IsFirstVisit", L"Pm_Servant_IsEmpTalk"});
    Enter();
    ASSERT_NO_FATAL_FAILURE(OpenCloseUp("CATCHER_CU_SERVANT", kServantCU));
    TakeIn("CATHCER_SERVANT_ACTIONS", L"CE-PATTERNED-PLATE");
    // The zoomed idle pose stays fully visible, alpha 255, after the plate is taken.
    EXPECT_EQ(CloseUpAlpha("EMPLOYEE_IDLE_ZOOM_VAO"), 255);
    ClickInCloseUp("CATHCER_SERVANT_ACTIONS");
    ASSERT_TRUE(Talking());
    EXPECT_EQ(Scene().GetMonolog()->GetCurrentLineKey(), L"TT_CE_PAVILIONCELLAR_EMPLOYEE_IDLE");
    ASSERT_NO_FATAL_FAILURE(ClickThroughTalk([&] { return Talking(); }));
    StepDone();
    EXPECT_EQ(Panel().GetItemCount(L"CE-PATTERNED-PLATE"), 1);
    // Both the talk task and the plate task, 439 and 440, are done here.
    EXPECT_EQ(DoneTasks(439, 440), (std::set<int>{439, 440}));
}

// Each case opens one close-up, tries the zone first with an empty hand when it has a text, then
// with an item it does not want, and checks that nothing in the story moved.
TEST_F(PavilionCellarTest, AZoneThatWantsAnItemGivesItsTextToAnEmptyHandAndABubbleToAnyOther) {
    struct Case {
        const char *opener, *closeUp, *zone;
        std::vector<const wchar_t *> flags;
        const wchar_t *message;  // null: a taking or a talk, refused with the item-on-item bubble
    } cases[] = {
        {"CATCHER_CU_CRAFTBOX", kCraftboxCU, "CATHCER_CRAFTBOX_ACTIONS", {},
         L"BB_CE_PAVILIONCELLAR_PATTERNED_PLATE_MUST_BE_USED_HERE"},
        {"CATCHER_CU_BOX", kBoxCU, "CATHCER_BOX_ACTIONS", {}, L"BB_CE_PAVILIONCELLAR_TRADE_SYMBOL_MUST_BE_USED_HERE"},
        {"CATCHER_CU_EXHIBITION_PLANS", kPlansCU, "CATHCER_PLANS_OPENER", {},
         L"BB_CE_PAVILIONCELLAR_EXHIBITION_MAP_MUST_BE_USED_HER"},
        {"CATCHER_CU_SAFE", kSafeCU, "CATHCER_SAFE_OPENER", {}, L"BB_CE_PAVILIONCELLAR_SAFE_DISK_MUST_BE_USED_HERE"},
        {"CATCHER_CU_SERVANT", kServantCU, "CATHCER_SERVANT_ACTIONS", {}, nullptr},
        {"CATCHER_CU_SERVANT", kServantCU, "CATHCER_SERVANT_ACTIONS", {L"Pm_Servant_IsEmpTalk"}, nullptr},
        {"CATCHER_CU_CRAFTBOX", kCraftboxCU, "CATHCER_CRAFTBOX_ACTIONS", {L"Pm_Craftbox_IsLockUsed"}, nullptr},
        {"CATCHER_CU_BOX", kBoxCU, "CATHCER_BOX_ACTIONS", {L"Pm_Box_IsSymbolUsed"}, nullptr},
        {"CATCHER_CU_EXHIBITION_PLANS", kPlansCU, "CATHCER_PLANS_TAKE_WING", {}, nullptr},
        {"CATCHER_CU_EXHIBITION_PLANS", kPlansCU, "CATHCER_PLANS_TAKE_DRESDEN", {}, nullptr},
        {"CATCHER_CU_EXHIBITION_PLANS", kPlansCU, "CATHCER_PLANS_OPENER", {L"Pm_Plans_IsOpenerUsed"}, nullptr},
        {"CATCHER_CU_EXHIBITION_PLANS", kPlansCU, "CATHCER_PLANS_TAKE_STONE",
         {L"Pm_Plans_IsOpenerUsed", L"Pm_Plans_IsBoxOpened"}, nullptr},
        {"CATCHER_CU_SAFE", kSafeCU, "CATHCER_SAFE_ELEPHANT", {L"Pm_Safe_IsOpenerUsed"}, nullptr},
        {"CATCHER_CU_SAFE", kSafeCU, "CATHCER_DEACTIVATOR", {L"Pm_Safe_IsOpenerUsed"}, nullptr},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.zone << " with " << c.flags.size() << " flags");
        // Every case starts from a cleared profile with only the first-visit flag plus its own
        // flags, so no case carries state into the next.
        Profile::Instance().Clear(true);
        SetFlag(L"Pm_IsFirstVisit");
        SetFlags(c.flags);
        Enter();
        ASSERT_NO_FATAL_FAILURE(OpenCloseUp(c.opener, c.closeUp));
        // Only zones that want an item have a text for the empty hand; the four zones seven cases
        // lack one and are tried with the trumpet alone.
        if (c.message) {
            ClickInCloseUp(c.zone);
            EXPECT_EQ(Message(), c.message);
            // The 4 s wait separates the empty-hand text from the answer to the held item.
            Seconds(4);
        }
        // The trumpet belongs to no zone in the cellar; every zone must refuse it and leave it in
        // the inventory.
        Hold(L"CH2-TRUMPET");
        ClickInCloseUp(c.zone);
        // Zones that want an item answer with a bubble, the others with the item-on-item text.
        if (c.message)
            ExpectBubble();
        else
            EXPECT_EQ(Message(), kItemOnItem);
        StepDone();
        WaitForIdleBar();
        EXPECT_TRUE(Has(L"CH2-TRUMPET"));
        // Flags must equal the preset ones exactly: a refused item writes nothing, marks no task,
        // starts no talk and keeps the close-up open.
        EXPECT_EQ(Flags(), FlagsOf(c.flags));
        EXPECT_TRUE(DoneTasks(439, 453).empty());
        EXPECT_FALSE(Talking());
        EXPECT_EQ(Scene().GetOpenCloseUp(), c.closeUp);
    }
}

// Clicking the light with nothing lifted gives a hint and leaves both the catcher and task 443
// untouched.
TEST_F(PavilionCellarTest, TheVioletLightWithoutTheLightBoxAsksForIt) {
    SetFlag(L"Pm_IsFirstVisit");
    Enter();
    Click("CATHCER_LIGHT");
    EXPECT_EQ(Message(), L"BB_LIGHT_BOX_NEED_USE_LIGHT_BOX_HERE");
    StepDone();
    EXPECT_TRUE(Takes("CATHCER_LIGHT"));
    EXPECT_FALSE(Done(443));
}

// Each checkpoint writes its flags and the violet light state and enters once; the look must match
// with no input block and no task marked, since a rebuild plays no story step.
TEST_F(PavilionCellarTest, TheCellarIsRebuiltFromItsFlagsAtEachCheckpoint) {
    // The first-visit look, fifteen entries, with the wing and blueprint already lying on the
    // plans and the hatch way open.
    const std::set<std::string> fresh = {
        "CATCHER_CU_SERVANT", "CATCHER_CU_CRAFTBOX", "CATCHER_CU_BOX", "CATCHER_CU_EXHIBITION_PLANS",
        "CATCHER_CU_SAFE", "CATHCER_LIGHT", kHatchWay, "EMPLOYEE_SCENE_IDLE_VAO", "PLATE_CELLAR_VAO",
        "CE-PavilionCellar_cover_f", "CE-PavilionCellar_blue-light_lm2", "CE-PavilionCellar_patch-without-clasps_f",
        "CE-PavilionCellar_craft-box_f", "CE-PavilionCellar_CE-BIRD-WING_o",
        "CE-PavilionCellar_CE-DRESDEN-EMBLEM-BLUEPRINT_o"};
    // Builds a checkpoint's look from fresh by removing gone and adding come, so each case lists
    // only its differences; the second case, for example, drops the idle servant and the clasp
    // patch and adds four pictures.
    const auto with = [&](std::vector<std::string> gone, std::vector<std::string> come) {
        return Location::LookChanged(fresh, gone, come);
    };
    struct Case {
        const char *what;
        std::vector<const wchar_t *> flags;
        bool lightTaken;
        std::set<std::string> look;
    } cases[] = {
        {"a first visit", {}, false, fresh},
        {"the servant woken, the lock open, the symbol in, the map in",
         {L"Pm_Servant_IsEmpTalk", L"Pm_Craftbox_IsLockUsed", L"Pm_Box_IsSymbolUsed", L"Pm_Plans_IsOpenerUsed"},
         false,
         with({"EMPLOYEE_SCENE_IDLE_VAO", "CE-PavilionCellar_patch-without-clasps_f"},
              {"EMPLOYEE_GIVE_IDLE_VAO", "CE-PavilionCellar_open-box_f", "CE-PavilionCellar_CE-GOLDEN-TURTLE_o",
               "CE-PavilionCellar_CE-EXHIBITION-MAP_o"})},
        {"the plate and the box taken, the light caught, the secretaire open, the disk in",
         {L"Pm_Servant_IsEmpTalk", L"Pm_Servant_IsItemTaken", L"Pm_Craftbox_IsLockUsed", L"Pm_Craftbox_IsBoxTaken",
          L"Pm_Plans_IsOpenerUsed", L"Pm_Plans_IsBoxOpened", L"Pm_Plans_IsWingTaken", L"Pm_Safe_IsOpenerUsed"},
         true,
         with({"CATCHER_CU_SERVANT", "CATCHER_CU_CRAFTBOX", "CATHCER_LIGHT", "EMPLOYEE_SCENE_IDLE_VAO",
               "CE-PavilionCellar_blue-light_lm2", "CE-PavilionCellar_patch-without-clasps_f",
               "CE-PavilionCellar_craft-box_f", "CE-PavilionCellar_CE-BIRD-WING_o"},
              {"CE-PavilionCellar_open-secretaire_f", "CE-PavilionCellar_CE-MOTLEY-STONE_o",
               "CE-PavilionCellar_open-safe_f", "CE-PavilionCellar_CE-ELEPHANT-FIGURINE_o",
               "CE-PavilionCellar_CE-TRAP-DEACTIVATOR_o"})},
        {"every flag, the light caught: only the hatch left",
         std::vector<const wchar_t *>(std::begin(kStoryFlags), std::end(kStoryFlags)), true,
         {kHatchWay, "PLATE_CELLAR_VAO", "CE-PavilionCellar_cover_f", "CE-PavilionCellar_open-box_f",
          "CE-PavilionCellar_open-secretaire_f", "CE-PavilionCellar_open-safe_f"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        Profile::Instance().Clear(true);
        SetFlag(L"Pm_IsFirstVisit");
        SetFlags(c.flags);
        // The light is a game bool, not a story flag, so it is set apart; true removes the light
        // catcher and the blue light picture, as the third case shows.
        SetGameBool(L"LIGHT_BOX_LIGHT_STATE_VIOLET", c.lightTaken);
        Enter();
        EXPECT_EQ(Look(), c.look);
        EXPECT_TRUE(DoneTasks(439, 453).empty());
        EXPECT_EQ(Scene().GetMouseLayer(), 0);
    }
}

// A visit left inside a timed step keeps the flags written so far: the safe offers what is left in it at once, the
// secretaire shows the map in its slot again, and its button replays the opening (the timed steps' table).
TEST_F(PavilionCellarTest, EachCloseUpShowsOnlyWhatIsLeftToDoOnReentry) {
    // Each case opens one close-up with the flags a half-finished step leaves and checks which of
    // the listed catchers and pictures are active after 0.5 s.
    struct Case {
        const char *opener, *closeUp;
        std::vector<const wchar_t *> flags;
        std::vector<const char *> catchers, pictures;
        std::set<std::string> look;
    } cases[] = {
        {"CATCHER_CU_SERVANT", kServantCU, {L"Pm_Servant_IsEmpTalk"}, {"CATHCER_SERVANT_ACTIONS"},
         {"EMPLOYEE_UNCONSCIOUSNESS_VAO", "EMPLOYEE_TALK_ZOOM_VAO", "EMPLOYEE_GIVE_ZOOM_VAO", "EMPLOYEE_IDLE_ZOOM_VAO"},
         {"CATHCER_SERVANT_ACTIONS", "EMPLOYEE_GIVE_ZOOM_VAO"}},
        {"CATCHER_CU_BOX", kBoxCU, {L"Pm_Box_IsSymbolUsed"}, {"CATHCER_BOX_ACTIONS"},
         {"CE-PavilionCellar-BoxCU_bargainer-symbol_f", "CE-PavilionCellar-BoxCU_zaplatka-closed-box_f"},
         {"CATHCER_BOX_ACTIONS"}},
        {"CATCHER_CU_EXHIBITION_PLANS", kPlansCU, {L"Pm_Plans_IsOpenerUsed", L"Pm_Plans_IsWingTaken"},
         {"CATHCER_PLANS_OPENER", "CATHCER_PLANS_TAKE_WING", "CATHCER_PLANS_TAKE_DRESDEN", "CATHCER_PLANS_TAKE_STONE"},
         {"CE-PavilionCellar-ExhibitionPlansCU_pos1_f", "CE-PavilionCellar-ExhibitionPlansCU_pos2_f",
          "CE-PavilionCellar-ExhibitionPlansCU_open_f", "CE-PavilionCellar-ExhibitionPlansCU_CE-EXHIBITION-MAP_o",
          "CE-PavilionCellar-ExhibitionPlansCU_CE-EXHIBITION-MAP-push_f",
          "CE-PavilionCellar-ExhibitionPlansCU_CE-BIRD-WING_o",
          "CE-PavilionCellar-ExhibitionPlansCU_CE-DRESDEN-EMBLEM-BLUEPRINT_o",
          "CE-PavilionCellar-ExhibitionPlansCU_CE-MOTLEY-STONE_o"},
         {"CATHCER_PLANS_OPENER", "CATHCER_PLANS_TAKE_DRESDEN", "CE-PavilionCellar-ExhibitionPlansCU_pos1_f",
          "CE-PavilionCellar-ExhibitionPlansCU_CE-EXHIBITION-MAP_o",
          "CE-PavilionCellar-ExhibitionPlansCU_CE-DRESDEN-EMBLEM-BLUEPRINT_o"}},
        {"CATCHER_CU_SAFE", kSafeCU, {L"Pm_Safe_IsOpenerUsed", L"Pm_Safe_IsElephantTaken"},
         {"CATHCER_SAFE_OPENER", "CATHCER_SAFE_ELEPHANT", "CATHCER_DEACTIVATOR"},
         {"CE-PavilionCellar-SafeCU_cursor_f", "CE-PavilionCellar-SafeCU_cursor-light-ADD_f",
          "CE-PavilionCellar-SafeCU_CE-SAFE-DISK_o", "CE-PavilionCellar-SafeCU_CE-ELEPHANT-FIGURINE_o",
          "CE-PavilionCellar-SafeCU_CE-TRAP-DEACTIVATOR_o"},
         {"CATHCER_DEACTIVATOR", "CE-PavilionCellar-SafeCU_CE-TRAP-DEACTIVATOR_o"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.closeUp);
        Profile::Instance().Clear(true);
        SetFlag(L"Pm_IsFirstVisit");
        SetFlags(c.flags);
        Enter();
        ASSERT_NO_FATAL_FAILURE(OpenCloseUp(c.opener, c.closeUp));
        Seconds(0.5f);
        // In the plans case, with the map used and the wing taken, only the opener, the pushed-in
        // map and the blueprint remain; the stone stays hidden because Pm_Plans_IsBoxOpened was
        // never written.
        EXPECT_EQ(CloseUpLookOf(c.catchers, c.pictures), c.look);
    }
}

// The hatch minigame's stored state decides the scene on entry: only state 1 opens the way to the
// square and sets Pm_IsDoorOpen, while states 0 and 2 keep the hatch way and clear the two map
// visits.
TEST_F(PavilionCellarTest, TheHatchStateReadOnEntryOpensThePlateOnceAndTheWayOn) {
    struct Case {
        int state;
        bool doorOpenBefore;
        // The bools after doorOpenBefore are expected outcomes: visibility of cover and plate,
        // which ways take input, whether input is held on entry, and whether both map locations
        // end up unvisited.
        bool cover, plate, hatchWay, squareWay, blocked, mapReset;
    } cases[] = {
        {2, false, true, true, true, false, false, true},
        {0, false, false, true, true, false, false, true},
        {1, false, false, true, false, true, true, false},
        {1, true, false, false, false, true, false, false},
    };
    // With state 1 and the door closed, the plate's opening plays and blocks input; with the door
    // already open it does not play again and nothing blocks.
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << "state " << c.state << " door open before " << c.doorOpenBefore);
        Profile::Instance().Clear(true);
        SetFlag(L"Pm_IsFirstVisit");
        SetFlag(L"Pm_IsDoorOpen", c.doorOpenBefore);
        // Both map locations are marked visited before entry, so a reset shows as false
        // afterwards.
        SetGameInt(kHatchState, c.state);
        for (const wchar_t *place : {L"CE-DresdenMainSquare", L"CE-BurnedPavilion"})
            Map::SetLocationVisited(place, true);
        Enter();
        EXPECT_EQ(Alpha("CE-PavilionCellar_cover_f") > 0, c.cover);
        EXPECT_EQ(Alpha("PLATE_CELLAR_VAO") > 0, c.plate);
        EXPECT_EQ(Takes(kHatchWay), c.hatchWay);
        EXPECT_EQ(Takes(kSquareWay), c.squareWay);
        // The door flag ends true exactly in state 1, whatever it held before.
        EXPECT_EQ(Flag(L"Pm_IsDoorOpen"), c.state == 1);
        EXPECT_EQ(Map::IsLocationVisited(L"CE-DresdenMainSquare"), !c.mapReset);
        EXPECT_EQ(Map::IsLocationVisited(L"CE-BurnedPavilion"), !c.mapReset);
        if (c.blocked) {
            // The plate's opening holds the input until it has played.
            EXPECT_EQ(Scene().GetMouseLayer(), 1);
            StepDone();
        }
        EXPECT_EQ(Scene().GetMouseLayer(), 0);
    }
}

// Each step blocks input for its own length: 2.0 s for the craft box, 1.0 s for the symbol and the
// button, 2.5 s for the safe disk.
TEST_F(PavilionCellarTest, TheTimedStepsHoldTheInputForTheirLength) {
    struct Step {
        const char *what;
        const char *opener, *closeUp, *zone;
        std::vector<const wchar_t *> flags;
        const wchar_t *item;  // null: an empty hand
        float blocked;        // seconds the input stays blocked
    } steps[] = {
        {"the craft box taken", "CATCHER_CU_CRAFTBOX", kCraftboxCU, "CATHCER_CRAFTBOX_ACTIONS",
         {L"Pm_Craftbox_IsLockUsed"}, nullptr, 2.0f},
        {"the trade symbol in", "CATCHER_CU_BOX", kBoxCU, "CATHCER_BOX_ACTIONS", {}, L"CE-TRADE-SYMBOL", 1.0f},
        {"the secretaire's button pushed", "CATCHER_CU_EXHIBITION_PLANS", kPlansCU, "CATHCER_PLANS_OPENER",
         {L"Pm_Plans_IsOpenerUsed"}, nullptr, 1.0f},
        {"the safe disk in", "CATCHER_CU_SAFE", kSafeCU, "CATHCER_SAFE_OPENER", {}, L"CE-SAFE-DISK", 2.5f},
    };
    // The profile is cleared per step, so the craft box and plans steps start from just the one
    // flag they need.
    for (const Step &s : steps) {
        SCOPED_TRACE(s.what);
        Profile::Instance().Clear(true);
        SetFlag(L"Pm_IsFirstVisit");
        SetFlags(s.flags);
        Enter();
        ASSERT_NO_FATAL_FAILURE(OpenCloseUp(s.opener, s.closeUp));
        if (s.item)
            Hold(s.item);
        ClickInCloseUp(s.zone);
        // StepDone receives the step's expected blocking time from the table; a fatal failure
        // there ends the test.
        ASSERT_NO_FATAL_FAILURE(StepDone(s.blocked));
        Settle();
    }
}

// Follows the safe opening frame by frame, reading the dial and a bolt before Settle.
TEST_F(PavilionCellarTest, TheSafesDialTurnsThereAndBackAndTheBoltsSlide) {
    SetFlag(L"Pm_IsFirstVisit");
    Enter();
    ASSERT_NO_FATAL_FAILURE(OpenCloseUp("CATCHER_CU_SAFE", kSafeCU));
    Hold(L"CE-SAFE-DISK");
    ClickInCloseUp("CATHCER_SAFE_OPENER");
    const BaseGameObj *dial = CloseUpObject("CE-PavilionCellar-SafeCU_cursor_f");
    const BaseGameObj *bolt = CloseUpObject("CE-PavilionCellar-SafeCU_bolt1_a");
    ASSERT_NE(dial, nullptr);
    ASSERT_NE(bolt, nullptr);
    // The bolt starts at x 508 and ends at 535, a slide of 27, only after the dial has turned out
    // and back.
    EXPECT_EQ(bolt->GetX(), 508);
    // Turned to 45 degrees over 1 s, then back over the next.
    Seconds(0.95f);
    // At 0.95 s the dial is within 4 degrees of 45; one second later, at 1.95 s, within 4 of 0.
    EXPECT_NEAR(dial->GetRotation(), 45, 4);
    Seconds(1.0f);
    EXPECT_NEAR(dial->GetRotation(), 0, 4);
    Seconds(0.1f);
    // By 2.05 s the bolt has slid and the additive glow is on; the open safe and both take zones
    // follow once the step settles.
    EXPECT_EQ(bolt->GetX(), 535);
    EXPECT_TRUE(CloseUpObject("CE-PavilionCellar-SafeCU_cursor-light-ADD_f")->IsAdditive());
    Settle();
    EXPECT_EQ(CloseUpAlpha("CE-PavilionCellar-SafeCU_open_f"), 255);
    EXPECT_TRUE(CloseUpTakes("CATHCER_SAFE_ELEPHANT"));
    EXPECT_TRUE(CloseUpTakes("CATHCER_DEACTIVATOR"));
}

// The craft box's copy leaves the closed close-up and grows, and the hand-over waits for the
// growth to end.
TEST_F(PavilionCellarTest, TheCraftBoxGrowsOutOfItsCloseUpBeforeTheBoxesAreHandedOver) {
    SetFlags({L"Pm_IsFirstVisit", L"Pm_Craftbox_IsLockUsed"});
    Enter();
    ASSERT_NO_FATAL_FAILURE(OpenCloseUp("CATCHER_CU_CRAFTBOX", kCraftboxCU));
    const BaseGameObj *box = CloseUpObject("CE-PavilionCellar-CraftboxCU_craftbox_o");
    ASSERT_NE(box, nullptr);
    const float width = box->GetWidth();
    ClickInCloseUp("CATHCER_CRAFTBOX_ACTIONS");
    // At 0.6 s the copy exists, the close-up is closed and nothing is handed over yet.
    Seconds(0.6f);
    ASSERT_NE(Scene().GetBoxCopy(), nullptr);
    EXPECT_EQ(Scene().GetOpenCloseUp(), "");
    EXPECT_FALSE(BoxesHandedOver());
    Seconds(0.95f);
    // At 1.55 s the copy is 1.3 times the close-up box's width, so 100 would be 130 within 1, and
    // the hand-over is complete; Settle then removes the copy.
    EXPECT_NEAR(Scene().GetBoxCopy()->GetWidth(), width * 1.3f, 1);
    EXPECT_TRUE(BoxesHandedOver());
    Settle();
    EXPECT_EQ(Scene().GetBoxCopy(), nullptr);
}

// A save between the craft box's taking and its hand-over: the next visit hands both boxes over, since the hatch
// needs an emblem crafted in the crafting box.
TEST_F(PavilionCellarTest, TheCellarReloadedBetweenTheCraftBoxClickAndItsHandOverHandsBothBoxesOver) {
    // Stops 0.3 s after the click, where Pm_Craftbox_IsBoxTaken is already written but the cube
    // bool is not, then enters again.
    SetFlags({L"Pm_IsFirstVisit", L"Pm_Craftbox_IsLockUsed"});
    Enter();
    ASSERT_NO_FATAL_FAILURE(OpenCloseUp("CATCHER_CU_CRAFTBOX", kCraftboxCU));
    ClickInCloseUp("CATHCER_CRAFTBOX_ACTIONS");
    Seconds(0.3f);
    ASSERT_TRUE(Flag(L"Pm_Craftbox_IsBoxTaken"));
    ASSERT_FALSE(GetGameBool(L"isJeweleryCubeTaked", false));
    // Re-entry finishes the hand-over itself, with no timed step left holding input.
    Enter();
    EXPECT_TRUE(BoxesHandedOver());
    EXPECT_TRUE(GetGameBool(L"CE-PavilionCellar_isBoxFromWorkTableTaked", false));
    EXPECT_FALSE(Takes("CATCHER_CU_CRAFTBOX"));
    EXPECT_EQ(Scene().GetMouseLayer(), 0);
}

// The end state of the whole cellar: every story flag, the door open, hatch state 1, the light and
// the cube; the scene offers the way to the square and no close-up.
TEST_F(PavilionCellarTest, EveryFlagSetBuildsTheCellarWithoutAReport) {
    for (const wchar_t *flag : kStoryFlags)
        SetFlag(flag);
    SetFlags({L"Pm_IsFirstVisit", L"Pm_IsDoorOpen"});
    SetGameInt(kHatchState, 1);
    SetGameBool(L"LIGHT_BOX_LIGHT_STATE_VIOLET", true);
    SetGameBool(L"isJeweleryCubeTaked", true);
    Enter();
    EXPECT_TRUE(Takes(kSquareWay));
    EXPECT_EQ(Scene().GetMouseLayer(), 0);
    for (const char *opener : {"CATCHER_CU_SERVANT", "CATCHER_CU_CRAFTBOX", "CATCHER_CU_BOX",
                               "CATCHER_CU_EXHIBITION_PLANS", "CATCHER_CU_SAFE"})
        EXPECT_FALSE(Takes(opener)) << opener;
}

namespace {

// The cellar with its secret plate's animation gone from its description: only the plate's own reports are
// allowed.
class PavilionCellarWithoutPlateTest : public Location::LocationTest<CE_PavilionCellar> {
protected:
    // Three report substrings replace Location::kStoryReports.
    PavilionCellarWithoutPlateTest() : LocationTest(kCellar, {"no sound", "can't", "has no object \"CE-"}) {}

    // Rewrites the scene description before each test, removing the plate's VertexAnimObj element
    // together with the whitespace before it.
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(LocationTest::SetUp());
        const std::string path = "Res/Scenes/CE-PavilionCellar/scene_base.xml";
        const std::string text = ReadDataFile(path);
        ASSERT_FALSE(text.empty()) << path;
        const std::string without =
            std::regex_replace(text, std::regex(R"(\s*<VertexAnimObj id="PLATE_CELLAR_VAO"[^>]*/>)"), "");
        // If the regex matched nothing the text is unchanged and SetUp stops, so no test runs
        // against a scene that still has the plate.
        ASSERT_NE(without, text) << path;
        ReplaceDataFile(path, without);
    }
};

}  // namespace

// With the plate gone, state 1 still opens the square way and sets the door flag, without an input
// block.
TEST_F(PavilionCellarWithoutPlateTest, TheSolvedHatchOpensTheWayAtOnceWithALogLine) {
    SetFlag(L"Pm_IsFirstVisit");
    SetGameInt(kHatchState, 1);
    Enter();
    EXPECT_EQ(Scene().GetMouseLayer(), 0);
    EXPECT_TRUE(Takes(kSquareWay));
    EXPECT_TRUE(Flag(L"Pm_IsDoorOpen"));
    // The log names the missing plate exactly once.
    EXPECT_EQ(LogLinesWith("\"PLATE_CELLAR_VAO\" cannot play; its step ends at once"), 1);
}

}  // namespace PavilionCellarTests
