// The public square played in the game over the generated tree: the story in its order with the tasks and the keys
// it writes, the square rebuilt from its flags at its checkpoints, the gate that wants the pendant and keeps the
// emerald, the pipe refused before the bucket, the water chain's last frames on a later visit, the violet light
// caught with the light box, the answers of every zone to the wrong hand, and sequences cut short by leaving.
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "LocationFixture.h"
#include "core/Strings.h"
#include "game/content/chapter2/CH2_PublicSquare.h"
#include "game/hud/LightBox.h"
#include "game/inventory/InventoryItems.h"
#include "media/SoundEffects.h"
#include "objects/EmitterParticleEffect_ext.h"
#include "objects/ImagePlayer.h"
#include "objects/VertexAnimObj.h"
#include "particles/EM_Emitter.h"
#include "player/GameState.h"

namespace PublicSquareTests {

using namespace Vesk;

namespace {

const char kSquare[] = "CH2-PublicSquare";
const char kDoor[] = "CH2-PublicSquare-JewelerDoorCU";
const char kObelisk[] = "CH2-PublicSquare-EgyptianObeliskCU";
const char kColumn[] = "CH2-PublicSquare-ColumnPartCU";
const char kArch[] = "CH2-PublicSquare-ArchCU";
const char kDoorOpener[] = "CATCHER_DOOR_CU";
const char kObeliskOpener[] = "CATCHER_OBELISK_CU";
const char kColumnOpener[] = "CATCHER_COLUMN_CU";
const char kArchOpener[] = "CATCHER_ARCH_CU";
const char kJewelerHouse[] = "CATCHER_JEWELER_HOUSE_UP";
const char kVilla[] = "CATCHER_VILLA_UP";
const char kSantAngelo[] = "CATCHER_OUTER_SANT_ANGELO_UP";
const char kLight[] = "CATCHER_CLICK_USE_LIGHT_CATCHER";
const char kDoorZone[] = "CATHCER_CLICK__USE_PENDNT_EMERALD";
const wchar_t kVioletTaken[] = L"LIGHT_BOX_LIGHT_STATE_VIOLET";

const wchar_t *const kFlags[] = {L"Pm_PedantUsed", L"Pm_EmeraldUsed", L"Pm_AnkhUsed",  L"Pm_IgnotTaked",
                                 L"Pm_RamTaked",   L"Pm_UrnTaked",    L"Pm_PickUsed",  L"Pm_AmetistTaked",
                                 L"Pm_BucketUsed", L"Pm_TubeUsed"};

const std::vector<const char *> kCatchers = {kDoorOpener,   kObeliskOpener, kColumnOpener, kArchOpener,
                                             kJewelerHouse, kVilla,         kSantAngelo,   kLight};
const std::vector<const char *> kPictures = {
    "CH2-PublicSquare_jeweler-close-door_f", "CH2-PublicSquare_scene-without-squirrel_f",
    "CH2-PublicSquare_scene-without-nut_f",  "CH2-PublicSquare_scene-without-ankh_f",
    "CH2-PublicSquare_copper-ingot_f",       "CH2-PublicSquare_rem_f",
    "CH2-PublicSquare_urn_f",                "CH2-PublicSquare_amethyst-patch_f",
    "CH2-PublicSquare_amethyst_f",           "CH2-PublicSquare_without-basket_f",
    "CRYSTALL"};

class PublicSquareTest : public Location::LocationTest<CH2_PublicSquare> {
protected:
    PublicSquareTest()
        : LocationTest(kSquare, {"has no object", "not found", "missing", "MessageBox", "rror", "cannot", "can't",
                                 "Can't"}) {}

    // Until the scene takes clicks again and the bar is at rest; no step may hold the input longer than 10 s.
    void Settle() {
        EXPECT_TRUE(RunUntil([&] { return Scene().GetMouseLayer() == 0 && Panel().IsIdle(); }, 10));
        mDriver.RunFrames(40, 10, false);
    }
    std::set<std::string> Look() { return LookOf(kCatchers, kPictures); }
    void ExpectBubble() { EXPECT_TRUE(GameFixture::IsWrongItemBubble(Remark())) << NarrowString(Remark()); }
    // The item used on a zone of the open close-up; the input back afterwards.
    void UseIn(const char *zone, const wchar_t *item) {
        Hold(item);
        ClickInCloseUp(zone);
        EXPECT_EQ(Scene().GetMouseLayer(), 1) << zone;
        Settle();
        EXPECT_FALSE(Has(item)) << NarrowString(item);
    }
    void TakeIn(const char *zone, const wchar_t *item) {
        ClickInCloseUp(zone);
        Receive(item);
        Settle();
    }
    // The animation stopped on its last frame and drawn.
    bool OnLastFrame(const char *name) {
        const auto *vao = dynamic_cast<VertexAnimObj *>(Object(name));
        return vao && !vao->IsPlaying() && vao->GetFrameCount() > 0 &&
               int(vao->GetFrame()) == vao->GetFrameCount() - 1 && vao->GetAlpha() > 0;
    }
    bool WaterRuns() {
        const auto *water = dynamic_cast<ImagePlayer *>(Object("arch_water_SEQ"));
        return water && water->IsPlaying();
    }
    // The player's light box lifted over the violet light.
    void LiftStoneOverLight(bool withCraftingBox) {
        const BaseGameObj *light = Object(kLight);
        ASSERT_NE(light, nullptr);
        LiftLightBoxOver(light->GetX(), light->GetY(), withCraftingBox);
    }
    bool VioletRegistered() {
        const std::vector<LightBox::LightEntry> &lights = Scene().mLightBox->GetLights();
        return std::any_of(lights.begin(), lights.end(),
                           [](const LightBox::LightEntry &entry) { return entry.colour == "VIOLET"; });
    }
};

}  // namespace

TEST_F(PublicSquareTest, TheStoryInItsOrderMarksTasks170To180AndWritesItsKeys) {
    SetGameInt(L"LIGHT_BOX_IS_TAKEN", 1);
    Enter();
    // The gate's emerald counts as in from the first visit.
    EXPECT_EQ(DoneTasks(170, 180), (std::set<int>{171}));
    EXPECT_TRUE(Flag(L"Pm_EmeraldUsed"));
    EXPECT_TRUE(VioletRegistered());

    // The squirrel pendant alone opens the jeweller's gate and the way into the house.
    OpenCloseUp(kDoorOpener, kDoor);
    ClickInCloseUp(kDoorZone);
    EXPECT_EQ(Remark(), L"BB_CH2_PUBLICSQUARE_DOOR_CU_USE_PENDANT");
    EXPECT_FALSE(Takes(kJewelerHouse));
    UseIn(kDoorZone, L"CH2-SQUIRREL-PENDANT");
    EXPECT_EQ(Scene().GetOpenCloseUp(), "");
    // The close-up goes and the closed gate fades half a second after the damper is up.
    Seconds(1);
    EXPECT_EQ(CloseUp(), nullptr);
    EXPECT_FALSE(Takes(kDoorOpener));
    EXPECT_TRUE(Takes(kJewelerHouse));
    EXPECT_EQ(Alpha("CH2-PublicSquare_jeweler-close-door_f"), 0);
    EXPECT_EQ(DoneTasks(170, 180), (std::set<int>{170, 171}));

    // The ankh lifts the obelisk's plate; the close-up stays open until both things behind it are taken.
    OpenCloseUp(kObeliskOpener, kObelisk);
    EXPECT_FALSE(CloseUpTakes("CATHCER_TAKE_INGOT"));
    EXPECT_FALSE(CloseUpTakes("CATHCER_TAKE_RAM"));
    UseIn("CATHCER_USE_UNKH", L"CH2-ANKH");
    EXPECT_FALSE(CloseUpTakes("CATHCER_USE_UNKH"));
    TakeIn("CATHCER_TAKE_INGOT", L"CH2-COPPER-INGOT");
    ASSERT_EQ(Scene().GetOpenCloseUp(), kObelisk);
    EXPECT_TRUE(CloseUpTakes("CATHCER_TAKE_RAM"));
    EXPECT_TRUE(Takes(kObeliskOpener));
    TakeIn("CATHCER_TAKE_RAM", L"CH2-REM");
    EXPECT_EQ(Scene().GetOpenCloseUp(), "");
    EXPECT_FALSE(Takes(kObeliskOpener));

    // The column: the urn part first, then the pick breaks the stones off the amethyst.
    OpenCloseUp(kColumnOpener, kColumn);
    EXPECT_FALSE(CloseUpTakes("CATHCER_USE_PICK"));
    TakeIn("CATHCER_TAKE_URN", L"CH2-URN");
    EXPECT_TRUE(CloseUpTakes("CATHCER_USE_PICK"));
    EXPECT_FALSE(CloseUpTakes("CATHCER_TAKE_AMETIST"));
    UseIn("CATHCER_USE_PICK", L"CH2-SMALL-PICK");
    TakeIn("CATHCER_TAKE_AMETIST", L"CH2-AMETHYST");
    EXPECT_EQ(Scene().GetOpenCloseUp(), "");
    EXPECT_FALSE(Takes(kColumnOpener));

    // The arch: the bucket hung, then the pipe; the water lifts the grating and the way to the villa opens.
    OpenCloseUp(kArchOpener, kArch);
    EXPECT_FALSE(CloseUpTakes("CATHCER_USE_TUBE"));
    Hold(L"CH3-BUCKET");
    ClickInCloseUp("CATHCER_USE_BUCKET");
    Settle();
    EXPECT_FALSE(Has(L"CH3-BUCKET"));
    EXPECT_FALSE(CloseUpTakes("CATHCER_USE_BUCKET"));
    EXPECT_FALSE(Takes(kVilla));
    UseIn("CATHCER_USE_TUBE", L"CH2-TUBE-PART");
    EXPECT_EQ(Scene().GetOpenCloseUp(), "");
    EXPECT_FALSE(Takes(kArchOpener));
    EXPECT_TRUE(Takes(kVilla));
    EXPECT_TRUE(OnLastFrame("Grating_VAO"));
    EXPECT_TRUE(OnLastFrame("SceneBasket_VAO"));
    EXPECT_TRUE(WaterRuns());

    // The violet light caught with the light box.
    ASSERT_NO_FATAL_FAILURE(LiftStoneOverLight(true));
    Click(kLight);
    EXPECT_EQ(Scene().GetMouseLayer(), 1);
    EXPECT_TRUE(RunUntil([] { return LightBox::IsLightTaken("VIOLET"); }, 10));
    CloseLightCongratulation();

    std::set<int> all;
    for (int id = 170; id <= 180; ++id)
        all.insert(id);
    EXPECT_EQ(DoneTasks(), all);
    EXPECT_EQ(FlagsOf(kFlags), std::set<std::wstring>(std::begin(kFlags), std::end(kFlags)));
    EXPECT_EQ(GetGameString(L"CH2-URN_LAST_PART", L""), L"THREE");
    EXPECT_EQ(GetGameInt(L"CH2-URN_THREE_TAKEN", 0), 1);
    EXPECT_TRUE(GetGameBool(kVioletTaken, false));
    std::vector<std::wstring> items = Panel().GetItems();
    std::sort(items.begin(), items.end());
    EXPECT_EQ(items, (std::vector<std::wstring>{L"CH2-AMETHYST", L"CH2-COPPER-INGOT", L"CH2-REM", L"CH2-URN"}));
    EXPECT_EQ(Look(), (std::set<std::string>{kJewelerHouse, kVilla, kSantAngelo}));
}

TEST_F(PublicSquareTest, TheSquareIsRebuiltFromItsFlagsAtEachCheckpoint) {
    std::vector<const wchar_t *> every(std::begin(kFlags), std::end(kFlags));
    struct Case {
        const char *what;
        std::vector<const wchar_t *> flags;
        bool lightTaken;
        std::set<std::string> look;
        std::set<int> tasks;  // of 170..180, reported on entry
    } cases[] = {
        {"a first visit: every close-up to do, the light waiting",
         {},
         false,
         {kDoorOpener, kObeliskOpener, kColumnOpener, kArchOpener, kSantAngelo, kLight,
          "CH2-PublicSquare_jeweler-close-door_f", "CH2-PublicSquare_scene-without-squirrel_f",
          "CH2-PublicSquare_scene-without-ankh_f", "CH2-PublicSquare_copper-ingot_f", "CH2-PublicSquare_rem_f",
          "CH2-PublicSquare_urn_f", "CH2-PublicSquare_amethyst-patch_f", "CH2-PublicSquare_amethyst_f",
          "CH2-PublicSquare_without-basket_f"},
         {171}},
        {"the gate open, the plate up and the ingot taken, the urn part taken",
         {L"Pm_PedantUsed", L"Pm_AnkhUsed", L"Pm_IgnotTaked", L"Pm_UrnTaked"},
         false,
         {kObeliskOpener, kColumnOpener, kArchOpener, kJewelerHouse, kSantAngelo, kLight, "CH2-PublicSquare_rem_f",
          "CH2-PublicSquare_amethyst-patch_f", "CH2-PublicSquare_amethyst_f", "CH2-PublicSquare_without-basket_f"},
         {171}},
        {"Remus taken, the stones broken, the bucket hung, the light caught",
         {L"Pm_AnkhUsed", L"Pm_RamTaked", L"Pm_UrnTaked", L"Pm_PickUsed", L"Pm_BucketUsed"},
         true,
         {kDoorOpener, kObeliskOpener, kColumnOpener, kArchOpener, kSantAngelo,
          "CH2-PublicSquare_jeweler-close-door_f", "CH2-PublicSquare_scene-without-squirrel_f",
          "CH2-PublicSquare_copper-ingot_f", "CH2-PublicSquare_amethyst_f"},
         {171, 180}},
        {"every flag true and the light caught: every opener off, only the ways left",
         every,
         true,
         {kJewelerHouse, kVilla, kSantAngelo},
         {171, 180}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        FreshStory();
        SetFlags(c.flags);
        SetGameBool(kVioletTaken, c.lightTaken);
        Enter();
        EXPECT_EQ(Look(), c.look);
        EXPECT_EQ(DoneTasks(170, 180), c.tasks);
        EXPECT_EQ(VioletRegistered(), !c.lightTaken);
        EXPECT_EQ(Scene().GetMouseLayer(), 0);
    }
}

// The emerald is counted as in on every visit; held on the gate it is refused and stays in the hand, for the
// squirrel pendant needs that very stone later.
TEST_F(PublicSquareTest, TheGateWantsThePendantAndKeepsTheEmeraldInTheHand) {
    enum Outcome { kRemark, kBubbleKept, kBubbleBack };
    struct Case {
        const wchar_t *item;  // null: the empty hand
        Outcome outcome;
    } cases[] = {
        {L"CH2-EMERALD", kBubbleKept},
        {nullptr, kRemark},
        {L"CH2-ANKH", kBubbleBack},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.item ? NarrowString(c.item) : "empty hand");
        FreshStory();
        Enter();
        OpenCloseUp(kDoorOpener, kDoor);
        if (c.item)
            Hold(c.item);
        ClickInCloseUp(kDoorZone);
        WaitForIdleBar();
        if (c.outcome == kRemark) {
            EXPECT_EQ(Remark(), L"BB_CH2_PUBLICSQUARE_DOOR_CU_USE_PENDANT");
        } else {
            ExpectBubble();
            EXPECT_TRUE(Has(c.item));
            EXPECT_EQ(Panel().GetHeldItem(), c.outcome == kBubbleKept ? c.item : L"NOTHING");
        }
        EXPECT_EQ(Scene().GetMouseLayer(), 0);
        EXPECT_EQ(Scene().GetOpenCloseUp(), kDoor);
        EXPECT_TRUE(CloseUpTakes(kDoorZone));
        EXPECT_FALSE(Flag(L"Pm_PedantUsed"));
        EXPECT_EQ(DoneTasks(170, 180), (std::set<int>{171}));
        EXPECT_FALSE(Takes(kJewelerHouse));
        PutBack();
    }
}

TEST_F(PublicSquareTest, ThePipeBeforeTheBucketOnlySaysItWouldBeWronglyInserted) {
    Enter();
    OpenCloseUp(kArchOpener, kArch);
    Hold(L"CH2-TUBE-PART");
    ClickInCloseUp("CATHCER_USE_BUCKET");
    Seconds(1);
    EXPECT_EQ(Remark(), L"BB_CH2_PUBLICSQUARE_INCORRECT_INSERT_TUBE");
    EXPECT_TRUE(Has(L"CH2-TUBE-PART"));
    EXPECT_EQ(FlagsOf(kFlags), (std::set<std::wstring>{L"Pm_EmeraldUsed"}));
    EXPECT_EQ(DoneTasks(170, 180), (std::set<int>{171}));
    EXPECT_EQ(Scene().GetOpenCloseUp(), kArch);
    EXPECT_TRUE(CloseUpTakes("CATHCER_USE_BUCKET"));
    EXPECT_FALSE(CloseUpTakes("CATHCER_USE_TUBE"));
    EXPECT_EQ(CloseUpAlpha("CH2-PublicSquare-ArchCU_with-pipe_f"), 0);
    EXPECT_FALSE(Takes(kVilla));
    EXPECT_EQ(Scene().GetMouseLayer(), 0);
}

// The roof's stream sounds once the arch is open; once the water ran, a later visit shows the grating and the basket
// on their last frames, the water running and the way to the villa open.
TEST_F(PublicSquareTest, TheWaterChainEndsWithTheWayToTheVillaOpenAndALaterVisitShowsItsLastFrames) {
    SetFlags({L"Pm_BucketUsed"});
    Enter();
    StopAllSfx();
    OpenCloseUp(kArchOpener, kArch);
    EXPECT_TRUE(IsSfxPlaying("CH2-PublicSquare/water_small_roof_stream_loop"));
    EXPECT_FALSE(OnLastFrame("Grating_VAO"));
    EXPECT_FALSE(WaterRuns());
    UseIn("CATHCER_USE_TUBE", L"CH2-TUBE-PART");
    EXPECT_TRUE(Takes(kVilla));
    EXPECT_TRUE(WaterRuns());

    Enter();
    EXPECT_TRUE(OnLastFrame("Grating_VAO"));
    EXPECT_TRUE(OnLastFrame("SceneBasket_VAO"));
    EXPECT_TRUE(WaterRuns());
    EXPECT_TRUE(Takes(kVilla));
    EXPECT_FALSE(Takes(kArchOpener));
    EXPECT_EQ(Alpha("CH2-PublicSquare_without-basket_f"), 0);
}

// The light box not lifted, lifted without the crafting box, lifted with it: the two messages, or the catch. A
// later visit registers no light and reports the task again.
TEST_F(PublicSquareTest, TheVioletLightWantsTheLiftedLightBoxAndThenTheCraftingBox) {
    enum Box { kDown, kLiftedWithoutCraftingBox, kLiftedWithCraftingBox };
    struct Case {
        Box box;
        const wchar_t *message;  // null: the light is caught
    } cases[] = {
        {kDown, L"BB_LIGHT_BOX_NEED_USE_LIGHT_BOX_HERE"},
        {kLiftedWithoutCraftingBox, L"BB_LIGHT_BOX_I_CAN_NOT_USE_LIGHT_BOX_BEFORE_TAKE_CORVAMEREBOX"},
        {kLiftedWithCraftingBox, nullptr},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(int(c.box));
        FreshStory();
        SetGameInt(L"LIGHT_BOX_IS_TAKEN", 1);
        Enter();
        if (c.box != kDown) {
            ASSERT_NO_FATAL_FAILURE(LiftStoneOverLight(c.box == kLiftedWithCraftingBox));
        }
        Click(kLight);
        if (c.message) {
            mDriver.RunFrames(5, 10, false);
            EXPECT_EQ(Message(), c.message);
            EXPECT_TRUE(Enabled(kLight));
            EXPECT_FALSE(LightBox::IsLightTaken("VIOLET"));
            EXPECT_FALSE(Done(180));
            EXPECT_EQ(Scene().GetMouseLayer(), 0);
            continue;
        }
        EXPECT_EQ(Scene().GetMouseLayer(), 1);
        EXPECT_FALSE(Enabled(kLight));
        EXPECT_EQ(Object("SEQ_LIGHT")->GetMouseLayer(), 1);
        EXPECT_TRUE(RunUntil([] { return LightBox::IsLightTaken("VIOLET"); }, 10));
        EXPECT_TRUE(Done(180));
        CloseLightCongratulation();

        Enter();
        EXPECT_FALSE(VioletRegistered());
        EXPECT_FALSE(Enabled(kLight));
        const auto *particles = dynamic_cast<EmitterParticleEffect_ext *>(Object("LIGHT_PTC"));
        ASSERT_NE(particles, nullptr);
        ASSERT_NE(particles->GetEmitter(), nullptr);
        EXPECT_EQ(particles->GetEmitter()->GetState(), EM_Emitter::kStopped);
    }
}

TEST_F(PublicSquareTest, EachZoneTakesItsOwnItemAndAnswersAnyOtherHand) {
    enum Outcome { kBubble, kItemOnItem, kRemark };
    struct Case {
        std::vector<const wchar_t *> flags;
        const char *opener, *closeUp, *zone;
        const wchar_t *item;  // null: the empty hand
        Outcome outcome;
        const wchar_t *remark;
    } cases[] = {
        {{}, kObeliskOpener, kObelisk, "CATHCER_USE_UNKH", nullptr, kRemark,
         L"BB_CH2_PUBLICSQUARE_OBELISK_CU_USE_ANKH"},
        {{}, kObeliskOpener, kObelisk, "CATHCER_USE_UNKH", L"CH2-SMALL-PICK", kBubble, nullptr},
        {{L"Pm_AnkhUsed"}, kObeliskOpener, kObelisk, "CATHCER_TAKE_INGOT", L"CH2-ANKH", kItemOnItem, nullptr},
        {{L"Pm_AnkhUsed"}, kObeliskOpener, kObelisk, "CATHCER_TAKE_RAM", L"CH2-ANKH", kItemOnItem, nullptr},
        {{}, kColumnOpener, kColumn, "CATHCER_TAKE_URN", L"CH2-SMALL-PICK", kItemOnItem, nullptr},
        {{L"Pm_UrnTaked"}, kColumnOpener, kColumn, "CATHCER_USE_PICK", nullptr, kRemark,
         L"BB_CH2_PUBLICSQUARE_COLUMN_CU_USE_PICK"},
        {{L"Pm_UrnTaked"}, kColumnOpener, kColumn, "CATHCER_USE_PICK", L"CH2-ANKH", kBubble, nullptr},
        {{L"Pm_UrnTaked", L"Pm_PickUsed"}, kColumnOpener, kColumn, "CATHCER_TAKE_AMETIST", L"CH2-ANKH", kItemOnItem,
         nullptr},
        {{}, kArchOpener, kArch, "CATHCER_USE_BUCKET", nullptr, kRemark, L"BB_CH2_PUBLICSQUARE_GATES_CU_USE_BUCKET"},
        {{}, kArchOpener, kArch, "CATHCER_USE_BUCKET", L"CH2-ANKH", kBubble, nullptr},
        {{L"Pm_BucketUsed"}, kArchOpener, kArch, "CATHCER_USE_TUBE", nullptr, kRemark,
         L"BB_CH2_PUBLICSQUARE_GATES_CU_USE_TUBE"},
        {{L"Pm_BucketUsed"}, kArchOpener, kArch, "CATHCER_USE_TUBE", L"CH3-BUCKET", kBubble, nullptr},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.zone << " " << (c.item ? NarrowString(c.item) : "empty hand"));
        FreshStory();
        SetFlags(c.flags);
        Enter();
        const std::set<std::wstring> before = FlagsOf(kFlags);
        const std::set<int> tasks = DoneTasks(170, 180);
        OpenCloseUp(c.opener, c.closeUp);
        StopAllSfx();
        if (c.item)
            Hold(c.item);
        ClickInCloseUp(c.zone);
        switch (c.outcome) {
        case kBubble:
            ExpectBubble();
            break;
        case kItemOnItem:
            EXPECT_EQ(Remark(), L"bb_i_can't_use_item_on_item");
            break;
        case kRemark:
            EXPECT_EQ(Remark(), c.remark);
            break;
        }
        // Only the column's stones answer the empty hand with a sound of their own.
        EXPECT_EQ(IsSfxPlaying("CH2-PublicSquare/click_stones"),
                  c.outcome == kRemark && std::string(c.zone) == "CATHCER_USE_PICK");
        Settle();
        if (c.item) {
            EXPECT_TRUE(Has(c.item));
        }
        EXPECT_EQ(FlagsOf(kFlags), before);
        EXPECT_EQ(DoneTasks(170, 180), tasks);
        EXPECT_EQ(Scene().GetOpenCloseUp(), c.closeUp);
        EXPECT_EQ(Scene().GetMouseLayer(), 0);
    }
}

// Each item's sequence uses its item up and writes its flag and task only at its end: a visit left in the middle
// comes back with the item in the bar and the close-up still to do.
TEST_F(PublicSquareTest, LeavingInTheMiddleOfASequenceKeepsTheItemAndTheCloseUpToDo) {
    struct Case {
        std::vector<const wchar_t *> flags;
        const char *opener, *closeUp, *zone;
        const wchar_t *item, *flag;
        int task;
    } cases[] = {
        {{}, kDoorOpener, kDoor, kDoorZone, L"CH2-SQUIRREL-PENDANT", L"Pm_PedantUsed", 170},
        {{}, kObeliskOpener, kObelisk, "CATHCER_USE_UNKH", L"CH2-ANKH", L"Pm_AnkhUsed", 172},
        {{L"Pm_UrnTaked"}, kColumnOpener, kColumn, "CATHCER_USE_PICK", L"CH2-SMALL-PICK", L"Pm_PickUsed", 176},
        {{L"Pm_BucketUsed"}, kArchOpener, kArch, "CATHCER_USE_TUBE", L"CH2-TUBE-PART", L"Pm_TubeUsed", 179},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.zone);
        FreshStory();
        SetFlags(c.flags);
        Enter();
        OpenCloseUp(c.opener, c.closeUp);
        Hold(c.item);
        ClickInCloseUp(c.zone);
        Seconds(0.5f);
        EXPECT_EQ(Scene().GetMouseLayer(), 1);
        EXPECT_FALSE(Flag(c.flag));

        Enter();
        EXPECT_TRUE(Has(c.item));
        EXPECT_FALSE(Flag(c.flag));
        EXPECT_FALSE(Done(c.task));
        EXPECT_TRUE(Takes(c.opener));
        EXPECT_EQ(Scene().GetMouseLayer(), 0);
    }
}

// The column's urn part is the third: whatever parts the player already has, it writes itself as the last one taken
// and joins them in the bar.
TEST_F(PublicSquareTest, TheUrnPartTakenJoinsThePartsAlreadyInTheBar) {
    struct Case {
        std::vector<const wchar_t *> before;
    } cases[] = {{{}}, {{L"ONE"}}, {{L"ONE", L"TWO"}}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.before.size());
        FreshStory();
        Enter();
        for (const wchar_t *word : c.before) {
            RecordItemPartTaken(L"CH2-URN", word);
            Panel().AddItemAtOnce(L"CH2-URN");
        }
        WaitForIdleBar();
        OpenCloseUp(kColumnOpener, kColumn);
        TakeIn("CATHCER_TAKE_URN", L"CH2-URN");
        EXPECT_EQ(GetGameString(L"CH2-URN_LAST_PART", L""), L"THREE");
        EXPECT_EQ(GetGameInt(L"CH2-URN_THREE_TAKEN", 0), 1);
        for (const wchar_t *word : c.before)
            EXPECT_EQ(GetGameInt(std::wstring(L"CH2-URN_") + word + L"_TAKEN", 0), 1);
        EXPECT_EQ(Panel().GetItemCount(L"CH2-URN"), int(c.before.size()) + 1);
        EXPECT_EQ(Panel().IsItemComplete(L"CH2-URN"), c.before.size() == 2);
        EXPECT_EQ(DoneTasks(170, 180), (std::set<int>{171, 175}));
    }
}

}  // namespace PublicSquareTests
