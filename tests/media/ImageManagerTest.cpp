/*
 * Exercises ImageManager's pixel edits on small in-memory images. Mirrors, flips and turns must
 * move each pixel to a known place, and colour edits must change every pixel by a known amount.
 * Scaling must resize, and bad arguments must fail and log a fixed message. An edited image loaded
 * from a file must still drop its pixels once uploaded. Pixels carry the numbers 1 to 6 in the
 * blue byte, so a moved pixel can be identified by its value.
 */
#include "media/ImageManager.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <vector>

#include "MediaFixtures.h"
#include "core/Color.h"
#include "kit/KitResource.h"
#include "media/EngineImage.h"
#include "support/LogCapture.h"
#include "support/TestFiles.h"

using namespace Vesk;

namespace {

// 3 x 2: pixels 1 2 3 over 4 5 6 (opaque blue levels).
std::vector<uint32_t> pixels(const std::vector<int> &order) {
    // Each number becomes the blue channel of an opaque pixel: 3 gives 0xFF000003.
    std::vector<uint32_t> result;
    for (int n : order)
        result.push_back(0xFF000000u | uint32_t(n));
    return result;
}
const std::vector<uint32_t> kPixels = pixels({1, 2, 3, 4, 5, 6});

std::vector<uint32_t> bitsOf(EngineImage &image) {
    const uint32_t *bits = image.GetBits();
    // An image with no pixel buffer reads as an empty vector, so a comparison with the expected
    // pixels fails instead of reading through null.
    return bits ? std::vector<uint32_t>(bits, bits + image.GetWidth() * image.GetHeight()) : std::vector<uint32_t>();
}

::testing::AssertionResult near(uint32_t actual, uint32_t expected, int tolerance) {
    // Compares each of the four 8-bit channels on its own. For example, 0x8001FF00 against
    // 0x8000FF00 with tolerance 6 passes, since the largest channel difference is 1.
    for (int shift = 0; shift < 32; shift += 8)
        if (std::abs(int((actual >> shift) & 0xFF) - int((expected >> shift) & 0xFF)) > tolerance)
            return ::testing::AssertionFailure() << std::hex << actual << " is not near " << expected;
    return ::testing::AssertionSuccess();
}

TEST(ImageManagerTest, TurnsAndMirrorsMovePixelsWhereTheyBelong) {
    struct Case {
        const char *name;
        std::function<void(EngineImage *)> edit;
        int width, height;
        std::vector<int> expected;
    };
    const auto rotate = [](int degrees) {
        return [degrees](EngineImage *i) { EXPECT_TRUE(ImageManager::RotateImage(i, degrees)); };
    };
    // Expected pixels are listed row by row at the edited size. For 90 the 3 x 2 source becomes 2
    // x 3, reading 3 6 / 2 5 / 1 4, so the right column becomes the top row.
    const Case cases[] = {
        {"mirror", ImageManager::MirrorImage, 3, 2, {3, 2, 1, 6, 5, 4}},
        {"flip", ImageManager::FlipImage, 3, 2, {4, 5, 6, 1, 2, 3}},
        // A quarter turn counter-clockwise: the top-right corner comes to the top-left.
        {"90", rotate(90), 2, 3, {3, 6, 2, 5, 1, 4}},
        {"270", rotate(270), 2, 3, {4, 1, 5, 2, 6, 3}},
        {"180", rotate(180), 3, 2, {6, 5, 4, 3, 2, 1}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EngineImage image;
        image.SetBits(kPixels.data(), 3, 2);
        c.edit(&image);
        EXPECT_EQ(image.GetWidth(), c.width);
        EXPECT_EQ(image.GetHeight(), c.height);
        EXPECT_EQ(bitsOf(image), pixels(c.expected));
    }
}

TEST(ImageManagerTest, ColourEditsChangeEveryPixel) {
    struct Case {
        const char *name;
        std::function<void(EngineImage *)> edit;
        uint32_t before, after;
        int tolerance;
    };
    // The hue cases allow 6 per channel. 85 and -171 differ by 256 and must give the same green,
    // so a shift of 256 is a full turn.
    const Case cases[] = {
        {"colorize darkens by the colour",
         [](EngineImage *i) { ImageManager::ColorizeImage(Color(128, 255, 0, 255), i); }, 0xFF80FF40, 0xFE40FE00, 0},
        {"a component above 255 brightens",
         [](EngineImage *i) { ImageManager::ColorizeImage(Color(510, 255, 255, 255), i); }, 0xFF80FF40, 0xFFFFFF40, 0},
        {"a third of a turn takes red to green", [](EngineImage *i) { ImageManager::ShiftHue(i, 85); }, 0x80FF0000,
         0x8000FF00, 6},
        {"a negative shift wraps", [](EngineImage *i) { ImageManager::ShiftHue(i, -171); }, 0x80FF0000, 0x8000FF00, 6},
        {"grey has no hue to shift", [](EngineImage *i) { ImageManager::ShiftHue(i, 100); }, 0xFF808080, 0xFF808080, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EngineImage image;
        // All four pixels start the same, so one expected value checks every pixel after the edit.
        const std::vector<uint32_t> pixels(4, c.before);
        image.SetBits(pixels.data(), 2, 2);
        c.edit(&image);
        for (uint32_t pixel : bitsOf(image))
            EXPECT_TRUE(near(pixel, c.after, c.tolerance));
    }
}

TEST(ImageManagerTest, ScalingResamplesAndBadRequestsAreLogged) {
    EngineImage image;
    image.SetBits(kPixels.data(), 3, 2);
    // The factors multiply each side: 3 x 2 scaled by 2 and 1.5 gives 6 x 3.
    EXPECT_TRUE(ImageManager::ScaleImage(&image, 2, 1.5f));
    EXPECT_EQ(image.GetWidth(), 6);
    EXPECT_EQ(image.GetHeight(), 3);

    // Capture starts here, so the messages checked below come only from the refused calls.
    TestFiles::LogCapture log;
    EXPECT_FALSE(ImageManager::ScaleImage(&image, 0, 1));
    EXPECT_FALSE(ImageManager::ScaleImage(nullptr, 1, 1));
    EXPECT_FALSE(ImageManager::RotateImage(&image, 45));
    EXPECT_FALSE(ImageManager::RotateImage(nullptr, 90));
    ImageManager::MirrorImage(nullptr);
    EngineImage empty;
    // Mirroring null or an image without pixels must simply return; neither leaves anything to
    // check.
    ImageManager::MirrorImage(&empty);
    // None of the refused calls changed the scaled image, which is still 6 wide.
    EXPECT_EQ(image.GetWidth(), 6);
    EXPECT_TRUE(
        log.contains("Vesk::ImageManager::ScaleImage :ERROR: ScaleX: 0.000000 ScaleY: 1.000000 ImageWidth: 6 "
                     "ImageHeight: 3 Bits"));
    EXPECT_TRUE(log.contains("Vesk::ImageManager::ScaleImage :ERROR: Attempting to pass NULL Pointer"));
    EXPECT_TRUE(
        log.contains("Vesk::ImageManager::CreateRotatedImage :Warning: Attempt to call  with invalid "
                     "rotation: 45"));
    EXPECT_TRUE(log.contains("Vesk::ImageManager::RotateImage :ERROR: NULL Pointer Passed "));
}

TEST(ImageManagerTest, AnEditedImageStillFreesItsPixelsAfterUploading) {
    TestFiles::TempDir dir;
    KitResource::clearPathCache();
    ASSERT_TRUE(MediaFixtures::writePng(dir.file("door.png"), 3, 2, [](int x, int) { return 0xFF000001u + x; }));
    std::unique_ptr<EngineImage> image(ImageManager::CreateImage(dir.file("door"), true));
    ASSERT_NE(image, nullptr);
    ImageManager::MirrorImage(image.get());
    // The mirror must not clear the purge flag the loaded image carries.
    EXPECT_TRUE(image->GetPurgeBits());
    // Uploading to a graphic is when a purging image lets its pixels go.
    image->GetGraphic();
    // With the file gone and the path cache cleared, the pixels cannot be read again. A null from
    // GetBits therefore shows they were dropped rather than kept, and the capture takes whatever
    // the failed read reports.
    std::filesystem::remove(dir.file("door.png"));
    KitResource::clearPathCache();
    TestFiles::LogCapture log;
    EXPECT_EQ(image->GetBits(), nullptr);
}

}  // namespace
