// The circus in the running game: its story in order with the tasks and game-wide keys it writes, the picture
// rebuilt from the saved state on entry, the cannon's steps by flags, and the blowgun gadget: its aim, the balloon
// mark that the next landing needle consumes, and the red balloon that ends it. The items that other locations
// give are put straight into the inventory.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "LocationFixture.h"
#include "core/Strings.h"
#include "game/content/chapter1/CH1_Circus.h"
#include "game/guidance/HintObj.h"
#include "game/guidance/HintObjSystem.h"
#include "game/guidance/HoMsg.h"
#include "game/inventory/InventoryPanel.h"
#include "game/inventory/InventoryPanel_ItemInInventory.h"
#include "game/scenes/CloseUpLoaderBase.h"
#include "game/scenes/MotionCatcher.h"
#include "game/scenes/SceneManager.h"
#include "game/state/GameModes.h"
#include "game/state/Tutorial.h"
#include "objects/TextML.h"
#include "player/GameState.h"
#include "player/Profile.h"

namespace CircusTests {

using namespace Vesk;

namespace {

// Close-up scene names that OpenCloseUp waits for and GetOpenCloseUp reports.
const char kCircus[] = "CH1-Circus";
const char kSuitcase[] = "CH1-Circus-RequisiteSuitcaseCU";
const char kQuiver[] = "CH1-Circus-NeedleQuarrowCU";
const char kHedgehog[] = "CH1-Circus-HedgehogCU";
const char kDinamometer[] = "CH1-Circus-DinamometerCU";
const char kStilts[] = "CH1-Circus-StiltsCU";
// Game-wide int that the tests set to 1 to mark the hunt complete without playing it.
const wchar_t kHoComplete[] = L"CH1-Circus-HO_complete_no_object_name";
// The tube's turning point as the gadget stands.
constexpr float kPivotX = 696, kPivotY = 868;
// Inside the blowgun's catcher and off every balloon; a valid aim.
constexpr float kOffBalloonX = 640, kOffBalloonY = 290;
// The circus's tasks.
constexpr int kFirstTask = 49, kLastTask = 64;

// Drives CH1_Circus through the location fixture, with mouse helpers that wait for the scene to
// route moves and helpers for the blowgun gadget.
class CircusTest : public Location::LocationTest<CH1_Circus> {
protected:
    CircusTest()
        : LocationTest(kCircus, {"has no object", "not found", "missing", "Missing", "MessageBox", "cannot"}, 50) {}
    // A fatal failure in the base set-up stops here, before every tutorial is disabled.
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(LocationTest::SetUp());
        Tutorial::DisableAll();
    }

    // The mouse brought to a scene point and left there until the scene has routed a move to it: it routes every
    // second move, and a resting mouse's move is sent again every 0.15 s.
    void MoveTo(float x, float y) {
        float px = 0, py = 0;
        // Converts the scene point to screen pixels for the driver's mouse move.
        Scene().SceneToScreen(x, y, false, px, py);
        mDriver.MouseMove(int(px), int(py));
        mDriver.RunFrames(1);
        mDriver.RunFrames(35, 10, false);
    }
    // Rests the mouse on the point first so that the scene has routed a move there before the
    // press arrives.
    void ClickAfterRest(float x, float y, int button = KIT_MB_LEFT) {
        MoveTo(x, y);
        ClickAt(x, y, button);
    }
    // Clicks at a named object's position. A missing name fails and returns before clicking.
    void ClickAfterRest(const std::string &name) {
        BaseGameObj *obj = Object(name);
        ASSERT_NE(obj, nullptr) << name;
        ClickAfterRest(obj->GetX(), obj->GetY());
    }

    // The blowgun in hand, used on the balloons off every balloon: the gadget comes out.
    CH1_Circus::Pistol &TakeOutGadget() {
        // The loaded blowgun held and pressed off the balloons brings the gadget out; GetGadget is
        // null otherwise.
        Hold(L"CH1-LOADED-BLOWGUN");
        ClickAfterRest(kOffBalloonX, kOffBalloonY);
        EXPECT_NE(Scene().GetGadget(), nullptr);
        return *Scene().GetGadget();
    }
    // A needle shot and landed.
    void Land() {
        // GetNeedle is null while a shot needle flies and set again once it lands. The loop polls
        // every 0.1 s for up to 20 polls, 2 s in all, and needs the gadget to exist.
        for (int i = 0; i < 20 && !Scene().GetGadget()->GetNeedle(); ++i)
            Seconds(0.1f);
    }
};

// Joins a close-up name and a suffix. For example, Named(kStilts, "_glue-on-hoduli_f") gives
// "CH1-Circus-StiltsCU_glue-on-hoduli_f".
std::string Named(const char *closeUp, const char *suffix) { return std::string(closeUp) + suffix; }

}  // namespace

// Plays the circus story from start to finish, checking after each part which of tasks 49 to 64
// are done.
TEST_F(CircusTest, TheStoryInItsOrderMarksTasksFortyNineToSixtyFourAndWritesItsKeys) {
    Enter();
    // No circus task is done on a fresh entry.
    EXPECT_EQ(DoneTasks(kFirstTask, kLastTask), std::set<int>{});

    // The hedgehog takes the apple, runs off and leaves its needles.
    Hold(L"CH1-APPLE");
    OpenCloseUp("CATCHER_HEDGEHOG_CU", kHedgehog);
    ClickInCloseUp("CATCHER_ADD_APPLE");
    // The apple animation holds input on layer 1 until WaitForInput sees it returned.
    EXPECT_EQ(Scene().GetMouseLayer(), 1);
    WaitForInput(10);
    EXPECT_FALSE(Has(L"CH1-APPLE"));
    // The apple marks task 56, and taking the needles marks 57.
    EXPECT_EQ(DoneTasks(kFirstTask, kLastTask), std::set<int>{56});
    EXPECT_EQ(Alpha("HedgehogIdleScene_VAO"), 0);
    ClickInCloseUp("inv_CH1-HEDGEHOG-NEEDLES_o");
    Receive(L"CH1-HEDGEHOG-NEEDLES");
    EXPECT_EQ(DoneTasks(kFirstTask, kLastTask), (std::set<int>{56, 57}));
    // Taking the needles closes the close-up and turns off the hedgehog's catcher for good.
    EXPECT_EQ(Scene().GetOpenCloseUp(), "");
    EXPECT_FALSE(MouseOn("CATCHER_HEDGEHOG_CU"));

    // The suitcase: the blowgun waits for its needles; the mosaic part counts.
    OpenCloseUp("CATCHER_SUITCASE_CU", kSuitcase);
    EXPECT_EQ(Message(), L"BB_C1_CIRCUS_SUITCASE_CU_OPEN");
    // Without needles, neither the blowgun nor the nose catcher answers the mouse.
    EXPECT_FALSE(CloseUpMouseOn("inv_CH1-LOADED-BLOWGUN_o"));
    EXPECT_FALSE(CloseUpMouseOn("CATCHER_ADD_CLOUN_NOSE"));
    ClickInCloseUp("inv_CH1-MOSAIC-PART_o");
    Receive(L"CH1-MOSAIC-PART");
    // Taking the mosaic part raises the game-wide mosaic count to 1.
    EXPECT_EQ(GetGameInt(L"Inventory_mosaic-part_Count"), 1);
    Hold(L"CH1-HEDGEHOG-NEEDLES");
    // Needles used on the needle catcher open the quiver close-up within half a second.
    ClickInCloseUp("CATCHER_NEEDLE_CU");
    Seconds(0.5f);
    ASSERT_EQ(Scene().GetOpenCloseUp(), kQuiver);
    EXPECT_EQ(Message(), L"BB_C1_CIRCUS_NEEDLE_CU_OPEN");
    ClickInCloseUp("CATCHER_ADD_NEEDLES");
    ASSERT_NO_FATAL_FAILURE(StepDone(0.5f));
    // Adding the needles returns to the suitcase, where the blowgun can now be taken.
    ASSERT_EQ(Scene().GetOpenCloseUp(), kSuitcase);
    EXPECT_FALSE(CloseUpMouseOn("CATCHER_NEEDLE_CU"));
    EXPECT_TRUE(CloseUpMouseOn("inv_CH1-LOADED-BLOWGUN_o"));
    ClickInCloseUp("inv_CH1-LOADED-BLOWGUN_o");
    Receive(L"CH1-LOADED-BLOWGUN");
    // Taking the loaded blowgun adds tasks 49, 50 and 51.
    EXPECT_EQ(DoneTasks(kFirstTask, kLastTask), (std::set<int>{49, 50, 51, 56, 57}));
    EXPECT_TRUE(CloseUpMouseOn("CATCHER_ADD_CLOUN_NOSE"));

    // The nose closes the suitcase and opens the way to the hunt.
    Hold(L"CH1-CLOWN-NOSE");
    ClickInCloseUp("CATCHER_ADD_CLOUN_NOSE");
    Seconds(1);
    // The nose closes the suitcase and disables its catcher, and the hunt's catcher turns on; this
    // marks task 52.
    EXPECT_EQ(Scene().GetOpenCloseUp(), "");
    EXPECT_EQ(Scene().GetMouseLayer(), 0);
    EXPECT_TRUE(MouseOn("CATCHER_HO"));
    EXPECT_FALSE(MouseOn("CATCHER_SUITCASE_CU"));
    EXPECT_EQ(DoneTasks(kFirstTask, kLastTask), (std::set<int>{49, 50, 51, 52, 56, 57}));

    // The hunt complete: the next visit marks it.
    SetGameInt(kHoComplete, 1);
    Enter();
    EXPECT_FALSE(MouseOn("CATCHER_HO"));
    EXPECT_EQ(DoneTasks(kFirstTask, kLastTask), (std::set<int>{49, 50, 51, 52, 53, 56, 57}));

    // The cannon: opened, the damaged gear out, the gear in, closed, fired; the wedge taken.
    OpenCloseUp("CATCHER_DINAMOMETER_CU", kDinamometer);
    EXPECT_EQ(Message(), L"BB_C1_CIRCUS_DINAMOMETER_CU_OPEN");
    // Two empty-handed clicks open the cannon and remove the damaged gear.
    for (int click = 0; click < 2; ++click) {
        ClickInCloseUp("CATCHER_OPEN_CANNON");
        Seconds(0.5f);
    }
    EXPECT_EQ(Alpha("CH1-Circus_open-cannon_f"), 255);
    Hold(L"CH1-GEAR");
    ClickInCloseUp("CATCHER_OPEN_CANNON");
    Seconds(0.5f);
    EXPECT_EQ(Alpha("CH1-Circus_gear_f"), 255);
    ClickInCloseUp("CATCHER_OPEN_CANNON");
    Seconds(0.5f);
    // Once closed, the cannon's catcher is off and the wedge cannot be taken until the lever has
    // fired.
    EXPECT_FALSE(CloseUpMouseOn("CATCHER_OPEN_CANNON"));
    EXPECT_FALSE(CloseUpMouseOn("inv_CH1-GOLDEN-WEDGE_o"));
    ClickInCloseUp("CATCHER_PUSH_LEVER");
    EXPECT_EQ(Scene().GetMouseLayer(), 1);
    WaitForInput(10);
    // Firing hides the close-up's mask and makes the wedge clickable.
    EXPECT_EQ(CloseUpAlpha(Named(kDinamometer, "_mask_f")), 0);
    EXPECT_TRUE(CloseUpMouseOn("inv_CH1-GOLDEN-WEDGE_o"));
    ClickInCloseUp("inv_CH1-GOLDEN-WEDGE_o");
    Receive(L"CH1-GOLDEN-WEDGE");
    EXPECT_EQ(Scene().GetOpenCloseUp(), "");
    EXPECT_FALSE(MouseOn("CATCHER_DINAMOMETER_CU"));
    // The cannon's steps and the wedge add tasks 58 to 62.
    EXPECT_EQ(DoneTasks(kFirstTask, kLastTask), (std::set<int>{49, 50, 51, 52, 53, 56, 57, 58, 59, 60, 61, 62}));

    // The stilts: glued, pressed together, taken.
    OpenCloseUp("CATCHER_STILTS_CU", kStilts);
    // An empty-handed click on the broken stilts gives only a remark.
    ClickInCloseUp("CATCHER_CLICK_STILTS");
    EXPECT_EQ(Message(), L"BB_C1_CIRCUS_STILTS_CU_CLICK_ON_BROKEN_STILTS");
    Hold(L"CH2-GLUE");
    ClickInCloseUp("CATCHER_CLICK_STILTS");
    // The glue shows on the stilts, and a second click glues them and shows them fixed in the
    // scene.
    Seconds(0.5f);
    EXPECT_EQ(CloseUpAlpha(Named(kStilts, "_glue-on-hoduli_f")), 255);
    ClickInCloseUp("CATCHER_CLICK_STILTS");
    Seconds(0.5f);
    EXPECT_TRUE(Flag(L"IS_STILTS_GLUED"));
    EXPECT_EQ(Alpha("CH1-Circus_stilts-fixed_f"), 255);
    ClickInCloseUp("CATCHER_TAKE_STILTS");
    Receive(L"CH1-STILTS");
    EXPECT_EQ(Scene().GetOpenCloseUp(), "");
    EXPECT_FALSE(MouseOn("CATCHER_STILTS_CU"));

    // The red balloon shot down; the key it held taken.
    TakeOutGadget();
    ClickAfterRest("CATCHER_BALOON_3");
    // Waits up to 40 polls of 0.25 s, 10 s in all, for the gadget to end after the red balloon.
    for (int i = 0; i < 40 && Scene().GetGadget(); ++i)
        Seconds(0.25f);
    EXPECT_EQ(Scene().GetGadget(), nullptr);
    // The red balloon marks task 54, and the key it dropped shows.
    EXPECT_TRUE(Done(54));
    EXPECT_EQ(Alpha("inv_CH1-CAGE-KEY_o"), 255);
    ClickAfterRest("inv_CH1-CAGE-KEY_o");
    Receive(L"CH1-CAGE-KEY");

    // All sixteen tasks from 49 to 64 are done.
    EXPECT_EQ(DoneTasks(kFirstTask, kLastTask),
              (std::set<int>{49, 50, 51, 52, 53, 54, 55, 56, 57, 58, 59, 60, 61, 62, 63, 64}));
    // The mosaic count stays at 1 through the whole story.
    EXPECT_EQ(GetGameInt(L"Inventory_mosaic-part_Count"), 1);
    for (const wchar_t *flag :
         {L"IS_BLOWGUN_TOKEN", L"IS_MOSAIC_PART_TOKEN", L"IS_NEEDLE_ADDED", L"IS_CLOWN_NOSE_ADDED",
          L"IS_HEDGEHOG_NEEDLES_TOKEN", L"IS_APPLE_ADDED", L"IS_CANNON_OPENED", L"IS_DAMAGED_GEAR_REMOVED",
          L"IS_GEAR_ADDED", L"IS_CANNON_CLOSE", L"IS_LEVER_PUSHED", L"IS_WEDGE_TOKEN", L"IS_GLUE_ADDED",
          L"IS_STILTS_GLUED", L"IS_STILTS_TAKEN", L"IS_CAGE_KEY_TOKEN", L"IS_BALOON_3_CRASHED_SHOWED",
          L"IS_KEY_FALL"}) {
        SCOPED_TRACE(NarrowString(flag));
        EXPECT_TRUE(Flag(flag));
    }
    // The other two balloons were never needed.
    EXPECT_FALSE(Flag(L"IS_BALOON_1_CRASHED_SHOWED"));
    EXPECT_FALSE(Flag(L"IS_BALOON_2_CRASHED_SHOWED"));

    // The way out leads to the square.
    GameFixture::ClickObject(mDriver, Scene(), Scene().GetCatcher("CATCHER_EXIT_MINE"));
    Seconds(1);
    // The current scene must be a HoGameScene named for the square.
    auto *next = dynamic_cast<HoGameScene *>(App().GetSceneManager()->GetCurrentScene());
    ASSERT_NE(next, nullptr);
    EXPECT_EQ(next->GetSceneName(), "CH1-Spain-Square");
}

// Checks that each saved checkpoint rebuilds the scene's pictures, catchers and entry tasks from
// its flags alone.
TEST_F(CircusTest, TheSceneIsRebuiltFromItsFlags) {
    struct Case {
        const char *checkpoint;
        std::vector<const wchar_t *> flags;
        int hoComplete;
        std::vector<std::pair<const char *, int>> alphas;
        std::vector<std::pair<const char *, bool>> catchers;
        std::set<int> tasks;  // done on entry
    } cases[] = {
        {"nothing done",
         {},
         0,
         {{"CH1-Circus_ho-patch_f", 255}, {"HedgehogIdleScene_VAO", 255}, {"CH1-Circus_open-cannon_f", 0},
          {"CH1-Circus_mask_f", 255}, {"CH1-Circus_stilts-broken_f", 255}, {"CH1-Circus_stilts-fixed_f", 0},
          {"inv_CH1-CAGE-KEY_o", 0}, {"CH1-Circus_red_f", 0}},
         {{"CATCHER_SUITCASE_CU", true}, {"CATCHER_HO", false}, {"CATCHER_HEDGEHOG_CU", true},
          {"CATCHER_BALOON_3", true}, {"CATCHER_USE_BLOWGUN", true}},
         {}},
        {"needles, blowgun and mosaic taken, the cannon open and emptied, the glue on",
         {L"IS_APPLE_ADDED", L"IS_HEDGEHOG_NEEDLES_TOKEN", L"IS_NEEDLE_ADDED", L"IS_BLOWGUN_TOKEN",
          L"IS_MOSAIC_PART_TOKEN", L"IS_CANNON_OPENED", L"IS_DAMAGED_GEAR_REMOVED", L"IS_GLUE_ADDED"},
         0,
         {{"HedgehogIdleScene_VAO", 0}, {"inv_CH1-HEDGEHOG-NEEDLES_o", 0}, {"inv_CH1-LOADED-BLOWGUN_o", 0},
          {"inv_CH1-MOSAIC-PART_o", 0}, {"CH1-Circus_open-cannon_f", 255}, {"CH1-Circus_damaged-gear_f", 0},
          {"CH1-Circus_gear_f", 0}, {"CH1-Circus_stilts-broken_f", 255}},
         {{"CATCHER_HEDGEHOG_CU", false}, {"CATCHER_SUITCASE_CU", true}, {"CATCHER_HO", false}},
         {}},
        {"the nose in before the hunt, the cannon fired, the stilts glued, two balloons down",
         {L"IS_BLOWGUN_TOKEN", L"IS_MOSAIC_PART_TOKEN", L"IS_CLOWN_NOSE_ADDED", L"IS_CANNON_OPENED",
          L"IS_DAMAGED_GEAR_REMOVED", L"IS_GEAR_ADDED", L"IS_CANNON_CLOSE", L"IS_LEVER_PUSHED", L"IS_GLUE_ADDED",
          L"IS_STILTS_GLUED", L"IS_BALOON_1_CRASHED_SHOWED", L"IS_BALOON_2_CRASHED_SHOWED"},
         0,
         {{"CH1-Circus_clownnose_f", 0}, {"CH1-Circus_ho-patch_f", 0}, {"CH1-Circus_open-cannon_f", 0},
          {"CH1-Circus_gear_f", 0}, {"CH1-Circus_mask_f", 0}, {"CH1-Circus_lever_f", 0},
          {"CH1-Circus_CH1-GOLDEN-WEDGE_f", 255}, {"CH1-Circus_stilts-fixed_f", 255},
          {"CH1-Circus_stilts-broken_f", 0}, {"BallonsIdleGreen_VAO", 0}, {"BallonsIdleYellow_VAO", 0},
          {"BallonsIdleRed_VAO", 255}, {"CH1-Circus_bluee_f", 255}, {"CH1-Circus_yellow_f", 255},
          {"CH1-Circus_red_f", 0}},
         {{"CATCHER_HO", true}, {"CATCHER_SUITCASE_CU", false}, {"CATCHER_DINAMOMETER_CU", true},
          {"CATCHER_BALOON_1", false}, {"CATCHER_BALOON_2", false}, {"CATCHER_BALOON_3", true},
          {"CATCHER_USE_BLOWGUN", true}},
         {}},
        {"the hunt complete, wedge and stilts taken, the red balloon down with its key still there",
         {L"IS_CLOWN_NOSE_ADDED", L"IS_WEDGE_TOKEN", L"IS_LEVER_PUSHED", L"IS_STILTS_GLUED", L"IS_STILTS_TAKEN",
          L"IS_BALOON_3_CRASHED_SHOWED", L"IS_KEY_FALL"},
         1,
         {{"CH1-Circus_clownnose_f", 255}, {"CH1-Circus_ho-patch_f", 0}, {"CH1-Circus_CH1-GOLDEN-WEDGE_f", 0},
          {"CH1-Circus_stilts-fixed_f", 0}, {"BallonsIdleRed_VAO", 0}, {"BallonBurstRed_VAO", 0},
          {"CH1-Circus_red_f", 255}, {"inv_CH1-CAGE-KEY_o", 255}, {"BallonsIdleGreen_VAO", 255}},
         {{"CATCHER_HO", false}, {"CATCHER_DINAMOMETER_CU", false}, {"CATCHER_STILTS_CU", false},
          {"CATCHER_BALOON_1", false}, {"CATCHER_BALOON_2", false}, {"CATCHER_BALOON_3", false},
          {"CATCHER_USE_BLOWGUN", false}},
         {53}},
        {"the key taken too",
         {L"IS_BALOON_3_CRASHED_SHOWED", L"IS_KEY_FALL", L"IS_CAGE_KEY_TOKEN"},
         0,
         {{"inv_CH1-CAGE-KEY_o", 0}, {"CH1-Circus_red_f", 255}},
         {{"CATCHER_USE_BLOWGUN", false}},
         {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.checkpoint);
        // The profile is cleared for each case so that no flag carries over from the previous one.
        Profile::Instance().Clear(true);
        for (const wchar_t *flag : c.flags)
            SetFlag(flag);
        // The hunt's completion is set in every case, to 0 or 1.
        SetGameInt(kHoComplete, c.hoComplete);
        Enter();
        for (const auto &[name, alpha] : c.alphas)
            EXPECT_EQ(Alpha(name), alpha) << name;
        for (const auto &[name, enabled] : c.catchers)
            EXPECT_EQ(MouseOn(name), enabled) << name;
        // Of these cases, only the one with the hunt complete marks task 53 on entry.
        EXPECT_EQ(DoneTasks(kFirstTask, kLastTask), c.tasks);
    }
}

// Checks that the cannon's catcher performs the first step whose flag is unset, with only the gear
// step depending on the item held.
TEST_F(CircusTest, TheCannonTakesTheFirstStepWhoseFlagIsNotSet) {
    // Step n's flag is steps[n - 1], so NextCannonStep should be one more than the number of
    // leading flags set.
    const std::vector<const wchar_t *> steps = {L"IS_CANNON_OPENED", L"IS_DAMAGED_GEAR_REMOVED", L"IS_GEAR_ADDED",
                                                L"IS_CANNON_CLOSE"};
    struct Case {
        int flagsSet;        // the first so many steps' flags
        const wchar_t *held;  // null: empty hand
        int step;            // shown by the close-up and taken by the click
        int openCannon, damagedGear, gear;
        bool cannonCatcher, leverCatcher;
        int task;           // marked by the click; -1 none
    } cases[] = {
        {0, nullptr, 1, 0, 0, 0, true, false, -1},
        {0, L"CH1-APPLE", 1, 0, 0, 0, true, false, -1},  // opening ignores the hand
        {1, L"CH1-APPLE", 2, 255, 255, 0, true, false, 58},
        {2, nullptr, 3, 255, 0, 0, true, false, -1},   // the gear is missing: a remark
        {2, L"CH1-APPLE", 3, 255, 0, 0, true, false, -1},
        {2, L"CH1-GEAR", 3, 255, 0, 0, true, false, 59},
        {3, L"CH1-APPLE", 4, 255, 0, 255, true, false, 60},
        {4, nullptr, 5, 0, 0, 0, false, true, -1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.flagsSet << " steps done, holding "
                                        << (c.held ? NarrowString(c.held) : "nothing"));
        Profile::Instance().Clear(true);
        for (int i = 0; i < c.flagsSet; ++i)
            SetFlag(steps[i]);
        ASSERT_EQ(CH1_Circus::NextCannonStep(), c.step);
        Enter();
        OpenCloseUp("CATCHER_DINAMOMETER_CU", kDinamometer);
        if (c.held)
            Hold(c.held);
        EXPECT_EQ(CloseUpAlpha(Named(kDinamometer, "_open-cannon_f")), c.openCannon);
        EXPECT_EQ(CloseUpAlpha(Named(kDinamometer, "_damaged-gear_f")), c.damagedGear);
        EXPECT_EQ(CloseUpAlpha(Named(kDinamometer, "_gear_f")), c.gear);
        EXPECT_EQ(CloseUpMouseOn("CATCHER_OPEN_CANNON"), c.cannonCatcher);
        EXPECT_EQ(CloseUpMouseOn("CATCHER_PUSH_LEVER"), c.leverCatcher);
        if (!c.cannonCatcher)
            continue;
        ClickInCloseUp("CATCHER_OPEN_CANNON");
        // Steps other than 3 are taken whatever the hand holds, while step 3 needs the gear. For
        // example, {2, L"CH1-APPLE", 3} leaves the flag unset and the next step still 3.
        const bool taken = c.step != 3 || (c.held && std::wstring(c.held) == L"CH1-GEAR");
        EXPECT_EQ(Flag(steps[c.step - 1]), taken);
        EXPECT_EQ(CH1_Circus::NextCannonStep(), taken ? c.step + 1 : c.step);
        // A task of -1 expects none; otherwise that task must now be done.
        EXPECT_TRUE(c.task < 0 || Done(c.task));
        // An empty hand at the gear step gives the remark asking for the gear.
        if (c.step == 3 && !c.held) {
            EXPECT_EQ(Message(), L"BB_C1_CIRCUS_DINAMOMETER_CU_ADD_GEAR");
        }
        Seconds(0.5f);
        // Every click returns input within half a second.
        EXPECT_EQ(Scene().GetMouseLayer(), 0);
    }
}

// Checks the static Aim without a scene: it accepts points strictly farther than 400 from the
// pivot and within 35 degrees of straight up, writing the angle on success.
TEST(CircusAimTest, TheTubeAimsOnlyFartherThan400AndWithin35DegreesOfStraightUp) {
    constexpr float kDegrees = std::numbers::pi_v<float> / 180;
    // A point at the distance and angle from the pivot (0 straight up, positive to the right).
    const auto at = [](float distance, float degrees) {
        return std::make_pair(kPivotX + distance * std::sin(degrees * kDegrees),
                              kPivotY - distance * std::cos(degrees * kDegrees));
    };
    struct Case {
        const char *what;
        std::pair<float, float> point;
        bool valid;
        float angle;  // when valid
    } cases[] = {
        {"straight up at 400", {kPivotX, kPivotY - 400}, false, 0},
        {"straight up just beyond 400", {kPivotX, kPivotY - 401}, true, 0},
        {"just inside 35 to the right", at(600, 34.9f), true, 34.9f},
        {"just outside 35 to the right", at(600, 35.1f), false, 0},
        {"just inside 35 to the left", at(600, -34.9f), true, -34.9f},
        {"just outside 35 to the left", at(600, -35.1f), false, 0},
        {"within 35 but too near", at(399, 10), false, 0},
        {"below the pivot", {kPivotX, kPivotY + 600}, false, 0},
        {"on the pivot", {kPivotX, kPivotY}, false, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // The -999 sentinel is only compared when Aim reports valid.
        float angle = -999;
        EXPECT_EQ(CH1_Circus::Pistol::BigObj::Aim(kPivotX, kPivotY, c.point.first, c.point.second, angle), c.valid);
        if (c.valid) {
            EXPECT_NEAR(angle, c.angle, 0.01f);
        }
    }
}

// Checks that a balloon clicked before or during a shot is marked and burst by the next needle to
// land, and that a landing with no mark bursts nothing.
TEST_F(CircusTest, ABalloonMarkWaitsForTheNextNeedleToLand) {
    CH1_Circus &scene = Enter();
    // Marked before the blowgun is used; a second balloon clicked meanwhile does not replace the mark.
    ClickAfterRest("CATCHER_BALOON_2");
    ClickAfterRest("CATCHER_BALOON_1");
    EXPECT_TRUE(scene.IsBalloonMarked());
    EXPECT_TRUE(scene.IsBalloonHit(2));
    EXPECT_FALSE(scene.IsBalloonHit(1));
    EXPECT_EQ(Message(), L"BB_C1_CIRCUS_NEEDLE_CU_ADD_LOADED_BLOWGUN");

    CH1_Circus::Pistol &gadget = TakeOutGadget();
    // While the gadget is out, the inventory panel is disabled and the balloon catchers sit on
    // layer 1.
    EXPECT_FALSE(scene.GetInventoryPanel()->IsEnabled());
    EXPECT_EQ(scene.GetCatcher("CATCHER_BALOON_1")->GetLayer(), 1);
    EXPECT_FLOAT_EQ(gadget.GetPivotX(), kPivotX);
    EXPECT_FLOAT_EQ(gadget.GetPivotY(), kPivotY);
    // The sight stays where it was made until the mouse first reaches a valid aim.
    const float sightX = gadget.GetSight()->GetX(), sightY = gadget.GetSight()->GetY();
    // A point 300 from the pivot is too near, so the sight does not move and a click fires
    // nothing; the needle stays loaded.
    MoveTo(kPivotX, kPivotY - 300);
    EXPECT_FALSE(gadget.GetCatcher()->IsAimValid());
    EXPECT_FLOAT_EQ(gadget.GetSight()->GetX(), sightX);
    EXPECT_FLOAT_EQ(gadget.GetSight()->GetY(), sightY);
    // Too near does not shoot.
    ClickAfterRest(kPivotX, kPivotY - 300);
    EXPECT_NE(gadget.GetNeedle(), nullptr);

    // A right press shoots too; the landing bursts the marked balloon wherever the needle went.
    MoveTo(kOffBalloonX, kOffBalloonY);
    EXPECT_TRUE(gadget.GetCatcher()->IsAimValid());
    EXPECT_FLOAT_EQ(gadget.GetSight()->GetX(), kOffBalloonX);
    // The aim point lies left of the pivot, 640 against 696, so the tube's rotation is negative.
    EXPECT_LT(gadget.GetRotation(), 0);
    // A right press shoots as well, and the blowgun stays in hand.
    ClickAfterRest(kOffBalloonX, kOffBalloonY, KIT_MB_RIGHT);
    EXPECT_EQ(gadget.GetNeedle(), nullptr);
    EXPECT_EQ(scene.GetInventoryPanel()->GetHeldItem(), L"CH1-LOADED-BLOWGUN");
    // In flight: a click on a balloon fires nothing and its mark waits, as the pending one does.
    EXPECT_TRUE(scene.IsBalloonHit(2));
    // On landing the mark on balloon 2 is consumed: its flag is set, its catcher is off and its
    // picture swaps from idle to burst.
    Land();
    ASSERT_NE(gadget.GetNeedle(), nullptr);
    EXPECT_FALSE(scene.IsBalloonMarked());
    EXPECT_FALSE(scene.IsBalloonHit(2));
    EXPECT_TRUE(Flag(L"IS_BALOON_2_CRASHED_SHOWED"));
    EXPECT_FALSE(Flag(L"IS_BALOON_1_CRASHED_SHOWED"));
    EXPECT_FALSE(MouseOn("CATCHER_BALOON_2"));
    Seconds(0.5f);
    EXPECT_EQ(Alpha("CH1-Circus_yellow_f"), 255);
    EXPECT_EQ(Alpha("BallonsIdleYellow_VAO"), 0);

    ClickAfterRest(kOffBalloonX, kOffBalloonY);
    ASSERT_EQ(gadget.GetNeedle(), nullptr);
    BaseGameObj *balloon1 = scene.FindObject("CATCHER_BALOON_1");
    // A balloon clicked while the needle flies is only marked, and the next landing bursts it.
    ClickAt(balloon1->GetX(), balloon1->GetY());
    EXPECT_TRUE(scene.IsBalloonHit(1));
    EXPECT_EQ(gadget.GetNeedle(), nullptr);
    Land();
    EXPECT_TRUE(Flag(L"IS_BALOON_1_CRASHED_SHOWED"));
    EXPECT_FALSE(scene.IsBalloonMarked());
    // A needle that lands with no mark bursts nothing.
    ClickAfterRest(kOffBalloonX, kOffBalloonY);
    Land();
    EXPECT_FALSE(Flag(L"IS_BALOON_3_CRASHED_SHOWED"));
    // With no mark, the gadget stays out after the landing and no task is marked.
    EXPECT_EQ(scene.GetGadget(), &gadget);
    EXPECT_EQ(DoneTasks(kFirstTask, kLastTask), std::set<int>{});
}

// Checks that the red balloon's landing drops the key, marks task 54, takes the blowgun out of the
// inventory and, once the burst has played, ends the gadget.
TEST_F(CircusTest, TheRedBalloonDropsTheKeyUsesUpTheBlowgunAndEndsTheGadget) {
    CH1_Circus &scene = Enter();
    CH1_Circus::Pistol &gadget = TakeOutGadget();
    ClickAfterRest("CATCHER_BALOON_3");
    EXPECT_TRUE(scene.IsBalloonHit(3));
    EXPECT_EQ(gadget.GetNeedle(), nullptr);
    Land();
    EXPECT_TRUE(Flag(L"IS_BALOON_3_CRASHED_SHOWED"));
    EXPECT_TRUE(Flag(L"IS_KEY_FALL"));
    EXPECT_TRUE(Done(54));
    EXPECT_FALSE(MouseOn("CATCHER_BALOON_3"));
    // The hand is left empty and the blowgun is no longer in the inventory.
    EXPECT_EQ(scene.GetInventoryPanel()->GetHeldItem(), L"NOTHING");
    EXPECT_FALSE(Has(L"CH1-LOADED-BLOWGUN"));
    // The needle loaded at that landing is the last: none follows it while the burst plays (about 0.9 s).
    ASSERT_NE(gadget.GetNeedle(), nullptr);
    // The needle loaded at that landing can still be shot, but no new one is loaded in the 45
    // frames that follow.
    ClickAt(840, 200);
    EXPECT_EQ(gadget.GetNeedle(), nullptr);
    mDriver.RunFrames(45, 10, false);
    ASSERT_EQ(scene.GetGadget(), &gadget);
    EXPECT_EQ(gadget.GetNeedle(), nullptr);

    // Waits up to 10 s for the gadget to go, after which the inventory panel is enabled again.
    for (int i = 0; i < 40 && scene.GetGadget(); ++i)
        Seconds(0.25f);
    ASSERT_EQ(scene.GetGadget(), nullptr);
    EXPECT_TRUE(scene.GetInventoryPanel()->IsEnabled());
    EXPECT_EQ(Alpha("BallonBurstRed_VAO"), 0);
    EXPECT_EQ(Alpha("inv_CH1-CAGE-KEY_o"), 255);
    // With the blowgun used up, its catcher stays off.
    EXPECT_FALSE(MouseOn("CATCHER_USE_BLOWGUN"));
    ClickAfterRest("inv_CH1-CAGE-KEY_o");
    Receive(L"CH1-CAGE-KEY");
    // Taking the key marks task 55 and sets its flag.
    EXPECT_TRUE(Done(55));
    EXPECT_TRUE(Flag(L"IS_CAGE_KEY_TOKEN"));
}

// Checks that glue held on the stilts' scene catcher does not open the close-up, and that an item
// used on the glued stilts changes nothing.
TEST_F(CircusTest, TheStiltsTakeNoItemOnceGluedAndTheirCloseUpOpensOnlyForAnEmptyHand) {
    Enter();
    Hold(L"CH2-GLUE");
    GameFixture::ClickObject(mDriver, Scene(), Scene().GetCatcher("CATCHER_STILTS_CU"));
    Seconds(0.5f);
    EXPECT_EQ(Scene().GetOpenCloseUp(), "");
    // The glue is returned to the inventory before the scene is entered again.
    Scene().GetInventoryPanel()->ReturnHeldItem();
    Seconds(1);

    SetFlag(L"IS_GLUE_ADDED");
    Enter();
    OpenCloseUp("CATCHER_STILTS_CU", kStilts);
    Hold(L"CH1-APPLE");
    ClickInCloseUp("CATCHER_CLICK_STILTS");
    // The apple neither glues the stilts nor gives a remark, and input stays on layer 0.
    EXPECT_FALSE(Flag(L"IS_STILTS_GLUED"));
    EXPECT_EQ(Message(), L"");
    EXPECT_EQ(Scene().GetMouseLayer(), 0);
}

}  // namespace CircusTests
