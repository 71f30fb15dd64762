// The alley played in the game over the generated tree: the first visit's film shown once, its five close-ups and
// the azure light in story order with their tasks, the zones' answers to what the hand holds, the alley rebuilt from
// its flags at checkpoints, the milk's marker, the locked door that never opens, the mended carriage's passage read
// back by the main square, and the animated steps without their animations.
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "LocationFixture.h"
#include "game/content/bonus_chapter/CE_Alley.h"
#include "game/content/bonus_chapter/CE_DresdenMainSquare.h"
#include "game/hud/LightBox.h"
#include "game/inventory/InventoryPanel.h"
#include "game/scenes/CloseUpLoaderBase.h"
#include "objects/CutSceneMonolog.h"
#include "objects/EmitterParticleEffect_ext.h"
#include "objects/MovieObj.h"
#include "objects/VaoDoors.h"
#include "particles/EM_Emitter.h"
#include "player/GameState.h"
#include "player/Profile.h"
#include "support/LiveObjects.h"

namespace AlleyTests {

using namespace Vesk;

namespace {

// The scene key and the keys of its five close-ups; the fixture opens them by these names.
const char kAlley[] = "CE-Alley";
const char kCatCU[] = "CE-Alley-CatCU";
const char kBakeryCU[] = "CE-Alley-BakeryCU";
const char kFlowersCU[] = "CE-Alley-FlowersCU";
const char kCarriageCU[] = "CE-Alley-Horse-drawn-carriageCU";
const char kCupboardCU[] = "CE-Alley-Abandoned-broken-cupboardCU";

// Inventory item ids as the game's inventory knows them.
const wchar_t kMilk[] = L"CE-MILK";
const wchar_t kLockpick[] = L"CE-GOLDEN-LOCKPICK";
const wchar_t kShovel[] = L"CE-SHOVEL";
const wchar_t kWheel[] = L"CE-WAGON-WHEEL";
const wchar_t kBrooch[] = L"CE-PRECIOUS-BROOCH";
const wchar_t kFish[] = L"CE-FISH";
const wchar_t kBigCup[] = L"CE-BIG-CUP";
const wchar_t kWeights[] = L"CE-WEIGHTS";

// The profile flags the alley reads; kFirstEnter decides whether the first visit's film plays.
const wchar_t kFirstEnter[] = L"Pm_isFirstEnterScene";
const wchar_t kMilkUsed[] = L"Pm_Cat_IsMilkUsed";
const wchar_t kFishTaken[] = L"Pm_Cat_IsFishTaken";
const wchar_t kCupTaken[] = L"Pm_Bakery_IsCupTaken";
const wchar_t kLockpickUsed[] = L"Pm_Bakery_IsLockpickUsed";
const wchar_t kMilkTaken[] = L"Pm_Bakery_IsMilkTaken";
const wchar_t kShovelUsed[] = L"Pm_Flowers_IsShovelUsed";
const wchar_t kWeightsTaken[] = L"Pm_Flowers_IsWeightsTaken";
const wchar_t kWheelUsed[] = L"Pm_Carriage_IsWheelUsed";
const wchar_t kBoxOpened[] = L"Pm_Cupboard_IsBoxOpened";
// Game ints the alley reads. The first is set once the hidden-object scene is completed; the
// second is set when the carriage is mended and is read by the main square.
const wchar_t kHoComplete[] = L"CE-Alley-HOwardrobe_complete_no_object_name";
const wchar_t kPassage[] = L"IsAlleyPassageOpen";

// Each flag the story writes, in story order; Flags() reports which of them are set.
const wchar_t *const kStoryFlags[] = {kMilkUsed,     kFishTaken,    kCupTaken,  kLockpickUsed, kMilkTaken,
                                      kShovelUsed,   kWeightsTaken, kWheelUsed, kBoxOpened};

// The teleport catchers, spelled as the scene names them.
const char kSquareWay[] = "CATHCER_TELEPORT_DRESDEN_MAIN_SQUARE";
const char kHoWay[] = "CATHCER_TELEPORT_HO";
const char kDoor[] = "CATHCER_TELEPORT_SECRET_ROOM";

// All nine catchers and twelve pictures whose visibility Look() reports.
const std::vector<const char *> kCatchers = {"CATCHER_CU_CAT",      "CATCHER_CU_BAKERY",  "CATCHER_CU_FLOWERS",
                                             "CATCHER_CU_CARRIAGE", "CATCHER_CU_CUPBOARD", "CATHCER_LIGHT",
                                             kDoor,                 kSquareWay,           kHoWay};
const std::vector<const char *> kPictures = {
    "ALLEY_CAT_IDLE_VAO",  "CE-Alley_milk_f",           "CE-Alley_riba_f",     "CE-Alley_bokal_f",
    "CE-Alley_bakery-close_f", "CE-Alley_bakery-milk_f", "CE-Alley_zemlya_f",  "CE-Alley_gruzik_f",
    "CE-Alley_telega_f",   "CE-Alley_open-ho_f",        "CE-Alley_open-shkaf-kamen_f", "CE-Alley_blue-light-2_lm2"};
// An alley nothing was done in.
const std::set<std::string> kFreshLook = {
    "CATCHER_CU_CAT",    "CATCHER_CU_BAKERY",       "CATCHER_CU_FLOWERS",     "CATCHER_CU_CARRIAGE",
    "CATCHER_CU_CUPBOARD", "CATHCER_LIGHT",         kDoor,                    "ALLEY_CAT_IDLE_VAO",
    "CE-Alley_riba_f",   "CE-Alley_bokal_f",        "CE-Alley_bakery-close_f", "CE-Alley_bakery-milk_f",
    "CE-Alley_zemlya_f", "CE-Alley_gruzik_f",       "CE-Alley_telega_f",      "CE-Alley_blue-light-2_lm2"};

class AlleyTest : public Location::LocationTest<CE_Alley> {
protected:
    // By default, the reports in kStoryReports are the log lines allowed; the second constructor
    // lets a subclass allow others.
    AlleyTest() : LocationTest(kAlley, Location::kStoryReports) {}
    explicit AlleyTest(std::vector<const char *> reports) : LocationTest(kAlley, std::move(reports)) {}

    // Past the first visit's film, unless the test wants it.
    void SetUp() override {
        // kFirstEnter is set only after the base setup, so Enter() goes straight to the alley
        // without the film.
        ASSERT_NO_FATAL_FAILURE(LocationTest::SetUp());
        SetFlag(kFirstEnter);
    }
    void Fresh() {
        // Clearing the profile drops every flag from the previous case. kFirstEnter is set again
        // so the film still does not play.
        Profile::Instance().Clear(true);
        SetFlag(kFirstEnter);
    }

    // The subset of kStoryFlags that is set now.
    std::set<std::wstring> Flags() { return FlagsOf(kStoryFlags); }
    // The subset of kCatchers and kPictures visible now.
    std::set<std::string> Look() { return LookOf(kCatchers, kPictures); }
    // A close-up zone used with the item held; the step is over when input is back.
    void Use(const std::wstring &item, const char *zone) {
        Hold(item);
        ClickInCloseUp(zone);
        // Right after the click, input sits on layer 1, which shows that the step has taken over
        // input until it ends.
        EXPECT_EQ(Scene().GetMouseLayer(), 1);
        Settle();
        // A used item must be gone from the bar.
        EXPECT_FALSE(Has(item));
    }
    // A close-up zone clicked with an empty hand for what it gives.
    void Take(const char *zone, const std::wstring &item) {
        ClickInCloseUp(zone);
        // The item has to come into the bar before the step settles.
        Receive(item);
        Settle();
    }
    bool Current(const char *key) {
        // Yields false whenever the current scene is not an HoGameScene.
        const auto *scene = dynamic_cast<HoGameScene *>(App().GetSceneManager()->GetCurrentScene());
        return scene && scene->GetSceneName() == key;
    }
};

}  // namespace

TEST_F(AlleyTest, TheStoryInItsOrderMarksTasks477To487And443) {
    // The full clear also removes kFirstEnter, so this visit plays the film.
    Profile::Instance().Clear(true);
    // The light box counts as taken, so the azure light can be caught at the end.
    SetGameInt(L"LIGHT_BOX_IS_TAKEN", 1);
    Enter();
    // The first visit's film, then the alley.
    ASSERT_NE(Scene().GetMonolog(), nullptr);
    // Waits up to 10 s for the film to end.
    ASSERT_TRUE(RunUntil([&] { return Scene().GetMonolog() == nullptr; }, 10));
    StepDone();
    EXPECT_EQ(Look(), kFreshLook);

    // The cat drinks the milk and leaves her fish.
    OpenCloseUp("CATCHER_CU_CAT", kCatCU);
    ASSERT_NO_FATAL_FAILURE(Use(kMilk, "CATHCER_CAT_ACTIONS"));
    // The milk poured for the cat appears in the alley itself.
    EXPECT_EQ(Alpha("CE-Alley_milk_f"), 255);
    Take("CATHCER_CAT_ACTIONS", kFish);
    EXPECT_EQ(Scene().GetOpenCloseUp(), "");

    // The bakery: the big cup, then the lockpick lifts the grille off the milk.
    OpenCloseUp("CATCHER_CU_BAKERY", kBakeryCU);
    // The window zone takes no clicks until the big cup is gone.
    EXPECT_FALSE(CloseUpTakes("CATHCER_BAKERY_ACTIONS"));
    Take("CATHCER_BAKERY_CUP", kBigCup);
    EXPECT_TRUE(CloseUpTakes("CATHCER_BAKERY_ACTIONS"));
    ASSERT_NO_FATAL_FAILURE(Use(kLockpick, "CATHCER_BAKERY_ACTIONS"));
    Take("CATHCER_BAKERY_ACTIONS", kMilk);
    EXPECT_EQ(Scene().GetOpenCloseUp(), "");

    // The flower bed: dug over, then the weights taken.
    OpenCloseUp("CATCHER_CU_FLOWERS", kFlowersCU);
    ASSERT_NO_FATAL_FAILURE(Use(kShovel, "CATHCER_FLOWERS_ACTIONS"));
    Take("CATHCER_FLOWERS_ACTIONS", kWeights);
    EXPECT_EQ(Scene().GetOpenCloseUp(), "");
    // The weights raise their game counter to 1.
    EXPECT_EQ(GetGameInt(L"Inventory_WEIGHTS_Count", 0), 1);

    // The carriage mended: the passage to the main square opens.
    OpenCloseUp("CATCHER_CU_CARRIAGE", kCarriageCU);
    // Done step by step rather than with Use(): the passage int is already 1 while the step still
    // holds input, before it settles.
    Hold(kWheel);
    ClickInCloseUp("CATHCER_WHEEL");
    EXPECT_EQ(Scene().GetMouseLayer(), 1);
    EXPECT_EQ(GetGameInt(kPassage, 0), 1);
    Settle();
    EXPECT_EQ(Scene().GetOpenCloseUp(), "");
    // After the close-up shuts, the way to the main square takes clicks.
    EXPECT_TRUE(Takes(kSquareWay));

    // The cupboard opened with the brooch onto the hidden-object scene.
    OpenCloseUp("CATCHER_CU_CUPBOARD", kCupboardCU);
    ASSERT_NO_FATAL_FAILURE(Use(kBrooch, "CATHCER_BROOCH"));
    // The extra half second lets the cupboard close-up shut.
    Seconds(0.5f);
    EXPECT_EQ(Scene().GetOpenCloseUp(), "");
    EXPECT_TRUE(Takes(kHoWay));

    // The azure light caught with the light box.
    const BaseGameObj *light = Object("CATHCER_LIGHT");
    ASSERT_NE(light, nullptr);
    // The light box is held over the light's position before the click catches it.
    LiftLightBoxOver(light->GetX(), light->GetY(), true);
    Click("CATHCER_LIGHT");
    EXPECT_TRUE(RunUntil([] { return LightBox::IsLightTaken("AZURE"); }, 10));
    CloseLightCongratulation();

    // The set holds 443 and 477 to 486. Since 443 is its smallest member, std::next skips it, so
    // the range 477..487 must show 477 to 486 done and 487 not yet.
    std::set<int> tasks = {443};
    for (int id = 477; id <= 486; ++id)
        tasks.insert(id);
    EXPECT_EQ(DoneTasks(477, 487), std::set<int>(std::next(tasks.begin()), tasks.end()));
    EXPECT_TRUE(Done(443));
    EXPECT_EQ(Flags(), std::set<std::wstring>(std::begin(kStoryFlags), std::end(kStoryFlags)));
    const std::vector<std::wstring> items = Panel().GetItems();
    for (const wchar_t *item : {kFish, kBigCup, kMilk, kWeights})
        EXPECT_NE(std::find(items.begin(), items.end(), item), items.end()) << NarrowString(item);

    // Back from the completed hidden-object scene; then through the passage to the main square, which leads back.
    SetGameInt(kHoComplete, 1);
    Enter();
    EXPECT_TRUE(Done(487));
    // The finished alley shows only the door, the way to the square, the milk and the opened
    // cupboard.
    EXPECT_EQ(Look(), (std::set<std::string>{kDoor, kSquareWay, "CE-Alley_milk_f", "CE-Alley_open-ho_f",
                                             "CE-Alley_open-shkaf-kamen_f"}));
    Click(kSquareWay);
    ASSERT_TRUE(RunUntil([&] { return Current("CE-DresdenMainSquare"); }, 5));
    // Sixty frames let the main square finish building before its catcher is read.
    mDriver.RunFrames(60);
    auto *square = dynamic_cast<CE_DresdenMainSquare *>(App().GetSceneManager()->GetCurrentScene());
    ASSERT_NE(square, nullptr);
    MotionCatcher *back = square->GetCatcher("CATCHER_ALLEY");
    ASSERT_NE(back, nullptr);
    // The square's way back to the alley is both enabled and clickable.
    EXPECT_TRUE(back->IsMouseEnabled() && !back->IsDisabled());
}

TEST_F(AlleyTest, EachZoneAnswersWhatTheHandHolds) {
    const char *const bubble = "bubble";
    const char *const itemOnItem = "bb_i_can't_use_item_on_item";
    struct Case {
        const char *what;
        const char *opener, *closeUp;  // null: a zone of the alley
        std::vector<const wchar_t *> flags;
        const char *zone;
        // An empty string means the hand is empty.
        std::wstring held;  // empty: the hand is empty
        std::set<std::wstring> flagsAdded;
        std::set<int> tasks;
        // A null answer means no message is expected.
        const char *answer;  // the message, "bubble", or null for none
        std::wstring given;  // the item the click gives; empty: none
    } cases[] = {
        {"the milk for the cat", "CATCHER_CU_CAT", kCatCU, {}, "CATHCER_CAT_ACTIONS", kMilk, {kMilkUsed}, {478},
         nullptr, L""},
        {"an empty hand on the hungry cat", "CATCHER_CU_CAT", kCatCU, {}, "CATHCER_CAT_ACTIONS", L"", {}, {},
         "BB_CE_ALLEY_MILK_MUST_BE_USED_HERE", L""},
        {"the shovel for the cat", "CATCHER_CU_CAT", kCatCU, {}, "CATHCER_CAT_ACTIONS", kShovel, {}, {}, bubble, L""},
        {"an empty hand on the fed cat", "CATCHER_CU_CAT", kCatCU, {kMilkUsed}, "CATHCER_CAT_ACTIONS", L"",
         {kFishTaken}, {479}, nullptr, kFish},
        {"an item held over the fish", "CATCHER_CU_CAT", kCatCU, {kMilkUsed}, "CATHCER_CAT_ACTIONS", kShovel, {}, {},
         itemOnItem, L""},
        {"an empty hand on the big cup", "CATCHER_CU_BAKERY", kBakeryCU, {}, "CATHCER_BAKERY_CUP", L"", {kCupTaken},
         {480}, nullptr, kBigCup},
        {"an item held over the big cup", "CATCHER_CU_BAKERY", kBakeryCU, {}, "CATHCER_BAKERY_CUP", kShovel, {}, {},
         itemOnItem, L""},
        {"the lockpick on the grille", "CATCHER_CU_BAKERY", kBakeryCU, {kCupTaken}, "CATHCER_BAKERY_ACTIONS",
         kLockpick, {kLockpickUsed}, {481}, nullptr, L""},
        {"an empty hand on the grille", "CATCHER_CU_BAKERY", kBakeryCU, {kCupTaken}, "CATHCER_BAKERY_ACTIONS", L"", {},
         {}, "BB_CE_ALLEY_LOCKPICK_MUST_BE_USED_HERE", L""},
        {"the shovel on the grille", "CATCHER_CU_BAKERY", kBakeryCU, {kCupTaken}, "CATHCER_BAKERY_ACTIONS", kShovel,
         {}, {}, bubble, L""},
        {"an empty hand through the open window", "CATCHER_CU_BAKERY", kBakeryCU, {kCupTaken, kLockpickUsed},
         "CATHCER_BAKERY_ACTIONS", L"", {kMilkTaken}, {482}, nullptr, kMilk},
        {"the shovel on the flower bed", "CATCHER_CU_FLOWERS", kFlowersCU, {}, "CATHCER_FLOWERS_ACTIONS", kShovel,
         {kShovelUsed}, {483}, nullptr, L""},
        {"an empty hand on the flower bed", "CATCHER_CU_FLOWERS", kFlowersCU, {}, "CATHCER_FLOWERS_ACTIONS", L"", {},
         {}, "BB_CE_ALLEY_SHOVEL_MUST_BE_USED_HERE", L""},
        {"the milk on the flower bed", "CATCHER_CU_FLOWERS", kFlowersCU, {}, "CATHCER_FLOWERS_ACTIONS", kMilk, {}, {},
         bubble, L""},
        {"an empty hand on the dug bed", "CATCHER_CU_FLOWERS", kFlowersCU, {kShovelUsed}, "CATHCER_FLOWERS_ACTIONS",
         L"", {kWeightsTaken}, {484}, nullptr, kWeights},
        {"the wheel on the carriage", "CATCHER_CU_CARRIAGE", kCarriageCU, {}, "CATHCER_WHEEL", kWheel, {kWheelUsed},
         {485}, nullptr, L""},
        {"an empty hand on the carriage", "CATCHER_CU_CARRIAGE", kCarriageCU, {}, "CATHCER_WHEEL", L"", {}, {},
         "BB_CE_ALLEY_WHEEL_MUST_BE_USED_HERE", L""},
        {"the brooch on the carriage", "CATCHER_CU_CARRIAGE", kCarriageCU, {}, "CATHCER_WHEEL", kBrooch, {}, {},
         bubble, L""},
        {"the brooch on the cupboard", "CATCHER_CU_CUPBOARD", kCupboardCU, {}, "CATHCER_BROOCH", kBrooch, {kBoxOpened},
         {486}, nullptr, L""},
        {"an empty hand on the cupboard", "CATCHER_CU_CUPBOARD", kCupboardCU, {}, "CATHCER_BROOCH", L"", {}, {},
         "BB_CE_ALLEY_BROSH_MUST_BE_USED_HERE", L""},
        {"the wheel on the cupboard", "CATCHER_CU_CUPBOARD", kCupboardCU, {}, "CATHCER_BROOCH", kWheel, {}, {}, bubble,
         L""},
        {"an empty hand on the locked door", nullptr, nullptr, {}, kDoor, L"", {}, {},
         "BB_CE_BURNEDPAVILION_USE_LOCK_DOOR", L""},
        {"an item held on the locked door", nullptr, nullptr, {}, kDoor, kWheel, {}, {}, bubble, L""},
        {"the light without the light box", nullptr, nullptr, {}, "CATHCER_LIGHT", L"", {}, {},
         "BB_LIGHT_BOX_NEED_USE_LIGHT_BOX_HERE", L""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts from a cleared profile with only its own preset flags.
        Fresh();
        SetFlags(c.flags);
        Enter();
        if (c.opener)
            OpenCloseUp(c.opener, c.closeUp);
        if (!c.held.empty())
            Hold(c.held);
        if (c.opener)
            ClickInCloseUp(c.zone);
        else
            Click(c.zone);
        mDriver.RunFrames(20, 10, false);
        // Narrow answer ids are widened for the check; null expects no message at all.
        ExpectAnswer(c.answer ? WidenString(c.answer).c_str() : nullptr);
        if (!c.given.empty())
            Receive(c.given);
        Settle();
        // The expected flags are the case's preset flags plus the ones its click adds.
        std::set<std::wstring> flags(c.flags.begin(), c.flags.end());
        flags.insert(c.flagsAdded.begin(), c.flagsAdded.end());
        EXPECT_EQ(Flags(), flags);
        EXPECT_EQ(DoneTasks(477, 487), c.tasks);
        // The passage int becomes 1 only in the case that writes kWheelUsed.
        EXPECT_EQ(GetGameInt(kPassage, 0), c.flagsAdded.count(kWheelUsed) ? 1 : 0);
        // An item that was not used is back in the bar.
        if (!c.held.empty()) {
            PutBack();
            // An item comes back to the bar exactly when no task was done. For example, the shovel
            // on the cat completes nothing and returns, while the milk for the cat completes 478
            // and is used up.
            EXPECT_EQ(Has(c.held), c.tasks.empty());
        }
    }
}

TEST_F(AlleyTest, TheAlleyIsRebuiltFromItsFlagsAtEachCheckpoint) {
    struct Case {
        const char *what;
        std::vector<const wchar_t *> flags;
        // The int marking the completed hidden-object scene.
        int hoComplete;
        // Written to the azure light's state before entry.
        bool lightTaken;
        std::vector<std::string> gone, come;
        std::set<int> tasks;
    } cases[] = {
        {"nothing done", {}, 0, false, {}, {}, {}},
        {"the cat fed, the cup taken, the grille lifted and the bed dug",
         {kMilkUsed, kCupTaken, kLockpickUsed, kShovelUsed}, 0, false,
         {"CE-Alley_bokal_f", "CE-Alley_bakery-close_f", "CE-Alley_zemlya_f"}, {"CE-Alley_milk_f"}, {}},
        {"fish, milk and weights taken, the carriage mended",
         {kMilkUsed, kFishTaken, kCupTaken, kLockpickUsed, kMilkTaken, kShovelUsed, kWeightsTaken, kWheelUsed}, 0,
         false,
         {"CATCHER_CU_CAT", "CATCHER_CU_BAKERY", "CATCHER_CU_FLOWERS", "CATCHER_CU_CARRIAGE", "ALLEY_CAT_IDLE_VAO",
          "CE-Alley_riba_f", "CE-Alley_bokal_f", "CE-Alley_bakery-close_f", "CE-Alley_bakery-milk_f",
          "CE-Alley_zemlya_f", "CE-Alley_gruzik_f", "CE-Alley_telega_f"},
         {kSquareWay, "CE-Alley_milk_f"}, {}},
        {"the cupboard open, its scene completed, the light caught", {kBoxOpened}, 1, true,
         {"CATCHER_CU_CUPBOARD", "CATHCER_LIGHT", "CE-Alley_blue-light-2_lm2"},
         {"CE-Alley_open-ho_f", "CE-Alley_open-shkaf-kamen_f"}, {487}},
        {"the cupboard open, its scene not yet completed", {kBoxOpened}, 0, false, {"CATCHER_CU_CUPBOARD"},
         {kHoWay, "CE-Alley_open-ho_f", "CE-Alley_open-shkaf-kamen_f"}, {}},
    };
    // Each case is a checkpoint load: the profile is cleared, the flags and ints are written, then
    // the alley is entered once.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        Fresh();
        SetFlags(c.flags);
        SetGameInt(kHoComplete, c.hoComplete);
        SetGameBool(L"LIGHT_BOX_LIGHT_STATE_AZURE", c.lightTaken);
        Enter();
        // The expected look is kFreshLook with the case's gone entries removed and its come
        // entries added. For example, with the cupboard open but its scene incomplete, the way to
        // the hidden-object scene appears. Once the scene is complete, that way stays hidden and
        // task 487 is done.
        EXPECT_EQ(Look(), Location::LookChanged(kFreshLook, c.gone, c.come));
        EXPECT_EQ(DoneTasks(477, 487), c.tasks);
        // A rebuilt alley plays no film and leaves input free.
        EXPECT_EQ(Scene().GetMonolog(), nullptr);
        EXPECT_EQ(Scene().GetMouseLayer(), 0);
    }
}

TEST_F(AlleyTest, TheCloseUpsAreRebuiltFromTheFlagsWhenTheyOpen) {
    struct Case {
        const char *what;
        std::vector<const wchar_t *> flags;
        const char *opener, *closeUp;
        std::vector<const char *> catchers, pictures;
        std::set<std::string> look;
    } cases[] = {
        {"the hungry cat", {}, "CATCHER_CU_CAT", kCatCU, {"CATHCER_CAT_ACTIONS"},
         {"ALLEY_CAT_ZOOM_IDLE_VAO", "ALLEY_CAT_ZOOM_DRINK_VAO", "CE-Alley-CatCU_cup-patch_f"},
         {"CATHCER_CAT_ACTIONS", "ALLEY_CAT_ZOOM_IDLE_VAO"}},
        {"the cat drinking", {kMilkUsed}, "CATCHER_CU_CAT", kCatCU, {"CATHCER_CAT_ACTIONS"},
         {"ALLEY_CAT_ZOOM_IDLE_VAO", "ALLEY_CAT_ZOOM_MILK_VAO", "ALLEY_CAT_ZOOM_DRINK_VAO",
          "CE-Alley-CatCU_cup-patch_f"},
         {"CATHCER_CAT_ACTIONS", "ALLEY_CAT_ZOOM_DRINK_VAO"}},
        {"the window before the cup is taken", {}, "CATCHER_CU_BAKERY", kBakeryCU,
         {"CATHCER_BAKERY_CUP", "CATHCER_BAKERY_ACTIONS"},
         {"CE-Alley-BakeryCU_CE-BIG-CUP_o", "CE-Alley-BakeryCU_patch_f", "CE-Alley-BakeryCU_grille_f"},
         {"CATHCER_BAKERY_CUP", "CE-Alley-BakeryCU_CE-BIG-CUP_o", "CE-Alley-BakeryCU_patch_f",
          "CE-Alley-BakeryCU_grille_f"}},
        {"the window opened", {kCupTaken, kLockpickUsed}, "CATCHER_CU_BAKERY", kBakeryCU,
         {"CATHCER_BAKERY_CUP", "CATHCER_BAKERY_ACTIONS"},
         {"CE-Alley-BakeryCU_CE-BIG-CUP_o", "CE-Alley-BakeryCU_patch_f", "CE-Alley-BakeryCU_grille_f"},
         {"CATHCER_BAKERY_ACTIONS"}},
        {"the dug bed", {kShovelUsed}, "CATCHER_CU_FLOWERS", kFlowersCU, {"CATHCER_FLOWERS_ACTIONS"},
         {"ALLEY_ZOOM_GROUND_VAO"}, {"CATHCER_FLOWERS_ACTIONS"}},
        {"the carriage without its wheel", {}, "CATCHER_CU_CARRIAGE", kCarriageCU, {"CATHCER_WHEEL"},
         {"CE-Alley-Horse-drawn-carriageCU_wagon-up_f"}, {"CATHCER_WHEEL"}},
        {"the locked cupboard", {}, "CATCHER_CU_CUPBOARD", kCupboardCU, {"CATHCER_BROOCH"},
         {"CE-Alley-Abandoned-broken-cupboardCU_open-castle_f", "CE-Alley-Abandoned-broken-cupboardCU_brooch_f",
          "CE-Alley-Abandoned-broken-cupboardCU_open-door_f"},
         {"CATHCER_BROOCH"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        Fresh();
        SetFlags(c.flags);
        Enter();
        OpenCloseUp(c.opener, c.closeUp);
        // Only the listed catchers and pictures are checked. With the window open, the cup's
        // catcher and all three pictures are hidden, and only the actions zone remains.
        EXPECT_EQ(CloseUpLookOf(c.catchers, c.pictures), c.look);
    }
}

TEST_F(AlleyTest, TheFirstVisitsFilmIsNeverShownTwice) {
    struct Case {
        const char *what;
        bool leftDuringIt;
    } cases[] = {{"left while it runs", true}, {"seen to its close", false}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // Clearing the profile here means the film plays on entry.
        Profile::Instance().Clear(true);
        CE_Alley &alley = Enter();
        ASSERT_NE(alley.GetMonolog(), nullptr);
        // The flag is already set while the film runs, so leaving part-way still counts as having
        // seen it.
        EXPECT_TRUE(Flag(kFirstEnter));
        EXPECT_TRUE(alley.AreBaseObjectsHidden());
        const MovieObj *movie = alley.GetMovie("firstEnterAlley_MOVIE");
        ASSERT_NE(movie, nullptr);
        // The film takes input on layer 1.
        EXPECT_EQ(movie->GetMouseLayer(), 1);
        // While the film runs, the ambience is the video track; once it ends, the ambience
        // switches to the town one.
        EXPECT_EQ(XmlScene::GetAmbiencePath(), L"Res/Sounds/Music/ambients_video/CE-Alley.ogg");
        if (!c.leftDuringIt) {
            EXPECT_TRUE(RunUntil([&] { return Scene().GetMonolog() == nullptr; }, 10));
            StepDone();
            EXPECT_FALSE(alley.AreBaseObjectsHidden());
            EXPECT_EQ(XmlScene::GetAmbiencePath(), L"Res/Sounds/ambients/town_ambience.ogg");
        }
        // A second entry shows no film in either case.
        Enter();
        EXPECT_EQ(Scene().GetMonolog(), nullptr);
        EXPECT_FALSE(Scene().AreBaseObjectsHidden());
        EXPECT_EQ(Scene().GetMouseLayer(), 0);
    }
}

TEST_F(AlleyTest, TheMilkSplashesFromItsMarkerUntilTheCatDrinksAndInputComesBackThen) {
    Enter();
    OpenCloseUp("CATCHER_CU_CAT", kCatCU);
    Hold(kMilk);
    ClickInCloseUp("CATHCER_CAT_ACTIONS");
    // Game time since the click (the click itself took three frames), in seconds; the pouring runs 1 s, its marker
    // comes on at 0.375 s.
    float elapsed = 0.03f;
    struct Row {
        float at;
        bool splashing;
        int layer;
        int drink, milkInAlley;  // alpha
    } rows[] = {
        {0.3f, false, 1, 0, 0},
        {0.6f, true, 1, 0, 0},
        {1.4f, false, 0, 255, 255},
    };
    // Each row advances only the time since the last one: 0.27 s, then 0.3 s, then 0.8 s. At 0.3 s
    // the marker has not fired yet, at 0.6 s the splash runs, and by 1.4 s the 1 s pour is over.
    for (const Row &row : rows) {
        SCOPED_TRACE(testing::Message() << row.at << " s");
        Seconds(row.at - elapsed);
        elapsed = row.at;
        ASSERT_EQ(Scene().GetOpenCloseUp(), kCatCU);
        const EmitterParticleEffect_ext *milk = CloseUp()->GetParticles("MILK_PTC");
        ASSERT_NE(milk, nullptr);
        ASSERT_NE(milk->GetEmitter(), nullptr);
        // The splash is checked through its emitter's running state.
        EXPECT_EQ(milk->GetEmitter()->GetState() == EM_Emitter::kRunning, row.splashing);
        EXPECT_EQ(Scene().GetMouseLayer(), row.layer);
        EXPECT_EQ(CloseUpAlpha("ALLEY_CAT_ZOOM_DRINK_VAO"), row.drink);
        EXPECT_EQ(Alpha("CE-Alley_milk_f"), row.milkInAlley);
    }
    // After the drink, the idle cat and the cup patch are hidden.
    EXPECT_EQ(CloseUpAlpha("ALLEY_CAT_ZOOM_IDLE_VAO"), 0);
    EXPECT_EQ(CloseUpAlpha("CE-Alley-CatCU_cup-patch_f"), 0);
}

TEST_F(AlleyTest, TheDoorStaysShutWhateverTheMouseDoes) {
    Enter();
    auto *door = Live::Find<VaoDoors>(Scene());
    ASSERT_NE(door, nullptr);
    const BaseGameObj *area = Object(kDoor);
    ASSERT_NE(area, nullptr);
    // Three clicks, each followed by a full second, must leave the door on frame 0.
    for (int pass = 0; pass < 3; ++pass) {
        GameFixture::ClickObject(mDriver, Scene(), area);
        Seconds(1.0f);
        EXPECT_EQ(door->GetFrame(), 0);
    }
    ASSERT_NE(door->GetHotArea(), nullptr);
    // The door's own hot area never takes the mouse.
    EXPECT_FALSE(door->GetHotArea()->IsMouseEnabled());
}

TEST_F(AlleyTest, AnAllFlagsProfileBuildsTheAlleyWithOnlyItsWaysOn) {
    // Every story flag and both ints are set, the same as at the end of the story.
    SetFlags(std::vector<const wchar_t *>(std::begin(kStoryFlags), std::end(kStoryFlags)));
    SetGameInt(kHoComplete, 1);
    SetGameInt(kPassage, 1);
    SetGameBool(L"LIGHT_BOX_LIGHT_STATE_AZURE", true);
    Enter();
    // Only the ways out and the finished pictures are shown, and input stays free.
    EXPECT_EQ(Look(), (std::set<std::string>{kDoor, kSquareWay, "CE-Alley_milk_f", "CE-Alley_open-ho_f",
                                             "CE-Alley_open-shkaf-kamen_f"}));
    EXPECT_EQ(Scene().GetMouseLayer(), 0);
}

namespace {

// The alley with the animations of its animated steps gone from its descriptions.
class AlleyWithoutAnimationsTest : public AlleyTest {
protected:
    // The lookups of the missing ones report them; nothing else may fail.
    AlleyWithoutAnimationsTest() : AlleyTest({"no sound", "can't"}) {}

    void SetUp() override {
        // The base setup runs first; after that, the scene descriptions are rewritten before any
        // test enters the alley.
        ASSERT_NO_FATAL_FAILURE(AlleyTest::SetUp());
        const struct {
            const char *mCloseUp, *mAnimation;  // an empty close-up: the alley's own description
        } kCuts[] = {{kCatCU, "ALLEY_CAT_ZOOM_MILK_VAO"},  {kCatCU, "ALLEY_CAT_ZOOM_ANGRY_VAO"},
                     {kBakeryCU, "ALLEY_LOCK_PICK_VAO"},   {kFlowersCU, "ALLEY_ZOOM_GROUND_VAO"},
                     {"", "ALLEY_CARRIAGE_VAO"}};
        for (const auto &cut : kCuts) {
            // An empty close-up name gives the alley's own file,
            // Res/Scenes/CE-Alley/scene_base.xml. kCatCU gives
            // Res/Scenes/CE-Alley/closeups/CE-Alley-CatCU/scene_base.xml.
            const std::string folder = *cut.mCloseUp ? std::string("closeups/") + cut.mCloseUp + "/" : "";
            const std::string path = "Res/Scenes/CE-Alley/" + folder + "scene_base.xml";
            const std::string text = ReadDataFile(path);
            ASSERT_FALSE(text.empty()) << path;
            // Removes the self-closing VertexAnimObj element with this id, along with the
            // whitespace before it.
            const std::string without = std::regex_replace(
                text, std::regex(std::string(R"(\s*<VertexAnimObj id=")") + cut.mAnimation + R"("[^>]*/>)"), "");
            // The text must have changed, so a missing element fails the setup instead of leaving
            // the animation in place.
            ASSERT_NE(without, text) << path;
            ReplaceDataFile(path, without);
        }
    }
};

}  // namespace

TEST_F(AlleyWithoutAnimationsTest, EachAnimatedStepEndsWithALogLineAndGoesOnAsItsEndWould) {
    struct Case {
        const char *what;
        const char *opener, *closeUp, *zone;
        std::vector<const wchar_t *> flags;
        std::wstring held;  // empty: the hand is empty
        const wchar_t *flag;  // null: none is written
        // 0 means input is back at once; the grille has a 2 s timer after its animation.
        float after;  // seconds from the click until input is back: the timer that follows the animation
        const char *shown;  // a picture of the alley the step's end shows; null: none
    } cases[] = {
        {"the milk poured", "CATCHER_CU_CAT", kCatCU, "CATHCER_CAT_ACTIONS", {}, kMilk, kMilkUsed, 0,
         "CE-Alley_milk_f"},
        {"the cat hissing", "CATCHER_CU_CAT", kCatCU, "CATHCER_CAT_ACTIONS", {}, L"", nullptr, 0, nullptr},
        {"the grille picked", "CATCHER_CU_BAKERY", kBakeryCU, "CATHCER_BAKERY_ACTIONS", {kCupTaken}, kLockpick,
         kLockpickUsed, 2.0f, nullptr},
        {"the bed dug", "CATCHER_CU_FLOWERS", kFlowersCU, "CATHCER_FLOWERS_ACTIONS", {}, kShovel, kShovelUsed, 0,
         nullptr},
        {"the carriage mended", "CATCHER_CU_CARRIAGE", kCarriageCU, "CATHCER_WHEEL", {}, kWheel, kWheelUsed, 0,
         nullptr},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        Fresh();
        SetFlags(c.flags);
        Enter();
        OpenCloseUp(c.opener, c.closeUp);
        if (!c.held.empty())
            Hold(c.held);
        // Exactly one new line with this text has to follow the click.
        const int before = LogLinesWith("cannot play; its step ends at once");
        ClickInCloseUp(c.zone);
        EXPECT_EQ(LogLinesWith("cannot play; its step ends at once"), before + 1);
        // The step's flag is already written, right after the click.
        if (c.flag) {
            EXPECT_TRUE(Flag(c.flag));
        }
        // After the step's own timer runs out, input has to be back on layer 0.
        Seconds(c.after);
        EXPECT_EQ(Scene().GetMouseLayer(), 0);
        // The picture this step reveals in the alley is fully shown.
        if (c.shown) {
            EXPECT_EQ(Alpha(c.shown), 255);
        }
        Settle();
    }
}

}  // namespace AlleyTests
