// Placeholder pictures: flat ones opaque to their edges, overlays of the same size soft and translucent, fading to
// nothing at their rims, each cel of a strip its own shape.
#include "datagen/PictureMaker.h"

#include <gtest/gtest.h>

#include <cstdlib>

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
