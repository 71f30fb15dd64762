/*
 * Shared drawing and measuring for text faces whose subclasses supply glyph advances, kerning and
 * pictures. Wide text is first turned into bytes of the process-wide encoding by packText, then
 * into code points by DecodeChar. step alone sets the pen's movement, so drawn positions and
 * measured widths agree. Drawing collects one quad per visible glyph, calls commitGlyphs once, and
 * then sends one batch per picture. Column operations pass the packed bytes to LayoutText with
 * this face and the current encoding.
 */
#include "kit/KitTextFace.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

#include "kit/KitBatch.h"
#include "kit/KitGraphic.h"
#include "kit/KitLog.h"
#include "kit/LayoutText.h"
#include "kit/TextEncoding.h"

namespace {

// Quads gathered before a batch draws early; strings rarely hold more.
const int kBatchQuads = 256;

// Process-wide, so setEncoding changes how every face and every column layout reads its text.
int gEncoding = kEncodingUtf16;

// The elements of wide text laid out as the bytes of the current encoding, so that the codecs can read them.
std::string packText(const std::wstring &text) {
    // Each element becomes two bytes for the UTF-16 encodings, four for UTF-32, and one otherwise;
    // e.g. L'é' (0xE9) under little-endian UTF-16 gives the bytes E9 00.
    std::string bytes;
    for (wchar_t element : text) {
        const uint32_t unit = uint32_t(element);
        switch (gEncoding) {
        case kEncodingUtf16:
        case kEncodingUtf16LE:
            bytes += char(unit & 0xFF);
            bytes += char((unit >> 8) & 0xFF);
            break;
        case kEncodingUtf16BE:
            bytes += char((unit >> 8) & 0xFF);
            bytes += char(unit & 0xFF);
            break;
        case kEncodingUtf32: {
            char word[4];
            // Copied in the machine's own byte order, not in a fixed one.
            memcpy(word, &unit, 4);
            bytes.append(word, 4);
            break;
        }
        default:
            // Single-byte and UTF-8 text keep only the low byte, so an element above 0xFF loses
            // its high bits.
            bytes += char(unit & 0xFF);
        }
    }
    return bytes;
}

}  // namespace

KitTextFace::~KitTextFace() = default;

void KitTextFace::setEncoding(int encoding) {
    // An out-of-range number is logged and the encoding in force stays unchanged.
    if (encoding < kEncodingAnsi || encoding > kEncodingUtf32) {
        KitLog::write("KitTextFace: there is no text encoding %d", encoding);
        return;
    }
    gEncoding = encoding;
}

int KitTextFace::getEncoding() { return gEncoding; }

void KitTextFace::setColor(float r, float g, float b, float a) {
    mColor[0] = r;
    mColor[1] = g;
    mColor[2] = b;
    mColor[3] = a;
}

void KitTextFace::setBlend(int mode) { mBlend = mode; }

void KitTextFace::drawString(const std::wstring &text, float x, float y, float spacing, float scale) {
    drawCodePoints(decodeText(text), x, y, spacing, scale);
}

void KitTextFace::drawCodePoints(std::u32string_view text, float x, float y, float spacing, float scale) {
    struct Placed {
        GlyphImage mImage;
        float mX;
    };
    std::vector<Placed> placed;
    // One slot per code point at most, as glyphs without a picture are skipped.
    placed.reserve(text.size());
    std::vector<KitGraphic *> pictures;  // in order of first use
    // The pen starts at x and moves by the scaled step after every character, drawn or not.
    float pen = x;
    for (size_t i = 0; i < text.size(); ++i) {
        // The last character has no follower, so no spacing or kerning is added after it.
        const unsigned int next = i + 1 < text.size() ? text[i + 1] : 0;
        GlyphImage image;
        // A character that reports no image, or an image without a picture, still advances the pen
        // below.
        if (glyphImage(text[i], image) && image.mPicture) {
            placed.push_back({image, pen});
            if (std::find(pictures.begin(), pictures.end(), image.mPicture) == pictures.end())
                pictures.push_back(image.mPicture);
        }
        pen += scale * step(text[i], next, spacing);
    }
    if (placed.empty())
        return;
    // Runs after every glyphImage call of this draw, so pictures gaining glyphs during this loop
    // are ready before any batch uses them.
    commitGlyphs();
    // One batch per picture: the glyphs of a page, or of the atlas, go out in one call.
    for (KitGraphic *picture : pictures) {
        picture->setBlitColor(mColor[0], mColor[1], mColor[2], mColor[3]);
        picture->setAlphaMode(mBlend);
        picture->setTextureQuality(scale != 1);
        mBatch->beginBatch(picture);
        for (const Placed &glyph : placed) {
            if (glyph.mImage.mPicture != picture)
                continue;
            const GlyphImage &image = glyph.mImage;
            // Offsets, like the source size, are scaled; e.g. a source 10..18 wide at scale 2
            // gives right = left + 16.
            const float left = glyph.mX + scale * image.mOffsetX, top = y + scale * image.mOffsetY;
            const float right = left + scale * (image.mSourceX2 - image.mSourceX1);
            const float bottom = top + scale * (image.mSourceY2 - image.mSourceY1);
            // Corners go top-left, top-right, bottom-right, bottom-left in both arrays, so each
            // source corner maps to the matching screen corner.
            const float source[8] = {image.mSourceX1, image.mSourceY1, image.mSourceX2, image.mSourceY1,
                                     image.mSourceX2, image.mSourceY2, image.mSourceX1, image.mSourceY2};
            const float dest[8] = {left, top, right, top, right, bottom, left, bottom};
            mBatch->addQuad(source, dest);
        }
        mBatch->endBatch();
    }
}

float KitTextFace::getStringWidth(const std::wstring &text, float spacing, float scale) {
    return getCodePointsWidth(decodeText(text), spacing, scale);
}

float KitTextFace::getCodePointsWidth(std::u32string_view text, float spacing, float scale) {
    float width = 0;
    for (size_t i = 0; i < text.size(); ++i)
        width += step(text[i], i + 1 < text.size() ? text[i + 1] : 0, spacing);
    // Scaling the total once equals scaling each step, as drawCodePoints does.
    return width * scale;
}

void KitTextFace::drawStringInBox(const std::wstring &text, float x1, float y1, float x2, float y2,
                                float spacing) {
    const std::u32string codePoints = decodeText(text);
    const float width = getCodePointsWidth(codePoints, spacing);
    // Width is measured unscaled because the draw uses scale 1; e.g. a box 0..100 and width 40
    // start the line at x = 30. Text wider or taller than the box starts left of or above it.
    drawCodePoints(codePoints, x1 + (x2 - x1 - width) / 2, y1 + (y2 - y1 - getHeight()) / 2, spacing);
}

float KitTextFace::getCharAdvance(unsigned int codePoint, float spacing, unsigned int next) {
    // Unlike step, this adds `spacing` even without a following character and never adds the extra
    // space width.
    return glyphAdvance(codePoint) + spacing + (next ? glyphKerning(codePoint, next) : 0);
}

float KitTextFace::getCharLeading(unsigned int /*codePoint*/) { return 0; }

void KitTextFace::drawMultiline(const std::wstring &text, float x1, float x2, float y, int alignment, float spacing,
                              float lineHeight) {
    layout(text, x1, x2, y, alignment, spacing, lineHeight, kLayoutDraw);
}

float KitTextFace::getMultilineHeight(const std::wstring &text, float x1, float x2, float y, int alignment,
                                    float spacing, float lineHeight) {
    // layout returns the y reached after the last line, so subtracting the start y leaves the
    // height.
    return layout(text, x1, x2, y, alignment, spacing, lineHeight, kLayoutMeasureHeight) - y;
}

float KitTextFace::getMultilineWidth(const std::wstring &text, float x1, float x2, float y, int alignment,
                                   float spacing, float lineHeight) {
    return layout(text, x1, x2, y, alignment, spacing, lineHeight, kLayoutMeasureWidth);
}

// The batch holds up to kBatchQuads quads before drawing early.
KitTextFace::KitTextFace() : mBatch(KitBatch::createBatchForRenderer()) { mBatch->allocate(kBatchQuads, 0); }

std::u32string KitTextFace::decodeText(const std::wstring &text) {
    const std::string bytes = packText(text);
    std::u32string codePoints;
    size_t position = 0;
    while (position < bytes.size()) {
        const unsigned int codePoint = DecodeChar(gEncoding, bytes.data(), bytes.size(), position);
        // A zero result adds nothing to the code points.
        if (codePoint)
            codePoints += char32_t(codePoint);
    }
    return codePoints;
}

float KitTextFace::step(unsigned int codePoint, unsigned int next, float spacing) {
    float advance = glyphAdvance(codePoint);
    if (codePoint == ' ')
        advance += mSpaceExtraWidth;
    // Spacing and kerning go only between two characters; the extra space width applies even to a
    // trailing space.
    if (next)
        advance += spacing + glyphKerning(codePoint, next);
    return advance;
}

float KitTextFace::layout(const std::wstring &text, float x1, float x2, float y, int alignment, float spacing,
                        float lineHeight, int operation) {
    if (lineHeight < 0)
        lineHeight = mLineHeight >= 0 ? mLineHeight : getHeight();
    const std::string bytes = packText(text);
    // LayoutText decodes the bytes itself, so it receives the same encoding packText used.
    return LayoutText(this, gEncoding, bytes.data(), bytes.size(), x1, y, x2, alignment, spacing, lineHeight,
                      mLineSpacing, operation);
}
