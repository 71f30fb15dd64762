#include "kit/KText.h"

#include <algorithm>
#include <cmath>

#include "kit/KLog.h"

namespace {

bool isSound(const FontGlyph &glyph) {
    const float values[] = {glyph.mSx1, glyph.mSy1, glyph.mSx2, glyph.mSy2, glyph.mAdvance, glyph.mXOffset,
                            glyph.mYOffset};
    for (float value : values)
        if (!std::isfinite(value))
            return false;
    return glyph.mSx1 >= 0 && glyph.mSy1 >= 0 && glyph.mSx2 >= glyph.mSx1 && glyph.mSy2 >= glyph.mSy1;
}

}  // namespace

void KText::setPage(int page, KGraphic *picture) {
    if (!isPage(page)) {
        KLog::write("KText: there is no page %d", page);
        return;
    }
    mPages[page] = picture;
}

void KText::setGlyphTable(const FontGlyph *glyphs) {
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
        mByCode.emplace(unsigned(glyph->mCode), mGlyphs.size());
        mGlyphs.push_back(*glyph);
        mHeight = std::max(mHeight, glyph->mYOffset + glyph->mSy2 - glyph->mSy1);
    }
    if (dropped)
        KLog::write("KText: %d glyph records name no page 0..%d or no rectangle; they are left out", dropped,
                    kPages - 1);
}

void KText::setPageKerning(int page, float kerning) {
    if (!isPage(page)) {
        KLog::write("KText: there is no page %d", page);
        return;
    }
    mPageKerning[page] = kerning;
}

float KText::getCharLeading(unsigned int codePoint) {
    const FontGlyph *glyph = find(codePoint);
    return glyph ? glyph->mXOffset : 0;
}

float KText::getHeight() { return mHeight; }

float KText::glyphAdvance(unsigned int codePoint) {
    const FontGlyph *glyph = find(codePoint);
    return glyph ? glyph->mAdvance : 0;
}

float KText::glyphKerning(unsigned int codePoint, unsigned int /*next*/) {
    const FontGlyph *glyph = find(codePoint);
    return glyph ? mPageKerning[glyph->mGraphicId] : 0;
}

bool KText::glyphImage(unsigned int codePoint, GlyphImage &image) {
    const FontGlyph *glyph = find(codePoint);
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

bool KText::isPage(int page) { return page >= 0 && page < kPages; }

const FontGlyph *KText::find(unsigned int codePoint) const {
    const auto found = mByCode.find(codePoint);
    return found == mByCode.end() ? nullptr : &mGlyphs[found->second];
}
