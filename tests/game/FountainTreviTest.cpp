// The Trevi fountain in the running game: its story in order with the tasks and game-wide keys it writes, the
// scene rebuilt from the saved state, the water that wants the mug before the stoat and the cup after, the final
// cut-scene once the puzzle is solved, the girl's light tutorial, and a visit before the workshop's box is taken.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "GameFixture.h"
#include "core/Strings.h"
#include "game/content/chapter1/CH1_Fountain_Trevi.h"
#include "game/content/chapter1/CH1_Fountain_Trevi_TutorialListener.h"
#include "game/guidance/HintObj.h"
#include "game/guidance/HintObjSystem.h"
#include "game/guidance/HoMsg.h"
#include "game/guidance/JournalSystem.h"
#include "game/guidance/TaskList.h"
#include "game/guidance/TutorialArrow.h"
#include "game/guidance/TutorialInfoDlg.h"
#include "game/guidance/TutorialReCover.h"
#include "game/hud/CorvamereBoxBtn.h"
#include "game/hud/LightBox.h"
#include "game/hud/LightCongratulation.h"
#include "game/inventory/InventoryPanel.h"
#include "game/inventory/InventoryPanel_ItemInInventory.h"
#include "game/scenes/CloseUpLoaderBase.h"
#include "game/scenes/MotionCatcher.h"
#include "game/scenes/SceneManager.h"
#include "game/state/GameModes.h"
#include "game/state/Tutorial.h"
#include "objects/CutSceneMonolog.h"
#include "objects/MovieObj.h"
#include "objects/TextML.h"
#include "objects/VaoDoors.h"
#include "player/GameState.h"
#include "player/Profile.h"

using namespace Vesk;

namespace {

const char kTrevi[] = "CH1-Fountain-Trevi";
const char kFigure[] = "CH1-Fountain-FigureCU";
const char kHouse[] = "CH1-Fountain-Trevi-BrunoHouseCU";
const char kGirl[] = "CH1-Fountain-Trevi-GiglUnconsciousCU";
const char kBag[] = "CH1-Fountain-Trevi-GiglUnconsciousBagCU";
const char kLetter[] = "CH1-Fountain-Trevi-GirlLetterCU";
const wchar_t kPuzzleState[] = L"CH1-Fountain-Trevi-FountainMG_GAME_STATE";

std::wstring SceneKey(const char *flag) { return WidenString(std::string(kTrevi) + "_" + flag); }
void SetFlag(const char *flag, bool value = true) { SetGameBool(SceneKey(flag), value); }
bool GetFlag(const char *flag) { return GetGameBool(SceneKey(flag), false); }

bool IsWrongItemBubble(const std::wstring &key) {
    return key == L"bb_you_must_try_something_else" || key == L"bb_this_wont_help" ||
           key == L"bb_its_not_what_i_need";
}

class FountainTreviTest : public GameFixture::StartedGameTest {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(StartedGameTest::SetUp());
        // The profile lives in memory from one game to the next: every test starts a fresh story.
        Profile::Instance().Clear(true);
        Tutorial::ClearActiveSteps();
        Tutorial::DisableAll();
        SetHardMode(kModeCasual);
        mLogStart = mDriver.LogLines().size();
    }
    void TearDown() override {
        ExpectNoLineSinceStart({"has no object", "not found", "missing", "Missing", "MessageBox", "cannot"});
        StartedGameTest::TearDown();
    }

    CH1_Fountain_Trevi &Enter() {
        App().SetAppState(CorvamereApp::kContinueScene);
        SceneManager::ChangeScene(kTrevi, 0);
        mDriver.RunFrames(60, 10, false);
        auto *scene = dynamic_cast<CH1_Fountain_Trevi *>(App().GetSceneManager()->GetCurrentScene());
        EXPECT_NE(scene, nullptr);
        return *scene;
    }
    // A later visit: the arrival has been seen.
    CH1_Fountain_Trevi &EnterAgain() {
        SetFlag("PM_onEnterCutSceneEnded");
        return Enter();
    }
    CH1_Fountain_Trevi &Scene() {
        return *dynamic_cast<CH1_Fountain_Trevi *>(App().GetSceneManager()->GetCurrentScene());
    }
    void Seconds(float seconds) { mDriver.RunFrames(int(seconds * 100 + 0.5f), 10, false); }
    // Runs until the condition holds, at most the seconds; false when it does not come.
    template <class F>
    bool WaitFor(F condition, float seconds = 10) {
        for (int i = 0; i < int(seconds * 10) && !condition(); ++i)
            Seconds(0.1f);
        return condition();
    }

    bool Done(int task) { return App().GetHintObjSystem().GetTask(task)->IsDone(); }
    // The fountain's tasks done, of 89 to 100.
    std::set<int> DoneTasks() {
        std::set<int> done;
        for (int id = 89; id <= 100; ++id)
            if (Done(id))
                done.insert(id);
        return done;
    }
    std::wstring Message() {
        HoMsg *bar = HoMsg::GetCurrent();
        return bar && bar->GetText()->GetAlpha() > 0 ? bar->GetText()->GetTextKey() : L"";
    }
    void ClearMessage() {
        if (HoMsg *bar = HoMsg::GetCurrent())
            bar->GetText()->SetAlpha(0);
    }
    bool Shown(const std::string &name) {
        BaseGameObj *obj = Scene().FindObject(name);
        return obj && obj->IsVisible() && obj->GetAlpha() == 255;
    }
    bool Enabled(const std::string &name) {
        MotionCatcher *catcher = Scene().GetCatcher(name);
        return catcher && !catcher->IsDisabled();
    }
    bool CloseUpEnabled(const std::string &name) {
        MotionCatcher *catcher = Scene().GetCurrentCloseUp()->GetCatcher(name);
        return catcher && !catcher->IsDisabled();
    }
    int CloseUpAlpha(const std::string &name) {
        BaseGameObj *obj = Scene().GetCurrentCloseUp()->FindObject(name);
        return obj ? obj->GetAlpha() : -1;
    }
    // A scene catcher clicked: its close-up opens.
    void Open(const std::string &catcher, const std::string &closeUp) {
        MotionCatcher *obj = Scene().GetCatcher(catcher);
        ASSERT_NE(obj, nullptr) << catcher;
        GameFixture::ClickObject(mDriver, Scene(), obj);
        Seconds(0.5f);
        ASSERT_EQ(Scene().GetOpenCloseUp(), closeUp);
    }
    // An object of the open close-up clicked.
    void Click(const std::string &name) {
        CloseUpLoaderBase *closeUp = Scene().GetCurrentCloseUp();
        ASSERT_NE(closeUp, nullptr) << name;
        BaseGameObj *obj = closeUp->FindObject(name);
        ASSERT_NE(obj, nullptr) << name;
        GameFixture::ClickObject(mDriver, Scene(), obj);
        mDriver.RunFrames(2, 10, false);
    }
    void CloseOpen() {
        Scene().GetCurrentCloseUp()->Close();
        Seconds(0.5f);
    }
    // The item put into the bar and taken into the hand.
    void Hold(const std::wstring &item) {
        InventoryPanel &panel = *Scene().GetInventoryPanel();
        if (!panel.HasItem(item))
            panel.AddItemAtOnce(item);
        panel.ShowOpen();
        mDriver.RunFrames(3, 10, false);
        GameFixture::ClickObject(mDriver, Scene(), panel.GetIcon(item));
        ASSERT_EQ(panel.GetHeldItem(), item);
    }
    void Drop() {
        InventoryPanel &panel = *Scene().GetInventoryPanel();
        if (panel.GetHeldItem() != L"NOTHING")
            panel.ReturnHeldItem();
        mDriver.RunFrames(3, 10, false);
    }
    bool Has(const std::wstring &item) { return Scene().GetInventoryPanel()->HasItem(item); }
    // A received item: its icon landed in the bar.
    void Receive(const std::wstring &item) {
        EXPECT_TRUE(WaitFor([&] { return Has(item) && Scene().GetInventoryPanel()->IsIdle(); })) << NarrowString(item);
        Seconds(0.5f);
    }
    // Each line of the running monologue clicked through to its end.
    void TalkThrough() {
        for (int i = 0; i < 20 && Scene().GetMonolog(); ++i) {
            Scene().GetMonolog()->SimulateClick();
            Seconds(0.5f);
        }
        Seconds(1);
        ASSERT_EQ(Scene().GetMonolog(), nullptr);
    }
    // The player has the light box and the crafting box; true once the yellow light is caught.
    bool CatchTheLight() {
        CH1_Fountain_Trevi &scene = Scene();
        scene.mCorvamereBoxBtn->Enable(0);
        mDriver.RunFrames(5, 10, false);
        GameFixture::ClickObject(mDriver, scene, scene.mLightBox);
        if (!scene.mLightBox->IsActive())
            return false;
        scene.mLightBox->GetDragCopy()->SetPos(940, 385);  // the stone on the cursor, over the light
        GameFixture::ClickObject(mDriver, scene, scene.GetCatcher("CATHCER_LIGHT"));
        if (!WaitFor([] { return LightBox::IsLightTaken("YELLOW"); }))
            return false;
        // The crystal's window, closed with a click once it takes one.
        for (int i = 0; i < 50 && scene.GetMouseLayer() != 0; ++i) {
            Seconds(0.2f);
            for (BaseGameObj *obj : scene.GetMouseLayerList(1))
                if (auto *window = dynamic_cast<LightCongratulation *>(obj); window && !obj->IsDead())
                    window->MouseDown(window, window->GetX(), window->GetY(), 0, 1);
        }
        return scene.GetMouseLayer() == 0;
    }
};

}  // namespace

TEST_F(FountainTreviTest, TheStoryMarksItsTasksInOrderAndWritesItsKeys) {
    SetGameInt(L"LIGHT_BOX_IS_TAKEN", 1);

    // The arrival: only the video and its monologue show; the video's end closes it.
    CH1_Fountain_Trevi &arrival = Enter();
    EXPECT_TRUE(arrival.AreBaseObjectsHidden());
    EXPECT_EQ(arrival.GetMovie("START_MOV")->GetMouseLayer(), 1);
    EXPECT_TRUE(GetGameBool(L"isJeweleryCubeTaked", false));
    EXPECT_FALSE(GetGameBool(L"isBabaMonologEnd", false));
    ASSERT_TRUE(WaitFor([&] { return !arrival.AreBaseObjectsHidden(); }));
    EXPECT_TRUE(GetFlag("PM_onEnterCutSceneEnded"));
    EXPECT_TRUE(GetGameBool(L"isBabaMonologEnd", false));
    EXPECT_TRUE(TaskList::IsDone(5));
    EXPECT_NE(JournalSystem::GetNoteState(9), JournalSystem::NoteAbsent);
    ASSERT_TRUE(WaitFor([&] { return Message() == L"BB_CH1_FOUNTAIN_TREVI_AFTER_ON_ENTER_CS"; }));
    EXPECT_EQ(DoneTasks(), std::set<int>{90});

    // Bruno's door: the key in the lock, then the handle; the door then opens under the mouse.
    Open("CATCHER_CU_BRUNO_HOUSE", kHouse);
    Click("CU1_CATCHER_DOOR");
    EXPECT_EQ(Message(), L"BB_CH1_FOUNTAIN_TREVI_USE_KEY");
    Hold(L"CH1-BRUNO-HOUSE-KEY");
    Click("CU1_CATCHER_DOOR");
    EXPECT_FALSE(Has(L"CH1-BRUNO-HOUSE-KEY"));
    EXPECT_EQ(Scene().GetMouseLayer(), 1);
    Seconds(1.1f);
    EXPECT_EQ(Scene().GetMouseLayer(), 0);
    EXPECT_EQ(CloseUpAlpha("CH1-Fountain-Trevi-BrunoHouseCU_key-open_f"), 255);
    EXPECT_EQ(DoneTasks(), (std::set<int>{90, 91}));
    Click("CU1_CATCHER_DOOR");
    EXPECT_EQ(DoneTasks(), (std::set<int>{90, 91, 92}));
    EXPECT_EQ(Scene().GetOpenCloseUp(), "");
    Seconds(1.5f);
    EXPECT_TRUE(Scene().GetDoor()->GetHotArea()->IsMouseEnabled());
    EXPECT_TRUE(Enabled("CATHCER_TELEPORT_LEFT"));
    EXPECT_FALSE(Enabled("CATCHER_CU_BRUNO_HOUSE"));

    // The stoat fetches the pyramid and stays the player's; the cup then takes the water.
    Hold(L"CH1-STOAT");
    Open("CATCHER_CU_FONTAIN", kFigure);
    Click("CU3_CATCHER_FONTAIN");
    EXPECT_EQ(Scene().GetMouseLayer(), 1);
    ASSERT_TRUE(WaitFor([&] { return GetFlag("PM_isStoatUsed"); }));
    Receive(L"CH1-PYRAMID");
    EXPECT_EQ(Scene().GetMouseLayer(), 0);
    EXPECT_TRUE(Has(L"CH1-STOAT"));
    EXPECT_FALSE(Shown("CH1-Fountain-Trevi_piramid_f"));
    EXPECT_EQ(DoneTasks(), (std::set<int>{90, 91, 92, 93}));
    CloseOpen();
    // With the cup in hand the figure does not open; with an empty hand it does, and the cup is used there.
    Hold(L"CH2-CUP");
    GameFixture::ClickObject(mDriver, Scene(), Scene().GetCatcher("CATCHER_CU_FONTAIN"));
    Seconds(0.5f);
    EXPECT_EQ(Scene().GetOpenCloseUp(), "");
    Drop();
    Open("CATCHER_CU_FONTAIN", kFigure);
    Hold(L"CH2-CUP");
    Click("CU3_CATCHER_FONTAIN");
    ASSERT_TRUE(WaitFor([&] { return GetFlag("PM_isCupUsed"); }));
    Receive(L"CH2-CUP-WITH-WATER");
    EXPECT_FALSE(Has(L"CH2-CUP"));
    EXPECT_EQ(Scene().GetOpenCloseUp(), "");
    EXPECT_FALSE(Enabled("CATCHER_CU_FONTAIN"));
    EXPECT_EQ(DoneTasks(), (std::set<int>{90, 91, 92, 93, 94}));

    // The yellow light caught with the light box.
    ASSERT_TRUE(CatchTheLight());
    EXPECT_FALSE(Enabled("CATHCER_LIGHT"));
    EXPECT_EQ(DoneTasks(), (std::set<int>{90, 91, 92, 93, 94, 95}));

    // The girl: the first talk, her chain, her bag with the thread, the letter and the drawing.
    Open("CATCHER_CU_GIRL", kGirl);
    EXPECT_NE(JournalSystem::GetNoteState(0), JournalSystem::NoteAbsent);
    EXPECT_FALSE(CloseUpEnabled("CU_GIRL_TAKE_GOLD"));
    Click("CU2_CATCHER_TALK_WITH_GIRL");
    ASSERT_NE(Scene().GetMonolog(), nullptr);
    ASSERT_NO_FATAL_FAILURE(TalkThrough());
    EXPECT_TRUE(GetFlag("Pm_GirlSpeakWithHis"));
    EXPECT_TRUE(CloseUpEnabled("CU_GIRL_TAKE_GOLD"));
    EXPECT_TRUE(Shown("GirlChainIdle"));
    Click("CU_GIRL_TAKE_GOLD");
    Receive(L"CH1-BROKEN-GOLDEN-CHAIN");
    EXPECT_TRUE(Shown("GirlIdle"));
    Open("CATCHER_CU_GIRL", kGirl);
    Click("CU_GIRL_BAG");
    Seconds(0.5f);
    ASSERT_EQ(Scene().GetOpenCloseUp(), kBag);
    Click("CATHCER_CLICK_OPEN_BAG");
    Seconds(0.5f);
    EXPECT_EQ(CloseUpAlpha("CH1-Fountain-Trevi-GiglUnconsciousBagCU_drawing_o"), 255);
    Click("inv_CH1-THREAD_o");
    Receive(L"CH1-THREAD");
    EXPECT_TRUE(Done(99));
    Click("CATCHER_CLOSEUP_BAG_NOTE");
    Seconds(0.5f);
    ASSERT_EQ(Scene().GetOpenCloseUp(), kLetter);
    Click("CU2_CATCHER_CLOSE_NOTE");
    Seconds(0.5f);
    EXPECT_TRUE(GetFlag("Pm_GirlTakeNote"));
    EXPECT_NE(JournalSystem::GetNoteState(12), JournalSystem::NoteAbsent);
    ASSERT_EQ(Scene().GetOpenCloseUp(), kBag);
    Click("CATHCER_CLICK_TAKE_BLUEPRINT");
    Receive(L"CH1-ANGEL-STATUE-DRAWING");
    // Everything taken: the bag and the girl close, and she takes no more clicks.
    EXPECT_EQ(Scene().GetOpenCloseUp(), "");
    EXPECT_FALSE(Enabled("CATCHER_CU_GIRL"));
    EXPECT_EQ(DoneTasks(), (std::set<int>{90, 91, 92, 93, 94, 95, 96, 97, 98, 99, 100}));
    Tutorial::Complete(CH1_Fountain_Trevi::kLightStep);

    // The way forward is still shut.
    GameFixture::ClickObject(mDriver, Scene(), Scene().GetCatcher("CATCHER_FORWARD"));
    EXPECT_EQ(Message(), L"BB_CH1_FOUNTAIN_TREVI_CANT_GO_FORWARD");
    EXPECT_FALSE(Enabled("CATHCER_TELEPORT_FORWARD"));

    // The puzzle solved (its own keys): the next entry turns the fountain off and opens the way.
    App().GetHintObjSystem().SetDone(89);
    SetGameInt(kPuzzleState, 1);
    CH1_Fountain_Trevi &fountainOff = Enter();
    EXPECT_TRUE(fountainOff.AreBaseObjectsHidden());
    EXPECT_EQ(fountainOff.GetMovie("FINAL_MOV")->GetMouseLayer(), 1);
    ASSERT_TRUE(WaitFor([&] { return !fountainOff.AreBaseObjectsHidden(); }));
    EXPECT_TRUE(GetFlag("isFinalMoviePlayed"));
    Seconds(1);
    EXPECT_TRUE(Enabled("CATHCER_TELEPORT_FORWARD"));
    EXPECT_FALSE(Enabled("CATCHER_FORWARD"));
    EXPECT_FALSE(Enabled("CATCHER_MG"));
    EXPECT_EQ(DoneTasks(), (std::set<int>{89, 90, 91, 92, 93, 94, 95, 96, 97, 98, 99, 100}));
}

TEST_F(FountainTreviTest, EntryRebuildsTheSceneFromTheSavedState) {
    struct Case {
        const char *mName;
        void (*mSave)();
        std::vector<std::string> mShown, mHidden, mEnabled, mDisabled;
        std::set<int> mDone;  // tasks the entry itself marks
    };
    const Case cases[] = {
        {"the arrival seen", [] {},
         {"CH1-Fountain-Trevi_piramid_f", "GirlUnconsciousIdle", "CH1-Fountain-Trevi_mgGoldAngal-close_f",
          "spill_water_spring", "springs_water2"},
         {"GirlIdle", "GirlChainIdle"},
         {"CATCHER_CU_BRUNO_HOUSE", "CATCHER_CU_FONTAIN", "CATCHER_CU_GIRL", "CATCHER_MG", "CATCHER_FORWARD",
          "CATHCER_LIGHT"},
         {"CATHCER_TELEPORT_LEFT", "CATHCER_TELEPORT_FORWARD"},
         {}},
        {"the door open, the stoat used, the girl spoken to, the angel placed",
         [] {
             for (const char *flag : {"PM_isKeyUsed", "PM_onDoorClick", "PM_isStoatUsed", "Pm_GirlSpeakWithHis"})
                 SetFlag(flag);
             SetGameInt(kPuzzleState, 0);
         },
         {"GirlChainIdle"},
         {"CH1-Fountain-Trevi_piramid_f", "GirlUnconsciousIdle", "GirlIdle", "CH1-Fountain-Trevi_mgGoldAngal-close_f"},
         {"CATHCER_TELEPORT_LEFT", "CATCHER_CU_FONTAIN", "CATCHER_MG"},
         {"CATCHER_CU_BRUNO_HOUSE", "CATHCER_TELEPORT_FORWARD"},
         {}},
        {"the water taken, the light caught, the girl's things taken",
         [] {
             for (const char *flag : {"PM_isCupUsed", "Pm_GirlTakeGold", "Pm_GirlBagOpen", "Pm_GirlTakeRope",
                                      "Pm_GirlTakeNote", "Pm_GirlTakeBlueprint"})
                 SetFlag(flag);
             SetGameBool(L"LIGHT_BOX_LIGHT_STATE_YELLOW", true);
         },
         {"GirlIdle"},
         {"GirlChainIdle", "CH1-Fountain-Trevi_blue-light_lm2"},
         {"CATHCER_TELEPORT_LEFT"},
         {"CATCHER_CU_FONTAIN", "CATCHER_CU_GIRL", "CATHCER_LIGHT"},
         {95}},
        {"the puzzle solved and its cut-scene seen, chapter 2 begun",
         [] {
             SetGameInt(kPuzzleState, 1);
             SetFlag("isFinalMoviePlayed");
             SetGameBool(L"IS_2nd_CHAPTER_STARTED", true);
         },
         {},
         {"GirlIdle", "spill_water_spring", "springs_water2"},
         {"CATHCER_TELEPORT_FORWARD"},
         {"CATCHER_MG", "CATCHER_FORWARD"},
         {95}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.mName);
        c.mSave();
        for (int id = 89; id <= 100; ++id)
            SetGameInt(FormatWideString(L"HINT_OBJ_%d", id), 0);
        CH1_Fountain_Trevi &scene = EnterAgain();
        mDriver.RunFrames(10, 10, false);
        EXPECT_FALSE(scene.AreBaseObjectsHidden());
        for (const std::string &name : c.mShown)
            EXPECT_TRUE(Shown(name)) << name;
        for (const std::string &name : c.mHidden)
            EXPECT_FALSE(Shown(name)) << name;
        for (const std::string &name : c.mEnabled)
            EXPECT_TRUE(Enabled(name)) << name;
        for (const std::string &name : c.mDisabled)
            EXPECT_FALSE(Enabled(name)) << name;
        EXPECT_EQ(scene.GetDoor()->GetHotArea()->IsMouseEnabled(), GetFlag("PM_onDoorClick"));
        EXPECT_EQ(DoneTasks(), c.mDone);
    }
}

TEST_F(FountainTreviTest, TheWaterTakesTheMugBeforeTheStoatAndTheCupAfter) {
    struct Case {
        const char *mName;
        bool mStoatUsed;
        const wchar_t *mHeld;  // null: an empty hand
        bool mTaken;           // the water filled into the held vessel
        const wchar_t *mRemark;  // null: the wrong-item bubble, when not taken
    };
    const Case cases[] = {
        {"the mug before the stoat", false, L"CH1-MUG", true, nullptr},
        {"the cup before the stoat", false, L"CH2-CUP", false, nullptr},
        {"an empty hand before the stoat", false, nullptr, false, L"BB_CH1_FOUNTAIN_TREVI_USE_STOAT"},
        {"the cup after the stoat", true, L"CH2-CUP", true, nullptr},
        {"the mug after the stoat", true, L"CH1-MUG", false, nullptr},
        {"the stoat again after it", true, L"CH1-STOAT", false, nullptr},
        {"an empty hand after the stoat", true, nullptr, false, L"BB_CH1_FOUNTAIN_TREVI_USE_MUG"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.mName);
        SetFlag("PM_isStoatUsed", c.mStoatUsed);
        SetFlag("PM_isCupUsed", false);
        EnterAgain();
        InventoryPanel &panel = *Scene().GetInventoryPanel();
        for (const wchar_t *item : {L"CH1-MUG", L"CH2-CUP", L"CH2-CUP-WITH-WATER"})
            if (panel.HasItem(item))
                panel.RemoveItem(item);
        Open("CATCHER_CU_FONTAIN", kFigure);
        if (c.mHeld)
            Hold(c.mHeld);
        ClearMessage();
        Click("CU3_CATCHER_FONTAIN");
        if (c.mTaken) {
            EXPECT_EQ(Scene().GetMouseLayer(), 1);
            ASSERT_TRUE(WaitFor([] { return GetFlag("PM_isCupUsed"); }));
            Receive(L"CH2-CUP-WITH-WATER");
            EXPECT_FALSE(Has(c.mHeld));
            EXPECT_EQ(Scene().GetMouseLayer(), 0);
        } else {
            mDriver.RunFrames(10, 10, false);
            EXPECT_FALSE(GetFlag("PM_isCupUsed"));
            EXPECT_EQ(Scene().GetMouseLayer(), 0);
            if (c.mRemark) {
                EXPECT_EQ(Message(), c.mRemark);
            } else {
                EXPECT_TRUE(IsWrongItemBubble(Message())) << NarrowString(Message());
            }
            if (c.mHeld) {
                EXPECT_TRUE(Has(c.mHeld));
            }
        }
        Drop();
    }
}

TEST_F(FountainTreviTest, OnlyTheKeyTheStoatAndTheMugOpenACloseUpInHand) {
    struct Case {
        const char *mCloseUp, *mItem;
        bool mOpens;
    };
    const Case cases[] = {
        {kHouse, "CH1-BRUNO-HOUSE-KEY", true}, {kFigure, "CH1-STOAT", true},  {kFigure, "CH1-MUG", true},
        {kFigure, "CH2-CUP", false},           {kHouse, "CH1-STOAT", false}, {kFigure, "CH1-BRUNO-HOUSE-KEY", false},
        {kGirl, "CH1-MUG", false},             {kBag, "CH2-CUP", false},
    };
    CH1_Fountain_Trevi &scene = EnterAgain();
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.mCloseUp) + " " + c.mItem);
        EXPECT_EQ(scene.IsItemForCloseUp(c.mCloseUp, c.mItem), c.mOpens);
    }
}

TEST_F(FountainTreviTest, TheSolvedPuzzlePlaysTheFinalCutSceneOnce) {
    struct Case {
        const char *mName;
        int mState;
        bool mSeen;
        bool mCutScene;
    };
    const Case cases[] = {
        {"solved, not yet seen", 1, false, true},
        {"solved and seen", 1, true, false},
        {"under way", 0, false, false},
        {"not started", 2, false, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.mName);
        SetGameInt(kPuzzleState, c.mState);
        SetFlag("isFinalMoviePlayed", c.mSeen);
        CH1_Fountain_Trevi &scene = EnterAgain();
        EXPECT_EQ(scene.AreBaseObjectsHidden(), c.mCutScene);
        EXPECT_EQ(scene.GetMonolog() != nullptr, c.mCutScene);
        EXPECT_EQ(scene.GetMovie("FINAL_MOV")->GetMouseLayer(), c.mCutScene ? 1 : 0);
        EXPECT_EQ(scene.GetMovie("START_MOV")->GetMouseLayer(), 0);
        if (c.mCutScene) {
            ASSERT_TRUE(WaitFor([&] { return scene.GetMonolog() == nullptr; }));
            EXPECT_FALSE(scene.AreBaseObjectsHidden());
        }
        EXPECT_EQ(GetFlag("isFinalMoviePlayed"), c.mSeen || c.mCutScene);
    }
}

TEST_F(FountainTreviTest, ClosingTheGirlAfterHerFirstTalkStartsTheLightStep) {
    struct Case {
        const char *mName;
        int mMode;
        bool mStepDisabled;  // before the girl's close-up closes
        bool mSpoke;
        bool mFired;
    };
    const Case cases[] = {
        {"the tutorial on", kModeCasual, false, true, true},
        {"the tutorial off: the step all the same", kModeAdvanced, false, true, true},
        {"the step switched off", kModeCasual, true, true, false},
        {"before the first talk", kModeCasual, false, false, false},
    };
    SetGameInt(L"LIGHT_BOX_IS_TAKEN", 1);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.mName);
        SetHardMode(c.mMode);
        Tutorial::ClearActiveSteps();
        if (c.mStepDisabled)
            Tutorial::DisableStep(13);
        else
            Tutorial::EnableStep(13);
        SetFlag("Pm_GirlSpeakWithHis", c.mSpoke);
        CH1_Fountain_Trevi &scene = EnterAgain();
        auto *listener = scene.GetTutorialListener();
        MotionCatcher *light = scene.GetCatcher("CATHCER_LIGHT");
        const int layer = light->GetLayer();
        Open("CATCHER_CU_GIRL", kGirl);
        CloseOpen();
        EXPECT_EQ(Tutorial::IsStepActive(13), c.mFired);
        EXPECT_EQ(listener->GetArrow() != nullptr, c.mFired);
        EXPECT_EQ(listener->GetSecondArrow() != nullptr, c.mFired);
        EXPECT_EQ(listener->GetCover() != nullptr, c.mFired);
        if (!c.mFired)
            continue;
        EXPECT_EQ(listener->GetInfoDlg()->GetText()->GetTextKey(), L"TT_TUTORIAL_USE_LIGHT_BOX_ON_LIGHT");
        EXPECT_EQ(light->GetLayer(), 0);

        // A click on the light ends the step: the light gets its layer back, the step is off for good.
        GameFixture::ClickObject(mDriver, scene, light);
        mDriver.RunFrames(2, 10, false);
        EXPECT_EQ(Message(), L"BB_LIGHT_BOX_NEED_USE_LIGHT_BOX_HERE");
        EXPECT_FALSE(Tutorial::IsStepActive(13));
        EXPECT_TRUE(Tutorial::IsStepDisabled(13));
        EXPECT_EQ(light->GetLayer(), layer);
        EXPECT_EQ(listener->GetArrow(), nullptr);
        EXPECT_EQ(listener->GetSecondArrow(), nullptr);
        EXPECT_EQ(listener->GetInfoDlg(), nullptr);
        EXPECT_EQ(listener->GetCover(), nullptr);
    }
}

TEST_F(FountainTreviTest, TheFirstTalkSwitchesTheLightStepOnAgainAndTheSecondTalkChangesNothing) {
    Tutorial::DisableStep(13);
    CH1_Fountain_Trevi &scene = EnterAgain();
    Open("CATCHER_CU_GIRL", kGirl);
    Click("CU2_CATCHER_TALK_WITH_GIRL");
    ASSERT_NO_FATAL_FAILURE(TalkThrough());
    EXPECT_TRUE(GetFlag("Pm_GirlSpeakWithHis"));
    EXPECT_FALSE(Tutorial::IsStepDisabled(13));
    // Every later click gives the second talk.
    Click("CU2_CATCHER_TALK_WITH_GIRL");
    ASSERT_NE(scene.GetMonolog(), nullptr);
    EXPECT_EQ(scene.GetMonolog()->GetCurrentLineKey(), L"BB_CH1_FOUNTAIN_TREVI_SECOND_CUT_SCENE_WITH_GIRL");
    Tutorial::DisableStep(13);
    ASSERT_NO_FATAL_FAILURE(TalkThrough());
    EXPECT_TRUE(Tutorial::IsStepDisabled(13));
    CloseOpen();
    EXPECT_FALSE(Tutorial::IsStepActive(13));
}

TEST_F(FountainTreviTest, TheLetterClosedBeforeTheThreadTakesNoNote) {
    SetFlag("Pm_GirlSpeakWithHis");
    SetFlag("Pm_GirlBagOpen");
    EnterAgain();
    Open("CATCHER_CU_GIRL", kGirl);
    Click("CU_GIRL_BAG");
    Seconds(0.5f);
    ASSERT_EQ(Scene().GetOpenCloseUp(), kBag);
    Click("CATCHER_CLOSEUP_BAG_NOTE");
    Seconds(0.5f);
    ASSERT_EQ(Scene().GetOpenCloseUp(), kLetter);
    EXPECT_FALSE(CloseUpEnabled("CU2_CATCHER_CLOSE_NOTE"));
    CloseOpen();
    EXPECT_FALSE(GetFlag("Pm_GirlTakeNote"));
    EXPECT_FALSE(Done(98));
    EXPECT_EQ(Scene().GetOpenCloseUp(), kBag);
    EXPECT_EQ(CloseUpAlpha("CH1-Fountain-Trevi-GiglUnconsciousBagCU_podskazka_o"), 255);
}

// Trevi marks the workshop's box as taken on every entry: a visit before the box was taken still lets the
// workshop give it, with the light box and the crafting box.
TEST_F(FountainTreviTest, AVisitBeforeTheWorkshopsBoxDoesNotLoseTheBox) {
    EnterAgain();
    EXPECT_TRUE(GetGameBool(L"isJeweleryCubeTaked", false));

    // The workshop's desk with the crystal set in the box.
    for (const wchar_t *flag : {L"isLupaUsed", L"isJewelFounded", L"isCorpseNoteReaded", L"isJewelOnBoxUsed",
                                L"isAppleTaked"})
        SetGameBool(std::wstring(L"CH1-Jewelry-Workshop_") + flag, true);
    SetGameBool(L"CH1-Jewelry-Workshop_isFirstScenLoad", false);
    SceneManager::ChangeScene("CH1-Jewelry-Workshop", 0);
    mDriver.RunFrames(60, 10, false);
    auto *workshop = dynamic_cast<KeySceneBase *>(App().GetSceneManager()->GetCurrentScene());
    ASSERT_NE(workshop, nullptr);
    MotionCatcher *desk = workshop->GetCatcher("CATCHER_WORK_TABLE_CU");
    ASSERT_TRUE(desk && !desk->IsDisabled());
    GameFixture::ClickObject(mDriver, *workshop, desk);
    Seconds(0.5f);
    ASSERT_EQ(workshop->GetOpenCloseUp(), "CH1-Jewelry-Workshop-DesktopJewelerCU");
    MotionCatcher *box = workshop->GetCurrentCloseUp()->GetCatcher("CATCHER_CLICK_TAKE_BOX");
    ASSERT_TRUE(box && !box->IsDisabled());
    GameFixture::ClickObject(mDriver, *workshop, box);
    EXPECT_TRUE(WaitFor([&] { return workshop->GetMouseLayer() == 0; }));
    EXPECT_TRUE(GetGameBool(L"CH1-Jewelry-Workshop_isBoxFromWorkTableTaked", false));
    EXPECT_TRUE(workshop->mLightBox->IsTaken());
    EXPECT_TRUE(CorvamereBoxBtn::IsBoxEnabled());
}
