#include <gtest/gtest.h>

#include "kit/KitRand.h"

namespace KitRandTests {

TEST(KitRand, FollowsTheClassicCGeneratorFromItsSeed) {
    // The reference generator of the C standard, seeded with 1.
    const int kExpected[] = {16838, 5758, 10113, 17515, 31051, 5627, 23010, 7419, 16212, 4086};
    KitRand::seed(1);
    for (int expected : kExpected)
        EXPECT_EQ(KitRand::next(), expected);
}

TEST(KitRand, SameSeedSameSequenceAndAlwaysFifteenBits) {
    KitRand::seed(12345);
    std::vector<int> first;
    for (int i = 0; i < 1000; ++i)
        first.push_back(KitRand::next());
    KitRand::seed(12345);
    int highest = 0;
    for (int i = 0; i < 1000; ++i) {
        int value = KitRand::next();
        ASSERT_EQ(value, first[size_t(i)]);
        ASSERT_GE(value, 0);
        highest = std::max(highest, value);
    }
    EXPECT_LE(highest, 32767);
    EXPECT_GT(highest, 30000);  // the whole range is used, not 15 bits of a smaller one
}

}  // namespace KitRandTests
