#include "FontMaker.h"

#include <algorithm>
#include <vector>

#include "Picture.h"
#include "TextPainter.h"
#include "core/Strings.h"

namespace Vesk {

namespace {

const int kPageWidth = 512;
const int kPadding = 1;  // between glyphs, so that filtering never mixes two of them
// The reader adds these two pixels to the ascent it is given.
const int kAscentPadding = 2;

// Everything but plain ASCII letters, digits and punctuation as a character reference: the reader takes files
// without a byte-order mark byte by byte, and it folds white space.
std::string Escape(const std::string &text) {
    std::string out;
    for (unsigned char c : text) {
        if (c <= 0x20 || c >= 0x7F || c == '"' || c == '&' || c == '<' || c == '>' || c == '\'')
            out += FormatString("&#%u;", c);
        else
            out += char(c);
    }
    return out;
}

// A character as the "code" attribute holds it.
std::string Code(char32_t c) {
    return c > 0x20 && c < 0x7F ? Escape(std::string(1, char(c))) : FormatString("&#%u;", unsigned(c));
}

struct Placed {
    char32_t mCode;
    TextPainter::Glyph mGlyph;
    int mX = 0;
    int mY = 0;
};

}  // namespace

std::string FontMaker::Make(const std::string &name, int pixels, const std::u32string &characters,
                            const std::string &pagePath, Picture &page) {
    mPainter.SetPixelSize(pixels);
    const int ascent = mPainter.GetAscent(), descent = mPainter.GetDescent();
    std::vector<Placed> placed;
    int x = kPadding, y = kPadding, shelf = 0;
    for (char32_t c : characters) {
        if (c > 0xFFFF)
            continue;
        Placed glyph{c, {}, 0, 0};
        if (!mPainter.Render(c, glyph.mGlyph))
            continue;
        if (x + glyph.mGlyph.mWidth + kPadding > kPageWidth) {
            x = kPadding;
            y += shelf + kPadding;
            shelf = 0;
        }
        glyph.mX = x;
        glyph.mY = y;
        x += glyph.mGlyph.mWidth + kPadding;
        shelf = std::max(shelf, glyph.mGlyph.mHeight);
        placed.push_back(std::move(glyph));
    }
    page = Picture(kPageWidth, y + shelf + kPadding, 0x00FFFFFF);
    std::string out = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n";
    out += FormatString("<KitFont name=\"%s\" style=\"regular\" size=\"%d\" ascent=\"%d\" descent=\"%d\" "
                        "height=\"%d\" kerning=\"0\">\n",
                        Escape(name).c_str(), pixels, ascent - kAscentPadding, descent, mPainter.GetLineHeight());
    out += "<ImagePlanes>\n  <Plane id=\"0\" path=\"" + Escape(pagePath) + "\" />\n</ImagePlanes>\n<FontTable>\n";
    for (const Placed &p : placed) {
        const TextPainter::Glyph &g = p.mGlyph;
        page.Blend(p.mX, p.mY, g.mWidth, g.mHeight, g.mCoverage.data(), 0xFFFFFF);
        // The offsets lead from the pen on the line's top to the glyph's top-left.
        out += FormatString("  <Char code=\"%s\" graphic_id=\"0\" sx1=\"%d\" sy1=\"%d\" sx2=\"%d\" sy2=\"%d\" "
                            "advance=\"%g\" x_offset=\"%d\" y_offset=\"%d\" />\n",
                            Code(p.mCode).c_str(), p.mX, p.mY, p.mX + g.mWidth, p.mY + g.mHeight,
                            g.mAdvance, g.mLeft, ascent - g.mTop);
    }
    out += "</FontTable>\n</KitFont>\n";
    return out;
}

}  // namespace Vesk
