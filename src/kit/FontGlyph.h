// One character of a bitmap font: where it lies on its page picture and how it advances. Ten 32-bit words in
// this order; a table of them ends with an all-zero record.
#pragma once

#include <cstdint>

struct FontGlyph {
    int32_t mCode = 0;  // the UTF-16 unit of the character
    float mSx1 = 0;     // rectangle on the page, in pixels
    float mSy1 = 0;
    float mSx2 = 0;
    float mSy2 = 0;
    float mAdvance = 0;  // pen step after the glyph
    int32_t mReserved = 0;
    int32_t mGraphicId = 0;  // page 0..7
    float mXOffset = 0;      // from the pen position and the line's top to the rectangle's top-left
    float mYOffset = 0;
};

static_assert(sizeof(FontGlyph) == 40, "the glyph record is ten 32-bit words");
