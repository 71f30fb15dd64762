// The Trevi fountain in the running game: its story in order with the tasks and game-wide keys it writes, the
// scene rebuilt from the saved state, the water that wants the mug before the stoat and the cup after, the final
// cut-scene once the puzzle is solved, the girl's light tutorial, and a visit before the workshop's box is taken.
#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>
#include <vector>

#include "LocationFixture.h"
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
#include "support/LiveObjects.h"

namespace FountainTreviTests {

using namespace Vesk;

namespace {

const char kTrevi[] = "CH1-Fountain-Trevi";
const char kFigure[] = "CH1-Fountain-FigureCU";
const char kHouse[] = "CH1-Fountain-Trevi-BrunoHouseCU";
const char kGirl[] = "CH1-Fountain-Trevi-GiglUnconsciousCU";
const char kBag[] = "CH1-Fountain-Trevi-GiglUnconsciousBagCU";
const char kLetter[] = "CH1-Fountain-Trevi-GirlLetterCU";
// The puzzle's state as these tests read it: 1 once solved, 0 while the board is under way, 2
// before the angel is placed.
const wchar_t kPuzzleState[] = L"CH1-Fountain-Trevi-FountainMG_GAME_STATE";
// The fountain's tasks.
constexpr int kFirstTask = 89, kLastTask = 100;

// Every test enters the fountain through this fixture, so the scene key and the close-up keys
// above are what Scene(), OpenCloseUp() and GetOpenCloseUp() are checked against.
class FountainTreviTest : public Location::LocationTest<CH1_Fountain_Trevi> {
protected:
    FountainTreviTest()
        : LocationTest(kTrevi, {"has no object", "not found", "missing", "Missing", "MessageBox", "cannot"}) {}
    // The base setup is asserted first, so a failure there stops the test before any tutorial is
    // touched.
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(LocationTest::SetUp());
        // Every test starts with the tutorials off; the light-step tests switch step 13 on or off
        // themselves.
        Tutorial::DisableAll();
    }

    // A later visit: the arrival has been seen.
    CH1_Fountain_Trevi &EnterAgain() {
        // Without this flag Enter() plays the arrival video with the base objects hidden, as the
        // story test shows, and each case wanting the plain scene would first have to wait it out.
        SetFlag(L"PM_onEnterCutSceneEnded");
        return Enter();
    }
    void ClearMessage() {
        // Called before a click whose remark is checked, so a bubble left over from an earlier
        // case has its text faded to zero; with no current bar there is nothing to clear.
        if (HoMsg *bar = HoMsg::GetCurrent())
            bar->GetText()->SetAlpha(0);
    }
    // Each line of the running monologue clicked through to its end.
    void TalkThrough() {
        // At most 20 clicks half a second apart; the loop ends early once the scene drops the
        // monologue. The extra second lets it close, and the assert fails if a monologue longer
        // than 20 lines is still running.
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
        // The crafting box button is enabled and five frames run before the light box is clicked.
        scene.mCorvamereBoxBtn->Enable(0);
        mDriver.RunFrames(5, 10, false);
        GameFixture::ClickObject(mDriver, scene, scene.mLightBox);
        // A click that does not make the light box active means the box cannot be picked up, so
        // there is no light to catch.
        if (!scene.mLightBox->IsActive())
            return false;
        scene.mLightBox->GetDragCopy()->SetPos(940, 385);  // the stone on the cursor, over the light
        // The click on the light's catcher lands while the drag copy sits over it; RunUntil then
        // waits up to 10 for the yellow light to be marked taken.
        GameFixture::ClickObject(mDriver, scene, scene.GetCatcher("CATHCER_LIGHT"));
        if (!RunUntil([] { return LightBox::IsLightTaken("YELLOW"); }, 10))
            return false;
        // The crystal's window, closed with a click once it takes one.
        for (int i = 0; i < 50 && scene.GetMouseLayer() != 0; ++i) {
            Seconds(0.2f);
            for (LightCongratulation *window : Live::OnLayer<LightCongratulation>(scene, 1))
                window->MouseDown(window, window->GetX(), window->GetY(), 0, 1);
        }
        // Success needs the input back on layer 0, not only the light taken.
        return scene.GetMouseLayer() == 0;
    }
};

}  // namespace

TEST_F(FountainTreviTest, TheStoryMarksItsTasksInOrderAndWritesItsKeys) {
    // Set before the first entry, since the light is caught later in this test with the light box
    // already held.
    SetGameInt(L"LIGHT_BOX_IS_TAKEN", 1);

    // The arrival: only the video and its monologue show; the video's end closes it.
    CH1_Fountain_Trevi &arrival = Enter();
    // The workshop's box key is already written during the arrival, before the video ends; the
    // monologue key is only written once it ends.
    EXPECT_TRUE(arrival.AreBaseObjectsHidden());
    EXPECT_EQ(arrival.GetMovie("START_MOV")->GetMouseLayer(), 1);
    EXPECT_TRUE(GetGameBool(L"isJeweleryCubeTaked", false));
    EXPECT_FALSE(GetGameBool(L"isBabaMonologEnd", false));
    ASSERT_TRUE(RunUntil([&] { return !arrival.AreBaseObjectsHidden(); }, 10));
    EXPECT_TRUE(Flag(L"PM_onEnterCutSceneEnded"));
    EXPECT_TRUE(GetGameBool(L"isBabaMonologEnd", false));
    EXPECT_TRUE(TaskList::IsDone(5));
    EXPECT_NE(JournalSystem::GetNoteState(9), JournalSystem::NoteAbsent);
    ASSERT_TRUE(RunUntil([&] { return Message() == L"BB_CH1_FOUNTAIN_TREVI_AFTER_ON_ENTER_CS"; }, 10));
    // Of tasks 89 to 100 only 90 is done after the arrival; 89 belongs to the puzzle and is marked
    // on the angel's placement.
    EXPECT_EQ(DoneTasks(kFirstTask, kLastTask), std::set<int>{90});

    // Bruno's door: the key in the lock, then the handle; the door then opens under the mouse.
    OpenCloseUp("CATCHER_CU_BRUNO_HOUSE", kHouse);
    ClickInCloseUp("CU1_CATCHER_DOOR");
    // An empty hand on the door only gives the hint to use the key.
    EXPECT_EQ(Message(), L"BB_CH1_FOUNTAIN_TREVI_USE_KEY");
    Hold(L"CH1-BRUNO-HOUSE-KEY");
    ClickInCloseUp("CU1_CATCHER_DOOR");
    EXPECT_FALSE(Has(L"CH1-BRUNO-HOUSE-KEY"));
    ASSERT_NO_FATAL_FAILURE(StepDone(1.0f));
    Seconds(0.1f);
    // The key now shows in the lock, and task 91 is done, before the handle is clicked.
    EXPECT_EQ(CloseUpAlpha("CH1-Fountain-Trevi-BrunoHouseCU_key-open_f"), 255);
    EXPECT_EQ(DoneTasks(kFirstTask, kLastTask), (std::set<int>{90, 91}));
    // The second click on the door closes the close-up and marks 92; the door's hot area and the
    // left teleport only take clicks after the 1.5 s wait.
    ClickInCloseUp("CU1_CATCHER_DOOR");
    EXPECT_EQ(DoneTasks(kFirstTask, kLastTask), (std::set<int>{90, 91, 92}));
    EXPECT_EQ(Scene().GetOpenCloseUp(), "");
    Seconds(1.5f);
    EXPECT_TRUE(Scene().GetDoor()->GetHotArea()->IsMouseEnabled());
    EXPECT_TRUE(Enabled("CATHCER_TELEPORT_LEFT"));
    EXPECT_FALSE(Enabled("CATCHER_CU_BRUNO_HOUSE"));

    // The stoat fetches the pyramid and stays the player's; the cup then takes the water.
    Hold(L"CH1-STOAT");
    OpenCloseUp("CATCHER_CU_FONTAIN", kFigure);
    ClickInCloseUp("CU3_CATCHER_FONTAIN");
    // The input stays on layer 1 while the stoat fetches the pyramid and returns to 0 once the
    // pyramid is received.
    EXPECT_EQ(Scene().GetMouseLayer(), 1);
    ASSERT_TRUE(RunUntil([&] { return Flag(L"PM_isStoatUsed"); }, 10));
    Receive(L"CH1-PYRAMID");
    EXPECT_EQ(Scene().GetMouseLayer(), 0);
    EXPECT_TRUE(Has(L"CH1-STOAT"));
    EXPECT_FALSE(Shown("CH1-Fountain-Trevi_piramid_f"));
    EXPECT_EQ(DoneTasks(kFirstTask, kLastTask), (std::set<int>{90, 91, 92, 93}));
    CloseCloseUp();
    // With the cup in hand the figure does not open; with an empty hand it does, and the cup is used there.
    Hold(L"CH2-CUP");
    // The cup is not an item that opens the figure, so the click on its catcher leaves no close-up
    // open.
    GameFixture::ClickObject(mDriver, Scene(), Scene().GetCatcher("CATCHER_CU_FONTAIN"));
    Seconds(0.5f);
    EXPECT_EQ(Scene().GetOpenCloseUp(), "");
    // The cup goes back to the inventory so the figure can be opened with an empty hand, and only
    // then is the cup held again inside the close-up.
    PutBack();
    OpenCloseUp("CATCHER_CU_FONTAIN", kFigure);
    Hold(L"CH2-CUP");
    ClickInCloseUp("CU3_CATCHER_FONTAIN");
    ASSERT_TRUE(RunUntil([&] { return Flag(L"PM_isCupUsed"); }, 10));
    Receive(L"CH2-CUP-WITH-WATER");
    EXPECT_FALSE(Has(L"CH2-CUP"));
    EXPECT_EQ(Scene().GetOpenCloseUp(), "");
    // Filling the cup closes the close-up for good: the fountain's catcher takes no more clicks.
    EXPECT_FALSE(Enabled("CATCHER_CU_FONTAIN"));
    EXPECT_EQ(DoneTasks(kFirstTask, kLastTask), (std::set<int>{90, 91, 92, 93, 94}));

    // The yellow light caught with the light box.
    ASSERT_TRUE(CatchTheLight());
    EXPECT_FALSE(Enabled("CATHCER_LIGHT"));
    EXPECT_EQ(DoneTasks(kFirstTask, kLastTask), (std::set<int>{90, 91, 92, 93, 94, 95}));

    // The girl: the first talk, her chain, her bag with the thread, the letter and the drawing.
    OpenCloseUp("CATCHER_CU_GIRL", kGirl);
    // Opening the girl alone adds journal note 0; her gold stays out of reach until the first talk
    // ends.
    EXPECT_NE(JournalSystem::GetNoteState(0), JournalSystem::NoteAbsent);
    EXPECT_FALSE(CloseUpEnabled("CU_GIRL_TAKE_GOLD"));
    ClickInCloseUp("CU2_CATCHER_TALK_WITH_GIRL");
    ASSERT_NE(Scene().GetMonolog(), nullptr);
    ASSERT_NO_FATAL_FAILURE(TalkThrough());
    EXPECT_TRUE(Flag(L"Pm_GirlSpeakWithHis"));
    EXPECT_TRUE(CloseUpEnabled("CU_GIRL_TAKE_GOLD"));
    EXPECT_TRUE(Shown("GirlChainIdle"));
    ClickInCloseUp("CU_GIRL_TAKE_GOLD");
    Receive(L"CH1-BROKEN-GOLDEN-CHAIN");
    EXPECT_TRUE(Shown("GirlIdle"));
    // The girl's close-up is opened again before the bag is reached from inside it.
    OpenCloseUp("CATCHER_CU_GIRL", kGirl);
    ClickInCloseUp("CU_GIRL_BAG");
    Seconds(0.5f);
    ASSERT_EQ(Scene().GetOpenCloseUp(), kBag);
    ClickInCloseUp("CATHCER_CLICK_OPEN_BAG");
    Seconds(0.5f);
    EXPECT_EQ(CloseUpAlpha("CH1-Fountain-Trevi-GiglUnconsciousBagCU_drawing_o"), 255);
    // The thread marks task 99 on its own, before the letter or the drawing is taken.
    ClickInCloseUp("inv_CH1-THREAD_o");
    Receive(L"CH1-THREAD");
    EXPECT_TRUE(Done(99));
    ClickInCloseUp("CATCHER_CLOSEUP_BAG_NOTE");
    Seconds(0.5f);
    // The letter opens over the bag; closing it with its catcher returns to the bag and records
    // the note as taken.
    ASSERT_EQ(Scene().GetOpenCloseUp(), kLetter);
    ClickInCloseUp("CU2_CATCHER_CLOSE_NOTE");
    Seconds(0.5f);
    EXPECT_TRUE(Flag(L"Pm_GirlTakeNote"));
    EXPECT_NE(JournalSystem::GetNoteState(12), JournalSystem::NoteAbsent);
    ASSERT_EQ(Scene().GetOpenCloseUp(), kBag);
    ClickInCloseUp("CATHCER_CLICK_TAKE_BLUEPRINT");
    Receive(L"CH1-ANGEL-STATUE-DRAWING");
    // Everything taken: the bag and the girl close, and she takes no more clicks.
    EXPECT_EQ(Scene().GetOpenCloseUp(), "");
    EXPECT_FALSE(Enabled("CATCHER_CU_GIRL"));
    // Every task but 89 is done: the angel and the board are left to the puzzle.
    EXPECT_EQ(DoneTasks(kFirstTask, kLastTask), (std::set<int>{90, 91, 92, 93, 94, 95, 96, 97, 98, 99, 100}));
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
    // On this entry the final video holds the input on layer 1 with the base objects hidden; once
    // it ends the forward teleport opens and the forward and puzzle catchers switch off.
    EXPECT_EQ(fountainOff.GetMovie("FINAL_MOV")->GetMouseLayer(), 1);
    ASSERT_TRUE(RunUntil([&] { return !fountainOff.AreBaseObjectsHidden(); }, 10));
    EXPECT_TRUE(Flag(L"isFinalMoviePlayed"));
    Seconds(1);
    EXPECT_TRUE(Enabled("CATHCER_TELEPORT_FORWARD"));
    EXPECT_FALSE(Enabled("CATCHER_FORWARD"));
    EXPECT_FALSE(Enabled("CATCHER_MG"));
    EXPECT_EQ(DoneTasks(kFirstTask, kLastTask), (std::set<int>{89, 90, 91, 92, 93, 94, 95, 96, 97, 98, 99, 100}));
}

// The cases run in order on one store and build on each other: each mSave adds to what the earlier
// cases wrote, so the third case still has the door open from the second.
TEST_F(FountainTreviTest, EntryRebuildsTheSceneFromTheSavedState) {
    struct Case {
        const char *mName;
        std::function<void()> mSave;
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
         [this] {
             SetFlags({L"PM_isKeyUsed", L"PM_onDoorClick", L"PM_isStoatUsed", L"Pm_GirlSpeakWithHis"});
             // State 0 stands for the angel placed, so the closed angel's sprite is expected
             // hidden in this case.
             SetGameInt(kPuzzleState, 0);
         },
         {"GirlChainIdle"},
         {"CH1-Fountain-Trevi_piramid_f", "GirlUnconsciousIdle", "GirlIdle", "CH1-Fountain-Trevi_mgGoldAngal-close_f"},
         {"CATHCER_TELEPORT_LEFT", "CATCHER_CU_FONTAIN", "CATCHER_MG"},
         {"CATCHER_CU_BRUNO_HOUSE", "CATHCER_TELEPORT_FORWARD"},
         {}},
        {"the water taken, the light caught, the girl's things taken",
         [this] {
             SetFlags({L"PM_isCupUsed", L"Pm_GirlTakeGold", L"Pm_GirlBagOpen", L"Pm_GirlTakeRope", L"Pm_GirlTakeNote",
                       L"Pm_GirlTakeBlueprint"});
             // The yellow light counts as caught through this key alone, with no click on the
             // light.
             SetGameBool(L"LIGHT_BOX_LIGHT_STATE_YELLOW", true);
         },
         {"GirlIdle"},
         {"GirlChainIdle", "CH1-Fountain-Trevi_blue-light_lm2"},
         {"CATHCER_TELEPORT_LEFT"},
         {"CATCHER_CU_FONTAIN", "CATCHER_CU_GIRL", "CATHCER_LIGHT"},
         {95}},
        {"the puzzle solved and its cut-scene seen, chapter 2 begun",
         [this] {
             SetGameInt(kPuzzleState, 1);
             SetFlag(L"isFinalMoviePlayed");
             SetGameBool(L"IS_2nd_CHAPTER_STARTED", true);
         },
         {},
         {"GirlIdle", "spill_water_spring", "springs_water2"},
         {"CATHCER_TELEPORT_FORWARD"},
         {"CATCHER_MG", "CATCHER_FORWARD"},
         {95}},
    };
    // Cases three and four expect task 95 alone because the hint keys are zeroed before each
    // entry, and the entry re-marks 95 from the yellow light's key.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.mName);
        c.mSave();
        // Hint objects 89 to 100 are cleared so DoneTasks shows only what this entry marks itself.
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
        // The door's hot area follows the door flag: off in the first case, on from the second.
        EXPECT_EQ(scene.GetDoor()->GetHotArea()->IsMouseEnabled(), Flag(L"PM_onDoorClick"));
        EXPECT_EQ(DoneTasks(kFirstTask, kLastTask), c.mDone);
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
        // Each case resets both flags, so earlier water is never taken and only the stoat's state
        // differs.
        SetFlag(L"PM_isStoatUsed", c.mStoatUsed);
        SetFlag(L"PM_isCupUsed", false);
        EnterAgain();
        InventoryPanel &panel = *Scene().GetInventoryPanel();
        // Every vessel is removed first, so Has() afterwards reflects only the item this case
        // holds.
        for (const wchar_t *item : {L"CH1-MUG", L"CH2-CUP", L"CH2-CUP-WITH-WATER"})
            if (panel.HasItem(item))
                panel.RemoveItem(item);
        OpenCloseUp("CATCHER_CU_FONTAIN", kFigure);
        // The item is held only after the figure is open, since holding the cup beforehand would
        // keep the close-up from opening at all.
        if (c.mHeld)
            Hold(c.mHeld);
        ClearMessage();
        ClickInCloseUp("CU3_CATCHER_FONTAIN");
        if (c.mTaken) {
            EXPECT_EQ(Scene().GetMouseLayer(), 1);
            // The input stays on layer 1 while the water fills; with the mug before the stoat the
            // vessel received is still the cup with water.
            ASSERT_TRUE(RunUntil([this] { return Flag(L"PM_isCupUsed"); }, 10));
            Receive(L"CH2-CUP-WITH-WATER");
            EXPECT_FALSE(Has(c.mHeld));
            EXPECT_EQ(Scene().GetMouseLayer(), 0);
        } else {
            // Ten frames give a refused click the time to post its remark; the input must stay on
            // layer 0 and a held item must remain in the inventory.
            mDriver.RunFrames(10, 10, false);
            EXPECT_FALSE(Flag(L"PM_isCupUsed"));
            EXPECT_EQ(Scene().GetMouseLayer(), 0);
            if (c.mRemark) {
                EXPECT_EQ(Message(), c.mRemark);
            } else {
                EXPECT_TRUE(GameFixture::IsWrongItemBubble(Message())) << NarrowString(Message());
            }
            if (c.mHeld) {
                EXPECT_TRUE(Has(c.mHeld));
            }
        }
        // The held item goes back each round so the next case starts with an empty hand.
        PutBack();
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
    // IsItemForCloseUp is asked directly, with no clicks, so a single entry serves every case.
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
        SetFlag(L"isFinalMoviePlayed", c.mSeen);
        // EnterAgain marks the arrival as seen, so the start video never takes the input here;
        // only state 1 with the final movie unseen plays the final cut-scene.
        CH1_Fountain_Trevi &scene = EnterAgain();
        EXPECT_EQ(scene.AreBaseObjectsHidden(), c.mCutScene);
        EXPECT_EQ(scene.GetMonolog() != nullptr, c.mCutScene);
        EXPECT_EQ(scene.GetMovie("FINAL_MOV")->GetMouseLayer(), c.mCutScene ? 1 : 0);
        EXPECT_EQ(scene.GetMovie("START_MOV")->GetMouseLayer(), 0);
        if (c.mCutScene) {
            // The cut-scene ends when its monologue is gone; only then do the base objects show,
            // and the seen flag is set.
            ASSERT_TRUE(RunUntil([&] { return scene.GetMonolog() == nullptr; }, 10));
            EXPECT_FALSE(scene.AreBaseObjectsHidden());
        }
        EXPECT_EQ(Flag(L"isFinalMoviePlayed"), c.mSeen || c.mCutScene);
    }
}

TEST_F(FountainTreviTest, ClosingTheGirlAfterHerFirstTalkStartsTheLightStep) {
    struct Case {
        const char *mName;
        int mMode;
        bool mStepDisabled;  // before the girl's close-up closes
        bool mSpoke;
        bool mFired;
        // Only the last case catches the light before the talk; the rest leave it uncaught.
        bool mLightTaken = false;
    };
    const Case cases[] = {
        {"the tutorial on", kModeCasual, false, true, true},
        {"the tutorial off: the step all the same", kModeAdvanced, false, true, true},
        {"the step switched off", kModeCasual, true, true, false},
        {"before the first talk", kModeCasual, false, false, false},
        {"the light caught before the talk", kModeCasual, false, true, false, true},
    };
    // Every case has the light box taken, so only the mode, the step's switch, the talk and the
    // light decide whether the step fires.
    SetGameInt(L"LIGHT_BOX_IS_TAKEN", 1);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.mName);
        // The advanced mode still fires the step, as its case shows.
        SetHardMode(c.mMode);
        // Any step left active by the case before is cleared, so IsStepActive reflects only this
        // case.
        Tutorial::ClearActiveSteps();
        if (c.mStepDisabled)
            Tutorial::DisableStep(13);
        else
            Tutorial::EnableStep(13);
        SetFlag(L"Pm_GirlSpeakWithHis", c.mSpoke);
        SetGameBool(L"LIGHT_BOX_LIGHT_STATE_YELLOW", c.mLightTaken);
        CH1_Fountain_Trevi &scene = EnterAgain();
        auto *listener = scene.GetTutorialListener();
        MotionCatcher *light = scene.GetCatcher("CATHCER_LIGHT");
        // The light's layer is kept here: the step moves the catcher to layer 0 and its end must
        // restore this value.
        const int layer = light->GetLayer();
        OpenCloseUp("CATCHER_CU_GIRL", kGirl);
        // The step fires on closing the girl's close-up, and only when she has been spoken to, the
        // light is not yet caught and step 13 is not switched off.
        CloseCloseUp();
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
    // Step 13 is switched off before the first talk to show that the talk switches it on again.
    Tutorial::DisableStep(13);
    CH1_Fountain_Trevi &scene = EnterAgain();
    OpenCloseUp("CATCHER_CU_GIRL", kGirl);
    ClickInCloseUp("CU2_CATCHER_TALK_WITH_GIRL");
    ASSERT_NO_FATAL_FAILURE(TalkThrough());
    EXPECT_TRUE(Flag(L"Pm_GirlSpeakWithHis"));
    EXPECT_FALSE(Tutorial::IsStepDisabled(13));
    // Every later click gives the second talk.
    ClickInCloseUp("CU2_CATCHER_TALK_WITH_GIRL");
    ASSERT_NE(scene.GetMonolog(), nullptr);
    EXPECT_EQ(scene.GetMonolog()->GetCurrentLineKey(), L"BB_CH1_FOUNTAIN_TREVI_SECOND_CUT_SCENE_WITH_GIRL");
    // Switched off again before the second talk, which must leave it off, so closing the girl then
    // starts nothing.
    Tutorial::DisableStep(13);
    ASSERT_NO_FATAL_FAILURE(TalkThrough());
    EXPECT_TRUE(Tutorial::IsStepDisabled(13));
    CloseCloseUp();
    EXPECT_FALSE(Tutorial::IsStepActive(13));
}

TEST_F(FountainTreviTest, TheLetterClosedBeforeTheThreadTakesNoNote) {
    SetFlag(L"Pm_GirlSpeakWithHis");
    SetFlag(L"Pm_GirlBagOpen");
    EnterAgain();
    OpenCloseUp("CATCHER_CU_GIRL", kGirl);
    ClickInCloseUp("CU_GIRL_BAG");
    Seconds(0.5f);
    ASSERT_EQ(Scene().GetOpenCloseUp(), kBag);
    ClickInCloseUp("CATCHER_CLOSEUP_BAG_NOTE");
    Seconds(0.5f);
    ASSERT_EQ(Scene().GetOpenCloseUp(), kLetter);
    // Before the thread is taken the letter's own close catcher is off, so the close-up is closed
    // from outside.
    EXPECT_FALSE(CloseUpEnabled("CU2_CATCHER_CLOSE_NOTE"));
    CloseCloseUp();
    // Closing this way returns to the bag without taking the note or marking task 98, and the
    // bag's podskazka sprite shows in full.
    EXPECT_FALSE(Flag(L"Pm_GirlTakeNote"));
    EXPECT_FALSE(Done(98));
    EXPECT_EQ(Scene().GetOpenCloseUp(), kBag);
    EXPECT_EQ(CloseUpAlpha("CH1-Fountain-Trevi-GiglUnconsciousBagCU_podskazka_o"), 255);
}

// Trevi marks the workshop's box as taken on every entry: a visit before the box was taken still lets the
// workshop give it, with the light box and the crafting box.
TEST_F(FountainTreviTest, AVisitBeforeTheWorkshopsBoxDoesNotLoseTheBox) {
    EnterAgain();
    // The entry alone has written the box key, before any visit to the workshop.
    EXPECT_TRUE(GetGameBool(L"isJeweleryCubeTaked", false));

    // The workshop's desk with the crystal set in the box.
    for (const wchar_t *flag : {L"isLupaUsed", L"isJewelFounded", L"isCorpseNoteReaded", L"isJewelOnBoxUsed",
                                L"isAppleTaked"})
        SetGameBool(std::wstring(L"CH1-Jewelry-Workshop_") + flag, true);
    SetGameBool(L"CH1-Jewelry-Workshop_isFirstScenLoad", false);
    SceneManager::ChangeScene("CH1-Jewelry-Workshop", 0);
    mDriver.RunFrames(60, 10, false);
    // The current scene is cast to KeySceneBase so its catchers and close-ups can be reached; a
    // scene of another type fails the assert.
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
    // The box is given once the workshop's input is back on layer 0; the box key, the light box
    // and the crafting box button are all then in the player's hands.
    EXPECT_TRUE(RunUntil([&] { return workshop->GetMouseLayer() == 0; }, 10));
    EXPECT_TRUE(GetGameBool(L"CH1-Jewelry-Workshop_isBoxFromWorkTableTaked", false));
    EXPECT_TRUE(workshop->mLightBox->IsTaken());
    EXPECT_TRUE(CorvamereBoxBtn::IsBoxEnabled());
}

}  // namespace FountainTreviTests
