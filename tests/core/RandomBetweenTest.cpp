/*
 * Checks that RandomBetween(low, high) maps one draw of the 15-bit KitRand generator linearly onto
 * low..high, that it works when low is above high, and that many draws cover nearly the whole
 * range.
 */
#include "core/RandomBetween.h"

#include <gtest/gtest.h>

#include "kit/KitRand.h"

using namespace Vesk;

TEST(RandomBetween, SpansTheRangeFromTheFifteenBitGenerator) {
    // The classic generator seeded with 1 gives 16838 first.
    KitRand::seed(1);
    EXPECT_FLOAT_EQ(RandomBetween(0, 32767), 16838);
    KitRand::seed(1);
    // The draw is divided by 32767, so 16838 maps to 10 + (-10 - 10) * 16838 / 32767, and a draw
    // of 32767 would land exactly on high.
    EXPECT_FLOAT_EQ(RandomBetween(10, -10), 10 - 20 * 16838.0f / 32767);
    float low = 1, high = 0;
    for (int i = 0; i < 100000; ++i) {
        const float value = RandomBetween(0, 1);
        low = std::min(low, value);
        high = std::max(high, value);
    }
    EXPECT_GE(low, 0);
    EXPECT_LE(high, 1);
    EXPECT_LT(low, 0.001f);
    EXPECT_GT(high, 0.999f);
}
