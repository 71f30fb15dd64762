// The diamond trap played in the game: the hot spot waiting for the new mirror (an empty hand, a wrong item, the
// mirror), mirrors moved by press, drag and release before and after it, the solution played with the mouse to
// the bolts and the way back to the room, a reload mid-board, a damaged saved layout, reset, skip, a solved trap
// entered again and the replay in slot 3.
#include "MiniGameFixture.h"
#include "game/content/minigames/CH3_Secret_room_DiamondTrapMG.h"
#include "objects/SceneLightMap.h"
#include "walkthrough/DiamondTrapSolver.h"

namespace DiamondTrapMGTests {

using namespace Vesk;

namespace {

using Puzzle = CH3_Secret_room_DiamondTrapMG;
using Layout = DiamondTrapLayout;
using Rays = DiamondTrapRays;
using Cell = Layout::Cell;
using Move = PuzzleSolving::DiamondTrapMove;

const char kParent[] = "CH3-SecretRoom";
const char kBroken[] = "CH3-Secret-room-MG-DiamondTrapMG_broken-mirror_f";
const wchar_t kMirrorItem[] = L"CH3-MIRROR";

class DiamondTrapMGTest : public MiniGame::MiniGameTest<Puzzle> {
protected:
    // The key given to MiniGameTest is the prefix that Stored builds its saved-cell names from, as
    // in mKey + "_x_ChipPos_2".
    DiamondTrapMGTest() : MiniGameTest("CH3-Secret-room-DiamondTrapMG") {}

    Puzzle::Board &Board() { return *Scene().GetBoard(); }
    const Layout &Model() { return Board().GetLayout(); }
    const Rays &Beams() { return Board().GetRays(); }
    // Colours are listed top, middle, bottom. The start layout reads blue, red, green, and the win
    // reads red, green, blue.
    std::vector<int> Receivers() {
        return {Beams().GetColour(Layout::kTopReceiver), Beams().GetColour(Layout::kMiddleReceiver),
                Beams().GetColour(Layout::kBottomReceiver)};
    }
    // Reads the saved column ("x") or row ("y") of one mirror, or -1 when nothing has been saved
    // under that name.
    int Stored(const char *axis, int mirror) {
        return GetGameInt(WidenString(FormatString("%s_%s_ChipPos_%d", mKey.c_str(), axis, mirror)), -1);
    }

    // One move by the mouse, the snap and the mouse's return waited for.
    void Play(const Move &move) {
        // The press and drag points come from the model's current cell, so the stroke is worked
        // out before the drag moves anything.
        const PuzzleSolving::DiamondTrapStroke stroke = PuzzleSolving::DiamondTrapStrokeOf(Model(), move);
        DragFromTo(stroke.mPress.mX, stroke.mPress.mY, stroke.mDrag.mX, stroke.mDrag.mY);
        // 0.4 s covers the snap to the cell. The drag test sees the mouse layer still at 1 right
        // after release and back to 0 after 0.4 s.
        Seconds(0.4f);
    }
    void PlayAll(const std::vector<Move> &moves) {
        for (const Move &move : moves) {
            SCOPED_TRACE(testing::Message() << "mirror " << move.mMirror << " axis " << move.mAxis);
            const Cell before = Model().GetCell(move.mMirror);
            Play(move);
            // Every move in a solution must change its mirror's cell. Because ASSERT only leaves
            // this helper, callers check HasFatalFailure afterwards.
            ASSERT_FALSE(Model().GetCell(move.mMirror) == before);
        }
    }
    // The mirror from the bar set into the hot spot.
    void SetInTheMirror() {
        // With the mirror held, a click on the hot spot sets it in: the state goes from 2
        // (waiting) to 0 (playing).
        Hold(kMirrorItem);
        ClickAt(640, 300);
        ASSERT_EQ(State(), 0);
        // 0.6 s lets the broken mirror fade to 0 and mirror 3 come up to 255, as checked in the
        // hot-spot test.
        Seconds(0.6f);
    }
    // Every movable mirror drawn on its cell's centre, every one the board has.
    void ExpectMirrorsOnTheirCells() {
        for (int mirror = 0; mirror < Layout::kMovable; ++mirror) {
            SCOPED_TRACE(mirror);
            // A snapped mirror sits within 0.5 of its cell's centre. Its saved x and y must be the
            // model's column and row.
            const FPoint centre = Layout::GetCellPos(Model().GetCell(mirror));
            EXPECT_NEAR(Board().GetMirror(mirror)->GetX(), centre.mX, 0.5f);
            EXPECT_NEAR(Board().GetMirror(mirror)->GetY(), centre.mY, 0.5f);
            EXPECT_EQ(Stored("x", mirror), Model().GetCell(mirror).mColumn);
            EXPECT_EQ(Stored("y", mirror), Model().GetCell(mirror).mRow);
        }
    }
    // A lit mirror that can step into a free cell, putting a colour wrong, and back.
    std::pair<Move, Move> StepAwayAndBack() {
        // Each pair is indexed like steps below: up is row - 1, down row + 1, left column - 1,
        // right column + 1. The second entry is the move that undoes the first.
        const std::pair<int, int> ways[] = {{Layout::kUp, Layout::kDown},
                                            {Layout::kDown, Layout::kUp},
                                            {Layout::kLeft, Layout::kRight},
                                            {Layout::kRight, Layout::kLeft}};
        for (int mirror = 0; mirror < Layout::kMovable; ++mirror) {
            // Mirrors with a hidden glow carry no beam, so moving them cannot put a colour wrong.
            if (Beams().GetGlow(mirror) == Rays::kGlowHidden)
                continue;
            const Cell at = Model().GetCell(mirror);
            const Cell steps[] = {{at.mColumn, at.mRow - 1}, {at.mColumn, at.mRow + 1}, {at.mColumn - 1, at.mRow},
                                  {at.mColumn + 1, at.mRow}};
            for (int k = 0; k < 4; ++k) {
                // Only a free cell can be stepped into.
                if (!Model().IsCellFree(steps[k].mColumn, steps[k].mRow))
                    continue;
                // Some steps keep the colours right (through a corner relay): not those.
                Layout aside = Model();
                Rays beams;
                PuzzleSolving::PlayDiamondTrapMove(aside, {mirror, ways[k].first});
                beams.RebuildRays(aside);
                if (!beams.CheckWin())
                    return {{mirror, ways[k].first}, {mirror, ways[k].second}};
            }
        }
        // Returns a default pair with the failure recorded, so the caller goes on but the test
        // fails.
        ADD_FAILURE() << "no lit mirror can step aside and spoil the colours";
        return {};
    }
};

}  // namespace

TEST_F(DiamondTrapMGTest, TheFirstVisitWaitsForTheMirrorWithTheBeamsOfTheStartLayout) {
    Enter();
    EXPECT_EQ(State(), 2);
    // The hot spot exists and blocks the mouse until the mirror is set in.
    ASSERT_NE(Scene().GetApplyObj(), nullptr);
    EXPECT_TRUE(Scene().GetApplyObj()->IsMouseBlocker());
    EXPECT_EQ(Alpha(kBroken), 255);
    // Mirror 3 is the new mirror's place. It stays hidden while the broken one shows.
    EXPECT_EQ(Board().GetMirror(3)->GetAlpha(), 0);
    for (int mirror = 0; mirror < Layout::kMovable; ++mirror) {
        EXPECT_EQ(Stored("x", mirror), Layout::StartOf(mirror).mColumn) << mirror;
        EXPECT_EQ(Stored("y", mirror), Layout::StartOf(mirror).mRow) << mirror;
        // Not yet on the cells' centres: where the trap was left by its maker.
        EXPECT_EQ(Board().GetMirror(mirror)->GetX(), Layout::StartPosOf(mirror).mX) << mirror;
    }
    EXPECT_EQ(Receivers(), (std::vector<int>{Rays::kBlue, Rays::kRed, Rays::kGreen}));
    ASSERT_EQ(Board().GetRaySprites().size(), 3u);
    for (const Puzzle::Ray &ray : Board().GetRaySprites()) {
        ASSERT_NE(ray.GetBody(), nullptr);
        EXPECT_EQ(ray.GetLayer(), 10);
        EXPECT_EQ(ray.GetBody()->GetAlpha(), 255);
        EXPECT_TRUE(ray.GetGlowA()->IsAdditive());
        EXPECT_EQ(ray.GetGlowA()->GetParent(), ray.GetBody());
    }
    EXPECT_EQ(Board().GetMirror(0)->GetLayer(), 10);
    EXPECT_EQ(Board().GetMirror(0)->GetGlowLight()->GetAlpha(), 0);
}

TEST_F(DiamondTrapMGTest, TheHotSpotTakesOnlyTheMirrorAndTheMirrorStartsPlay) {
    Enter();
    // An empty hand gives a remark, and a wrong item gives a bubble while the item stays in the
    // bar and the state stays 2.
    ClickAt(640, 300);
    EXPECT_EQ(Remark(), L"BB_CH3_Secret_room_DiamondTrapMG_MIRROR_MUST_BE_USED_HERE");
    Hold(L"CH1-SWORD");
    ClickAt(640, 300);
    EXPECT_TRUE(IsWrongItemBubble());
    EXPECT_TRUE(Scene().GetInventoryPanel()->HasItem(L"CH1-SWORD"));
    EXPECT_EQ(State(), 2);
    PutBack();

    // Pressed on the broken mirror itself, where the new one belongs.
    Hold(kMirrorItem);
    // A click right on the broken mirror's start position counts as using the hot spot, not as
    // taking mirror 3.
    const FPoint broken = Layout::StartPosOf(3);
    ClickAt(broken.mX, broken.mY);
    EXPECT_EQ(State(), 0);
    // Setting the mirror in marks task 358 only. Task 359 comes with the solve, and the skip test
    // sets it without 358.
    EXPECT_TRUE(Task(358));
    EXPECT_FALSE(Task(359));
    EXPECT_FALSE(Scene().GetInventoryPanel()->HasItem(kMirrorItem));
    EXPECT_EQ(Scene().GetApplyObj(), nullptr);
    EXPECT_EQ(Model().GetHeld(), Layout::kNone);
    Seconds(0.6f);
    EXPECT_EQ(Alpha(kBroken), 0);
    EXPECT_EQ(Board().GetMirror(3)->GetAlpha(), 255);
}

TEST_F(DiamondTrapMGTest, AMirrorIsTakenDraggedAndSnappedOntoTheNearerCell) {
    Enter();
    SetInTheMirror();
    Puzzle::Mirror &mirror = *Board().GetMirror(7);
    const FPoint start = Layout::StartPosOf(7);
    // Mirror 7 is pressed 8 units right of its start, and one frame is run so the press is
    // handled.
    MoveTo(start.mX + 8, start.mY);
    float px = 0, py = 0;
    Scene().SceneToScreen(start.mX + 8, start.mY, false, px, py);
    mDriver.MouseDown(int(px), int(py));
    mDriver.RunFrames(1, 10, false);
    // Held: see-through, the others out of reach, the beams rebuilt without it.
    EXPECT_EQ(Model().GetHeld(), 7);
    // The mirror is held on the rightward axis and drawn at alpha 125. Only mirror 7 keeps taking
    // the mouse.
    EXPECT_EQ(Model().GetAxis(), Layout::kRight);
    EXPECT_EQ(mirror.GetAlpha(), 125);
    for (int other = 0; other < Layout::kMovable; ++other)
        EXPECT_EQ(Board().GetMirror(other)->IsMouseEnabled(), other == 7) << other;
    // The axis locks movement to x: the 30 units down are dropped, and x follows the mouse 40
    // units along.
    MoveTo(start.mX + 40, start.mY + 30);
    EXPECT_NEAR(mirror.GetX(), start.mX + 40, 0.5f);
    EXPECT_EQ(mirror.GetY(), start.mY);
    Scene().SceneToScreen(start.mX + 40, start.mY + 30, false, px, py);
    mDriver.MouseUp(int(px), int(py));
    mDriver.RunFrames(1, 10, false);
    // Nearer the start than the next cell: back where it was, which is its cell.
    EXPECT_EQ(Model().GetHeld(), Layout::kNone);
    EXPECT_EQ(Model().GetCell(7), (Cell{1, 4}));
    EXPECT_EQ(Scene().GetMouseLayer(), 1);
    Seconds(0.4f);
    EXPECT_EQ(Scene().GetMouseLayer(), 0);
    EXPECT_EQ(mirror.GetAlpha(), 255);
    EXPECT_EQ(mirror.GetX(), start.mX);
    for (int other = 0; other < Layout::kMovable; ++other)
        EXPECT_TRUE(Board().GetMirror(other)->IsMouseEnabled()) << other;

    // Past half way: onto the next cell, and saved.
    Play({7, Layout::kRight});
    EXPECT_EQ(Model().GetCell(7), (Cell{2, 4}));
    EXPECT_EQ(Stored("x", 7), 2);
    EXPECT_NEAR(mirror.GetX(), Layout::GetCellPos(2, 4).mX, 0.5f);
}

TEST_F(DiamondTrapMGTest, MirrorsMovedBeforeTheMirrorIsInNeverOpenTheTrap) {
    Enter();
    // The solution is played while the hot spot still waits. Right colours alone open nothing
    // then: the state stays 2 and the hot spot stays.
    const std::vector<Move> solution = PuzzleSolving::DiamondTrapSolution(Model());
    ASSERT_FALSE(solution.empty());
    PlayAll(solution);
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_TRUE(Beams().CheckWin());
    EXPECT_EQ(State(), 2);
    EXPECT_FALSE(Task(358));
    EXPECT_FALSE(Task(359));
    EXPECT_NE(Scene().GetApplyObj(), nullptr);

    // With the mirror in, the next drop that leaves the colours right opens it.
    SetInTheMirror();
    // Setting the mirror in over a winning layout does not open the trap either. Only the next
    // drop that leaves the colours right does.
    EXPECT_EQ(State(), 0);
    const auto [away, back] = StepAwayAndBack();
    Play(away);
    EXPECT_EQ(State(), 0);
    EXPECT_FALSE(Beams().CheckWin());
    Play(back);
    EXPECT_EQ(State(), 1);
    EXPECT_TRUE(Task(359));
}

TEST_F(DiamondTrapMGTest, TheSolutionPlayedWithTheMouseOpensTheBoltsAndLeadsBackToTheRoom) {
    Enter();
    SetInTheMirror();
    const std::vector<Move> solution = PuzzleSolving::DiamondTrapSolution(Model());
    ASSERT_FALSE(solution.empty());
    // The last move is a bare drag without Play's wait, so state 1 and task 359 are checked at the
    // moment of release.
    const std::vector<Move> allButLast(solution.begin(), solution.end() - 1);
    PlayAll(allButLast);
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(State(), 0);
    const PuzzleSolving::DiamondTrapStroke stroke = PuzzleSolving::DiamondTrapStrokeOf(Model(), solution.back());
    DragFromTo(stroke.mPress.mX, stroke.mPress.mY, stroke.mDrag.mX, stroke.mDrag.mY);
    EXPECT_EQ(State(), 1);
    EXPECT_TRUE(Task(359));
    EXPECT_EQ(Receivers(), (std::vector<int>{Rays::kRed, Rays::kGreen, Rays::kBlue}));
    EXPECT_EQ(Scene().GetMouseLayer(), 1);
    // The bolt's x is taken before it starts to slide.
    const float boltX = Scene().FindObject("CH3-Secret-room-DiamondTrapMG_bolt-to-red-1_f")->GetX();
    // By 1.1 s the beams are gone and every glow, fixed mirrors included (kMirrors, not kMovable),
    // is at 0.
    Seconds(1.1f);
    EXPECT_TRUE(Board().GetRaySprites().empty());
    for (int mirror = 0; mirror < Layout::kMirrors; ++mirror)
        EXPECT_EQ(Board().GetMirror(mirror)->GetGlowLight()->GetAlpha(), 0) << mirror;
    // At 2.95 s the bolts have slid about 0.95 s, roughly 95 to 96 units, within the tolerance of
    // 2.
    Seconds(1.85f);  // the bolts slide from 2 s on, 100 units a second
    EXPECT_NEAR(Scene().FindObject("CH3-Secret-room-DiamondTrapMG_bolt-to-red-1_f")->GetX(), boltX - 96, 2);
    EXPECT_EQ(Scene().GetMouseLayer(), 1);
    ExpectLeftFor(kParent, 4);
}

TEST_F(DiamondTrapMGTest, AReloadPutsTheMirrorsOnTheirSavedCellsAndRebuildsTheBeams) {
    Enter();
    SetInTheMirror();
    // Green turned up and out of the board.
    for (const Move &move : {Move{7, Layout::kRight}, Move{7, Layout::kRight}, Move{7, Layout::kUp}})
        Play(move);
    const std::vector<Cell> before = [&] {
        std::vector<Cell> cells;
        for (int mirror = 0; mirror < Layout::kMovable; ++mirror)
            cells.push_back(Model().GetCell(mirror));
        return cells;
    }();
    const std::vector<int> receivers = Receivers();
    ASSERT_EQ(receivers, (std::vector<int>{Rays::kBlue, Rays::kRed, Rays::kNoColour}));
    // Entering again reloads the cells from the saved values.
    Enter();
    EXPECT_EQ(State(), 0);
    for (int mirror = 0; mirror < Layout::kMovable; ++mirror)
        EXPECT_EQ(Model().GetCell(mirror), before[size_t(mirror)]) << mirror;
    ExpectMirrorsOnTheirCells();
    EXPECT_EQ(Receivers(), receivers);
    // One ray sprite is drawn for each beam segment.
    EXPECT_EQ(Board().GetRaySprites().size(), Beams().GetRays().size());
    EXPECT_EQ(Board().GetMirror(3)->GetAlpha(), 255);
    EXPECT_EQ(Alpha(kBroken), 0);
}

TEST_F(DiamondTrapMGTest, ADamagedSavedLayoutIsRefusedAndTheMirrorsStartAgain) {
    Enter();
    SetInTheMirror();
    Play({7, Layout::kRight});
    // A saved column of 7 for mirror 2 is refused and logged. All mirrors, not only mirror 2, go
    // back to their start cells.
    SetGameInt(WidenString(mKey + "_x_ChipPos_2"), 7);
    Enter();
    EXPECT_GT(LogLinesWith("DiamondTrapLayout: stored cell (7, 1) of chip 2"), 0);
    for (int mirror = 0; mirror < Layout::kMovable; ++mirror)
        EXPECT_EQ(Model().GetCell(mirror), Layout::StartOf(mirror)) << mirror;
    EXPECT_EQ(Receivers(), (std::vector<int>{Rays::kBlue, Rays::kRed, Rays::kGreen}));
}

TEST_F(DiamondTrapMGTest, AResetSendsEveryMirrorBackToItsStartCell) {
    Enter();
    SetInTheMirror();
    for (const Move &move : {Move{7, Layout::kRight}, Move{3, Layout::kDown}})
        Play(move);
    // A reset first holds the mouse back and clears the beams. A second reset in that window is
    // ignored.
    Scene().ResetGame();
    EXPECT_EQ(Scene().GetMouseLayer(), 1);
    EXPECT_TRUE(Board().GetRaySprites().empty());
    Scene().ResetGame();  // ignored while the mouse is held back
    Seconds(0.3f);
    // After 0.3 s the mirrors are back on their start cells with three beams, and the mouse is
    // freed after another 0.3 s.
    for (int mirror = 0; mirror < Layout::kMovable; ++mirror)
        EXPECT_EQ(Model().GetCell(mirror), Layout::StartOf(mirror)) << mirror;
    ExpectMirrorsOnTheirCells();
    EXPECT_EQ(Board().GetRaySprites().size(), 3u);
    Seconds(0.3f);
    EXPECT_EQ(Scene().GetMouseLayer(), 0);
    EXPECT_EQ(Board().GetMirror(7)->GetAlpha(), 255);
    EXPECT_EQ(State(), 0);
}

TEST_F(DiamondTrapMGTest, ASkipBeforeTheMirrorIsInOpensTheTrapAndKeepsTheMirror) {
    Enter();
    // The mirror is put in the bar at once. The skip solves the trap without using it, so task 358
    // stays unset and the item stays.
    Scene().GetInventoryPanel()->AddItemAtOnce(kMirrorItem);
    Scene().SkipGame();
    EXPECT_EQ(State(), 1);
    EXPECT_TRUE(Task(359));
    EXPECT_FALSE(Task(358));
    EXPECT_TRUE(Scene().GetInventoryPanel()->HasItem(kMirrorItem));
    EXPECT_EQ(Receivers(), (std::vector<int>{Rays::kRed, Rays::kGreen, Rays::kBlue}));
    EXPECT_EQ(Scene().GetMouseLayer(), 1);
    ExpectLeftFor(kParent, 4);
}

TEST_F(DiamondTrapMGTest, ASolvedTrapEnteredAgainLeavesAtOnce) {
    // With state 1 set before entering, the trap leaves for the room straight away.
    SetState(1);
    SwitchIn();
    ASSERT_EQ(CurrentKey(), mKey);
    EXPECT_EQ(Current()->GetMouseLayer(), 1);
    ExpectLeftFor(kParent, 4);
}

TEST_F(DiamondTrapMGTest, TheReplayInSlotThreeStartsFromTheStartAndIsSolvedAgain) {
    Enter();
    SetInTheMirror();
    Play({7, Layout::kRight});
    // The replay starts from state 0 with no hot spot, since the mirror counts as in, and from the
    // start cells even though mirror 7 had moved.
    SetState(1);
    StartReplay();
    Enter();
    EXPECT_EQ(State(), 0);
    EXPECT_EQ(Scene().GetApplyObj(), nullptr);
    for (int mirror = 0; mirror < Layout::kMovable; ++mirror)
        EXPECT_EQ(Model().GetCell(mirror), Layout::StartOf(mirror)) << mirror;
    PlayAll(PuzzleSolving::DiamondTrapSolution(Model()));
    EXPECT_EQ(State(), 1);
    ExpectLeft(5);
}

}  // namespace DiamondTrapMGTests
