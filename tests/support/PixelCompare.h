// Colours read back from the screen, compared per component: scaling, blending and codecs round.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>

// 0xRRGGBB colours within `tolerance` in each component; alpha is not compared.
inline ::testing::AssertionResult coloursNear(uint32_t actual, uint32_t expected, int tolerance) {
    for (int shift = 0; shift < 24; shift += 8) {
        const int difference = int((actual >> shift) & 0xFF) - int((expected >> shift) & 0xFF);
        if (std::abs(difference) > tolerance)
            return ::testing::AssertionFailure() << std::hex << actual << " is not within " << std::dec
                                                 << tolerance << " of " << std::hex << expected;
    }
    return ::testing::AssertionSuccess();
}
