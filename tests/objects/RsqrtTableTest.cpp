/*
 * Checks the reciprocal-square-root table: once InitRsqrtTable has run, the ready flag is set and
 * FastRsqrt(x) times sqrt(x) stays within 1e-4 of 1 for x from 1e-30 to 1e30.
 */
#include "objects/InitRsqrtTable.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace Vesk;

TEST(RsqrtTable, GivesTheReciprocalSquareRootAcrossTheFloatRange) {
    InitRsqrtTable();
    EXPECT_TRUE(gRsqrtTableReady);
    EXPECT_EQ(gRsqrtTable[256], 0x7F8000);
    for (float x : {1e-30f, 0.001f, 0.25f, 0.5f, 1.0f, 2.0f, 3.0f, 10.0f, 12345.0f, 1e30f}) {
        SCOPED_TRACE(x);
        EXPECT_NEAR(FastRsqrt(x) * std::sqrt(x), 1.0f, 1e-4f);
    }
}
