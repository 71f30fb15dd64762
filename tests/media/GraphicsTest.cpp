/*
 * Checks drawing by the context against pixels read back from a 64 x 48 headless screen. clear()
 * makes a new context, fills the screen with the background colour and leaves white as the drawing
 * colour. Each case then draws, reads the screen and compares it either against a per-pixel
 * predicate or at chosen points. The cases cover shapes, clipping, translation, world matrices,
 * saved state, image placement, nine-cell boxes, draw modes, filtering and drawing into a render
 * target. The 16 x 12 quadrant image is made with the fixture and shared by that fixture's cases.
 */
#include "media/Graphics.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <functional>
#include <memory>

#include "MediaFixtures.h"
#include "core/Matrix4.h"
#include "core/Point.h"
#include "core/Transform.h"
#include "kit/KitGraphic.h"
#include "media/EngineImage.h"
#include "support/HeadlessWindow.h"
#include "support/PixelCompare.h"

using namespace Vesk;
using MediaFixtures::imageOf;

namespace {

const int kWidth = 64;
const int kHeight = 48;
// kClearColor packed as 0xRRGGBB for comparison with read-back pixels.
const uint32_t kClearPixel = 0x6496C8;  // (100, 150, 200)
const Color kClearColor(100, 150, 200);
const uint32_t kWhitePixel = 0xFFFFFF;

// 16 x 12 in quadrants of 8 x 6: A B over C D.
const uint32_t kQuadrants[4] = {0xFF102030, 0xFF405060, 0xFF708090, 0xFFA0B0C0};
// Picks an image pixel's quadrant colour: (9, 7) is row 1, column 1, index 3, which is the D
// quadrant.
uint32_t quadrant(int x, int y) { return kQuadrants[(y / 6) * 2 + x / 8]; }

// Half-open: x1 and y1 lie inside, x2 and y2 outside.
bool within(int x, int y, int x1, int y1, int x2, int y2) { return x >= x1 && x < x2 && y >= y1 && y < y2; }

class GraphicsTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(mScreen.isOpen());
        clear();
    }

    void clear() {
        mGraphics.reset(new Graphics());
        mGraphics->SetColor(kClearColor);
        mGraphics->FillRect(0, 0, kWidth, kHeight);
        mGraphics->SetColor(Color(255, 255, 255));
    }

    HeadlessWindow mScreen{kWidth, kHeight};
    // Built from mScreen's window, so it must stay declared after mScreen.
    MediaFixtures::TestServices mServices{mScreen.window(), kWidth, kHeight};
    std::unique_ptr<Graphics> mGraphics;
    std::unique_ptr<EngineImage> mQuadrants = imageOf(16, 12, quadrant);
};

TEST_F(GraphicsTest, LinesFillsAndPolygonsCoverExactPixels) {
    struct Case {
        const char *name;
        std::function<void(Graphics &)> draw;
        std::function<bool(int x, int y)> covered;
    };
    // Returns a 4 x 4 matrix holding only a translation by (x, y).
    const auto matrix = [](float x, float y) {
        std::array<float, 16> m;
        Matrix4::SetTranslation(m.data(), x, y, 0);
        return m;
    };
    // Concave: its top edge dips to (30, 14). Slopes of 1/2 keep pixel centres off the edges.
    const Point chevron[] = {{10, 4}, {30, 14}, {50, 4}, {50, 40}, {10, 40}};
    const Case cases[] = {
        {"rectangle outline, right edge one longer", [](Graphics &g) { g.DrawRect(10, 10, 5, 5); },
         [](int x, int y) { return within(x, y, 10, 10, 16, 16) && (x == 10 || x == 15 || y == 10 || y == 15); }},
        {"fill", [](Graphics &g) { g.FillRect(3, 4, 6, 2); }, [](int x, int y) { return within(x, y, 3, 4, 9, 6); }},
        {"fill cut by the clip",
         [](Graphics &g) {
             g.SetClipRect(12, 12, 10, 10);
             g.FillRect(0, 0, kWidth, kHeight);
         },
         [](int x, int y) { return within(x, y, 12, 12, 22, 22); }},
        {"fill moved by the translation",
         [](Graphics &g) {
             g.Translate(3, 4);
             g.FillRect(1, 1, 5, 5);
         },
         [](int x, int y) { return within(x, y, 4, 5, 9, 10); }},
        {"the clip moves with the translation, ClipRect narrows it",
         [](Graphics &g) {
             // For the clip the translation counts as (10, 10). SetClipRect(0, 0, 20, 20) becomes
             // 10 to 30, ClipRect(-5, -5, 10, 10) becomes 5 to 15, and their overlap is 10 to 15
             // on both axes, which is all the fill leaves.
             g.TranslateF(10.7f, 10.2f);
             g.SetClipRect(0, 0, 20, 20);
             g.ClipRect(-5, -5, 10, 10);
             g.FillRect(-10, -10, kWidth, kHeight);
         },
         [](int x, int y) { return within(x, y, 10, 10, 15, 15); }},
        {"transparent colour draws nothing",
         [](Graphics &g) {
             g.SetColor(Color(255, 255, 255, 0));
             g.FillRect(0, 0, kWidth, kHeight);
             g.DrawLine(0, 0, 10, 0);
         },
         [](int, int) { return false; }},
        {"line cut by the clip keeps every pixel inside it",
         [](Graphics &g) {
             // The lines are drawn in both directions, and each must stop at x = 19, the clip's
             // last column.
             g.SetClipRect(0, 0, 20, kHeight);
             g.DrawLine(5, 5, 40, 5);
             g.DrawLine(40, 7, 5, 7);
         },
         [](int x, int y) { return (y == 5 || y == 7) && x >= 5 && x < 20; }},
        {"concave polygon, translated",
         [&](Graphics &g) {
             g.Translate(2, 1);
             g.PolyFill(chevron, 5);
         },
         [](int x, int y) {
             // Tests each pixel's centre against the chevron moved by (2, 1). The top edge falls
             // from 4 at x = 10 to 14 at x = 30 and rises back to 4 at x = 50, so at x = 20 it
             // lies at 9.
             const float cx = x + 0.5f - 2, cy = y + 0.5f - 1;
             const float top = cx < 30 ? 4 + (cx - 10) / 2 : 14 - (cx - 30) / 2;
             return cx > 10 && cx < 50 && cy > top && cy < 40;
         }},
        {"polygon cut by the clip",
         [&](Graphics &g) {
             g.SetClipRect(20, 20, 10, 10);
             g.PolyFill(chevron, 5);
         },
         [](int x, int y) { return within(x, y, 20, 20, 30, 30); }},
        {"world matrices: set, pushed on top, popped",
         [&](Graphics &g) {
             // A pushed matrix combines with the one in place: (10, 5) then (20, 0) puts the
             // second square at (30, 15). Popping returns to (10, 5), and clearing removes the
             // offset.
             g.SetWorldMatrix(matrix(10, 5).data());
             g.FillRect(0, 0, 4, 4);
             g.PushWorldMatrix(matrix(20, 0).data());
             g.FillRect(0, 10, 4, 4);
             g.PopWorldMatrix();
             g.FillRect(0, 20, 4, 4);
             g.ClearWorldMatrix();
             g.FillRect(0, 40, 2, 2);
         },
         [](int x, int y) {
             return within(x, y, 10, 5, 14, 9) || within(x, y, 30, 15, 34, 19) || within(x, y, 10, 25, 14, 29) ||
                    within(x, y, 0, 40, 2, 42);
         }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        clear();
        c.draw(*mGraphics);
        ASSERT_TRUE(mScreen.read());
        // Every screen pixel must be either white or the background colour.
        EXPECT_TRUE(mScreen.matches([&](int x, int y) { return c.covered(x, y) ? kWhitePixel : kClearPixel; }));
    }
}

TEST_F(GraphicsTest, PopStateRestoresWhatPushStateSaved) {
    Graphics &g = *mGraphics;
    g.SetColor(Color(255, 0, 0));
    g.Translate(5, 5);
    g.SetDrawMode(GraphicsState::kAdditive);
    g.PushState();
    g.SetColor(Color(0, 0, 255));
    g.Translate(10, 10);
    g.SetDrawMode(GraphicsState::kNormal);
    g.SetClipRect(0, 0, 1, 1);
    // This pop restores the colour, translation and draw mode, and it drops the 1 x 1 clip, which
    // would otherwise cut the square. The fill at (0, 0) therefore lands at (5, 5).
    g.PopState();
    g.PopState();  // nothing left to restore: no change
    EXPECT_EQ(g.GetColor(), Color(255, 0, 0));
    EXPECT_EQ(g.GetDrawMode(), int(GraphicsState::kAdditive));
    // Normal mode again so the red square's pixels compare exactly.
    g.SetDrawMode(GraphicsState::kNormal);
    g.FillRect(0, 0, 2, 2);
    ASSERT_TRUE(mScreen.read());
    EXPECT_TRUE(mScreen.matches([](int x, int y) { return within(x, y, 5, 5, 7, 7) ? 0xFF0000u : kClearPixel; }));
}

TEST_F(GraphicsTest, ImagesLandWhereTheirBlitPlacesThem) {
    struct Case {
        const char *name;
        std::function<void(Graphics &, EngineImage &)> draw;
        // The source point (in image pixels) that a screen point shows.
        std::function<void(float x, float y, float &sourceX, float &sourceY)> source;
        Rect shown;  // the part of the image that is drawn
        bool exact;  // else texels next to a colour edge may be off by one (turned quads)
    };
    const Rect whole(0, 0, 16, 12);
    // Cel 3 of the 2 x 2 grid set below is the lower-right quadrant, starting at source (8, 6).
    // The quarter turn placed at (20, 10) turns about the image's centre, at (28, 16) on screen.
    // The source rect (4, 0, 20, 12) reaches past the 16-wide image: only columns 4 to 15 show,
    // and column 4 lands at x = 10.
    const Case cases[] = {
        {"plain, at a position", [](Graphics &g, EngineImage &i) { g.DrawImage(&i, 10, 20); },
         [](float x, float y, float &sx, float &sy) { sx = x - 10, sy = y - 20; }, whole, true},
        {"plain, under a translation",
         [](Graphics &g, EngineImage &i) {
             g.Translate(5, 7);
             g.DrawImage(&i, 10, 20);
         },
         [](float x, float y, float &sx, float &sy) { sx = x - 15, sy = y - 27; }, whole, true},
        {"stretched", [](Graphics &g, EngineImage &i) { g.DrawImage(&i, 4, 4, 32, 24); },
         [](float x, float y, float &sx, float &sy) { sx = (x - 4) / 2, sy = (y - 4) / 2; }, whole, true},
        {"a source past the image's edge keeps its place",
         [](Graphics &g, EngineImage &i) { g.DrawImage(&i, 10, 10, Rect(4, 0, 20, 12)); },
         [](float x, float y, float &sx, float &sy) { sx = x - 10 + 4, sy = y - 10; }, Rect(4, 0, 12, 12), true},
        {"by cel", [](Graphics &g, EngineImage &i) { g.DrawImageCel(&i, 30, 30, 3); },
         [](float x, float y, float &sx, float &sy) { sx = x - 30 + 8, sy = y - 30 + 6; }, Rect(8, 6, 8, 6), true},
        {"mirrored", [](Graphics &g, EngineImage &i) { g.DrawImageMirror(&i, 10, 20); },
         [](float x, float y, float &sx, float &sy) { sx = 16 - (x - 10), sy = y - 20; }, whole, false},
        {"rotated a quarter turn about its centre",
         [](Graphics &g, EngineImage &i) { g.DrawImageRotated(&i, 20, 10, 90); },
         [](float x, float y, float &sx, float &sy) { sx = 8 - (y - 16), sy = 6 + (x - 28); }, whole, false},
        {"through a transform",
         [](Graphics &g, EngineImage &i) {
             Transform t;
             t.Scale(2, 2);
             g.DrawImageTransform(&i, t, 40, 24);
         },
         [](float x, float y, float &sx, float &sy) { sx = 8 + (x - 40) / 2, sy = 6 + (y - 24) / 2; }, whole, true},
        {"through a matrix",
         [](Graphics &g, EngineImage &i) {
             const float halfTurn[9] = {-1, 0, 0, 0, -1, 0, 0, 0, 1};
             g.DrawImageMatrix(&i, halfTurn, 30, 20);
         },
         [](float x, float y, float &sx, float &sy) { sx = 8 - (x - 30), sy = 6 - (y - 20); }, whole, false},
    };
    // The grid that DrawImageCel reads its cels from.
    mQuadrants->SetNumRows(2);
    mQuadrants->SetNumCols(2);
    mQuadrants->SetNumCels(4);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        clear();
        // Unfiltered sampling, so each screen pixel shows a single texel and can be compared
        // exactly.
        mGraphics->SetFiltered(false);
        c.draw(*mGraphics, *mQuadrants);
        ASSERT_TRUE(mScreen.read());
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x) {
                float sx, sy;
                c.source(x + 0.5f, y + 0.5f, sx, sy);
                auto nearEdge = [](float s, float edge) { return std::abs(s - edge) < 1; };
                // For turned or mirrored draws, pixels whose source lies within one texel of a
                // quadrant border or the image edge are skipped, since rounding may pick the
                // neighbouring texel.
                if (!c.exact && (nearEdge(sx, 0) || nearEdge(sx, 8) || nearEdge(sx, 16) || nearEdge(sy, 0) ||
                                 nearEdge(sy, 6) || nearEdge(sy, 12)))
                    continue;
                const int ix = int(std::floor(sx)), iy = int(std::floor(sy));
                const Rect &r = c.shown;
                // Pixels mapping into the shown part must carry that quadrant's colour without
                // alpha; all others must be the background.
                const uint32_t expected = within(ix, iy, r.mX, r.mY, r.mX + r.mWidth, r.mY + r.mHeight)
                                              ? quadrant(ix, iy) & 0xFFFFFF
                                              : kClearPixel;
                ASSERT_EQ(mScreen.pixel(x, y), expected) << "at (" << x << ", " << y << ")";
            }
    }
}

TEST_F(GraphicsTest, ImagesOfOddSizeLandOnWholePixels) {
    auto odd = imageOf(5, 3, [](int, int) { return 0xFFFFFFFFu; });
    mGraphics->DrawImage(odd.get(), 3, 3);
    // Both the integer and float calls must cover exactly 5 x 3 whole pixels from their corner,
    // with no partly covered edge.
    mGraphics->DrawImageF(odd.get(), 20.0f, 3.0f);
    ASSERT_TRUE(mScreen.read());
    EXPECT_TRUE(mScreen.matches([](int x, int y) {
        return within(x, y, 3, 3, 8, 6) || within(x, y, 20, 3, 25, 6) ? kWhitePixel : kClearPixel;
    }));
}

TEST_F(GraphicsTest, NineCellBoxKeepsItsCornersAndStretchesTheRest) {
    // 9 x 9 in cells of 3 x 3, each its own colour.
    auto cellColor = [](int col, int row) {
        // Opaque, with red taken from the column and green from the row (40, 120 or 200) and blue
        // fixed, so all nine cells differ.
        return 0xFF000000u | uint32_t(40 + col * 80) << 16 | uint32_t(40 + row * 80) << 8 | 0x55u;
    };
    auto box = imageOf(9, 9, [&](int x, int y) { return cellColor(x / 3, y / 3); });
    auto expected = [&](int x, int y) {
        if (!within(x, y, 5, 5, 45, 35))
            return kClearPixel;
        // The 40 x 30 box at (5, 5) keeps its 3-pixel corners: column 0 spans x 5 to 7 and column
        // 2 spans x 42 to 44, and the middle stretches between them. Rows work the same way, at 5
        // to 7 and 32 to 34.
        const int col = x < 8 ? 0 : x < 42 ? 1 : 2, row = y < 8 ? 0 : y < 32 ? 1 : 2;
        return cellColor(col, row) & 0xFFFFFF;
    };
    struct Case {
        const char *name;
        std::function<void(Graphics &)> draw;
    };
    const Case cases[] = {
        {"at its place", [&](Graphics &g) { g.DrawImageBox(Rect(5, 5, 40, 30), box.get()); }},
        {"moved once by the translation",
         [&](Graphics &g) {
             g.Translate(5, 5);
             // Under a translation of (5, 5) the box at (0, 0) must land exactly where the first
             // case's box does, so the offset is applied once.
             g.DrawImageBox(Rect(0, 0, 40, 30), box.get());
         }},
        {"a source without width adds nothing",
         [&](Graphics &g) {
             g.DrawImageBox(Rect(5, 5, 40, 30), box.get());
             // A source of zero width drawn over a larger box adds nothing, leaving the first box
             // as it was.
             g.DrawImageBox(Rect(0, 0, 0, 9), Rect(0, 0, 60, 40), box.get());
         }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        clear();
        mGraphics->SetFiltered(false);
        c.draw(*mGraphics);
        ASSERT_TRUE(mScreen.read());
        EXPECT_TRUE(mScreen.matches(expected));
    }
}

TEST_F(GraphicsTest, DrawModesAndColorizeBlendImages) {
    struct Case {
        const char *name;
        int drawMode;
        bool colorize;
        Color color;
        uint32_t texel;
        uint32_t expected;
    };
    // Background (100, 150, 200); the texel (192, 96, 32) at alpha 128.
    const Case cases[] = {
        {"normal", GraphicsState::kNormal, false, Color(255, 255, 255), 0x80C06020, 0x927B74},
        {"additive", GraphicsState::kAdditive, false, Color(255, 255, 255), 0x80C06020, 0xC4C6D8},
        {"multiply", GraphicsState::kMultiply, false, Color(255, 255, 255), 0x80C06020, 0x7D837D},
        {"colorize tints and fades", GraphicsState::kNormal, true, Color(255, 0, 0, 128), 0xFFFFFFFF, 0xB14B64},
        {"without colorize the colour does not touch images", GraphicsState::kNormal, false, Color(255, 0, 0, 128),
         0xFFFFFFFF, 0xFFFFFF},
    };
    // With alpha 128, about half: normal gives (192 + 100) / 2, about 146 = 0x92. Additive adds
    // half the texel, 100 + 96 = 196 = 0xC4. Multiply adds texel x background / 255 to half the
    // background, about 75 + 50 = 125 = 0x7D. Colorize multiplies the white texel by
    // half-transparent red, giving 0xB14B64.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        clear();
        auto image = imageOf(4, 4, [&](int, int) { return c.texel; });
        mGraphics->SetDrawMode(c.drawMode);
        mGraphics->SetColorizeImages(c.colorize);
        mGraphics->SetColor(c.color);
        mGraphics->DrawImage(image.get(), 8, 8);
        ASSERT_TRUE(mScreen.read());
        // (9, 10) lies inside the 4 x 4 image drawn at (8, 8), and (12, 12) lies just past its
        // last pixel.
        EXPECT_TRUE(coloursNear(mScreen.pixel(9, 10), c.expected, 2));
        EXPECT_EQ(mScreen.pixel(12, 12), kClearPixel);
    }
}

TEST_F(GraphicsTest, FilteringSmoothsStretchedImagesUnlessTheImageForbidsIt) {
    // Red and blue side by side, stretched ten times: filtering blends them across the middle.
    auto image = imageOf(2, 1, [](int x, int) { return x == 0 ? 0xFFFF0000u : 0xFF0000FFu; });
    struct Case {
        const char *name;
        bool filtered, noBlend, blended;
    };
    // The 2 x 1 image is stretched to 20 wide, so pixels 9 and 10 sit on either side of the seam.
    // Unfiltered, they stay pure red and pure blue; filtering changes at least one of them unless
    // the image is marked noblend.
    const Case cases[] = {
        {"filtered", true, false, true},
        {"not filtered", false, false, false},
        {"filtered, but the image is marked noblend", true, true, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        clear();
        // Set in every case, because the one image is shared by all of them.
        image->SetNoBlend(c.noBlend);
        mGraphics->SetFiltered(c.filtered);
        mGraphics->DrawImage(image.get(), 0, 0, 20, 4);
        ASSERT_TRUE(mScreen.read());
        const uint32_t left = mScreen.pixel(9, 1), right = mScreen.pixel(10, 1);
        EXPECT_EQ(left != 0xFF0000u || right != 0x0000FFu, c.blended) << std::hex << left << " " << right;
    }
}

TEST_F(GraphicsTest, DrawsIntoAnImageMadeARenderTargetAndBackToTheScreen) {
    EngineImage target;
    target.Create(16, 16);
    // The image's graphic must become a 16 x 16 render target, or the test stops here.
    ASSERT_TRUE(target.GetGraphic()->createRenderTarget(16, 16, true, true, 0));
    // A context bound to the image draws into it instead of onto the screen.
    Graphics into(&target);
    into.SetColor(Color(255, 0, 0));
    into.FillRect(0, 0, 8, 8);
    into.FillRect(-4, 12, 100, 100);  // cut to the target
    // On the screen the red square lands at 20 to 28. The strip kept by the target's edge, rows 12
    // to 15 across all 16 columns, lands at y = 32 to 36.
    mGraphics->DrawImage(&target, 20, 20);
    ASSERT_TRUE(mScreen.read());
    EXPECT_TRUE(mScreen.matches([](int x, int y) {
        return within(x, y, 20, 20, 28, 28) || within(x, y, 20, 32, 36, 36) ? 0xFF0000u : kClearPixel;
    }));
}

}  // namespace
