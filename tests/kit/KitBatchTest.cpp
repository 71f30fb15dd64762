/*
 * Draws through KitBatch into a 64x48 headless window, then reads the pixels back. SetUp clears
 * the window to kBackground. Each test allocates room, begins with a picture or none, adds
 * triangles or quads, ends and reads. allocate sets the room, beginBatch binds the picture, and
 * adds only count between beginBatch and endBatch. The last tests show that drawing outside that
 * order draws nothing, and that a batch stays bound to the renderer current when it was made.
 */
#include "kit/KitBatch.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "kit/KitGraphic.h"
#include "support/HeadlessWindow.h"

namespace KitBatchTests {

namespace {

const int kWidth = 64;
const int kHeight = 48;
// The same colour as SetUp's fill, whose channels are 0x20, 0x40 and 0x60 divided by 255.
const uint32_t kBackground = 0x204060;

// Half-open: x1 and y1 are inside, x2 and y2 are not.
bool within(int x, int y, int x1, int y1, int x2, int y2) { return x >= x1 && x < x2 && y >= y1 && y < y2; }

class KitBatchTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(mScreen.isOpen());
        mPen->fillRect(0, 0, kWidth, kHeight, 0x20 / 255.0f, 0x40 / 255.0f, 0x60 / 255.0f, 1);
    }

    std::unique_ptr<KitGraphic> picture(const std::vector<uint32_t> &pixels, int width, int height) {
        std::unique_ptr<KitGraphic> graphic(KitGraphic::createGraphicForRenderer());
        EXPECT_TRUE(graphic->createFromPixels(pixels.data(), width, height, true, true, 1, 0));
        return graphic;
    }

    // The quad (x, y)-(x + size, y + size) from the picture's rectangle (0, 0)-(sourceSize, sourceSize).
    static void addSquare(KitBatch &batch, float x, float y, float size, float sourceSize) {
        const float source[8] = {0, 0, sourceSize, 0, sourceSize, sourceSize, 0, sourceSize};
        const float dest[8] = {x, y, x + size, y, x + size, y + size, x, y + size};
        batch.addQuad(source, dest);
    }

    // Declared first so the window and its renderer exist before mPen and mBatch are created for
    // it. They are destroyed in reverse order.
    HeadlessWindow mScreen{kWidth, kHeight};
    std::unique_ptr<KitGraphic> mPen{KitGraphic::createGraphicForRenderer()};
    std::unique_ptr<KitBatch> mBatch{KitBatch::createBatchForRenderer()};
};

TEST_F(KitBatchTest, ColouredTrianglesAreAllDrawnWhenTheyOverflowTheRoom) {
    // Room for two triangles, so the five added below must be flushed in turns, and every one must
    // still appear.
    ASSERT_TRUE(mBatch->allocate(1, 0));  // two triangles at a time
    const uint32_t colours[5] = {0xFF0000, 0x00FF00, 0x0000FF, 0xFFFF00, 0xFFFFFF};
    mBatch->beginBatch(nullptr);
    for (int i = 0; i < 5; ++i) {
        // The lower-left half of the square (10i, 10)-(10i + 8, 18).
        const float x = 10.0f * i;
        const float source[6] = {0, 0, 0, 0, 0, 0};
        const float dest[6] = {x, 10, x + 8, 18, x, 18};
        // For 0xFFFF00 this gives r = 1, g = 1, b = 0.
        const float r = float(colours[i] >> 16) / 255, g = float((colours[i] >> 8) & 0xFF) / 255,
                    b = float(colours[i] & 0xFF) / 255;
        const float vertexColours[12] = {r, g, b, 1, r, g, b, 1, r, g, b, 1};
        mBatch->addTriangle(source, dest, vertexColours);
    }
    mBatch->endBatch();
    ASSERT_TRUE(mScreen.read());
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        // At (10i + 1, 16) the offset from the corner is 1 across and 6 down, inside the
        // lower-left half. At (10i + 6, 11) it is 6 across and 1 down, outside it.
        EXPECT_EQ(mScreen.pixel(10 * i + 1, 16), colours[i]);  // inside
        EXPECT_EQ(mScreen.pixel(10 * i + 6, 11), kBackground);  // the other half
    }
}

TEST_F(KitBatchTest, QuadsTakeBlitColourAndAlphaModeAsTheyAreAdded) {
    auto white = picture(std::vector<uint32_t>(16, 0xFFFFFFFF), 4, 4);
    ASSERT_TRUE(mBatch->allocate(500, 0));
    mBatch->beginBatch(white.get());
    // The tint is taken when each quad is added, so one picture gives three colours.
    white->setBlitColor(1, 0, 0, 1);
    addSquare(*mBatch, 0, 0, 8, 4);
    white->setBlitColor(0, 1, 0, 1);
    addSquare(*mBatch, 10, 0, 8, 4);
    white->setBlitColor(0, 0, 0.5f, 1);
    // Mode 0 adds colour: background blue 0x60 plus 0x80 gives 0xE0, hence the expected 0x2040E0.
    white->setAlphaMode(0);
    addSquare(*mBatch, 20, 0, 8, 4);
    // Set back to mode 1 and white after the last quad; the quads already added keep their tints.
    white->setAlphaMode(1);
    white->setBlitColor(1, 1, 1, 1);
    mBatch->endBatch();
    ASSERT_TRUE(mScreen.read());
    EXPECT_TRUE(mScreen.matches([](int x, int y) {
        if (within(x, y, 0, 0, 8, 8))
            return 0xFF0000u;
        if (within(x, y, 10, 0, 18, 8))
            return 0x00FF00u;
        return within(x, y, 20, 0, 28, 8) ? 0x2040E0u : kBackground;  // blue 0x80 added
    }));
}

TEST_F(KitBatchTest, TexturedTrianglesMapPicturePixelsAndModulateByVertexColour) {
    // Quadrants of 8 x 8 texels, A B over C D, drawn as the two halves of the square (0, 0)-(32, 32), the
    // lower-left half tinted half grey. Only the quadrants' middles are compared: SDL's software renderer
    // samples slanted triangles a texel off.
    const uint32_t quarters[4] = {0xFF102030, 0xFF405060, 0xFF708090, 0xFFA0B0C0};
    std::vector<uint32_t> pixels;
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x)
            pixels.push_back(quarters[(y / 8) * 2 + x / 8]);
    auto quadrants = picture(pixels, 16, 16);
    ASSERT_TRUE(mBatch->allocate(4, 0));
    mBatch->beginBatch(quadrants.get());
    // Sixteen texels map onto 32 pixels, so each screen pixel (x, y) samples texel (x / 2, y / 2).
    const float upperSource[6] = {0, 0, 16, 0, 16, 16}, upperDest[6] = {0, 0, 32, 0, 32, 32};
    const float lowerSource[6] = {0, 0, 16, 16, 0, 16}, lowerDest[6] = {0, 0, 32, 32, 0, 32};
    const float white[12] = {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1};
    const float grey[12] = {.5f, .5f, .5f, 1, .5f, .5f, .5f, 1, .5f, .5f, .5f, 1};
    mBatch->addTriangle(upperSource, upperDest, white);
    mBatch->addTriangle(lowerSource, lowerDest, grey);
    mBatch->endBatch();
    ASSERT_TRUE(mScreen.read());
    // (11, 4) samples texel (5.5, 2), inside A, and lies above the diagonal because x > y.
    EXPECT_EQ(mScreen.pixel(11, 4), 0x102030u);   // A
    EXPECT_EQ(mScreen.pixel(24, 8), 0x405060u);   // B
    EXPECT_EQ(mScreen.pixel(28, 20), 0xA0B0C0u);  // D in the upper half
    const uint32_t c = mScreen.pixel(6, 24), d = mScreen.pixel(20, 28);  // C and D in the tinted half
    // Half grey halves each channel: C's red 0x70 becomes 0x38 and D's blue 0xC0 becomes 0x60.
    EXPECT_NEAR(int(c >> 16), 0x38, 1);
    EXPECT_NEAR(int(d & 0xFF), 0x60, 1);
    // Outside the 32x32 square.
    EXPECT_EQ(mScreen.pixel(34, 34), kBackground);
}

TEST_F(KitBatchTest, WorldMatrixAndClipApply) {
    auto white = picture(std::vector<uint32_t>(4, 0xFFFFFFFF), 2, 2);
    // Identity with a translation of (20, 10) in the last row, so the square 0..10 lands on 20..30
    // by 10..20.
    const float moved[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 20, 10, 0, 1};
    mScreen.window()->setWorldMatrix(moved);
    // The clip is in screen pixels: x < 25 cuts the moved square to 20..25.
    mScreen.window()->setClipRect(true, 0, 0, 25, 48, true);
    ASSERT_TRUE(mBatch->allocate(2, 0));
    mBatch->beginBatch(white.get());
    addSquare(*mBatch, 0, 0, 10, 2);
    mBatch->endBatch();
    ASSERT_TRUE(mScreen.read());
    EXPECT_TRUE(mScreen.matches([](int x, int y) { return within(x, y, 20, 10, 25, 20) ? 0xFFFFFFu : kBackground; }));
}

TEST_F(KitBatchTest, TrianglesWithoutRoomOrOutsideBeginAndEndAreDropped) {
    auto white = picture(std::vector<uint32_t>(4, 0xFFFFFFFF), 2, 2);
    // With nothing allocated, the add has no room and nothing is drawn.
    mBatch->beginBatch(white.get());  // never allocated
    addSquare(*mBatch, 0, 0, 10, 2);
    mBatch->endBatch();
    ASSERT_TRUE(mBatch->allocate(2, 0));
    // Adding before beginBatch draws nothing, even with room.
    addSquare(*mBatch, 0, 0, 10, 2);  // not begun
    mBatch->beginBatch(nullptr);
    mBatch->endBatch();
    // A negative size is refused.
    EXPECT_FALSE(mBatch->allocate(-1, 0));
    ASSERT_TRUE(mScreen.read());
    EXPECT_TRUE(mScreen.matches([](int, int) { return kBackground; }));
}

TEST(KitBatch, KnowsWhetherTheWindowsRendererIsStillItsOwn) {
    std::unique_ptr<KitBatch> batch;
    {
        HeadlessWindow first(8, 8);
        ASSERT_TRUE(first.isOpen());
        batch.reset(KitBatch::createBatchForRenderer());
        EXPECT_TRUE(batch->isForCurrentRenderer());
    }
    // After the first window closes, the batch no longer matches; a new window's renderer does not
    // match either.
    EXPECT_FALSE(batch->isForCurrentRenderer());
    HeadlessWindow second(8, 8);
    ASSERT_TRUE(second.isOpen());
    EXPECT_FALSE(batch->isForCurrentRenderer());
}

}  // namespace

}  // namespace KitBatchTests
