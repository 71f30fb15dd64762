// The Spanish Stairway played in the game over the generated tree: its puzzles and souvenir table in story order
// with the tasks and game-wide entries they write, the scene rebuilt from the profile at several points of the
// story, the items whose parts must all be there, the pyramid pieces' order, and the hamster and its toque.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "LocationFixture.h"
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

namespace SpanishStairwayTests {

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

class SpanishStairwayTest : public Location::LocationTest<CH1_Spanish_Stairway> {
protected:
    SpanishStairwayTest()
        : LocationTest(kStairway, {"has no object", "not found", "missing", "Missing", "MessageBox", "cannot"}, 50) {}
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(LocationTest::SetUp());
        Tutorial::DisableAll();
        // Antonio has spoken: his talk belongs to the people of the stairway, not to these tests.
        SetFlag(L"PM_isSpeakWithAntonio");
    }

    // A drag piece carried onto the table's drop target and let go there.
    void DropOnTable(DreamInteractiveObjExt *piece) {
        ASSERT_NE(piece, nullptr);
        ClickObj(piece);
        mDriver.RunFrames(2, 10, false);
        ASSERT_EQ(piece->GetState(), DreamInteractiveObj::kCarried);
        ClickInCloseUp("CU6_TABLE");
    }
};

}  // namespace

TEST_F(SpanishStairwayTest, ThePuzzlesAndTheTablePlayInStoryOrder) {
    Enter();
    const std::set<int> before = DoneTasks();
    EXPECT_FALSE(MouseOn("CATHCER_TELEPORT_LEFT"));
    EXPECT_FALSE(MouseOn("CATHCER_TELEPORT_RIGHT"));

    // The broken plate mended with the letters gives the Populous Square sign.
    Hold(L"CH1-LETTERS-SET");
    OpenCloseUp("CATCHER_CU_BROKEN_PLATE", kPlate);
    ClickInCloseUp("CU3_BROKEN_SIGN");
    Seconds(1);
    EXPECT_FALSE(Has(L"CH1-LETTERS-SET"));
    EXPECT_FALSE(CloseUpMouseOn("CU3_BROKEN_SIGN"));
    ClickInCloseUp("CH1-POPULOUS-SQUARE-SIGN");
    Receive(L"CH1-POPULOUS-SQUARE-SIGN");
    EXPECT_EQ(Scene().GetOpenCloseUp(), "");
    EXPECT_FALSE(MouseOn("CATCHER_CU_BROKEN_PLATE"));

    // Both signs into the signpost, one at a time; the second frees the figurine.
    Hold(L"CH1-POPULOUS-SQUARE-SIGN");
    OpenCloseUp("CATCHER_CU_SIGNPOST", kSignpost);
    ClickInCloseUp("CU1_SIGN");
    Seconds(1);
    EXPECT_EQ(Alpha("CH1-Spanish-Stairway_plate2_f"), 255);
    EXPECT_EQ(CloseUpAlpha("CH1-NEPTUNE-FIGURINE"), 0);
    EXPECT_TRUE(Done(67));
    EXPECT_FALSE(Done(68));
    ClickInCloseUp("CU1_SIGN");
    EXPECT_EQ(Message(), L"BB_CH1_SPANISH_STAIRWAY_USE_POPULOUS_SQUAREI_SIGN");
    Hold(L"CH1-FOUNTAIN-TREVI-SIGN");
    ClickInCloseUp("CU1_SIGN");
    Seconds(1);
    EXPECT_EQ(CloseUpAlpha("CH1-NEPTUNE-FIGURINE"), 255);
    EXPECT_FALSE(CloseUpMouseOn("CU1_SIGN"));
    ClickInCloseUp("CH1-NEPTUNE-FIGURINE");
    Receive(L"CH1-NEPTUNE-FIGURINE");
    EXPECT_EQ(Scene().GetOpenCloseUp(), "");
    EXPECT_FALSE(MouseOn("CATCHER_CU_SIGNPOST"));

    // The figurine opens the Trevi gate: input held for two seconds, then the way to the fountain.
    Hold(L"CH1-NEPTUNE-FIGURINE");
    OpenCloseUp("CATCHER_CU_TREVI_GATE", kTrevi);
    ClickInCloseUp("CU5_TRVI_GATE");
    ASSERT_NO_FATAL_FAILURE(StepDone(2.0f));
    Seconds(0.5f);
    EXPECT_EQ(Scene().GetOpenCloseUp(), "");
    EXPECT_TRUE(MouseOn("CATHCER_TELEPORT_LEFT"));
    EXPECT_FALSE(MouseOn("CATCHER_CU_TREVI_GATE"));

    // The souvenir table: the pyramid, its two pieces, the amber eye, the hamster's toque and the extract.
    Hold(L"CH1-PYRAMID");
    OpenCloseUp("CATCHER_CU_TABLE_WITH_SOUVENIRS", kTable);
    ClickInCloseUp("CU6_TABLE");
    Seconds(1);
    DropOnTable(Scene().GetMediumPyramid());
    Seconds(1);
    DropOnTable(Scene().GetLargePyramid());
    Seconds(1);
    EXPECT_EQ(CloseUpAlpha("CH1-AMBER-EYE"), 255);
    ClickInCloseUp("CH1-AMBER-EYE");
    Receive(L"CH1-AMBER-EYE");
    Hold(L"CH2-NUT-KERNELS");
    ClickInCloseUp("CU6_NUTS");
    for (int i = 0; i < 40 && !Done(82); ++i)
        Seconds(0.25f);
    EXPECT_TRUE(CloseUpMouseOn("CU6_TAKE_TOQUE"));
    ClickInCloseUp("CU6_TAKE_TOQUE");
    Receive(L"CH1-TOQUE");
    ClickInCloseUp("CH1-CHAMOMILE-EXTRACT");
    Receive(L"CH1-CHAMOMILE-EXTRACT");
    EXPECT_EQ(Scene().GetOpenCloseUp(), "");
    EXPECT_FALSE(MouseOn("CATCHER_CU_TABLE_WITH_SOUVENIRS"));

    // The amber eye, with its second part, into the Mouth of Truth: the mouth slides aside from the coin.
    Hold(L"CH1-AMBER-EYE", 2);
    OpenCloseUp("CATCHER_CU_MOUTH_OF_TRUTH", kMouth);
    ClickInCloseUp("CU2_MOUTH");
    Seconds(2);
    EXPECT_FALSE(Has(L"CH1-AMBER-EYE"));
    BaseGameObj *coin = Scene().GetCurrentCloseUp()->FindObject("CH1-SILVER-COIN");
    ASSERT_NE(coin, nullptr);
    EXPECT_FLOAT_EQ(coin->GetY(), 451);
    EXPECT_TRUE(coin->IsMouseEnabled());
    ClickInCloseUp("CH1-SILVER-COIN");
    Receive(L"CH1-SILVER-COIN");
    EXPECT_EQ(Scene().GetOpenCloseUp(), "");
    EXPECT_FALSE(MouseOn("CATCHER_CU_MOUTH_OF_TRUTH"));

    // The whole plate part turns in the grille gate; a click then opens the gate to the public square.
    Hold(L"CH1-PLATE-PART", 3);
    OpenCloseUp("CATCHER_CU_GRILLE_GATE", kGrille);
    ClickInCloseUp("CU4_GRILLE_GATE");
    EXPECT_EQ(Scene().GetMouseLayer(), 1);
    EXPECT_EQ(Scene().GetInventoryPanel()->GetHeldItem(), L"CH1-PLATE-PART");
    for (int i = 0; i < 40 && !Done(74); ++i)
        Seconds(0.25f);
    EXPECT_EQ(Scene().GetMouseLayer(), 0);
    EXPECT_FALSE(Has(L"CH1-PLATE-PART"));
    ClickInCloseUp("CU4_GRILLE_GATE");
    Seconds(1);
    EXPECT_EQ(Scene().GetOpenCloseUp(), "");
    EXPECT_TRUE(MouseOn("CATHCER_TELEPORT_RIGHT"));
    EXPECT_FALSE(MouseOn("CATCHER_CU_GRILLE_GATE"));

    // Antonio's part of the legionary figurine: its part entries are written, his close-up closes.
    OpenCloseUp("CATCHER_CU_ANTONIO", kAntonio);
    ClickInCloseUp("CH1-LEGIONARE-FIGURINE");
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
    EXPECT_TRUE(MouseOn("CATHCER_TELEPORT_LEFT"));
    EXPECT_TRUE(MouseOn("CATHCER_TELEPORT_RIGHT"));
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
            EXPECT_EQ(Alpha(name), 255) << name;
        for (const char *name : c.hidden)
            EXPECT_EQ(Alpha(name), 0) << name;
        for (const char *name : c.enabled)
            EXPECT_TRUE(MouseOn(name)) << name;
        for (const char *name : c.disabled)
            EXPECT_FALSE(MouseOn(name)) << name;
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
        EXPECT_EQ(Alpha("CH1-Spanish-Stairway_no-antonio_f"), 0);
        EXPECT_EQ(Alpha("VAO_AGENT"), 255);
    }

    // The signs in and the figurine not taken: the signpost opens on the figurine, its slots closed.
    Profile::Instance().Clear(true);
    SetFlag(L"PM_isSpeakWithAntonio");
    SetFlag(L"PM_isSign1Used");
    SetFlag(L"PM_isSign2Used");
    Enter();
    OpenCloseUp("CATCHER_CU_SIGNPOST", kSignpost);
    EXPECT_FALSE(CloseUpMouseOn("CU1_SIGN"));
    Seconds(0.5f);
    EXPECT_EQ(CloseUpAlpha("CH1-NEPTUNE-FIGURINE"), 255);
    EXPECT_EQ(CloseUpAlpha(std::string(kSignpost) + "_open_f"), 255);

    // The eyes in and the mouth moved on an earlier visit, the coin still there: both are in place at once.
    Profile::Instance().Clear(true);
    SetFlag(L"PM_isSpeakWithAntonio");
    SetFlag(L"PM_isEyesUsed");
    SetFlag(L"PM_isFTMoveMouth");
    Enter();
    OpenCloseUp("CATCHER_CU_MOUTH_OF_TRUTH", kMouth);
    BaseGameObj *lip = Scene().GetCurrentCloseUp()->FindObject(std::string(kMouth) + "_Move_f");
    BaseGameObj *coin = Scene().GetCurrentCloseUp()->FindObject("CH1-SILVER-COIN");
    ASSERT_NE(lip, nullptr);
    ASSERT_NE(coin, nullptr);
    EXPECT_FLOAT_EQ(lip->GetY(), 510);
    EXPECT_FLOAT_EQ(coin->GetY(), 451);
    EXPECT_TRUE(coin->IsMouseEnabled());
    EXPECT_FALSE(CloseUpMouseOn("CU2_MOUTH"));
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
            PutBack();
            OpenCloseUp(c.opener, c.closeUp);
            Hold(c.item, c.parts);
        }
        ClickInCloseUp(c.catcher);
        Seconds(3);
        EXPECT_EQ(Has(c.item), !c.accepted);
        EXPECT_EQ(Flag(L"PM_isEyesUsed") || Flag(L"PM_isPlatePartUsed"), c.accepted);
        if (!c.accepted) {
            EXPECT_TRUE(GameFixture::IsWrongItemBubble(Message())) << NarrowString(Message());
            PutBack();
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
    OpenCloseUp("CATCHER_CU_SIGNPOST", kSignpost);
    ClickInCloseUp("CU1_SIGN");
    EXPECT_EQ(Message(), L"BB_CH1_SPANISH_STAIRWAY_USE_FOUNTAIN_TREVI_SIGN");
    for (const Sign &sign : signs) {
        SCOPED_TRACE(NarrowString(sign.item));
        Hold(sign.item);
        ClickInCloseUp("CU1_SIGN");
        Seconds(1);
        EXPECT_FALSE(Has(sign.item));
        EXPECT_EQ(CloseUpAlpha("CH1-NEPTUNE-FIGURINE"), sign.figurine ? 255 : 0);
        EXPECT_EQ(CloseUpMouseOn("CU1_SIGN"), !sign.figurine);
        EXPECT_EQ(Done(69), false);
    }
    EXPECT_TRUE(Done(67));
    EXPECT_TRUE(Done(68));
    // With the Trevi sign alone the remark still asks for the Trevi sign.
    Profile::Instance().Clear(true);
    SetFlag(L"PM_isSpeakWithAntonio");
    SetFlag(L"PM_isSign2Used");
    Enter();
    OpenCloseUp("CATCHER_CU_SIGNPOST", kSignpost);
    ClickInCloseUp("CU1_SIGN");
    EXPECT_EQ(Message(), L"BB_CH1_SPANISH_STAIRWAY_USE_FOUNTAIN_TREVI_SIGN");
}

TEST_F(SpanishStairwayTest, ThePyramidTakesTheMediumPieceBeforeTheLarge) {
    SetFlag(L"PM_isPiramidUsed");
    Enter();
    OpenCloseUp("CATCHER_CU_TABLE_WITH_SOUVENIRS", kTable);
    EXPECT_FALSE(CloseUpMouseOn("CU6_TABLE"));

    // The large piece first is refused without a word: it flies home and the table's target goes off again.
    DreamInteractiveObjExt *large = Scene().GetLargePyramid();
    DropOnTable(large);
    Seconds(2);
    EXPECT_EQ(large->GetState(), DreamInteractiveObj::kIdle);
    EXPECT_FALSE(Flag(L"PM_isInteractiveLargePiramidUsed"));
    EXPECT_FALSE(Done(79));
    EXPECT_FALSE(CloseUpMouseOn("CU6_TABLE"));
    EXPECT_TRUE(large->IsMouseEnabled());

    DropOnTable(Scene().GetMediumPyramid());
    Seconds(1);
    EXPECT_TRUE(Done(80));
    EXPECT_EQ(CloseUpAlpha(std::string(kTable) + "_pyramida-2_f"), 255);

    // Closed and opened again between the drops: the placed piece stays on the pyramid, the other is made anew.
    CloseCloseUp();
    EXPECT_EQ(Scene().GetLargePyramid(), nullptr);
    EXPECT_EQ(Scene().GetMediumPyramid(), nullptr);
    OpenCloseUp("CATCHER_CU_TABLE_WITH_SOUVENIRS", kTable);
    EXPECT_EQ(Scene().GetMediumPyramid(), nullptr);
    EXPECT_EQ(CloseUpAlpha(std::string(kTable) + "_pyramida-2-move_a"), 0);
    ASSERT_NE(Scene().GetLargePyramid(), nullptr);

    DropOnTable(Scene().GetLargePyramid());
    ASSERT_NO_FATAL_FAILURE(StepDone(0.5f));
    Seconds(1.5f);
    EXPECT_TRUE(Done(79));
    EXPECT_EQ(CloseUpAlpha("CH1-AMBER-EYE"), 255);
    EXPECT_EQ(CloseUpAlpha(std::string(kTable) + "_pyramida-3-2_f"), 255);
    EXPECT_FALSE(CloseUpMouseOn("CU6_TABLE"));
    ClickInCloseUp("CH1-AMBER-EYE");
    Receive(L"CH1-AMBER-EYE");
    EXPECT_TRUE(Done(81));
}

TEST_F(SpanishStairwayTest, TheHamsterRunsForTheToque) {
    Enter();
    OpenCloseUp("CATCHER_CU_TABLE_WITH_SOUVENIRS", kTable);
    // Before the pyramid is down its pieces take no press.
    ASSERT_NE(Scene().GetLargePyramid(), nullptr);
    EXPECT_FALSE(Scene().GetLargePyramid()->IsMouseEnabled());
    EXPECT_FALSE(CloseUpMouseOn("CU6_TAKE_TOQUE"));
    ClickInCloseUp("CU6_NUTS");
    EXPECT_EQ(Message(), L"BB_CH1_SPANISH_STAIRWAY_USE_NUTS");

    // The kernels stay held, unseen, while the hamster runs, and the scene takes no input.
    Hold(L"CH2-NUT-KERNELS");
    ClickInCloseUp("CU6_NUTS");
    EXPECT_EQ(Scene().GetMouseLayer(), 1);
    EXPECT_EQ(Scene().GetInventoryPanel()->GetHeldItem(), L"CH2-NUT-KERNELS");
    for (int i = 0; i < 40 && !Done(82); ++i)
        Seconds(0.25f);
    EXPECT_TRUE(Done(82));
    EXPECT_EQ(Scene().GetMouseLayer(), 0);
    EXPECT_EQ(Scene().GetInventoryPanel()->GetHeldItem(), L"NOTHING");
    EXPECT_FALSE(Has(L"CH2-NUT-KERNELS"));
    EXPECT_FALSE(CloseUpMouseOn("CU6_NUTS"));
    EXPECT_TRUE(CloseUpMouseOn("CU6_TAKE_TOQUE"));

    // The toque refuses any item in hand.
    Hold(L"CH1-PYRAMID");
    ClickInCloseUp("CU6_TAKE_TOQUE");
    EXPECT_TRUE(GameFixture::IsWrongItemBubble(Message())) << NarrowString(Message());
    EXPECT_FALSE(Flag(L"PM_isToqueTaken"));
    PutBack();
    ClickInCloseUp("CU6_TAKE_TOQUE");
    Receive(L"CH1-TOQUE");
    EXPECT_TRUE(Done(83));
    EXPECT_EQ(CloseUpAlpha(std::string(kTable) + "_toque-patch_f"), 255);
    EXPECT_FALSE(CloseUpMouseOn("CU6_TAKE_TOQUE"));

    // Two of the three rewards taken: the table stays open and can be opened again.
    ClickInCloseUp("CH1-CHAMOMILE-EXTRACT");
    Receive(L"CH1-CHAMOMILE-EXTRACT");
    EXPECT_EQ(Scene().GetOpenCloseUp(), kTable);
    CloseCloseUp();
    EXPECT_TRUE(MouseOn("CATCHER_CU_TABLE_WITH_SOUVENIRS"));

    // On a new visit the hamster sits on the last frame of its run, the toque gone.
    Enter();
    OpenCloseUp("CATCHER_CU_TABLE_WITH_SOUVENIRS", kTable);
    EXPECT_EQ(CloseUpAlpha(std::string(kTable) + "_kletka_f"), 0);
    EXPECT_EQ(CloseUpAlpha(std::string(kTable) + "_nuts_f"), 255);
    EXPECT_EQ(CloseUpAlpha("CU6_VAO_TAKE_ITEM"), 0);
    EXPECT_FALSE(CloseUpMouseOn("CU6_TAKE_TOQUE"));
}

}  // namespace SpanishStairwayTests
