// The cannon's sight without a scene: the start view three zoom steps too large, the pans with their drifts and
// bounds, the zoom limits, the target test on the distance between the centres, the reset, and a solver that lays
// the overlay on the city through the moves alone.
#include <gtest/gtest.h>

#include <cmath>
#include <utility>
#include <vector>

#include "CannonSightSolver.h"
#include "game/content/minigames/CannonSightBoard.h"

namespace CannonSightBoardTests {

using namespace Vesk;

namespace {

// The city as the scene describes it, and the overlay described like it.
const FPoint kCity(640, 227);
// The city's size. Overlay sizes in these tests are this size times 1.2 per zoom step above the
// city's.
const FPoint kCitySize(930, 395);

// The overlay given is the city itself. The constructor lays the start view at that centre divided
// by 1.2 and that size times 1.728, as the first test checks.
CannonSightBoard StartBoard() { return CannonSightBoard(kCity, kCitySize, kCity, kCitySize); }

// A board whose overlay starts at the centre given, at the city's size once zoomed out three times.
CannonSightBoard BoardAt(FPoint centre) {
    // Multiplying by 1.2 cancels the constructor's division: 600 becomes 720, and the start centre
    // is 600 again. Three zoom-outs then shrink 1.728 times the size back to the city's.
    CannonSightBoard board(kCity, kCitySize, FPoint(centre.mX * 1.2f, centre.mY * 1.2f), kCitySize);
    for (int click = 0; click < 3; ++click)
        board.Zoom(CannonSightBoard::kZoomOut);
    return board;
}

}  // namespace

TEST(CannonSightBoardTest, TheStartViewIsTheCityOverOneAndAHalfTimesTooLargeAndThreeReductionsFitIt) {
    CannonSightBoard board = StartBoard();
    EXPECT_FLOAT_EQ(board.GetCentre().mX, 640 / 1.2f);
    EXPECT_FLOAT_EQ(board.GetCentre().mY, 227 / 1.2f);
    EXPECT_FLOAT_EQ(board.GetSize().mX, 930 * 1.728f);
    EXPECT_FLOAT_EQ(board.GetSize().mY, 395 * 1.728f);
    EXPECT_EQ(board.GetZoomRotation(), 0);

    // Placed on the city, the size alone decides.
    CannonSightBoard placed(kCity, kCitySize, FPoint(640 * 1.2f, 227 * 1.2f), kCitySize);
    // Over the clicks the size goes from 1.728 to 1.44, 1.2 and 1.0 times the city's, so only the
    // third click fits.
    const bool fits[] = {false, false, true};
    for (int click = 0; click < 3; ++click) {
        SCOPED_TRACE(click);
        EXPECT_FALSE(placed.IsOnTarget());
        ASSERT_TRUE(placed.Zoom(CannonSightBoard::kZoomOut));
        EXPECT_EQ(placed.IsOnTarget(), fits[click]);
    }
    EXPECT_EQ(placed.GetZoomRotation(), -51);
    // Past -51 a zoom-out is refused and leaves the rotation where it was.
    EXPECT_FALSE(placed.Zoom(CannonSightBoard::kZoomOut));
    EXPECT_EQ(placed.GetZoomRotation(), -51);
}

TEST(CannonSightBoardTest, OnlyAnOverlayCentredOnTheCityWinsNotOneAsFarFromTheOriginElsewhere) {
    // The city's distance from the origin, about 679.1. The two circle cases keep that distance
    // but move the centre 10 sideways, so a test on that distance alone would pass them.
    const float radius = std::hypot(kCity.mX, kCity.mY);
    struct Case {
        const char *what;
        FPoint centre;
        bool wins;
    } cases[] = {
        {"on the city", kCity, true},
        {"1.3 off to the right", FPoint(641.3f, 227), true},
        {"0.9 off on both axes", FPoint(640.9f, 227.9f), true},
        {"1.0 off on both axes: the bound itself", FPoint(641, 228), false},
        {"1.5 off upwards", FPoint(640, 225.5f), false},
        {"on the city's circle round the origin, 10 to the right", FPoint(650, std::sqrt(radius * radius - 650 * 650)),
         false},
        {"on the city's circle, 10 to the left", FPoint(630, std::sqrt(radius * radius - 630 * 630)), false},
    };
    // Distances from the city are 1.3 and about 1.27 for the winning cases, and about 1.41 and 1.5
    // for the losing ones.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const CannonSightBoard board = BoardAt(c.centre);
        EXPECT_EQ(board.IsOnTarget(), c.wins);
    }
}

TEST(CannonSightBoardTest, EachPanFrameMovesItsAxisAndDriftsTheOtherAFifthAsFarAQuarterTurnClockwise) {
    // One frame moves 0.5·1.728 ≈ 0.864 along the pan's axis and 0.1·1.728 ≈ 0.173 across it,
    // while the valves turn 0.5 and 0.1.
    const float step = 0.5f * 1.728f, drift = 0.1f * 1.728f;
    struct Case {
        int control;
        FPoint moved;         // the overlay's move in one frame
        float horizontal, vertical;  // the valves' turns
    } cases[] = {
        {CannonSightBoard::kPanLeft, FPoint(-step, -drift), -0.5f, -0.1f},
        {CannonSightBoard::kPanRight, FPoint(step, drift), 0.5f, 0.1f},
        {CannonSightBoard::kPanUp, FPoint(drift, -step), 0.1f, -0.5f},
        {CannonSightBoard::kPanDown, FPoint(-drift, step), -0.1f, 0.5f},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.control);
        // The point (600, 220) lies inside every bound, so all four pans move fully.
        CannonSightBoard board = BoardAt(FPoint(600, 220));
        const FPoint before = board.GetCentre();
        ASSERT_TRUE(board.Pan(c.control));
        EXPECT_NEAR(board.GetCentre().mX - before.mX, c.moved.mX, 1e-3f);
        EXPECT_NEAR(board.GetCentre().mY - before.mY, c.moved.mY, 1e-3f);
        EXPECT_FLOAT_EQ(board.GetHorizontalValve(), c.horizontal);
        EXPECT_FLOAT_EQ(board.GetVerticalValve(), c.vertical);
        // A zoom control is no pan.
        EXPECT_FALSE(board.Pan(CannonSightBoard::kZoomIn));
    }
}

TEST(CannonSightBoardTest, APanStopsAtItsBoundWhichItMayPassByLessThanAStepAndItsDriftStopsAtItsOwn) {
    struct Case {
        const char *what;
        FPoint start;
        int control;
        bool moves;
        bool drifts;
    } cases[] = {
        {"left at the left bound", FPoint(534, 220), CannonSightBoard::kPanLeft, false, false},
        {"right at the right bound", FPoint(734, 220), CannonSightBoard::kPanRight, false, false},
        {"up at the top bound", FPoint(600, 177), CannonSightBoard::kPanUp, false, false},
        {"down at the bottom bound", FPoint(600, 277), CannonSightBoard::kPanDown, false, false},
        {"left with its drift at the top bound", FPoint(600, 177), CannonSightBoard::kPanLeft, true, false},
        {"right with its drift at the bottom bound", FPoint(600, 277), CannonSightBoard::kPanRight, true, false},
        {"up with its drift at the right bound", FPoint(734, 220), CannonSightBoard::kPanUp, true, false},
        {"down with its drift at the left bound", FPoint(534, 220), CannonSightBoard::kPanDown, true, false},
        {"left just inside the bound", FPoint(534.2f, 220), CannonSightBoard::kPanLeft, true, true},
    };
    // The bounds are x from 534 to 734 and y from 177 to 277. A pan at its own bound is refused. A
    // pan whose drift axis sits at a bound still moves along its own axis and drops only the
    // drift.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        CannonSightBoard board = BoardAt(c.start);
        const FPoint before = board.GetCentre();
        // This relies on the two horizontal pans having the lowest control values.
        const bool horizontal = c.control <= CannonSightBoard::kPanRight;
        EXPECT_EQ(board.Pan(c.control), c.moves);
        const FPoint after = board.GetCentre();
        EXPECT_EQ((horizontal ? after.mX != before.mX : after.mY != before.mY), c.moves);
        EXPECT_EQ((horizontal ? after.mY != before.mY : after.mX != before.mX), c.drifts);
        // A refused pan must also be refused by CanAct.
        if (!c.moves) {
            EXPECT_FALSE(board.CanAct(c.control));
        }
    }
    // Held on, a pan goes past its bound by less than one step, and then neither it nor its drift moves again.
    CannonSightBoard board = BoardAt(FPoint(700, 220));
    for (int frame = 0; frame < 200; ++frame)
        board.Pan(CannonSightBoard::kPanRight);
    const FPoint held = board.GetCentre();
    EXPECT_GE(held.mX, 734);
    EXPECT_LT(held.mX, 734 + 0.5f * 1.728f);
    EXPECT_FALSE(board.Pan(CannonSightBoard::kPanRight));
    EXPECT_EQ(board.GetCentre(), held);
}

TEST(CannonSightBoardTest, TheZoomTurnsSeventeenDegreesAClickBetweenMinusAndPlusFiftyOne) {
    CannonSightBoard board = StartBoard();
    const float width = board.GetSize().mX;
    // Each click turns 17 degrees and scales by 1.2, so three zoom-ins give 51 degrees and 1.728
    // times the start width.
    for (int click = 1; click <= 3; ++click)
        ASSERT_TRUE(board.Zoom(CannonSightBoard::kZoomIn));
    EXPECT_EQ(board.GetZoomRotation(), 51);
    EXPECT_FLOAT_EQ(board.GetSize().mX, width * 1.728f);
    EXPECT_FALSE(board.CanAct(CannonSightBoard::kZoomIn));
    EXPECT_FALSE(board.Zoom(CannonSightBoard::kZoomIn));
    EXPECT_FLOAT_EQ(board.GetSize().mX, width * 1.728f);
    // Six zoom-outs from +51 reach -51 and divide the size by 1.2 to the sixth, bringing
    // 930·1.728·1.728 back to 930.
    for (int click = 1; click <= 6; ++click)
        ASSERT_TRUE(board.Zoom(CannonSightBoard::kZoomOut));
    EXPECT_EQ(board.GetZoomRotation(), -51);
    EXPECT_FALSE(board.Zoom(CannonSightBoard::kZoomOut));
    EXPECT_NEAR(board.GetSize().mX, 930, 0.01f);
    // A pan control is no zoom.
    EXPECT_FALSE(board.Zoom(CannonSightBoard::kPanLeft));
}

TEST(CannonSightBoardTest, AResetBringsBackTheStartViewAndLeavesTheAimingValvesTurned) {
    CannonSightBoard board = StartBoard();
    // From the start x of about 533.33, thirty right frames and one down frame turn the horizontal
    // valve by 30·0.5 − 0.1 = 14.9.
    for (int frame = 0; frame < 30; ++frame)
        board.Pan(CannonSightBoard::kPanRight);
    board.Pan(CannonSightBoard::kPanDown);
    board.Zoom(CannonSightBoard::kZoomOut);
    const float horizontal = board.GetHorizontalValve(), vertical = board.GetVerticalValve();
    board.Reset();
    const CannonSightBoard start = StartBoard();
    EXPECT_EQ(board.GetCentre(), start.GetCentre());
    EXPECT_EQ(board.GetSize(), start.GetSize());
    EXPECT_EQ(board.GetZoomRotation(), 0);
    EXPECT_FLOAT_EQ(board.GetHorizontalValve(), horizontal);
    EXPECT_FLOAT_EQ(board.GetVerticalValve(), vertical);
    EXPECT_NE(horizontal, 0);
}

TEST(CannonSightBoardTest, TheSolverLaysTheOverlayOnTheCityThroughItsMovesAlone) {
    CannonSightBoard board = StartBoard();
    const std::vector<std::pair<int, int>> holds = CannonSight::SolvePans(board);
    ASSERT_FALSE(holds.empty());
    for (const auto &[control, frames] : holds)
        for (int frame = 0; frame < frames; ++frame)
            ASSERT_TRUE(board.Pan(control));
    // After the pans alone the centre is on the city, but the size is still 1.728 times too large,
    // so the board is not on target.
    EXPECT_FALSE(board.IsOnTarget());
    for (int click = 0; click < 3; ++click)
        ASSERT_TRUE(board.Zoom(CannonSightBoard::kZoomOut));
    EXPECT_TRUE(board.IsOnTarget());
    // CoverTarget snaps the overlay to the city's exact centre and size, closing the gap that was
    // left within tolerance.
    board.CoverTarget();
    EXPECT_EQ(board.GetCentre(), kCity);
    EXPECT_EQ(board.GetSize(), kCitySize);
}

}  // namespace CannonSightBoardTests
