// Victoria Street played in the game over the generated tree: the story in its order with the tasks and the flags it
// writes, the street rebuilt from its flags, the tutorial steps it shows (and none without the tutorial), and its
// tutorial listener closing only what it holds.
#include <gtest/gtest.h>

#include <tinyxml2.h>

#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "LocationFixture.h"
#include "core/Strings.h"
#include "game/content/chapter1/CH1_Victoria_Street.h"
#include "game/content/chapter1/CH1_Victoria_Street_TutorialListener.h"
#include "game/frontend/widgets/ButtonWithText.h"
#include "game/frontend/widgets/YesNoDlg.h"
#include "game/guidance/HintObj.h"
#include "game/guidance/HintObjSystem.h"
#include "game/guidance/JournalSystem.h"
#include "game/guidance/TutorialArrow.h"
#include "game/guidance/TutorialInfoDlg.h"
#include "game/guidance/TutorialReCover.h"
#include "game/hud/TaskListBtn.h"
#include "game/inventory/InventoryPanel.h"
#include "game/scenes/CloseUpLoaderBase.h"
#include "game/scenes/MotionCatcher.h"
#include "game/scenes/SceneManager.h"
#include "game/state/GameModes.h"
#include "game/state/Tutorial.h"
#include "objects/CutSceneMonolog.h"
#include "objects/VaoDoors.h"
#include "support/LiveObjects.h"
#include "player/GameState.h"
#include "player/Profile.h"

namespace VictoriaStreetTests {

using namespace Vesk;

namespace {

// The scene's name. Followed by an underscore, it is also the prefix of the street's flags in the
// saved profile, as StreetFlags relies on.
const char kStreet[] = "CH1-Victoria-Street";
using Steps = CH1_Victoria_Street::TutorialListener;

class VictoriaStreetTest : public Location::LocationTest<CH1_Victoria_Street> {
protected:
    VictoriaStreetTest()
        : LocationTest(kStreet, {"has no object", "not found", "missing", "MessageBox", "no frame animation", "Error",
                                 "cannot", "can't", "Can't"}) {}
    // The mode is set after the base setup, so every test starts with the tutorial off. Tests that
    // want the tutorial switch to kModeCasual themselves.
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(LocationTest::SetUp());
        SetHardMode(kModeAdvanced);
    }

    // Clicks continue for as long as the scene has a current monolog, so the whole talk is played
    // through before the test goes on.
    void EndTalk() { ClickThroughTalk([this] { return Scene().GetCurrentMonolog() != nullptr; }); }

    // The true flags the profile holds under the street's prefix, without it.
    std::set<std::string> StreetFlags() {
        // The profile is written out and parsed back with tinyxml2, because the flags are read
        // here from their saved XML form.
        const std::string path = mDriver.ProgramFolder() + "profile_dump.xml";
        EXPECT_TRUE(Profile::Instance().WriteFile(WidenString(path)));
        tinyxml2::XMLDocument document;
        EXPECT_EQ(document.LoadFile(path.c_str()), tinyxml2::XML_SUCCESS);
        std::set<std::string> flags;
        const std::string prefix = std::string(kStreet) + "_";
        const tinyxml2::XMLElement *root = document.FirstChildElement("Profile");
        // An id carries the save slot's prefix before the street name. find locates
        // "CH1-Victoria-Street_" anywhere in the id, and GetGameBool checks the key from that
        // point on. Only the part after the underscore is stored. Example: an id ending in
        // CH1-Victoria-Street_PM_isSketchTaken yields PM_isSketchTaken when that key is true.
        for (const tinyxml2::XMLElement *entry = root ? root->FirstChildElement("Bool") : nullptr; entry;
             entry = entry->NextSiblingElement("Bool")) {
            // Stored behind the save slot's prefix.
            const std::string id = entry->Attribute("id") ? entry->Attribute("id") : "";
            const size_t at = id.find(prefix);
            if (at != std::string::npos && GetGameBool(WidenString(id.substr(at)), false))
                flags.insert(id.substr(at + prefix.size()));
        }
        return flags;
    }

    // What the player sees and can press of the street: per catcher whether it takes the mouse, per picture
    // whether it shows.
    std::map<std::string, bool> Look() {
        // These are the scene's object ids exactly as its data spells them. An entry that matches
        // no object would simply read as off.
        static const char *const kCatchers[] = {
            "CATHCER_FIRST_CLICK", "CATCHER_CU_LOGO", "CATHCER_LOGO_BB", "CATCHER_CU_DOOR_WORKSHOP",
            "CATHCER_DOOR_BB", "CATHCER_TELEPORT_LEFT", "CATCHER_CU_PUBLIC_AGENT", "CATCHER_CU_SPAIN_SQUARE_GATES",
            "CATHCER_TELEPORT_FORWARD", "CATCHER_CU_FLOWER_SHOP", "CATCHER_CU_CLOAK"};
        static const char *const kPictures[] = {
            "CH1-Victoria-Street_cap-patch_f", "CH1-Victoria-Street_TOQUEpatch_f", "CH1-Victoria-Street_doors-patch_f",
            "VAO_AGENT", "VAO_AGENT_GIVE", "CH1-Victoria-Street_floversshop-patch_f", "CH1-Victoria-Street_poster_f",
            "CH1-Victoria-Street_rose-patch_f", "CH1-Victoria-Street_magnifyingglass-patch_f",
            "CH1-Victoria-Street_paper_f", "CH1-Victoria-Street_no-lock_f", "CH1-Victoria-Street_patch-vest_f",
            "CH1-Victoria-Street_PEDANT-patch_f"};
        std::map<std::string, bool> look;
        // Catchers are judged by whether they take the mouse; pictures count as shown when their
        // alpha is above zero.
        for (const char *name : kCatchers)
            look[name] = Takes(name);
        for (const char *name : kPictures)
            look[name] = Alpha(name) > 0;
        // The scene may have no workshop door object, so it is null-checked before its alpha is
        // read.
        look["workshop door"] = Scene().GetWorkshopDoor() && Scene().GetWorkshopDoor()->GetAlpha() > 0;
        return look;
    }
    // The street left and entered again shows and takes what it did.
    void ExpectSameAfterReentry(const char *checkpoint) {
        SCOPED_TRACE(checkpoint);
        // Look reads the street itself, so the comparison only holds with no close-up open.
        ASSERT_EQ(CloseUp(), nullptr);
        // The one-second wait before each snapshot lets fades end, so the states before and after
        // re-entry are comparable.
        Seconds(1);
        const std::map<std::string, bool> before = Look();
        Enter();
        Seconds(1);
        EXPECT_EQ(Look(), before);
    }
};

}  // namespace

TEST_F(VictoriaStreetTest, TheStoryInItsOrderMarksTasksThreeToFourteenAndWritesItsFlags) {
    CH1_Victoria_Street &street = Enter();
    // The first visit holds the input for 2 s.
    EXPECT_EQ(street.GetMouseLayer(), 1);
    Seconds(2);
    EXPECT_EQ(street.GetMouseLayer(), 0);
    // The task list button stays off until the first talk ends; it is checked as enabled right
    // after EndTalk.
    EXPECT_FALSE(street.mTaskListBtn->IsMouseEnabled());

    // The first click anywhere: the agent's close-up and his first talk.
    float x = 0, y = 0;
    // Scene point 400,150 is converted to screen pixels. The move, press and release are each sent
    // on a frame of their own.
    street.SceneToScreen(400, 150, false, x, y);
    mDriver.MouseMove(int(x), int(y));
    mDriver.RunFrames(1);
    mDriver.MouseDown(int(x), int(y));
    mDriver.RunFrames(1);
    mDriver.MouseUp(int(x), int(y));
    ASSERT_NE(CloseUp(), nullptr);
    EXPECT_EQ(street.GetOpenCloseUp(), "CH1-Victoria-Street-PublicAgentCU");
    ASSERT_NE(street.GetCurrentMonolog(), nullptr);
    EndTalk();
    // Only task 12 is done after the first talk; 13 and 14 follow once the sketch and the letter
    // are taken.
    EXPECT_EQ(DoneTasks(), (std::set<int>{12}));
    EXPECT_TRUE(street.mTaskListBtn->IsMouseEnabled());

    // The page: the sketch, then the letter; the second talk.
    ClickInCloseUp("CATCHER_CU_PAGE_FOTO");
    ASSERT_EQ(street.GetOpenCloseUp(), "CH1-Victoria-paperCU");
    // The same catcher is clicked twice. The first click puts the sketch in the inventory and
    // leaves the paper close-up open. The second click goes back to the agent's close-up.
    ClickInCloseUp("CATHCER_CLOUSE_PAGE_FOTO");
    WaitForBar();
    EXPECT_TRUE(street.GetInventoryPanel()->HasItem(L"CH1-SKETCH-OF-SUSPECT"));
    EXPECT_EQ(street.GetOpenCloseUp(), "CH1-Victoria-paperCU");
    ClickInCloseUp("CATHCER_CLOUSE_PAGE_FOTO");
    EXPECT_EQ(street.GetOpenCloseUp(), "CH1-Victoria-Street-PublicAgentCU");
    EXPECT_EQ(DoneTasks(), (std::set<int>{12, 13, 14}));
    mDriver.RunFrames(40, 10, false);
    ClickInCloseUp("CU5_TALK");
    ASSERT_NE(street.GetCurrentMonolog(), nullptr);
    EndTalk();
    EXPECT_EQ(street.GetOpenCloseUp(), "");
    // Once the second talk ends, journal note 7 is present and marked new.
    EXPECT_EQ(JournalSystem::GetNoteState(7), JournalSystem::NoteNew);
    ExpectSameAfterReentry("after the talks");

    // The cloak, its list and the pendant; closing the list closes the cloak too.
    Click("CATCHER_CU_CLOAK");
    ClickInCloseUp("CU1_CATCHER_NOTE");
    ASSERT_EQ(Scene().GetOpenCloseUp(), "CH1-Victoria-Street-CloakCU-list");
    ClickInCloseUp("CH1-JEWELRY-WORKSHOP-PEDANT");
    WaitForBar();
    ClickInCloseUp("CU1_CLOSE_LETTER");
    // A closed close-up's backing takes clicks until it is gone.
    mDriver.RunFrames(40, 10, false);
    EXPECT_EQ(Scene().GetOpenCloseUp(), "");

    // The pendant in the workshop door: it opens 1.5 s later, and with the sketch taken the way in is open.
    Click("CATCHER_CU_DOOR_WORKSHOP");
    // Using the held pendant on CU2_CULON empties the hand, which the panel reports as NOTHING.
    Hold(L"CH1-JEWELRY-WORKSHOP-PEDANT");
    ClickInCloseUp("CU2_CULON");
    EXPECT_EQ(Scene().GetInventoryPanel()->GetHeldItem(), L"NOTHING");
    // Two seconds covers the delay before the door opens and its close-up closes.
    Seconds(2);
    EXPECT_EQ(Scene().GetOpenCloseUp(), "");
    ExpectSameAfterReentry("after the workshop door");

    // The cross in the gates.
    Click("CATCHER_CU_SPAIN_SQUARE_GATES");
    Hold(L"CH1-MALTESE-CROSS");
    ClickInCloseUp("CU3_CROSS");
    Seconds(2);
    EXPECT_EQ(Scene().GetOpenCloseUp(), "");

    // The rasp on the flower shop's chain, the doors, the rose, the glass and the page.
    Click("CATCHER_CU_FLOWER_SHOP");
    Hold(L"CH1-RASP");
    ClickInCloseUp("CU4_USE_RASP");
    // Using the rasp holds input on mouse layer 1 while it plays. Two seconds later the layer is 0
    // again.
    EXPECT_EQ(Scene().GetMouseLayer(), 1);
    Seconds(2);
    EXPECT_EQ(Scene().GetMouseLayer(), 0);
    EXPECT_TRUE(Flag(L"PM_isRaspUsed"));
    EXPECT_EQ(Scene().GetInventoryPanel()->GetHeldItem(), L"NOTHING");
    // A second click on the same zone, now with an empty hand, is followed by the rose and the
    // glass becoming clickable in this close-up.
    ClickInCloseUp("CU4_USE_RASP");
    mDriver.RunFrames(30, 10, false);
    ClickInCloseUp("CH1-GOLDEN-ROSE");
    WaitForBar();
    ClickInCloseUp("CH1-MAGNIFYING-GLASS");
    WaitForBar();
    ClickInCloseUp("CATCHER_CU_PAGE");
    ASSERT_EQ(Scene().GetOpenCloseUp(), "CH1-Victoria-Street-FlowerShop-PaperCU");
    ClickInCloseUp("CATHCER_CLOUSE_PAGE");
    // A closed close-up's backing takes clicks until it is gone.
    mDriver.RunFrames(40, 10, false);
    EXPECT_EQ(Scene().GetOpenCloseUp(), "");

    // The toque at the shop sign.
    Click("CATCHER_CU_LOGO");
    ClickInCloseUp("CH1-TOQUE");
    WaitForBar();
    // The toque's close-up is closed directly, not through a catcher, because
    // ExpectSameAfterReentry requires no open close-up.
    Scene().GetCurrentCloseUp()->Close();
    ExpectSameAfterReentry("at the end");

    // Tasks 3 through 14 inclusive, twelve ids, are expected to be done by the end of the story.
    std::set<int> expected;
    for (int id = 3; id <= 14; ++id)
        expected.insert(id);
    EXPECT_EQ(DoneTasks(), expected);
    // Besides the story flags, the set holds an Inventory_ entry for each item taken from a zone,
    // and IS_TUTORIAL_QUERY.
    EXPECT_EQ(StreetFlags(),
              (std::set<std::string>{"Pm_IsFirstStartScene", "isClickedOnCatcher", "PM_isFirstTalkEnded",
                                     "PM_isSketchTaken", "PM_isLetterReaded", "PM_isNoteReaded", "PM_isCulonTaken",
                                     "PM_isCulonUsed", "PM_isCrossUsed", "PM_isRaspUsed", "PM_isClickOnDoor",
                                     "PM_isGoldenRoseTaken", "PM_isMagnifyingGlassTaken", "Pm_FlowerShopReadPoster",
                                     "IS_READ_PAGE", "PM_isToqueTaken", "IS_TUTORIAL_QUERY",
                                     "Inventory_CH1-JEWELRY-WORKSHOP-PEDANT", "Inventory_CH1-GOLDEN-ROSE",
                                     "Inventory_CH1-MAGNIFYING-GLASS", "Inventory_CH1-TOQUE"}));
    // Each listed journal note must be present in any state other than absent.
    for (int note : {4, 5, 6, 7, 10}) {
        SCOPED_TRACE(note);
        EXPECT_NE(JournalSystem::GetNoteState(note), JournalSystem::NoteAbsent);
    }
    // The list follows the order in which items were received. The pendant, used on the workshop
    // door, is no longer listed.
    EXPECT_EQ(Scene().GetInventoryPanel()->GetItems(),
              (std::vector<std::wstring>{L"CH1-SKETCH-OF-SUSPECT", L"CH1-GOLDEN-ROSE", L"CH1-MAGNIFYING-GLASS",
                                         L"CH1-TOQUE"}));
}

TEST_F(VictoriaStreetTest, TheStreetIsRebuiltFromItsFlags) {
    struct Case {
        const char *mName;
        std::vector<const wchar_t *> mFlags;
        bool mWorkshopVisited;
        std::vector<const char *> mTaking;  // catchers that take the mouse
        std::vector<const char *> mShown;   // pictures that show
    } cases[] = {
        {"a first visit done", {},
         false,
         {"CATHCER_FIRST_CLICK", "CATCHER_CU_LOGO", "CATCHER_CU_DOOR_WORKSHOP", "CATCHER_CU_PUBLIC_AGENT",
          "CATCHER_CU_SPAIN_SQUARE_GATES", "CATCHER_CU_FLOWER_SHOP", "CATCHER_CU_CLOAK"},
         {"CH1-Victoria-Street_cap-patch_f", "CH1-Victoria-Street_doors-patch_f", "VAO_AGENT", "VAO_AGENT_GIVE",
          "CH1-Victoria-Street_poster_f", "CH1-Victoria-Street_PEDANT-patch_f"}},
        {"the pendant in the door before the sketch",
         {L"isClickedOnCatcher", L"PM_isFirstTalkEnded", L"PM_isCulonTaken", L"PM_isCulonUsed"},
         false,
         {"CATCHER_CU_LOGO", "CATHCER_DOOR_BB", "CATCHER_CU_PUBLIC_AGENT", "CATCHER_CU_SPAIN_SQUARE_GATES",
          "CATCHER_CU_FLOWER_SHOP"},
         {"CH1-Victoria-Street_cap-patch_f", "VAO_AGENT_GIVE", "CH1-Victoria-Street_poster_f",
          "CH1-Victoria-Street_patch-vest_f", "workshop door"}},
        {"the rasp used, the doors still shut",
         {L"isClickedOnCatcher", L"PM_isFirstTalkEnded", L"PM_isSketchTaken", L"PM_isLetterReaded",
          L"PM_isCulonTaken", L"PM_isCulonUsed", L"PM_isRaspUsed"},
         false,
         {"CATCHER_CU_LOGO", "CATHCER_TELEPORT_LEFT", "CATCHER_CU_PUBLIC_AGENT", "CATCHER_CU_SPAIN_SQUARE_GATES",
          "CATCHER_CU_FLOWER_SHOP"},
         {"CH1-Victoria-Street_cap-patch_f", "VAO_AGENT", "CH1-Victoria-Street_poster_f",
          "CH1-Victoria-Street_no-lock_f", "CH1-Victoria-Street_patch-vest_f", "workshop door"}},
        {"everything done, the workshop visited",
         {L"isClickedOnCatcher", L"PM_isFirstTalkEnded", L"PM_isSketchTaken", L"PM_isLetterReaded",
          L"PM_isCulonTaken", L"PM_isCulonUsed", L"PM_isCrossUsed", L"PM_isRaspUsed", L"PM_isClickOnDoor",
          L"PM_isGoldenRoseTaken", L"PM_isMagnifyingGlassTaken", L"Pm_FlowerShopReadPoster", L"IS_READ_PAGE",
          L"PM_isToqueTaken"},
         true,
         {"CATHCER_LOGO_BB", "CATHCER_TELEPORT_LEFT", "CATHCER_TELEPORT_FORWARD"},
         {"CH1-Victoria-Street_floversshop-patch_f", "CH1-Victoria-Street_paper_f",
          "CH1-Victoria-Street_patch-vest_f", "workshop door"}},
    };
    // Each case clears the profile and sets only its own flags, so no case carries state into the
    // next.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.mName);
        Profile::Instance().Clear(true);
        SetHardMode(kModeAdvanced);
        SetFlags(c.mFlags);
        // Pm_IsFirstStartScene is set in every case, so each entry is a later visit rather than
        // the first.
        SetFlags({L"Pm_IsFirstStartScene"});
        SetGameBool(L"PM_firstTimeInWorkshop", c.mWorkshopVisited);
        Enter();
        Seconds(1);
        // Look's keys provide the full list of names. All are set to false, then the case's
        // catchers and pictures are set to true, so anything not listed must be off.
        std::map<std::string, bool> expected = Look();
        for (auto &[name, on] : expected)
            on = false;
        for (const char *name : c.mTaking)
            expected[name] = true;
        for (const char *name : c.mShown)
            expected[name] = true;
        EXPECT_EQ(Look(), expected);
        // The agent is hidden exactly when the workshop has been visited.
        EXPECT_EQ(Flag(L"PM_isPublicAgentHide"), c.mWorkshopVisited);
        // Every later visit gives the input at once.
        EXPECT_EQ(Scene().GetMouseLayer(), 0);
    }
}

TEST_F(VictoriaStreetTest, TheTutorialStepsShowWhereThePlayerIsAndEndWithTheirAction) {
    struct Case {
        int mStep;
        std::vector<const wchar_t *> mFlags;
        std::function<void()> mReach;     // on the street, until the step shows
        const char *mHoleOver;            // null: no hole
        bool mTargetLifted;               // the left teleport lies above the cover
        std::function<void()> mComplete;  // the action that ends the step
    };
    const std::vector<Case> cases = {
        {Steps::kZoomStep, {}, [] {}, "CATHCER_FIRST_CLICK", false, [this] {
             // The zoom step is ended by a click on the cover's hole object itself.
             Tutorial::TutorialReCover *cover = Scene().GetTutorialListener()->GetCover();
             ClickObj(cover->GetHole());
         }},
        {Steps::kPendantStep, {L"isClickedOnCatcher"},
         [this] {
             Click("CATCHER_CU_CLOAK");
             ClickInCloseUp("CU1_CATCHER_NOTE");
         },
         "CH1-JEWELRY-WORKSHOP-PEDANT", false, [this] { ClickInCloseUp("CH1-JEWELRY-WORKSHOP-PEDANT"); }},
        {Steps::kSketchStep, {L"isClickedOnCatcher", L"PM_isFirstTalkEnded"},
         [this] {
             Click("CATCHER_CU_PUBLIC_AGENT");
             ClickInCloseUp("CATCHER_CU_PAGE_FOTO");
         },
         "CATHCER_CLOUSE_PAGE_FOTO", false, [this] { ClickInCloseUp("CATHCER_CLOUSE_PAGE_FOTO"); }},
        {Steps::kUsePendantStep, {L"isClickedOnCatcher", L"PM_isFirstTalkEnded", L"PM_isCulonTaken"},
         [this] {
             // The case's flags already claim the pendant was taken, so it is put in the bar
             // directly instead of through the cloak.
             Scene().GetInventoryPanel()->AddItemAtOnce(L"CH1-JEWELRY-WORKSHOP-PEDANT");
             Click("CATCHER_CU_DOOR_WORKSHOP");
         },
         "CU2_CULON", false,
         [this] {
             // This step also shows a second arrow, which is checked before the pendant is used.
             EXPECT_NE(Scene().GetTutorialListener()->GetSecondArrow(), nullptr);
             Hold(L"CH1-JEWELRY-WORKSHOP-PEDANT");
             ClickInCloseUp("CU2_CULON");
         }},
        {Steps::kLeaveStep,
         {L"isClickedOnCatcher", L"PM_isFirstTalkEnded", L"PM_isSketchTaken", L"PM_isLetterReaded",
          L"PM_isCulonTaken", L"PM_isCulonUsed"},
         [] {}, nullptr, true, [this] { Click("CATHCER_TELEPORT_LEFT"); }},
    };
    // Off first: the last case leaves the street.
    for (bool tutorialOn : {false, true}) {
        for (const Case &c : cases) {
            SCOPED_TRACE(testing::Message() << "step " << c.mStep << (tutorialOn ? ", tutorial on" : ", off"));
            Profile::Instance().Clear(true);
            // Casual mode turns the tutorial on; advanced mode leaves it off.
            SetHardMode(tutorialOn ? kModeCasual : kModeAdvanced);
            SetFlags(c.mFlags);
            // IS_TUTORIAL_QUERY marks the question as answered, so the steps come without the
            // yes/no dialog that the question test shows.
            SetFlags({L"Pm_IsFirstStartScene", L"IS_TUTORIAL_QUERY"});
            // Past the first step every later one waits for its place.
            if (c.mStep != Steps::kZoomStep)
                Tutorial::DisableStep(Steps::kZoomStep);
            Enter();
            c.mReach();
            Steps *listener = Scene().GetTutorialListener();
            // With the tutorial off, the step must be reported disabled and the listener must have
            // made no cover.
            if (!tutorialOn) {
                EXPECT_FALSE(Tutorial::IsActive());
                EXPECT_EQ(listener->GetCover(), nullptr);
                EXPECT_TRUE(Tutorial::IsStepDisabled(c.mStep));
                continue;
            }
            ASSERT_TRUE(Tutorial::IsStepActive(c.mStep));
            EXPECT_EQ(listener->GetShownStep(), c.mStep);
            ASSERT_NE(listener->GetCover(), nullptr);
            ASSERT_NE(listener->GetArrow(), nullptr);
            ASSERT_NE(listener->GetInfoDlg(), nullptr);
            BaseGameObj *hole = listener->GetCover()->GetHole();
            // Past the zoom step, the hole is matched against the object in the open close-up. The
            // zoom step's catcher is always looked up on the street.
            if (c.mHoleOver) {
                ASSERT_NE(hole, nullptr);
                BaseGameObj *target = CloseUp() && c.mStep != Steps::kZoomStep ? CloseUp()->FindObject(c.mHoleOver)
                                                                             : Scene().FindObject(c.mHoleOver);
                ASSERT_NE(target, nullptr);
                EXPECT_FLOAT_EQ(hole->GetX(), target->GetX());
                EXPECT_FLOAT_EQ(hole->GetY(), target->GetY());
            } else {
                EXPECT_EQ(hole, nullptr);
            }
            // The left teleport catcher normally sits on layer 5. For the leave step, which has no
            // hole, it is on layer 0 instead, and it must be back on layer 5 once the step ends.
            BaseGameObj *left = Scene().FindObject("CATHCER_TELEPORT_LEFT");
            const int leftLayer = 5;
            EXPECT_EQ(left->GetLayer(), c.mTargetLifted ? 0 : leftLayer);
            // Ending the step must release everything the listener held: the shown step returns to
            // -1 and all four pointers become null.
            c.mComplete();
            EXPECT_FALSE(Tutorial::IsStepActive(c.mStep));
            EXPECT_TRUE(Tutorial::IsStepDisabled(c.mStep));
            EXPECT_EQ(listener->GetShownStep(), -1);
            EXPECT_EQ(listener->GetCover(), nullptr);
            EXPECT_EQ(listener->GetArrow(), nullptr);
            EXPECT_EQ(listener->GetSecondArrow(), nullptr);
            EXPECT_EQ(listener->GetInfoDlg(), nullptr);
            EXPECT_EQ(left->GetLayer(), leftLayer);
            // These frames let the objects killed by the step's end be deleted before the next
            // case clears the profile.
            mDriver.RunFrames(2, 10, false);
        }
    }
}

TEST_F(VictoriaStreetTest, TheQuestionComesOnTheFirstVisitAndANoSwitchesTheTutorialOff) {
    SetHardMode(kModeCasual);
    CH1_Victoria_Street &street = Enter();
    // After 2.5 s exactly one yes/no dialog lives on layer 1. The tutorial stays inactive until
    // the dialog is answered.
    Seconds(2.5f);
    const std::vector<YesNoDlg *> questions = Live::OnLayer<YesNoDlg>(street, 1);
    ASSERT_EQ(questions.size(), 1u);
    EXPECT_FALSE(Tutorial::IsActive());
    mDriver.RunFrames(50, 10, false);
    // Answering no records IS_TUTORIAL_QUERY and disables the zoom step, so the first step never
    // shows, and the input returns to layer 0.
    ClickObj(questions[0]->GetNoButton());
    mDriver.RunFrames(100, 10, false);
    EXPECT_TRUE(Flag(L"IS_TUTORIAL_QUERY"));
    EXPECT_TRUE(Tutorial::IsStepDisabled(Steps::kZoomStep));
    EXPECT_EQ(street.GetMouseLayer(), 0);
    // Not asked again.
    Enter();
    Seconds(2.5f);
    EXPECT_EQ(Scene().GetMouseLayer(), 0);
    EXPECT_FALSE(Tutorial::IsActive());
}

TEST_F(VictoriaStreetTest, TheListenerClosesOnlyWhatItHoldsAndForgetsWhatItKilled) {
    SetHardMode(kModeCasual);
    SetFlags({L"Pm_IsFirstStartScene", L"IS_TUTORIAL_QUERY"});
    CH1_Victoria_Street &street = Enter();
    Steps *listener = street.GetTutorialListener();
    ASSERT_EQ(listener->GetShownStep(), Steps::kZoomStep);
    Tutorial::TutorialReCover *cover = listener->GetCover();
    ASSERT_NE(cover, nullptr);

    // A step it did not show ends: what it shows stays.
    Tutorial::Trigger(Steps::kTalkStep, "");
    // Triggering another step replaces what the listener shows. Completing the zoom step, which is
    // no longer shown, must leave the talk step's cover and arrow in place.
    ASSERT_EQ(listener->GetShownStep(), Steps::kTalkStep);
    Tutorial::Complete(Steps::kZoomStep);
    EXPECT_EQ(listener->GetShownStep(), Steps::kTalkStep);
    EXPECT_NE(listener->GetCover(), nullptr);
    EXPECT_NE(listener->GetArrow(), nullptr);

    // Its step ends: everything it held is killed and forgotten, and deleted at the frame's end.
    Tutorial::Complete(Steps::kTalkStep);
    EXPECT_EQ(listener->GetCover(), nullptr);
    // Deletion happens at the end of the frame. After these frames, any later step that touched
    // the killed objects would reach deleted memory.
    mDriver.RunFrames(2, 10, false);

    // Steps that end later, its own or not, reach nothing that was deleted.
    for (int step : {Steps::kPageStep, 7, Steps::kUsePendantStep}) {
        SCOPED_TRACE(step);
        Tutorial::Trigger(step, "");
        mDriver.RunFrames(2, 10, false);
        Tutorial::Complete(step);
        mDriver.RunFrames(2, 10, false);
        EXPECT_EQ(listener->GetCover(), nullptr);
        EXPECT_EQ(listener->GetArrow(), nullptr);
        EXPECT_EQ(listener->GetSecondArrow(), nullptr);
        EXPECT_EQ(listener->GetInfoDlg(), nullptr);
    }
    // After DisableAll, nothing is shown and the shown step reads -1.
    Tutorial::DisableAll();
    mDriver.RunFrames(2, 10, false);
    EXPECT_EQ(listener->GetShownStep(), -1);
}

}  // namespace VictoriaStreetTests
