// The square before the castle played in the game over the generated tree: the first visit's cut scene once, the
// four chains in story order with the tasks and flags they write, the square rebuilt from its flags at its
// checkpoints, the angels' remarks and their opening with the second instrument in either order, the remarks and
// bubbles of the zones that want an item, and the gate and the infirmary door under the mouse, in the visit that
// opens them and on later ones.
#include <gtest/gtest.h>

#include <cstdlib>
#include <set>
#include <string>
#include <vector>

#include "LocationFixture.h"
#include "core/Strings.h"
#include "game/content/chapter2/CH2_OuterSantAngelo.h"
#include "game/inventory/InventoryPanel.h"
#include "game/scenes/CloseUpLoaderBase.h"
#include "media/SoundEffects.h"
#include "objects/CutSceneMonolog.h"
#include "objects/MovieObj.h"
#include "player/GameState.h"
#include "player/Profile.h"

namespace OuterSantAngeloTests {

using namespace Vesk;

namespace {

const char kSquare[] = "CH2-OuterSantAngelo";
const char kAngels[] = "CH2-OuterSantAngelo-AngelsCU";
const char kCoach[] = "CH2-OuterSantAngelo-CoachCU";
const char kStreetlight[] = "CH2-OuterSantAngelo-StreetlightCU";
const char kInfirmaryDoor[] = "CH2-OuterSantAngelo-InfirmaryDoorCU";
const wchar_t kHuntComplete[] = L"CH2-OuterSantAngelo-CoachHO_complete_no_object_name";
const wchar_t kFirstLoad[] = L"isDFirstLoad";
const wchar_t kItemOnItem[] = L"bb_i_can't_use_item_on_item";

const wchar_t *const kStoryFlags[] = {L"Pm_StoatUsed",     L"Pm_ScrewdriverTaked", L"Pm_RamrodTaked",
                                      L"Pm_LyreUSed",      L"Pm_TrumpetUsed",      L"Pm_RombicKeyUsed",
                                      L"Pm_MaskUsed"};

const std::vector<const char *> kCatchers = {
    "CATCHER_USE_STOAT",  "CATCHER_STREET_LIGHT_CU",      "CATCHER_ANGLES_CU",      "CATHCER_INNER_SANT_ANGELO_UP",
    "CATCHER_COACH_CU",   "CATHCER_SANT_ANGELO_HO",       "CATCHER_LASARETH_CU",    "CATHCER_INFIRMARY_UP",
    "CATCHER_CASTLE_BB"};
const std::vector<const char *> kPictures = {
    "CH2-OuterSantAngelo_scene-without-lira_f", "CH2-OuterSantAngelo_scene-without-trumpet_f",
    "CH2-OuterSantAngelo_angels_f",             "CH2-OuterSantAngelo_close-castle-door_f",
    "CH2-OuterSantAngelo_close-coach-door_f",   "CH2-OuterSantAngelo_close-infirmary-door_f",
    "CH2-OuterSantAngelo_mask_f",               "CH2-OuterSantAngelo_bag-patch_f",
    "BagIdle_VAO",                              "CH2-OuterSantAngelo_ramrod_f",
    "CH2-OuterSantAngelo_screwdriver_f"};

class OuterSantAngeloTest : public Location::LocationTest<CH2_OuterSantAngelo> {
protected:
    OuterSantAngeloTest()
        : LocationTest(kSquare, {"has no object", "not found", "missing", "MessageBox", "no frame animation", "rror",
                                 "cannot", "can't", "Can't"}) {}

    // Past the first visit's cut scene, unless the test wants it.
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(LocationTest::SetUp());
        SetFlag(kFirstLoad, false);
    }
    // A fresh story past the first visit.
    void Fresh() {
        Profile::Instance().Clear(true);
        SetFlag(kFirstLoad, false);
    }

    std::set<std::wstring> Flags() { return FlagsOf(kStoryFlags); }
    std::set<std::string> Look() { return LookOf(kCatchers, kPictures); }
    // A cut scene runs until its movie ends and closes it.
    void CutSceneEnds() {
        ASSERT_NE(Scene().GetMonolog(), nullptr);
        EXPECT_TRUE(RunUntil([&] { return Scene().GetMonolog() == nullptr; }, 10));
        StepDone();
    }
    void MoveTo(float sceneX, float sceneY) {
        float x = 0, y = 0;
        Scene().SceneToScreen(sceneX, sceneY, false, x, y);
        mDriver.MouseMove(int(x), int(y));
        Seconds(0.8f);
    }
    // The second instrument blocks input until the statues have opened; only then its flag and both tasks.
    void SecondInstrument(const wchar_t *item, const wchar_t *flag) {
        Hold(item);
        ClickInCloseUp("CATCHER_USE_LYRE_TRUMPLET");
        EXPECT_EQ(Scene().GetMouseLayer(), 1);
        EXPECT_FALSE(Flag(flag));
        Seconds(1.1f);
        EXPECT_TRUE(IsSfxPlaying("CH2-OuterSantAngelo/open_statues"));
        EXPECT_FALSE(Flag(flag));
        StepDone();
        EXPECT_TRUE(Flag(flag));
        Seconds(0.6f);
        EXPECT_EQ(Scene().GetOpenCloseUp(), "");
        EXPECT_TRUE(Takes("CATHCER_INNER_SANT_ANGELO_UP"));
        EXPECT_FALSE(Takes("CATCHER_ANGLES_CU"));
        EXPECT_EQ(Alpha("CH2-OuterSantAngelo_close-castle-door_f"), 0);
        WaitForIdleBar();
        EXPECT_FALSE(Has(item));
    }
};

}  // namespace

TEST_F(OuterSantAngeloTest, TheStoryInItsOrderMarksTasks126To133AndWritesItsFlags) {
    CH2_OuterSantAngelo &square = Enter();
    EXPECT_EQ(square.GetMonolog(), nullptr);

    // The stoat fetches the bag; it comes back to the bar when the cut scene closes.
    Hold(L"CH1-STOAT");
    Click("CATCHER_USE_STOAT");
    EXPECT_FALSE(Flag(L"Pm_StoatUsed"));
    EXPECT_FALSE(Takes("CATCHER_STREET_LIGHT_CU"));
    ASSERT_NO_FATAL_FAILURE(CutSceneEnds());
    WaitForIdleBar();
    EXPECT_TRUE(Has(L"CH1-STOAT"));
    EXPECT_EQ(Alpha("BagIdle_VAO"), 0);
    EXPECT_FALSE(Takes("CATCHER_USE_STOAT"));

    // The street light: the ramrod and the screwdriver; the close-up closes for good after the second.
    OpenCloseUp("CATCHER_STREET_LIGHT_CU", kStreetlight);
    ClickInCloseUp("CATCHER_TAKE_RAMROD");
    Receive(L"CH2-RAMROD");
    StepDone();
    EXPECT_EQ(square.GetOpenCloseUp(), kStreetlight);
    ClickInCloseUp("CATCHER_TAKE_SCREWDRIVER");
    Receive(L"CH2-SCREWDRIVER");
    StepDone();
    Seconds(0.5f);
    EXPECT_EQ(square.GetOpenCloseUp(), "");
    EXPECT_FALSE(Takes("CATCHER_STREET_LIGHT_CU"));

    // The angels: the lyre, then the trumpet opens the statues and the castle gate.
    OpenCloseUp("CATCHER_ANGLES_CU", kAngels);
    Hold(L"CH2-LYRE");
    ClickInCloseUp("CATCHER_USE_LYRE_TRUMPLET");
    EXPECT_TRUE(Flag(L"Pm_LyreUSed"));
    StepDone();
    ASSERT_NO_FATAL_FAILURE(SecondInstrument(L"CH2-TRUMPET", L"Pm_TrumpetUsed"));

    // The coach: the rhombic key turns and the coach leads to its hunt.
    OpenCloseUp("CATCHER_COACH_CU", kCoach);
    Hold(L"CH2-RHOMBIC-KEY");
    ClickInCloseUp("CATCHER_USE_ROMBIK_KEY");
    EXPECT_EQ(square.GetMouseLayer(), 1);
    StepDone();
    Seconds(0.5f);
    EXPECT_EQ(square.GetOpenCloseUp(), "");
    EXPECT_TRUE(Takes("CATHCER_SANT_ANGELO_HO"));
    EXPECT_FALSE(Takes("CATCHER_COACH_CU"));

    // The infirmary: the mask's cut scene, then the way into chapter 3 and the mask on the door.
    OpenCloseUp("CATCHER_LASARETH_CU", kInfirmaryDoor);
    Hold(L"CH3-CHOLERA-MASK");
    ClickInCloseUp("CATCHER_USE_USE_MASK");
    EXPECT_FALSE(Flag(L"Pm_MaskUsed"));
    ASSERT_NO_FATAL_FAILURE(CutSceneEnds());
    EXPECT_EQ(square.GetOpenCloseUp(), "");
    EXPECT_TRUE(Takes("CATHCER_INFIRMARY_UP"));
    EXPECT_FALSE(Takes("CATCHER_LASARETH_CU"));
    EXPECT_TRUE(Shown("CH2-OuterSantAngelo_mask_f"));
    WaitForIdleBar();
    EXPECT_FALSE(Has(L"CH3-CHOLERA-MASK"));
    EXPECT_EQ(DoneTasks(126, 133), (std::set<int>{126, 127, 128, 129, 130, 131, 133}));

    // Back from the won hunt.
    SetGameInt(kHuntComplete, 1);
    Enter();
    EXPECT_EQ(DoneTasks(126, 133), (std::set<int>{126, 127, 128, 129, 130, 131, 132, 133}));
    EXPECT_FALSE(Takes("CATHCER_SANT_ANGELO_HO"));
    EXPECT_EQ(Flags(), std::set<std::wstring>(std::begin(kStoryFlags), std::end(kStoryFlags)));
    EXPECT_EQ(Panel().GetItems(), (std::vector<std::wstring>{L"CH1-STOAT", L"CH2-RAMROD", L"CH2-SCREWDRIVER"}));
}

TEST_F(OuterSantAngeloTest, TheFirstVisitsCutSceneShowsOnceItHasClosed) {
    SetFlag(kFirstLoad, true);
    CH2_OuterSantAngelo &square = Enter();
    ASSERT_NE(square.GetMonolog(), nullptr);
    EXPECT_TRUE(square.AreBaseObjectsHidden());
    MovieObj *movie = square.GetMovie("START_MOVE_MOV");
    ASSERT_NE(movie, nullptr);
    EXPECT_EQ(movie->GetMouseLayer(), 1);
    EXPECT_TRUE(Flag(kFirstLoad, true));
    ASSERT_NO_FATAL_FAILURE(CutSceneEnds());
    EXPECT_FALSE(square.AreBaseObjectsHidden());
    EXPECT_EQ(Remark(), L"BB_CH2_OUTERSANTANGELO_AFTER_FIRSTMONOLOG_END");
    EXPECT_FALSE(Flag(kFirstLoad, true));

    Enter();
    EXPECT_EQ(Scene().GetMonolog(), nullptr);
    EXPECT_FALSE(Scene().AreBaseObjectsHidden());
    EXPECT_EQ(Scene().GetMouseLayer(), 0);
}

TEST_F(OuterSantAngeloTest, TheSquareIsRebuiltFromItsFlagsAtEachCheckpoint) {
    const std::set<std::string> fresh = {
        "CATCHER_USE_STOAT", "CATCHER_ANGLES_CU", "CATCHER_COACH_CU", "CATCHER_LASARETH_CU", "CATCHER_CASTLE_BB",
        "CH2-OuterSantAngelo_scene-without-lira_f", "CH2-OuterSantAngelo_scene-without-trumpet_f",
        "CH2-OuterSantAngelo_angels_f", "CH2-OuterSantAngelo_close-castle-door_f",
        "CH2-OuterSantAngelo_close-coach-door_f", "CH2-OuterSantAngelo_close-infirmary-door_f",
        "CH2-OuterSantAngelo_bag-patch_f", "BagIdle_VAO", "CH2-OuterSantAngelo_ramrod_f",
        "CH2-OuterSantAngelo_screwdriver_f"};
    const auto with = [&](std::vector<std::string> gone, std::vector<std::string> come = {}) {
        return Location::LookChanged(fresh, gone, come);
    };
    struct Case {
        const char *what;
        std::vector<const wchar_t *> flags;
        int hunt;
        std::set<std::string> look;
        std::set<int> tasks;
    } cases[] = {
        {"a first visit past its cut scene", {}, 0, fresh, {}},
        {"the stoat used, the ramrod taken, the lyre in",
         {L"Pm_StoatUsed", L"Pm_RamrodTaked", L"Pm_LyreUSed"},
         0,
         with({"CATCHER_USE_STOAT", "CH2-OuterSantAngelo_bag-patch_f", "BagIdle_VAO", "CH2-OuterSantAngelo_ramrod_f",
               "CH2-OuterSantAngelo_scene-without-lira_f"},
              {"CATCHER_STREET_LIGHT_CU"}),
         {}},
        {"the street light emptied, the angels open, the coach open",
         {L"Pm_StoatUsed", L"Pm_RamrodTaked", L"Pm_ScrewdriverTaked", L"Pm_LyreUSed", L"Pm_TrumpetUsed",
          L"Pm_RombicKeyUsed"},
         0,
         with({"CATCHER_USE_STOAT", "CH2-OuterSantAngelo_bag-patch_f", "BagIdle_VAO", "CH2-OuterSantAngelo_ramrod_f",
               "CH2-OuterSantAngelo_screwdriver_f", "CH2-OuterSantAngelo_scene-without-lira_f",
               "CH2-OuterSantAngelo_scene-without-trumpet_f", "CH2-OuterSantAngelo_angels_f", "CATCHER_ANGLES_CU",
               "CATCHER_COACH_CU", "CH2-OuterSantAngelo_close-coach-door_f"},
              {"CATHCER_INNER_SANT_ANGELO_UP", "CATHCER_SANT_ANGELO_HO"}),
         {}},
        {"the hunt won, the mask used",
         {L"Pm_RombicKeyUsed", L"Pm_MaskUsed"},
         1,
         with({"CATCHER_COACH_CU", "CH2-OuterSantAngelo_close-coach-door_f", "CATCHER_LASARETH_CU"},
              {"CATHCER_INFIRMARY_UP"}),
         {132}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        Fresh();
        SetFlags(c.flags);
        SetGameInt(kHuntComplete, c.hunt);
        Enter();
        EXPECT_EQ(Scene().GetMonolog(), nullptr);
        EXPECT_EQ(Look(), c.look);
        EXPECT_EQ(DoneTasks(126, 133), c.tasks);
        EXPECT_EQ(Scene().GetMouseLayer(), 0);
    }
}

TEST_F(OuterSantAngeloTest, AnAllFlagsProfileBuildsTheSquareWithEveryOpenerOff) {
    SetFlags(std::vector<const wchar_t *>(std::begin(kStoryFlags), std::end(kStoryFlags)));
    SetGameInt(kHuntComplete, 1);
    Enter();
    EXPECT_EQ(Scene().GetMonolog(), nullptr);
    // The gate and the infirmary door, opened on an earlier visit, stand closed until the mouse comes.
    EXPECT_EQ(Look(), (std::set<std::string>{"CATHCER_INNER_SANT_ANGELO_UP", "CATHCER_INFIRMARY_UP",
                                              "CATCHER_CASTLE_BB", "CH2-OuterSantAngelo_close-castle-door_f",
                                              "CH2-OuterSantAngelo_close-infirmary-door_f"}));
    EXPECT_EQ(Scene().GetMouseLayer(), 0);
}

TEST_F(OuterSantAngeloTest, TheAngelsAskForWhatIsMissingAndOpenWithTheSecondInstrumentInEitherOrder) {
    struct Case {
        const wchar_t *first, *firstFlag, *second, *secondFlag, *remark;
        int firstTask;
    } cases[] = {
        {L"CH2-LYRE", L"Pm_LyreUSed", L"CH2-TRUMPET", L"Pm_TrumpetUsed", L"CH2_OUTERSANTANGELO_DOOR_CU_USE_TRUMPLET",
         129},
        {L"CH2-TRUMPET", L"Pm_TrumpetUsed", L"CH2-LYRE", L"Pm_LyreUSed", L"CH2_OUTERSANTANGELO_DOOR_CU_USE_LYRE",
         130},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(NarrowString(c.first));
        Fresh();
        Enter();
        OpenCloseUp("CATCHER_ANGLES_CU", kAngels);
        ClickInCloseUp("CATCHER_USE_LYRE_TRUMPLET");
        EXPECT_EQ(Message(), L"CH2_OUTERSANTANGELO_DOOR_CU_USE_TRUMPLET_AND_LYRE");
        Seconds(4);
        Hold(c.first);
        ClickInCloseUp("CATCHER_USE_LYRE_TRUMPLET");
        EXPECT_EQ(Flags(), std::set<std::wstring>{c.firstFlag});
        EXPECT_EQ(DoneTasks(126, 133), std::set<int>{c.firstTask});
        EXPECT_FALSE(Takes("CATHCER_INNER_SANT_ANGELO_UP"));
        StepDone();
        Seconds(4);
        ClickInCloseUp("CATCHER_USE_LYRE_TRUMPLET");
        EXPECT_EQ(Message(), c.remark);
        Seconds(4);
        ASSERT_NO_FATAL_FAILURE(SecondInstrument(c.second, c.secondFlag));
        EXPECT_EQ(DoneTasks(126, 133), (std::set<int>{129, 130}));
    }
}

TEST_F(OuterSantAngeloTest, AZoneThatWantsAnItemGivesItsRemarkToAnEmptyHandAndABubbleToAnyOther) {
    struct Case {
        const char *catcher, *closeUp, *zone;  // no close-up: the zone is the square's
        const wchar_t *remark;                 // null: a taking, refused with the item-on-item bubble
        const char *sound;
    } cases[] = {
        {nullptr, nullptr, "CATCHER_USE_STOAT", L"CH2_OUTERSANTANGELO_USE_STOAT", nullptr},
        {"CATCHER_ANGLES_CU", kAngels, "CATCHER_USE_LYRE_TRUMPLET",
         L"CH2_OUTERSANTANGELO_DOOR_CU_USE_TRUMPLET_AND_LYRE", nullptr},
        {"CATCHER_COACH_CU", kCoach, "CATCHER_USE_ROMBIK_KEY", L"CH2_OUTERSANTANGELO_COACH_CU_USE_ROMBIC_KEY",
         "CH2-OuterSantAngelo/door_closed"},
        {"CATCHER_LASARETH_CU", kInfirmaryDoor, "CATCHER_USE_USE_MASK", L"CH2_OUTERSANTANGELO_LASARET_CU_USE_MASK",
         nullptr},
        {"CATCHER_STREET_LIGHT_CU", kStreetlight, "CATCHER_TAKE_RAMROD", nullptr, nullptr},
        {"CATCHER_STREET_LIGHT_CU", kStreetlight, "CATCHER_TAKE_SCREWDRIVER", nullptr, nullptr},
    };
    const auto click = [&](const Case &c) {
        if (c.closeUp)
            ClickInCloseUp(c.zone);
        else
            Click(c.zone);
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.zone);
        // The street light opens only after the stoat; the stoat's own zone only before it.
        Fresh();
        const std::set<std::wstring> flags =
            c.closeUp ? std::set<std::wstring>{L"Pm_StoatUsed"} : std::set<std::wstring>{};
        for (const std::wstring &flag : flags)
            SetFlag(flag);
        Enter();
        if (c.closeUp)
            OpenCloseUp(c.catcher, c.closeUp);
        if (c.remark) {
            click(c);
            EXPECT_EQ(Message(), c.remark);
            if (c.sound) {
                EXPECT_TRUE(IsSfxPlaying(c.sound));
            }
            Seconds(4);
        }
        Hold(L"CH2-PLATE");
        click(c);
        if (c.remark)
            ExpectBubble();
        else
            EXPECT_EQ(Message(), kItemOnItem);
        StepDone();
        WaitForIdleBar();
        EXPECT_TRUE(Has(L"CH2-PLATE"));
        EXPECT_EQ(Flags(), flags);
        EXPECT_TRUE(DoneTasks(126, 133).empty());
    }
}

TEST_F(OuterSantAngeloTest, TheGateAndTheInfirmaryDoorOpenUnderTheMouseOnlyOnLaterVisits) {
    struct Case {
        const char *way, *door;
        const wchar_t *flags[2];
    } cases[] = {
        {"CATHCER_INNER_SANT_ANGELO_UP", "CH2-OuterSantAngelo_close-castle-door_f",
         {L"Pm_LyreUSed", L"Pm_TrumpetUsed"}},
        {"CATHCER_INFIRMARY_UP", "CH2-OuterSantAngelo_close-infirmary-door_f", {L"Pm_MaskUsed", L"Pm_MaskUsed"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.way);
        Fresh();
        SetFlags({c.flags[0], c.flags[1]});
        Enter();
        const BaseGameObj *way = Scene().GetCatcher(c.way);
        ASSERT_NE(way, nullptr);
        EXPECT_EQ(Alpha(c.door), 255);
        MoveTo(way->GetX(), way->GetY());
        EXPECT_EQ(Alpha(c.door), 0);
        MoveTo(800, 250);
        EXPECT_TRUE(RunUntil([&] { return Alpha(c.door) == 255; }, 2)) << Alpha(c.door);
    }
}

// An animation's end reported without its animation leaves the square as it was. It runs in a child process, so
// that a call through the missing animation fails this case alone.
TEST_F(OuterSantAngeloTest, AnAnimationsEndWithoutItsAnimationChangesNothing) {
    Enter();
    const std::set<std::string> look = Look();
    EXPECT_EXIT(
        {
            Scene().OnVaoAnimationEnd(nullptr);
            std::_Exit(Look() == look && Flags().empty() && Scene().GetMouseLayer() == 0 ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
}

// In the visit in which the angels open the gate, or the mask the infirmary door, the closed picture is gone for
// good: the mouse passing over the way and leaving it does not bring it back.
TEST_F(OuterSantAngeloTest, TheGateAndTheInfirmaryDoorOpenedInThisVisitStayOpenAfterTheMouseLeaves) {
    struct Case {
        const char *way, *door;
        bool angels;  // the trumpet after the lyre opens the gate; else the mask opens the door
    } cases[] = {
        {"CATHCER_INNER_SANT_ANGELO_UP", "CH2-OuterSantAngelo_close-castle-door_f", true},
        {"CATHCER_INFIRMARY_UP", "CH2-OuterSantAngelo_close-infirmary-door_f", false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.way);
        Fresh();
        if (c.angels)
            SetFlag(L"Pm_LyreUSed");
        Enter();
        if (c.angels) {
            ASSERT_NO_FATAL_FAILURE(OpenCloseUp("CATCHER_ANGLES_CU", kAngels));
            ASSERT_NO_FATAL_FAILURE(SecondInstrument(L"CH2-TRUMPET", L"Pm_TrumpetUsed"));
        } else {
            ASSERT_NO_FATAL_FAILURE(OpenCloseUp("CATCHER_LASARETH_CU", kInfirmaryDoor));
            Hold(L"CH3-CHOLERA-MASK");
            ClickInCloseUp("CATCHER_USE_USE_MASK");
            ASSERT_NO_FATAL_FAILURE(CutSceneEnds());
        }
        const BaseGameObj *way = Scene().GetCatcher(c.way);
        ASSERT_NE(way, nullptr);
        ASSERT_TRUE(Takes(c.way));
        EXPECT_TRUE(RunUntil([&] { return Alpha(c.door) == 0; }, 1)) << Alpha(c.door);
        MoveTo(way->GetX(), way->GetY());
        EXPECT_EQ(Alpha(c.door), 0);
        MoveTo(800, 250);
        Seconds(1);
        EXPECT_EQ(Alpha(c.door), 0);
    }
}

}  // namespace OuterSantAngeloTests
