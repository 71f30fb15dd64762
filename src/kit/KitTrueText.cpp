/*
 * Loads a font file into memory, opens it with FreeType, and renders each character's glyph on
 * first use into a CPU-side RGBA atlas packed in shelves. glyph() is the one entry that looks
 * characters up, resetting the atlas when the anti-aliasing setting has changed and rendering the
 * pending character set first. Changing the pixel height through applyHeight clears every glyph
 * and restarts the atlas. commitGlyphs uploads the whole atlas to the picture only when a glyph
 * was added since the last upload. Without a face, glyph() returns null, so advances, kerning and
 * images all come out empty.
 */
#include "kit/KitTrueText.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>

#include "kit/KitGraphic.h"
#include "kit/KitLog.h"
#include "kit/KitResource.h"

namespace {

const int kAtlasWidth = 1024;
const int kAtlasStartHeight = 64;
const int kMaxAtlasHeight = 4096;
const uint32_t kClear = 0x00FFFFFF;  // white, so that smooth filtering leaves no dark fringe

bool gAntiAliasing = true;
std::u32string gCharacterSet;

float fromFixed(long value) { return float(value) / 64.0f; }  // FreeType's 26.6 fixed point

}  // namespace

void KitTrueText::setAntiAliasing(bool on) { gAntiAliasing = on; }

// Decoded with the text encoding in force now; a face renders it only on the first lookup after
// its atlas is next reset.
void KitTrueText::setCharacterSet(const std::wstring &characters) { gCharacterSet = decodeText(characters); }

// Each failing step below returns with mFace null, so later lookups find no glyphs and the face
// measures 0.
KitTrueText::KitTrueText(const char *path) : mPath(path ? path : ""), mAtlas(KitGraphic::createGraphicForRenderer()) {
    if (!KitResource::loadResource(mPath, mFileBytes)) {
        KitLog::write("KitTrueText: cannot read the font file %s", mPath.c_str());
        return;
    }
    if (FT_Init_FreeType(&mLibrary) != 0) {
        mLibrary = nullptr;
        KitLog::write("KitTrueText: FreeType does not start, so %s is not opened", mPath.c_str());
        return;
    }
    const FT_Error error = FT_New_Memory_Face(mLibrary, reinterpret_cast<const FT_Byte *>(mFileBytes.data()),
                                              FT_Long(mFileBytes.size()), 0, &mFace);
    if (error != 0) {
        mFace = nullptr;
        KitLog::write("KitTrueText: %s is no font FreeType can read (error %d)", mPath.c_str(), error);
        return;
    }
    // Sets FreeType's size and metrics, and starts the atlas for the default height.
    applyHeight();
}

KitTrueText::~KitTrueText() {
    // The face is released before the library that owns it.
    if (mFace)
        FT_Done_Face(mFace);
    if (mLibrary)
        FT_Done_FreeType(mLibrary);
}

void KitTrueText::setHeightPix(int pixels) {
    // An out-of-range height is logged and the current height and glyphs stay as they are.
    if (pixels < 1 || pixels > kMaxPixelHeight) {
        KitLog::write("KitTrueText: %s cannot be drawn %d pixels high", mPath.c_str(), pixels);
        return;
    }
    mPixelHeight = pixels;
    applyHeight();
}

float KitTrueText::getHeight() { return mHeight; }

float KitTrueText::glyphAdvance(unsigned int codePoint) {
    const Glyph *found = glyph(codePoint);
    return found ? found->mAdvance : 0;
}

float KitTrueText::glyphKerning(unsigned int codePoint, unsigned int next) {
    // Without kerning data every pair gets 0, so no glyph is rendered just for the pair.
    if (!mFace || !FT_HAS_KERNING(mFace))
        return 0;
    const Glyph *left = glyph(codePoint);
    const Glyph *right = glyph(next);
    FT_Vector kerning;
    if (FT_Get_Kerning(mFace, left->mIndex, right->mIndex, FT_KERNING_DEFAULT, &kerning) != 0)
        return 0;
    return fromFixed(kerning.x);
}

bool KitTrueText::glyphImage(unsigned int codePoint, GlyphImage &image) {
    const Glyph *found = glyph(codePoint);
    // Zero width covers spaces and characters that failed to render or fit; they still advance the
    // pen.
    if (!found || found->mWidth == 0)
        return false;
    image.mPicture = mAtlas.get();
    image.mSourceX1 = float(found->mAtlasX);
    image.mSourceY1 = float(found->mAtlasY);
    image.mSourceX2 = float(found->mAtlasX + found->mWidth);
    image.mSourceY2 = float(found->mAtlasY + found->mHeight);
    image.mOffsetX = found->mLeft;
    image.mOffsetY = found->mTop;
    return true;
}

void KitTrueText::commitGlyphs() {
    // The full atlas is uploaded, not just the new glyphs, and only once per batch of additions.
    if (!mAtlasDirty)
        return;
    mAtlasDirty = false;
    mAtlas->createFromPixels(mAtlasPixels.data(), kAtlasWidth, mAtlasHeight, true, true, 0, 0);
}

void KitTrueText::applyHeight() {
    if (!mFace)
        return;
    // Zeroed first, so a height FreeType rejects leaves a face that measures 0 with an empty
    // atlas.
    mAscent = mHeight = 0;
    resetAtlas();
    if (FT_Set_Pixel_Sizes(mFace, 0, FT_UInt(mPixelHeight)) != 0) {
        KitLog::write("KitTrueText: %s has no size of %d pixels", mPath.c_str(), mPixelHeight);
        return;
    }
    const FT_Size_Metrics &metrics = mFace->size->metrics;
    mAscent = fromFixed(metrics.ascender);
    // FreeType's descender is negative, so subtracting adds it; e.g. ascender 9.5 and descender
    // -2.5 give a height of 12.
    mHeight = mAscent - fromFixed(metrics.descender);
    // Clamped at 0 for fonts whose line gap is smaller than ascent plus descent.
    setLineSpacing(std::max(0.0f, fromFixed(metrics.height) - mHeight));
}

void KitTrueText::resetAtlas() {
    mGlyphs.clear();
    mAntiAliased = gAntiAliasing;
    mCharacterSetPending = true;
    mAtlasHeight = kAtlasStartHeight;
    // Every pixel starts clear white, as kClear does.
    mAtlasPixels.assign(size_t(kAtlasWidth) * mAtlasHeight, kClear);
    mShelfX = mShelfY = mShelfHeight = 0;
    mAtlasFullLogged = false;
    mAtlasDirty = true;
}

const KitTrueText::Glyph *KitTrueText::glyph(unsigned int codePoint) {
    if (!mFace)
        return nullptr;
    // The setting is checked at every lookup, so a change affects glyphs rendered after it, with
    // all held glyphs rendered again.
    if (mAntiAliased != gAntiAliasing)
        resetAtlas();
    // Cleared before the loop so the render calls inside do not start it again.
    if (mCharacterSetPending) {
        mCharacterSetPending = false;
        for (char32_t c : gCharacterSet)
            if (mGlyphs.find(c) == mGlyphs.end())
                render(c);
    }
    const auto found = mGlyphs.find(codePoint);
    // References into an unordered_map survive later insertions, so the pointer returned stays
    // valid as more glyphs are added.
    return found != mGlyphs.end() ? &found->second : &render(codePoint);
}

const KitTrueText::Glyph &KitTrueText::render(unsigned int codePoint) {
    Glyph &glyph = mGlyphs[codePoint];  // kept even when empty, so that a failure is met once
    glyph.mIndex = FT_Get_Char_Index(mFace, codePoint);
    // The anti-aliasing state recorded at the last reset decides the render mode, so every glyph
    // in the atlas matches it.
    const FT_Int32 flags = FT_LOAD_RENDER | (mAntiAliased ? FT_LOAD_TARGET_NORMAL : FT_LOAD_TARGET_MONO);
    if (FT_Load_Glyph(mFace, glyph.mIndex, flags) != 0) {
        KitLog::write("KitTrueText: %s cannot render the character U+%04X", mPath.c_str(), codePoint);
        return glyph;
    }
    const FT_GlyphSlot slot = mFace->glyph;
    glyph.mAdvance = fromFixed(slot->advance.x);
    glyph.mLeft = float(slot->bitmap_left);
    // FreeType's bitmap_top is measured up from the baseline; e.g. ascent 10 and bitmap_top 8 put
    // the picture 2 below the line's top.
    glyph.mTop = mAscent - float(slot->bitmap_top);
    // An inkless bitmap leaves width 0; a copy that fails also leaves the glyph inkless, though it
    // keeps its advance.
    if (slot->bitmap.width > 0 && slot->bitmap.rows > 0 && !copyToAtlas(codePoint, glyph))
        glyph.mWidth = glyph.mHeight = 0;
    return glyph;
}

bool KitTrueText::copyToAtlas(unsigned int codePoint, Glyph &glyph) {
    const FT_Bitmap &bitmap = mFace->glyph->bitmap;
    const int width = int(bitmap.width), height = int(bitmap.rows);
    const bool mono = bitmap.pixel_mode == FT_PIXEL_MODE_MONO;
    // Only 8-bit gray and 1-bit mono bitmaps are copied, and the pitch must cover a full row.
    if ((!mono && bitmap.pixel_mode != FT_PIXEL_MODE_GRAY) || bitmap.pitch < (mono ? (width + 7) / 8 : width)) {
        KitLog::write("KitTrueText: %s renders U+%04X in a form that is not drawn (mode %d)", mPath.c_str(),
                    codePoint, int(bitmap.pixel_mode));
        return false;
    }
    if (!findRoom(width, height, glyph.mAtlasX, glyph.mAtlasY)) {
        // Logged once per atlas; resetAtlas clears the flag.
        if (!mAtlasFullLogged)
            KitLog::write("KitTrueText: the glyphs of %s at %d pixels fill the atlas; U+%04X and later ones are not "
                        "drawn", mPath.c_str(), mPixelHeight, codePoint);
        mAtlasFullLogged = true;
        return false;
    }
    glyph.mWidth = width;
    glyph.mHeight = height;
    for (int row = 0; row < height; ++row) {
        const unsigned char *source = bitmap.buffer + size_t(row) * bitmap.pitch;
        uint32_t *target = &mAtlasPixels[size_t(glyph.mAtlasY + row) * kAtlasWidth + glyph.mAtlasX];
        for (int column = 0; column < width; ++column) {
            const uint32_t coverage =
                mono ? ((source[column / 8] >> (7 - column % 8)) & 1) * 255 : source[column];
            target[column] = (coverage << 24) | 0xFFFFFF;
        }
    }
    mAtlasDirty = true;
    return true;
}

bool KitTrueText::findRoom(int width, int height, int &x, int &y) {
    // One clear pixel right of and below every glyph keeps smooth filtering from bleeding between them.
    const int paddedWidth = width + 1, paddedHeight = height + 1;
    // A glyph wider than the atlas can never fit.
    if (paddedWidth > kAtlasWidth)
        return false;
    // A glyph that does not fit the current shelf opens a new one below it, as tall as the tallest
    // glyph on the old one.
    if (mShelfX + paddedWidth > kAtlasWidth) {
        mShelfY += mShelfHeight;
        mShelfX = mShelfHeight = 0;
    }
    if (mShelfY + paddedHeight > kMaxAtlasHeight)
        return false;
    // Doubles from 64 until the shelf fits, capped at kMaxAtlasHeight by the check above; e.g.
    // shelf y 60 with padded height 21 needs 81 rows, so 64 becomes 128.
    while (mShelfY + paddedHeight > mAtlasHeight)
        mAtlasHeight *= 2;
    // Rows are kAtlasWidth pixels wide and stored top to bottom, so growing appends clear rows and
    // keeps placed glyphs where they are.
    mAtlasPixels.resize(size_t(kAtlasWidth) * mAtlasHeight, kClear);
    x = mShelfX;
    y = mShelfY;
    mShelfX += paddedWidth;
    mShelfHeight = std::max(mShelfHeight, paddedHeight);
    return true;
}
