// Placeholder pictures: flat ones opaque to their edges, overlays of the same size soft and translucent, fading to
// nothing at their rims, each cel of a strip its own shape; a corner label kept to its corner.
#include "datagen/PictureMaker.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "datagen/Picture.h"
#include "datagen/TextPainter.h"

using namespace Vesk;

namespace {

uint32_t AlphaAt(const Picture &picture, int x, int y) {
    return picture.GetPixels()[size_t(y) * size_t(picture.GetWidth()) + size_t(x)] >> 24;
}

}  // namespace

TEST(PictureMakerTest, OverlaysFadeTowardTheirRimsAndFlatPicturesAreOpaque) {
    TextPainter painter(DEJAVU_FACE);
    ASSERT_TRUE(painter.IsReady());
    PictureMaker maker(painter);
    PictureSpec spec;
    spec.mName = "IMAGE_CLOUD";
    spec.mWidth = 200;
    spec.mHeight = 100;
    spec.mCols = 2;

    const Picture flat = maker.Make(spec);
    spec.mOverlay = true;
    const Picture overlay = maker.Make(spec);
    for (const Picture *picture : {&flat, &overlay}) {
        EXPECT_EQ(picture->GetWidth(), 200);
        EXPECT_EQ(picture->GetHeight(), 100);
    }
    struct Case {
        int x, y;
        uint32_t flatAlpha, lowest, highest;  // the overlay's alpha within lowest..highest
    } cases[] = {
        {0, 0, 255, 0, 0},        // a corner
        {50, 0, 255, 0, 8},       // the middle of a cel's top edge
        {99, 50, 255, 0, 8},      // where two cels meet
        {150, 30, 255, 100, PictureMaker::kOverlayAlpha},  // near the middle of the second cel, above its label
        {50, 75, 255, 40, 130},   // half way out
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << "," << c.y);
        EXPECT_EQ(AlphaAt(flat, c.x, c.y), c.flatAlpha);
        EXPECT_GE(AlphaAt(overlay, c.x, c.y), c.lowest);
        EXPECT_LE(AlphaAt(overlay, c.x, c.y), c.highest);
    }
    // The label is written, and stays within the cel's middle.
    int labelled = 0;
    for (int y = 0; y < 100; ++y)
        for (int x = 100; x < 200; ++x)
            if (AlphaAt(overlay, x, y) > PictureMaker::kOverlayAlpha) {
                ++labelled;
                EXPECT_LT(std::abs(y - 50), PictureMaker::kOverlayText * 2) << x << "," << y;
            }
    EXPECT_GT(labelled, 0);
}

// A picture text is written on keeps its name to each cel's bottom-left corner: the rest of the cel is its flat colour
// within its outline.
TEST(PictureMakerTest, ACornerLabelKeepsToTheBottomLeftOfEachCel) {
    TextPainter painter(DEJAVU_FACE);
    ASSERT_TRUE(painter.IsReady());
    PictureMaker maker(painter);
    struct Case {
        int width, height, cols;
    } cases[] = {{382, 293, 1}, {600, 120, 2}};
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << "x" << c.height << " in " << c.cols);
        PictureSpec spec;
        spec.mName = "IMAGE_options_infoback_mm";
        spec.mWidth = c.width;
        spec.mHeight = c.height;
        spec.mCols = c.cols;
        spec.mCornerLabel = true;
        const Picture picture = maker.Make(spec);
        const std::vector<uint32_t> &pixels = picture.GetPixels();
        const int cellWidth = c.width / c.cols;
        for (int cel = 0; cel < c.cols; ++cel) {
            const int left = cel * cellWidth;
            const uint32_t fill = pixels[size_t(c.height / 2) * size_t(c.width) + size_t(left + cellWidth / 2)];
            // Within the outline, what is not the cel's colour is its name.
            int named = 0;
            for (int y = 1; y < c.height - 1; ++y)
                for (int x = left + 1; x < left + cellWidth - 1; ++x)
                    if (pixels[size_t(y) * size_t(c.width) + size_t(x)] != fill) {
                        ++named;
                        EXPECT_LT(x - left, std::max(cellWidth / 4, 6 * PictureMaker::kCornerText) + 4)
                            << x << "," << y;
                        EXPECT_GE(y, c.height - 6 * PictureMaker::kCornerText) << x << "," << y;
                    }
            EXPECT_GT(named, 0) << "cel " << cel;
        }
    }
}
