/*
 * Tests EngineFont on bitmap fonts whose XML description and page image FontFixtures writes into a
 * temporary folder, and on the TrueType file kDejaVu. Metrics, glyph lookup, kerning and sizes are
 * read back through the public getters. Duplicate is checked by dropping the source, purging the
 * services' image cache and then asking that cache for the page. Bad descriptions are opened with
 * the log captured; each must leave a line with the common loading-error prefix and a detail
 * naming the file or the fault.
 */
#include "media/EngineFont.h"

#include <gtest/gtest.h>

#include <memory>

#include "FontFixtures.h"
#include "core/Strings.h"
#include "kit/KitResource.h"
#include "media/EngineImage.h"
#include "support/HeadlessWindow.h"
#include "support/LogCapture.h"

using namespace Vesk;
using namespace FontFixtures;

namespace {

class EngineFontTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(mScreen.isOpen());
        KitResource::clearPathCache();
    }

    // The page's cache entry; `created` tells whether nobody held it any more.
    SharedItemRef<EngineImage> page(bool *created) {
        // The key is the widened path of the page the bitmap fixture writes, which is what lets
        // this lookup find the entry the font itself holds.
        SharedItemRef<EngineImage> handle;
        mServices.mImages.GetItem(handle, WidenString(mDir.file("pages/page")), L"", created, true);
        return handle;
    }

    // Declared before mServices, which is built from this window's handle, because members are
    // built in declaration order.
    HeadlessWindow mScreen{32, 32};
    FontServices mServices{mScreen.window(), 32, 32};
    TestFiles::TempDir mDir;
};

TEST_F(EngineFontTest, BitmapDescriptionGivesMetricsAndGlyphs) {
    EngineFont font;
    ASSERT_TRUE(font.Open(writeBitmapFont(mDir, "font.XML")));
    ASSERT_NE(font.GetTextFace(), nullptr);
    // Height 30 equals ascent 22 plus descent 5 plus line gap 3, and line spacing matches it for
    // this description.
    EXPECT_EQ(font.GetAscent(), 22);
    EXPECT_EQ(font.GetDescent(), 5);
    EXPECT_EQ(font.GetLineGap(), 3);
    EXPECT_EQ(font.GetHeight(), 30);
    EXPECT_EQ(font.GetLineSpacing(), 30);
    EXPECT_EQ(font.GetSize(), 10);
    EXPECT_EQ(font.GetName(), L"Test");
    EXPECT_EQ(font.GetStyle(), L"Bold");

    EXPECT_EQ(font.CharWidth(L'A'), kAdvance);  // the first of two records
    EXPECT_EQ(font.CharWidth(L' '), kSpaceAdvance);
    EXPECT_TRUE(font.HasChar(L'B'));  // from the code "By"
    EXPECT_FALSE(font.HasChar(L'y'));
    // A, B and A at kAdvance each, plus one space advance.
    EXPECT_EQ(font.StringWidth(L"AB A"), 3 * kAdvance + kSpaceAdvance);

    // Kerning set after the face was handed its glyphs still reaches it.
    font.SetKerning(2);
    // One kerning gap sits between the two glyphs, so 2 is added once.
    EXPECT_EQ(font.StringWidth(L"AB"), 2 * kAdvance + 2);
    EXPECT_EQ(font.GetKerning(L'A', L'B'), 2);

    // A bitmap font has no face size to set.
    font.SetFaceSize(40);
    EXPECT_EQ(font.GetSize(), 10);
    font.SetSizeValue(40);
    EXPECT_EQ(font.GetSize(), 40);
}

TEST_F(EngineFontTest, TrueTypeFontMeasuresAtItsSize) {
    EngineFont font(WidenString(kDejaVu));
    ASSERT_NE(font.GetTextFace(), nullptr);
    // A TrueType font opened through the constructor starts at size 12.
    EXPECT_EQ(font.GetSize(), 12);
    const int small = font.StringWidth(L"Hello");
    font.SetFaceSize(36);
    EXPECT_EQ(font.GetSize(), 36);
    const int large = font.StringWidth(L"Hello");
    EXPECT_GT(small, 0);
    EXPECT_NEAR(double(large) / small, 3.0, 0.2);  // hinting rounds each glyph to whole pixels
    EXPECT_GE(font.GetHeight(), 36);
    EXPECT_GE(font.GetLineSpacing(), font.GetHeight());
    EXPECT_GT(font.CharWidth(L'W'), font.CharWidth(L'i'));
    // HasChar answers false for this TrueType font even for a letter it measures.
    EXPECT_FALSE(font.HasChar(L'H'));
}

TEST_F(EngineFontTest, DuplicateCopiesMetricsAndSharesPages) {
    auto source = std::make_unique<EngineFont>();
    ASSERT_TRUE(source->Open(writeBitmapFont(mDir)));
    // Kerning set on the source must be carried into the duplicate.
    source->SetKerning(1);
    std::unique_ptr<EngineFont> copy(source->Duplicate());
    EXPECT_EQ(copy->GetAscent(), 22);
    EXPECT_EQ(copy->GetLineGap(), 3);
    EXPECT_EQ(copy->GetName(), L"Test");
    EXPECT_EQ(copy->GetKerning(), 1);
    EXPECT_EQ(copy->StringWidth(L"AB"), source->StringWidth(L"AB"));

    // The copy counts on the page image: it outlives the source and a purge.
    source.reset();
    mServices.mImages.Purge(false);
    // created starts true, so the check shows that page() set it to false.
    bool created = true;
    EXPECT_NE(page(&created).Get(), nullptr);
    EXPECT_FALSE(created);

    EngineFont trueType(WidenString(kDejaVu));
    trueType.SetFaceSize(20);
    // A TrueType duplicate keeps the face size set on its source and measures text the same way.
    std::unique_ptr<EngineFont> trueCopy(trueType.Duplicate());
    EXPECT_EQ(trueCopy->GetSize(), 20);
    EXPECT_EQ(trueCopy->StringWidth(L"Hello"), trueType.StringWidth(L"Hello"));
}

TEST_F(EngineFontTest, BadDescriptionIsLoggedWithItsNameAndLeavesNoFace) {
    struct Case {
        const char *name;
        std::string file;
        std::string contents;  // empty: the file is not written
        bool opens;
        std::string logged;
    };
    // Several cases write to this one path, and each rewrites it before opening.
    const std::string bad = mDir.file("bad.xml");
    // The first three cases fail to open; a plane above the eight pages or a glyph without a code
    // is logged, but the font still opens.
    const Case cases[] = {
        {"missing file", "missing.xml", "", false, "Unable to open file " + mDir.file("missing.xml")},
        {"damaged document", "bad.xml", "<KitFont ascent=\"20\"><FontTable></KitFont>", false, bad},
        {"missing page", "bad.xml", bitmapFontXml(0, "Pages/Nothing.png"), false,
         "Could not load Glyph Page: Pages/Nothing.png"},
        {"plane beyond the eight pages", "bad.xml", bitmapFontXml(9), true, "plane 9 of " + bad},
        {"glyph without a code", "bad.xml", bitmapFontXml() + "<Char graphic_id=\"0\" advance=\"4\"/>", true,
         "a Char of " + bad + " has no code"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        if (!c.contents.empty())
            writeBitmapFont(mDir, c.file, c.contents);
        TestFiles::LogCapture log;
        EngineFont font;
        EXPECT_EQ(font.Open(mDir.file(c.file)), c.opens);
        // Every case, failing or not, logs under the same ParseXMLFile prefix.
        EXPECT_TRUE(log.contains("Vesk::EngineFont::ParseXMLFile :XML Font Loading Error:")) << log.text();
        EXPECT_TRUE(log.contains(c.logged)) << log.text();
        // A failed open leaves no face, and the measuring calls answer -1 instead of a width.
        if (!c.opens) {
            EXPECT_EQ(font.GetTextFace(), nullptr);
            EXPECT_EQ(font.StringWidth(L"AB"), -1);
            EXPECT_EQ(font.CharWidth(L'A'), -1);
        }
    }
}

}  // namespace
