/*
 * Checks the keyed curve type. SetValueBounds puts the max time and value bounds in order and
 * drops earlier keys, leaving one default key at time 0. AddKey inserts keys sorted by time, up to
 * the max time. GetGraphValue interpolates linearly between keys and holds the end values beyond
 * them. CopyTo merges keys into another curve, and the random helpers spread values around a base
 * curve, clamped to its bounds.
 */
#include "particles/PartGraphField.h"

#include <gtest/gtest.h>

#include <vector>

#include "kit/KitRand.h"

using namespace Vesk;

namespace {

std::vector<float> Times(const PartGraphField &curve) {
    std::vector<float> times;
    for (const CurveKey &key : curve.GetKeys())
        times.push_back(key.mTime);
    return times;
}

}  // namespace

TEST(PartGraphField, SetValueBoundsPutsBoundsInOrderAndLeavesTheDefaultKey) {
    struct Case {
        float maxTime, min, max, def;
        float expectMaxTime, expectMin, expectMax, expectDefault;
    };
    // Traced for the first case: a max time of 0 becomes 1, and the equal bounds 5 and 5 widen the
    // max to 5.001. The default 9, above that max, is set to the min 5. The last case lifts a
    // default of -1 up to the min 0.
    const Case cases[] = {
        {0, 5, 5, 9, 1, 5, 5.001f, 5},        // equal bounds spread, default outside them becomes min
        {-3, 0, 1, 0.5f, 1, 0, 1, 0.5f},      // no max time: 1
        {1000, 10, -10, 3, 1000, -10, 10, 3},  // swapped bounds
        {2, 0, 1, -1, 2, 0, 1, 0},            // default below min
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.maxTime);
        PartGraphField curve;
        // This key is added before the bounds are set and must be gone afterwards, since the
        // assertions expect a single key at time 0.
        curve.AddKey(0.5f, 7);
        curve.SetValueBounds(c.maxTime, c.min, c.max, c.def);
        EXPECT_FLOAT_EQ(curve.GetMaxTime(), c.expectMaxTime);
        EXPECT_FLOAT_EQ(curve.GetMinValue(), c.expectMin);
        EXPECT_FLOAT_EQ(curve.GetMaxValue(), c.expectMax);
        ASSERT_EQ(curve.GetKeys().size(), 1u);
        EXPECT_EQ(curve.GetKeys()[0].mTime, 0);
        EXPECT_FLOAT_EQ(curve.GetKeys()[0].mValue, c.expectDefault);
    }
}

TEST(PartGraphField, AddKeyKeepsTimesSortedAndUniqueAndRefusesTimesBeyondMax) {
    PartGraphField curve;
    curve.SetValueBounds(1, 0, 10, 2);
    // AddKey returns the index the key lands at. The default key holds index 0, so 0.8 goes to 1.
    // Then 0.3 is inserted before it at 1 and pushes 0.8 to 2. A second key at 0.8 reuses index 2,
    // and 1.5, past the max time of 1, gives -1 and adds nothing.
    EXPECT_EQ(curve.AddKey(0.8f, 4), 1);
    EXPECT_EQ(curve.AddKey(0.3f, 6), 1);
    EXPECT_EQ(curve.AddKey(0.8f, 9), 2);  // same time: the value is replaced
    EXPECT_EQ(curve.AddKey(1.5f, 1), -1);
    EXPECT_EQ(Times(curve), (std::vector<float>{0, 0.3f, 0.8f}));
    EXPECT_FLOAT_EQ(curve.GetKeys()[2].mValue, 9);
}

TEST(PartGraphField, ValuesInterpolateBetweenKeysAndHoldBeyondTheEnds) {
    PartGraphField curve;
    curve.SetValueBounds(1, -100, 100, 0);
    curve.AddKey(0, 10);
    curve.AddKey(0.5f, 20);
    curve.AddKey(0.75f, -20);
    struct Case {
        float time, expected;
    };
    // Worked values: 0.25 lies halfway between 0:10 and 0.5:20, giving 15, and 0.625 lies halfway
    // between 20 and -20, giving 0. Times after 0.75 hold -20, and times before 0 hold 10.
    const Case cases[] = {{0, 10}, {0.25f, 15}, {0.5f, 20}, {0.625f, 0}, {0.9f, -20}, {1, -20}, {7, -20}, {-1, 10}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.time);
        EXPECT_NEAR(GetGraphValue(c.time, curve), c.expected, 1e-4);
    }

    PartGraphField single;
    single.SetValueBounds(1000, 0, 1000, 42);
    for (float time : {0.0f, 3.0f, 999.0f, 5000.0f})
        EXPECT_FLOAT_EQ(GetGraphValue(time, single), 42);
}

TEST(PartGraphField, CopyToMergesTheKeysIntoTheOtherCurve) {
    PartGraphField from, to;
    from.SetValueBounds(2, 0, 5, 1);
    from.AddKey(1, 3);
    to.SetValueBounds(2, 0, 5, 4);
    to.AddKey(0.5f, 2);
    // The source's default key at time 0 lands on the target's key of equal time, the source's key
    // at 1 is added, and the target's 0.5 key stays.
    from.CopyTo(to);
    EXPECT_EQ(Times(to), (std::vector<float>{0, 0.5f, 1}));
    EXPECT_FLOAT_EQ(to.GetKeys()[0].mValue, 1);  // overwritten by the key of equal time
    EXPECT_FLOAT_EQ(to.GetKeys()[1].mValue, 2);  // kept
    EXPECT_FLOAT_EQ(to.GetDefaultValue(), 1);
}

TEST(PartGraphField, RandomValuesSpreadAroundTheBaseWithinItsBounds) {
    PartGraphField base, var, scale;
    base.SetValueBounds(1000, 0, 12, 10);
    var.SetValueBounds(1000, 0, 2000, 8);
    scale.SetValueBounds(1000, 0, 100, 2);
    KitRand::seed(3);
    float low = 100, high = -100, scaledHigh = 0;
    for (int i = 0; i < 2000; ++i) {
        const float value = RandomGraphValue(base, var, 0);
        low = std::min(low, value);
        high = std::max(high, value);
        scaledHigh = std::max(scaledHigh, ScaledRandomGraphValue(base, var, scale, 0));
    }
    EXPECT_NEAR(low, 6, 0.05);    // base - var / 2
    EXPECT_FLOAT_EQ(high, 12);    // clamped at the base curve's max, not 14
    EXPECT_FLOAT_EQ(scaledHigh, 12);  // the scale does not lift the clamp
}
