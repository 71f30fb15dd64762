/*
 * Checks KitGraphic drawing against pixels read back from a HeadlessWindow. Each test paints a
 * known background, draws pictures, fills or lines, reads the screen and compares it pixel by
 * pixel, often over a table of cases in which each case repaints the background first. Pictures
 * are made from raw ARGB pixels or from PNG bytes encoded with KitImage, while mPen, a graphic
 * with no pixels, does the fills and lines. Later tests cover clipping, the world matrix, render
 * targets and their loss through KitRenderContext, and the count of decoded bytes held. The last
 * test covers pictures made before any window exists, which must draw once one opens and again in
 * a later one.
 */
#include "kit/KitGraphic.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <memory>
#include <vector>

#include "kit/KitImage.h"
#include "kit/KitRenderContext.h"
#include "support/HeadlessWindow.h"
#include "support/LogCapture.h"
#include "support/PixelCompare.h"

namespace KitGraphicTests {

namespace {

// Screen size of the fixture's window; every expected rectangle in the tests lies within it or
// deliberately past it.
const int kWidth = 64;
const int kHeight = 48;
// Screen pixels are compared as 0xRRGGBB with no alpha byte, which is why expected colours here
// and in quarter drop the top byte.
const uint32_t kBackground = 0x6496C8;  // (100, 150, 200)

// Failure is only recorded with EXPECT_TRUE, so the caller still gets the object back and the test
// goes on to draw it.
std::unique_ptr<KitGraphic> pictureOf(const std::vector<uint32_t> &pixels, int width, int height) {
    std::unique_ptr<KitGraphic> picture(KitGraphic::createGraphicForRenderer());
    EXPECT_TRUE(picture->createFromPixels(pixels.data(), width, height, true, true, 1, 0));
    return picture;
}

// A 2 x 2 picture of four opaque colours: A B over C D.
const uint32_t kA = 0xFF102030, kB = 0xFF405060, kC = 0xFF708090, kD = 0xFFA0B0C0;
// Row-major, so index y * 2 + x: kC is at column 0, row 1.
const std::vector<uint32_t> kQuarters = {kA, kB, kC, kD};

// Worked: quarter(1, 1) is kD without its 0xFF top byte, 0xA0B0C0.
uint32_t quarter(int x, int y) { return kQuarters[y * 2 + x] & 0xFFFFFF; }

// PNG bytes for the given pixels, encoded by KitImage, for the tests that load pictures from
// memory.
std::vector<unsigned char> encodePNG(const std::vector<uint32_t> &pixels, int width, int height) {
    KitImage image;
    EXPECT_TRUE(image.setPixels(pixels.data(), width, height));
    std::vector<unsigned char> bytes;
    EXPECT_TRUE(image.encodePNG(bytes));
    return bytes;
}

// Half-open: x2 and y2 lie outside, so within(x, y, 8, 8, 12, 12) holds for 8..11 only.
bool within(int x, int y, int x1, int y1, int x2, int y2) { return x >= x1 && x < x2 && y >= y1 && y < y2; }

// Gives every test an open 64 x 48 window painted kBackground before the test body runs.
class KitGraphicTest : public ::testing::Test {
protected:
    void SetUp() override {
        // ASSERT in SetUp keeps the test body from running when no window could be opened.
        ASSERT_TRUE(mScreen.isOpen());
        fill(0, 0, kWidth, kHeight, kBackground);
    }

    // Opaque fill from 0xRRGGBB: each byte becomes a 0..1 float, so 0x64 becomes 100 / 255.
    void fill(float x1, float y1, float x2, float y2, uint32_t rgb) {
        mPen->fillRect(x1, y1, x2, y2, ((rgb >> 16) & 0xFF) / 255.0f, ((rgb >> 8) & 0xFF) / 255.0f,
                       (rgb & 0xFF) / 255.0f, 1);
    }

    // Declared before mPen, so the window is constructed first and destroyed after the graphic.
    HeadlessWindow mScreen{kWidth, kHeight};
    std::unique_ptr<KitGraphic> mPen{KitGraphic::createGraphicForRenderer()};  // draws lines and fills only
};

// Each case draws a 4 x 4 patch at (8, 8), reads (9, 10) inside it and two pixels just outside it.
// Worked for normal at alpha 128 (0.502): red is 192·0.502 + 100·0.498 ≈ 146 = 0x92. Additive adds
// the weighted source: 100 + 192·0.502 ≈ 196 = 0xC4. The multiply values match dst·src + dst·(1 −
// alpha): 100·192/255 + 49.8 ≈ 125 = 0x7D, so a fully transparent texel leaves dst as it was.
TEST_F(KitGraphicTest, AlphaModesBlendOverTheBackground) {
    struct Case {
        const char *name;
        int alphaMode;
        uint32_t texel;
        float blit[4];
        uint32_t expected;
        bool fill = false;  // an untextured fill in the texel's colour instead of a picture
    };
    // Background (100, 150, 200); source (192, 96, 32) at alpha 128 unless said otherwise.
    const Case cases[] = {
        {"normal fill", 1, 0x80C06020, {1, 1, 1, 1}, 0x927B74, true},
        {"additive fill", 0, 0x80C06020, {1, 1, 1, 1}, 0xC4C6D8, true},
        {"multiply fill", 5, 0x80C06020, {1, 1, 1, 1}, 0x7D837D, true},
        {"normal", 1, 0x80C06020, {1, 1, 1, 1}, 0x927B74},
        {"additive", 0, 0x80C06020, {1, 1, 1, 1}, 0xC4C6D8},
        {"multiply", 5, 0x80C06020, {1, 1, 1, 1}, 0x7D837D},
        {"multiply, transparent texel", 5, 0x00000000, {1, 1, 1, 1}, kBackground},
        {"normal, opaque texel, blit colour at half alpha", 1, 0xFFC06020, {1, 0.5f, 0.25f, 0.5f}, 0x926368},
        {"normal, opaque texel, opaque blit colour", 1, 0xFFC06020, {1, 0.5f, 0.25f, 1}, 0xC03008},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        fill(0, 0, kWidth, kHeight, kBackground);
        // The alpha mode is set on mPen only for this fill and put back to 1, since mPen also
        // draws every later background fill.
        if (c.fill) {
            mPen->setAlphaMode(c.alphaMode);
            mPen->fillRect(8, 8, 12, 12, ((c.texel >> 16) & 0xFF) / 255.0f, ((c.texel >> 8) & 0xFF) / 255.0f,
                           (c.texel & 0xFF) / 255.0f, (c.texel >> 24) / 255.0f);
            mPen->setAlphaMode(1);
        } else {
            auto picture = pictureOf(std::vector<uint32_t>(16, c.texel), 4, 4);
            picture->setAlphaMode(c.alphaMode);
            // The blit colour multiplies the texel: (192, 96, 32) by (1, 0.5, 0.25) gives (192,
            // 48, 8). At blit alpha 0.5 red is 192·0.5 + 100·0.5 = 146 = 0x92, and fully opaque
            // the result is 0xC03008.
            picture->setBlitColor(c.blit[0], c.blit[1], c.blit[2], c.blit[3]);
            picture->blitAlphaRect(0, 0, 4, 4, 8, 8);
        }
        ASSERT_TRUE(mScreen.read());
        // A tolerance of 2 per channel allows for rounding in the blend; the pixels outside must
        // match exactly.
        EXPECT_TRUE(coloursNear(mScreen.pixel(9, 10), c.expected, 2));
        // (12, 12) lies just past the patch's far corner and (7, 7) just before its near one.
        EXPECT_EQ(mScreen.pixel(12, 12), kBackground);
        EXPECT_EQ(mScreen.pixel(7, 7), kBackground);
    }
}

// Each case draws the 8 x 6 pattern one way and checks the whole screen against a function of (x,
// y).
TEST_F(KitGraphicTest, QuadsMapSourceCornersOntoDestinationCorners) {
    struct Case {
        const char *name;
        std::function<void(KitGraphic &)> draw;
        std::function<uint32_t(int x, int y)> expected;
    };
    // 8 x 6 distinct opaque colours.
    std::vector<uint32_t> pattern;
    // Red steps by 32 across, green by 40 down and blue by 13 per x + y, so each pattern texel has
    // its own colour and a misplaced one shows.
    for (int y = 0; y < 6; ++y)
        for (int x = 0; x < 8; ++x)
            pattern.push_back(0xFF000000u | uint32_t(x * 32) << 16 | uint32_t(y * 40) << 8 | uint32_t(x + y) * 13);
    auto patternAt = [&](int x, int y) { return pattern[size_t(y) * 8 + x] & 0xFFFFFF; };
    // In the past-every-edge cases the 8 x 6 source is stretched to 128 x 96 from (−40, −30), 16
    // pixels per texel, so screen x 0 shows column (0 + 40) / 16 = 2 and x 63 shows column 6.
    const Case cases[] = {
        {"one to one keeps every pixel", [](KitGraphic &p) { p.blitAlphaRect(0, 0, 8, 6, 5, 7); },
         [&](int x, int y) { return within(x, y, 5, 7, 13, 13) ? patternAt(x - 5, y - 7) : kBackground; }},
        {"a sub-image stretched three times", [](KitGraphic &p) { p.drawSubImage(2, 1, 4, 3, 10, 10, 16, 16); },
         [&](int x, int y) {
             // The 2 x 2 source from (2, 1) fills 6 x 6 pixels, three per texel: screen (13, 10)
             // maps to pattern (3, 1).
             return within(x, y, 10, 10, 16, 16) ? patternAt(2 + (x - 10) / 3, 1 + (y - 10) / 3) : kBackground;
         }},
        // Cut to the window before it is drawn: what shows must not move.
        {"stretched past every edge", [](KitGraphic &p) { p.drawSubImage(0, 0, 8, 6, -40, -30, 88, 66); },
         [&](int x, int y) { return patternAt((x + 40) / 16, (y + 30) / 16); }},
        {"mirrored past every edge",
         [](KitGraphic &p) {
             // The source corners start at (8, 0), the top right, and are paired with the
             // destination's top left, so the quad is mirrored left to right: column 7 − (x + 40)
             // / 16.
             const float source[8] = {8, 0, 0, 0, 0, 6, 8, 6};
             const float dest[8] = {-40, -30, 88, -30, 88, 66, -40, 66};
             p.drawImageQuad(source, dest);
         },
         [&](int x, int y) { return patternAt(7 - (x + 40) / 16, (y + 30) / 16); }},
        {"wholly outside draws nothing", [](KitGraphic &p) { p.blitAlphaRect(0, 0, 8, 6, kWidth + 2, 10); },
         [](int, int) { return kBackground; }},
    };
    // One picture serves every case; the last case places it at x 66, past the 64-wide screen, so
    // only background may show.
    auto picture = pictureOf(pattern, 8, 6);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        fill(0, 0, kWidth, kHeight, kBackground);
        c.draw(*picture);
        ASSERT_TRUE(mScreen.read());
        EXPECT_TRUE(mScreen.matches(c.expected));
    }
}

// Destination corners run (36, 8), (36, 24), (20, 24), (20, 8). The source's top left lands top
// right and its top right lands bottom right, a quarter turn clockwise, so the screen's top-left
// quadrant shows C.
TEST_F(KitGraphicTest, TurnedQuadsKeepTheirOrientation) {
    // Quadrants of 8 x 8 texels, A B over C D, turned a quarter clockwise into (20, 8)-(36, 24): C A over D B.
    // Only the quadrants' middles are compared: SDL's software renderer samples turned quads a texel off.
    std::vector<uint32_t> quadrants;
    // 16 x 16 texels, each 8 x 8 quadrant filled with one of kA..kD.
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x)
            quadrants.push_back(kQuarters[(y / 8) * 2 + x / 8]);
    const float source[8] = {0, 0, 16, 0, 16, 16, 0, 16};
    const float dest[8] = {36, 8, 36, 24, 20, 24, 20, 8};
    pictureOf(quadrants, 16, 16)->drawImageQuad(source, dest);
    ASSERT_TRUE(mScreen.read());
    EXPECT_EQ(mScreen.pixel(24, 12), quarter(0, 1));
    EXPECT_EQ(mScreen.pixel(32, 12), quarter(0, 0));
    EXPECT_EQ(mScreen.pixel(24, 20), quarter(1, 1));
    EXPECT_EQ(mScreen.pixel(32, 20), quarter(1, 0));
    // (18, 12) and (38, 20) lie just outside the turned square's columns 20..35.
    EXPECT_EQ(mScreen.pixel(18, 12), kBackground);
    EXPECT_EQ(mScreen.pixel(38, 20), kBackground);
}

// Every screen pixel is checked: kIn must be white, kOut the background, and kEither is not
// checked.
TEST_F(KitGraphicTest, FillsAndLinesCoverExactPixels) {
    enum Coverage { kOut, kIn, kEither };
    struct Case {
        const char *name;
        float x1, y1, x2, y2;
        bool line;
        std::function<Coverage(int x, int y)> coverage;
    };
    const auto only = [](bool in) { return in ? kIn : kOut; };
    // Lines include their start pixel and stop before the end pixel. From x 2 to 8 covers 2..7,
    // from 8 back to 2 covers 8..3, and a zero-length line covers nothing.
    const Case cases[] = {
        {"rectangle", 3, 4, 9, 6, false, [&](int x, int y) { return only(within(x, y, 3, 4, 9, 6)); }},
        {"line to the right", 2, 5, 8, 5, true, [&](int x, int y) { return only(y == 5 && x >= 2 && x <= 7); }},
        {"line to the left", 8, 5, 2, 5, true, [&](int x, int y) { return only(y == 5 && x >= 3 && x <= 8); }},
        {"line down", 4, 1, 4, 6, true, [&](int x, int y) { return only(x == 4 && y >= 1 && y <= 5); }},
        // SDL's software renderer rasterises slanted edges up to a pixel off: only the middle of the line
        // and what lies clear of it are exact.
        {"diagonal", 1, 1, 6, 6, true,
         [&](int x, int y) {
             // Only (2, 2)..(4, 4) must be lit; pixels one off the diagonal, up to (6, 6), may be
             // either.
             if (x == y && x >= 2 && x <= 4)
                 return kIn;
             return std::abs(x - y) <= 1 && x <= 6 && y <= 6 ? kEither : kOut;
         }},
        {"zero length", 3, 3, 3, 3, true, [&](int, int) { return kOut; }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        fill(0, 0, kWidth, kHeight, kBackground);
        if (c.line)
            mPen->drawLine(c.x1, c.y1, c.x2, c.y2, 1, 1, 1, 1);
        else
            mPen->fillRect(c.x1, c.y1, c.x2, c.y2, 1, 1, 1, 1);
        ASSERT_TRUE(mScreen.read());
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x) {
                const Coverage coverage = c.coverage(x, y);
                if (coverage != kEither) {
                    // ASSERT stops the scan at the first wrong pixel instead of reporting every
                    // pixel of a misplaced shape.
                    ASSERT_EQ(mScreen.pixel(x, y), coverage == kIn ? 0xFFFFFFu : kBackground)
                        << "at (" << x << ", " << y << ")";
                }
            }
    }
}

// The background is painted over the whole screen with no clip, then the case's clip is set and
// white is drawn over more than the clip covers. Only the clip rectangle may turn white, and a
// clip of zero width hides everything.
TEST_F(KitGraphicTest, ClipRectangleCutsDrawingAtItsEdges) {
    struct Case {
        const char *name;
        int x1, y1, x2, y2;
        bool picture;
    };
    const Case cases[] = {
        {"fill", 10, 12, 20, 15, false},
        {"picture", 2, 3, 6, 5, true},
        {"empty clip hides everything", 5, 5, 5, 10, false},
    };
    // The 8 x 8 white picture at the origin reaches past the picture case's clip (2, 3)-(6, 5) on
    // every side.
    auto white = pictureOf(std::vector<uint32_t>(64, 0xFFFFFFFF), 8, 8);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Turned off first, since the previous case's clip would otherwise cut this case's
        // background fill.
        mScreen.window()->setClipRect(false, 0, 0, 0, 0, false);
        fill(0, 0, kWidth, kHeight, kBackground);
        mScreen.window()->setClipRect(true, float(c.x1), float(c.y1), float(c.x2), float(c.y2), true);
        if (c.picture)
            white->blitAlphaRect(0, 0, 8, 8, 0, 0);
        else
            mPen->fillRect(0, 0, kWidth, kHeight, 1, 1, 1, 1);
        ASSERT_TRUE(mScreen.read());
        EXPECT_TRUE(mScreen.matches(
            [&](int x, int y) { return within(x, y, c.x1, c.y1, c.x2, c.y2) ? 0xFFFFFFu : kBackground; }));
    }
}

// Flat pictures and blended fills on whole pixels are drawn by the kit itself; they must give exactly what the
// renderer gives for the same drawing (reached here through a picture that is not flat, or a shifted matrix).
TEST_F(KitGraphicTest, OwnFillsMatchTheRenderersPixelForPixel) {
    struct Case {
        const char *name;
        uint32_t texel;
        float blit[4];
    };
    const Case cases[] = {
        {"black fader nearly opaque", 0xFF000000, {1, 1, 1, 0.97f}},
        {"opaque colour at half", 0xFFC06020, {1, 1, 1, 0.5f}},
        {"translucent texel, coloured blit", 0x80C06020, {1, 0.5f, 0.25f, 0.8f}},
        {"almost clear", 0xFF3366FF, {1, 1, 1, 0.01f}},
        {"opaque", 0xFF3366FF, {1, 1, 1, 1}},
    };
    // A varied background, the same under both halves.
    std::vector<uint32_t> noise(32 * 32);
    // Each texel is opaque with a scattered colour, so the blended areas compared below are not
    // one colour.
    for (size_t i = 0; i < noise.size(); ++i)
        noise[i] = 0xFF000000 | uint32_t(i * 2654435761u >> 8);
    auto background = pictureOf(noise, 32, 32);
    // Moves drawing 32 pixels to the right; the translation sits in elements 12 and 13.
    const float shifted[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 32, 0, 0, 1};
    const float identity[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<uint32_t> pixels(16, c.texel);
        // The left half uses a picture whose texels are all equal. The right half uses the same
        // picture except texel 15, the bottom-right one, which the 2 x 2 source region never
        // samples.
        auto flat = pictureOf(pixels, 4, 4);
        pixels[15] ^= 0x00010101;  // outside the part drawn: same colours drawn, but not flat
        auto varied = pictureOf(pixels, 4, 4);
        for (KitGraphic *picture : {flat.get(), varied.get()})
            picture->setBlitColor(c.blit[0], c.blit[1], c.blit[2], c.blit[3]);
        const float r = ((c.texel >> 16) & 0xFF) / 255.0f, g = ((c.texel >> 8) & 0xFF) / 255.0f,
                    b = (c.texel & 0xFF) / 255.0f, a = c.blit[3];

        // The same noise is drawn under both halves, at x 0 and at x 32.
        background->blitAlphaRect(0, 0, 32, 32, 0, 0);
        background->blitAlphaRect(0, 0, 32, 32, 32, 0);
        // Both stretch the 2 x 2 source region 14 x 7 times into spots 32 pixels apart: (2,
        // 3)-(30, 17) and (34, 3)-(62, 17).
        flat->drawSubImage(0, 0, 2, 2, 2, 3, 30, 17);
        varied->drawSubImage(0, 0, 2, 2, 34, 3, 62, 17);
        // The blended fill in the texel's colour is drawn once at identity and once through the
        // shifted matrix, into (33, 20)-(63, 31).
        mPen->fillRect(1, 20, 31, 31, r, g, b, a);
        mScreen.window()->setWorldMatrix(shifted);
        mPen->fillRect(1, 20, 31, 31, r, g, b, a);
        // Reset so the next case's background blits are not shifted.
        mScreen.window()->setWorldMatrix(identity);
        ASSERT_TRUE(mScreen.read());
        // Each right-half pixel in the top 32 rows must equal the pixel 32 to its left; the rows
        // below are compared with themselves.
        EXPECT_TRUE(mScreen.matches([&](int x, int y) {
            return y < 32 && x >= 32 ? mScreen.pixel(x - 32, y) : mScreen.pixel(x, y);
        }));
        // A screen of one colour everywhere would pass the comparison above; this rules that out.
        EXPECT_NE(mScreen.pixel(5, 5), mScreen.pixel(0, 0));
    }
}

TEST_F(KitGraphicTest, RefilledPictureIsLookedAtAgain) {
    auto frame = pictureOf(std::vector<uint32_t>(4, 0xFF000000), 2, 2);
    frame->blitAlphaRect(0, 0, 2, 2, 0, 0);
    // A picture first drawn while all black is refilled with four colours at the same size.
    // Drawing it again must show the new pixels, so nothing derived from the black fill may
    // outlive the refill.
    ASSERT_TRUE(frame->createFromPixels(kQuarters.data(), 2, 2, true, true, 1, 0));
    frame->setBlitColor(1, 1, 1, 1);
    frame->blitAlphaRect(0, 0, 2, 2, 0, 0);
    ASSERT_TRUE(mScreen.read());
    EXPECT_EQ(mScreen.pixel(1, 1), quarter(1, 1));
}

TEST_F(KitGraphicTest, WorldMatrixMovesAndScalesQuads) {
    // Scale 2, with translation (7, 3) in elements 12 and 13, maps the 2 x 2 picture at the origin
    // onto (7, 3)-(11, 7), each texel a 2 x 2 block.
    const float twiceAt7And3[16] = {2, 0, 0, 0, 0, 2, 0, 0, 0, 0, 1, 0, 7, 3, 0, 1};
    mScreen.window()->setWorldMatrix(twiceAt7And3);
    pictureOf(kQuarters, 2, 2)->blitAlphaRect(0, 0, 2, 2, 0, 0);
    ASSERT_TRUE(mScreen.read());
    EXPECT_TRUE(mScreen.matches([](int x, int y) {
        return within(x, y, 7, 3, 11, 7) ? quarter((x - 7) / 2, (y - 3) / 2) : kBackground;
    }));
}

// A 16 x 16 target holding a 4 x 4 red square at (2, 2) is blitted at (10, 20). Red shows at (12,
// 22)-(16, 26), and the rest of (10, 20)-(26, 36) shows the cleared target: background through a
// target with alpha, black through an opaque one.
TEST_F(KitGraphicTest, RenderTargetShowsWhatWasDrawnAndClearsOnNextBegin) {
    struct Case {
        const char *name;
        bool withAlpha;
        uint32_t cleared;  // what a cleared target shows over the background
    };
    const Case cases[] = {{"with alpha", true, kBackground}, {"opaque", false, 0x000000}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        std::unique_ptr<KitGraphic> target(KitGraphic::createGraphicForRenderer());
        ASSERT_TRUE(target->createRenderTarget(16, 16, true, c.withAlpha, 0));
        // A fresh target is not lost, and its width is reported as a float.
        EXPECT_FALSE(target->targetContentLost());
        EXPECT_EQ(target->getWidth(), 16.0f);

        ASSERT_TRUE(target->beginRenderToTarget());
        target->fillRect(2, 2, 6, 6, 1, 0, 0, 1);
        target->endRenderToTarget();
        // Fills after endRenderToTarget reach the screen again; the repaint keeps an earlier
        // case's blit from showing.
        fill(0, 0, kWidth, kHeight, kBackground);  // back on the screen
        target->blitAlphaRect(0, 0, 16, 16, 10, 20);
        ASSERT_TRUE(mScreen.read());
        EXPECT_TRUE(mScreen.matches([&](int x, int y) {
            if (within(x, y, 12, 22, 16, 26))
                return 0xFF0000u;
            return within(x, y, 10, 20, 26, 36) ? c.cleared : kBackground;
        }));

        // After clearTargetOnNextBegin, a begin with nothing drawn empties the target, so the red
        // square must be gone.
        target->clearTargetOnNextBegin();
        ASSERT_TRUE(target->beginRenderToTarget());
        target->endRenderToTarget();
        fill(0, 0, kWidth, kHeight, kBackground);
        target->blitAlphaRect(0, 0, 16, 16, 10, 20);
        ASSERT_TRUE(mScreen.read());
        EXPECT_TRUE(
            mScreen.matches([&](int x, int y) { return within(x, y, 10, 20, 26, 36) ? c.cleared : kBackground; }));
    }
}

// contentLost marks existing targets lost. A lost target reports it until it is created again or
// drawn into, while a picture made from pixels still draws afterwards.
TEST_F(KitGraphicTest, LostTargetIsReportedAndMadeAgainWhilePicturesRecover) {
    std::unique_ptr<KitGraphic> target(KitGraphic::createGraphicForRenderer());
    ASSERT_TRUE(target->createRenderTarget(8, 8, true, true, 0));
    auto picture = pictureOf(kQuarters, 2, 2);

    // With false, the target stays lost until createRenderTarget makes it again.
    KitRenderContext::contentLost(false);
    EXPECT_TRUE(target->targetContentLost());
    ASSERT_TRUE(target->createRenderTarget(8, 8, true, true, 0));
    EXPECT_FALSE(target->targetContentLost());

    KitRenderContext::contentLost(true);
    EXPECT_TRUE(target->targetContentLost());
    // A lost target is made again, empty, when drawn into.
    ASSERT_TRUE(target->beginRenderToTarget());
    target->endRenderToTarget();
    EXPECT_FALSE(target->targetContentLost());
    // Drawn after the loss, the picture must still show kA at (4, 4) and kD at (5, 5).
    picture->blitAlphaRect(0, 0, 2, 2, 4, 4);
    ASSERT_TRUE(mScreen.read());
    EXPECT_EQ(mScreen.pixel(4, 4), quarter(0, 0));
    EXPECT_EQ(mScreen.pixel(5, 5), quarter(1, 1));
}

// Each case loads 2 x 1 bytes, with or without a mask, and blits them at (3, 3); the two screen
// pixels there show what was loaded.
TEST_F(KitGraphicTest, LoadsEncodedPicturesAndMasks) {
    // Red then green; the mask is black then white, so with the mask the left pixel turns
    // transparent.
    const std::vector<unsigned char> picture = encodePNG({0xFFFF0000, 0xFF00FF00}, 2, 1);
    const std::vector<unsigned char> mask = encodePNG({0xFF000000, 0xFFFFFFFF}, 2, 1);
    // 3 x 2, a size the 2 x 1 picture does not match.
    const std::vector<unsigned char> largerMask = encodePNG(std::vector<uint32_t>(6, 0xFF000000), 3, 2);
    // Eight bytes that are no PNG; they must fail, leave width 0 and draw nothing.
    const std::vector<unsigned char> garbage = {1, 2, 3, 4, 5, 6, 7, 8};
    struct Case {
        const char *name;
        const std::vector<unsigned char> *picture;
        const std::vector<unsigned char> *mask;  // null: loaded without a mask
        bool isPicture;
        bool loads;
        uint32_t left, right;  // over the background
    };
    // A mask loaded alone, with isPicture false, turns its grey into alpha over white: black
    // becomes clear and shows the background, white stays white.
    const Case cases[] = {
        {"picture", &picture, nullptr, true, true, 0xFF0000, 0x00FF00},
        {"picture with its mask", &picture, &mask, true, true, kBackground, 0x00FF00},
        {"mask of another size is left out", &picture, &largerMask, true, true, 0xFF0000, 0x00FF00},
        {"mask alone", &mask, nullptr, false, true, kBackground, 0xFFFFFF},
        {"damaged bytes", &garbage, nullptr, true, false, kBackground, kBackground},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        fill(0, 0, kWidth, kHeight, kBackground);
        std::unique_ptr<KitGraphic> graphic(KitGraphic::createGraphicForRenderer());
        // loadImageMemoryWithMask takes no isPicture flag; the trailing numbers are the same in
        // both calls.
        const bool loaded =
            c.mask ? graphic->loadImageMemoryWithMask("a.png", c.picture->data(), c.picture->size(), "a_.png",
                                                      c.mask->data(), c.mask->size(), true, 1, 2, 0)
                   : graphic->loadImageMemory("a.png", c.picture->data(), c.picture->size(), true, c.isPicture, 1,
                                              2, 0);
        EXPECT_EQ(loaded, c.loads);
        // A failed load leaves the graphic at width 0, and blitting it must not draw.
        EXPECT_EQ(graphic->getWidth(), c.loads ? 2.0f : 0.0f);
        graphic->blitAlphaRect(0, 0, 2, 1, 3, 3);
        ASSERT_TRUE(mScreen.read());
        EXPECT_EQ(mScreen.pixel(3, 3), c.left);
        EXPECT_EQ(mScreen.pixel(4, 3), c.right);
    }
}

// The file bytes may go once a picture is decoded: the texture is made from what it holds.
TEST_F(KitGraphicTest, TextureIsMadeWithoutBytesFromThePixelsHeld) {
    const std::vector<unsigned char> picture = encodePNG({0xFFFF0000, 0xFF00FF00}, 2, 1);
    struct Case {
        const char *name;
        bool decodedFirst;
        bool loads;
        uint32_t left, right;  // over the background
    };
    const Case cases[] = {
        {"decoded by mode 1 before", true, true, 0xFF0000, 0x00FF00},
        {"nothing decoded", false, false, kBackground, kBackground},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        fill(0, 0, kWidth, kHeight, kBackground);
        std::unique_ptr<KitGraphic> graphic(KitGraphic::createGraphicForRenderer());
        // The first call, with 1, decodes the bytes; the second, with 2 and no bytes at all, must
        // make the texture from the pixels kept by the first.
        if (c.decodedFirst) {
            ASSERT_TRUE(graphic->loadImageMemory("a.png", picture.data(), picture.size(), true, true, 1, 1, 0));
        }
        // Captures what is logged during the byteless load; only a failing load may mention the
        // path.
        TestFiles::LogCapture log;
        EXPECT_EQ(graphic->loadImageMemory("a.png", nullptr, 0, true, true, 1, 2, 0), c.loads);
        graphic->blitAlphaRect(0, 0, 2, 1, 3, 3);
        ASSERT_TRUE(mScreen.read());
        EXPECT_EQ(mScreen.pixel(3, 3), c.left);
        EXPECT_EQ(mScreen.pixel(4, 3), c.right);
        EXPECT_EQ(log.contains("a.png"), !c.loads);
    }
}

// Counts are relative to base, the bytes already held at the start, at 4 bytes a pixel: the 8 x 4
// picture holds 128 and the 2 x 2 one 16. The peak keeps the highest held value since the reset.
TEST_F(KitGraphicTest, DecodedBytesAreCountedWhileHeldWithTheirPeak) {
    // Encoded before the reset and before base is taken.
    const std::vector<unsigned char> png = encodePNG(std::vector<uint32_t>(4 * 4, kA), 4, 4);
    KitGraphic::resetPeakDecodedBytes();
    const size_t base = KitGraphic::heldDecodedBytes();
    std::unique_ptr<KitGraphic> big = pictureOf(std::vector<uint32_t>(8 * 4, kB), 8, 4);
    std::unique_ptr<KitGraphic> small = pictureOf(kQuarters, 2, 2);
    std::unique_ptr<KitGraphic> decoded(KitGraphic::createGraphicForRenderer());
    struct Case {
        const char *what;
        std::function<void()> change;
        size_t held, peak;  // above what was held before
    } cases[] = {
        {"two pictures made", [] {}, 128 + 16, 144},
        {"refilled at its own size",
         [&] { big->createFromPixels(std::vector<uint32_t>(8 * 4, kC).data(), 8, 4, true, true, 1, 0); }, 144, 144},
        {"refilled larger",
         [&] { small->createFromPixels(std::vector<uint32_t>(4 * 4, kC).data(), 4, 4, true, true, 1, 0); }, 192, 192},
        {"decoded from a file, its texture not yet made",
         [&] { decoded->loadImageMemory("a.png", png.data(), png.size(), true, true, 1, 1, 0); }, 256, 256},
        {"made a render target", [&] { big->createRenderTarget(8, 4, true, true, 0); }, 128, 256},
        {"deleted", [&] { small.reset(); }, 64, 256},
        {"damaged bytes decoded over it",
         [&] { decoded->loadImageMemory("a.png", png.data(), 8, true, true, 1, 1, 0); }, 64, 256},
    };
    // Refilling big at 8 x 4 replaces its 128 bytes and stays at 144. Growing small from 16 to 64
    // bytes gives 192, and the decoded 4 x 4 file adds 64 for 256. Turning big into a render
    // target drops its 128, leaving 128 while the peak stays 256. Deleting small leaves 64, and
    // eight damaged bytes decoded over the file leave that 64 as it was.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // Cases run in order, each on top of the ones before.
        c.change();
        EXPECT_EQ(KitGraphic::heldDecodedBytes() - base, c.held);
        EXPECT_EQ(KitGraphic::peakDecodedBytes() - base, c.peak);
    }
    // After a reset the peak restarts at what is held now.
    KitGraphic::resetPeakDecodedBytes();
    EXPECT_EQ(KitGraphic::peakDecodedBytes(), KitGraphic::heldDecodedBytes());
}

// No window is open when these pictures are made: pixels and decoded bytes are accepted and their
// sizes known, but a render target cannot be made.
TEST(KitGraphicWindowTest, PicturesMadeWithoutWindowDrawOnceOneOpensAndInTheNext) {
    const std::vector<unsigned char> png = encodePNG(kQuarters, 2, 2);
    auto fromPixels = pictureOf(kQuarters, 2, 2);
    std::unique_ptr<KitGraphic> decoded(KitGraphic::createGraphicForRenderer());
    ASSERT_TRUE(decoded->loadImageMemory("q.png", png.data(), png.size(), true, true, 1, 1, 0));
    EXPECT_EQ(decoded->getWidth(), 2.0f);
    EXPECT_EQ(decoded->getHeight(), 2.0f);
    // Called again with 2 after decoding with 1, still with no window open.
    ASSERT_TRUE(decoded->loadImageMemory("q.png", png.data(), png.size(), true, true, 1, 2, 0));
    std::unique_ptr<KitGraphic> target(KitGraphic::createGraphicForRenderer());
    EXPECT_FALSE(target->createRenderTarget(4, 4, true, true, 0));

    // Each pass opens its own 16 x 16 window and closes it at the end of the pass, so in the
    // second pass the pictures must draw in a window other than the one they first drew in.
    for (int window = 0; window < 2; ++window) {
        SCOPED_TRACE(window == 0 ? "first window" : "second window");
        HeadlessWindow screen(16, 16);
        ASSERT_TRUE(screen.isOpen());
        fromPixels->blitAlphaRect(0, 0, 2, 2, 1, 1);
        decoded->blitAlphaRect(0, 0, 2, 2, 5, 1);
        ASSERT_TRUE(screen.read());
        EXPECT_TRUE(screen.matches([](int x, int y) {
            if (within(x, y, 1, 1, 3, 3))
                return quarter(x - 1, y - 1);
            // Everything else must be 0: a new window starts black, and no background is painted
            // here.
            return within(x, y, 5, 1, 7, 3) ? quarter(x - 5, y - 1) : 0u;
        }));
        // The target that was never made stays reported as lost in both windows.
        EXPECT_TRUE(target->targetContentLost());
    }
}

}  // namespace

}  // namespace KitGraphicTests
