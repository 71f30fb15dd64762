#include "kit/LayoutText.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <string_view>

#include "kit/KitTextFace.h"
#include "kit/PreEndSymbols.h"
#include "kit/TextEncoding.h"

namespace {

const size_t kNoBreak = std::u32string::npos;

bool isSpace(char32_t c) { return c == ' ' || c == '\t'; }

// Scripts from U+1000 up are set without spaces: a line may break after any of their characters.
bool isBreakAnywhere(char32_t c) { return c >= 0x1000 && c <= 0xFFFF && c != 0xFEFF; }

// The characters up to the next newline (consumed) or the end.
void readParagraph(int encoding, const char *text, size_t length, size_t &position, std::u32string &paragraph) {
    paragraph.clear();
    while (position < length) {
        const unsigned int c = DecodeChar(encoding, text, length, position);
        if (c == '\n')
            return;
        if (c < 32 || c == 0xFEFF || paragraph.size() >= kMaxParagraph)
            continue;
        paragraph += char32_t(c);
    }
}

struct Column {
    KitTextFace *mFace;
    float mX1;
    float mX2;
    int mAlignment;
    float mSpacing;
    float mLineHeight;
    float mLineSpacing;
    int mOperation;
    float mY;            // top of the next line
    float mWidest = 0;
};

// The end of the line that starts at `start`: the break before the first character that does not fit, or the
// paragraph's end when all fits or no break is allowed. `anywhere` turns on for good at the first character
// that may break anywhere.
size_t findBreak(Column &column, std::u32string_view paragraph, size_t start, bool &anywhere) {
    const float columnWidth = column.mX2 - column.mX1;
    const bool preEnd = PreEndSymbols::isEnabled();
    float width = -column.mFace->getCharLeading(paragraph[start]);
    float widestAdvance = 0;
    size_t breakAt = kNoBreak;
    size_t i = start;
    while (i < paragraph.size() && width <= columnWidth) {
        const char32_t c = paragraph[i];
        if (isSpace(c) || anywhere)
            breakAt = i;
        if (isBreakAnywhere(c))
            anywhere = true;
        const float advance =
            column.mFace->getCharAdvance(c, column.mSpacing, i + 1 < paragraph.size() ? paragraph[i + 1] : 0);
        width += advance;
        widestAdvance = std::max(widestAdvance, advance);
        // A symbol that must not begin a line takes the character before it along to the next line.
        if (preEnd && width > columnWidth && 2 * widestAdvance < columnWidth && i > start &&
            PreEndSymbols::contains(c))
            breakAt = i - 1;
        ++i;
    }
    const bool fits = i == paragraph.size() && width <= columnWidth;
    return fits || breakAt == kNoBreak || breakAt <= start ? paragraph.size() : breakAt;
}

void layLine(Column &column, std::u32string_view line, bool last, bool anywhere) {
    KitTextFace *face = column.mFace;
    const float columnWidth = column.mX2 - column.mX1;
    const float width = face->getCodePointsWidth(line, column.mSpacing);
    float spacing = column.mSpacing;
    const bool justified = column.mAlignment >= kAlignJustify && column.mAlignment <= kAlignJustifyKeepSpaces;
    if (justified && !last) {
        const float room = columnWidth - width;
        const auto spaces = std::count(line.begin(), line.end(), U' ');
        if (!anywhere && spaces > 0)
            face->setSpaceExtraWidth(room / float(spaces));
        else if (anywhere && line.size() > 1)
            spacing += room / float(line.size() - 1);
    }
    float x = column.mX1;
    if (column.mAlignment == kAlignRight)
        x = column.mX2 - width;
    else if (column.mAlignment == kAlignCenter)
        x = column.mX1 + (columnWidth - width) / 2;
    x = std::floor(x + 0.5f);
    if (column.mOperation == kLayoutDraw)
        face->drawCodePoints(line, x, column.mY, spacing);
    else if (column.mOperation == kLayoutMeasureWidth)
        column.mWidest = std::max(column.mWidest, width);
    column.mY += column.mLineHeight + column.mLineSpacing;
}

void layParagraph(Column &column, std::u32string_view paragraph) {
    const bool keepSpaces = column.mAlignment == kAlignJustifyKeepSpaces;
    bool anywhere = column.mAlignment == kAlignJustifyAnywhere || keepSpaces;
    size_t start = 0;
    do {
        column.mFace->setSpaceExtraWidth(0);
        size_t end = start < paragraph.size() ? findBreak(column, paragraph, start, anywhere) : start;
        size_t next = end;
        if (!keepSpaces) {
            while (end > start && isSpace(paragraph[end - 1]))
                --end;
            while (next < paragraph.size() && isSpace(paragraph[next]))
                ++next;
        }
        layLine(column, paragraph.substr(start, end - start), next >= paragraph.size(), anywhere);
        start = next;
    } while (start < paragraph.size());
}

}  // namespace

float LayoutText(KitTextFace *face, int encoding, const char *text, size_t length, float x1, float y, float x2,
                 int alignment, float spacing, float lineHeight, float lineSpacing, int operation) {
    if (!face || !text)
        return operation == kLayoutMeasureWidth ? 0 : y;
    Column column{face, x1, x2, alignment, spacing, lineHeight, lineSpacing, operation, y};
    std::u32string paragraph;
    // A paragraph holds at most one code point per byte: texts are short, and this runs at every drawing.
    paragraph.reserve(std::min(length, kMaxParagraph));
    size_t position = 0;
    do {
        readParagraph(encoding, text, length, position, paragraph);
        layParagraph(column, paragraph);
    } while (position < length);
    face->setSpaceExtraWidth(0);
    return operation == kLayoutMeasureWidth ? column.mWidest : column.mY - lineSpacing;
}
