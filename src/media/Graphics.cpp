/*
 * Draws lines, rectangles, filled polygons, text and images through the kit, either into a
 * destination image's render target or onto the screen. Drawing methods call PrepareDraw before
 * they touch the kit; it makes this object's destination the one file-wide render target, ending
 * the previous one, and hands the window the top world matrix and the clip rectangle. Font,
 * colour, draw mode, translation, clip and flags form the GraphicsState base, which PushState
 * copies onto a stack and PopState restores. Image draws end in DrawSourceQuad, which maps a
 * source rectangle centred on the origin through a 3x3 matrix, or in DrawTrianglesTex, which uses
 * the batch. Text goes through the font's text face, with WriteString handling "^" colour codes
 * and WriteWordWrapped splitting lines by character widths.
 */
#include "media/Graphics.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "core/FRect.h"
#include "core/Matrix3.h"
#include "core/Matrix4.h"
#include "core/Point.h"
#include "core/Transform.h"
#include "kit/KitBatch.h"
#include "kit/KitGraphic.h"
#include "kit/KitTextFace.h"
#include "kit/KitWindow.h"
#include "kit/LayoutText.h"
#include "media/EngineFont.h"
#include "media/EngineImage.h"
#include "media/MediaServices.h"
#include "media/TriVertex.h"

namespace Vesk {

namespace {

// Shared by every Graphics, so only one image is rendered into at a time: PrepareDraw ends the old
// target before beginning a new one, and TargetDeleted clears it when that image goes away.
EngineImage *gRenderTarget = nullptr;  // the image the kit draws into; null: the screen

// Capacity handed to the batch once, in the constructor.
const int kBatchQuads = 500;
// PolyFill keeps at most this many one-row spans per call; further spans are dropped.
const size_t kMaxSpans = 8192;
// Sent to the window whenever no world matrix has been pushed.
const float kIdentity4[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

// Cuts the segment (a1, b1)-(a2, b2) to lo <= a <= hi, the a axis being x or y; false when nothing is left.
// The ends are swapped so that a1 <= a2.
bool ClipAxis(float &a1, float &b1, float &a2, float &b2, float lo, float hi) {
    // Example: cutting (-10, 0)-(10, 20) to 0..5 first moves the start to (0, 10), then the end to
    // (5, 15).
    if (a1 > a2) {
        std::swap(a1, a2);
        std::swap(b1, b2);
    }
    // Wholly before or after the range: nothing is left to draw.
    if (a2 < lo || a1 > hi)
        return false;
    // Division is safe here: a1 < lo <= a2 means a2 > a1; the same holds for hi below.
    if (a1 < lo) {
        b1 += (b2 - b1) * (lo - a1) / (a2 - a1);
        a1 = lo;
    }
    // Interpolates from the already moved start, so b2 stays on the original line.
    if (a2 > hi) {
        b2 = b1 + (b2 - b1) * (hi - a1) / (a2 - a1);
        a2 = hi;
    }
    return true;
}

// The part of the source inside the image.
Rect CutSource(EngineImage *image, const Rect &src) {
    // Only the far edges are shortened; a negative mX or mY is kept. Example: width 100 and source
    // x 80, width 40 give width 20; x 120 gives a negative width, which callers reject.
    Rect cut = src;
    if (cut.mX + cut.mWidth > image->GetWidth())
        cut.mWidth = image->GetWidth() - cut.mX;
    if (cut.mY + cut.mHeight > image->GetHeight())
        cut.mHeight = image->GetHeight() - cut.mY;
    return cut;
}

// Whole-image source rectangle, used when a caller gives none.
Rect WholeImage(EngineImage *image) { return Rect(0, 0, image->GetWidth(), image->GetHeight()); }

// "^RRGGBB" and one more character, or "^oldclr" and one more.
const size_t kColorCodeLength = 8;

// Packs as 0xAARRGGBB; an opaque white therefore sets every bit and reads as -1.
int ColorToInt(const Color &color) {
    return int(uint32_t(color.mAlpha) << 24 | uint32_t(color.mRed) << 16 | uint32_t(color.mGreen) << 8 |
               uint32_t(color.mBlue));
}

// Any character that is not a hexadecimal digit counts as 0.
int HexDigit(wchar_t c) {
    if (c >= L'0' && c <= L'9')
        return c - L'0';
    if (c >= L'A' && c <= L'F')
        return c - L'A' + 10;
    if (c >= L'a' && c <= L'f')
        return c - L'a' + 10;
    return 0;
}

// The colour a code names: "oldclr" the old colour, else six hexadecimal digits; another word is black.
Color CodeColor(const std::wstring &code, int oldColor) {
    // "oldclr" takes red, green and blue from the packed colour; its alpha is left to Color's
    // constructor.
    if (code.compare(0, 6, L"oldclr") == 0)
        return Color((oldColor >> 16) & 0xFF, (oldColor >> 8) & 0xFF, oldColor & 0xFF);
    // Other words starting with "o" give black; any other text is read as six digits, so "FF8000"
    // gives 255, 128, 0.
    if (code[0] == L'o')
        return Color(0, 0, 0);
    // WriteString passes seven characters, so indices 0 to 5 all exist.
    int channels[3];
    for (int i = 0; i < 3; ++i)
        channels[i] = HexDigit(code[2 * i]) * 16 + HexDigit(code[2 * i + 1]);
    return Color(channels[0], channels[1], channels[2]);
}

// Channels from 0..255 scaled to 0..1 for the kit.
void PrepareFace(KitTextFace *face, const Color &color, int blend) {
    face->setColor(color.mRed / 255.0f, color.mGreen / 255.0f, color.mBlue / 255.0f, color.mAlpha / 255.0f);
    face->setBlend(blend);
}

// The font's face set up to draw the text, or null when nothing would show.
KitTextFace *FaceToDraw(Graphics &g, const std::wstring &text, int blend) {
    // No font, empty text or a font without a face: nothing to draw.
    EngineFont *font = g.GetFont();
    KitTextFace *face = font && !text.empty() ? font->GetTextFace() : nullptr;
    if (!face)
        return nullptr;
    // The target and face colour are set even when the size check below then returns null.
    g.PrepareDraw();
    PrepareFace(face, g.GetColor(), blend);
    // A face whose line height or whose width for this text is under one pixel would show nothing.
    return font->GetHeight() < 1 || font->StringWidth(text) < 1 ? nullptr : face;
}

}  // namespace

// Draws into the destination only when it has a picture; otherwise mDestination stays null, so
// DestinationRect and PrepareDraw use the screen, and a private empty image stands in as the draw
// image.
Graphics::Graphics(EngineImage *destination) : mBatch(KitBatch::createBatchForRenderer()) {
    mBatch->allocate(kBatchQuads, 0);
    KitGraphic *picture = destination ? destination->GetGraphic() : nullptr;
    if (picture) {
        mDestination = destination;
        mDrawImage = destination;
        // A lost render target is made again at the image's size and cleared when rendering next
        // begins.
        if (picture->targetContentLost()) {
            picture->createRenderTarget(destination->GetWidth(), destination->GetHeight(), true, false, 0);
            picture->clearTargetOnNextBegin();
        }
    } else {
        mOwnImage.reset(new EngineImage());
        mDrawImage = mOwnImage.get();
    }
    // Until clipped, drawing may reach the whole destination.
    mClipRect = DestinationRect();
}

Graphics::~Graphics() = default;

// Saves the GraphicsState part of this object.
void Graphics::PushState() { mStateStack.push_back(*this); }

void Graphics::PopState() {
    // Popping an empty stack does nothing.
    if (mStateStack.empty())
        return;
    // mClipSwitch is kept across the restore: a popped state never changes it.
    const bool clipSwitch = mClipSwitch;
    GraphicsState::operator=(mStateStack.back());
    mClipSwitch = clipSwitch;
    mStateStack.pop_back();
}

void Graphics::SetFont(EngineFont *font) { mFont = font; }

EngineFont *Graphics::GetFont() { return mFont; }

void Graphics::SetColor(const Color &color) { mColor = color; }

Color Graphics::GetColor() { return mColor; }

void Graphics::SetDrawMode(int mode) { mDrawMode = mode; }

int Graphics::GetDrawMode() { return mDrawMode; }

void Graphics::SetColorizeImages(bool colorize) { mColorizeImages = colorize; }

bool Graphics::GetColorizeImages() { return mColorizeImages; }

void Graphics::SetColorCodes(bool colorCodes) { mColorCodes = colorCodes; }

bool Graphics::GetColorCodes() { return mColorCodes; }

void Graphics::SetFiltered(bool filtered) { mFiltered = filtered; }

bool Graphics::GetFiltered() { return mFiltered; }

void Graphics::SetWorldMatrix(const float matrix[16]) {
    // Replaces any pushed matrices with this one; clearing also resets the window's matrix at once
    // when there is a window.
    ClearWorldMatrix();
    mWorldMatrices.emplace_back();
    std::copy(matrix, matrix + 16, mWorldMatrices.back().begin());
}

void Graphics::ClearWorldMatrix() {
    mWorldMatrices.clear();
    if (KitWindow *window = gMediaServices ? gMediaServices->GetWindow() : nullptr)
        window->setWorldMatrix(kIdentity4);
}

void Graphics::PushWorldMatrix(const float matrix[16]) {
    std::array<float, 16> product;
    // The new top is the product of the given matrix with the current top (identity when empty),
    // in Matrix4::Multiply's argument order; the window receives it on the next PrepareDraw.
    Matrix4::Multiply(product.data(), matrix, mWorldMatrices.empty() ? kIdentity4 : mWorldMatrices.back().data());
    mWorldMatrices.push_back(product);
}

void Graphics::PopWorldMatrix() {
    // Popping an empty stack does nothing.
    if (!mWorldMatrices.empty())
        mWorldMatrices.pop_back();
}

void Graphics::Translate(int dx, int dy) {
    // Translation accumulates as floats; fills, clips and boxed text truncate it with int, while
    // lines, strings and images use the fractions.
    mTransX += dx;
    mTransY += dy;
}

void Graphics::TranslateF(float dx, float dy) {
    mTransX += dx;
    mTransY += dy;
}

void Graphics::ClearClipRect() { mClipRect = DestinationRect(); }

void Graphics::SetClipRect(const Rect &rect) {
    // Intersects with the destination, not the current clip, so it can widen the clip again.
    mClipRect = Rect(rect.mX + int(mTransX), rect.mY + int(mTransY), rect.mWidth, rect.mHeight)
                    .Intersection(DestinationRect());
}

void Graphics::SetClipRect(int x, int y, int width, int height) { SetClipRect(Rect(x, y, width, height)); }

void Graphics::ClipRect(const Rect &rect) {
    // Only narrows. Example: clip (0, 0, 100, 100), translation (10, 5) and ClipRect(50, 50, 100,
    // 100) give (60, 55, 40, 45).
    mClipRect =
        Rect(rect.mX + int(mTransX), rect.mY + int(mTransY), rect.mWidth, rect.mHeight).Intersection(mClipRect);
}

void Graphics::ClipRect(int x, int y, int width, int height) { ClipRect(Rect(x, y, width, height)); }

void Graphics::DrawLine(int x1, int y1, int x2, int y2) {
    // A fully transparent colour draws nothing, and no target is switched.
    if (!mDrawImage || mColor.mAlpha <= 0)
        return;
    PrepareDraw();
    // Cut at the far edges of the clip, not at its last pixels: the kit leaves out a line's last pixel.
    float ax = x1 + mTransX, ay = y1 + mTransY, bx = x2 + mTransX, by = y2 + mTransY;
    // First cuts along x, then calls again with the axes swapped to cut along y.
    if (!ClipAxis(ax, ay, bx, by, float(mClipRect.mX), float(mClipRect.mX + mClipRect.mWidth)) ||
        !ClipAxis(ay, ax, by, bx, float(mClipRect.mY), float(mClipRect.mY + mClipRect.mHeight)))
        return;
    KitGraphic *pen = mDrawImage->GetGraphic();
    pen->setAlphaMode(KitAlphaMode());
    pen->setTextureQuality(false);
    pen->drawLine(ax, ay, bx, by, mColor.mRed / 255.0f, mColor.mGreen / 255.0f, mColor.mBlue / 255.0f,
                  mColor.mAlpha / 255.0f);
}

void Graphics::DrawRect(const Rect &rect) { DrawRect(rect.mX, rect.mY, rect.mWidth, rect.mHeight); }

void Graphics::DrawRect(int x, int y, int width, int height) {
    // The line to the bottom-right corner ends one pixel further: lines leave out their last pixel.
    DrawLine(x, y, x + width, y);
    // Example: x 0, width 10 gives an outline over columns 0 to 10, that is width + 1 pixels, and
    // likewise rows y to y + height.
    DrawLine(x + width, y, x + width, y + height + 1);
    DrawLine(x + width, y + height, x, y + height);
    DrawLine(x, y + height, x, y);
}

void Graphics::FillRect(const Rect &rect) { FillRect(rect.mX, rect.mY, rect.mWidth, rect.mHeight); }

void Graphics::FillRect(int x, int y, int width, int height) {
    if (!mDrawImage || mColor.mAlpha <= 0)
        return;
    PrepareDraw();
    // Whole-pixel translation; the area is cut to the clip before reaching the kit.
    const Rect area = Rect(x + int(mTransX), y + int(mTransY), width, height).Intersection(mClipRect);
    if (area.mWidth <= 0 || area.mHeight <= 0)
        return;
    KitGraphic *pen = mDrawImage->GetGraphic();
    pen->setAlphaMode(KitAlphaMode());
    pen->fillRect(float(area.mX), float(area.mY), float(area.mX + area.mWidth), float(area.mY + area.mHeight),
                  mColor.mRed / 255.0f, mColor.mGreen / 255.0f, mColor.mBlue / 255.0f, mColor.mAlpha / 255.0f);
}

void Graphics::ClearRect(const Rect &rect) { ClearRect(rect.mX, rect.mY, rect.mWidth, rect.mHeight); }

void Graphics::ClearRect(int x, int y, int width, int height) {
    // Fills opaque black with the current draw mode, then puts the caller's colour back.
    const Color color = mColor;
    mColor = Color(0, 0, 0, 255);
    FillRect(x, y, width, height);
    mColor = color;
}

void Graphics::PolyFill(const Point *points, int count) {
    if (!mDrawImage || !points || count <= 0 || mColor.mAlpha <= 0)
        return;
    PrepareDraw();
    // Translated vertex copies; the sorted index list below orders them by y without moving them.
    std::vector<float> xs(count), ys(count);
    for (int i = 0; i < count; ++i) {
        xs[i] = points[i].mX + mTransX;
        ys[i] = points[i].mY + mTransY;
    }
    mSortedVertices.resize(count);
    for (int i = 0; i < count; ++i)
        mSortedVertices[i] = i;
    std::sort(mSortedVertices.begin(), mSortedVertices.end(), [&ys](int a, int b) { return ys[a] < ys[b]; });
    const int left = mClipRect.mX, right = mClipRect.mX + mClipRect.mWidth - 1;
    // Only rows whose centres lie within the polygon's y range are scanned, clamped to the clip.
    // Example: y from 2.3 to 7.8 gives rows 2 to 7 (centres 2.5 and 7.5).
    const int top = std::max(int(std::ceil(ys[mSortedVertices.front()] - 0.5f)), mClipRect.mY);
    const int bottom =
        std::min(int(std::floor(ys[mSortedVertices.back()] - 0.5f)), mClipRect.mY + mClipRect.mHeight - 1);
    // Members reused between calls, so the buffers keep their capacity.
    mActiveEdges.clear();
    mSpans.clear();
    // Rows are sampled at their centres; an edge is active while it crosses the centre line of the row.
    int next = 0;
    for (int y = top; y <= bottom; ++y) {
        // Each vertex the row centre has reached updates its two edges, named by their first
        // vertex in polygon order: an edge ends when its other vertex lies above the previous
        // row's centre, starts when it lies below this row's centre, and an edge crossing no
        // centre is never inserted. When the clip cuts off rows above, vertices above are
        // processed here too; removing an edge never inserted does nothing.
        for (; next < count && ys[mSortedVertices[next]] <= y + 0.5f; ++next) {
            const int i = mSortedVertices[next];
            const int before = i > 0 ? i - 1 : count - 1, after = i < count - 1 ? i + 1 : 0;
            if (ys[before] <= y - 0.5f)
                RemoveEdge(before);
            else if (ys[before] > y + 0.5f)
                InsertEdge(xs, ys, before, y);
            if (ys[after] <= y - 0.5f)
                RemoveEdge(i);
            else if (ys[after] > y + 0.5f)
                InsertEdge(xs, ys, i, y);
        }
        // Sorted by x and paired, so the fill follows the even-odd rule.
        std::sort(mActiveEdges.begin(), mActiveEdges.end(), [](const Edge &a, const Edge &b) { return a.mX < b.mX; });
        for (size_t j = 0; j + 1 < mActiveEdges.size(); j += 2) {
            // Covers the columns whose centres fall between the edges. Example: edges at 3.2 and
            // 7.9 give columns 3 to 7.
            const int x1 = std::max(int(std::ceil(mActiveEdges[j].mX - 0.5f)), left);
            const int x2 = std::min(int(std::floor(mActiveEdges[j + 1].mX - 0.5f)), right);
            if (x2 >= x1 && mSpans.size() < kMaxSpans)
                mSpans.push_back({x1, x2, y});
        }
        // Steps each edge's x by its slope to the next row's centre.
        for (Edge &edge : mActiveEdges)
            edge.mX += edge.mDx;
    }
    KitGraphic *pen = mDrawImage->GetGraphic();
    pen->setAlphaMode(KitAlphaMode());
    // Each span becomes a one-pixel-high rectangle, drawn after all rows are scanned.
    for (const Span &span : mSpans)
        pen->fillRect(float(span.mX1), float(span.mY), float(span.mX2 + 1), float(span.mY + 1),
                      mColor.mRed / 255.0f, mColor.mGreen / 255.0f, mColor.mBlue / 255.0f, mColor.mAlpha / 255.0f);
}

void Graphics::DrawString(const std::wstring &text, int x, int y) {
    // Translation is added as a float, so text may land between pixels.
    if (KitTextFace *face = FaceToDraw(*this, text, KitAlphaMode()))
        face->drawString(text, x + mTransX, y + mTransY, 0, 1);
}

void Graphics::DrawStringWithColorCodes(const std::wstring &text, int x, int y, int oldColor) {
    const bool colorCodes = mColorCodes;
    // Forces colour codes for this call only; justification -1 draws from x, and -1 as length
    // writes the whole string. Colours the codes switch to stay set afterwards.
    mColorCodes = true;
    WriteString(text, x, y, -1, -1, true, 0, -1, oldColor);
    mColorCodes = colorCodes;
}

void Graphics::DrawStringBoxed(const std::wstring &text, int x, int y) {
    KitTextFace *face = FaceToDraw(*this, text, KitAlphaMode());
    if (!face)
        return;
    // The box reaches 10 pixels below the ascent, where the face centres the line's height.
    face->drawStringInBox(text, x + mTransX, y + mTransY, float(x + mFont->StringWidth(text) + int(mTransX)),
                          float(y + mFont->GetAscent() + int(mTransY) + 10), 0);
}

int Graphics::WriteString(const std::wstring &text, int x, int y, int width, int justification, bool draw,
                          int offset, int length, int oldColor) {
    // Without a font the target is still switched, and the width is 0.
    if (!mFont) {
        PrepareDraw();
        return 0;
    }
    if (oldColor == -1)
        oldColor = ColorToInt(mColor);
    if (draw && (justification == 0 || justification == 1)) {
        // Justification 0 centres and 1 right-aligns within width, by measuring first. Example:
        // width 200, measured 120: centre moves x by 40, right by 80. Other values draw from x.
        const int measured = WriteString(text, x, y, width, justification, false, offset, length, oldColor);
        x += justification == 0 ? (width - measured) / 2 : width - measured;
    }
    // The range is clamped to the text. Example: size 10, offset 4, length 20 give 4 to 10; a
    // negative length means to the end.
    const size_t begin = std::min(size_t(std::max(offset, 0)), text.size());
    const size_t end = length < 0 || size_t(length) > text.size() - begin ? text.size() : begin + size_t(length);
    std::wstring segment;
    int written = 0;
    // Draws the pending segment after what is already written and adds its width; runs before each
    // colour switch and once at the end.
    const auto writeSegment = [&] {
        if (draw)
            DrawString(segment, x + written, y);
        written += mFont->StringWidth(segment);
        segment.clear();
    };
    for (size_t i = begin; i < end; ++i) {
        if (text[i] != L'^' || !mColorCodes) {
            segment += text[i];
            continue;
        }
        // "^^" writes one "^".
        if (i + 1 < end && text[i + 1] == L'^') {
            segment += L'^';
            ++i;
            continue;
        }
        // Text before the cut-off code is still written by the last writeSegment.
        if (end - i < kColorCodeLength)
            break;  // a cut-off code ends the string
        writeSegment();
        // Only drawing switches colours: a measuring pass must leave the colour for the drawing pass.
        if (draw) {
            const Color code = CodeColor(text.substr(i + 1, kColorCodeLength - 1), oldColor);
            // Only red, green and blue change; alpha stays. The new colour outlives this call
            // unless the caller restores it.
            mColor = Color(code.mRed, code.mGreen, code.mBlue, mColor.mAlpha);
        }
        // With the loop's own step this skips the "^" and all seven following characters.
        i += kColorCodeLength - 1;
    }
    writeSegment();
    return written;
}

int Graphics::DrawStringWordWrappedFace(const std::wstring &text, int x, int y, int width, int lineSpacing,
                                        int justification, bool draw) {
    // Lays out with the face's own multi-line wrapping; colour codes are not read here.
    KitTextFace *face = mFont ? mFont->GetTextFace() : nullptr;
    if (!face)
        return 0;
    const float lineHeight = face->getLineHeight();
    // The face's line height is swapped for this call (the font's ascent for -1) and restored
    // below, so other users of the face keep theirs.
    face->setLineHeight(float(lineSpacing == -1 ? mFont->GetAscent() : lineSpacing));
    PrepareFace(face, mColor, KitAlphaMode());
    // Same justification codes as WriteString: 0 centre, 1 right, anything else left.
    const int alignment = justification == 0 ? kAlignCenter : justification == 1 ? kAlignRight : kAlignLeft;
    // Measured without translation; only drawing adds it.
    const float height = face->getMultilineHeight(text, float(x), float(x + width), float(y), alignment);
    if (draw) {
        PrepareDraw();
        face->drawMultiline(text, float(x + int(mTransX)), float(x + width + int(mTransX)), float(y + int(mTransY)),
                            alignment);
    }
    face->setLineHeight(lineHeight);
    // The measured height plus one ascent.
    return int(height) + mFont->GetAscent();
}

int Graphics::WriteWordWrapped(const Rect &rect, const std::wstring &text, int lineSpacing, int justification,
                               bool draw) {
    if (!mFont)
        return 0;
    // Colour codes change mColor while lines are written; it is restored before returning.
    const Color entryColor = mColor;
    // Without alpha, so that opaque white cannot read as -1, "the current colour", on a later line.
    const int oldColor = ColorToInt(entryColor) & 0xFFFFFF;
    if (lineSpacing == -1)
        lineSpacing = mFont->GetLineSpacing();
    // The first line's y, relative to rect.mY, advanced by lineSpacing after each line.
    int yOffset = mFont->GetAscent() - mFont->GetLineGap();
    // Writes characters start to stop as one justified line and advances yOffset whether or not
    // the line was drawn.
    const auto writeLine = [&](size_t start, size_t stop, bool visible) {
        const int written = WriteString(text, rect.mX, rect.mY + yOffset, rect.mWidth, justification,
                                        draw && visible, int(start), int(stop - start), oldColor);
        yOffset += lineSpacing;
        return written;
    };
    size_t lineStart = 0;
    size_t i = 0;
    int lineWidth = 0;
    size_t breakPos = std::wstring::npos;
    while (i < text.size()) {
        wchar_t c = text[i];
        size_t next = i + 1;
        bool forceBreak = false;
        // A colour code takes no width and is jumped over whole; "^^" is measured once as a single
        // "^".
        if (c == L'^' && mColorCodes) {
            if (next < text.size() && text[next] == L'^') {
                ++next;
            } else {
                i += kColorCodeLength;
                continue;
            }
        } else if (c == L' ') {
            breakPos = i;
        } else if (c == L'\n') {
            breakPos = i;
            forceBreak = true;
        }
        // The break character's own width counts, so a space that overflows also breaks the line.
        lineWidth += mFont->CharWidth(c);
        // Keep scanning while the line fits and no newline forced a break.
        if (!forceBreak && lineWidth <= rect.mWidth) {
            i = next;
            continue;
        }
        int written;
        // With no break position the line is cut before the overflowing character, and at least
        // one character is written, so a character wider than the rectangle cannot stall the loop.
        if (breakPos == std::wstring::npos) {
            const size_t stop = std::max(i, lineStart + 1);
            written = writeLine(lineStart, stop, true);
            lineStart = stop;
        } else {
            // Lines wrapped at a break are drawn only when their translated y lies from the clip
            // top to one lineSpacing past its bottom; others are only measured, so later lines
            // keep their place.
            const int top = rect.mY + int(mTransY) + yOffset;
            const bool visible = top >= mClipRect.mY && top < mClipRect.mY + mClipRect.mHeight + lineSpacing;
            written = writeLine(lineStart, breakPos, visible);
            // Starts after the break; after a space further spaces are skipped too, but after a
            // newline only the newline is.
            lineStart = breakPos + 1;
            if (text[breakPos] != L'\n')
                while (lineStart < text.size() && text[lineStart] == L' ')
                    ++lineStart;
        }
        // A negative width from WriteString ends the wrapping.
        if (written < 0)
            break;
        // Rescans from the new line's start with its width and break position cleared.
        i = lineStart;
        lineWidth = 0;
        breakPos = std::wstring::npos;
    }
    // The rest becomes the last line; text ending in a newline counts one empty line more.
    if (lineStart < text.size())
        writeLine(lineStart, text.size(), true);
    else if (!text.empty() && text.back() == L'\n')
        yOffset += lineSpacing;
    mColor = entryColor;
    // yOffset is already one spacing past the last line. Example: ascent 12, gap 2, spacing 16,
    // descent 4, two lines: 10 + 32 = 42, so 4 + 42 - 16 = 30.
    return mFont->GetDescent() + yOffset - lineSpacing;
}

int Graphics::GetWordWrappedHeight(const std::wstring &text, int width, int lineSpacing, int justification) {
    // Measures through the face, not WriteWordWrapped, so the two may wrap differently.
    return DrawStringWordWrappedFace(text, 0, 0, width, lineSpacing, justification, false);
}

int Graphics::GetWordWrappedHeight(const std::wstring &text, const Rect &rect, int lineSpacing, int justification) {
    return DrawStringWordWrappedFace(text, rect.mX, rect.mY, rect.mWidth, lineSpacing, justification, false);
}

void Graphics::DrawImage(EngineImage *image, int x, int y, int width, int height) {
    // Stretches the whole image so its top-left corner is at x, y.
    if (image)
        DrawScaledImage(image, Rect(x, y, width, height), WholeImage(image), false);
}

void Graphics::DrawImage(EngineImage *image, const Rect &dest, const Rect &src) {
    if (image)
        DrawScaledImage(image, dest, src, false);
}

void Graphics::DrawImage(EngineImage *image, int x, int y, const Rect &src) {
    // Unscaled, with the source's top-left corner at x, y.
    if (image)
        DrawImageCentred(image, float(x), float(y), src, 0);
}

void Graphics::DrawImage(EngineImage *image, int x, int y) {
    if (image)
        DrawImageCentred(image, float(x), float(y), WholeImage(image), 0);
}

void Graphics::DrawImageF(EngineImage *image, float x, float y, const Rect &src) {
    if (image)
        DrawImageCentred(image, x, y, src, 0);
}

void Graphics::DrawImageF(EngineImage *image, float x, float y) {
    if (image)
        DrawImageCentred(image, x, y, WholeImage(image), 0);
}

void Graphics::DrawImageBox(const Rect &src, const Rect &dest, EngineImage *image) {
    // Empty sources or images draw nothing; this also keeps the divisions below off zero.
    if (!image || src.mWidth <= 0 || src.mHeight <= 0 || image->GetWidth() <= 0 || image->GetHeight() <= 0)
        return;
    // Corners keep a third of the source's size while the middle stretches. Example: source 30 x
    // 30 into a 100 x 60 box gives x edges 0, 10, 90, 100 and y edges 0, 10, 50, 60.
    const float cornerWidth = src.mWidth / 3.0f, cornerHeight = src.mHeight / 3.0f;
    const float xs[4] = {float(dest.mX), dest.mX + cornerWidth, dest.mX + dest.mWidth - cornerWidth,
                         float(dest.mX + dest.mWidth)};
    const float ys[4] = {float(dest.mY), dest.mY + cornerHeight, dest.mY + dest.mHeight - cornerHeight,
                         float(dest.mY + dest.mHeight)};
    const float width = float(image->GetWidth()), height = float(image->GetHeight());
    // Texture coordinates as fractions of the whole image, as DrawTrianglesTex expects.
    const float us[4] = {src.mX / width, (src.mX + cornerWidth) / width, (src.mX + src.mWidth - cornerWidth) / width,
                         (src.mX + src.mWidth) / width};
    const float vs[4] = {src.mY / height, (src.mY + cornerHeight) / height,
                         (src.mY + src.mHeight - cornerHeight) / height, (src.mY + src.mHeight) / height};
    TriVertex triangles[18][3];
    int count = 0;
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 3; ++col) {
            auto corner = [&](int c, int r) {
                TriVertex vertex;
                vertex.mX = xs[c];
                vertex.mY = ys[r];
                vertex.mU = us[c];
                vertex.mV = vs[r];
                return vertex;
            };
            const TriVertex topLeft = corner(col, row), topRight = corner(col + 1, row),
                            bottomRight = corner(col + 1, row + 1), bottomLeft = corner(col, row + 1);
            // Each of the nine cells becomes two triangles, top-left/top-right/bottom-right and
            // top-left/bottom-right/bottom-left, 18 in all.
            triangles[count][0] = topLeft;
            triangles[count][1] = topRight;
            triangles[count++][2] = bottomRight;
            triangles[count][0] = topLeft;
            triangles[count][1] = bottomRight;
            triangles[count++][2] = bottomLeft;
        }
    DrawTrianglesTex(image, triangles, count);
}

void Graphics::DrawImageBox(const Rect &dest, EngineImage *image) {
    if (image)
        DrawImageBox(WholeImage(image), dest, image);
}

void Graphics::DrawImageCel(EngineImage *image, int x, int y, int cel) {
    // Cel rectangles come from the image's rows and columns.
    if (image)
        DrawImageCentred(image, float(x), float(y), image->GetCelRect(cel), 0);
}

void Graphics::DrawImageCel(EngineImage *image, const Rect &dest, int col, int row) {
    if (image)
        DrawScaledImage(image, dest, image->GetCelRect(col, row), false);
}

void Graphics::DrawImageCel(EngineImage *image, int x, int y, int col, int row) {
    if (image)
        DrawImageCentred(image, float(x), float(y), image->GetCelRect(col, row), 0);
}

void Graphics::DrawImageAnim(EngineImage *image, int x, int y, int timeMs) {
    // The image picks the cel that timeMs falls in.
    if (image)
        DrawImageCentred(image, float(x), float(y), image->GetAnimCelRect(timeMs), 0);
}

void Graphics::DrawImageMirror(EngineImage *image, const Rect &dest, const Rect &src, bool mirror) {
    if (image)
        DrawScaledImage(image, dest, src, mirror);
}

void Graphics::DrawImageMirror(EngineImage *image, int x, int y, const Rect &src, bool mirror) {
    // Unscaled: the destination takes the source's size.
    if (image)
        DrawScaledImage(image, Rect(x, y, src.mWidth, src.mHeight), src, mirror);
}

void Graphics::DrawImageMirror(EngineImage *image, int x, int y, bool mirror) {
    if (image)
        DrawScaledImage(image, Rect(x, y, image->GetWidth(), image->GetHeight()), WholeImage(image), mirror);
}

void Graphics::DrawImageRotated(EngineImage *image, int x, int y, float degrees, int /*cx*/, int /*cy*/,
                                const Rect *src) {
    // cx and cy are ignored; rotation is always about the source's centre.
    DrawImageRotatedF(image, float(x), float(y), degrees, src);
}

void Graphics::DrawImageRotated(EngineImage *image, int x, int y, float degrees, const Rect *src) {
    DrawImageRotatedF(image, float(x), float(y), degrees, src);
}

void Graphics::DrawImageRotatedF(EngineImage *image, float x, float y, float degrees, float /*cx*/, float /*cy*/,
                                 const Rect *src) {
    DrawImageRotatedF(image, x, y, degrees, src);
}

void Graphics::DrawImageRotatedF(EngineImage *image, float x, float y, float degrees, const Rect *src) {
    // Degrees become radians; the turning direction is the one Matrix3::Rotate gives.
    if (image)
        DrawImageCentred(image, x, y, src ? *src : WholeImage(image), degrees * 3.1415927f / 180);
}

void Graphics::DrawImageTransform(EngineImage *image, Transform &transform, const Rect &src, float x, float y) {
    if (!image)
        return;
    // Applies pending changes before the matrix is read.
    transform.UpdateMatrix();
    DrawSourceQuad(image, transform.GetMatrix(), float(src.mX), float(src.mY), float(src.mWidth),
                   float(src.mHeight), x, y);
}

void Graphics::DrawImageTransform(EngineImage *image, Transform &transform, float x, float y) {
    if (image)
        DrawImageTransform(image, transform, WholeImage(image), x, y);
}

void Graphics::DrawImageTransformF(EngineImage *image, Transform &transform, const FRect &src, float x, float y) {
    if (!image)
        return;
    transform.UpdateMatrix();
    DrawSourceQuad(image, transform.GetMatrix(), src.mX, src.mY, src.mWidth, src.mHeight, x, y);
}

void Graphics::DrawTriangleTex(EngineImage *image, const TriVertex &a, const TriVertex &b, const TriVertex &c) {
    const TriVertex triangle[1][3] = {{a, b, c}};
    DrawTrianglesTex(image, triangle, 1);
}

void Graphics::DrawTrianglesTex(EngineImage *image, const TriVertex triangles[][3], int count) {
    if (!image || !triangles || count <= 0)
        return;
    // An image without a picture draws nothing.
    KitGraphic *picture = image->GetGraphic();
    if (!picture)
        return;
    PrepareDraw();
    PrepareImage(image, picture);
    const float width = float(image->GetWidth()), height = float(image->GetHeight());
    mBatch->beginBatch(picture);
    for (int t = 0; t < count; ++t) {
        float source[6], dest[6], colors[12];
        for (int k = 0; k < 3; ++k) {
            const TriVertex &vertex = triangles[t][k];
            // Texture coordinates run 0..1 across the image and become pixels here.
            source[2 * k] = vertex.mU * width;
            source[2 * k + 1] = vertex.mV * height;
            dest[2 * k] = vertex.mX + mTransX;
            dest[2 * k + 1] = vertex.mY + mTransY;
            // Vertex colour is packed red, green, blue; alpha is always 1.
            colors[4 * k] = (vertex.mColor >> 16 & 0xFF) / 255.0f;
            colors[4 * k + 1] = (vertex.mColor >> 8 & 0xFF) / 255.0f;
            colors[4 * k + 2] = (vertex.mColor & 0xFF) / 255.0f;
            colors[4 * k + 3] = 1;
        }
        mBatch->addTriangle(source, dest, colors);
    }
    // The triangles are sent between beginBatch and endBatch.
    mBatch->endBatch();
}

void Graphics::DrawImageMatrix(EngineImage *image, const float m[9], const Rect &src, const Rect & /*dest*/, float x,
                               float y) {
    // The destination rectangle is ignored; x, y place the quad's centre through m.
    if (image)
        DrawSourceQuad(image, m, float(src.mX), float(src.mY), float(src.mWidth), float(src.mHeight), x, y);
}

void Graphics::DrawImageMatrix(EngineImage *image, const float m[9], const Rect &src, float x, float y) {
    DrawImageMatrix(image, m, src, Rect(), x, y);
}

void Graphics::DrawImageMatrix(EngineImage *image, const float m[9], float x, float y) {
    if (image)
        DrawImageMatrix(image, m, WholeImage(image), Rect(), x, y);
}

void Graphics::DrawImageMatrixF(EngineImage *image, const float m[9], const FRect &src, const Rect & /*dest*/,
                                float x, float y) {
    if (image)
        DrawSourceQuad(image, m, src.mX, src.mY, src.mWidth, src.mHeight, x, y);
}

void Graphics::PrepareDraw() {
    // Same target: rendering begins again only if its content was lost. Another target: the old
    // one is ended first. Screen: any open target is ended.
    if (mDestination) {
        KitGraphic *picture = mDestination->GetGraphic();
        if (gRenderTarget == mDestination) {
            if (picture->targetContentLost())
                picture->beginRenderToTarget();
        } else {
            if (gRenderTarget)
                gRenderTarget->GetGraphic()->endRenderToTarget();
            gRenderTarget = mDestination;
            picture->beginRenderToTarget();
        }
    } else if (gRenderTarget) {
        gRenderTarget->GetGraphic()->endRenderToTarget();
        gRenderTarget = nullptr;
    }
    KitWindow *window = gMediaServices ? gMediaServices->GetWindow() : nullptr;
    // Without a window, only the target is switched.
    if (!window)
        return;
    // The window gets the matrix and clip on each draw, since another Graphics may have changed
    // them.
    window->setWorldMatrix(mWorldMatrices.empty() ? kIdentity4 : mWorldMatrices.back().data());
    window->setClipRect(true, float(mClipRect.mX), float(mClipRect.mY), float(mClipRect.mX + mClipRect.mWidth),
                        float(mClipRect.mY + mClipRect.mHeight), mClipSwitch);
}

void Graphics::TargetDeleted(EngineImage *image) {
    // Forgets an image that goes away, so PrepareDraw never ends rendering on it.
    if (gRenderTarget == image)
        gRenderTarget = nullptr;
}

void Graphics::DrawPictureQuad(EngineImage *, KitGraphic *picture, const float source[8], const float dest[8]) {
    // The image is not used here.
    picture->drawImageQuad(source, dest);
}

Rect Graphics::DestinationRect() const {
    // The destination image's size, else the screen's, else an empty rectangle.
    if (mDestination)
        return WholeImage(mDestination);
    if (gMediaServices)
        return Rect(0, 0, gMediaServices->GetWidth(), gMediaServices->GetHeight());
    return Rect();
}

int Graphics::KitAlphaMode() const {
    // Additive and multiply have their own kit modes; every other mode takes the kit's mode 1.
    switch (mDrawMode) {
    case kAdditive: return 0;
    case kMultiply: return 5;
    default: return 1;
    }
}

void Graphics::PrepareImage(EngineImage *image, KitGraphic *picture) {
    // Colourising tints by the current colour; otherwise opaque white leaves the image's colours
    // as they are.
    if (mColorizeImages)
        picture->setBlitColor(mColor.mRed / 255.0f, mColor.mGreen / 255.0f, mColor.mBlue / 255.0f,
                              mColor.mAlpha / 255.0f);
    else
        picture->setBlitColor(1, 1, 1, 1);
    picture->setAlphaMode(KitAlphaMode());
    // Filtering only when enabled and the image does not ask for no blending.
    picture->setTextureQuality(mFiltered && !image->GetNoBlend());
}

void Graphics::DrawSourceQuad(EngineImage *image, const float m[9], float srcX, float srcY, float srcWidth,
                              float srcHeight, float x, float y) {
    KitGraphic *picture = image->GetGraphic();
    if (!picture)
        return;
    PrepareDraw();
    // Cuts the source's far edges like CutSource, for the float rectangles too.
    if (srcX + srcWidth > image->GetWidth())
        srcWidth = image->GetWidth() - srcX;
    if (srcY + srcHeight > image->GetHeight())
        srcHeight = image->GetHeight() - srcY;
    if (srcWidth <= 0 || srcHeight <= 0)
        return;
    const float halfWidth = srcWidth / 2, halfHeight = srcHeight / 2;
    // The source's corners centred on the origin, in the same top-left, top-right, bottom-right,
    // bottom-left order as source below.
    const float corners[8] = {-halfWidth, -halfHeight, halfWidth, -halfHeight,
                              halfWidth,  halfHeight,  -halfWidth, halfHeight};
    const float originX = x + mTransX, originY = y + mTransY;
    float dest[8];
    for (int i = 0; i < 4; ++i) {
        const float cx = corners[2 * i], cy = corners[2 * i + 1];
        // Affine map by m's first two rows, then the origin. Example: m = (1, 0, 20; 0, 1, 10)
        // with a 40 x 20 source at x 100, y 50 gives 100..140 across and 50..70 down.
        dest[2 * i] = m[0] * cx + m[1] * cy + m[2] + originX;
        dest[2 * i + 1] = m[3] * cx + m[4] * cy + m[5] + originY;
    }
    const float source[8] = {srcX, srcY, srcX + srcWidth, srcY, srcX + srcWidth, srcY + srcHeight, srcX,
                             srcY + srcHeight};
    PrepareImage(image, picture);
    DrawPictureQuad(image, picture, source, dest);
}

void Graphics::DrawScaledImage(EngineImage *image, const Rect &dest, const Rect &src, bool mirror) {
    // Cut first, so that what is left of the source keeps its place in the destination.
    const Rect cut = CutSource(image, src);
    if (cut.mWidth <= 0 || cut.mHeight <= 0)
        return;
    float m[9];
    Matrix3::SetIdentity(m);
    // Mirroring flips x about the quad's centre, before scaling.
    if (mirror)
        Matrix3::Scale(m, -1, 1);
    if (dest.mWidth != cut.mWidth || dest.mHeight != cut.mHeight)
        Matrix3::Scale(m, float(dest.mWidth) / cut.mWidth, float(dest.mHeight) / cut.mHeight);
    // Shifts the centred quad by half the destination, so its corner lands at dest.mX, dest.mY.
    Matrix3::Translate(m, dest.mWidth / 2.0f, dest.mHeight / 2.0f);
    DrawSourceQuad(image, m, float(cut.mX), float(cut.mY), float(cut.mWidth), float(cut.mHeight), float(dest.mX),
                   float(dest.mY));
}

// Rotates the source about its centre, then moves it by half its size, so unrotated its top-left
// corner is at x, y.
void Graphics::DrawImageCentred(EngineImage *image, float x, float y, const Rect &src, float radians) {
    const Rect cut = CutSource(image, src);
    if (cut.mWidth <= 0 || cut.mHeight <= 0)
        return;
    float m[9];
    Matrix3::SetIdentity(m);
    if (radians != 0)
        Matrix3::Rotate(m, radians);
    // Half the size as a float: an odd size still lands on whole pixels.
    Matrix3::Translate(m, cut.mWidth / 2.0f, cut.mHeight / 2.0f);
    DrawSourceQuad(image, m, float(cut.mX), float(cut.mY), float(cut.mWidth), float(cut.mHeight), x, y);
}

void Graphics::InsertEdge(const std::vector<float> &xs, const std::vector<float> &ys, int index, int row) {
    // The edge from index to the next vertex, wrapping to 0. PrepareDraw's caller inserts only
    // edges whose ends are at different y, so the division is safe.
    const int next = index < int(xs.size()) - 1 ? index + 1 : 0;
    const int upper = ys[index] < ys[next] ? index : next, lower = upper == index ? next : index;
    const float dx = (xs[lower] - xs[upper]) / (ys[lower] - ys[upper]);
    // x where the edge crosses the row's centre. Example: (0, 0) to (10, 10), row 2: slope 1, x
    // 2.5.
    mActiveEdges.push_back({xs[upper] + dx * (row + 0.5f - ys[upper]), dx, index});
}

void Graphics::RemoveEdge(int index) {
    // Removes the first edge with this index; none found does nothing.
    auto edge = std::find_if(mActiveEdges.begin(), mActiveEdges.end(),
                             [index](const Edge &e) { return e.mIndex == index; });
    if (edge != mActiveEdges.end())
        mActiveEdges.erase(edge);
}

}  // namespace Vesk
