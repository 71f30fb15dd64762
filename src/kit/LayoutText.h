// Breaks text into lines that fit a column, aligns or justifies them, and measures or draws them through a face.
#pragma once

#include <cstddef>

class KitTextFace;

enum LayoutAlignment {
    kAlignLeft = 0,
    kAlignRight = 1,
    kAlignCenter = 2,
    kAlignJustify = 3,
    kAlignJustifyAnywhere = 4,    // justified, a break allowed after every character
    kAlignJustifyKeepSpaces = 5,  // as 4, spaces at line ends kept
};

enum LayoutOperation {
    kLayoutMeasureHeight = 0,
    kLayoutDraw = 1,
    kLayoutMeasureWidth = 5,  // the widest line
};

// Characters a paragraph keeps; the rest of it is dropped.
inline constexpr size_t kMaxParagraph = 4094;

// Lays out `length` bytes of `text` in `encoding` (TextEncoding numbering) in the column x1..x2, the first line's
// top at y; each line is `lineHeight` plus `lineSpacing` below the one before. A newline ends a paragraph (one
// at the very end starts no further line); other characters below 32 and U+FEFF are dropped. Returns the widest
// line's width for kLayoutMeasureWidth, otherwise the y below the last line less one line spacing. The face's
// extra width after spaces is 0 afterwards.
float LayoutText(KitTextFace *face, int encoding, const char *text, size_t length, float x1, float y, float x2,
                 int alignment, float spacing, float lineHeight, float lineSpacing, int operation);
