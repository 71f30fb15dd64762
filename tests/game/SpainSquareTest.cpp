// Spain Square played in the game over the generated tree: the story in its order with the tasks and the keys it
// writes, the square rebuilt from its flags, the pet-name dialog, the gate decided by the Colonna lock's state, and
// the items that may open a close-up.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "LocationFixture.h"
#include "core/Strings.h"
#include "game/content/chapter1/CH1_Spain_Square.h"
#include "game/frontend/widgets/UserNameDlg.h"
#include "game/guidance/HintObj.h"
#include "game/guidance/HintObjSystem.h"
#include "game/guidance/HoMsg.h"
#include "game/guidance/JournalSystem.h"
#include "game/guidance/TaskList.h"
#include "game/inventory/InventoryPanel.h"
#include "game/scenes/CloseUpLoaderBase.h"
#include "game/scenes/MotionCatcher.h"
#include "game/scenes/SceneManager.h"
#include "game/state/GameModes.h"
#include "kit/WindowEvent.h"
#include "objects/CutSceneMonolog.h"
#include "objects/SimpleTextEdit.h"
#include "objects/TextML.h"
#include "objects/VaoDoors.h"
#include "objects/VertexAnimObj.h"
#include "player/GameState.h"
#include "player/Profile.h"

namespace SpainSquareTests {

using namespace Vesk;

namespace {

// The square's scene name, handed to LocationTest.
const char kSquare[] = "CH1-Spain-Square";
// The game int key for the Colonna lock. The gate test shows that only 1 opens the gate, while 0,
// 2, 4 and an unwritten key keep it shut.
const wchar_t kLockState[] = L"CH1-Spain-Square-ColonnaSquareEntranceMG_GAME_STATE";
// Set to 1 in place of playing the hidden-object scene through.
const wchar_t kHiddenComplete[] = L"CH1-Spain-SquareHO_complete_no_object_name";

// The square's catchers and pictures that its flags decide.
const char *const kCatchers[] = {
    "CATHCER_THE_END",  "CATCHER_CageCU", "CATCHER_DanteCU", "CATCHER_BarrelCU",         "CATHCER_Spanish_Stairway",
    "CATCHER_TradeCounterCU", "CATHCER_HIDDEN", "CATHCER_MG",    "CATHCER_COLUMN_SQUARE_UP", "CATHCER_GATES"};
// Together with kCatchers, these are every name Look reports. In the rebuild test each one is
// expected off unless a case lists it.
const char *const kPictures[] = {
    "CH1-Spain-Square_cage-door-close_f", "CH1-Spain-Square_cage-door-open_f", "CH1-Spain-Square_cage-key-in_f",
    "CH1-Spain-Square_cage-SPIKE_f",      "CH1-Spain-Square_CH1-STOAT_f",      "VAO_FERRETIDLESCENE",
    "CH1-Spain-Square-CageCU_video-patch_f", "CH1-Spain-Square_CH1-CLOWN-NOSE_f", "CH1-Spain-Square_trade_f",
    "CH1-Spain-Square_amber-eye_f",       "CH1-Spain-Square_CH1-FOUNTAIN-TREVI-SIGN_f", "CH1-Spain-Square_plakat_f",
    "CH1-Spain-Square_barrel_f",          "CH1-Spain-Square_barrel-broken_f",  "CH1-Spain-Square_telega_f"};

class SpainSquareTest : public Location::LocationTest<CH1_Spain_Square> {
protected:
    // Passes the scene name and a list of phrases to LocationTest.
    SpainSquareTest()
        : LocationTest(kSquare, {"has no object", "not found", "missing", "MessageBox", "no frame animation", "Error",
                                 "cannot", "can't", "Can't"}) {}
    // A fatal failure in the base SetUp ends the test here, before PassFirstVisits runs.
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(LocationTest::SetUp());
        GameFixture::PassFirstVisits();
    }

    // Visible and not faded out.
    bool Showing(const char *name) {
        // An object that is absent, hidden or at alpha 0 counts as not showing, so faded-out
        // pictures read as gone.
        BaseGameObj *obj = Object(name);
        return obj && obj->IsVisible() && obj->GetAlpha() > 0;
    }
    // What the player can press and sees of the square.
    std::map<std::string, bool> Look() {
        // Kept as a std::map so that comparing two looks with EXPECT_EQ prints every name whose
        // state differs.
        std::map<std::string, bool> look;
        for (const char *name : kCatchers)
            look[name] = Takes(name);
        for (const char *name : kPictures)
            look[name] = Showing(name);
        look["gate"] = GateOpens();
        return look;
    }
    bool GateOpens() {
        // A missing gate or a missing hot area reads as shut, just like a hot area that ignores
        // the mouse.
        VaoDoors *gate = Scene().GetGate();
        return gate && gate->GetHotArea() && gate->GetHotArea()->IsMouseEnabled();
    }
    // The name typed into the open pet-name dialog and confirmed with Return.
    void NameThePet(const std::wstring &name) {
        // The text is set on the edit directly rather than typed. Return goes down, one frame
        // runs, then it comes up, and half a second lets the dialog close. The ASSERT here ends
        // only this helper, so the caller goes on.
        UserNameDlg *dialog = Scene().GetPetNameDialog();
        ASSERT_NE(dialog, nullptr);
        dialog->GetEdit()->SetText(name);
        mDriver.KeyDown(KIT_VK_RETURN);
        mDriver.RunFrames(1);
        mDriver.KeyUp(KIT_VK_RETURN);
        Seconds(0.5f);
    }
};

}  // namespace

TEST_F(SpainSquareTest, TheStoryInItsOrderMarksTasksThirtySixToFortyEightAndWritesItsKeys) {
    CH1_Spain_Square &square = Enter();
    EXPECT_FALSE(Takes("CATCHER_BarrelCU"));
    EXPECT_FALSE(Showing("CH1-Spain-Square_barrel_f"));
    // Before the arrival, the far end shows the walk cursor in direction 9.
    EXPECT_EQ(square.GetCatcher("CATHCER_THE_END")->GetCursorKind(), kCursorWalk);
    EXPECT_EQ(square.GetCatcher("CATHCER_THE_END")->GetWalkDirection(), 9);

    // The far end with an item in hand: nothing. With an empty hand: the arrival cut-scene.
    Hold(L"CH1-SWORD");
    Click("CATHCER_THE_END");
    EXPECT_EQ(square.GetArrivalMonolog(), nullptr);
    PutBack();
    Seconds(0.5f);
    Click("CATHCER_THE_END");
    ASSERT_NE(square.GetArrivalMonolog(), nullptr);
    // The arrival cut-scene ends on the barrels message. After it the barrel and cart show and the
    // far end no longer takes the mouse.
    ASSERT_TRUE(RunUntil([&] { return Message() == L"BB_CH1_SPAIN_SQUARE_AFTER_MOVIE_BARRELS"; }, 10));
    EXPECT_TRUE(Flag(L"IS_FIRST_ON_SCENE"));
    EXPECT_TRUE(TaskList::IsDone(2));
    EXPECT_NE(JournalSystem::GetNoteState(8), JournalSystem::NoteAbsent);
    EXPECT_TRUE(Takes("CATCHER_BarrelCU"));
    EXPECT_FALSE(Takes("CATHCER_THE_END"));
    EXPECT_TRUE(Showing("CH1-Spain-Square_barrel_f"));
    EXPECT_TRUE(Showing("CH1-Spain-Square_telega_f"));
    ASSERT_TRUE(RunUntil([&] { return Scene().GetMouseLayer() == 0; }, 3));
    // Task 2 is done yet DoneTasks is empty, so the arrival marks none of the tasks DoneTasks
    // reports.
    EXPECT_EQ(DoneTasks(), std::set<int>{});

    // The cage: its spike, then its key, turned; the stoat comes out and is named.
    OpenCloseUp("CATCHER_CageCU", "CH1-Spain-Square-CageCU");
    EXPECT_EQ(Message(), L"BB_CH1_Spain_Square_CageCU_OPENED");
    // The key slot stays disabled until the spike is taken.
    EXPECT_TRUE(CloseUp()->GetCatcher("CATHCER_PUT_KEY")->IsDisabled());
    ClickInCloseUp("CH1-SPIKE");
    WaitForBar();
    EXPECT_FALSE(CloseUp()->GetCatcher("CATHCER_PUT_KEY")->IsDisabled());
    EXPECT_FALSE(Showing("CH1-Spain-Square_cage-SPIKE_f"));
    ClickInCloseUp("CATHCER_PUT_KEY");
    // With an empty hand, the slot only asks for the key.
    EXPECT_EQ(Message(), L"BB_CH1-Spain-Square-CageCU_NEED_KEY");
    Hold(L"CH1-CAGE-KEY");
    // The held key leaves the hand at once and leaves the bar half a second later.
    ClickInCloseUp("CATHCER_PUT_KEY");
    EXPECT_EQ(Panel().GetHeldItem(), L"NOTHING");
    Seconds(0.5f);
    EXPECT_FALSE(Panel().HasItem(L"CH1-CAGE-KEY"));
    EXPECT_TRUE(Showing("CH1-Spain-Square_cage-key-in_f"));
    // A third click on the slot turns the key. After that the pesec catcher wakes and the door
    // shows open.
    ClickInCloseUp("CATHCER_PUT_KEY");
    ASSERT_NO_FATAL_FAILURE(StepDone(0.5f));
    Seconds(0.1f);
    EXPECT_FALSE(CloseUp()->GetCatcher("CATHCER_TAKE_PESEC")->IsDisabled());
    EXPECT_TRUE(Showing("CH1-Spain-Square_cage-door-open_f"));
    ClickInCloseUp("CATHCER_TAKE_PESEC");
    // While the video patch plays, the square holds mouse layer 1. Afterwards the close-up is
    // closed and the pet-name dialog is up, with the rename flag set.
    EXPECT_EQ(square.GetMouseLayer(), 1);
    EXPECT_TRUE(Showing("CH1-Spain-Square-CageCU_video-patch_f"));
    ASSERT_TRUE(RunUntil([&] { return Scene().GetPetNameDialog() != nullptr; }, 10));
    EXPECT_EQ(square.GetOpenCloseUp(), "");
    EXPECT_TRUE(Flag(L"Is_animal_need_rename"));
    EXPECT_FALSE(Showing("CH1-Spain-Square-CageCU_video-patch_f"));
    EXPECT_FALSE(Takes("CATCHER_CageCU"));
    // The stoat lands in the bar behind the dialog.
    EXPECT_TRUE(RunUntil([&] { return Panel().HasItem(L"CH1-STOAT") && Panel().IsIdle(); }, 3));
    NameThePet(L"Bruno");
    EXPECT_FALSE(Flag(L"Is_animal_need_rename"));
    EXPECT_EQ(square.GetMouseLayer(), 0);
    // Naming the stoat completes tasks 36 to 39 and gives the mouse back at layer 0.
    EXPECT_EQ(DoneTasks(), (std::set<int>{36, 37, 38, 39}));

    // Dante: the plate part first leaves the close-up open; the stoat then fetches the nose and it closes.
    OpenCloseUp("CATCHER_DanteCU", "CH1-Spain-Square-DanteCU");
    EXPECT_EQ(Message(), L"BB_CH1_Spain_Square_DanteCU_OPENED");
    // Without the stoat in hand, the slot only asks for it.
    ClickInCloseUp("CATHCER_USE_ANIMAL");
    EXPECT_EQ(Message(), L"BB_CH1-Spain-Square-DanteCU_NEED_ANIMAL");
    ClickInCloseUp("CATHCER_TAKE_PLATE");
    WaitForBar();
    // Taking the plate part leaves the close-up open.
    EXPECT_EQ(square.GetOpenCloseUp(), "CH1-Spain-Square-DanteCU");
    EXPECT_TRUE(Panel().HasItem(L"CH1-PLATE-PART"));
    Hold(L"CH1-STOAT");
    ClickInCloseUp("CATHCER_USE_ANIMAL");
    // The stoat leaves the hand but stays in the bar: it is used, not spent. Layer 1 holds while
    // it fetches the nose, and the close-up closes afterwards.
    EXPECT_EQ(Panel().GetHeldItem(), L"NOTHING");
    EXPECT_TRUE(Panel().HasItem(L"CH1-STOAT"));
    EXPECT_EQ(square.GetMouseLayer(), 1);
    ASSERT_TRUE(RunUntil([&] { return Panel().HasItem(L"CH1-CLOWN-NOSE"); }, 10));
    WaitForBar();
    EXPECT_EQ(square.GetOpenCloseUp(), "");
    EXPECT_FALSE(Takes("CATCHER_DanteCU"));
    EXPECT_FALSE(Showing("CH1-Spain-Square_CH1-CLOWN-NOSE_f"));

    // The barrel: the mallet before the spike is kept; spike, then mallet, break it and open the way on.
    OpenCloseUp("CATCHER_BarrelCU", "CH1-Spain-Square-BarrelCU");
    EXPECT_EQ(Message(), L"BB_CH1_Spain_Square_BarrelCU_OPENED");
    Hold(L"CH1-MALLET");
    // The mallet used before the spike is refused and kept.
    ClickInCloseUp("CATHCER_USE_SPIKE_MALLET");
    EXPECT_EQ(Message(), L"BB_CH1-Spain-Square-BarrelCU_FIRST_NEED_SPIKE");
    EXPECT_TRUE(Panel().HasItem(L"CH1-MALLET"));
    PutBack();
    Hold(L"CH1-SPIKE");
    ClickInCloseUp("CATHCER_USE_SPIKE_MALLET");
    // The spike starts the hammer animation at frame 1 and is spent half a second later.
    EXPECT_EQ(CloseUp()->GetVertexAnim("vao_HammerCracksBarrel")->GetFrame(), 1);
    Seconds(0.5f);
    EXPECT_FALSE(Panel().HasItem(L"CH1-SPIKE"));
    // With the spike in and an empty hand, the slot asks for the mallet. The mallet then breaks
    // the barrel and stays in the bar.
    ClickInCloseUp("CATHCER_USE_SPIKE_MALLET");
    EXPECT_EQ(Message(), L"BB_CH1-Spain-Square-BarrelCU_NEED_MALLET");
    Hold(L"CH1-MALLET");
    ClickInCloseUp("CATHCER_USE_SPIKE_MALLET");
    EXPECT_EQ(square.GetMouseLayer(), 1);
    EXPECT_TRUE(Panel().HasItem(L"CH1-MALLET"));
    ASSERT_TRUE(RunUntil([&] { return Scene().GetMouseLayer() == 0; }, 3));
    // Extra frames let the close-up finish closing before the square is read.
    mDriver.RunFrames(40, 10, false);
    EXPECT_EQ(square.GetOpenCloseUp(), "");
    EXPECT_TRUE(Takes("CATHCER_Spanish_Stairway"));
    EXPECT_FALSE(Takes("CATCHER_BarrelCU"));
    EXPECT_TRUE(Showing("CH1-Spain-Square_barrel-broken_f"));
    EXPECT_FALSE(Showing("CH1-Spain-Square_barrel_f"));

    // The counter: the amber eye, the fountain sign that lets the newspaper open, the newspaper read; then the scales
    // take the wedge and the curtain opens on the hidden-object scene.
    OpenCloseUp("CATCHER_TradeCounterCU", "CH1-Spain-Square-TradeCounterCU");
    EXPECT_EQ(Message(), L"BB_CH1_Spain_Square_TradeCounterCU_OPENED");
    // The newspaper and the scales both start disabled.
    EXPECT_TRUE(CloseUp()->GetCatcher("CATCHER_NEWSPAPER")->IsDisabled());
    EXPECT_TRUE(CloseUp()->GetCatcher("CATHCER_PUT_PLUMMET")->IsDisabled());
    EXPECT_FALSE(CloseUp()->FindObject("CH1-Spain-Square-TradeCounterCU_light-03_lm2")->IsMouseBlocker());
    ClickInCloseUp("CH1-AMBER-EYE");
    WaitForBar();
    // The amber eye alone leaves the scales disabled. The fountain sign then wakes the newspaper.
    EXPECT_TRUE(CloseUp()->GetCatcher("CATHCER_PUT_PLUMMET")->IsDisabled());
    ClickInCloseUp("CH1-FOUNTAIN-TREVI-SIGN");
    WaitForBar();
    EXPECT_FALSE(CloseUp()->GetCatcher("CATCHER_NEWSPAPER")->IsDisabled());
    EXPECT_TRUE(CloseUp()->GetCatcher("CATHCER_PUT_PLUMMET")->IsDisabled());
    // The newspaper opens a close-up of its own in place of the counter. Reading it returns to the
    // counter, sets isNewspaperRead, adds note 14, disables the newspaper and wakes the scales.
    ClickInCloseUp("CATCHER_NEWSPAPER");
    mDriver.RunFrames(30, 10, false);
    ASSERT_EQ(square.GetOpenCloseUp(), "CH1-Spain-Square-newspaperCU");
    ClickInCloseUp("CATHCER_READ");
    mDriver.RunFrames(40, 10, false);
    ASSERT_EQ(square.GetOpenCloseUp(), "CH1-Spain-Square-TradeCounterCU");
    EXPECT_TRUE(Flag(L"isNewspaperRead"));
    EXPECT_NE(JournalSystem::GetNoteState(14), JournalSystem::NoteAbsent);
    EXPECT_TRUE(CloseUp()->GetCatcher("CATCHER_NEWSPAPER")->IsDisabled());
    EXPECT_FALSE(CloseUp()->GetCatcher("CATHCER_PUT_PLUMMET")->IsDisabled());
    ClickInCloseUp("CATHCER_PUT_PLUMMET");
    // With an empty hand the scales ask for the wedge. With the wedge held it is spent, and layer
    // 1 holds until the curtain has opened.
    EXPECT_EQ(Message(), L"BB_CH1-Spain-Square-TradeCounterCU_NEED_GOLDEN_WEDGE");
    Hold(L"CH1-GOLDEN-WEDGE");
    ClickInCloseUp("CATHCER_PUT_PLUMMET");
    EXPECT_FALSE(Panel().HasItem(L"CH1-GOLDEN-WEDGE"));
    EXPECT_EQ(square.GetMouseLayer(), 1);
    ASSERT_TRUE(RunUntil([&] { return Scene().GetMouseLayer() == 0; }, 5));
    EXPECT_EQ(square.GetOpenCloseUp(), "");
    EXPECT_TRUE(Takes("CATHCER_HIDDEN"));
    EXPECT_FALSE(Takes("CATCHER_TradeCounterCU"));
    Seconds(0.5f);
    EXPECT_FALSE(Showing("CH1-Spain-Square_trade_f"));
    // Every task except 47 is done at this point.
    EXPECT_EQ(DoneTasks(), (std::set<int>{36, 37, 38, 39, 40, 41, 42, 43, 44, 45, 46, 48}));

    // The hidden-object scene complete, then the lock solved (both stand in by their keys).
    SetGameInt(kHiddenComplete, 1);
    Enter();
    EXPECT_FALSE(Takes("CATHCER_HIDDEN"));
    EXPECT_FALSE(GateOpens());
    // With the lock solved, the column catcher replaces the minigame catcher and the gate opens.
    // Task 47 is done only after this.
    SetGameInt(kLockState, 1);
    Enter();
    EXPECT_TRUE(Takes("CATHCER_COLUMN_SQUARE_UP"));
    EXPECT_FALSE(Takes("CATHCER_MG"));
    EXPECT_TRUE(GateOpens());

    std::set<int> expected;
    for (int id = 36; id <= 48; ++id)
        expected.insert(id);
    EXPECT_EQ(DoneTasks(), expected);
    // The plate part taken was the second one, recorded as TWO.
    EXPECT_EQ(GetGameString(L"CH1-PLATE-PART_LAST_PART", L""), L"TWO");
    EXPECT_EQ(GetGameInt(L"CH1-PLATE-PART_TWO_TAKEN", 0), 1);
    EXPECT_EQ(GetGameString(L"IS_ANIMAL_HAS_NAME", L""), L"Bruno");
    // Every flag the story set must be on at the end.
    for (const wchar_t *flag :
         {L"IS_FIRST_ON_SCENE", L"IS_SPRIKE_TAKEN", L"IS_KEY_PUT", L"IS_CAGE_OPENED", L"IS_PESEC_TAKEN",
          L"IS_ANIMAL_USED", L"IS_PLATE_TAKEN", L"IS_SPIKE_PUT", L"IS_MALLET_PUT", L"IS_AMBER_EYE_TAKEN",
          L"isPointerTaken", L"isNewspaperRead", L"IS_GOLDEN_WEDGE_PUT"}) {
        SCOPED_TRACE(NarrowString(flag));
        EXPECT_TRUE(Flag(flag));
    }
    EXPECT_FALSE(Flag(L"Is_animal_need_rename"));
    EXPECT_EQ(Scene().GetPetNameDialog(), nullptr);
}

TEST_F(SpainSquareTest, TheSquareIsRebuiltFromItsFlags) {
    // Each flag list extends the one before it: the arrival, then the cage, Dante and barrel
    // flags, then the counter flags.
    const std::vector<const wchar_t *> arrived = {L"IS_FIRST_ON_SCENE", L"IS_SPRIKE_TAKEN", L"IS_KEY_PUT"};
    std::vector<const wchar_t *> cleared = arrived;
    for (const wchar_t *flag : {L"IS_CAGE_OPENED", L"IS_PESEC_TAKEN", L"IS_ANIMAL_USED", L"IS_PLATE_TAKEN",
                                L"IS_SPIKE_PUT", L"IS_MALLET_PUT"})
        cleared.push_back(flag);
    std::vector<const wchar_t *> done = cleared;
    for (const wchar_t *flag : {L"IS_AMBER_EYE_TAKEN", L"isPointerTaken", L"isNewspaperRead", L"IS_GOLDEN_WEDGE_PUT"})
        done.push_back(flag);
    struct Case {
        const char *mName;
        std::vector<const wchar_t *> mFlags;
        // Written to kHiddenComplete and kLockState. For the lock, only 1 opens the gate.
        int mHiddenComplete, mLock;
        std::set<std::string> mOn;  // catchers that take the mouse and pictures that show
    } cases[] = {
        {"the first visit", {}, 0, 2,
         {"CATHCER_THE_END", "CATCHER_CageCU", "CATCHER_DanteCU", "CATCHER_TradeCounterCU", "CATHCER_MG",
          "CH1-Spain-Square_cage-door-close_f", "CH1-Spain-Square_cage-SPIKE_f", "CH1-Spain-Square_CH1-STOAT_f",
          "VAO_FERRETIDLESCENE", "CH1-Spain-Square_CH1-CLOWN-NOSE_f", "CH1-Spain-Square_trade_f",
          "CH1-Spain-Square_amber-eye_f", "CH1-Spain-Square_CH1-FOUNTAIN-TREVI-SIGN_f", "CH1-Spain-Square_plakat_f"}},
        {"arrived, the spike taken and the key in", arrived, 0, 2,
         {"CATCHER_CageCU", "CATCHER_DanteCU", "CATCHER_BarrelCU", "CATCHER_TradeCounterCU", "CATHCER_MG",
          "CH1-Spain-Square_cage-door-close_f", "CH1-Spain-Square_cage-key-in_f", "CH1-Spain-Square_CH1-STOAT_f",
          "VAO_FERRETIDLESCENE", "CH1-Spain-Square_CH1-CLOWN-NOSE_f", "CH1-Spain-Square_trade_f",
          "CH1-Spain-Square_amber-eye_f", "CH1-Spain-Square_CH1-FOUNTAIN-TREVI-SIGN_f", "CH1-Spain-Square_plakat_f",
          "CH1-Spain-Square_barrel_f", "CH1-Spain-Square_telega_f"}},
        {"the cage, Dante and the barrel done", cleared, 0, 0,
         {"CATHCER_THE_END", "CATHCER_Spanish_Stairway", "CATCHER_TradeCounterCU", "CATHCER_MG",
          "CH1-Spain-Square_cage-door-open_f", "CH1-Spain-Square_trade_f", "CH1-Spain-Square_amber-eye_f",
          "CH1-Spain-Square_CH1-FOUNTAIN-TREVI-SIGN_f", "CH1-Spain-Square_plakat_f",
          "CH1-Spain-Square_barrel-broken_f", "CH1-Spain-Square_telega_f"}},
        {"the wedge on the scales", done, 0, 2,
         {"CATHCER_THE_END", "CATHCER_Spanish_Stairway", "CATHCER_HIDDEN", "CATHCER_MG",
          "CH1-Spain-Square_cage-door-open_f", "CH1-Spain-Square_barrel-broken_f", "CH1-Spain-Square_telega_f"}},
        {"the hidden-object scene and the lock done", done, 1, 1,
         {"CATHCER_THE_END", "CATHCER_Spanish_Stairway", "CATHCER_COLUMN_SQUARE_UP", "gate",
          "CH1-Spain-Square_cage-door-open_f", "CH1-Spain-Square_barrel-broken_f", "CH1-Spain-Square_telega_f"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.mName);
        // Each case starts from a cleared profile, so no flag from an earlier case carries over.
        Profile::Instance().Clear(true);
        GameFixture::PassFirstVisits();
        SetFlags(c.mFlags);
        SetGameInt(kHiddenComplete, c.mHiddenComplete);
        SetGameInt(kLockState, c.mLock);
        Enter();
        Seconds(0.5f);
        // The expected map takes Look's own names and marks on only those listed in mOn. Every
        // catcher, every picture and the gate are thus checked.
        std::map<std::string, bool> expected = Look();
        for (auto &[name, on] : expected)
            on = c.mOn.count(name) > 0;
        EXPECT_EQ(Look(), expected);
        EXPECT_EQ(Scene().GetPetNameDialog(), nullptr);
        // Entered again, the square shows and takes the same.
        const std::map<std::string, bool> before = Look();
        Enter();
        Seconds(0.5f);
        EXPECT_EQ(Look(), before);
    }
}

TEST_F(SpainSquareTest, ThePetNameDialogAsksUntilANameIsGivenWhichBecomesTheStoatsHint) {
    // The game was left while the dialog was open: it opens again.
    SetFlags({L"IS_FIRST_ON_SCENE", L"IS_PESEC_TAKEN", L"Is_animal_need_rename"});
    CH1_Spain_Square &square = Enter();
    UserNameDlg *dialog = square.GetPetNameDialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(square.GetMouseLayer(), 2);

    // Return on a blank name leaves it open.
    dialog->GetEdit()->SetText(L"  ");
    mDriver.KeyDown(KIT_VK_RETURN);
    mDriver.RunFrames(1);
    mDriver.KeyUp(KIT_VK_RETURN);
    EXPECT_EQ(square.GetPetNameDialog(), dialog);
    EXPECT_FALSE(dialog->IsClosing());
    EXPECT_TRUE(Flag(L"Is_animal_need_rename"));

    NameThePet(L"Ermine");
    EXPECT_FALSE(Flag(L"Is_animal_need_rename"));
    EXPECT_EQ(GetGameString(L"IS_ANIMAL_HAS_NAME", L""), L"Ermine");
    // The given name becomes the stoat's hint text in the inventory.
    EXPECT_EQ(App().GetString(L"INV_HINT_CH1-STOAT"), L"Ermine");
    EXPECT_EQ(square.GetPetNameDialog(), nullptr);
    EXPECT_EQ(square.GetMouseLayer(), 0);

    // An empty name asks again and changes nothing.
    SetFlags({L"Is_animal_need_rename"});
    square.OnUserNameEntered(L"");
    ASSERT_NE(square.GetPetNameDialog(), nullptr);
    EXPECT_TRUE(Flag(L"Is_animal_need_rename"));
    EXPECT_EQ(GetGameString(L"IS_ANIMAL_HAS_NAME", L""), L"Ermine");
    NameThePet(L"Fluff");
    EXPECT_EQ(App().GetString(L"INV_HINT_CH1-STOAT"), L"Fluff");
    EXPECT_EQ(square.GetMouseLayer(), 0);

    // With the flag cleared, entering again opens no dialog.
    Enter();
    EXPECT_EQ(Scene().GetPetNameDialog(), nullptr);
}

TEST_F(SpainSquareTest, OnlyASolvedColonnaLockOpensTheGateAndTheWayOn) {
    struct Case {
        const char *mName;
        int mState;  // -1: never written
        bool mOpen;
    } cases[] = {
        {"never entered", -1, false}, {"waiting for the key", 2, false}, {"playing", 0, false},
        {"solved", 1, true},          {"solved and open", 4, false},
    };
    // Only state 1 opens the gate; state 4 keeps it shut as well. The column catcher and the
    // minigame catcher take the mouse in turn, and the gates catcher never does.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.mName);
        Profile::Instance().Clear(true);
        GameFixture::PassFirstVisits();
        SetFlags({L"IS_FIRST_ON_SCENE"});
        if (c.mState >= 0)
            SetGameInt(kLockState, c.mState);
        Enter();
        EXPECT_EQ(Takes("CATHCER_COLUMN_SQUARE_UP"), c.mOpen);
        EXPECT_EQ(Takes("CATHCER_MG"), !c.mOpen);
        EXPECT_FALSE(Takes("CATHCER_GATES"));
        EXPECT_EQ(GateOpens(), c.mOpen);
    }
}

TEST_F(SpainSquareTest, TheCloseUpsOpenWithAnItemOnlyForTheirOwnItems) {
    // The square is entered once, and only the spike flag changes between cases. The two cage-key
    // cases show that IsItemForCloseUp reads that flag at each call.
    CH1_Spain_Square &square = Enter();
    struct Case {
        const char *mCloseUp;
        const char *mItem;
        bool mSpikeTaken;
        bool mOpens;
    } cases[] = {
        {"CH1-Spain-Square-BarrelCU", "CH1-SPIKE", false, true},
        {"CH1-Spain-Square-BarrelCU", "CH1-MALLET", false, true},
        {"CH1-Spain-Square-BarrelCU", "CH1-STOAT", false, false},
        {"CH1-Spain-Square-CageCU", "CH1-CAGE-KEY", false, false},
        {"CH1-Spain-Square-CageCU", "CH1-CAGE-KEY", true, true},
        {"CH1-Spain-Square-CageCU", "CH1-SPIKE", true, false},
        {"CH1-Spain-Square-TradeCounterCU", "CH1-GOLDEN-WEDGE", false, true},
        {"CH1-Spain-Square-TradeCounterCU", "CH1-AMBER-EYE", false, false},
        {"CH1-Spain-Square-DanteCU", "CH1-STOAT", false, true},
        {"CH1-Spain-Square-DanteCU", "CH1-CAGE-KEY", true, false},
        {"CH1-Spain-Square-PosterCU", "CH1-STOAT", false, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.mCloseUp) + " with " + c.mItem);
        SetGameBool(SceneKey(L"IS_SPRIKE_TAKEN"), c.mSpikeTaken);
        // The cage takes its key only once the spike is taken, and the poster close-up refuses the
        // stoat.
        EXPECT_EQ(square.IsItemForCloseUp(c.mCloseUp, c.mItem), c.mOpens);
    }
}

}  // namespace SpainSquareTests
