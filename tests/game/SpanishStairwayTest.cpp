// The Spanish Stairway played in the game over the generated tree: its puzzles and souvenir table in story order
// with the tasks and game-wide entries they write, the scene rebuilt from the profile at several points of the
// story, the items whose parts must all be there, the pyramid pieces' order, and the hamster and its toque.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "GameFixture.h"
#include "core/Strings.h"
#include "game/content/chapter1/CH1_Spanish_Stairway.h"
#include "game/guidance/HintObj.h"
#include "game/guidance/HintObjSystem.h"
#include "game/guidance/HoMsg.h"
#include "game/inventory/InventoryPanel.h"
#include "game/inventory/InventoryPanel_ItemInInventory.h"
#include "game/scenes/CloseUpLoaderBase.h"
#include "game/scenes/DreamInteractiveObjExt.h"
#include "game/scenes/MotionCatcher.h"
#include "game/scenes/SceneManager.h"
#include "game/state/GameModes.h"
#include "game/state/Tutorial.h"
#include "objects/TextML.h"
#include "objects/VaoDoors.h"
#include "player/GameState.h"
#include "player/Profile.h"

using namespace Vesk;

namespace {

const char kStairway[] = "CH1-Spanish-Stairway";
const char kSignpost[] = "CH1-Spanish-Stairway-SignpostCU";
const char kMouth[] = "CH1-Spanish-Stairway-MouthofTruthCU";
const char kPlate[] = "CH1-Spanish-Stairway-BrokenPlateCU";
const char kGrille[] = "CH1-Spanish-Stairway-Grille-gateCU";
const char kTrevi[] = "CH1-Spanish-Stairway-Trevi-gateCU";
const char kTable[] = "CH1-Spanish-Stairway-TableWithSouvenirsCU";
const char kAntonio[] = "CH1-Spanish-Stairway-AntonioCU";
const std::set<std::wstring> kWrongItem = {L"bb_you_must_try_something_else", L"bb_this_wont_help",
                                           L"bb_its_not_what_i_need"};

class SpanishStairwayTest : public GameFixture::StartedGameTest {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(StartedGameTest::SetUp());
        // The profile lives in memory from one game to the next: every test starts a fresh story.
        Profile::Instance().Clear(true);
        Tutorial::ClearActiveSteps();
        Tutorial::DisableAll();
        SetHardMode(kModeCasual);
        // Antonio has spoken: his talk belongs to the people of the stairway, not to these tests.
        SetFlag(L"PM_isSpeakWithAntonio");
        mLogStart = mDriver.LogLines().size();
    }
    void TearDown() override {
        ExpectNoLineSinceStart({"has no object", "not found", "missing", "Missing", "MessageBox", "cannot"});
        StartedGameTest::TearDown();
    }

    CH1_Spanish_Stairway &Enter() {
        App().SetAppState(CorvamereApp::kContinueScene);
        SceneManager::ChangeScene(kStairway, 0);
        mDriver.RunFrames(60);
        auto *scene = dynamic_cast<CH1_Spanish_Stairway *>(App().GetSceneManager()->GetCurrentScene());
        EXPECT_NE(scene, nullptr);
        return *scene;
    }
    CH1_Spanish_Stairway &Scene() {
        return *dynamic_cast<CH1_Spanish_Stairway *>(App().GetSceneManager()->GetCurrentScene());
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
    void ClickOn(BaseGameObj *obj) {
        GameFixture::ClickObject(mDriver, Scene(), obj);
        mDriver.RunFrames(2, 10, false);
    }
    // A press and a release on an object of the open close-up.
    void Click(const std::string &name) {
        CloseUpLoaderBase *closeUp = Scene().GetCurrentCloseUp();
        ASSERT_NE(closeUp, nullptr) << name;
        BaseGameObj *obj = closeUp->FindObject(name);
        ASSERT_NE(obj, nullptr) << name;
        ClickOn(obj);
    }
    // The item put into the bar with that many parts and taken into the hand.
    void Hold(const std::wstring &item, int parts = 1) {
        InventoryPanel &panel = *Scene().GetInventoryPanel();
        while (panel.GetItemCount(item) < parts || !panel.HasItem(item))
            panel.AddItemAtOnce(item);
        panel.ShowOpen();
        mDriver.RunFrames(3, 10, false);
        GameFixture::ClickObject(mDriver, Scene(), panel.GetIcon(item));
        ASSERT_EQ(panel.GetHeldItem(), item);
    }
    void Release() {
        Scene().GetInventoryPanel()->ReturnHeldItem();
        Seconds(1);
    }
    bool Has(const std::wstring &item) { return Scene().GetInventoryPanel()->HasItem(item); }
    void Receive(const std::wstring &item) {
        for (int i = 0; i < 40 && !(Has(item) && Scene().GetInventoryPanel()->IsIdle()); ++i)
            Seconds(0.25f);
        Seconds(0.5f);
        EXPECT_TRUE(Has(item)) << NarrowString(item);
    }
    bool Done(int task) { return App().GetHintObjSystem().GetTask(task)->IsDone(); }
    std::set<int> DoneTasks() {
        std::set<int> done;
        for (int task = 0; task < 490; ++task)
            if (App().GetHintObjSystem().GetTask(task) && Done(task))
                done.insert(task);
        return done;
    }
    static bool Flag(const wchar_t *key) { return GetGameBool(std::wstring(L"CH1-Spanish-Stairway_") + key, false); }
    static void SetFlag(const wchar_t *key, bool value = true) {
        SetGameBool(std::wstring(L"CH1-Spanish-Stairway_") + key, value);
    }
    std::wstring Message() {
        HoMsg *bar = HoMsg::GetCurrent();
        return bar && bar->GetText()->GetAlpha() > 0 ? bar->GetText()->GetTextKey() : L"";
    }
    // Of the open close-up: 0 hidden, 255 shown once the fade is over; -1 when there is no such object.
    int Alpha(const std::string &name) {
        BaseGameObj *obj = Scene().GetCurrentCloseUp()->FindObject(name);
        return obj ? obj->GetAlpha() : -1;
    }
    bool Enabled(const std::string &catcher) {
        MotionCatcher *obj = Scene().GetCurrentCloseUp()->GetCatcher(catcher);
        return obj && obj->IsMouseEnabled();
    }
    // Of the scene itself.
    int SceneAlpha(const std::string &name) {
        BaseGameObj *obj = Scene().FindObject(name);
        return obj ? obj->GetAlpha() : -1;
    }
    bool SceneEnabled(const std::string &catcher) {
        MotionCatcher *obj = Scene().GetCatcher(catcher);
        return obj && obj->IsMouseEnabled();
    }
    // A drag piece carried onto the table's drop target and let go there.
    void DropOnTable(DreamInteractiveObjExt *piece) {
        ASSERT_NE(piece, nullptr);
        ClickOn(piece);
        ASSERT_EQ(piece->GetState(), DreamInteractiveObj::kCarried);
        Click("CU6_TABLE");
    }
};

}  // namespace

TEST_F(SpanishStairwayTest, ThePuzzlesAndTheTablePlayInStoryOrder) {
    Enter();
    const std::set<int> before = DoneTasks();
    EXPECT_FALSE(SceneEnabled("CATHCER_TELEPORT_LEFT"));
    EXPECT_FALSE(SceneEnabled("CATHCER_TELEPORT_RIGHT"));

    // The broken plate mended with the letters gives the Populous Square sign.
    Hold(L"CH1-LETTERS-SET");
    Open("CATCHER_CU_BROKEN_PLATE", kPlate);
    Click("CU3_BROKEN_SIGN");
    Seconds(1);
    EXPECT_FALSE(Has(L"CH1-LETTERS-SET"));
    EXPECT_FALSE(Enabled("CU3_BROKEN_SIGN"));
    Click("CH1-POPULOUS-SQUARE-SIGN");
    Receive(L"CH1-POPULOUS-SQUARE-SIGN");
    EXPECT_EQ(Scene().GetOpenCloseUp(), "");
    EXPECT_FALSE(SceneEnabled("CATCHER_CU_BROKEN_PLATE"));

    // Both signs into the signpost, one at a time; the second frees the figurine.
    Hold(L"CH1-POPULOUS-SQUARE-SIGN");
    Open("CATCHER_CU_SIGNPOST", kSignpost);
    Click("CU1_SIGN");
    Seconds(1);
    EXPECT_EQ(SceneAlpha("CH1-Spanish-Stairway_plate2_f"), 255);
    EXPECT_EQ(Alpha("CH1-NEPTUNE-FIGURINE"), 0);
    EXPECT_TRUE(Done(67));
    EXPECT_FALSE(Done(68));
    Click("CU1_SIGN");
    EXPECT_EQ(Message(), L"BB_CH1_SPANISH_STAIRWAY_USE_POPULOUS_SQUAREI_SIGN");
    Hold(L"CH1-FOUNTAIN-TREVI-SIGN");
    Click("CU1_SIGN");
    Seconds(1);
    EXPECT_EQ(Alpha("CH1-NEPTUNE-FIGURINE"), 255);
    EXPECT_FALSE(Enabled("CU1_SIGN"));
    Click("CH1-NEPTUNE-FIGURINE");
    Receive(L"CH1-NEPTUNE-FIGURINE");
    EXPECT_EQ(Scene().GetOpenCloseUp(), "");
    EXPECT_FALSE(SceneEnabled("CATCHER_CU_SIGNPOST"));

    // The figurine opens the Trevi gate: input held for two seconds, then the way to the fountain.
    Hold(L"CH1-NEPTUNE-FIGURINE");
    Open("CATCHER_CU_TREVI_GATE", kTrevi);
    Click("CU5_TRVI_GATE");
    EXPECT_EQ(Scene().GetMouseLayer(), 1);
    Seconds(2.5f);
    EXPECT_EQ(Scene().GetMouseLayer(), 0);
    EXPECT_EQ(Scene().GetOpenCloseUp(), "");
    EXPECT_TRUE(SceneEnabled("CATHCER_TELEPORT_LEFT"));
    EXPECT_FALSE(SceneEnabled("CATCHER_CU_TREVI_GATE"));

    // The souvenir table: the pyramid, its two pieces, the amber eye, the hamster's toque and the extract.
    Hold(L"CH1-PYRAMID");
    Open("CATCHER_CU_TABLE_WITH_SOUVENIRS", kTable);
    Click("CU6_TABLE");
    Seconds(1);
    DropOnTable(Scene().GetMediumPyramid());
    Seconds(1);
    DropOnTable(Scene().GetLargePyramid());
    Seconds(1);
    EXPECT_EQ(Alpha("CH1-AMBER-EYE"), 255);
    Click("CH1-AMBER-EYE");
    Receive(L"CH1-AMBER-EYE");
    Hold(L"CH2-NUT-KERNELS");
    Click("CU6_NUTS");
    for (int i = 0; i < 40 && !Done(82); ++i)
        Seconds(0.25f);
    EXPECT_TRUE(Enabled("CU6_TAKE_TOQUE"));
    Click("CU6_TAKE_TOQUE");
    Receive(L"CH1-TOQUE");
    Click("CH1-CHAMOMILE-EXTRACT");
    Receive(L"CH1-CHAMOMILE-EXTRACT");
    EXPECT_EQ(Scene().GetOpenCloseUp(), "");
    EXPECT_FALSE(SceneEnabled("CATCHER_CU_TABLE_WITH_SOUVENIRS"));

    // The amber eye, with its second part, into the Mouth of Truth: the mouth slides aside from the coin.
    Hold(L"CH1-AMBER-EYE", 2);
    Open("CATCHER_CU_MOUTH_OF_TRUTH", kMouth);
    Click("CU2_MOUTH");
    Seconds(2);
    EXPECT_FALSE(Has(L"CH1-AMBER-EYE"));
    BaseGameObj *coin = Scene().GetCurrentCloseUp()->FindObject("CH1-SILVER-COIN");
    ASSERT_NE(coin, nullptr);
    EXPECT_FLOAT_EQ(coin->GetY(), 451);
    EXPECT_TRUE(coin->IsMouseEnabled());
    Click("CH1-SILVER-COIN");
    Receive(L"CH1-SILVER-COIN");
    EXPECT_EQ(Scene().GetOpenCloseUp(), "");
    EXPECT_FALSE(SceneEnabled("CATCHER_CU_MOUTH_OF_TRUTH"));

    // The whole plate part turns in the grille gate; a click then opens the gate to the public square.
    Hold(L"CH1-PLATE-PART", 3);
    Open("CATCHER_CU_GRILLE_GATE", kGrille);
    Click("CU4_GRILLE_GATE");
    EXPECT_EQ(Scene().GetMouseLayer(), 1);
    EXPECT_EQ(Scene().GetInventoryPanel()->GetHeldItem(), L"CH1-PLATE-PART");
    for (int i = 0; i < 40 && !Done(74); ++i)
        Seconds(0.25f);
    EXPECT_EQ(Scene().GetMouseLayer(), 0);
    EXPECT_FALSE(Has(L"CH1-PLATE-PART"));
    Click("CU4_GRILLE_GATE");
    Seconds(1);
    EXPECT_EQ(Scene().GetOpenCloseUp(), "");
    EXPECT_TRUE(SceneEnabled("CATHCER_TELEPORT_RIGHT"));
    EXPECT_FALSE(SceneEnabled("CATCHER_CU_GRILLE_GATE"));

    // Antonio's part of the legionary figurine: its part entries are written, his close-up closes.
    Open("CATCHER_CU_ANTONIO", kAntonio);
    Click("CH1-LEGIONARE-FIGURINE");
    Receive(L"CH1-LEGIONARE-FIGURINE");
    EXPECT_EQ(Scene().GetOpenCloseUp(), "");
    EXPECT_EQ(GetGameString(L"CH1-LEGIONARE-FIGURINE_LAST_PART", L""), L"TWO");
    EXPECT_EQ(GetGameInt(L"CH1-LEGIONARE-FIGURINE_TWO_TAKEN", 0), 1);

    std::set<int> marked;
    for (int task : DoneTasks())
        if (!before.count(task))
            marked.insert(task);
    const std::set<int> expected = {67, 68, 69, 70, 71, 72, 73, 74, 75, 76, 77, 78, 79, 80, 81, 82, 83, 85, 88};
    EXPECT_EQ(marked, expected);
    for (const wchar_t *flag :
         {L"PM_isSign1Used", L"PM_isSign2Used", L"PM_isNeptuneFigurineTaken", L"PM_isEyesUsed", L"PM_isFTMoveMouth",
          L"PM_isSilverCoinTaken", L"PM_isLettersUsed", L"PM_isSignTaken", L"PM_isPlatePartUsed", L"PM_onGateClick",
          L"PM_isNeptuneUsed", L"PM_onTriviaGateClick", L"PM_isPiramidUsed", L"PM_isInteractiveMediumPiramidUsed",
          L"PM_isInteractiveLargePiramidUsed", L"PM_isAmberEyeTaken", L"PM_isNutsUsed", L"PM_isToqueTaken",
          L"PM_isExtractBottleTaken", L"PM_isLegionareFigurineTaken"}) {
        SCOPED_TRACE(NarrowString(flag));
        EXPECT_TRUE(Flag(flag));
    }

    // Both gates stay open on the next visit: their doors take the hover again.
    Enter();
    EXPECT_TRUE(SceneEnabled("CATHCER_TELEPORT_LEFT"));
    EXPECT_TRUE(SceneEnabled("CATHCER_TELEPORT_RIGHT"));
    ASSERT_NE(Scene().GetRightGatesDoor(), nullptr);
    ASSERT_NE(Scene().GetLeftGatesDoor(), nullptr);
    EXPECT_TRUE(Scene().GetRightGatesDoor()->GetHotArea()->IsMouseEnabled());
    EXPECT_TRUE(Scene().GetLeftGatesDoor()->GetHotArea()->IsMouseEnabled());
}

TEST_F(SpanishStairwayTest, TheSceneIsRebuiltFromTheProfile) {
    struct Case {
        const char *point;
        std::vector<const wchar_t *> flags;
        bool storyOver;  // the fountain's monologue has ended too
        std::vector<const char *> shown, hidden, enabled, disabled;
        bool doorsOpen;
    } cases[] = {
        {"a new stairway",
         {},
         false,
         {"CH1-Spanish-Stairway_gate-patch_f", "CH1-Spanish-Stairway_plate3_f", "CH1-Spanish-Stairway_patch-mouth_f"},
         {"CH1-Spanish-Stairway_plate1_f", "CH1-Spanish-Stairway_plate2_f", "CH1-Spanish-Stairway_open_f",
          "CH1-Spanish-Stairway_CH1-NEPTUNE-FIGURINE_f", "CH1-Spanish-Stairway_eyes_f",
          "CH1-Spanish-Stairway_no-antonio_f"},
         {"CATCHER_CU_SIGNPOST", "CATCHER_CU_MOUTH_OF_TRUTH", "CATCHER_CU_BROKEN_PLATE", "CATCHER_CU_GRILLE_GATE",
          "CATCHER_CU_TREVI_GATE", "CATCHER_CU_TABLE_WITH_SOUVENIRS", "CATCHER_CU_ANTONIO"},
         {"CATHCER_TELEPORT_LEFT", "CATHCER_TELEPORT_RIGHT"},
         false},
        {"the signs in, the figurine waiting",
         {L"PM_isSign1Used", L"PM_isSign2Used", L"PM_isLettersUsed", L"PM_isSignTaken", L"PM_isEyesUsed"},
         false,
         {"CH1-Spanish-Stairway_plate1_f", "CH1-Spanish-Stairway_plate2_f", "CH1-Spanish-Stairway_open_f",
          "CH1-Spanish-Stairway_CH1-NEPTUNE-FIGURINE_f", "CH1-Spanish-Stairway_eyes_f",
          "CH1-Spanish-Stairway_patch-mouth_f"},
         {"CH1-Spanish-Stairway_plate3_f"},
         {"CATCHER_CU_SIGNPOST", "CATCHER_CU_MOUTH_OF_TRUTH"},
         {"CATCHER_CU_BROKEN_PLATE", "CATHCER_TELEPORT_LEFT", "CATHCER_TELEPORT_RIGHT"},
         false},
        {"both gates open",
         {L"PM_isPlatePartUsed", L"PM_onGateClick", L"PM_isNeptuneUsed", L"PM_onTriviaGateClick",
          L"PM_isSign1Used", L"PM_isSign2Used", L"PM_isNeptuneFigurineTaken", L"PM_isEyesUsed",
          L"PM_isSilverCoinTaken"},
         false,
         {"CH1-Spanish-Stairway_open_f", "CH1-Spanish-Stairway_eyes_f"},
         {"CH1-Spanish-Stairway_gate-patch_f", "CH1-Spanish-Stairway_CH1-NEPTUNE-FIGURINE_f",
          "CH1-Spanish-Stairway_patch-mouth_f"},
         {"CATHCER_TELEPORT_LEFT", "CATHCER_TELEPORT_RIGHT"},
         {"CATCHER_CU_GRILLE_GATE", "CATCHER_CU_TREVI_GATE", "CATCHER_CU_SIGNPOST", "CATCHER_CU_MOUTH_OF_TRUTH"},
         true},
        {"the agent and Antonio gone",
         {L"PM_isAmberEyeTaken", L"PM_isToqueTaken", L"PM_isExtractBottleTaken", L"PM_isLegionareFigurineTaken",
          L"PM_isStarRingTaken", L"PM_isFirstTalkEnded", L"PM_isPlanchetteTaken", L"PM_isSecondTalkEnded"},
         true,
         {"CH1-Spanish-Stairway_no-antonio_f"},
         {"VAO_AGENT"},
         {},
         {"CATCHER_CU_TABLE_WITH_SOUVENIRS", "CATCHER_CU_AGENT", "CATHCER_PLANCHETTE"},
         false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.point);
        Profile::Instance().Clear(true);
        SetFlag(L"PM_isSpeakWithAntonio");
        for (const wchar_t *flag : c.flags)
            SetFlag(flag);
        SetGameBool(L"isBabaMonologEnd", c.storyOver);
        SetGameBool(L"CH1_Spanish_Stairway_VillainPortraitMG_WIN", c.storyOver);
        // A save taken while the table was open.
        SetFlag(L"only_one_time_use_large_pyramide");
        SetFlag(L"only_one_time_use_medium_pyramide");
        Enter();
        for (const char *name : c.shown)
            EXPECT_EQ(SceneAlpha(name), 255) << name;
        for (const char *name : c.hidden)
            EXPECT_EQ(SceneAlpha(name), 0) << name;
        for (const char *name : c.enabled)
            EXPECT_TRUE(SceneEnabled(name)) << name;
        for (const char *name : c.disabled)
            EXPECT_FALSE(SceneEnabled(name)) << name;
        ASSERT_NE(Scene().GetRightGatesDoor(), nullptr);
        ASSERT_NE(Scene().GetLeftGatesDoor(), nullptr);
        EXPECT_EQ(Scene().GetRightGatesDoor()->GetHotArea()->IsMouseEnabled(), c.doorsOpen);
        EXPECT_EQ(Scene().GetLeftGatesDoor()->GetHotArea()->IsMouseEnabled(), c.doorsOpen);
        EXPECT_FALSE(Flag(L"only_one_time_use_large_pyramide"));
        EXPECT_FALSE(Flag(L"only_one_time_use_medium_pyramide"));
    }

    // The agent and Antonio leave only together, once the fountain's monologue, the figurine and the ring are done.
    struct Leave {
        bool monologue, figurine, ring;
    } leaves[] = {{false, true, true}, {true, false, true}, {true, true, false}};
    for (const Leave &leave : leaves) {
        SCOPED_TRACE(std::to_string(leave.monologue) + std::to_string(leave.figurine) + std::to_string(leave.ring));
        Profile::Instance().Clear(true);
        SetFlag(L"PM_isSpeakWithAntonio");
        SetGameBool(L"isBabaMonologEnd", leave.monologue);
        SetFlag(L"PM_isLegionareFigurineTaken", leave.figurine);
        SetFlag(L"PM_isStarRingTaken", leave.ring);
        Enter();
        EXPECT_EQ(SceneAlpha("CH1-Spanish-Stairway_no-antonio_f"), 0);
        EXPECT_EQ(SceneAlpha("VAO_AGENT"), 255);
    }

    // The signs in and the figurine not taken: the signpost opens on the figurine, its slots closed.
    Profile::Instance().Clear(true);
    SetFlag(L"PM_isSpeakWithAntonio");
    SetFlag(L"PM_isSign1Used");
    SetFlag(L"PM_isSign2Used");
    Enter();
    Open("CATCHER_CU_SIGNPOST", kSignpost);
    EXPECT_FALSE(Enabled("CU1_SIGN"));
    Seconds(0.5f);
    EXPECT_EQ(Alpha("CH1-NEPTUNE-FIGURINE"), 255);
    EXPECT_EQ(Alpha(std::string(kSignpost) + "_open_f"), 255);

    // The eyes in and the mouth moved on an earlier visit, the coin still there: both are in place at once.
    Profile::Instance().Clear(true);
    SetFlag(L"PM_isSpeakWithAntonio");
    SetFlag(L"PM_isEyesUsed");
    SetFlag(L"PM_isFTMoveMouth");
    Enter();
    Open("CATCHER_CU_MOUTH_OF_TRUTH", kMouth);
    BaseGameObj *lip = Scene().GetCurrentCloseUp()->FindObject(std::string(kMouth) + "_Move_f");
    BaseGameObj *coin = Scene().GetCurrentCloseUp()->FindObject("CH1-SILVER-COIN");
    ASSERT_NE(lip, nullptr);
    ASSERT_NE(coin, nullptr);
    EXPECT_FLOAT_EQ(lip->GetY(), 510);
    EXPECT_FLOAT_EQ(coin->GetY(), 451);
    EXPECT_TRUE(coin->IsMouseEnabled());
    EXPECT_FALSE(Enabled("CU2_MOUTH"));
}

TEST_F(SpanishStairwayTest, ItemsOpenAndServeOnlyWhenWhole) {
    struct Case {
        const char *opener;
        const char *closeUp;
        const char *catcher;
        const wchar_t *item;
        int parts;
        bool accepted;
    } cases[] = {
        {"CATCHER_CU_MOUTH_OF_TRUTH", kMouth, "CU2_MOUTH", L"CH1-AMBER-EYE", 1, false},
        {"CATCHER_CU_MOUTH_OF_TRUTH", kMouth, "CU2_MOUTH", L"CH1-AMBER-EYE", 2, true},
        {"CATCHER_CU_GRILLE_GATE", kGrille, "CU4_GRILLE_GATE", L"CH1-PLATE-PART", 2, false},
        {"CATCHER_CU_GRILLE_GATE", kGrille, "CU4_GRILLE_GATE", L"CH1-PLATE-PART", 3, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.catcher) + " with parts " + std::to_string(c.parts));
        Profile::Instance().Clear(true);
        SetFlag(L"PM_isSpeakWithAntonio");
        Enter();
        // The item in hand opens the close-up only when whole.
        Hold(c.item, c.parts);
        GameFixture::ClickObject(mDriver, Scene(), Scene().GetCatcher(c.opener));
        Seconds(0.5f);
        EXPECT_EQ(Scene().GetOpenCloseUp(), c.accepted ? c.closeUp : "");
        if (!c.accepted) {
            // Opened with an empty hand and the part taken inside: it is the wrong item.
            Release();
            Open(c.opener, c.closeUp);
            Hold(c.item, c.parts);
        }
        Click(c.catcher);
        Seconds(3);
        EXPECT_EQ(Has(c.item), !c.accepted);
        EXPECT_EQ(Flag(L"PM_isEyesUsed") || Flag(L"PM_isPlatePartUsed"), c.accepted);
        if (!c.accepted) {
            EXPECT_TRUE(kWrongItem.count(Message())) << NarrowString(Message());
            Release();
        }
        EXPECT_EQ(Scene().GetMouseLayer(), 0);
    }

    // The signpost takes the signs one at a time; the figurine comes out with the second only.
    struct Sign {
        const wchar_t *item;
        bool figurine;
    } signs[] = {{L"CH1-FOUNTAIN-TREVI-SIGN", false}, {L"CH1-POPULOUS-SQUARE-SIGN", true}};
    Profile::Instance().Clear(true);
    SetFlag(L"PM_isSpeakWithAntonio");
    Enter();
    Open("CATCHER_CU_SIGNPOST", kSignpost);
    Click("CU1_SIGN");
    EXPECT_EQ(Message(), L"BB_CH1_SPANISH_STAIRWAY_USE_FOUNTAIN_TREVI_SIGN");
    for (const Sign &sign : signs) {
        SCOPED_TRACE(NarrowString(sign.item));
        Hold(sign.item);
        Click("CU1_SIGN");
        Seconds(1);
        EXPECT_FALSE(Has(sign.item));
        EXPECT_EQ(Alpha("CH1-NEPTUNE-FIGURINE"), sign.figurine ? 255 : 0);
        EXPECT_EQ(Enabled("CU1_SIGN"), !sign.figurine);
        EXPECT_EQ(Done(69), false);
    }
    EXPECT_TRUE(Done(67));
    EXPECT_TRUE(Done(68));
    // With the Trevi sign alone the remark still asks for the Trevi sign.
    Profile::Instance().Clear(true);
    SetFlag(L"PM_isSpeakWithAntonio");
    SetFlag(L"PM_isSign2Used");
    Enter();
    Open("CATCHER_CU_SIGNPOST", kSignpost);
    Click("CU1_SIGN");
    EXPECT_EQ(Message(), L"BB_CH1_SPANISH_STAIRWAY_USE_FOUNTAIN_TREVI_SIGN");
}

TEST_F(SpanishStairwayTest, ThePyramidTakesTheMediumPieceBeforeTheLarge) {
    SetFlag(L"PM_isPiramidUsed");
    Enter();
    Open("CATCHER_CU_TABLE_WITH_SOUVENIRS", kTable);
    EXPECT_FALSE(Enabled("CU6_TABLE"));

    // The large piece first is refused without a word: it flies home and the table's target goes off again.
    DreamInteractiveObjExt *large = Scene().GetLargePyramid();
    DropOnTable(large);
    Seconds(2);
    EXPECT_EQ(large->GetState(), DreamInteractiveObj::kIdle);
    EXPECT_FALSE(Flag(L"PM_isInteractiveLargePiramidUsed"));
    EXPECT_FALSE(Done(79));
    EXPECT_FALSE(Enabled("CU6_TABLE"));
    EXPECT_TRUE(large->IsMouseEnabled());

    DropOnTable(Scene().GetMediumPyramid());
    Seconds(1);
    EXPECT_TRUE(Done(80));
    EXPECT_EQ(Alpha(std::string(kTable) + "_pyramida-2_f"), 255);

    // Closed and opened again between the drops: the placed piece stays on the pyramid, the other is made anew.
    CloseOpen();
    EXPECT_EQ(Scene().GetLargePyramid(), nullptr);
    EXPECT_EQ(Scene().GetMediumPyramid(), nullptr);
    Open("CATCHER_CU_TABLE_WITH_SOUVENIRS", kTable);
    EXPECT_EQ(Scene().GetMediumPyramid(), nullptr);
    EXPECT_EQ(Alpha(std::string(kTable) + "_pyramida-2-move_a"), 0);
    ASSERT_NE(Scene().GetLargePyramid(), nullptr);

    DropOnTable(Scene().GetLargePyramid());
    EXPECT_EQ(Scene().GetMouseLayer(), 1);
    Seconds(2);
    EXPECT_EQ(Scene().GetMouseLayer(), 0);
    EXPECT_TRUE(Done(79));
    EXPECT_EQ(Alpha("CH1-AMBER-EYE"), 255);
    EXPECT_EQ(Alpha(std::string(kTable) + "_pyramida-3-2_f"), 255);
    EXPECT_FALSE(Enabled("CU6_TABLE"));
    Click("CH1-AMBER-EYE");
    Receive(L"CH1-AMBER-EYE");
    EXPECT_TRUE(Done(81));
}

TEST_F(SpanishStairwayTest, TheHamsterRunsForTheToque) {
    Enter();
    Open("CATCHER_CU_TABLE_WITH_SOUVENIRS", kTable);
    // Before the pyramid is down its pieces take no press.
    ASSERT_NE(Scene().GetLargePyramid(), nullptr);
    EXPECT_FALSE(Scene().GetLargePyramid()->IsMouseEnabled());
    EXPECT_FALSE(Enabled("CU6_TAKE_TOQUE"));
    Click("CU6_NUTS");
    EXPECT_EQ(Message(), L"BB_CH1_SPANISH_STAIRWAY_USE_NUTS");

    // The kernels stay held, unseen, while the hamster runs, and the scene takes no input.
    Hold(L"CH2-NUT-KERNELS");
    Click("CU6_NUTS");
    EXPECT_EQ(Scene().GetMouseLayer(), 1);
    EXPECT_EQ(Scene().GetInventoryPanel()->GetHeldItem(), L"CH2-NUT-KERNELS");
    for (int i = 0; i < 40 && !Done(82); ++i)
        Seconds(0.25f);
    EXPECT_TRUE(Done(82));
    EXPECT_EQ(Scene().GetMouseLayer(), 0);
    EXPECT_EQ(Scene().GetInventoryPanel()->GetHeldItem(), L"NOTHING");
    EXPECT_FALSE(Has(L"CH2-NUT-KERNELS"));
    EXPECT_FALSE(Enabled("CU6_NUTS"));
    EXPECT_TRUE(Enabled("CU6_TAKE_TOQUE"));

    // The toque refuses any item in hand.
    Hold(L"CH1-PYRAMID");
    Click("CU6_TAKE_TOQUE");
    EXPECT_TRUE(kWrongItem.count(Message())) << NarrowString(Message());
    EXPECT_FALSE(Flag(L"PM_isToqueTaken"));
    Release();
    Click("CU6_TAKE_TOQUE");
    Receive(L"CH1-TOQUE");
    EXPECT_TRUE(Done(83));
    EXPECT_EQ(Alpha(std::string(kTable) + "_toque-patch_f"), 255);
    EXPECT_FALSE(Enabled("CU6_TAKE_TOQUE"));

    // Two of the three rewards taken: the table stays open and can be opened again.
    Click("CH1-CHAMOMILE-EXTRACT");
    Receive(L"CH1-CHAMOMILE-EXTRACT");
    EXPECT_EQ(Scene().GetOpenCloseUp(), kTable);
    CloseOpen();
    EXPECT_TRUE(SceneEnabled("CATCHER_CU_TABLE_WITH_SOUVENIRS"));

    // On a new visit the hamster sits on the last frame of its run, the toque gone.
    Enter();
    Open("CATCHER_CU_TABLE_WITH_SOUVENIRS", kTable);
    EXPECT_EQ(Alpha(std::string(kTable) + "_kletka_f"), 0);
    EXPECT_EQ(Alpha(std::string(kTable) + "_nuts_f"), 255);
    EXPECT_EQ(Alpha("CU6_VAO_TAKE_ITEM"), 0);
    EXPECT_FALSE(Enabled("CU6_TAKE_TOQUE"));
}
