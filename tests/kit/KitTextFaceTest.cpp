// Both faces draw "Hello" where they measure it, in the colour and blend they are given.
#include "kit/KitTextFace.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

#include "kit/FontGlyph.h"
#include "kit/KitGraphic.h"
#include "kit/KitText.h"
#include "kit/KitTrueText.h"
#include "support/HeadlessWindow.h"
#include "support/PixelCompare.h"

namespace KitTextFaceTests {

namespace {

const int kWidth = 200;
const int kHeight = 64;
// The same colour SetUp paints with fillRect as 0x20, 0x40 and 0x60 over 255.
const uint32_t kBackground = 0x204060;
const float kX = 10;
const float kY = 12;
const char *const kDejaVu = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

std::unique_ptr<KitGraphic> solidPicture(int width, int height) {
    std::unique_ptr<KitGraphic> picture(KitGraphic::createGraphicForRenderer());
    const std::vector<uint32_t> white(size_t(width) * height, 0xFFFFFFFF);
    EXPECT_TRUE(picture->createFromPixels(white.data(), width, height, true, true, 0, 0));
    return picture;
}

// H, e and l on page 0 and o on page 1, each a solid white block below and right of its pen position.
struct BitmapFont {
    // mFace is declared after the pages, so it is destroyed before the pictures it points at.
    std::unique_ptr<KitGraphic> mPages[2] = {solidPicture(32, 8), solidPicture(8, 8)};
    std::unique_ptr<KitText> mFace = std::make_unique<KitText>();

    BitmapFont() {
        const FontGlyph glyphs[] = {
            {'H', 0, 0, 6, 8, 8, 0, 0, 1, 2},
            {'e', 8, 0, 13, 8, 7, 0, 0, 1, 2},
            {'l', 16, 0, 18, 8, 3, 0, 0, 1, 2},
            {'o', 0, 0, 5, 8, 7, 0, 1, 1, 2},
            {},
        };
        mFace->setPage(0, mPages[0].get());
        mFace->setPage(1, mPages[1].get());
        mFace->setGlyphTable(glyphs);
    }
};

struct FaceMaker {
    const char *mName;
    std::function<std::shared_ptr<KitTextFace>()> mMake;
};

std::ostream &operator<<(std::ostream &out, const FaceMaker &maker) { return out << maker.mName; }

const FaceMaker kFaces[] = {
    {"Bitmap",
     [] {
         auto font = std::make_shared<BitmapFont>();
         // The aliasing constructor points at the face but shares ownership of the whole
         // BitmapFont, so the pages live as long as the face pointer.
         return std::shared_ptr<KitTextFace>(font, font->mFace.get());
     }},
    {"TrueType",
     [] {
         auto face = std::make_shared<KitTrueText>(kDejaVu);
         face->setHeightPix(32);
         return std::shared_ptr<KitTextFace>(face);
     }},
};

class KitTextFaceDrawTest : public ::testing::TestWithParam<FaceMaker> {
protected:
    void SetUp() override {
        ASSERT_TRUE(mScreen.isOpen());
        mPen->fillRect(0, 0, kWidth, kHeight, 0x20 / 255.0f, 0x40 / 255.0f, 0x60 / 255.0f, 1);
        mFace = GetParam().mMake();
    }

    HeadlessWindow mScreen{kWidth, kHeight};
    std::unique_ptr<KitGraphic> mPen{KitGraphic::createGraphicForRenderer()};
    std::shared_ptr<KitTextFace> mFace;
};

TEST_P(KitTextFaceDrawTest, InkLiesWithinTheMeasuredBox) {
    const float width = mFace->getStringWidth(L"Hello");
    ASSERT_GT(width, 20);
    ASSERT_GT(mFace->getHeight(), 0);
    mFace->setColor(1, 1, 1, 1);
    mFace->drawString(L"Hello", kX, kY);
    ASSERT_TRUE(mScreen.read());
    // left and right record the outermost inked columns.
    int left = kWidth, right = -1;
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) {
            if (mScreen.pixel(x, y) == kBackground)
                continue;
            SCOPED_TRACE(::testing::Message() << "ink at (" << x << ", " << y << ")");
            EXPECT_GE(x, kX);
            EXPECT_LT(x, kX + width);
            EXPECT_GE(y, kY);
            EXPECT_LT(y, kY + mFace->getHeight());
            left = std::min(left, x);
            right = std::max(right, x);
        }
    // Ink from the first letter to the last.
    EXPECT_LT(left, kX + width / 4);
    EXPECT_GT(right, kX + width * 3 / 4);
}

TEST_P(KitTextFaceDrawTest, ColourAndBlendApply) {
    struct Case {
        const char *mWhat;
        int mBlend;
        float mColor[4];
        uint32_t mInk;  // where a glyph covers a pixel fully
    };
    // Each expected ink follows from putting the colour on background 0x204060. At half alpha,
    // blue is 0.5·0xFF + 0.5·0x60 ≈ 0xB0. Adding half green gives 0x40 + 0x80 = 0xC0. Multiplying
    // by (1, 0.5, 0) gives 0x202000.
    const Case cases[] = {
        {"normal", 1, {1, 0, 0, 1}, 0xFF0000},
        {"normal at half alpha", 1, {0, 0, 1, 0.5f}, 0x1020B0},
        {"additive", 0, {0, 0.5f, 0, 1}, 0x20C060},
        {"multiply", 5, {1, 0.5f, 0, 1}, 0x202000},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.mWhat);
        mPen->fillRect(0, 0, kWidth, kHeight, 0x20 / 255.0f, 0x40 / 255.0f, 0x60 / 255.0f, 1);
        mFace->setBlend(c.mBlend);
        mFace->setColor(c.mColor[0], c.mColor[1], c.mColor[2], c.mColor[3]);
        mFace->drawString(L"Hello", kX, kY);
        ASSERT_TRUE(mScreen.read());
        bool found = false;
        for (int y = 0; y < kHeight && !found; ++y)
            for (int x = 0; x < kWidth && !found; ++x)
                found = bool(coloursNear(mScreen.pixel(x, y), c.mInk, 2));
        EXPECT_TRUE(found) << "no pixel of " << std::hex << c.mInk;
    }
}

// Each instance is named after its face, Bitmap or TrueType.
INSTANTIATE_TEST_SUITE_P(Faces, KitTextFaceDrawTest, ::testing::ValuesIn(kFaces),
                         [](const auto &info) { return std::string(info.param.mName); });

}  // namespace

}  // namespace KitTextFaceTests
