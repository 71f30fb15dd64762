/*
 * Wraps one FreeType face. The constructor opens the library and the face, and SetPixelSize scales
 * the face. The metric, measuring and rendering calls then read the face at its current size. Draw
 * places each glyph's coverage from Render over a Picture, measured down from the ascent. If
 * opening fails the face stays null, and every call returns zero or false or draws nothing.
 */
#include "TextPainter.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cstdio>

#include "Picture.h"

namespace Vesk {

TextPainter::TextPainter(const std::string &facePath) {
    if (FT_Init_FreeType(&mLibrary) != 0) {
        mLibrary = nullptr;
        std::fprintf(stderr, "datagen: FreeType cannot start\n");
        return;
    }
    // Reached only with a live library, which the destructor frees even when the face cannot be
    // read.
    if (FT_New_Face(mLibrary, facePath.c_str(), 0, &mFace) != 0) {
        mFace = nullptr;
        std::fprintf(stderr, "datagen: cannot read the face %s\n", facePath.c_str());
    }
}

TextPainter::~TextPainter() {
    if (mFace)
        FT_Done_Face(mFace);
    if (mLibrary)
        FT_Done_FreeType(mLibrary);
}

void TextPainter::SetPixelSize(int pixels) {
    // A repeated size is skipped; mPixels starts at 0, so the first nonzero size is applied.
    if (!mFace || pixels == mPixels)
        return;
    mPixels = pixels;
    FT_Set_Pixel_Sizes(mFace, 0, FT_UInt(pixels));
}

// Metrics are 26.6 fixed point; adding 63 before shifting by 6 rounds up to whole pixels, so 900
// becomes 15.
int TextPainter::GetAscent() const { return mFace ? int((mFace->size->metrics.ascender + 63) >> 6) : 0; }

int TextPainter::GetDescent() const { return mFace ? int((-mFace->size->metrics.descender + 63) >> 6) : 0; }

int TextPainter::GetLineHeight() const { return mFace ? int((mFace->size->metrics.height + 63) >> 6) : 0; }

int TextPainter::MeasureWidth(const std::u32string &text) {
    if (!mFace)
        return 0;
    long width = 0;
    for (char32_t c : text)
        if (FT_Load_Char(mFace, FT_ULong(c), FT_LOAD_DEFAULT) == 0)
            width += mFace->glyph->advance.x;
    // Advances are summed unrounded and rounded up once; characters the face cannot load add
    // nothing.
    return int((width + 63) >> 6);
}

bool TextPainter::Render(char32_t character, Glyph &glyph) {
    // Reset first so that a failed or inkless glyph carries no coverage from the previous call.
    glyph = Glyph();
    if (!mFace || FT_Load_Char(mFace, FT_ULong(character), FT_LOAD_RENDER) != 0)
        return false;
    const FT_GlyphSlot slot = mFace->glyph;
    const FT_Bitmap &bitmap = slot->bitmap;
    glyph.mAdvance = float(slot->advance.x) / 64.0f;
    glyph.mLeft = slot->bitmap_left;
    glyph.mTop = slot->bitmap_top;
    if (bitmap.pixel_mode != FT_PIXEL_MODE_GRAY)
        return true;  // a glyph without ink (the space) has no grey bitmap
    glyph.mWidth = int(bitmap.width);
    glyph.mHeight = int(bitmap.rows);
    glyph.mCoverage.resize(size_t(glyph.mWidth) * size_t(glyph.mHeight));
    // Copied a row at a time because the bitmap's pitch can be wider than its width.
    for (int row = 0; row < glyph.mHeight; ++row)
        std::copy_n(bitmap.buffer + long(row) * bitmap.pitch, glyph.mWidth,
                    glyph.mCoverage.begin() + long(row) * glyph.mWidth);
    return true;
}

void TextPainter::Draw(Picture &picture, const std::u32string &text, int x, int y, uint32_t rgb) {
    const int baseline = y + GetAscent();
    // The pen stays fractional so advances add up exactly; only each glyph's position is
    // truncated.
    float pen = float(x);
    Glyph glyph;
    for (char32_t c : text) {
        // A character that cannot be rendered is skipped without moving the pen.
        if (!Render(c, glyph))
            continue;
        picture.Blend(int(pen) + glyph.mLeft, baseline - glyph.mTop, glyph.mWidth, glyph.mHeight,
                      glyph.mCoverage.data(), rgb);
        pen += glyph.mAdvance;
    }
}

}  // namespace Vesk
