#include "kit/KitText.h"

#include <gtest/gtest.h>

#include <vector>

#include "kit/FontGlyph.h"
#include "support/LogCapture.h"

namespace KitTextTests {

namespace {

TEST(KitTextTest, KeepsACopyOfTheSoundRecordsOfItsGlyphTable) {
    TestFiles::LogCapture log;
    KitText face;
    {
        std::vector<FontGlyph> glyphs = {
            {'A', 0, 0, 6, 9, 7, 0, 0, 1, 3},
            {'B', 0, 0, 6, 8, 8, 0, 9, 0, 0},   // no such page
            {'C', 6, 0, 2, 8, 8, 0, 0, 0, 0},   // upside down
            {'A', 0, 0, 6, 8, 99, 0, 1, 0, 0},  // a second A
            {'D', 0, 0, 4, 4, 5, 0, 1, -2, 0},
            {},
        };
        face.setGlyphTable(glyphs.data());
    }  // the face holds its own copy
    EXPECT_TRUE(log.contains("2 glyph records"));
    EXPECT_EQ(face.getCharAdvance('A'), 7);
    EXPECT_EQ(face.getCharAdvance('B'), 0);
    EXPECT_EQ(face.getCharAdvance('C'), 0);
    EXPECT_EQ(face.getCharLeading('D'), -2);
    EXPECT_EQ(face.getHeight(), 12);  // A: 3 below the top, 9 high

    // A page's kerning goes between its glyphs and the next character, not after the last one.
    face.setPageKerning(0, 2);
    EXPECT_EQ(face.getStringWidth(L"AD"), 7 + 2 + 5);
    EXPECT_EQ(face.getStringWidth(L"DA"), 5 + 7);
    EXPECT_EQ(face.getStringWidth(L"A"), 7);
    face.setPageKerning(8, 1);
    EXPECT_TRUE(log.contains("no page 8"));
}

}  // namespace

}  // namespace KitTextTests
