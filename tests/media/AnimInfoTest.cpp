/*
 * Tests AnimInfo timing. Each case sets the type and frame delay directly, runs Compute with a cel
 * count and optional begin and end delays, then checks which cel GetPerFrameCel returns at given
 * times. Lookups rely on Compute having run first; an uncomputed AnimInfo answers 0.
 */
#include "media/AnimInfo.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

using namespace Vesk;

namespace {

TEST(AnimInfoTest, CelsFollowTheAnimationType) {
    struct Case {
        const char *name;
        int type, cels, beginDelay, endDelay;
        std::vector<std::pair<int, int>> celAt;  // time in ms, cel
    };
    const Case cases[] = {
        {"once stops on its last cel", AnimInfo::kOnce, 4, 0, 0, {{0, 0}, {150, 1}, {399, 3}, {400, 3}, {9000, 3}}},
        {"loop starts over", AnimInfo::kLoop, 4, 0, 0, {{399, 3}, {400, 0}, {550, 1}}},
        {"ping-pong plays back and forth",
         AnimInfo::kPingPong,
         4,
         0,
         0,
         {{0, 0}, {100, 1}, {200, 2}, {300, 3}, {400, 2}, {500, 1}, {600, 0}}},
        {"begin and end delays lengthen the first and last cels",
         AnimInfo::kLoop,
         3,
         500,
         200,
         {{499, 0}, {500, 1}, {600, 2}, {799, 2}, {800, 0}}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        AnimInfo info;
        info.mAnimType = c.type;
        info.mFrameDelay = 100;
        // With 100 ms frames, begin 500 and end 200 over 3 cels, the delays replace the first and
        // last cels' 100. Cel 0 spans 0 to 499, cel 1 spans 500 to 599, cel 2 spans 600 to 799,
        // and the loop restarts at 800.
        info.Compute(c.cels, c.beginDelay, c.endDelay);
        for (const auto &[time, cel] : c.celAt)
            EXPECT_EQ(info.GetPerFrameCel(time), cel) << "at " << time << " ms";
    }
}

TEST(AnimInfoTest, ComputeSettlesCountsAndTotals) {
    AnimInfo info;
    info.mAnimType = AnimInfo::kPingPong;
    info.mFrameDelay = 0;
    info.Compute(4);
    // Ping-pong over 4 cels plays 0 to 3 and back without repeating either end, so the map has 6
    // entries. The zero delay is raised to 1, which makes the total 6 × 1 = 6.
    EXPECT_EQ(info.mFrameMap, (std::vector<int>{0, 1, 2, 3, 2, 1}));
    EXPECT_EQ(info.mNumCels, 6);
    EXPECT_EQ(info.mFrameDelay, 1);
    EXPECT_EQ(info.mTotalAnimTime, 6);

    AnimInfo uncomputed;
    EXPECT_EQ(uncomputed.GetPerFrameCel(1234), 0);
}

}  // namespace
