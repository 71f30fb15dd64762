// The port played in the game over the generated tree: its three strands in story order with their tasks and the
// way up to the alley, the zones' answers to what the hand holds, the knife offered only with the cup and the pear
// gone, the seagull's scream, the pump's timed sequence on the game clock, the port rebuilt from its flags at
// checkpoints with the hidden-object scene read on every entry, and the first visit's film.
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <regex>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "LocationFixture.h"
#include "game/content/bonus_chapter/CE_port.h"
#include "game/guidance/TaskList.h"
#include "game/scenes/CloseUpLoaderBase.h"
#include "objects/CutSceneMonolog.h"
#include "objects/MovieObj.h"
#include "objects/VertexAnimObj.h"
#include "player/GameState.h"
#include "player/Profile.h"

namespace PortTests {

using namespace Vesk;

namespace {

// Tests the bonus-chapter port scene by driving it through the location fixture: entering it,
// opening close-ups, holding items, clicking zones and advancing the game clock. Each test then
// checks the story flags, the tasks marked done, which zones and pictures are active, the fire's
// effects and lights, and the mouse layer. The port is built from the profile, so every case sets
// its flags and the hidden-object completion before calling Enter. Fresh clears the profile
// between table cases so nothing leaks from one case to the next. SetUp skips the first visit's
// film; only the tests that clear the profile themselves see it.
const char kPort[] = "CE-Port";
const char kTarpaulinCU[] = "CE-Port-TarpaulinCU";
const char kSeagullCU[] = "CE-Port-SeagulCU";
const char kPumpCU[] = "CE-Port-WaterPumpCU";

// Inventory item keys: the tests hold them, expect them to be received or spent, and compare the
// bar's contents against them.
const wchar_t kKnife[] = L"CE-KNIFE";
const wchar_t kFish[] = L"CE-FISH";
const wchar_t kHandle[] = L"CE-POMP-HANDLE";
const wchar_t kCup[] = L"CE-MIDDLE-CUP";
const wchar_t kPear[] = L"CE-GOLDEN-PEAR";
const wchar_t kWheel[] = L"CE-WAGON-WHEEL";

// SetUp and Fresh set this to false so that entering skips the film; clearing the profile without
// resetting it is how a test gets the film back.
const wchar_t kFirstLoad[] = L"isFirstScenLoad";
// A game int set to 1 to stand for a finished hidden-object scene; the port reads it on entry,
// which marks task 407 done and takes away the zone into that scene.
const wchar_t kHoComplete[] = L"CE-Port-PortHO_complete_no_object_name";
// The six story flags in the order a full playthrough sets them; Flags() reports which are on, and
// the full-story checks compare it against all six.
const wchar_t *const kStoryFlags[] = {L"Pm_CupTaked", L"Pm_PearTaked",  L"Pm_KnifeUsed",
                                      L"Pm_FishUSed", L"Pm_WheelTaked", L"Pm_PompLeverUSed"};
// Done once the first visit's film has closed; left undone if the port is left while the film
// runs.
constexpr int kFirstVisitObjective = 25;

// The way up to the alley; it takes clicks only once the pump has put the fire out and input is
// back.
const char kAlleyUp[] = "CATHCER_ALLEY_UP";
// The three particle effects that FireEffectsRunning counts: 3 while the fire burns, 0 once it is
// out.
const char *const kFireEffects[] = {"FIRE1_PTC", "FIRE2_PTC", "FIRE3_PTC"};
const char *const kFireLights[] = {"CE-Port_fire-light1_lm2", "CE-Port_fire-light2_lm2", "CE-Port_fire-light3_lm2"};

// Port zones whose state Look() reports alongside the pictures below; the checkpoint cases compare
// its result with a fresh port's set minus what is gone plus what has come.
const std::vector<const char *> kCatchers = {"CATCHER_TARPAULIN", "CATHCER_TARPAULIN_HO", "CATCHER_SEAGUL_CU",
                                             "CATCHER_PUMP_CU",   "CATHCER_CLICK_ON_FIRE", kAlleyUp,
                                             "CATHCER_CLICK_ON_SIGN_BOARD"};
const std::vector<const char *> kPictures = {
    "CE-Port_tilt_f",      "CE-Port_MIDDLE-CUP_f", "CE-Port_GOLDEN-PEAR_f", "CE-Port_fish_f",
    "CE-Port_WHEEL_f",     "CE-Port_LEVER_f",      "CE-Port_water_f",       "CE-Port_fire-patch_f",
    "PortSeagullIdle_VAO", "PortSeagullFish_VAO"};
// Zones and pictures of the tarpaulin close-up, checked only while that close-up is open.
const std::vector<const char *> kTarpaulinCatchers = {"CATHCER_TAKE_CUP", "CATHCER_TAKE_PEAR", "CATHCER_USE_KNIFE"};
const std::vector<const char *> kTarpaulinPictures = {"CE-Port-TarpaulinCU_CE-MIDDLE-CUP_o",
                                                      "CE-Port-TarpaulinCU_CE-GOLDEN-PEAR_o"};
// Zones and pictures of the seagull close-up; the idle and the fish-eating animations swap once
// the fish is used.
const std::vector<const char *> kSeagullCatchers = {"CATHCER_CLICK_USE_FISH", "CATHCER_CLICK_TAKE_WHEEL"};
const std::vector<const char *> kSeagullPictures = {"CE-Port-SeagulCU_riba_f", "CE-Port-SeagulCU_CE-WAGON-WHEEL_o",
                                                    "PortSeagullIdleCU_VAO", "PortSeagullFishCU_VAO"};

// A fixture over CE_port that adds helpers for the port's flags, its look, its fire and whole
// close-up steps, built on the location fixture's clicks and clock.
class PortTest : public Location::LocationTest<CE_port> {
protected:
    // The reports the run may log default to the story set; the fixture without animations passes
    // the lookup failures it expects.
    explicit PortTest(std::vector<const char *> reports = Location::kStoryReports)
        : LocationTest(kPort, std::move(reports)) {}

    // Past the first visit's film, unless the test wants it.
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(LocationTest::SetUp());
        // Set after the base setup, so a test that clears the profile afterwards drops it again
        // and sees the film.
        SetFlag(kFirstLoad, false);
    }
    // Gives each table case an empty profile that still skips the film, so flags, items and tasks
    // from the previous case cannot carry over.
    void Fresh() {
        Profile::Instance().Clear(true);
        SetFlag(kFirstLoad, false);
    }

    std::set<std::wstring> Flags() { return FlagsOf(kStoryFlags); }
    std::set<std::string> Look() { return LookOf(kCatchers, kPictures); }
    // Ranges from 0 to 3, one for each fire effect that is emitting.
    int FireEffectsRunning() {
        int running = 0;
        for (const char *name : kFireEffects)
            running += Emitting(name);
        return running;
    }
    // The brightest of the fire's light maps.
    int FireLight() {
        // Starts at 0, so a result above 0 means at least one light map is visible.
        int alpha = 0;
        for (const char *name : kFireLights)
            alpha = std::max(alpha, Alpha(name));
        return alpha;
    }
    bool InScene(const char *key) {
        // A current scene that is not a HoGameScene counts as absent, so a RunUntil built on this
        // keeps waiting until the named scene is up.
        const auto *scene = dynamic_cast<HoGameScene *>(App().GetSceneManager()->GetCurrentScene());
        return scene && scene->GetSceneName() == key;
    }
    // A close-up zone used with the item held; the step is over when input is back.
    void Use(const std::wstring &item, const char *zone) {
        Hold(item);
        ClickInCloseUp(zone);
        // A mouse layer of 1 right after the click means player input is held while the step's
        // animation runs.
        EXPECT_EQ(Scene().GetMouseLayer(), 1);
        StepDone();
        WaitForIdleBar();
        // A successful use spends the item, so it is no longer in the bar.
        EXPECT_FALSE(Has(item));
    }
    // A thing of the open close-up taken with an empty hand.
    void Take(const char *zone, const std::wstring &item) {
        ClickInCloseUp(zone);
        // Settle after Receive lets the item's flight into the bar finish before the next click.
        Receive(item);
        Settle();
    }
};

}  // namespace

TEST_F(PortTest, TheStoryInItsOrderMarksTasks404To410AndLeadsUpToTheAlley) {
    // A cleared profile brings back the film, which this run plays through.
    Profile::Instance().Clear(true);
    CE_port &port = Enter();
    // The first visit's film, then its message.
    ASSERT_NE(port.GetMonolog(), nullptr);
    // Allows up to 10 seconds for the film and its monolog to finish before the remark is checked.
    EXPECT_TRUE(RunUntil([&] { return Scene().GetMonolog() == nullptr; }, 10));
    EXPECT_EQ(Remark(), L"BB_CE_PORT_AFTER_FIRST_CUT_SCENE");
    EXPECT_TRUE(TaskList::IsDone(kFirstVisitObjective));
    StepDone();

    // The boat: the cup and the pear, then the knife cuts the tarpaulin open on to the hidden-object scene.
    OpenCloseUp("CATCHER_TARPAULIN", kTarpaulinCU);
    // The knife zone stays inactive until both the cup and the pear are gone.
    EXPECT_FALSE(CloseUpTakes("CATHCER_USE_KNIFE"));
    Take("CATHCER_TAKE_CUP", kCup);
    Take("CATHCER_TAKE_PEAR", kPear);
    EXPECT_TRUE(CloseUpTakes("CATHCER_USE_KNIFE"));
    ASSERT_NO_FATAL_FAILURE(Use(kKnife, "CATHCER_USE_KNIFE"));
    Seconds(0.5f);
    // Half a second after the cut, the close-up has closed by itself.
    EXPECT_EQ(port.GetOpenCloseUp(), "");
    EXPECT_FALSE(Takes("CATCHER_TARPAULIN"));
    // The cut swaps the port's tarpaulin zone for the way into the hidden-object scene.
    EXPECT_TRUE(Takes("CATHCER_TARPAULIN_HO"));
    EXPECT_EQ(Alpha("CE-Port_tilt_f"), 0);

    // The seagull eats the fish and leaves the wheel.
    OpenCloseUp("CATCHER_SEAGUL_CU", kSeagullCU);
    EXPECT_FALSE(CloseUpTakes("CATHCER_CLICK_TAKE_WHEEL"));
    ASSERT_NO_FATAL_FAILURE(Use(kFish, "CATHCER_CLICK_USE_FISH"));
    EXPECT_TRUE(CloseUpTakes("CATHCER_CLICK_TAKE_WHEEL"));
    Take("CATHCER_CLICK_TAKE_WHEEL", kWheel);
    Seconds(0.5f);
    EXPECT_EQ(port.GetOpenCloseUp(), "");
    EXPECT_FALSE(Takes("CATCHER_SEAGUL_CU"));

    // The pump puts the fire out and opens the stairs.
    EXPECT_FALSE(Takes(kAlleyUp));
    OpenCloseUp("CATCHER_PUMP_CU", kPumpCU);
    ASSERT_NO_FATAL_FAILURE(Use(kHandle, "CATHCER_USE_POMP_LEVER"));
    // The close-up is already closed once Use has waited out the pump's timed sequence and input
    // is back.
    EXPECT_EQ(port.GetOpenCloseUp(), "");
    EXPECT_TRUE(Takes(kAlleyUp));
    EXPECT_FALSE(Takes("CATHCER_CLICK_ON_FIRE"));
    // Task 407 is still missing because the hidden-object scene has not been completed.
    EXPECT_EQ(DoneTasks(404, 410), (std::set<int>{404, 405, 406, 408, 409, 410}));

    // Back from the completed hidden-object scene.
    SetGameInt(kHoComplete, 1);
    Enter();
    EXPECT_EQ(DoneTasks(404, 410), (std::set<int>{404, 405, 406, 407, 408, 409, 410}));
    EXPECT_FALSE(Takes("CATHCER_TARPAULIN_HO"));
    EXPECT_EQ(Flags(), std::set<std::wstring>(std::begin(kStoryFlags), std::end(kStoryFlags)));
    // The knife, fish and handle are spent, so only the three items taken are left in the bar.
    EXPECT_EQ(Panel().GetItems(), (std::vector<std::wstring>{kCup, kPear, kWheel}));

    Click(kAlleyUp);
    // The alley click leads to the CE-Alley scene within five seconds.
    EXPECT_TRUE(RunUntil([&] { return InScene("CE-Alley"); }, 5));
}

// One table row per zone and hand: a matching item or an empty hand on a takeable thing advances
// the story, while anything else gives a remark or a bubble and changes nothing.
TEST_F(PortTest, EachZoneAnswersWhatTheHandHolds) {
    struct Case {
        const char *what;
        std::vector<const wchar_t *> flags;
        const char *opener, *closeUp;  // null: a zone of the port
        const char *zone;
        std::wstring held;  // empty: the hand is empty
        std::set<std::wstring> flagsAfter;
        std::set<int> tasks;
        const wchar_t *answer;  // "bubble", a remark key, or null for none
    } cases[] = {
        {"the cup taken", {}, "CATCHER_TARPAULIN", kTarpaulinCU, "CATHCER_TAKE_CUP", L"", {L"Pm_CupTaked"}, {404},
         nullptr},
        {"an item held over the cup", {}, "CATCHER_TARPAULIN", kTarpaulinCU, "CATHCER_TAKE_CUP", kFish, {}, {},
         L"bb_i_can't_use_item_on_item"},
        {"the pear taken", {}, "CATCHER_TARPAULIN", kTarpaulinCU, "CATHCER_TAKE_PEAR", L"", {L"Pm_PearTaked"}, {405},
         nullptr},
        {"the knife on the bare tarpaulin", {L"Pm_CupTaked", L"Pm_PearTaked"}, "CATCHER_TARPAULIN", kTarpaulinCU,
         "CATHCER_USE_KNIFE", kKnife, {L"Pm_CupTaked", L"Pm_PearTaked", L"Pm_KnifeUsed"}, {406}, nullptr},
        {"an empty hand on the bare tarpaulin", {L"Pm_CupTaked", L"Pm_PearTaked"}, "CATCHER_TARPAULIN", kTarpaulinCU,
         "CATHCER_USE_KNIFE", L"", {L"Pm_CupTaked", L"Pm_PearTaked"}, {}, L"BB_CE_PORT_USE_KNIFE"},
        {"the fish on the bare tarpaulin", {L"Pm_CupTaked", L"Pm_PearTaked"}, "CATCHER_TARPAULIN", kTarpaulinCU,
         "CATHCER_USE_KNIFE", kFish, {L"Pm_CupTaked", L"Pm_PearTaked"}, {}, L"bubble"},
        {"the fish for the seagull", {}, "CATCHER_SEAGUL_CU", kSeagullCU, "CATHCER_CLICK_USE_FISH", kFish,
         {L"Pm_FishUSed"}, {408}, nullptr},
        {"an empty hand on the seagull", {}, "CATCHER_SEAGUL_CU", kSeagullCU, "CATHCER_CLICK_USE_FISH", L"", {}, {},
         L"BB_CE_PORT_USE_FISH"},
        {"the knife on the seagull", {}, "CATCHER_SEAGUL_CU", kSeagullCU, "CATHCER_CLICK_USE_FISH", kKnife, {}, {},
         L"bubble"},
        {"the wheel taken", {L"Pm_FishUSed"}, "CATCHER_SEAGUL_CU", kSeagullCU, "CATHCER_CLICK_TAKE_WHEEL", L"",
         {L"Pm_FishUSed", L"Pm_WheelTaked"}, {409}, nullptr},
        {"an item held over the wheel", {L"Pm_FishUSed"}, "CATCHER_SEAGUL_CU", kSeagullCU, "CATHCER_CLICK_TAKE_WHEEL",
         kKnife, {L"Pm_FishUSed"}, {}, L"bb_i_can't_use_item_on_item"},
        {"the handle on the pump", {}, "CATCHER_PUMP_CU", kPumpCU, "CATHCER_USE_POMP_LEVER", kHandle,
         {L"Pm_PompLeverUSed"}, {410}, nullptr},
        {"an empty hand on the pump", {}, "CATCHER_PUMP_CU", kPumpCU, "CATHCER_USE_POMP_LEVER", L"", {}, {},
         L"BB_CE_PORT_USE_PUMP_HANDLE"},
        {"the fish on the pump", {}, "CATCHER_PUMP_CU", kPumpCU, "CATHCER_USE_POMP_LEVER", kFish, {}, {}, L"bubble"},
        {"an empty hand on the fire", {}, nullptr, nullptr, "CATHCER_CLICK_ON_FIRE", L"", {}, {},
         L"BB_CE_PORT_CLICK_ON_FIRE"},
        {"an item held on the fire", {}, nullptr, nullptr, "CATHCER_CLICK_ON_FIRE", kHandle, {}, {},
         L"BB_CE_PORT_CLICK_ON_FIRE"},
        {"an item held on the sign board", {}, nullptr, nullptr, "CATHCER_CLICK_ON_SIGN_BOARD", kFish, {}, {},
         L"BB_CE_PORT_CLICK_ON_SIGN_BOARD"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        Fresh();
        SetFlags(c.flags);
        Enter();
        // Zones inside a close-up need it opened first; a null opener means the zone belongs to
        // the port itself.
        if (c.opener)
            OpenCloseUp(c.opener, c.closeUp);
        if (!c.held.empty())
            Hold(c.held);
        if (c.opener)
            ClickInCloseUp(c.zone);
        else
            Click(c.zone);
        // Runs frames so the answer can appear before ExpectAnswer checks it.
        mDriver.RunFrames(20, 10, false);
        ExpectAnswer(c.answer);
        StepDone();
        WaitForIdleBar();
        EXPECT_EQ(Flags(), c.flagsAfter);
        EXPECT_EQ(DoneTasks(404, 410), c.tasks);
        // An item that was not used is back in the bar, and nothing was given.
        if (!c.held.empty() && c.tasks.empty()) {
            // A refused item stays in the hand; putting it back lets Has confirm it was not spent.
            PutBack();
            EXPECT_TRUE(Has(c.held));
        }
        // Rows that advance no task give nothing: none of the three takeable items reaches the
        // bar.
        if (c.tasks.empty()) {
            for (const wchar_t *item : {kCup, kPear, kWheel}) {
                EXPECT_FALSE(Has(item));
            }
        }
    }
}

// Each row leaves the zone and picture of every item not yet taken active; the knife zone replaces
// them only when both items are gone.
TEST_F(PortTest, TheKnifeCutsOnlyOnceTheCupAndThePearAreBothTaken) {
    struct Case {
        const char *what;
        std::vector<const wchar_t *> flags;
        std::set<std::string> look;
    } cases[] = {
        {"both lying there", {},
         {"CATHCER_TAKE_CUP", "CATHCER_TAKE_PEAR", kTarpaulinPictures[0], kTarpaulinPictures[1]}},
        {"only the cup taken", {L"Pm_CupTaked"}, {"CATHCER_TAKE_PEAR", kTarpaulinPictures[1]}},
        {"only the pear taken", {L"Pm_PearTaked"}, {"CATHCER_TAKE_CUP", kTarpaulinPictures[0]}},
        {"both taken", {L"Pm_CupTaked", L"Pm_PearTaked"}, {"CATHCER_USE_KNIFE"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        Fresh();
        SetFlags(c.flags);
        // On every opening of the close-up, not only the first.
        for (int opening = 0; opening < 2; ++opening) {
            // Entering again each time rebuilds the port from the same flags before the close-up
            // reopens.
            Enter();
            OpenCloseUp("CATCHER_TARPAULIN", kTarpaulinCU);
            EXPECT_EQ(CloseUpLookOf(kTarpaulinCatchers, kTarpaulinPictures), c.look);
            // Closed so the next pass opens it afresh.
            CloseCloseUp();
        }
    }
}

TEST_F(PortTest, AnEmptyHandMakesTheSeagullScreamAndTheFishWaitsForItsEnd) {
    Enter();
    OpenCloseUp("CATCHER_SEAGUL_CU", kSeagullCU);
    // Two screams in a row check that the seagull returns to idle and its zone is enabled again
    // after the first.
    for (int scream = 0; scream < 2; ++scream) {
        SCOPED_TRACE(scream);
        ClickInCloseUp("CATHCER_CLICK_USE_FISH");
        // The fish zone is disabled while the seagull screams, so repeated clicks cannot stack
        // screams.
        EXPECT_FALSE(CloseUpEnabled("CATHCER_CLICK_USE_FISH"));
        const VertexAnimObj *screamAnim = CloseUp()->GetVertexAnim("PortSeagullScreamCU_VAO");
        const VertexAnimObj *idle = CloseUp()->GetVertexAnim("PortSeagullIdleCU_VAO");
        ASSERT_NE(screamAnim, nullptr);
        ASSERT_NE(idle, nullptr);
        EXPECT_TRUE(screamAnim->IsPlaying());
        EXPECT_EQ(idle->GetAlpha(), 0);
        // Within three seconds the scream ends, the idle animation returns and the zone takes
        // clicks again.
        EXPECT_TRUE(RunUntil([&] { return CloseUpEnabled("CATHCER_CLICK_USE_FISH"); }, 3));
        EXPECT_EQ(screamAnim->GetAlpha(), 0);
        EXPECT_TRUE(idle->IsPlaying());
        EXPECT_EQ(Scene().GetMouseLayer(), 0);
    }
    // Screams set no story flag.
    EXPECT_TRUE(Flags().empty());
}

TEST_F(PortTest, ThePumpPutsTheFireOutThreeSecondsAfterItsAnimationAndInputComesBackTwoSecondsLater) {
    Enter();
    EXPECT_EQ(FireEffectsRunning(), 3);
    EXPECT_GT(FireLight(), 0);
    OpenCloseUp("CATCHER_PUMP_CU", kPumpCU);
    Hold(kHandle);
    ClickInCloseUp("CATHCER_USE_POMP_LEVER");
    // The pump stands a second on its first frames, then works; its end is the moment the rows count from.
    EXPECT_TRUE(RunUntil([&] { return Flag(L"Pm_PompLeverUSed"); }, 5));
    EXPECT_TRUE(Done(410));
    // Seconds since the animation's end; each row advances only the difference, so the row at 2.9
    // after the one at 0.1 runs 2.8 more seconds.
    float elapsed = 0;
    // The rows bracket each change by a tenth of a second: the fire stops between 2.9 and 3.1, the
    // patch is hidden by 4.9, and input is back between 4.9 and 5.1.
    struct Row {
        float at;  // seconds after the animation's end
        int fireRunning;
        bool patchShown;
        int mouseLayer;
    } rows[] = {
        {0.1f, 3, true, 1}, {2.9f, 3, true, 1}, {3.1f, 0, true, 1}, {4.9f, 0, false, 1}, {5.1f, 0, false, 0},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(testing::Message() << row.at << " s");
        Seconds(row.at - elapsed);
        elapsed = row.at;
        EXPECT_EQ(FireEffectsRunning(), row.fireRunning);
        EXPECT_EQ(Alpha("CE-Port_fire-patch_f") > 0, row.patchShown);
        EXPECT_EQ(Scene().GetMouseLayer(), row.mouseLayer);
        // The alley takes clicks exactly when input is back, not when the fire stops.
        EXPECT_EQ(Takes(kAlleyUp), row.mouseLayer == 0);
    }
    EXPECT_EQ(Scene().GetOpenCloseUp(), "");
    EXPECT_EQ(FireLight(), 0);
    EXPECT_TRUE(Shown("CE-Port_LEVER_f"));
    EXPECT_FALSE(Takes("CATHCER_CLICK_ON_FIRE"));
    EXPECT_FALSE(Takes("CATCHER_PUMP_CU"));
}

TEST_F(PortTest, ThePortIsRebuiltFromItsFlagsAtEachCheckpoint) {
    // The look of a port entered with no flags past the film: every first-strand zone and picture,
    // the burning fire and the idle seagull.
    const std::set<std::string> fresh = {"CATCHER_TARPAULIN",   "CATCHER_SEAGUL_CU",     "CATCHER_PUMP_CU",
                                         "CATHCER_CLICK_ON_FIRE", "CATHCER_CLICK_ON_SIGN_BOARD",
                                         "CE-Port_tilt_f",      "CE-Port_MIDDLE-CUP_f",  "CE-Port_GOLDEN-PEAR_f",
                                         "CE-Port_WHEEL_f",     "CE-Port_fire-patch_f",  "PortSeagullIdle_VAO"};
    struct Case {
        const char *what;
        std::vector<const wchar_t *> flags;
        // The value given to the hidden-object completion int before each entry.
        int hoComplete;
        std::vector<std::string> gone, come;
        bool fireBurning;
        std::set<int> tasks;
    } cases[] = {
        {"a first visit past its film", {}, 0, {}, {}, true, {}},
        {"the tarpaulin cut: the hunt's way on", {L"Pm_CupTaked", L"Pm_PearTaked", L"Pm_KnifeUsed"}, 0,
         {"CATCHER_TARPAULIN", "CE-Port_tilt_f", "CE-Port_MIDDLE-CUP_f", "CE-Port_GOLDEN-PEAR_f"},
         {"CATHCER_TARPAULIN_HO"}, true, {}},
        {"the hunt completed", {L"Pm_CupTaked", L"Pm_PearTaked", L"Pm_KnifeUsed"}, 1,
         {"CATCHER_TARPAULIN", "CE-Port_tilt_f", "CE-Port_MIDDLE-CUP_f", "CE-Port_GOLDEN-PEAR_f"}, {}, true, {407}},
        {"the seagull fed", {L"Pm_FishUSed"}, 0, {"PortSeagullIdle_VAO"}, {"CE-Port_fish_f", "PortSeagullFish_VAO"},
         true, {}},
        {"the wheel taken and the fire out", {L"Pm_FishUSed", L"Pm_WheelTaked", L"Pm_PompLeverUSed"}, 0,
         {"CATCHER_SEAGUL_CU", "CE-Port_WHEEL_f", "PortSeagullIdle_VAO", "CATCHER_PUMP_CU", "CATHCER_CLICK_ON_FIRE",
          "CE-Port_fire-patch_f"},
         {"CE-Port_fish_f", "PortSeagullFish_VAO", "CE-Port_LEVER_f", kAlleyUp}, false, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        Fresh();
        SetFlags(c.flags);
        SetGameInt(kHoComplete, c.hoComplete);
        // The hidden-object scene's completion is read on every entry, not once.
        for (int visit = 0; visit < 2; ++visit) {
            Enter();
            // The first-load flag is false, so no entry plays the film, even with an empty
            // profile.
            EXPECT_EQ(Scene().GetMonolog(), nullptr);
            // The expected look is the fresh set with this case's gone entries removed and its
            // come entries added.
            EXPECT_EQ(Look(), Location::LookChanged(fresh, c.gone, c.come));
            EXPECT_EQ(FireEffectsRunning(), c.fireBurning ? 3 : 0);
            EXPECT_EQ(FireLight() > 0, c.fireBurning);
            EXPECT_EQ(DoneTasks(404, 410), c.tasks);
            EXPECT_EQ(Scene().GetMouseLayer(), 0);
        }
    }
}

// The close-up's zones and pictures follow the fish flag: before it the seagull guards the wheel,
// after it the wheel is offered while the fish is eaten.
TEST_F(PortTest, TheSeagullsCloseUpIsRebuiltFromTheFlags) {
    struct Case {
        const char *what;
        std::vector<const wchar_t *> flags;
        std::set<std::string> look;
    } cases[] = {
        {"guarding the wheel", {},
         {"CATHCER_CLICK_USE_FISH", "CE-Port-SeagulCU_CE-WAGON-WHEEL_o", "PortSeagullIdleCU_VAO"}},
        {"eating the fish, the wheel offered", {L"Pm_FishUSed"},
         {"CATHCER_CLICK_TAKE_WHEEL", "CE-Port-SeagulCU_riba_f", "CE-Port-SeagulCU_CE-WAGON-WHEEL_o",
          "PortSeagullFishCU_VAO"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        Fresh();
        SetFlags(c.flags);
        Enter();
        OpenCloseUp("CATCHER_SEAGUL_CU", kSeagullCU);
        EXPECT_EQ(CloseUpLookOf(kSeagullCatchers, kSeagullPictures), c.look);
    }
}

// Only a film seen to its close counts as seen; leaving while it runs brings it back on the next
// entry.
TEST_F(PortTest, TheFirstVisitsFilmPlaysUntilItHasClosedOnce) {
    struct Case {
        const char *what;
        bool leftDuringIt;
    } cases[] = {{"left while it runs", true}, {"seen to its close", false}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        Profile::Instance().Clear(true);
        CE_port &port = Enter();
        ASSERT_NE(port.GetMonolog(), nullptr);
        // The port's own objects are hidden while the film plays.
        EXPECT_TRUE(port.AreBaseObjectsHidden());
        const MovieObj *movie = port.GetMovie("FIRST_CUT_SCENE_MOV");
        ASSERT_NE(movie, nullptr);
        // The film sits on mouse layer 1 above the scene's input.
        EXPECT_EQ(movie->GetMouseLayer(), 1);
        EXPECT_EQ(XmlScene::GetAmbiencePath(), L"Res/Sounds/Music/ambients_video/CE_Port.ogg");
        if (!c.leftDuringIt) {
            EXPECT_TRUE(RunUntil([&] { return Scene().GetMonolog() == nullptr; }, 10));
            StepDone();
            EXPECT_FALSE(port.AreBaseObjectsHidden());
            // Once the film closes, the ambience switches from the film's track to the town
            // ambience.
            EXPECT_EQ(XmlScene::GetAmbiencePath(), L"Res/Sounds/ambients/town_ambience.ogg");
        }
        EXPECT_EQ(TaskList::IsDone(kFirstVisitObjective), !c.leftDuringIt);
        // Left during it, the next visit shows it again; seen, never.
        Enter();
        // A film seen to its close is not shown on the next entry.
        EXPECT_EQ(Scene().GetMonolog() != nullptr, c.leftDuringIt);
        EXPECT_EQ(Scene().AreBaseObjectsHidden(), c.leftDuringIt);
    }
}

TEST_F(PortTest, AnAllFlagsProfileBuildsThePortWithOnlyTheWaysOn) {
    // Every story flag set together with the completed hidden-object scene stands for a port with
    // nothing left to do.
    SetFlags(std::vector<const wchar_t *>(std::begin(kStoryFlags), std::end(kStoryFlags)));
    SetGameInt(kHoComplete, 1);
    Enter();
    EXPECT_EQ(Scene().GetMonolog(), nullptr);
    // Only the alley way and the sign board take clicks; the rest are the pictures left by the
    // story's end.
    EXPECT_EQ(Look(), (std::set<std::string>{kAlleyUp, "CATHCER_CLICK_ON_SIGN_BOARD", "CE-Port_fish_f",
                                             "PortSeagullFish_VAO", "CE-Port_LEVER_f"}));
    EXPECT_EQ(FireEffectsRunning(), 0);
    EXPECT_EQ(Scene().GetMouseLayer(), 0);
}

namespace {

// The port with the knife's cut and the pump's work gone from their close-ups' descriptions.
class PortWithoutAnimationsTest : public PortTest {
protected:
    // The lookups of the missing ones report them; nothing else may fail.
    PortWithoutAnimationsTest() : PortTest({"no sound", "can't"}) {}

    // Before any test enters the port, the two close-up descriptions are rewritten without the
    // knife-cutting and pump-working animation elements.
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(PortTest::SetUp());
        const struct {
            const char *mCloseUp, *mPattern;
        } kCuts[] = {{kTarpaulinCU, R"(\s*<VertexAnimObj id="TarpaulinKnifeCutting_VAO"[^>]*/>)"},
                     {kPumpCU, R"(\s*<VertexAnimObj id="PortWaterpumpWorks_VAO"[^>]*/>)"}};
        for (const auto &cut : kCuts) {
            const std::string path = std::string("Res/Scenes/CE-Port/closeups/") + cut.mCloseUp + "/scene_base.xml";
            const std::string text = ReadDataFile(path);
            // An empty read means the description was not found, which would leave nothing to
            // remove.
            ASSERT_FALSE(text.empty()) << path;
            // The pattern removes one self-closing element together with the whitespace before it.
            const std::string without = std::regex_replace(text, std::regex(cut.mPattern), "");
            // If the pattern matched nothing, the animation would still be present and the test
            // below would prove nothing.
            ASSERT_NE(without, text) << path;
            ReplaceDataFile(path, without);
        }
    }
};

}  // namespace

// Without their animations, the knife and the pump still set their flag, mark their task, spend
// the item and close the close-up, logging one line each.
TEST_F(PortWithoutAnimationsTest, TheKnifeAndThePumpEndTheirAnimationStepsAtOnceWithALogLine) {
    struct Case {
        const char *what;
        std::vector<const wchar_t *> flags;
        const char *opener, *closeUp, *zone;
        const wchar_t *item, *flag;
        int task;
        float stepSeconds;  // from the click to the animation's end, which has no animation to wait for
    } cases[] = {
        {"the knife", {L"Pm_CupTaked", L"Pm_PearTaked"}, "CATCHER_TARPAULIN", kTarpaulinCU, "CATHCER_USE_KNIFE", kKnife,
         L"Pm_KnifeUsed", 406, 0.05f},
        {"the pump handle", {}, "CATCHER_PUMP_CU", kPumpCU, "CATHCER_USE_POMP_LEVER", kHandle, L"Pm_PompLeverUSed", 410,
         1.05f},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        Fresh();
        SetFlags(c.flags);
        Enter();
        OpenCloseUp(c.opener, c.closeUp);
        Hold(c.item);
        // The count is taken before the click so that only the line this step logs is counted.
        const int before = LogLinesWith("cannot play; its step ends at once");
        ClickInCloseUp(c.zone);
        // The knife row needs only 0.05 s; the pump row's 1.05 s covers the pump's one-second
        // pause on its first frames before the missing animation's step ends.
        Seconds(c.stepSeconds);
        EXPECT_TRUE(Flag(c.flag));
        EXPECT_EQ(LogLinesWith("cannot play; its step ends at once"), before + 1);
        EXPECT_TRUE(Done(c.task));
        // Lets the step's remaining effects finish before the item and the close-up are checked.
        Settle();
        EXPECT_FALSE(Has(c.item));
        EXPECT_EQ(Scene().GetOpenCloseUp(), "");
    }
}

}  // namespace PortTests
