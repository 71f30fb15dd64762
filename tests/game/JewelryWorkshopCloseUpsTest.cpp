// The workshop's close-ups played in the game over the generated tree: the corpse, desk, letter, paper, table,
// lamp and door in story order with the tasks and game-wide entries they write, each close-up found as it was
// left on a new visit, the cross drawing taken only once, and the knife's three uses.
#include <gtest/gtest.h>

#include <string>

#include "GameFixture.h"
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

class JewelryWorkshopCloseUpsTest : public GameFixture::StartedGameTest {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(StartedGameTest::SetUp());
        // The profile lives in memory from one game to the next: every test starts a fresh story.
        Profile::Instance().Clear(true);
        Tutorial::ClearActiveSteps();
        Tutorial::DisableAll();
        SetHardMode(kModeCasual);
        // The first visit's movie has been seen.
        SetGameBool(L"CH1-Jewelry-Workshop_isFirstScenLoad", false);
        mLogStart = mDriver.LogLines().size();
    }
    void TearDown() override {
        ExpectNoLineSinceStart({"has no object", "not found", "missing", "Missing", "MessageBox", "cannot"});
        StartedGameTest::TearDown();
    }

    CH1_Jewelry_Workshop &Enter() {
        App().SetAppState(CorvamereApp::kContinueScene);
        SceneManager::ChangeScene(kWorkshop, 0);
        mDriver.RunFrames(60);
        auto *scene = dynamic_cast<CH1_Jewelry_Workshop *>(App().GetSceneManager()->GetCurrentScene());
        EXPECT_NE(scene, nullptr);
        return *scene;
    }
    CH1_Jewelry_Workshop &Scene() {
        return *dynamic_cast<CH1_Jewelry_Workshop *>(App().GetSceneManager()->GetCurrentScene());
    }
    void Seconds(float seconds) { mDriver.RunFrames(int(seconds * 20 + 0.5f), 50, false); }

    // A main-scene catcher clicked: its close-up opens.
    void Open(const std::string &catcher, const std::string &closeUp) {
        MotionCatcher *obj = Scene().GetCatcher(catcher);
        ASSERT_NE(obj, nullptr) << catcher;
        ASSERT_TRUE(obj->IsMouseEnabled()) << catcher;
        GameFixture::ClickObject(mDriver, Scene(), obj);
        Seconds(0.5f);
        ASSERT_EQ(Scene().GetOpenCloseUp(), closeUp);
    }
    void CloseOpen() {
        Scene().GetCurrentCloseUp()->Close();
        Seconds(0.5f);
    }
    // A press and a release on an object of the open close-up, each delivered by a frame of its own.
    void Click(const std::string &name) {
        CloseUpLoaderBase *closeUp = Scene().GetCurrentCloseUp();
        ASSERT_NE(closeUp, nullptr) << name;
        BaseGameObj *obj = closeUp->FindObject(name);
        ASSERT_NE(obj, nullptr) << name;
        GameFixture::ClickObject(mDriver, Scene(), obj);
        mDriver.RunFrames(2, 10, false);
    }
    // The item put into the bar and taken into the hand, the mouse then resting in the middle of the screen.
    void Hold(const std::wstring &item) {
        InventoryPanel &panel = *Scene().GetInventoryPanel();
        if (!panel.HasItem(item))
            panel.AddItemAtOnce(item);
        panel.ShowOpen();
        mDriver.RunFrames(3, 10, false);
        GameFixture::ClickObject(mDriver, Scene(), panel.GetIcon(item));
        ASSERT_EQ(panel.GetHeldItem(), item);
    }
    bool Has(const std::wstring &item) { return Scene().GetInventoryPanel()->HasItem(item); }
    // A received item: its window shown and closed by itself, its icon landed in the bar.
    void Receive(const std::wstring &item) {
        for (int i = 0; i < 40 && !(Has(item) && Scene().GetInventoryPanel()->IsIdle()); ++i)
            Seconds(0.25f);
        Seconds(0.5f);
        EXPECT_TRUE(Has(item)) << NarrowString(item);
    }
    bool Done(int task) { return App().GetHintObjSystem().GetTask(task)->IsDone(); }
    bool Flag(const wchar_t *key) { return GetGameBool(std::wstring(L"CH1-Jewelry-Workshop_") + key, false); }
    std::wstring Message() {
        HoMsg *bar = HoMsg::GetCurrent();
        return bar && bar->GetText()->GetAlpha() > 0 ? bar->GetText()->GetTextKey() : L"";
    }
    // 0 hidden, 255 shown, as the object of the open close-up ends its fade.
    int Alpha(const std::string &name) {
        BaseGameObj *obj = Scene().GetCurrentCloseUp()->FindObject(name);
        return obj ? obj->GetAlpha() : -1;
    }
    bool Enabled(const std::string &catcher) {
        MotionCatcher *obj = Scene().GetCurrentCloseUp()->GetCatcher(catcher);
        return obj && obj->IsMouseEnabled();
    }

};

}  // namespace

TEST_F(JewelryWorkshopCloseUpsTest, TheCloseUpsPlayInStoryOrderAndAreFoundAsLeft) {
    // The table puzzle solved and its close-up seen once.
    SetGameInt(L"CH1-Jewelry-Workshop-Table-JewelerMG_GAME_STATE", 1);
    SetGameBool(L"CH1-Jewelry-Workshop_isFirstLoadAfterMgWin", false);
    Enter();

    // The corpse: the silver rose, and the close-up closes itself.
    Open("CATCHER_CORPSE_CU", kCorpse);
    Click("CATCHER_CLICK_TAKE_FLOWER");
    Seconds(1);
    EXPECT_TRUE(Done(16));
    Receive(L"CH1-SILVER-ROSE");
    EXPECT_EQ(Scene().GetOpenCloseUp(), "");

    // The desk: the letter opens over it with its cut-scene, once.
    Open("CATCHER_WORK_TABLE_CU", kDesk);
    Click("CATCHER_CLICK_USE_LUPA_FROM_INVENORY");
    EXPECT_EQ(Message(), L"BB_CH1_JEWELRY_WORKSHOP_DESCTOP_CU_SET_LUPA_ON_TABLE");
    Click("CATCHER_CORPSE_NOTE_CU");
    Seconds(0.5f);
    ASSERT_EQ(Scene().GetOpenCloseUp(), kLetter);
    EXPECT_NE(Scene().GetMouseLayer(), 0);  // the cut-scene holds the input
    for (int i = 0; i < 40 && Scene().GetMouseLayer() != 0; ++i)
        Seconds(0.5f);
    ASSERT_EQ(Scene().GetMouseLayer(), 0);
    EXPECT_FALSE(GetGameBool(L"CH1-Jewelry-Workshop_isFirstCopseCuLoaded", true));
    EXPECT_EQ(Message(), L"BB_CH1-JEWELRY-WORKSHOP-after_note_cut_scene");
    Click("CATCHER_READ_CORPSE_NOTE");
    Seconds(1);
    EXPECT_TRUE(Done(17));
    ASSERT_EQ(Scene().GetOpenCloseUp(), kDesk);
    EXPECT_FALSE(Enabled("CATCHER_CORPSE_NOTE_CU"));
    EXPECT_EQ(Alpha(std::string(kDesk) + "_Customer-note_f"), 0);

    // The instruction paper: the page turns, and stays turned while the visit lasts.
    Click("CATCHER_NOTE_WORKTABLE_NOTE_CU");
    Seconds(0.5f);
    ASSERT_EQ(Scene().GetOpenCloseUp(), kPaper);
    EXPECT_EQ(Alpha("TEXT1"), 255);
    EXPECT_EQ(Alpha("TEXT2"), 0);
    Click("CATCHER_CLICK_READ_WORKTABLE_NOTE");
    Seconds(1);
    EXPECT_TRUE(Done(21));
    EXPECT_EQ(Alpha("TEXT1"), 0);
    EXPECT_EQ(Alpha("TEXT3"), 255);
    CloseOpen();
    ASSERT_EQ(Scene().GetOpenCloseUp(), kDesk);
    Click("CATCHER_NOTE_WORKTABLE_NOTE_CU");
    Seconds(0.5f);
    EXPECT_EQ(Alpha("TEXT2"), 255);
    EXPECT_EQ(Alpha("TEXT1"), 0);
    CloseOpen();

    // The magnifier laid down: while the search runs the apple counts as taken and cannot be.
    Hold(L"CH1-MAGNIFIER");
    Click("CATCHER_CLICK_USE_LUPA_FROM_INVENORY");
    Seconds(0.5f);
    EXPECT_TRUE(Done(22));
    EXPECT_TRUE(Done(20));
    EXPECT_FALSE(Has(L"CH1-MAGNIFIER"));
    EXPECT_FALSE(Enabled("CATCHER_CLICK_TAKE_APPLE"));
    EXPECT_TRUE(Enabled("CATCHER_CLICK_FIND_JEWEL"));
    CloseOpen();

    // The search's verdict as the magnifier gives it; on the next opening the apple's task is open again.
    SetGameBool(L"CH1-Jewelry-Workshop_isJewelFounded", true);
    Open("CATCHER_WORK_TABLE_CU", kDesk);
    EXPECT_FALSE(Done(20));
    EXPECT_TRUE(Enabled("CATCHER_CLICK_TAKE_APPLE"));
    EXPECT_TRUE(Enabled("CATCHER_CLICK_USE_JEWEL_ON_BOX"));
    EXPECT_FALSE(Enabled("CATCHER_CLICK_TAKE_BOX"));
    Hold(L"CH1-CRYSTALL");
    Click("CATCHER_CLICK_USE_JEWEL_ON_BOX");
    Seconds(1);
    EXPECT_TRUE(Done(24));
    EXPECT_EQ(Alpha(std::string(kDesk) + "_CH1-CRYSTALL_f"), 255);
    EXPECT_TRUE(Enabled("CATCHER_CLICK_TAKE_BOX"));
    Click("CATCHER_CLICK_TAKE_APPLE");
    Seconds(0.5f);
    EXPECT_TRUE(Done(20));
    Receive(L"CH1-APPLE");

    // The box flies into the HUD: input held for the whole flight, then the light box and crafting box given.
    Click("CATCHER_CLICK_TAKE_BOX");
    EXPECT_EQ(Scene().GetOpenCloseUp(), "");
    Seconds(2.3f);
    EXPECT_EQ(Scene().GetMouseLayer(), 1);
    Seconds(0.5f);
    EXPECT_EQ(Scene().GetMouseLayer(), 0);
    EXPECT_TRUE(Done(25));
    EXPECT_TRUE(GetGameBool(L"isJeweleryCubeTaked", false));
    EXPECT_TRUE(CorvamereBoxBtn::IsBoxEnabled());
    EXPECT_FALSE(Scene().GetCatcher("CATCHER_WORK_TABLE_CU")->IsMouseEnabled());
    // The box given, the tutorial would lead to the blue light: kept out of the way of the close-ups.
    Tutorial::DisableAll();
    Tutorial::ClearActiveSteps();
    Enter();

    // The table: the old glass broken, the new one set, the magnifier taken.
    Open("CATCHER_TABLE_CU", kTable);
    Click("CATCHER_CLICK_BROKE_LUPA");
    EXPECT_EQ(Scene().GetMouseLayer(), 1);
    for (int i = 0; i < 40 && !Done(15); ++i)
        Seconds(0.25f);
    EXPECT_TRUE(Done(15));
    EXPECT_EQ(Scene().GetMouseLayer(), 0);
    Hold(L"CH1-MAGNIFYING-GLASS");
    Click("CATCHER_CLICK_USE_LINSE");
    Seconds(1);
    EXPECT_TRUE(Done(18));
    EXPECT_EQ(Alpha(std::string(kTable) + "_lens_f"), 255);
    CloseOpen();

    // A new visit finds the lens set at once and the magnifier to take.
    Enter();
    Open("CATCHER_TABLE_CU", kTable);
    EXPECT_EQ(Alpha(std::string(kTable) + "_lens_f"), 255);
    EXPECT_FALSE(Enabled("CATCHER_CLICK_BROKE_LUPA"));
    EXPECT_FALSE(Enabled("CATCHER_CLICK_USE_LINSE"));
    EXPECT_TRUE(Enabled("CATCHER_CLICK_TAKE_LUPA"));
    Click("CATCHER_CLICK_TAKE_LUPA");
    Seconds(0.5f);
    EXPECT_TRUE(Done(19));
    Receive(L"CH1-MAGNIFIER");

    // The protractor moves the plate aside; the sapphire refuses any item in hand and is then taken.
    Hold(L"CH2-PROTRACTOR");
    Click("CATCHER_CLICK_USE_PROTRACTOR");
    for (int i = 0; i < 40 && !Done(33); ++i)
        Seconds(0.25f);
    EXPECT_TRUE(Done(33));
    EXPECT_FALSE(Has(L"CH2-PROTRACTOR"));
    EXPECT_EQ(Scene().GetMouseLayer(), 0);
    Hold(L"CH1-APPLE");
    Click("CATCHER_CLICK_TAKE_SAPHYR");
    EXPECT_EQ(Message(), L"bb_i_can't_use_item_on_item");
    Scene().GetInventoryPanel()->ReturnHeldItem();
    Seconds(1);
    Click("CATCHER_CLICK_TAKE_SAPHYR");
    Seconds(1);
    EXPECT_TRUE(Done(34));
    Receive(L"CH1-YELLOW-SAPPHIRE");
    EXPECT_EQ(Scene().GetOpenCloseUp(), "");

    // The lamp opens with the star ring in hand; the ring turned puts the burner out and frees the gear.
    Hold(L"CH1-STAR-RING");
    Open("CATCHER_LAMP_CU", kLamp);
    Click("CATCHER_CLICK_USE_LAMP_RING");
    Seconds(1);
    EXPECT_TRUE(Done(26));
    CloseOpen();
    Enter();
    Open("CATCHER_LAMP_CU", kLamp);
    EXPECT_EQ(Alpha(std::string(kLamp) + "_ring-1position_f"), 255);
    EXPECT_TRUE(Enabled("CATCHER_CLICK_CLICK_ON_RING"));
    EXPECT_FALSE(Enabled("CATCHER_CLICK_USE_LAMP_RING"));
    Click("CATCHER_CLICK_CLICK_ON_RING");
    Seconds(1);
    EXPECT_TRUE(Done(27));
    EXPECT_EQ(Alpha(std::string(kLamp) + "_ring-2position_f"), 255);
    Click("CATCHER_CLICK_TAKE_GEAR");
    Seconds(1);
    EXPECT_TRUE(Done(28));
    Receive(L"CH1-GEAR");
    EXPECT_EQ(Scene().GetOpenCloseUp(), "");

    // The door: the rag cut, the confidant set, and 3 s later the way to the door puzzle.
    Open("CATCHER_SECRET_ROOM_CU", kDoor);
    Click("CATCHER_CLICK_USE_KNIFE");
    EXPECT_EQ(Message(), L"BB_CH1_JEWELRY_WORKSHOP_SECRET_ROOM_CU_USE_KNIFE");
    Hold(L"CH2-ANTIQUE-KNIFE");
    Click("CATCHER_CLICK_USE_KNIFE");
    for (int i = 0; i < 40 && !Done(31); ++i)
        Seconds(0.25f);
    EXPECT_TRUE(Done(31));
    Seconds(1.5f);  // the knife back in the bar
    EXPECT_TRUE(Enabled("CATCHER_CLICK_USE_CONFIDANT"));
    Hold(L"CH2-CONFIDANT");
    Click("CATCHER_CLICK_USE_CONFIDANT");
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
    Open("CATCHER_TABLE_CU", kTable);
    ASSERT_TRUE(Enabled("CATCHER_CLICK_TAKE_CROSS_DRAWING"));
    Click("CATCHER_CLICK_TAKE_CROSS_DRAWING");
    Seconds(1);
    Receive(L"CH1-MALTESE-CROSS-DRAWING");
    EXPECT_FALSE(Enabled("CATCHER_CLICK_TAKE_CROSS_DRAWING"));
    EXPECT_EQ(Alpha(drawing), 0);

    // Given away (the crafting box uses it up) and back at the table on a new visit: nothing to take.
    Scene().GetInventoryPanel()->RemoveItem(L"CH1-MALTESE-CROSS-DRAWING");
    Enter();
    Open("CATCHER_TABLE_CU", kTable);
    EXPECT_FALSE(Enabled("CATCHER_CLICK_TAKE_CROSS_DRAWING"));
    EXPECT_EQ(Alpha(drawing), 0);
    Click("CATCHER_CLICK_TAKE_CROSS_DRAWING");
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
        Open("CATCHER_SECRET_ROOM_CU", kDoor);
        Hold(L"CH2-ANTIQUE-KNIFE");
        Click("CATCHER_CLICK_USE_KNIFE");
        for (int i = 0; i < 40 && !Flag(L"isKnifeUsed"); ++i)
            Seconds(0.25f);
        Seconds(1);
        EXPECT_TRUE(Flag(L"isKnifeUsed"));
        EXPECT_EQ(Has(L"CH2-ANTIQUE-KNIFE"), c.kept);
        EXPECT_EQ(Scene().GetInventoryPanel()->GetHeldItem(), L"NOTHING");
        EXPECT_EQ(GetGameInt(kKnifeUses, 0), c.after);
        EXPECT_EQ(Scene().GetMouseLayer(), 0);
        CloseOpen();
    }
}
