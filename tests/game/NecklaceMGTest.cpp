// The necklace played in the game: the note and the crystal given through the hot spot (the crystal refused while
// the note lies on the box or while parts are missing), the crystal board solved with the mouse by the solver's
// moves, the opening with the key and the necklace taken and the way back; selections, an undone swap, a reset
// while a crystal is selected, the saved board after a reload, skip, the states met on entry and the replay in
// slot 3.
#include <algorithm>
#include <cmath>

#include "MiniGameFixture.h"
#include "NecklaceCrystalPoint.h"
#include "walkthrough/NecklaceSolver.h"
#include "game/content/minigames/CH3_SecretRoomNecklaceMG.h"
#include "game/guidance/TaskList.h"
#include "game/scene_bases/KeySceneBase.h"
#include "game/scenes/MotionCatcher.h"
#include "game/scenes/MotionCatcherTeleport.h"

namespace NecklaceMGTests {

using namespace Vesk;

namespace {

using Puzzle = CH3_SecretRoomNecklaceMG;
using Board = NecklaceCrystalBoard;

// The scene the puzzle is expected to hand over to, whether by the back hot spot, after the
// necklace is taken, or on entering a puzzle already finished.
const char kParent[] = "CH3-SecretRoom";
// Held with a count of parts: four make the item complete and three do not, as the first two cases
// assert before using it.
const wchar_t kCrystalItem[] = L"CH3-NECKLASE-CRYSTALL";
// Alpha reads of these objects tell what is hidden: 0 once faded out, 255 while still shown, as
// the key is until it is taken.
const char kNote[] = "CH3-Secret-room-necklaceMG_notes-alchemist_f";
const char kCover[] = "CH3-Secret-room-necklaceMG_cover_f";
const char kPart[] = "CH3-Secret-room-necklaceMG_1part_f";
const char kKey[] = "CH3-Secret-room-necklaceMG_CH3-DUNGEON-KEY_o";

// State() moves through 2 before the crystal is placed, 0 while the board is played, 4 once it
// opens and 1 when the necklace is taken.
class NecklaceMGTest : public MiniGame::MiniGameTest<Puzzle> {
protected:
    NecklaceMGTest() : MiniGameTest("CH3-Secret-room-necklaceMG") {}

    const Board &Model() { return Scene().GetBoard(); }
    // A value of the puzzle's own written while another scene may be current.
    void SetPuzzleBool(const wchar_t *key, bool value) { SetGameBool(WidenString(mKey + "_") + key, value); }
    // Takes the same prefix as SetPuzzleBool; the replay case uses it to plant cells of a board
    // left mid-way before entering.
    void SetPuzzleInt(const wchar_t *key, int value) { SetGameInt(WidenString(mKey + "_") + key, value); }
    // A catcher the scene does not have counts as off, so a missing name reads as false rather
    // than dereferencing null.
    bool CatcherOn(const char *name) {
        MotionCatcher *catcher = Scene().GetCatcher(name);
        return catcher && catcher->IsMouseEnabled();
    }

    // The crystal clicked at a point of its own that no other crystal covers.
    void ClickCrystal(int id) {
        float x = 0, y = 0;
        // When no free point exists the case is marked failed and nothing is clicked, so a buried
        // crystal cannot click its neighbour by mistake.
        if (!Necklace::UncoveredPointOf(Scene(), id, x, y)) {
            ADD_FAILURE() << "crystal " << id << " is not drawn or covered all over";
            return;
        }
        ClickAt(x, y);
    }
    // The passes after a swap run until input comes back or the board is solved.
    void Settle() {
        // The wait is bounded: 0.6 s, then at most 100 steps of 0.1 s, 10.6 s in all. A state
        // other than 0 ends it early, because the opening keeps input locked and the loop would
        // otherwise run to the bound.
        Seconds(0.6f);
        for (int step = 0; step < 100 && Scene().GetMouseLayer() != 0 && State() == 0; ++step)
            Seconds(0.1f);
    }
    void PlayMove(const Necklace::Move &move) {
        ClickCrystal(move.first);
        // The first click must select; ASSERT leaves only PlayMove, which is why every caller
        // wraps it in ASSERT_NO_FATAL_FAILURE.
        ASSERT_EQ(Model().GetFirst(), move.first);
        ClickCrystal(move.second);
        // The second click starts the swap, and input stays locked on layer 1 until the passes
        // end.
        ASSERT_EQ(Scene().GetMouseLayer(), 1);
        Settle();
    }
    // The first move of the solver's answer played; a board it finds no way through fails the case.
    void PlayFirstMove() {
        const std::vector<Necklace::Move> moves = Necklace::Solve(Model());
        ASSERT_FALSE(moves.empty()) << "the solver finds no way through the board";
        ASSERT_NO_FATAL_FAILURE(PlayMove(moves.front()));
    }
    // The board solved with the mouse from where it stands.
    void SolveByClicks() {
        // The answer is found once from the board as it stands; each move then needs state 0, so a
        // board that opens before the last move fails rather than clicking an emptied board.
        const std::vector<Necklace::Move> moves = Necklace::Solve(Model());
        ASSERT_FALSE(moves.empty());
        for (const Necklace::Move &move : moves) {
            ASSERT_EQ(State(), 0);
            ASSERT_NO_FATAL_FAILURE(PlayMove(move));
        }
    }
    void ExpectStartLayoutStored() {
        // A default-built board is the start layout; each stored cell must match it, with -1 as
        // the default so a cell never stored shows as -1.
        const Board start;
        for (int row = 0; row < Board::kSize; ++row)
            for (int column = 0; column < Board::kSize; ++column)
                EXPECT_EQ(GetSceneInt(WidenString(FormatString("obj_%d_%d", row, column)), -1),
                          start.GetCell(row, column))
                    << row << "," << column;
    }
    // Each crystal of the board drawn on its cell.
    void ExpectCrystalsDrawn() {
        for (const Board::Crystal &crystal : Model().GetCrystals()) {
            const Puzzle::GameObj *drawn = Scene().FindCrystal(crystal.mId);
            ASSERT_NE(drawn, nullptr);
            // CellPoint takes the column first, then the row.
            const FPoint point = Board::CellPoint(crystal.mColumn, crystal.mRow);
            EXPECT_FLOAT_EQ(drawn->GetX(), point.mX);
            EXPECT_FLOAT_EQ(drawn->GetY(), point.mY);
            EXPECT_EQ(drawn->GetValue(), crystal.mValue);
        }
    }
};

}  // namespace

TEST_F(NecklaceMGTest, TheCrystalIsRefusedUntilTheNoteIsTakenAndThenStartsPlay) {
    Enter();
    // While the puzzle waits for its crystal an apply object stands; it is gone once the crystal
    // is placed.
    ASSERT_NE(Scene().GetApplyObj(), nullptr);
    EXPECT_EQ(State(), 2);
    ExpectStartLayoutStored();
    InventoryPanel &panel = *Scene().GetInventoryPanel();

    // With the note still on the box the complete crystal is the wrong item, and stays in the hand.
    Hold(kCrystalItem, 4);
    // The count is complete here, so the refusal can come only from the note on the box.
    ASSERT_TRUE(panel.IsItemComplete(kCrystalItem));
    // The box is clicked at the same point for the note, the remark, the key and the crystal.
    ClickAt(640, 300);
    EXPECT_TRUE(IsWrongItemBubble());
    EXPECT_EQ(panel.GetHeldItem(), kCrystalItem);
    EXPECT_FALSE(Task(361));
    EXPECT_EQ(State(), 2);
    PutBack();

    // An empty hand takes the note: task 360, task-list entry 16 and the stored flag all follow
    // from this one click.
    ClickAt(640, 300);
    EXPECT_TRUE(Task(360));
    EXPECT_TRUE(TaskList::IsDone(16));
    EXPECT_TRUE(GetSceneBool(L"isPaperRemoved", false));
    Seconds(0.6f);
    EXPECT_EQ(Alpha(kNote), 0);
    EXPECT_EQ(Alpha("TEXT1"), 0);

    // With the note gone, an empty-hand click only remarks that the crystal is wanted.
    ClickAt(640, 300);
    EXPECT_EQ(Remark(), L"TT_CH3_SECRET_ROOM_NECKLACE_MG_CH3_NECKLASE_CRYSTALL");
    Seconds(1);

    Hold(L"CH3-DUNGEON-KEY");
    ClickAt(640, 300);
    EXPECT_TRUE(IsWrongItemBubble());
    PutBack();
    Seconds(1);

    Hold(kCrystalItem, 0);
    ClickAt(640, 300);
    EXPECT_TRUE(Task(361));
    EXPECT_EQ(State(), 0);
    EXPECT_EQ(Scene().GetApplyObj(), nullptr);
    EXPECT_EQ(panel.GetHeldItem(), L"NOTHING");
    EXPECT_FALSE(panel.HasItem(kCrystalItem));
    // Input stays locked while the cover fades and comes back after a second, when the first
    // selection works.
    EXPECT_EQ(Scene().GetMouseLayer(), 1);
    Seconds(1.0f);
    EXPECT_EQ(Alpha(kCover), 0);
    EXPECT_EQ(Alpha("CH3-Secret-room-necklaceMG_crystal_f"), 0);
    EXPECT_EQ(Scene().GetMouseLayer(), 0);
    ClickCrystal(Model().CrystalAt(1, 1)->mId);
    EXPECT_EQ(Model().GetFirst(), Model().CrystalAt(1, 1)->mId);
}

TEST_F(NecklaceMGTest, APartlyCollectedCrystalIsTheWrongItemAndTheWayBackWorksOverTheHotSpot) {
    // The note is marked taken before entry, so the count of parts is the only reason left for a
    // refusal.
    SetPuzzleBool(L"isPaperRemoved", true);
    Enter();
    InventoryPanel &panel = *Scene().GetInventoryPanel();
    Hold(kCrystalItem, 3);
    ASSERT_FALSE(panel.IsItemComplete(kCrystalItem));
    ClickAt(640, 300);
    EXPECT_TRUE(IsWrongItemBubble());
    EXPECT_EQ(State(), 2);
    // A refused item keeps its count of three.
    EXPECT_EQ(panel.GetItemCount(kCrystalItem), 3);
    PutBack();

    const MotionCatcherTeleport *back = Scene().GetBackCatcher();
    ASSERT_NE(back, nullptr);
    ClickAt(back->GetX(), back->GetY());
    ExpectLeftFor(kParent, 2);
}

TEST_F(NecklaceMGTest, TheBoardSolvedWithTheMouseOpensTheNecklaceAndTheKeyAndNecklaceAreTaken) {
    // State 0 enters straight into play, past the note and the crystal.
    SetState(0);
    Enter();
    ExpectCrystalsDrawn();
    ASSERT_NO_FATAL_FAILURE(SolveByClicks());
    EXPECT_EQ(State(), 4);
    // Right after the last move two crystals remain, because the opening has not run yet.
    EXPECT_EQ(Model().GetCrystals().size(), 2u);
    EXPECT_EQ(Scene().GetMouseLayer(), 1);
    EXPECT_FALSE(CatcherOn("CATHCER_KEY"));
    Seconds(1.5f);
    // The opening: the halves gone, the board emptied, the key offered.
    EXPECT_EQ(Alpha(kPart), 0);
    EXPECT_TRUE(Model().GetCrystals().empty());
    EXPECT_TRUE(Scene().GetBlockers().empty());
    EXPECT_TRUE(CatcherOn("CATHCER_KEY"));
    EXPECT_FALSE(CatcherOn("CATHCER_GEMS"));
    DismissCongratulation();

    // The key and the necklace are clicked at their own points; 4 s after the key, input must be
    // back before the necklace is taken.
    ClickAt(640, 310);
    EXPECT_TRUE(Task(363));
    EXPECT_TRUE(GetSceneBool(L"isKeyTaken", false));
    EXPECT_TRUE(GetGameBool(L"is_SecretRoomNecklaceMG_KeyTaken", false));
    EXPECT_EQ(Alpha(kKey), 0);
    EXPECT_FALSE(CatcherOn("CATHCER_KEY"));
    EXPECT_TRUE(CatcherOn("CATHCER_GEMS"));
    Seconds(4);
    ASSERT_EQ(Scene().GetMouseLayer(), 0);

    ClickAt(400, 200);
    EXPECT_TRUE(Task(362));
    EXPECT_TRUE(GetSceneBool(L"isGemsTaken", false));
    Seconds(0.1f);
    // Taking the necklace finishes the puzzle (state 1), and both items then stand in the parent
    // scene's inventory.
    EXPECT_EQ(State(), 1);
    ExpectLeftFor(kParent, 3);
    auto *parent = dynamic_cast<KeySceneBase *>(Current());
    ASSERT_NE(parent, nullptr);
    EXPECT_TRUE(parent->GetInventoryPanel()->HasItem(L"CH3-DUNGEON-KEY"));
    EXPECT_TRUE(parent->GetInventoryPanel()->HasItem(L"CH3-VILLIAIN-NECKLACE"));
}

TEST_F(NecklaceMGTest, ClicksSelectUnselectDropAcrossSizesAndASwapWithoutAMergeGoesBack) {
    SetState(0);
    Enter();
    // These crystals are both green at the start, so swapping them merges nothing.
    const int a = Model().CrystalAt(1, 1)->mId, b = Model().CrystalAt(7, 7)->mId;

    ClickCrystal(a);
    EXPECT_EQ(Model().GetFirst(), a);
    EXPECT_TRUE(Scene().FindCrystal(a)->IsGlow());
    ClickCrystal(a);
    EXPECT_EQ(Model().GetFirst(), Board::kNone);
    EXPECT_FALSE(Scene().FindCrystal(a)->IsSelected());

    // Both green: the swap merges nothing and is put back; the first crystal is no longer highlighted.
    ClickCrystal(a);
    ClickCrystal(b);
    EXPECT_EQ(Scene().GetMouseLayer(), 1);
    // The model takes the swap at once; after 1.1 s it is put back, and input returns about half a
    // second later.
    EXPECT_EQ(Model().CrystalAt(7, 7)->mId, a);
    EXPECT_TRUE(Scene().FindCrystal(a)->IsMoving());
    Seconds(1.1f);
    EXPECT_EQ(Scene().GetMouseLayer(), 1);
    EXPECT_EQ(Model().CrystalAt(7, 7)->mId, b);
    Seconds(0.5f);
    EXPECT_EQ(Scene().GetMouseLayer(), 0);
    EXPECT_FLOAT_EQ(Scene().FindCrystal(a)->GetX(), Board::CellPoint(1, 1).mX);
    EXPECT_FLOAT_EQ(Scene().FindCrystal(b)->GetY(), Board::CellPoint(7, 7).mY);
    EXPECT_FALSE(Scene().FindCrystal(a)->IsSelected());
    EXPECT_EQ(Model().GetFirst(), Board::kNone);
    // The stored cell keeps its value, so the swap that was put back is not saved.
    EXPECT_EQ(GetSceneInt(L"obj_1_1", -1), 2);

    // A medium crystal and a little one: both selections drop and nothing moves.
    ASSERT_NO_FATAL_FAILURE(PlayFirstMove());
    // After one solver move the board's last crystal is medium and its first is little; both are
    // asserted before the mixed pair is clicked.
    const int medium = Model().GetCrystals().back().mId, little = Model().GetCrystals().front().mId;
    ASSERT_EQ(Board::SizeClassOf(Model().Find(medium)->mValue), 2);
    ASSERT_EQ(Board::SizeClassOf(Model().Find(little)->mValue), 1);
    // The medium crystal's place is kept to check after 0.6 s that the dropped selection moved
    // nothing.
    const FPoint mediumAt = {Scene().FindCrystal(medium)->GetX(), Scene().FindCrystal(medium)->GetY()};
    ClickCrystal(medium);
    ClickCrystal(little);
    EXPECT_EQ(Model().GetFirst(), Board::kNone);
    EXPECT_EQ(Model().GetSecond(), Board::kNone);
    EXPECT_FALSE(Scene().FindCrystal(medium)->IsSelected());
    EXPECT_EQ(Scene().GetMouseLayer(), 0);
    Seconds(0.6f);
    EXPECT_FLOAT_EQ(Scene().FindCrystal(medium)->GetX(), mediumAt.mX);
}

TEST_F(NecklaceMGTest, EachSeparatorShowsTheMiddleOfItsBarBetweenTheTwoCellPointsAndTurnsTowardsTheSecond) {
    SetState(0);
    Enter();
    const std::vector<Puzzle::Blocker *> &blockers = Scene().GetBlockers();
    ASSERT_EQ(blockers.size(), Model().GetSeparators().size());
    struct Case {
        const char *what;
        Board::Separator separator;
        float length, degrees;
    } cases[] = {
        {"down a column", {0, 0, 0, 1}, 75, 90},
        {"up a column", {0, 1, 0, 0}, 75, -90},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const auto &separators = Model().GetSeparators();
        const auto found = std::find(separators.begin(), separators.end(), c.separator);
        ASSERT_NE(found, separators.end());
        // Blockers are built in the order of the board's separators, so the same index finds the
        // drawn bar.
        const Puzzle::Blocker *blocker = blockers[size_t(found - separators.begin())];
        const FPoint from = Board::CellPoint(c.separator.mColumn, c.separator.mRow);
        const FPoint to = Board::CellPoint(c.separator.mToColumn, c.separator.mToRow);
        EXPECT_FLOAT_EQ(blocker->GetX(), (from.mX + to.mX) / 2);
        EXPECT_FLOAT_EQ(blocker->GetY(), (from.mY + to.mY) / 2);
        // The whole bar image is 892 wide; only a 75-wide middle strip shows. That gives a span of
        // 75/892, about 0.0841, and since u0 = 1 - u1 the strip is centred: u0 is about 0.458 and
        // u1 about 0.542.
        EXPECT_FLOAT_EQ(blocker->GetWidth(), 892);
        EXPECT_NEAR(blocker->GetRotation(), c.degrees, 0.01);
        float u0 = 0, v0 = 0, u1 = 0, v1 = 0;
        blocker->GetUVRect(u0, v0, u1, v1);
        EXPECT_NEAR((u1 - u0) * 892, c.length, 0.01);
        EXPECT_NEAR(u0, 1 - u1, 1e-6);
        EXPECT_EQ(blocker->GetLayer(), 22);
    }
}

TEST_F(NecklaceMGTest, ABoardLeftMidWayIsReadBackOnTheNextVisit) {
    SetState(0);
    Enter();
    const std::vector<Necklace::Move> moves = Necklace::Solve(Model());
    ASSERT_GE(moves.size(), 2u);
    ASSERT_NO_FATAL_FAILURE(PlayMove(moves[0]));
    ASSERT_NO_FATAL_FAILURE(PlayMove(moves[1]));
    const std::vector<int> cells = Necklace::Cells(Model());
    // Fewer than sixteen crystals proves a merge happened, so the reload has a changed board to
    // read back.
    ASSERT_LT(Model().GetCrystals().size(), 16u);

    // Entering again reloads the scene from what was stored.
    Enter();
    EXPECT_EQ(Necklace::Cells(Model()), cells);
    ExpectCrystalsDrawn();
    EXPECT_EQ(Scene().GetBlockers().size(), Model().GetSeparators().size());
    EXPECT_EQ(Alpha(kCover), 0);
}

TEST_F(NecklaceMGTest, AResetWhileACrystalIsSelectedBringsBackTheSixteenAndTheNextClickSelectsAfresh) {
    SetState(0);
    Enter();
    ASSERT_NO_FATAL_FAILURE(PlayFirstMove());
    const int selected = Model().GetCrystals().back().mId;
    ClickCrystal(selected);
    ASSERT_EQ(Model().GetFirst(), selected);

    // The reset locks input, clears the selection, brings back all sixteen crystals and stores the
    // start layout again; input returns after 0.6 s.
    Scene().ResetGame();
    EXPECT_EQ(Scene().GetMouseLayer(), 1);
    EXPECT_EQ(Model().GetFirst(), Board::kNone);
    EXPECT_EQ(Model().GetCrystals().size(), 16u);
    ExpectStartLayoutStored();
    Seconds(0.6f);
    EXPECT_EQ(Scene().GetMouseLayer(), 0);
    ExpectCrystalsDrawn();

    const int next = Model().CrystalAt(1, 1)->mId;
    ClickCrystal(next);
    EXPECT_EQ(Model().GetFirst(), next);
    EXPECT_EQ(State(), 0);
}

TEST_F(NecklaceMGTest, ASkipOpensTheNecklaceWithoutTheItemTasks) {
    SetState(0);
    Enter();
    // Four parts make the item complete; it stays complete after the skip, which neither takes it
    // nor sets tasks 360 and 361.
    for (int part = 0; part < 4; ++part)
        Scene().GetInventoryPanel()->AddItemAtOnce(kCrystalItem);
    Scene().SkipGame();
    EXPECT_EQ(State(), 4);
    EXPECT_TRUE(GetSceneBool(L"Is_Skip_This_MG___ACHIEVE", false));
    EXPECT_EQ(Scene().GetMouseLayer(), 1);
    Seconds(1.0f);
    EXPECT_TRUE(Model().GetCrystals().empty());
    EXPECT_EQ(Alpha(kPart), 0);
    EXPECT_TRUE(CatcherOn("CATHCER_KEY"));
    EXPECT_EQ(Scene().GetMouseLayer(), 0);
    EXPECT_FALSE(Task(360));
    EXPECT_FALSE(Task(361));
    EXPECT_TRUE(Scene().GetInventoryPanel()->IsItemComplete(kCrystalItem));
}

TEST_F(NecklaceMGTest, EnteringAnOpenedNecklaceOffersWhatIsLeftAndAFinishedOneLeaves) {
    struct Case {
        const char *what;
        int state;
        bool keyTaken, gemsTaken;
        bool keyOn, gemsOn, leaves;
        bool card;  // the first solved puzzle met shows its achievement
    } cases[] = {
        {"opened, nothing taken", 4, false, false, true, false, false, true},
        {"opened, the key taken", 4, true, false, false, true, false, false},
        {"opened, both taken", 4, true, true, false, false, true, false},
        {"done", 1, true, true, false, false, true, false},
    };
    // The cases run in order in one test, so only the first meets the congratulation card.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        SetState(c.state);
        SetPuzzleBool(L"isKeyTaken", c.keyTaken);
        SetPuzzleBool(L"isGemsTaken", c.gemsTaken);
        // Cases that leave are read at 0.1 s, before the hand-over ends; the others wait 0.7 s for
        // the scene to settle.
        Enter(c.leaves ? 0.1f : 0.7f);
        EXPECT_EQ(CatcherOn("CATHCER_KEY"), c.keyOn);
        EXPECT_EQ(CatcherOn("CATHCER_GEMS"), c.gemsOn);
        // With both items taken, whether opened or done, entry locks input and hands back to the
        // parent.
        if (c.leaves) {
            EXPECT_EQ(Scene().GetMouseLayer(), 1);
            ExpectLeftFor(kParent, 1.5f);
            continue;
        }
        if (c.card)
            DismissCongratulation();
        EXPECT_EQ(Alpha(kPart), 0);
        // The key stays shown (255) until it is taken.
        EXPECT_EQ(Alpha(kKey), c.keyTaken ? 0 : 255);
        EXPECT_TRUE(Model().GetCrystals().empty());
        EXPECT_EQ(Scene().GetMouseLayer(), 0);
    }
}

TEST_F(NecklaceMGTest, TheReplaysNoteFlagTakesTheNoteAwayWithoutItsTask) {
    // This flag is not under the puzzle's prefix; on entry it sets the scene's own isPaperRemoved
    // and hides the note without task 360.
    SetGameBool(L"isPaperRemoved_MG", true);
    Enter();
    EXPECT_TRUE(GetSceneBool(L"isPaperRemoved", false));
    EXPECT_EQ(Alpha(kNote), 0);
    EXPECT_EQ(Alpha("TEXT1"), 0);
    EXPECT_FALSE(Task(360));
    ClickAt(640, 300);
    EXPECT_EQ(Remark(), L"TT_CH3_SECRET_ROOM_NECKLACE_MG_CH3_NECKLASE_CRYSTALL");
    EXPECT_FALSE(Task(360));
}

TEST_F(NecklaceMGTest, TheReplayStartsFromTheStartLayoutAndLeavesWithoutTheOpening) {
    struct Case {
        const char *what;
        bool skip;
    };
    // Each pass starts a fresh replay, so the skipped run does not follow the solved one's board.
    for (const Case &c : {Case{"solved", false}, Case{"skipped", true}}) {
        SCOPED_TRACE(c.what);
        StartReplay();
        SetPuzzleInt(L"obj_1_1", 0);  // a board left mid-way is not what the replay shows
        SetPuzzleInt(L"obj_4_1", 4);
        Enter();
        // The replay ignores the planted cells and shows the default board's start layout.
        EXPECT_EQ(Necklace::Cells(Model()), Necklace::Cells(Board()));
        if (c.skip)
            Scene().SkipGame();
        else
            ASSERT_NO_FATAL_FAILURE(SolveByClicks());
        // A solved replay reaches state 1 within half a second while the part stays drawn, so no
        // opening is played.
        if (!c.skip) {
            Seconds(0.5f);
            EXPECT_EQ(State(), 1);
            EXPECT_EQ(Alpha(kPart), 255);
        }
        EXPECT_FALSE(Task(362));
        // Neither the solved nor the skipped replay sets the necklace task, and both leave the
        // scene.
        ExpectLeft(4);
    }
}

}  // namespace NecklaceMGTests
