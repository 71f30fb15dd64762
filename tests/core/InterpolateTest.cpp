/*
 * Checks Interpolate(kind, from, to, t) against known values of each curve between 0 and 100. It
 * also checks that every curve except the logistic one gives exactly from at t of 0 or below and
 * exactly to at t of 1 or above.
 */
#include <gtest/gtest.h>

#include "core/Interpolate.h"

using namespace Vesk;

// Kinds 9 and -1 give the linear result, and linear at t = 2 gives exactly 100, so t is clamped.
// The logistic curve gives about 0.0000306 at both t = 0 and t = -5, so it is clamped but never
// reaches its ends. The bounce curve overshoots to about 152 at t = 0.25 and starts slightly below
// 0.
TEST(Interpolate, CurvesAtKnownPoints) {
    struct Case {
        int kind;
        float t;
        float expected;  // between 0 and 100
        float tolerance;
    } cases[] = {
        {kInterpolateLinear, 0.25f, 25, 1e-4f},
        {9, 0.25f, 25, 1e-4f},
        {-1, 0.25f, 25, 1e-4f},
        {kInterpolateLinear, 2, 100, 0},
        {kInterpolateLogistic, 0, 0.0000306f, 1e-6f},
        {kInterpolateLogistic, -5, 0.0000306f, 1e-6f},
        {kInterpolateLogistic, 0.5f, 50, 1e-4f},
        {kInterpolateLogistic, 1, 99.9999694f, 1e-4f},
        {kInterpolateSineInOut, 0.25f, 14.6446609f, 1e-3f},
        {kInterpolateSineInOut, 0.5f, 50, 1e-3f},
        {kInterpolateSinePulse, 0.5f, 50, 1e-3f},
        {kInterpolateSinePulse, 0.99f, 1.5705f, 1e-3f},
        {kInterpolateSinePulse, 1, 100, 0},
        {kInterpolateSineIn, 0.5f, 29.2893219f, 1e-3f},
        {kInterpolateSineOut, 0.5f, 70.7106781f, 1e-3f},
        {kInterpolateBounce, 1e-6f, -0.82f, 0.01f},  // dips below the start first
        {kInterpolateBounce, 0.25f, 152.003128f, 1e-2f},
        {kInterpolateBounce, 0.5f, 83.0307567f, 1e-2f},
        {kInterpolateBounce, 0.75f, 103.008044f, 1e-2f},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << "kind " << c.kind << " t " << c.t);
        EXPECT_NEAR(Interpolate(c.kind, 0, 100, c.t), c.expected, c.tolerance);
    }
    // With other ends the result scales: 10 + 0.25 * (20 - 10) = 12.5.
    EXPECT_FLOAT_EQ(Interpolate(kInterpolateLinear, 10, 20, 0.25f), 12.5f);
}

TEST(Interpolate, EasedCurvesMeetTheirEndsExactly) {
    // Logistic is left out because its ends are only approached. The target lies below the start,
    // so decreasing ranges are covered, and EXPECT_EQ demands exact floats.
    for (int kind : {kInterpolateLinear, kInterpolateSineInOut, kInterpolateSinePulse, kInterpolateSineIn,
                     kInterpolateSineOut, kInterpolateBounce}) {
        SCOPED_TRACE(kind);
        EXPECT_EQ(Interpolate(kind, 3.5f, -7.25f, 0), 3.5f);
        EXPECT_EQ(Interpolate(kind, 3.5f, -7.25f, -1), 3.5f);
        EXPECT_EQ(Interpolate(kind, 3.5f, -7.25f, 1), -7.25f);
        EXPECT_EQ(Interpolate(kind, 3.5f, -7.25f, 1.5f), -7.25f);
    }
}
