// The jeweller's workshop in the running game: the story of its main scene with the tasks and game-wide keys it
// writes, the picture rebuilt from the saved state on entry, the magnifier's verdict on each crystal with its
// desk light and hint, and the workshop's tutorial steps.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "LocationFixture.h"
#include "core/Strings.h"
#include "game/content/chapter1/CH1_Jewelry_Workshop.h"
#include "game/content/chapter1/CH1_Jewelry_Workshop_TutorialListener.h"
#include "game/guidance/HintObj.h"
#include "game/guidance/HintObjSystem.h"
#include "game/guidance/HoMsg.h"
#include "game/guidance/TutorialArrow.h"
#include "game/guidance/TutorialInfoDlg.h"
#include "game/guidance/TutorialReCover.h"
#include "game/hud/CorvamereBoxBtn.h"
#include "game/hud/LightBox.h"
#include "game/scenes/CloseUpLoaderBase.h"
#include "game/scenes/DreamInteractiveObjExt.h"
#include "game/scenes/HintGraph.h"
#include "game/scenes/MotionCatcher.h"
#include "game/scenes/SceneManager.h"
#include "game/state/GameModes.h"
#include "game/state/Tutorial.h"
#include "objects/MovieObj.h"
#include "objects/TextML.h"
#include "objects/VaoDoors.h"
#include "player/GameState.h"
#include "player/Profile.h"

namespace JewelryWorkshopTests {

using namespace Vesk;

namespace {

// Workshop scene key handed to the fixture.
const char kKey[] = "CH1-Jewelry-Workshop";
// The desk close-up's key; OpenDesk opens it, and its object names are built from it, e.g. kDesk +
// "_light-1_sma".
const char kDesk[] = "CH1-Jewelry-Workshop-DesktopJewelerCU";
// The workshop's tasks.
constexpr int kFirstTask = 15, kLastTask = 34;

// Fixture over the running workshop scene with no report filters; ExpectNoReport checks the log
// instead.
class JewelryWorkshopTest : public Location::LocationTest<CH1_Jewelry_Workshop> {
protected:
    // The tests look for reports themselves, where they expect none.
    JewelryWorkshopTest() : LocationTest(kKey, {}) {}
    void SetUp() override {
        // Static desk-light state is reset before the base SetUp, so every test starts with the
        // light off, as the desk-light test asserts.
        CH1_Jewelry_Workshop::ResetDeskLight();
        ASSERT_NO_FATAL_FAILURE(LocationTest::SetUp());
        // The cabinet's and the map's covers would take every click; tests that want them switch them on.
        Tutorial::DisableStep(7);
        Tutorial::DisableStep(12);
    }

    // A later visit: no first-visit movie.
    CH1_Jewelry_Workshop &EnterAgain() {
        SetFlag(L"isFirstScenLoad", false);
        // Returns the entered scene so a test can keep a reference to that visit.
        return Enter();
    }
    void ExpectNoReport() {
        // GoogleTest streams the message only on failure, so front() is read only when the list is
        // not empty.
        const std::vector<std::string> missing = GameFixture::MissingLines(mDriver);
        EXPECT_TRUE(missing.empty()) << missing.front();
    }
    CloseUpLoaderBase *OpenDesk() {
        OpenCloseUp("CATCHER_WORK_TABLE_CU", kDesk);
        // The open close-up's loader, which may be null; callers that use it check it.
        return CloseUp();
    }
    // The gadget taken up when it lies idle, and put down at the point.
    void Drop(float x, float y) {
        DreamInteractiveObjExt *gadget = Scene().GetGadget();
        // A fatal failure here leaves only Drop; the calling test goes on.
        ASSERT_NE(gadget, nullptr);
        // A gadget left carried, as after a wrong verdict, is not picked up again; any other state
        // gets a pick-up press at its own position first.
        if (gadget->GetState() != DreamInteractiveObj::kCarried)
            gadget->MouseDown(gadget, gadget->GetX(), gadget->GetY(), 0, 1);
        gadget->SetPos(x, y);  // it follows the mouse
        gadget->MouseDown(gadget, x, y, 0, 1);
    }
};

}  // namespace

TEST_F(JewelryWorkshopTest, TheStoryOfTheMainSceneMarksItsTasksAndWritesItsKeys) {
    // First visit: only the movie shows; the tutorial check follows a second after the cut-scene.
    Tutorial::EnableStep(7);
    // First entry: base objects hidden behind the movie, which holds the input, while
    // isWorkshopPlaced and PM_firstTimeInWorkshop are written at once.
    CH1_Jewelry_Workshop &first = Enter();
    EXPECT_TRUE(first.AreBaseObjectsHidden());
    EXPECT_EQ(first.GetMovie("START_MOV_MOV")->GetMouseLayer(), 1);
    EXPECT_EQ(GetGameInt(L"isWorkshopPlaced"), 1);
    EXPECT_TRUE(GetGameBool(L"PM_firstTimeInWorkshop", false));
    // Up to 1000 frames run until the movie shows the base objects; only then is isFirstScenLoad
    // cleared.
    for (int frame = 0; frame < 1000 && first.AreBaseObjectsHidden(); ++frame)
        mDriver.RunFrames(1, 10, false);
    ASSERT_FALSE(first.AreBaseObjectsHidden());
    EXPECT_FALSE(Flag(L"isFirstScenLoad", true));
    // The bars go; then input waits for the tutorial check.
    for (int frame = 0; frame < 300 && first.GetMouseLayer() != 1; ++frame)
        mDriver.RunFrames(1, 10, false);
    // After the bars, the message has shown but step 7 is not active yet; a second later the input
    // is free and step 7 is active.
    mDriver.RunFrames(20, 10, false);
    EXPECT_EQ(Message(), L"BB_AFTER_FIRST_CUT_SCENE");
    EXPECT_EQ(first.GetMouseLayer(), 1);
    EXPECT_FALSE(Tutorial::IsStepActive(7));
    Seconds(1.0f);
    EXPECT_EQ(first.GetMouseLayer(), 0);
    EXPECT_TRUE(Tutorial::IsStepActive(7));
    Tutorial::Complete(7);
    // Completing step 7 leaves every workshop task from 15 to 34 undone.
    EXPECT_EQ(DoneTasks(kFirstTask, kLastTask), std::set<int>{});

    // The right crystal found with the magnifier.
    SetFlag(L"isLupaUsed");
    // With isLupaUsed set, the gadget dropped on (710, 525), the right crystal's point, finds the
    // jewel within 2.5 s and marks tasks 21 and 23.
    OpenDesk();
    Drop(710, 525);
    Seconds(2.5f);
    EXPECT_TRUE(Flag(L"isJewelFounded"));
    EXPECT_EQ(DoneTasks(kFirstTask, kLastTask), (std::set<int>{21, 23}));

    // The box taken on the desk: the main scene's box goes and step 13 waits for the light.
    SetFlag(L"isBoxFromWorkTableTaked");
    // The box taken on the desk is written both as a workshop flag and as a game-wide key; the
    // light box counts as taken too.
    SetGameBool(L"isJeweleryCubeTaked", true);
    SetGameInt(L"LIGHT_BOX_IS_TAKEN", 1);
    CH1_Jewelry_Workshop &boxed = EnterAgain();
    EXPECT_EQ(DoneTasks(kFirstTask, kLastTask), (std::set<int>{21, 23, 25}));
    EXPECT_FALSE(Shown("CH1-Jewelry-Workshop_GUI-CUBE_f"));
    EXPECT_TRUE(Tutorial::IsStepActive(13));

    // The blue light caught with the light box: the crystal flies, input waits 3 s after the flight.
    boxed.mCorvamereBoxBtn->Enable(0);
    // The crafting box button is enabled and given a few frames before the light box is clicked.
    mDriver.RunFrames(5, 10, false);
    GameFixture::ClickObject(mDriver, boxed, boxed.mLightBox);
    ASSERT_TRUE(boxed.mLightBox->IsActive());
    boxed.mLightBox->GetDragCopy()->SetPos(960, 250);  // the stone on the cursor, over the light
    // Clicking the light ends step 13 and switches it off, holds the input, raises SEQ_LIGHT to
    // layer 1 and switches the light's catcher off.
    Click("CATHCER_LIGHT");
    EXPECT_FALSE(Tutorial::IsStepActive(13));
    EXPECT_TRUE(Tutorial::IsStepDisabled(13));
    EXPECT_EQ(boxed.GetMouseLayer(), 1);
    EXPECT_EQ(boxed.FindObject("SEQ_LIGHT")->GetMouseLayer(), 1);
    EXPECT_FALSE(Enabled("CATHCER_LIGHT"));
    // Up to 1000 frames run until the blue light is taken, which marks task 30.
    for (int frame = 0; frame < 1000 && !LightBox::IsLightTaken("BLUE"); ++frame)
        mDriver.RunFrames(1, 10, false);
    ASSERT_TRUE(LightBox::IsLightTaken("BLUE"));
    EXPECT_EQ(DoneTasks(kFirstTask, kLastTask), (std::set<int>{21, 23, 25, 30}));
    // 2.9 s after the flight the input is still held, just short of the 3 s wait.
    Seconds(2.9f);
    EXPECT_NE(boxed.GetMouseLayer(), 0);

    // The cabinet's scene complete; then the door puzzle solved: the door opens by itself once, later under the
    // mouse.
    SetGameInt(L"CH1-Jewelry-WorkshopHO_complete_no_object_name", 1);
    SetGameInt(L"CH1-Jewelry-Workshop-SecretDoorMG_GAME_STATE", 1);
    CH1_Jewelry_Workshop &solved = EnterAgain();
    EXPECT_EQ(DoneTasks(kFirstTask, kLastTask), (std::set<int>{21, 23, 25, 29, 30}));
    EXPECT_FALSE(Enabled("CATHCER_CABINET_HO"));
    EXPECT_TRUE(Enabled("CATHCER_SECRET_ROOM"));
    // The first entry after the door puzzle clears isFirstLoadAfterMg and still shows the door
    // locked with its hot area off; the next entry finds it unlocked and clickable.
    EXPECT_FALSE(Flag(L"isFirstLoadAfterMg", true));
    EXPECT_TRUE(solved.GetSecretDoor()->IsLocked());
    EXPECT_FALSE(solved.GetSecretDoor()->GetHotArea()->IsMouseEnabled());
    CH1_Jewelry_Workshop &later = EnterAgain();
    EXPECT_FALSE(later.GetSecretDoor()->IsLocked());
    EXPECT_TRUE(later.GetSecretDoor()->GetHotArea()->IsMouseEnabled());
    // The open door is the way on into the secret room, for the hint too.
    EXPECT_TRUE(HintGraph::IsEdgeOpen(L"CH1-Jewelry-Workshop", L"CH3-SecretRoom"));
    ExpectNoReport();
}

TEST_F(JewelryWorkshopTest, EntryRebuildsThePictureFromTheSavedState) {
    // Each case writes its saved state, enters again, and checks which objects are shown and which
    // catchers take the mouse.
    struct Case {
        const char *mName;
        std::function<void()> mSave;
        std::vector<std::string> mShown, mHidden, mEnabled, mDisabled;
    };
    // Prefix for the workshop's own object names, e.g. k + "_cover_f".
    const std::string k = kKey;
    const Case cases[] = {
        {"a new workshop", [] {},
         {k + "_CH1-GOLDEN-ROSE2_f", k + "_Customer-note_f", k + "_GUI-CUBE_f", k + "_cover_f"},
         {k + "_opengame_f", k + "_minigame_f", k + "_zaplata-body_f", k + "_transportir_f", k + "_ruchka_f",
          k + "_key_f"},
         {"CATCHER_CORPSE_CU", "CATHCER_TABLE_MG", "CATCHER_WORK_TABLE_CU", "CATCHER_LAMP_CU", "CATCHER_SECRET_ROOM_CU",
          "CATHCER_CABINET_HO", "CATHCER_LIGHT"},
         {"CATHCER_CLICK_CORPSE_END", "CATCHER_TABLE_CU", "CATHCER_SECRET_ROOM_MG", "CATHCER_SECRET_ROOM"}},
        {"the rose taken, the table puzzle under way",
         [this] {
             SetFlag(L"isRoseTaked");
             SetGameInt(L"CH1-Jewelry-Workshop-Table-JewelerMG_GAME_STATE", 0);
             SetGameBool(L"IS_SILVER_ROSE_PUT", true);
         },
         {k + "_minigame_f"},
         {k + "_CH1-GOLDEN-ROSE2_f", k + "_CH1-SILVER-ROSE_f", k + "_opengame_f"},
         {"CATHCER_CLICK_CORPSE_END", "CATHCER_TABLE_MG"},
         {"CATCHER_CORPSE_CU", "CATCHER_TABLE_CU"}},
        {"the table open and its drawing taken, the ring set",
         [this] {
             SetGameInt(L"CH1-Jewelry-Workshop-Table-JewelerMG_GAME_STATE", 1);
             SetFlag(L"isFirstLoadAfterMgWin", false);
             SetFlag(L"isCrossDrawingTaked");
             SetFlag(L"isLupaBroked");
             SetFlag(L"isRingUsed");
         },
         {k + "_opengame_f", k + "_plashka_f", k + "_CH1-MAGNIFIER_f", k + "_key_f"},
         {k + "_minigame_f", k + "_CH1-MALTESE-CROSS-DRAWING_f", k + "_CH1-MAGNIFYING-GLASS-broken_f"},
         {"CATCHER_TABLE_CU"},
         {"CATHCER_TABLE_MG"}},
        {"the desk emptied, the lamp out, the confidant set, the story at Corsa Street",
         [this] {
             SetFlags({L"isBoxFromWorkTableTaked", L"isAppleTaked", L"isJewelFounded", L"isRingClicked", L"isgearTaked",
                       L"isRoseTaked", L"isKnifeUsed", L"isConfidentUsed"});
             SetGameBool(L"isJeweleryCubeTaked", true);
             SetGameBool(L"isCorsoStreet", true);
         },
         {k + "_zaplata-body_f"},
         {k + "_GUI-CUBE_f", k + "_cube_f", k + "_apple_f", k + "_paper-hint_f", k + "_CH1-GEAR_f",
          "ANIMCANDLE_1", k + "_cover_f", k + "_door-patch_f"},
         {"CATHCER_SECRET_ROOM_MG"},
         {"CATCHER_WORK_TABLE_CU", "CATCHER_LAMP_CU", "CATHCER_CLICK_CORPSE_END", "CATCHER_SECRET_ROOM_CU"}},
    };
    // State is never reset between cases, so each case builds on the ones before it; the last case
    // still has the table solved from the third.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.mName);
        c.mSave();
        EnterAgain();
        // Ten frames run after entry before anything is checked.
        mDriver.RunFrames(10, 10, false);
        for (const std::string &name : c.mShown)
            EXPECT_TRUE(Shown(name)) << name;
        for (const std::string &name : c.mHidden)
            EXPECT_FALSE(Shown(name)) << name;
        for (const std::string &name : c.mEnabled)
            EXPECT_TRUE(Enabled(name)) << name;
        for (const std::string &name : c.mDisabled)
            EXPECT_FALSE(Enabled(name)) << name;
    }
    ExpectNoReport();
}

TEST_F(JewelryWorkshopTest, TheSolvedTablePuzzleOpensTheTableCloseUpOnceByItself) {
    SetGameInt(L"CH1-Jewelry-Workshop-Table-JewelerMG_GAME_STATE", 1);
    // The first later entry with the table solved opens the table close-up by itself and clears
    // isFirstLoadAfterMgWin, so the next entry opens nothing.
    EXPECT_EQ(EnterAgain().GetOpenCloseUp(), "CH1-Jewelry-Workshop-TableCU");
    EXPECT_FALSE(Flag(L"isFirstLoadAfterMgWin", true));
    EXPECT_EQ(EnterAgain().GetOpenCloseUp(), "");
    ExpectNoReport();
}

TEST_F(JewelryWorkshopTest, TheLightWantsTheOpenLightBoxAndThenTheCraftingBox) {
    SetGameInt(L"LIGHT_BOX_IS_TAKEN", 1);
    CH1_Jewelry_Workshop &scene = EnterAgain();
    // Step 13 is switched on and triggered by hand, so its state can be checked after each light
    // click.
    Tutorial::EnableStep(13);
    Tutorial::Trigger(13, "");

    // The box not lifted: a word, and the step stays.
    scene.OnCatcherClick("CATHCER_LIGHT", true);
    mDriver.RunFrames(5, 10, false);
    EXPECT_EQ(Message(), L"BB_LIGHT_BOX_NEED_USE_LIGHT_BOX_HERE");
    EXPECT_TRUE(Tutorial::IsStepActive(13));

    // Lifted, without the crafting box: the step is done and nothing is caught.
    GameFixture::ClickObject(mDriver, scene, scene.mLightBox);
    ASSERT_TRUE(scene.mLightBox->IsActive());
    Click("CATHCER_LIGHT");
    mDriver.RunFrames(5, 10, false);
    EXPECT_EQ(Message(), L"BB_LIGHT_BOX_I_CAN_NOT_USE_LIGHT_BOX_BEFORE_TAKE_CORVAMEREBOX");
    EXPECT_FALSE(Tutorial::IsStepActive(13));
    EXPECT_TRUE(Enabled("CATHCER_LIGHT"));
    EXPECT_FALSE(LightBox::IsLightTaken("BLUE"));
    ExpectNoReport();
}

// The gadget snaps to the nearest crystal point, ties going to the lower index. For (500, 450) the
// points 0 and 2 are both about 70.7 px away, so point 0 wins; (748, 425) lies about 107 px from
// point 4, still its nearest.
TEST_F(JewelryWorkshopTest, TheMagnifierJudgesTheCrystalItIsDroppedNearest) {
    struct Case {
        const char *mName;
        float mX, mY;
        int mPoint;  // where it snaps
    };
    // Points: (430, 440), (440, 570), (570, 460), (580, 600), (710, 525); the last is the right crystal. The drop
    // target spans x 390..750, y 420..620.
    const Case cases[] = {
        {"on a wrong crystal", 575, 605, 3},
        {"halfway between two: the lower index", 500, 450, 0},
        {"in a corner near a wrong one", 395, 615, 1},
        {"in the far corner: the right one, however far", 748, 425, 4},
    };
    // One entry serves every case; after a wrong verdict the gadget stays carried and the input
    // free, so the next Drop needs no pick-up.
    SetFlag(L"isLupaUsed");
    CH1_Jewelry_Workshop &scene = EnterAgain();
    OpenDesk();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.mName);
        Drop(c.mX, c.mY);
        // The snapped position must equal the chosen point exactly.
        const FPoint &point = scene.GetCrystalPoints()[size_t(c.mPoint)];
        EXPECT_FLOAT_EQ(scene.GetGadget()->GetX(), point.mX);
        EXPECT_FLOAT_EQ(scene.GetGadget()->GetY(), point.mY);
        // The input is held during the verdict: after 1.35 s a wrong crystal gives its message,
        // and 0.5 s later the input is free again.
        EXPECT_EQ(scene.GetMouseLayer(), 1);
        Seconds(1.35f);
        if (c.mPoint != CH1_Jewelry_Workshop::kCorrectCrystal) {
            EXPECT_EQ(Message(), L"BB_CH1_JEWELRY_WORKSHOP_DESCTOP_CU_INCORRECT_JEWEL_SELECTED");
            Seconds(0.5f);
            EXPECT_EQ(scene.GetMouseLayer(), 0);
            EXPECT_EQ(scene.GetGadget()->GetState(), DreamInteractiveObj::kCarried);
            EXPECT_FALSE(Flag(L"isJewelFounded"));
        } else {
            // The right crystal, a second later, sets isJewelFounded, marks task 23 and writes the
            // inventory keys for the crystal and the magnifier.
            Seconds(1.0f);
            EXPECT_TRUE(Flag(L"isJewelFounded"));
            EXPECT_TRUE(Tasks().GetTask(23)->IsDone());
            EXPECT_TRUE(GetGameBool(L"inv_CH1-CRYSTALL", false));
            EXPECT_TRUE(GetGameBool(L"inv_CH1-MAGNIFIER", false));
        }
    }
    ExpectNoReport();
}

TEST_F(JewelryWorkshopTest, TheDeskLightFollowsTheGadgetOverTheRightCrystal) {
    struct Case {
        float mX, mY;
        bool mOn;
    };
    // The cases run in order and the light's state carries from each to the next, so (710, 420)
    // reads on after on and off after off.
    const Case cases[] = {
        {710, 525, true},
        {710, 420, true},      // on the line: the light keeps its state
        {710, 400, false},     // above it
        {710, 420, false},     // on the line again
        {738.82f, 500, false}, // on the edge
        {720, 500, true},
        {800, 500, false},  // right of the edge
        {580, 600, false},  // nearest another crystal
    };
    SetFlag(L"isLupaUsed");
    CH1_Jewelry_Workshop &scene = EnterAgain();
    CloseUpLoaderBase *desk = OpenDesk();
    ASSERT_NE(desk, nullptr);
    ASSERT_FALSE(CH1_Jewelry_Workshop::IsDeskLightOn());
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.mX << ", " << c.mY);
        scene.GetGadget()->SetPos(c.mX, c.mY);
        // Twenty frames per position let the light follow the gadget.
        mDriver.RunFrames(20, 10, false);
        EXPECT_EQ(CH1_Jewelry_Workshop::IsDeskLightOn(), c.mOn);
        // The light picture's alpha mirrors the light state: 255 on, 0 off.
        EXPECT_EQ(desk->FindObject(std::string(kDesk) + "_light-1_sma")->GetAlpha(), c.mOn ? 255 : 0);
    }
    // With the paper over the desk nothing changes.
    scene.SetOpenCloseUp("CH1-Jewelry-Workshop-PodskazkaDesktopJewelerCU");
    scene.GetGadget()->SetPos(710, 525);
    mDriver.RunFrames(5, 10, false);
    // The light stays as the last case left it, off, although the gadget sits on the right
    // crystal.
    EXPECT_FALSE(CH1_Jewelry_Workshop::IsDeskLightOn());
    // The desk close-up is set open again, as the test found it.
    scene.SetOpenCloseUp(kDesk);
    ExpectNoReport();
}

TEST_F(JewelryWorkshopTest, TheHintForTheCrystalPointsAtTheDesk) {
    SetFlag(L"isLupaUsed");
    CH1_Jewelry_Workshop &scene = EnterAgain();
    OpenDesk();
    // Every task from 3 to 34 except 23 is marked done, so 23 is the only one left for the hint.
    for (int id = 3; id <= 34; ++id)
        if (id != 23)
            Tasks().SetDone(id);
    bool hasTarget = false;
    FPoint target;
    EXPECT_TRUE(scene.GetHintTarget(hasTarget, target));
    EXPECT_EQ(Tasks().GetLastHintId(), 23);
    EXPECT_TRUE(hasTarget);
    // The hint target is compared exactly with a fixed point over the desk.
    EXPECT_EQ(target, FPoint(926.12f, 542.0f));
}

TEST_F(JewelryWorkshopTest, TheTutorialCheckFiresTheStepTheProgressCallsFor) {
    struct Case {
        const char *mName;
        int mMode;
        std::vector<int> mDisabled;
        bool mCabinetSeen, mMapSeen, mBoxTaken, mLightTaken;
        std::vector<int> mFired;
    };
    const Case cases[] = {
        {"a new workshop", kModeCasual, {}, false, false, false, false, {7}},
        {"the cabinet seen", kModeCasual, {}, true, false, false, false, {12}},
        {"the map seen too", kModeCasual, {}, true, true, false, false, {}},
        {"step 7 switched off", kModeCasual, {7}, false, false, false, false, {}},
        {"the box taken", kModeCasual, {}, true, true, true, false, {13}},
        {"the light taken", kModeCasual, {}, true, true, true, true, {14}},
        {"tutorial off: 7 and 12 never", kModeAdvanced, {}, false, false, true, false, {13}},
        {"tutorial off, light taken", kModeAdvanced, {}, true, false, true, true, {14}},
        {"13 switched off", kModeCasual, {13}, true, true, true, false, {}},
    };
    // One entry serves all cases; each clears the active steps, sets the mode, switches steps 7,
    // 12, 13 and 14 on or off, writes the progress keys and runs UpdateTutorial.
    CH1_Jewelry_Workshop &scene = EnterAgain();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.mName);
        Tutorial::ClearActiveSteps();
        SetHardMode(c.mMode);
        for (int step : {7, 12, 13, 14}) {
            if (std::find(c.mDisabled.begin(), c.mDisabled.end(), step) != c.mDisabled.end())
                Tutorial::DisableStep(step);
            else
                Tutorial::EnableStep(step);
        }
        SetGameBool(L"isWorckshopHO", c.mCabinetSeen);
        SetGameBool(L"ISmAP", c.mMapSeen);
        SetGameBool(L"isJeweleryCubeTaked", c.mBoxTaken);
        // The box taken is written both as the game-wide key and as the workshop flag.
        SetFlag(L"isBoxFromWorkTableTaked", c.mBoxTaken);
        SetGameBool(L"LIGHT_BOX_LIGHT_STATE_BLUE", c.mLightTaken);
        scene.UpdateTutorial();
        std::vector<int> fired;
        // Active steps are collected in the order 7, 12, 13, 14, so the expected list must use
        // that order too.
        for (int step : {7, 12, 13, 14})
            if (Tutorial::IsStepActive(step))
                fired.push_back(step);
        EXPECT_EQ(fired, c.mFired);
    }
    ExpectNoReport();
}

TEST_F(JewelryWorkshopTest, TheLightStepLiftsTheLightAndItsEndPutsItBackAndSwitchesTheStepOff) {
    CH1_Jewelry_Workshop &scene = EnterAgain();
    auto *listener = scene.GetTutorialListener();
    MotionCatcher *light = scene.GetCatcher("CATHCER_LIGHT");
    // The light's own layer, which must be non-zero so that step 13's lift to layer 0 shows, and
    // so it can be compared after the step ends.
    const int layer = light->GetLayer();
    ASSERT_NE(layer, 0);
    Tutorial::EnableStep(13);
    Tutorial::Trigger(13, "");
    mDriver.RunFrames(2, 10, false);
    // Step 13 shows two arrows, an info dialog with the light-box text and a cover.
    ASSERT_NE(listener->GetArrow(), nullptr);
    ASSERT_NE(listener->GetSecondArrow(), nullptr);
    ASSERT_NE(listener->GetInfoDlg(), nullptr);
    ASSERT_NE(listener->GetCover(), nullptr);
    EXPECT_EQ(listener->GetInfoDlg()->GetText()->GetTextKey(), L"TT_TUTORIAL_USE_LIGHT_BOX_ON_LIGHT");
    EXPECT_EQ(light->GetLayer(), 0);

    // Completing step 13 puts the light back on its layer, removes all four pieces and switches
    // the step off.
    Tutorial::Complete(13);
    mDriver.RunFrames(2, 10, false);
    EXPECT_EQ(light->GetLayer(), layer);
    EXPECT_EQ(listener->GetArrow(), nullptr);
    EXPECT_EQ(listener->GetSecondArrow(), nullptr);
    EXPECT_EQ(listener->GetInfoDlg(), nullptr);
    EXPECT_EQ(listener->GetCover(), nullptr);
    EXPECT_TRUE(Tutorial::IsStepDisabled(13));

    // A step this listener never showed kills nothing and is switched off all the same.
    Tutorial::EnableStep(3);
    Tutorial::Trigger(3, "");
    Tutorial::Complete(3);
    EXPECT_TRUE(Tutorial::IsStepDisabled(3));
    ExpectNoReport();
}

TEST_F(JewelryWorkshopTest, TheBlueLightIsTakenWhenItsSequenceOrItsFlightIsMissing) {
    SetFlag(L"isBoxFromWorkTableTaked");
    SetGameBool(L"isJeweleryCubeTaked", true);
    SetGameInt(L"LIGHT_BOX_IS_TAKEN", 1);
    // Each pass enters again with the blue light not yet taken and kills one object the capture
    // uses.
    for (const char *missing : {"SEQ_LIGHT", "CrystalFliesGUI_VAO"}) {
        SCOPED_TRACE(missing);
        SetGameBool(L"LIGHT_BOX_LIGHT_STATE_BLUE", false);
        CH1_Jewelry_Workshop &scene = EnterAgain();
        scene.FindObject(missing)->Kill();
        scene.mCorvamereBoxBtn->Enable(0);
        mDriver.RunFrames(5, 10, false);
        // Five frames later the killed object must be gone from the scene.
        ASSERT_EQ(scene.FindObject(missing), nullptr);
        // Only log lines written after this point are searched, so each pass finds its own report.
        const size_t logStart = mDriver.LogLines().size();
        GameFixture::ClickObject(mDriver, scene, scene.mLightBox);
        ASSERT_TRUE(scene.mLightBox->IsActive());
        scene.mLightBox->GetDragCopy()->SetPos(960, 250);  // the stone on the cursor, over the light
        Click("CATHCER_LIGHT");
        // The missing step ends at once: the light is taken as after a whole flight, not left blocking the input.
        for (int frame = 0; frame < 1000 && !LightBox::IsLightTaken("BLUE"); ++frame)
            mDriver.RunFrames(1, 10, false);
        EXPECT_TRUE(LightBox::IsLightTaken("BLUE"));
        EXPECT_TRUE(Tasks().GetTask(30)->IsDone());
        const std::vector<std::string> lines = mDriver.LogLines();
        // The report must name the missing object; logStart is cast to long for the iterator
        // offset.
        EXPECT_TRUE(std::any_of(lines.begin() + long(logStart), lines.end(), [&](const std::string &line) {
            return line.find(missing) != std::string::npos;
        }));
        // 3.1 s outlasts the 3 s input wait after a flight, so the next pass starts with the input
        // free.
        Seconds(3.1f);
    }
}

}  // namespace JewelryWorkshopTests
