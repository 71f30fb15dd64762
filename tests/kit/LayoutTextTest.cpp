/*
 * Tests KitTextFace's multiline layout using a face whose glyphs are all 10 wide and whose
 * drawCodePoints records each line instead of rendering it. Each record holds the line's text,
 * position, spacing and the face's space extra width at that moment, and the test compares the
 * records with expected lines. One table test covers wrapping, paragraphs, tabs, pre-end symbols,
 * wide characters and the four alignments. Other tests check the measuring calls, the paragraph
 * length cap and the encoding used for wide text. PreEndSymbols and the encoding are set through
 * static calls, so tests that change them set them back.
 */
#include "kit/LayoutText.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kit/KitTextFace.h"
#include "kit/PreEndSymbols.h"
#include "kit/TextEncoding.h"

namespace LayoutTextTests {

namespace {

const float kAdvance = 10;
const float kFaceHeight = 20;
const float kLineSpacing = 5;
// Layout places the first line's top here, and each later line sits kFaceHeight plus kLineSpacing
// lower, so lineY(1) is 100 + 25 = 125.
const float kTop = 100;

// Every character 10 wide; records the lines it is asked to draw instead of drawing them.
class FakeFace : public KitTextFace {
public:
    // Records one draw call. The defaulted equality lets EXPECT_EQ compare whole vectors of them,
    // and mSpaceExtraWidth holds the face's per-space extra width at the moment the line was
    // drawn.
    struct Line {
        std::u32string mText;
        float mX;
        float mY;
        float mSpacing;
        float mSpaceExtraWidth;
        bool operator==(const Line &other) const = default;
    };

    // Layout takes the gap between lines from the face, so every expected y below assumes 5 here.
    FakeFace() { setLineSpacing(kLineSpacing); }

    void drawCodePoints(std::u32string_view text, float x, float y, float spacing, float /*scale*/) override {
        mLines.push_back({std::u32string(text), x, y, spacing, mSpaceExtraWidth});
    }
    float getHeight() override { return kFaceHeight; }
    float spaceExtraWidth() const { return mSpaceExtraWidth; }

    std::vector<Line> mLines;

protected:
    // A constant advance and zero kerning make a line exactly 10 per character wide, and every
    // expected break and x below relies on that.
    float glyphAdvance(unsigned int) override { return kAdvance; }
    float glyphKerning(unsigned int, unsigned int) override { return 0; }
    bool glyphImage(unsigned int, GlyphImage &) override { return false; }
};

// Lets gtest print a mismatched Line: ASCII characters as they are and any other as U+ followed by
// its value in decimal, since std::to_string writes decimal.
std::ostream &operator<<(std::ostream &out, const FakeFace::Line &line) {
    out << "\"";
    for (char32_t c : line.mText)
        out << (c < 128 ? std::string(1, char(c)) : "U+" + std::to_string(unsigned(c)));
    return out << "\" at (" << line.mX << ", " << line.mY << ") spacing " << line.mSpacing << " extra "
               << line.mSpaceExtraWidth;
}

// The n-th line's top.
float lineY(int n) { return kTop + n * (kFaceHeight + kLineSpacing); }

class LayoutTextTest : public ::testing::Test {
protected:
    // The case loop sets PreEndSymbols through a static call, so it is emptied here for whatever
    // test runs next.
    void TearDown() override { PreEndSymbols::set(U""); }
    FakeFace mFace;
};

TEST_F(LayoutTextTest, BreaksAlignsAndJustifiesLines) {
    struct Case {
        const char *mWhat;
        std::wstring mText;
        float mX1, mX2;
        int mAlignment;
        std::u32string mPreEnd;
        std::vector<FakeFace::Line> mLines;
    };
    // Each row lists lines in draw order. Right alignment puts 'ab' (20 wide) at 85 - 20 = 65.
    // 'Centred left of zero' has its centre at -2.5, so 'ab' starts at -12.5 and is drawn at -12,
    // which rounds toward positive, not away from zero. With justify-anywhere, 'abc' is 30 in 35,
    // so its 5 spare pixels become 2.5 per gap between characters.
    const Case cases[] = {
        {"wraps at the last space that fits", L"aaa bbb ccc", 0, 75, kAlignLeft, U"",
         {{U"aaa bbb", 0, lineY(0), 0, 0}, {U"ccc", 0, lineY(1), 0, 0}}},
        {"a newline ends a paragraph, tabs are dropped, an empty paragraph is an empty line", L"a\tb\n\ncd", 0,
         75, kAlignLeft, U"",
         {{U"ab", 0, lineY(0), 0, 0}, {U"", 0, lineY(1), 0, 0}, {U"cd", 0, lineY(2), 0, 0}}},
        {"a word wider than the column overflows on one line", L"abcdefghij", 0, 35, kAlignLeft, U"",
         {{U"abcdefghij", 0, lineY(0), 0, 0}}},
        {"without pre-end symbols the line breaks at the space", L"aa bbbb.", 0, 75, kAlignLeft, U"",
         {{U"aa", 0, lineY(0), 0, 0}, {U"bbbb.", 0, lineY(1), 0, 0}}},
        {"a pre-end symbol overflowing takes the character before it along", L"aa bbbb.", 0, 75, kAlignLeft,
         U".", {{U"aa bbb", 0, lineY(0), 0, 0}, {U"b.", 0, lineY(1), 0, 0}}},
        {"a pre-end symbol gives a break where there is no space", L"abcdefg.", 0, 75, kAlignLeft, U".",
         {{U"abcdef", 0, lineY(0), 0, 0}, {U"g.", 0, lineY(1), 0, 0}}},
        {"from a character at or above U+1000 on, any character may end a line", L"ab \u4E00\u4E01\u4E02\u4E03\u4E04",
         0, 35, kAlignLeft, U"",
         {{U"ab", 0, lineY(0), 0, 0},
          {U"\u4E00\u4E01\u4E02", 0, lineY(1), 0, 0},
          {U"\u4E03\u4E04", 0, lineY(2), 0, 0}}},
        {"right", L"ab", 10, 85, kAlignRight, U"", {{U"ab", 65, lineY(0), 0, 0}}},
        {"centred, half a pixel rounds up", L"ab", 10, 85, kAlignCenter, U"", {{U"ab", 38, lineY(0), 0, 0}}},
        {"centred left of zero, half a pixel rounds up", L"ab", -40, 35, kAlignCenter, U"",
         {{U"ab", -12, lineY(0), 0, 0}}},
        {"justified through the spaces, the paragraph's last line as it is", L"aa bb cc dd", 0, 95, kAlignJustify,
         U"", {{U"aa bb cc", 0, lineY(0), 0, 7.5f}, {U"dd", 0, lineY(1), 0, 0}}},
        {"every paragraph's last line is left unstretched", L"aa bb cc\ndd ee", 0, 55, kAlignJustify, U"",
         {{U"aa bb", 0, lineY(0), 0, 5}, {U"cc", 0, lineY(1), 0, 0}, {U"dd ee", 0, lineY(2), 0, 0}}},
        {"justified anywhere: breaks after any character, stretches the gaps", L"abcdefgh", 0, 35,
         kAlignJustifyAnywhere, U"",
         {{U"abc", 0, lineY(0), 2.5f, 0}, {U"def", 0, lineY(1), 2.5f, 0}, {U"gh", 0, lineY(2), 0, 0}}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.mWhat);
        // Each case sets its own symbols, so an earlier case's '.' never carries into a later one.
        PreEndSymbols::set(c.mPreEnd);
        mFace.mLines.clear();
        // In the first justified case, 'aa bb cc' is 80 wide in 95, so its 15 spare pixels go to
        // its 2 spaces as 7.5 each. The paragraph's last line, 'dd', gets no stretch.
        mFace.drawMultiline(c.mText, c.mX1, c.mX2, kTop, c.mAlignment);
        EXPECT_EQ(mFace.mLines, c.mLines);
        // Once drawing ends, the face's per-space extra width must read 0 again, so justifying
        // leaves no stretch on the face for later text.
        EXPECT_EQ(mFace.spaceExtraWidth(), 0);
    }
}

TEST_F(LayoutTextTest, MeasuresHeightAndWidestLine) {
    const std::wstring text = L"aaa bbb ccc";  // two lines in 75
    // Two lines of height 20 with one gap of 5 between them give 45.
    EXPECT_EQ(mFace.getMultilineHeight(text, 0, 75, kTop, kAlignLeft), 2 * kFaceHeight + kLineSpacing);
    // The last argument replaces the line height for this call only: 2 * 30 + 5 = 65.
    EXPECT_EQ(mFace.getMultilineHeight(text, 0, 75, kTop, kAlignLeft, 0, 30), 2 * 30 + kLineSpacing);
    mFace.setLineHeight(12);
    // After setLineHeight, the stored height replaces the face height in the sum: 2 * 12 + 5 = 29.
    EXPECT_EQ(mFace.getMultilineHeight(text, 0, 75, kTop, kAlignLeft), 2 * 12 + kLineSpacing);
    // Without spacing the widest line is 'aaa bbb', 7 characters of 10. With spacing 2, 'aaa bbb'
    // no longer fits in 75, so each word takes its own line and the widest is 3 * 10 + 2 * 2 = 34.
    EXPECT_EQ(mFace.getMultilineWidth(text, 0, 75, kTop, kAlignLeft), 70);
    // Spacing counts between characters, and in the fitting of each one.
    EXPECT_EQ(mFace.getMultilineWidth(text, 0, 75, kTop, kAlignLeft, 2), 34);
    // Neither measuring call drew anything through drawCodePoints.
    EXPECT_TRUE(mFace.mLines.empty());
}

TEST_F(LayoutTextTest, CutsAParagraphOverTheLimit) {
    // One paragraph 906 characters over the cap, followed by a second paragraph, shows that the
    // cut removes only the first paragraph's excess.
    const std::wstring text = std::wstring(kMaxParagraph + 906, L'a') + L"\nbb";
    // The width comes only from the kMaxParagraph characters kept, at 10 each. The 1e9 column
    // keeps wrapping out of the way.
    EXPECT_EQ(mFace.getMultilineWidth(text, 0, 1e9f, kTop, kAlignLeft), kMaxParagraph * kAdvance);
    mFace.drawMultiline(text, 0, 1e9f, kTop, kAlignLeft);
    ASSERT_EQ(mFace.mLines.size(), 2u);
    EXPECT_EQ(mFace.mLines[0].mText.size(), kMaxParagraph);
    EXPECT_EQ(mFace.mLines[1].mText, U"bb");
}

TEST_F(LayoutTextTest, WideTextIsReadInTheFacesEncoding) {
    // UTF-16 reads the pair as one glyph of width 10, while UTF-32 reads it as two units of 10
    // each.
    const std::wstring pair = {wchar_t(0xD83D), wchar_t(0xDE00)};  // one character in UTF-16
    EXPECT_EQ(mFace.getStringWidth(pair), kAdvance);
    KitTextFace::setEncoding(kEncodingUtf32);
    EXPECT_EQ(mFace.getStringWidth(pair), 2 * kAdvance);
    // The encoding is set on the class, not on mFace, so UTF-16 is put back for the tests that
    // follow.
    KitTextFace::setEncoding(kEncodingUtf16);
}

}  // namespace

}  // namespace LayoutTextTests
