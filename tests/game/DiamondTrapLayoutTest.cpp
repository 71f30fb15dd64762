// The diamond trap's board without a scene: which cells a mirror may enter, how a held mirror chooses its axis,
// follows, advances and goes back under the mouse, where a drop snaps it, the layout kept in the store (a damaged
// one refused), the reset, and a solution played through the moves.
#include <gtest/gtest.h>

#include <cstdlib>

#include "GuidanceFixture.h"
#include "core/Strings.h"
#include "game/content/minigames/DiamondTrapLayout.h"
#include "player/GameState.h"
#include "walkthrough/DiamondTrapSolver.h"

namespace DiamondTrapLayoutTests {

using namespace Vesk;

namespace {

using Layout = DiamondTrapLayout;
using Cell = Layout::Cell;

// The mirror alone in the middle of the board, all four neighbours free.
constexpr int kLone = 0;
// Column 4, row 2.
constexpr Cell kMiddle = {4, 2};

class DiamondTrapLayoutTest : public testing::Test {
protected:
    // Every stored value goes under this prefix, which is why the game-wide keys read back later
    // begin with it.
    void SetUp() override { SetScenePrefix("CH3-Secret-room-DiamondTrapMG"); }

    // Writes straight into the scene values that Load reads, without going through the layout, so
    // tests can set up layouts the layout itself would never make.
    static void Store(int mirror, Cell cell) {
        SetSceneInt(WidenString(FormatString("x_ChipPos_%d", mirror)), cell.mColumn);
        SetSceneInt(WidenString(FormatString("y_ChipPos_%d", mirror)), cell.mRow);
    }
    // The start layout with the mirror moved to the cell, loaded.
    static Layout With(int mirror, Cell cell) {
        // Saving the start layout first gives every other mirror its start cell, so only the one
        // overwritten differs.
        Layout().Save();
        Store(mirror, cell);
        Layout layout;
        EXPECT_TRUE(layout.Load());
        return layout;
    }
    // Also walks one cell beyond each edge, column -1 to kColumns and row -1 to kRows. Two equal
    // maps therefore agree on the outside cells as well.
    static std::vector<bool> FreeMap(const Layout &layout) {
        std::vector<bool> free;
        for (int column = -1; column <= Layout::kColumns; ++column)
            for (int row = -1; row <= Layout::kRows; ++row)
                free.push_back(layout.IsCellFree(column, row));
        return free;
    }
    static std::vector<Cell> Cells(const Layout &layout) {
        std::vector<Cell> cells;
        for (int mirror = 0; mirror < Layout::kMirrors; ++mirror)
            cells.push_back(layout.GetCell(mirror));
        return cells;
    }
    // Only the movable mirrors are checked.
    static void ExpectOnCellCentres(const Layout &layout) {
        for (int mirror = 0; mirror < Layout::kMovable; ++mirror) {
            SCOPED_TRACE(mirror);
            EXPECT_EQ(layout.GetPos(mirror), Layout::GetCellPos(layout.GetCell(mirror)));
        }
    }

    Guidance::PlayerStore mStore;
};

}  // namespace

TEST_F(DiamondTrapLayoutTest, OnlyEmptyCellsLeftOfTheRelaysAreFree) {
    const Layout layout;
    struct Case {
        const char *what;
        Cell cell;
        bool free;
    };
    const Case cases[] = {
        {"an empty cell", {3, 2}, true},
        {"an empty corner", {5, 4}, true},
        {"a movable mirror's start", {1, 3}, false},
        {"the blue source", {2, 1}, false},
        {"the green source", {2, 3}, false},
        {"column 6, empty", {6, 2}, false},
        {"a receiver", {7, 1}, false},
        {"left of the board", {-1, 2}, false},
        {"below the board", {3, 5}, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(layout.IsCellFree(c.cell.mColumn, c.cell.mRow), c.free);
    }
    // Marking column 6 or a cell off the board as free changes nothing: the map stays that of an
    // untouched layout.
    Layout changed;
    changed.SetCellFree(6, 2, true);
    changed.SetCellFree(-1, 0, true);
    changed.SetCellFree(3, 5, true);
    EXPECT_EQ(FreeMap(changed), FreeMap(layout));
    // Cells of column 6 sit apart from the grid; the others on it.
    EXPECT_EQ(Layout::GetCellPos(6, 0), FPoint(952.47f, 104));
    EXPECT_EQ(Layout::GetCellPos(6, 4), FPoint(964.71f, 572));
    EXPECT_EQ(Layout::GetCellPos(6, 2), FPoint(942, 342));
    EXPECT_EQ(Layout::GetCellPos(0, 0), FPoint(252, 112));
}

// Each case presses the mirror at an offset from its centre and checks the axis chosen. The cell
// it is taken from counts as free while it is held.
TEST_F(DiamondTrapLayoutTest, TheAxisIsTheFreeWayTheMouseWentFurthestTheFirstListedOnATie) {
    struct Case {
        const char *what;
        int mirror;
        Cell cell;
        float dx, dy;  // the mouse from the mirror's centre
        int axis;
    };
    const Case cases[] = {
        {"no way yet: down comes first", kLone, kMiddle, 0, 0, Layout::kDown},
        {"down and right alike: down", kLone, kMiddle, 10, 10, Layout::kDown},
        {"further right", kLone, kMiddle, 20, 10, Layout::kRight},
        {"up", kLone, kMiddle, 0, -10, Layout::kUp},
        {"up and left alike: up", kLone, kMiddle, -10, -10, Layout::kUp},
        {"further left", kLone, kMiddle, -20, -10, Layout::kLeft},
        {"the only free way, though the mouse went the other", 3, {1, 1}, 0, -30, Layout::kDown},
        {"right only: down is taken", 1, {1, 0}, 0, 30, Layout::kRight},
        {"boxed in", 0, {0, 0}, 30, 30, Layout::kNoAxis},
        {"a source is no way: down on the tie with up", kLone, {3, 2}, -30, 0, Layout::kDown},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        Layout layout = With(c.mirror, c.cell);
        const FPoint at = layout.GetPos(c.mirror);
        // Take returns true once the mirror is held, whether or not it can move.
        ASSERT_TRUE(layout.Take(c.mirror, at.mX + c.dx, at.mY + c.dy));
        EXPECT_EQ(layout.GetAxis(), c.axis);
        EXPECT_EQ(layout.GetStartPoint(), at);
        EXPECT_TRUE(layout.IsCellFree(c.cell.mColumn, c.cell.mRow));
        if (c.axis != Layout::kNoAxis) {
            // Dragged past the next point: advanced onto it.
            Layout moved = layout;
            const FPoint next = layout.GetNextPoint();
            // The mouse goes half a step past the next point along the axis, 1.5 steps from the
            // start.
            moved.Drag(next.mX + (next.mX - at.mX) / 2, next.mY + (next.mY - at.mY) / 2);
            EXPECT_EQ(moved.GetPos(c.mirror), layout.GetNextPoint());
            const Cell entered = moved.GetCell(c.mirror);
            EXPECT_EQ(Layout::GetCellPos(entered), next);
            // The cell entered is one step from the old one.
            EXPECT_EQ(std::abs(entered.mColumn - c.cell.mColumn) + std::abs(entered.mRow - c.cell.mRow), 1);
        }
    }
}

TEST_F(DiamondTrapLayoutTest, AHeldMirrorFollowsAdvancesOrGoesBackByItsAxis) {
    enum Outcome { kFollows, kAdvances, kGoesBack, kNothing };
    struct Case {
        const char *what;
        float dx, dy;  // the press from the centre, choosing the axis
        float to;      // the drag along the axis from the start point, after a first drag to 50 along it
        Outcome outcome;
    };
    // The step is 115. Leftward, both 0 and exactly -115 leave the mirror where the first drag put
    // it, and only -116 advances it. The other three ways follow at 0 and advance at exactly 115.
    const Case cases[] = {
        {"left: between the points", -5, 0, -80, kFollows},
        {"left: on the next point", -5, 0, -115, kNothing},
        {"left: on the start point", -5, 0, 0, kNothing},
        {"left: past the next point", -5, 0, -116, kAdvances},
        {"left: behind the start", -5, 0, 1, kGoesBack},
        {"right: on the start point", 5, 0, 0, kFollows},
        {"right: just short", 5, 0, 114, kFollows},
        {"right: on the next point", 5, 0, 115, kAdvances},
        {"right: behind the start", 5, 0, -1, kGoesBack},
        {"down: on the start point", 0, 5, 0, kFollows},
        {"down: on the next point", 0, 5, 115, kAdvances},
        {"down: behind the start", 0, 5, -1, kGoesBack},
        {"up: on the start point", 0, -5, 0, kFollows},
        {"up: just short", 0, -5, -114, kFollows},
        {"up: on the next point", 0, -5, -115, kAdvances},
        {"up: behind the start", 0, -5, 1, kGoesBack},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        Layout layout = With(kLone, kMiddle);
        const FPoint start = layout.GetPos(kLone);
        ASSERT_TRUE(layout.Take(kLone, start.mX + c.dx, start.mY + c.dy));
        const int axis = layout.GetAxis();
        const FPoint next = layout.GetNextPoint();
        // Every case offsets the press along one axis only, so at most one of wayX and wayY is
        // nonzero.
        const float wayX = c.dx > 0 ? 1.0f : c.dx < 0 ? -1.0f : 0.0f;
        const float wayY = c.dy > 0 ? 1.0f : c.dy < 0 ? -1.0f : 0.0f;
        const auto along = [&](float distance) {
            // The distance carries its own sign and is applied on the press's axis alone.
            return FPoint(start.mX + (wayX ? distance : 0), start.mY + (wayY ? distance : 0));
        };
        // Since only one way is nonzero, their sum is ±1, so halfway is 50 in the press's
        // direction: -50 for left.
        const FPoint halfway = along(50 * (wayX + wayY));
        layout.Drag(halfway.mX, halfway.mY);
        ASSERT_EQ(layout.GetPos(kLone), halfway);
        const FPoint mouse = along(c.to);
        layout.Drag(mouse.mX, mouse.mY);
        switch (c.outcome) {
        case kFollows:
            EXPECT_EQ(layout.GetPos(kLone), mouse);
            EXPECT_EQ(layout.GetCell(kLone), kMiddle);
            EXPECT_EQ(layout.GetAxis(), axis);
            break;
        case kNothing:
            // The second drag was ignored: the mirror stays where the first drag put it.
            EXPECT_EQ(layout.GetPos(kLone), halfway);
            EXPECT_EQ(layout.GetCell(kLone), kMiddle);
            break;
        case kAdvances:
            EXPECT_EQ(layout.GetPos(kLone), next);
            EXPECT_EQ(Layout::GetCellPos(layout.GetCell(kLone)), next);
            // After advancing, the new cell's centre becomes the point the mirror measures from.
            EXPECT_EQ(layout.GetStartPoint(), next);
            break;
        case kGoesBack:
            EXPECT_EQ(layout.GetPos(kLone), start);
            EXPECT_EQ(layout.GetCell(kLone), kMiddle);
            EXPECT_EQ(layout.GetStartPoint(), start);
            break;
        }
        // In every outcome the mirror is still held; only Drop lets it go.
        EXPECT_EQ(layout.GetHeld(), kLone);
    }
}

TEST_F(DiamondTrapLayoutTest, OneStrokeTurnsACornerAndFreesEveryCellItLeaves) {
    Layout layout = With(kLone, kMiddle);
    const FPoint start = layout.GetPos(kLone);
    ASSERT_TRUE(layout.Take(kLone, start.mX + 5, start.mY));
    ASSERT_EQ(layout.GetAxis(), Layout::kRight);
    // Exactly one step right enters (5, 2). Right would then lead into column 6, which is never
    // free, so the axis turns down.
    layout.Drag(start.mX + 115, start.mY);  // into (5, 2); column 6 is never free, so down comes next
    EXPECT_EQ(layout.GetCell(kLone), (Cell{5, 2}));
    EXPECT_EQ(layout.GetAxis(), Layout::kDown);
    // 80 down is past half of the 115 step, so the drop below goes to (5, 3).
    layout.Drag(start.mX + 115, start.mY + 80);
    // Drop reports the mirror, its axis and the point it snaps to, and releases the hold.
    const Layout::Snap snap = layout.Drop();
    EXPECT_EQ(snap.mMirror, kLone);
    EXPECT_EQ(snap.mAxis, Layout::kDown);
    EXPECT_EQ(snap.mTo, Layout::GetCellPos(5, 3));
    EXPECT_EQ(layout.GetCell(kLone), (Cell{5, 3}));
    EXPECT_EQ(layout.GetPos(kLone), snap.mTo);
    EXPECT_EQ(layout.GetHeld(), Layout::kNone);
    EXPECT_FALSE(layout.IsDragging(kLone));
    EXPECT_FALSE(layout.IsCellFree(5, 3));
    // Both cells the stroke passed through are free again.
    EXPECT_TRUE(layout.IsCellFree(5, 2));
    EXPECT_TRUE(layout.IsCellFree(4, 2));
}

// Half a step is 57.5: exactly that returns to the start, and anything more goes on to the next
// point.
TEST_F(DiamondTrapLayoutTest, ADropSnapsToTheNearerPointAndToTheStartOnATie) {
    struct Case {
        const char *what;
        float dx, dy;  // the press, choosing the axis
        float to;      // the drag from the start along the axis
        bool toNext;
    };
    const Case cases[] = {
        {"right, short of half way", 5, 0, 57, false},
        {"right, half way", 5, 0, 57.5f, false},
        {"right, past half way", 5, 0, 58, true},
        {"up, half way", 0, -5, -57.5f, false},
        {"up, past half way", 0, -5, -58, true},
        {"left, past half way", -5, 0, -60, true},
        {"down, not moved", 0, 5, 0, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        Layout layout = With(kLone, kMiddle);
        const FPoint start = layout.GetPos(kLone);
        ASSERT_TRUE(layout.Take(kLone, start.mX + c.dx, start.mY + c.dy));
        const FPoint next = layout.GetNextPoint();
        // Only the pressed axis moves; to is signed.
        layout.Drag(start.mX + (c.dx ? c.to : 0), start.mY + (c.dy ? c.to : 0));
        const Layout::Snap snap = layout.Drop();
        const FPoint expected = c.toNext ? next : start;
        EXPECT_EQ(snap.mTo, expected);
        EXPECT_EQ(layout.GetPos(kLone), expected);
        EXPECT_EQ(Layout::GetCellPos(layout.GetCell(kLone)), expected);
        EXPECT_FALSE(layout.IsCellFree(layout.GetCell(kLone).mColumn, layout.GetCell(kLone).mRow));
        // The middle is free again only when the mirror left it.
        EXPECT_EQ(layout.IsCellFree(kMiddle.mColumn, kMiddle.mRow), c.toNext);
    }
}

// In the start layout mirror 0 has no free neighbour.
TEST_F(DiamondTrapLayoutTest, ABoxedInMirrorIsHeldButNeverMoves) {
    Layout layout;
    const FPoint at = layout.GetPos(0);
    ASSERT_TRUE(layout.Take(0, at.mX + 30, at.mY));
    EXPECT_TRUE(layout.IsDragging(0));
    // A second mirror cannot be taken while mirror 0 is held.
    EXPECT_FALSE(layout.Take(1, 365, 110));  // one held at a time
    layout.Drag(at.mX + 200, at.mY + 200);
    EXPECT_EQ(layout.GetPos(0), at);
    // StopDragging ends following the mouse but keeps the mirror held until Drop.
    layout.StopDragging();
    EXPECT_FALSE(layout.IsDragging(0));
    EXPECT_EQ(layout.GetHeld(), 0);
    // A boxed-in mirror drops with no axis onto its own point, leaving the free map as at the
    // start.
    const Layout::Snap snap = layout.Drop();
    EXPECT_EQ(snap.mAxis, Layout::kNoAxis);
    EXPECT_EQ(snap.mTo, at);
    EXPECT_EQ(layout.GetCell(0), (Cell{0, 0}));
    EXPECT_EQ(FreeMap(layout), FreeMap(Layout()));
    // Mirrors from kMovable on are fixed, and pressing their very centre does not take them.
    for (int fixed = Layout::kMovable; fixed < Layout::kMirrors; ++fixed)
        EXPECT_FALSE(layout.Take(fixed, layout.GetPos(fixed).mX, layout.GetPos(fixed).mY)) << fixed;
}

TEST_F(DiamondTrapLayoutTest, TheLayoutIsKeptByColumnAndRowAndADamagedOneIsRefused) {
    Layout layout;
    // The solver's move player changes the layout without a mouse.
    ASSERT_TRUE(PuzzleSolving::PlayDiamondTrapMove(layout, {7, Layout::kRight}));
    ASSERT_TRUE(PuzzleSolving::PlayDiamondTrapMove(layout, {7, Layout::kRight}));
    ASSERT_TRUE(PuzzleSolving::PlayDiamondTrapMove(layout, {7, Layout::kUp}));
    layout.Save();
    // The column is stored in the x_ value and the row in the y_ value. The -1 default shows that
    // each value was written.
    EXPECT_EQ(GetGameInt(L"CH3-Secret-room-DiamondTrapMG_x_ChipPos_7", -1), 3);
    EXPECT_EQ(GetGameInt(L"CH3-Secret-room-DiamondTrapMG_y_ChipPos_7", -1), 3);
    EXPECT_EQ(GetGameInt(L"CH3-Secret-room-DiamondTrapMG_x_ChipPos_0", -1), 0);
    // The store is reloaded between Save and Load, so the layout must come back through the store.
    mStore.Reload();
    Layout loaded;
    EXPECT_TRUE(loaded.Load());
    EXPECT_EQ(Cells(loaded), Cells(layout));
    EXPECT_EQ(FreeMap(loaded), FreeMap(layout));
    ExpectOnCellCentres(loaded);

    struct Case {
        const char *what;
        int mirror;
        Cell cell;
    };
    // Each case breaks one rule: a cell in column 6, one off the board, a source's cell, or a cell
    // another mirror holds.
    const Case cases[] = {
        {"column 6", 2, {6, 2}},
        {"a negative row", 4, {0, -1}},
        {"a source", 5, {2, 2}},
        {"another mirror's cell", 6, {0, 3}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        layout.Save();
        Store(c.mirror, c.cell);
        Layout damaged;
        // A refused load leaves the start layout, with every movable mirror on its cell's centre.
        EXPECT_FALSE(damaged.Load());
        EXPECT_EQ(Cells(damaged), Cells(Layout()));
        EXPECT_EQ(FreeMap(damaged), FreeMap(Layout()));
        ExpectOnCellCentres(damaged);
    }
}

TEST_F(DiamondTrapLayoutTest, AResetPutsEveryMirrorOnItsStartCellsCentre) {
    Layout layout;
    ASSERT_TRUE(PuzzleSolving::PlayDiamondTrapMove(layout, {1, Layout::kRight}));
    ASSERT_TRUE(PuzzleSolving::PlayDiamondTrapMove(layout, {3, Layout::kDown}));
    const FPoint at = layout.GetPos(0);
    ASSERT_TRUE(layout.Take(0, at.mX + 5, at.mY));
    // Resetting while a mirror is held also releases it.
    layout.Reset();
    EXPECT_EQ(layout.GetHeld(), Layout::kNone);
    EXPECT_EQ(Cells(layout), Cells(Layout()));
    EXPECT_EQ(FreeMap(layout), FreeMap(Layout()));
    ExpectOnCellCentres(layout);
}

TEST_F(DiamondTrapLayoutTest, TheSolverBringsTheMirrorsOntoTheWinningCells) {
    struct Case {
        const char *what;
        std::vector<std::pair<int, Cell>> moved;
    };
    const Case cases[] = {
        {"from the start", {}},
        {"from a layout with mirrors in the way", {{1, {3, 0}}, {6, {4, 4}}, {0, {5, 2}}}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // As in With, the start layout is saved and the listed mirrors are then overwritten.
        Layout().Save();
        for (const auto &[mirror, cell] : c.moved)
            Store(mirror, cell);
        Layout layout;
        ASSERT_TRUE(layout.Load());
        const std::vector<PuzzleSolving::DiamondTrapMove> moves = PuzzleSolving::DiamondTrapSolution(layout);
        ASSERT_FALSE(moves.empty());
        for (const PuzzleSolving::DiamondTrapMove &move : moves)
            ASSERT_TRUE(PuzzleSolving::PlayDiamondTrapMove(layout, move));
        // The goal is given by kind, not by mirror. Kinds 3 and 0 each appear twice, so two
        // mirrors of each must end on those cells.
        const std::pair<int, Cell> wanted[] = {{1, {3, 1}}, {2, {3, 4}}, {3, {4, 2}}, {0, {4, 1}}, {3, {5, 3}},
                                               {0, {5, 2}}};
        for (const auto &[kind, cell] : wanted) {
            bool found = false;
            // Any movable mirror of the right kind on the cell satisfies the entry, so mirrors of
            // one kind may end on each other's cells.
            for (int mirror = 0; mirror < Layout::kMovable; ++mirror)
                found = found || (Layout::KindOf(mirror) == kind && layout.GetCell(mirror) == cell);
            EXPECT_TRUE(found) << kind << " on " << cell.mColumn << "," << cell.mRow;
        }
    }
}

}  // namespace DiamondTrapLayoutTests
