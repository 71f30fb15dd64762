// Strings drawn by the drawing context: colour codes, boxes and word wrapping, read back from the screen.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include "FontFixtures.h"
#include "core/Strings.h"
#include "kit/KitResource.h"
#include "kit/KitTextFace.h"
#include "media/EngineFont.h"
#include "media/Graphics.h"
#include "support/HeadlessWindow.h"
#include "support/PixelCompare.h"

using namespace Vesk;
using namespace FontFixtures;

namespace {

const int kSize = 64;
const Color kBackgroundColor(100, 150, 200);
// kBackgroundColor packed as 0xRRGGBB for comparison with read-back pixels: 100, 150 and 200
// become 0x64, 0x96 and 0xC8.
const uint32_t kBackground = 0x6496C8;
const uint32_t kWhite = 0xFFFFFF;
const uint32_t kRed = 0xFF0000;
// The glyphs of "AB..." drawn at x = 0 have their middles at 2, 7, 12, ...
int column(int glyph) { return glyph * kAdvance + kGlyphWidth / 2; }

struct Sample {
    int x, y;
    uint32_t color;
};

class GraphicsStringTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(mScreen.isOpen());
        KitResource::clearPathCache();
        ASSERT_TRUE(mFont.Open(writeBitmapFont(mDir)));
    }

    // A cleared screen and a context drawing in white with the test font.
    Graphics &clear() {
        // A new context for every case, so a translation, draw mode, colour-code setting or
        // cleared font left by an earlier case does not carry over.
        mGraphics.reset(new Graphics());
        mGraphics->SetColor(kBackgroundColor);
        mGraphics->FillRect(0, 0, kSize, kSize);
        mGraphics->SetColor(Color(255, 255, 255));
        mGraphics->SetFont(&mFont);
        return *mGraphics;
    }

    void expectSamples(const std::vector<Sample> &samples) {
        // Reads the screen back once, then accepts each sample within 2 of its expected colour,
        // since blending can round.
        ASSERT_TRUE(mScreen.read());
        for (const Sample &s : samples)
            EXPECT_TRUE(coloursNear(mScreen.pixel(s.x, s.y), s.color, 2)) << " at (" << s.x << ", " << s.y << ")";
    }

    HeadlessWindow mScreen{kSize, kSize};
    FontServices mServices{mScreen.window(), kSize, kSize};
    TestFiles::TempDir mDir;
    EngineFont mFont;
    std::unique_ptr<Graphics> mGraphics;
};

TEST_F(GraphicsStringTest, SingleLinesWithColourCodes) {
    struct Case {
        const char *name;
        std::function<int(Graphics &)> draw;  // the width written, or -1 when not measured
        int width;
        std::vector<Sample> samples;  // at the glyphs' middle row unless given
    };
    const auto write = [](const wchar_t *text, bool codes, int oldColor = -1) {
        return [=](Graphics &g) {
            g.SetColorCodes(codes);
            // Writes at (0, 0) and returns the width written; oldColor is handed on as the colour
            // that an oldclr code brings back.
            return g.WriteString(text, 0, 0, -1, -1, true, 0, -1, oldColor);
        };
    };
    const int row = kGlyphHeight / 2;
    // Widths count only glyphs the font has, and each advances 5. With codes on, "AB^FF0000^AB"
    // writes four glyphs, which gives 20. With codes off, F and the digits have no glyph, so A, B,
    // two carets, A and B give 6 x 5 = 30, and column(2) = 12 shows the first caret in white. In
    // "A^00ff00xB^oldclr.A" the character after each code is consumed too, so three glyphs give
    // 15.
    const Case cases[] = {
        {"a code switches the colour", write(L"AB^FF0000^AB", true), 20,
         {{column(1), row, kWhite}, {column(2), row, kRed}, {column(3), row, kRed}, {column(4), row, kBackground}}},
        {"codes off: every character, in one colour", write(L"AB^FF0000^AB", false), 6 * kAdvance,
         {{column(2), row, kWhite}, {column(3), row, kWhite}, {column(5), row, kWhite}}},
        {"two carets make one", write(L"A^^B", true), 15,
         {{column(1), row, kWhite}, {column(2), row, kWhite}, {column(3), row, kBackground}}},
        {"a cut-off code ends the string and leaves the colour",
         [](Graphics &g) {
             g.SetColorCodes(true);
             // The code breaks off after four digits, so only "AB" is written (width 10). The
             // colour stays white, as the separate A at x = 30 shows.
             const int width = g.WriteString(L"AB^FF00AB", 0, 0);
             g.DrawString(L"A", 30, 0);
             return width;
         },
         10, {{column(1), row, kWhite}, {column(2), row, kBackground}, {30 + column(0), row, kWhite}}},
        {"lower-case digits, then back to the old colour", write(L"A^00ff00xB^oldclr.A", true, 0x0000FF), 15,
         {{column(0), row, kWhite}, {column(1), row, 0x00FF00}, {column(2), row, 0x0000FF}}},
        {"a word that is not oldclr gives black", write(L"A^off0f0xB", true), 10, {{column(1), row, 0}}},
        {"the code keeps the current alpha",
         [](Graphics &g) {
             // Half-transparent white. After the code the red keeps alpha 128, so the sample is
             // red over the background at about half strength: (255 x 128 + 100 x 127) / 255 is
             // about 177 = 0xB1, 150 x 127 / 255 is about 75 = 0x4B, and 200 x 127 / 255 is about
             // 100 = 0x64.
             g.SetColor(Color(255, 255, 255, 128));
             g.DrawStringWithColorCodes(L"A^FF0000^B", 0, 0);
             return -1;
         },
         -1, {{column(1), row, 0xB14B64}}},
        {"right-aligned, measured without a colour change",
         [](Graphics &g) {
             g.SetColorCodes(true);
             // Justification 1 in a width of 40. The measured width is still 20, because codes add
             // none, so the text starts at 40 - 20 = 20. With justification 0, the centred case
             // starts at (40 - 10) / 2 = 15.
             return g.WriteString(L"AB^FF0000^AB", 0, 0, 40, 1);
         },
         20, {{column(0), row, kBackground}, {20 + column(1), row, kWhite}, {20 + column(2), row, kRed}}},
        {"centred", [](Graphics &g) { return g.WriteString(L"AB", 0, 0, 40, 0); }, 10,
         {{15 + column(0), row, kWhite}, {column(2), row, kBackground}}},
        {"moved by the translation",
         [](Graphics &g) {
             // The glyph's top-left pixel lands on the translation, (3, 4), and neither (2, 4) nor
             // (3, 3) is touched.
             g.Translate(3, 4);
             g.DrawString(L"A", 0, 0);
             return -1;
         },
         -1, {{3, 4, kWhite}, {2, 4, kBackground}, {3, 3, kBackground}}},
        {"additive",
         [](Graphics &g) {
             // Additive: the white glyph in colour (0, 100, 0) adds to the background, giving
             // (100, 150 + 100, 200) = 0x64FAC8.
             g.SetDrawMode(GraphicsState::kAdditive);
             g.SetColor(Color(0, 100, 0));
             g.DrawString(L"A", 0, 0);
             return -1;
         },
         -1, {{column(0), row, 0x64FAC8}}},
        {"boxed: centred in the box down to 10 below the ascent",
         [](Graphics &g) {
             // The sampled rows show the boxed glyphs starting at y = 13, below the given y = 0.
             g.DrawStringBoxed(L"AB", 0, 0);
             return -1;
         },
         -1, {{column(0), 13, kWhite}, {column(0), 12, kBackground}, {column(1), 18, kWhite}}},
        {"no font",
         [](Graphics &g) {
             // With no font nothing is drawn, and WriteString reports a width of 0.
             g.SetFont(nullptr);
             g.DrawString(L"A", 0, 0);
             return g.WriteString(L"A", 0, 0);
         },
         0, {{column(0), row, kBackground}}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const int width = c.draw(clear());
        // A negative width marks cases whose draw returns no measurement.
        if (c.width >= 0) {
            EXPECT_EQ(width, c.width);
        }
        expectSamples(c.samples);
    }
}

TEST_F(GraphicsStringTest, WriteWordWrappedBreaksAtSpacesAndNewlines) {
    // The first line's top lies at the ascent less the line gap: 19; lines are 10 apart.
    const int top = 22 - 3, spacing = 10, descent = 5;
    // The glyphs' middle row on line n: line(0) = 19 + 3 = 22, and line(1) = 32.
    const auto line = [&](int n) { return top + n * spacing + kGlyphHeight / 2; };
    struct Case {
        const wchar_t *text;
        int width;
        int lines;  // the height covers them
        std::vector<Sample> samples;
    };
    // At width 12 each "AB" (10) fits, but "AB AB" (23) does not, which gives three lines. "AAAAA"
    // fits two letters per line, since a third would reach 15, so it splits 2 + 2 + 1. In "AB\n\n
    // A" the leading space of the third line stays and moves A to x = 3, while the spaces at the
    // wrap in "AB   AB" vanish. A trailing newline still counts a second, empty line.
    const Case cases[] = {
        {L"AB AB AB", 12, 3,
         {{column(1), line(0), kWhite}, {column(2), line(0), kBackground}, {column(0), line(2), kWhite},
          {column(0), line(3), kBackground}}},
        {L"AB   AB", 13, 2, {{column(0), line(1), kWhite}, {column(1), line(1), kWhite}}},
        {L"AAAAA", 12, 3,
         {{column(1), line(1), kWhite}, {column(0), line(2), kWhite}, {column(1), line(2), kBackground}}},
        {L"AB\n\n A", 50, 3,
         {{column(0), line(1), kBackground}, {column(0), line(2), kBackground}, {3, line(2), kWhite}}},
        {L"AB\n", 50, 2, {{column(1), line(0), kWhite}, {column(0), line(1), kBackground}}},
        {L"^FF0000^AB AB", 12, 2, {{column(0), line(0), kRed}, {column(0), line(1), kRed}}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(NarrowString(c.text));
        Graphics &g = clear();
        g.SetColorCodes(true);
        const Rect rect(0, 0, c.width, kSize);
        // The height is descent + top + spacing for each line after the first: three lines give 5
        // + 19 + 20 = 44. Both call forms must report the same height.
        EXPECT_EQ(g.WriteWordWrapped(rect, c.text, spacing, -1, false), descent + top + (c.lines - 1) * spacing);
        EXPECT_EQ(g.WriteWordWrapped(rect, c.text, spacing), descent + top + (c.lines - 1) * spacing);
        // A colour code inside the wrapped text does not outlast the call: the context's colour is
        // white again.
        EXPECT_EQ(g.GetColor(), Color(255, 255, 255));
        expectSamples(c.samples);
    }
}

TEST_F(GraphicsStringTest, WordWrappingThroughTheFace) {
    struct Case {
        const char *name;
        int x, width, lineSpacing, justification;
        int height;  // the laid-out height plus the ascent
        std::vector<Sample> samples;
    };
    const int ascent = 22;
    const Case cases[] = {
        {"left, lines 10 apart", 0, 12, 10, -1, 30 + ascent,
         {{column(1), 3, kWhite}, {column(2), 3, kBackground}, {column(0), 13, kWhite}, {column(0), 23, kWhite}}},
        {"right", 0, 20, 10, 1, 30 + ascent, {{column(0), 3, kBackground}, {10 + column(1), 23, kWhite}}},
        {"centred, moved", 4, 20, 10, 0, 30 + ascent, {{9 + column(0), 13, kWhite}, {column(1), 13, kBackground}}},
        {"lines an ascent apart", 0, 12, -1, -1, 3 * ascent + ascent,
         {{column(0), 3, kWhite}, {column(0), ascent + 3, kWhite}, {column(0), 13, kBackground}}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        Graphics &g = clear();
        EXPECT_EQ(g.GetWordWrappedHeight(L"AB AB AB", Rect(c.x, 0, c.width, kSize), c.lineSpacing, c.justification),
                  c.height);
        EXPECT_EQ(g.DrawStringWordWrappedFace(L"AB AB AB", c.x, 0, c.width, c.lineSpacing, c.justification),
                  c.height);
        // The spacing given for the layout must not stay on the font: after drawing, the face's
        // own line height reads negative again.
        EXPECT_LT(mFont.GetTextFace()->getLineHeight(), 0);  // the face's own line height is back
        expectSamples(c.samples);
    }
}

}  // namespace
