/*
 * Runs SegmentsIntersect over a table of named segment pairs under SCOPED_TRACE. Only a proper X
 * crossing gives true. Touching ends, collinear overlap and parallel lines give false.
 */
#include "objects/SegmentsIntersect.h"

#include <gtest/gtest.h>

using namespace Vesk;

TEST(SegmentsIntersect, OnlyAProperCrossingCounts) {
    struct Case {
        const char *what;
        float x1, y1, x2, y2, x3, y3, x4, y4;
        bool crossing;
    };
    // In the last case the lines y = x and y = 3 - x meet at (1.5, 1.5), which lies past the end
    // (1, 1) of the first segment and before the second segment's x range of 2 to 3.
    const Case cases[] = {
        {"an X", 0, 0, 10, 10, 0, 10, 10, 0, true},
        {"apart", 0, 0, 1, 1, 5, 5, 6, 7, false},
        {"an end touches", 0, 0, 10, 0, 5, 0, 5, 5, false},
        {"collinear overlap", 0, 0, 10, 0, 5, 0, 15, 0, false},
        {"parallel", 0, 0, 10, 0, 0, 1, 10, 1, false},
        {"lines cross beyond the ends", 0, 0, 1, 1, 3, 0, 2, 1, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(SegmentsIntersect(c.x1, c.y1, c.x2, c.y2, c.x3, c.y3, c.x4, c.y4), c.crossing);
    }
}
