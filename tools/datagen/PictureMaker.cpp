/*
 * Draws placeholder pictures. Make fills the picture with the spec's colour, or a colour hashed
 * from its name. It cuts the picture into cels and labels each one, either as a soft overlay or as
 * a flat framed tile. Label and CornerLabel both call Fit, which leaves the shared TextPainter at
 * the chosen size. Their drawing calls depend on that painter state, so Fit must run before they
 * measure or draw.
 */
#include "PictureMaker.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "Picture.h"
#include "TextPainter.h"
#include "core/Utf8.h"

namespace Vesk {

namespace {

const int kSmallestText = 7;
const int kMargin = 2;

// Keeps alpha and scales each colour channel by (100 − percent) / 100, truncating: 200 at 12
// percent gives 176.
uint32_t Darker(uint32_t argb, int percent) {
    uint32_t out = argb & 0xFF000000;
    for (int shift = 0; shift < 24; shift += 8)
        out |= (((argb >> shift) & 0xFF) * uint32_t(100 - percent) / 100) << shift;
    return out;
}

uint32_t TextColorOn(uint32_t argb) {
    // Luma weights 0.299, 0.587 and 0.114; above 140 the background counts as light and gets dark
    // text, otherwise white.
    const double luminance = 0.299 * ((argb >> 16) & 0xFF) + 0.587 * ((argb >> 8) & 0xFF) + 0.114 * (argb & 0xFF);
    return luminance > 140 ? 0x202020 : 0xFFFFFF;
}

// Pieces of the text that a line may end after.
std::vector<std::u32string> Pieces(const std::u32string &text) {
    // Each separator stays at the end of its own piece, so "IMAGE_BG" splits into "IMAGE_" and
    // "BG", and joining the pieces rebuilds the text.
    std::vector<std::u32string> pieces(1);
    for (char32_t c : text) {
        pieces.back() += c;
        if (c == U'_' || c == U'-' || c == U'/' || c == U'.' || c == U' ')
            pieces.emplace_back();
    }
    // Drops the empty piece left after a trailing separator; empty text gives no pieces at all.
    if (pieces.back().empty())
        pieces.pop_back();
    return pieces;
}

// The name written on a cel: numbered when the picture has several.
std::string CelName(const PictureSpec &spec, int cel) {
    // Cels are numbered from 0 in row order: in a 2 × 3 grid, row 1 column 2 is "name 5".
    return spec.mRows * spec.mCols > 1 ? spec.mName + " " + std::to_string(cel) : spec.mName;
}

}  // namespace

std::u32string DecodeUtf8(const std::string &text) {
    std::u32string out;
    const unsigned char *cursor = reinterpret_cast<const unsigned char *>(text.data());
    const unsigned char *end = cursor + text.size();
    while (cursor < end) {
        wchar_t unit = 0;
        // The loop advances only through DecodeUtf8Char; when it returns 0, one byte is skipped,
        // so a malformed byte cannot stall it.
        if (DecodeUtf8Char(cursor, size_t(end - cursor), unit) == 0)
            ++cursor;
        else
            out += char32_t(unit);
    }
    return out;
}

uint32_t PictureMaker::ColorOf(const std::string &name) {
    // FNV-1a over the name's bytes, so the same name always gets the same colour.
    uint32_t hash = 2166136261u;
    for (unsigned char c : name)
        hash = (hash ^ c) * 16777619u;
    // The hue sector (0 to 5) picks the case below. For example, hash % 360 = 0 gives hue 0, x =
    // 0, chroma 0.3375 and m 0.4125, hence 0xFFBF6969.
    const double hue = (hash % 360) / 60.0, saturation = 0.45, value = 0.75;
    const double chroma = value * saturation, x = chroma * (1 - std::fabs(std::fmod(hue, 2.0) - 1));
    double r = 0, g = 0, b = 0;
    switch (int(hue)) {
        case 0: r = chroma, g = x; break;
        case 1: r = x, g = chroma; break;
        case 2: g = chroma, b = x; break;
        case 3: g = x, b = chroma; break;
        case 4: r = x, b = chroma; break;
        default: r = chroma, b = x; break;
    }
    const double m = value - chroma;
    auto byte = [m](double c) { return uint32_t(std::lround((c + m) * 255)); };
    return 0xFF000000 | byte(r) << 16 | byte(g) << 8 | byte(b);
}

Picture PictureMaker::Make(const PictureSpec &spec) {
    const uint32_t color = spec.mColor.value_or(ColorOf(spec.mName));
    // Rows and columns below 1 count as 1; cel sizes are truncated, so with width 100 and 3
    // columns the cels are 33 wide and column 99 keeps the background fill.
    const int rows = std::max(spec.mRows, 1), cols = std::max(spec.mCols, 1);
    const int cellWidth = spec.mWidth / cols, cellHeight = spec.mHeight / rows;
    if (spec.mOverlay) {
        // Clear around the shapes, in their colour, so that filtering at the rims blends no dark fringe.
        Picture picture(spec.mWidth, spec.mHeight, color & 0xFFFFFF);
        // Scales the overlay's peak alpha by the colour's own alpha: 160 for an opaque colour, 80
        // for alpha 127 or 128.
        const uint32_t alpha = kOverlayAlpha * (color >> 24) / 255;
        for (int row = 0; row < rows; ++row)
            for (int col = 0; col < cols; ++col) {
                const int x = col * cellWidth, y = row * cellHeight;
                picture.SoftEllipse(x, y, cellWidth, cellHeight, alpha << 24 | (color & 0xFFFFFF));
                if (!spec.mBlank)
                    Label(picture, x, y, cellWidth, cellHeight, CelName(spec, row * cols + col), TextColorOn(color),
                          kOverlayText);
            }
        return picture;
    }
    Picture picture(spec.mWidth, spec.mHeight, color);
    // A blank flat picture is just the fill, with no frame or label.
    if (spec.mBlank)
        return picture;
    for (int row = 0; row < rows; ++row)
        for (int col = 0; col < cols; ++col) {
            const int x = col * cellWidth, y = row * cellHeight;
            // Neighbouring cels differ in shade, so a sprite's frames can be told apart.
            const uint32_t cellColor = (row + col) % 2 ? Darker(color, 12) : color;
            picture.FillRect(x, y, cellWidth, cellHeight, cellColor);
            picture.Frame(x, y, cellWidth, cellHeight, Darker(color, 45));
            if (spec.mCornerLabel)
                CornerLabel(picture, x, y, cellWidth, cellHeight, CelName(spec, row * cols + col),
                            TextColorOn(cellColor));
            else
                Label(picture, x, y, cellWidth, cellHeight, CelName(spec, row * cols + col), TextColorOn(cellColor));
        }
    return picture;
}

std::vector<std::u32string> PictureMaker::Fit(const std::string &text, int roomX, int roomY, int largest) {
    std::vector<std::u32string> lines;
    // Below 7 pixels of room, or with no usable painter, no lines are returned and callers draw
    // nothing.
    if (roomX < kSmallestText || roomY < kSmallestText || !mPainter.IsReady())
        return lines;
    const std::vector<std::u32string> pieces = Pieces(DecodeUtf8(text));
    // Starts at the smaller of `largest` and two thirds of the height (room 30 starts at 20) and
    // steps down one pixel at a time. When that start is already below 7 (room 7 to 10), the loop
    // never runs and no lines come back.
    for (int size = std::min(largest, roomY * 2 / 3); size >= kSmallestText; --size) {
        mPainter.SetPixelSize(size);
        lines.clear();
        for (const std::u32string &piece : pieces) {
            // Greedy packing: a piece joins the current line while the joined text still fits;
            // otherwise it starts a new line, even if it is too wide alone.
            if (!lines.empty() && mPainter.MeasureWidth(lines.back() + piece) <= roomX)
                lines.back() += piece;
            else
                lines.push_back(piece);
        }
        // A size fits only if every line is narrow enough and all lines together are short enough.
        // If no size fits, the lines made at size 7 are returned.
        bool fits = int(lines.size()) * mPainter.GetLineHeight() <= roomY;
        for (const std::u32string &line : lines)
            fits = fits && mPainter.MeasureWidth(line) <= roomX;
        if (fits)
            break;
    }
    return lines;
}

void PictureMaker::Label(Picture &picture, int x, int y, int width, int height, const std::string &text,
                         uint32_t rgb, int largest) {
    const std::vector<std::u32string> lines = Fit(text, width - 2 * kMargin, height - 2 * kMargin, largest);
    const int lineHeight = mPainter.GetLineHeight();
    // Centres the block vertically using the line height Fit left the painter at; with no lines,
    // the loop draws nothing.
    int top = y + (height - int(lines.size()) * lineHeight) / 2;
    for (const std::u32string &line : lines) {
        mPainter.Draw(picture, line, x + (width - mPainter.MeasureWidth(line)) / 2, top, rgb);
        top += lineHeight;
    }
}

void PictureMaker::CornerLabel(Picture &picture, int x, int y, int width, int height, const std::string &text,
                               uint32_t rgb) {
    // Inside the outline, with a pixel to spare.
    const int inset = kMargin + 1;
    // At most a quarter of the width, but at least 72 pixels, and never more than the inset room:
    // width 400 gives 100 and width 200 gives 72.
    const int roomX = std::min(width - 2 * inset, std::max(width / 4, kCornerText * 6));
    const std::vector<std::u32string> lines = Fit(text, roomX, height - 2 * inset, kCornerText);
    // The block sits on the bottom inset and grows upward with each extra line.
    int top = y + height - inset - int(lines.size()) * mPainter.GetLineHeight();
    for (const std::u32string &line : lines) {
        mPainter.Draw(picture, line, x + inset, top, rgb);
        top += mPainter.GetLineHeight();
    }
}

}  // namespace Vesk
