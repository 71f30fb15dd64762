/*
 * Checks the Mersenne Twister helpers. After SeedRandom, Random must equal std::mt19937 output
 * with the top bit masked off, so every value fits a non-negative int. An MTRand seeded with 0, or
 * built with no seed, gives the same sequence as seed 4357. RandomFloat(10) stays within 0..10 and
 * comes near both ends.
 */
#include <gtest/gtest.h>

#include <random>

#include "core/MTRand.h"

using namespace Vesk;

TEST(MTRand, MatchesTheReferenceTwisterWithTheTopBitCleared) {
    for (unsigned int seed : {5489u, 1u, 0xFFFFFFFFu}) {
        SCOPED_TRACE(seed);
        // The standard library engine with the same seed is the reference for every draw.
        std::mt19937 reference(seed);
        SeedRandom(seed);
        // Past the second regeneration of the state.
        for (int i = 0; i < 1500; ++i)
            ASSERT_EQ(Random(), int(reference() & 0x7FFFFFFF)) << "draw " << i;
    }
    SeedRandom(5489);
    EXPECT_EQ(Random(), 1351727964);  // 3499211612, the first MT19937 output, less its top bit
}

TEST(MTRand, SeedZeroStandsForTheDefaultSeed) {
    // The three generators are drawn in step, so any divergence shows at the first differing draw.
    MTRand zero(0), standard(4357), fresh;
    for (int i = 0; i < 700; ++i) {
        uint32_t expected = standard.Next();
        ASSERT_EQ(zero.Next(), expected);
        ASSERT_EQ(fresh.Next(), expected);
    }
}

TEST(MTRand, RandomFloatStaysWithinItsRange) {
    SeedRandom(7);
    float lowest = 10, highest = 0;
    for (int i = 0; i < 2000; ++i) {
        float value = RandomFloat(10);
        lowest = std::min(lowest, value);
        highest = std::max(highest, value);
    }
    EXPECT_GE(lowest, 0);
    EXPECT_LT(lowest, 0.1f);
    EXPECT_LE(highest, 10);
    EXPECT_GT(highest, 9.9f);
}
