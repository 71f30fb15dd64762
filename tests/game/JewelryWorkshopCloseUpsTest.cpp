// The workshop's close-ups played in the game over the generated tree: the corpse, desk, letter, paper, table,
// lamp and door in story order with the tasks and game-wide entries they write, each close-up found as it was
// left on a new visit, the cross drawing taken only once, and the knife's three uses.
#include <gtest/gtest.h>

#include <string>

#include "LocationFixture.h"
#include "core/Strings.h"
#include "game/content/chapter1/CH1_Jewelry_Workshop.h"
#include "game/guidance/HintObj.h"
#include "game/guidance/HintObjSystem.h"
#include "game/guidance/HoMsg.h"
#include "game/hud/CorvamereBoxBtn.h"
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

namespace JewelryWorkshopCloseUpsTests {

using namespace Vesk;

namespace {

const char kWorkshop[] = "CH1-Jewelry-Workshop";
const char kCorpse[] = "CH1-Jewelry-Workshop-CorpseCU";
const char kDesk[] = "CH1-Jewelry-Workshop-DesktopJewelerCU";
const char kLetter[] = "CH1-Jewelry-Workshop-CorpseCU-CustomerNoteCU";
const char kPaper[] = "CH1-Jewelry-Workshop-PodskazkaDesktopJewelerCU";
const char kTable[] = "CH1-Jewelry-Workshop-TableCU";
const char kLamp[] = "CH1-JewelryWorkshop-LampCU";
const char kDoor[] = "CH1-Jewelry-Workshop-secret-room-doorCU";
const wchar_t kKnifeUses[] = L"Is_CH2_ANTIQUE_KNIFE_Complitly_Used";

class JewelryWorkshopCloseUpsTest : public Location::LocationTest<CH1_Jewelry_Workshop> {
protected:
    JewelryWorkshopCloseUpsTest()
        : LocationTest(kWorkshop, {"has no object", "not found", "missing", "Missing", "MessageBox", "cannot"}, 50) {}
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(LocationTest::SetUp());
        Tutorial::DisableAll();
        // The first visit's movie has been seen.
        SetFlag(L"isFirstScenLoad", false);
    }
};

}  // namespace

TEST_F(JewelryWorkshopCloseUpsTest, TheCloseUpsPlayInStoryOrderAndAreFoundAsLeft) {
    // The table puzzle solved and its close-up seen once.
    SetGameInt(L"CH1-Jewelry-Workshop-Table-JewelerMG_GAME_STATE", 1);
    SetGameBool(L"CH1-Jewelry-Workshop_isFirstLoadAfterMgWin", false);
    Enter();

    // The corpse: the silver rose, and the close-up closes itself.
    OpenCloseUp("CATCHER_CORPSE_CU", kCorpse);
    ClickInCloseUp("CATCHER_CLICK_TAKE_FLOWER");
    Seconds(1);
    EXPECT_TRUE(Done(16));
    Receive(L"CH1-SILVER-ROSE");
    EXPECT_EQ(Scene().GetOpenCloseUp(), "");

    // The desk: the letter opens over it with its cut-scene, once.
    OpenCloseUp("CATCHER_WORK_TABLE_CU", kDesk);
    ClickInCloseUp("CATCHER_CLICK_USE_LUPA_FROM_INVENORY");
    EXPECT_EQ(Message(), L"BB_CH1_JEWELRY_WORKSHOP_DESCTOP_CU_SET_LUPA_ON_TABLE");
    ClickInCloseUp("CATCHER_CORPSE_NOTE_CU");
    Seconds(0.5f);
    ASSERT_EQ(Scene().GetOpenCloseUp(), kLetter);
    EXPECT_NE(Scene().GetMouseLayer(), 0);  // the cut-scene holds the input
    for (int i = 0; i < 40 && Scene().GetMouseLayer() != 0; ++i)
        Seconds(0.5f);
    ASSERT_EQ(Scene().GetMouseLayer(), 0);
    EXPECT_FALSE(GetGameBool(L"CH1-Jewelry-Workshop_isFirstCopseCuLoaded", true));
    EXPECT_EQ(Message(), L"BB_CH1-JEWELRY-WORKSHOP-after_note_cut_scene");
    ClickInCloseUp("CATCHER_READ_CORPSE_NOTE");
    Seconds(1);
    EXPECT_TRUE(Done(17));
    ASSERT_EQ(Scene().GetOpenCloseUp(), kDesk);
    EXPECT_FALSE(CloseUpMouseOn("CATCHER_CORPSE_NOTE_CU"));
    EXPECT_EQ(CloseUpAlpha(std::string(kDesk) + "_Customer-note_f"), 0);

    // The instruction paper: the page turns, and stays turned while the visit lasts.
    ClickInCloseUp("CATCHER_NOTE_WORKTABLE_NOTE_CU");
    Seconds(0.5f);
    ASSERT_EQ(Scene().GetOpenCloseUp(), kPaper);
    EXPECT_EQ(CloseUpAlpha("TEXT1"), 255);
    EXPECT_EQ(CloseUpAlpha("TEXT2"), 0);
    ClickInCloseUp("CATCHER_CLICK_READ_WORKTABLE_NOTE");
    Seconds(1);
    EXPECT_TRUE(Done(21));
    EXPECT_EQ(CloseUpAlpha("TEXT1"), 0);
    EXPECT_EQ(CloseUpAlpha("TEXT3"), 255);
    CloseCloseUp();
    ASSERT_EQ(Scene().GetOpenCloseUp(), kDesk);
    ClickInCloseUp("CATCHER_NOTE_WORKTABLE_NOTE_CU");
    Seconds(0.5f);
    EXPECT_EQ(CloseUpAlpha("TEXT2"), 255);
    EXPECT_EQ(CloseUpAlpha("TEXT1"), 0);
    CloseCloseUp();

    // The magnifier laid down: while the search runs the apple counts as taken and cannot be.
    Hold(L"CH1-MAGNIFIER");
    ClickInCloseUp("CATCHER_CLICK_USE_LUPA_FROM_INVENORY");
    Seconds(0.5f);
    EXPECT_TRUE(Done(22));
    EXPECT_TRUE(Done(20));
    EXPECT_FALSE(Has(L"CH1-MAGNIFIER"));
    EXPECT_FALSE(CloseUpMouseOn("CATCHER_CLICK_TAKE_APPLE"));
    EXPECT_TRUE(CloseUpMouseOn("CATCHER_CLICK_FIND_JEWEL"));
    CloseCloseUp();

    // The search's verdict as the magnifier gives it; on the next opening the apple's task is open again.
    SetGameBool(L"CH1-Jewelry-Workshop_isJewelFounded", true);
    OpenCloseUp("CATCHER_WORK_TABLE_CU", kDesk);
    EXPECT_FALSE(Done(20));
    EXPECT_TRUE(CloseUpMouseOn("CATCHER_CLICK_TAKE_APPLE"));
    EXPECT_TRUE(CloseUpMouseOn("CATCHER_CLICK_USE_JEWEL_ON_BOX"));
    EXPECT_FALSE(CloseUpMouseOn("CATCHER_CLICK_TAKE_BOX"));
    Hold(L"CH1-CRYSTALL");
    ClickInCloseUp("CATCHER_CLICK_USE_JEWEL_ON_BOX");
    Seconds(1);
    EXPECT_TRUE(Done(24));
    EXPECT_EQ(CloseUpAlpha(std::string(kDesk) + "_CH1-CRYSTALL_f"), 255);
    EXPECT_TRUE(CloseUpMouseOn("CATCHER_CLICK_TAKE_BOX"));
    ClickInCloseUp("CATCHER_CLICK_TAKE_APPLE");
    Seconds(0.5f);
    EXPECT_TRUE(Done(20));
    Receive(L"CH1-APPLE");

    // The box flies into the HUD: input held for the whole flight, then the light box and crafting box given.
    ClickInCloseUp("CATCHER_CLICK_TAKE_BOX");
    EXPECT_EQ(Scene().GetOpenCloseUp(), "");
    ASSERT_NO_FATAL_FAILURE(StepDone(2.5f));
    EXPECT_TRUE(Done(25));
    EXPECT_TRUE(GetGameBool(L"isJeweleryCubeTaked", false));
    EXPECT_TRUE(CorvamereBoxBtn::IsBoxEnabled());
    EXPECT_FALSE(Scene().GetCatcher("CATCHER_WORK_TABLE_CU")->IsMouseEnabled());
    // The box given, the tutorial would lead to the blue light: kept out of the way of the close-ups.
    Tutorial::DisableAll();
    Tutorial::ClearActiveSteps();
    Enter();

    // The table: the old glass broken, the new one set, the magnifier taken.
    OpenCloseUp("CATCHER_TABLE_CU", kTable);
    ClickInCloseUp("CATCHER_CLICK_BROKE_LUPA");
    EXPECT_EQ(Scene().GetMouseLayer(), 1);
    for (int i = 0; i < 40 && !Done(15); ++i)
        Seconds(0.25f);
    EXPECT_TRUE(Done(15));
    EXPECT_EQ(Scene().GetMouseLayer(), 0);
    Hold(L"CH1-MAGNIFYING-GLASS");
    ClickInCloseUp("CATCHER_CLICK_USE_LINSE");
    Seconds(1);
    EXPECT_TRUE(Done(18));
    EXPECT_EQ(CloseUpAlpha(std::string(kTable) + "_lens_f"), 255);
    CloseCloseUp();

    // A new visit finds the lens set at once and the magnifier to take.
    Enter();
    OpenCloseUp("CATCHER_TABLE_CU", kTable);
    EXPECT_EQ(CloseUpAlpha(std::string(kTable) + "_lens_f"), 255);
    EXPECT_FALSE(CloseUpMouseOn("CATCHER_CLICK_BROKE_LUPA"));
    EXPECT_FALSE(CloseUpMouseOn("CATCHER_CLICK_USE_LINSE"));
    EXPECT_TRUE(CloseUpMouseOn("CATCHER_CLICK_TAKE_LUPA"));
    ClickInCloseUp("CATCHER_CLICK_TAKE_LUPA");
    Seconds(0.5f);
    EXPECT_TRUE(Done(19));
    Receive(L"CH1-MAGNIFIER");

    // The protractor moves the plate aside; the sapphire refuses any item in hand and is then taken.
    Hold(L"CH2-PROTRACTOR");
    ClickInCloseUp("CATCHER_CLICK_USE_PROTRACTOR");
    for (int i = 0; i < 40 && !Done(33); ++i)
        Seconds(0.25f);
    EXPECT_TRUE(Done(33));
    EXPECT_FALSE(Has(L"CH2-PROTRACTOR"));
    EXPECT_EQ(Scene().GetMouseLayer(), 0);
    Hold(L"CH1-APPLE");
    ClickInCloseUp("CATCHER_CLICK_TAKE_SAPHYR");
    EXPECT_EQ(Message(), L"bb_i_can't_use_item_on_item");
    Scene().GetInventoryPanel()->ReturnHeldItem();
    Seconds(1);
    ClickInCloseUp("CATCHER_CLICK_TAKE_SAPHYR");
    Seconds(1);
    EXPECT_TRUE(Done(34));
    Receive(L"CH1-YELLOW-SAPPHIRE");
    EXPECT_EQ(Scene().GetOpenCloseUp(), "");

    // The lamp opens with the star ring in hand; the ring turned puts the burner out and frees the gear.
    Hold(L"CH1-STAR-RING");
    OpenCloseUp("CATCHER_LAMP_CU", kLamp);
    ClickInCloseUp("CATCHER_CLICK_USE_LAMP_RING");
    Seconds(1);
    EXPECT_TRUE(Done(26));
    CloseCloseUp();
    Enter();
    OpenCloseUp("CATCHER_LAMP_CU", kLamp);
    EXPECT_EQ(CloseUpAlpha(std::string(kLamp) + "_ring-1position_f"), 255);
    EXPECT_TRUE(CloseUpMouseOn("CATCHER_CLICK_CLICK_ON_RING"));
    EXPECT_FALSE(CloseUpMouseOn("CATCHER_CLICK_USE_LAMP_RING"));
    ClickInCloseUp("CATCHER_CLICK_CLICK_ON_RING");
    Seconds(1);
    EXPECT_TRUE(Done(27));
    EXPECT_EQ(CloseUpAlpha(std::string(kLamp) + "_ring-2position_f"), 255);
    ClickInCloseUp("CATCHER_CLICK_TAKE_GEAR");
    Seconds(1);
    EXPECT_TRUE(Done(28));
    Receive(L"CH1-GEAR");
    EXPECT_EQ(Scene().GetOpenCloseUp(), "");

    // The door: the rag cut, the confidant set, and 3 s later the way to the door puzzle.
    OpenCloseUp("CATCHER_SECRET_ROOM_CU", kDoor);
    ClickInCloseUp("CATCHER_CLICK_USE_KNIFE");
    EXPECT_EQ(Message(), L"BB_CH1_JEWELRY_WORKSHOP_SECRET_ROOM_CU_USE_KNIFE");
    Hold(L"CH2-ANTIQUE-KNIFE");
    ClickInCloseUp("CATCHER_CLICK_USE_KNIFE");
    for (int i = 0; i < 40 && !Done(31); ++i)
        Seconds(0.25f);
    EXPECT_TRUE(Done(31));
    Seconds(1.5f);  // the knife back in the bar
    EXPECT_TRUE(CloseUpMouseOn("CATCHER_CLICK_USE_CONFIDANT"));
    Hold(L"CH2-CONFIDANT");
    ClickInCloseUp("CATCHER_CLICK_USE_CONFIDANT");
    EXPECT_TRUE(Done(32));
    EXPECT_FALSE(Has(L"CH2-CONFIDANT"));
    EXPECT_EQ(Scene().GetMouseLayer(), 1);
    Seconds(4);
    auto *next = dynamic_cast<HoGameScene *>(App().GetSceneManager()->GetCurrentScene());
    ASSERT_NE(next, nullptr);
    EXPECT_EQ(next->GetSceneName(), "CH1-Jewelry-Workshop-SecretDoorMG");

    for (int task : {15, 16, 17, 18, 19, 20, 21, 22, 24, 25, 26, 27, 28, 31, 32, 33, 34}) {
        SCOPED_TRACE(task);
        EXPECT_TRUE(Done(task));
    }
}

TEST_F(JewelryWorkshopCloseUpsTest, TheCrossDrawingIsTakenOnce) {
    SetGameInt(L"CH1-Jewelry-Workshop-Table-JewelerMG_GAME_STATE", 1);
    SetGameBool(L"CH1-Jewelry-Workshop_isFirstLoadAfterMgWin", false);
    const std::string drawing = std::string(kTable) + "_CH1-MALTESE-CROSS-DRAWING_o";
    Enter();
    OpenCloseUp("CATCHER_TABLE_CU", kTable);
    ASSERT_TRUE(CloseUpMouseOn("CATCHER_CLICK_TAKE_CROSS_DRAWING"));
    ClickInCloseUp("CATCHER_CLICK_TAKE_CROSS_DRAWING");
    Seconds(1);
    Receive(L"CH1-MALTESE-CROSS-DRAWING");
    EXPECT_FALSE(CloseUpMouseOn("CATCHER_CLICK_TAKE_CROSS_DRAWING"));
    EXPECT_EQ(CloseUpAlpha(drawing), 0);

    // Given away (the crafting box uses it up) and back at the table on a new visit: nothing to take.
    Scene().GetInventoryPanel()->RemoveItem(L"CH1-MALTESE-CROSS-DRAWING");
    Enter();
    OpenCloseUp("CATCHER_TABLE_CU", kTable);
    EXPECT_FALSE(CloseUpMouseOn("CATCHER_CLICK_TAKE_CROSS_DRAWING"));
    EXPECT_EQ(CloseUpAlpha(drawing), 0);
    ClickInCloseUp("CATCHER_CLICK_TAKE_CROSS_DRAWING");
    Seconds(4);
    EXPECT_FALSE(Has(L"CH1-MALTESE-CROSS-DRAWING"));
}

TEST_F(JewelryWorkshopCloseUpsTest, TheKnifeServesThreeUsesInAll) {
    struct Case {
        int before;
        bool kept;
        int after;
    } cases[] = {
        {0, true, 1},
        {1, true, 2},
        {2, false, 2},
        {-4, true, 1},  // a damaged count counts as none
        {9, false, 9},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.before);
        SetGameInt(kKnifeUses, c.before);
        SetGameBool(L"CH1-Jewelry-Workshop_isKnifeUsed", false);
        Enter();
        OpenCloseUp("CATCHER_SECRET_ROOM_CU", kDoor);
        Hold(L"CH2-ANTIQUE-KNIFE");
        ClickInCloseUp("CATCHER_CLICK_USE_KNIFE");
        for (int i = 0; i < 40 && !Flag(L"isKnifeUsed"); ++i)
            Seconds(0.25f);
        Seconds(1);
        EXPECT_TRUE(Flag(L"isKnifeUsed"));
        EXPECT_EQ(Has(L"CH2-ANTIQUE-KNIFE"), c.kept);
        EXPECT_EQ(Scene().GetInventoryPanel()->GetHeldItem(), L"NOTHING");
        EXPECT_EQ(GetGameInt(kKnifeUses, 0), c.after);
        EXPECT_EQ(Scene().GetMouseLayer(), 0);
        CloseCloseUp();
    }
}

}  // namespace JewelryWorkshopCloseUpsTests
