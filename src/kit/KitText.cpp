/*
 * Maps code points to glyph records copied from a table ended by code 0. An index keeps each
 * code's first record, and the class answers the KitTextFace queries for advance, kerning, leading
 * and the source rectangle on one of eight page pictures. Records with a bad page or an unusable
 * rectangle are dropped at load, so every kept mGraphicId indexes mPages and mPageKerning. Unknown
 * code points give zero metrics and no image.
 */
#include "kit/KitText.h"

#include <algorithm>
#include <cmath>

#include "kit/KitLog.h"

namespace {

// Zero-width or zero-height rectangles pass, so a blank glyph such as a space can still carry an
// advance.
bool isSound(const FontGlyph &glyph) {
    const float values[] = {glyph.mSx1, glyph.mSy1, glyph.mSx2, glyph.mSy2, glyph.mAdvance, glyph.mXOffset,
                            glyph.mYOffset};
    for (float value : values)
        if (!std::isfinite(value))
            return false;
    return glyph.mSx1 >= 0 && glyph.mSy1 >= 0 && glyph.mSx2 >= glyph.mSx1 && glyph.mSy2 >= glyph.mSy1;
}

}  // namespace

void KitText::setPage(int page, KitGraphic *picture) {
    if (!isPage(page)) {
        KitLog::write("KitText: there is no page %d", page);
        return;
    }
    mPages[page] = picture;
}

void KitText::setGlyphTable(const FontGlyph *glyphs) {
    mGlyphs.clear();
    mByCode.clear();
    mHeight = 0;
    if (!glyphs)
        return;
    int dropped = 0;
    for (const FontGlyph *glyph = glyphs; glyph->mCode != 0; ++glyph) {
        if (!isPage(glyph->mGraphicId) || !isSound(*glyph)) {
            ++dropped;
            continue;
        }
        // emplace keeps an existing key, so a later record with the same code never replaces the
        // first. The index is taken before push_back, so it is the new record's position.
        mByCode.emplace(unsigned(glyph->mCode), mGlyphs.size());
        mGlyphs.push_back(*glyph);
        // For example, y offset 2 and rows 10..24 give a height of 16.
        mHeight = std::max(mHeight, glyph->mYOffset + glyph->mSy2 - glyph->mSy1);
    }
    if (dropped)
        KitLog::write("KitText: %d glyph records name no page 0..%d or no rectangle; they are left out", dropped,
                    kPages - 1);
}

void KitText::setPageKerning(int page, float kerning) {
    if (!isPage(page)) {
        KitLog::write("KitText: there is no page %d", page);
        return;
    }
    mPageKerning[page] = kerning;
}

float KitText::getCharLeading(unsigned int codePoint) {
    const FontGlyph *glyph = find(codePoint);
    return glyph ? glyph->mXOffset : 0;
}

float KitText::getHeight() { return mHeight; }

float KitText::glyphAdvance(unsigned int codePoint) {
    const FontGlyph *glyph = find(codePoint);
    return glyph ? glyph->mAdvance : 0;
}

float KitText::glyphKerning(unsigned int codePoint, unsigned int /*next*/) {
    const FontGlyph *glyph = find(codePoint);
    // The next character is not used: kerning is one value per page.
    return glyph ? mPageKerning[glyph->mGraphicId] : 0;
}

bool KitText::glyphImage(unsigned int codePoint, GlyphImage &image) {
    const FontGlyph *glyph = find(codePoint);
    // A page with no picture yet gives no image, while its advance still counts.
    if (!glyph || !mPages[glyph->mGraphicId])
        return false;
    image.mPicture = mPages[glyph->mGraphicId];
    image.mSourceX1 = glyph->mSx1;
    image.mSourceY1 = glyph->mSy1;
    image.mSourceX2 = glyph->mSx2;
    image.mSourceY2 = glyph->mSy2;
    image.mOffsetX = glyph->mXOffset;
    image.mOffsetY = glyph->mYOffset;
    return true;
}

bool KitText::isPage(int page) { return page >= 0 && page < kPages; }

const FontGlyph *KitText::find(unsigned int codePoint) const {
    const auto found = mByCode.find(codePoint);
    // The index stays valid because mGlyphs only grows during setGlyphTable.
    return found == mByCode.end() ? nullptr : &mGlyphs[found->second];
}
