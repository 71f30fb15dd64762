/*
 * Tests of the TrueType face drawing on a 160×64 headless window that is cleared to black before
 * each test. A missing or damaged font file must log its path, measure as zero and draw nothing.
 * Widths and heights must scale with the pixel height that is set, and a kerned pair must measure
 * narrower than its two letters apart. With anti-aliasing switched off, the drawn text may leave
 * only black and white pixels.
 */
#include "kit/KitTrueText.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>

#include "kit/KitGraphic.h"
#include "support/HeadlessWindow.h"
#include "support/LogCapture.h"
#include "support/TestFiles.h"

namespace KitTrueTextTests {

namespace {

const int kWidth = 160;
const int kHeight = 64;
const uint32_t kBackground = 0x000000;
const char *const kDejaVu = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

class KitTrueTextTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(mScreen.isOpen());
        mPen->fillRect(0, 0, kWidth, kHeight, 0, 0, 0, 1);
    }

    HeadlessWindow mScreen{kWidth, kHeight};
    std::unique_ptr<KitGraphic> mPen{KitGraphic::createGraphicForRenderer()};
};

TEST_F(KitTrueTextTest, AMissingOrDamagedFileFailsCleanly) {
    TestFiles::TempDir dir;
    // A file of 4000 'x' bytes stands in for a font that cannot be parsed.
    ASSERT_TRUE(TestFiles::writeFile(dir.file("broken.ttf"), std::string(4000, 'x')));
    const std::string paths[] = {dir.file("missing.ttf"), dir.file("broken.ttf")};
    for (const std::string &path : paths) {
        SCOPED_TRACE(path);
        TestFiles::LogCapture log;
        KitTrueText face(path.c_str());
        face.setHeightPix(24);
        // The error logged names the path that failed.
        EXPECT_TRUE(log.contains(path));
        EXPECT_EQ(face.getStringWidth(L"Hello"), 0);
        EXPECT_EQ(face.getHeight(), 0);
        EXPECT_EQ(face.getMultilineHeight(L"Hello", 0, 100, 0, 0), 0);
        face.drawString(L"Hello", 10, 10);
        face.drawMultiline(L"Hello", 10, 100, 10, 0);
        ASSERT_TRUE(mScreen.read());
        // Every pixel must still be the black background.
        EXPECT_TRUE(mScreen.matches([](int, int) { return kBackground; }));
    }
}

TEST_F(KitTrueTextTest, MeasuresAtThePixelHeightSet) {
    KitTrueText face(kDejaVu);
    face.setHeightPix(20);
    const float small = face.getStringWidth(L"Hello"), smallHeight = face.getHeight();
    face.setHeightPix(40);
    // Doubling the pixel height must roughly double both width and height, within 15%.
    EXPECT_NEAR(face.getStringWidth(L"Hello") / small, 2, 0.15);
    EXPECT_NEAR(face.getHeight() / smallHeight, 2, 0.15);
    // An out-of-range height is refused and changes nothing.
    face.setHeightPix(0);
    EXPECT_NEAR(face.getHeight() / smallHeight, 2, 0.15);
}

TEST_F(KitTrueTextTest, KernsPairsTheFontKerns) {
    KitTrueText face(kDejaVu);
    face.setHeightPix(40);
    EXPECT_LT(face.getStringWidth(L"AV"), face.getStringWidth(L"A") + face.getStringWidth(L"V"));
    // getCharAdvance('A', 0, 'V') is A's advance when V follows it, kerning included, so with V's
    // own advance it adds up exactly to the pair's width.
    EXPECT_EQ(face.getStringWidth(L"AV"), face.getCharAdvance('A', 0, 'V') + face.getCharAdvance('V'));
}

TEST_F(KitTrueTextTest, WithoutAntiAliasingInkIsAllOrNothing) {
    struct Case {
        bool mAntiAliased;
        bool mGreysExpected;
    };
    for (const Case &c : {Case{true, true}, Case{false, false}}) {
        SCOPED_TRACE(c.mAntiAliased);
        KitTrueText::setAntiAliasing(c.mAntiAliased);
        KitTrueText face(kDejaVu);
        face.setHeightPix(24);
        mPen->fillRect(0, 0, kWidth, kHeight, 0, 0, 0, 1);
        face.drawString(L"Hello", 10, 10);
        // The static setting is restored straight after drawing, before any ASSERT can leave the
        // loop, so later faces get anti-aliasing again.
        KitTrueText::setAntiAliasing(true);
        ASSERT_TRUE(mScreen.read());
        std::set<uint32_t> colours;
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x)
                colours.insert(mScreen.pixel(x, y));
        // Anti-aliased edges add greys beyond black and white; without anti-aliasing only those
        // two colours may appear.
        EXPECT_EQ(colours.size() > 2, c.mGreysExpected);
        EXPECT_TRUE(colours.count(0xFFFFFF));
    }
}

}  // namespace

}  // namespace KitTrueTextTests
