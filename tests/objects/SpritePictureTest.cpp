// A small scene drawn headless and read back at chosen pixels: a sprite, an atlas cell against the same picture
// loaded alone, a turned and a mirrored sprite, a text over its outline, and a light map added to the ground.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "SpriteFixtures.h"
#include "app/EngineAppBase.h"
#include "kit/KitWindow.h"
#include "objects/SceneLightMap.h"
#include "objects/Sprite.h"
#include "objects/Text.h"
#include "support/PixelCompare.h"

using namespace Vesk;

namespace {

// Opaque colours are compared as 0xRRGGBB, since At masks off alpha.
const uint32_t kGround = 0x646464;  // the grey of the background sprite
const uint32_t kRed = 0xFF0000, kBlue = 0x0000FF;

// The atlas cell's picture: every pixel its own colour.
uint32_t CellPixel(int x, int y) { return 0xFF000000u | uint32_t(x * 16) << 16 | uint32_t(y * 20) << 8 | 0x80u; }

// SetUp builds the whole scene, draws it with one tick and reads the back buffer once into
// mPixels. Every test then samples those pixels through At.
class SpritePictureTest : public SpriteFixtures::ObjectTest {
protected:
    void SetUp() override {
        ObjectTest::SetUp();
        Flat("ground.png", 8, 8, 0xFF000000u | kGround);
        // The left 20 columns are red and the right 20 blue, so a pixel's colour shows which half
        // of the picture landed there.
        Png("twotone.png", 40, 20, [](int x, int) { return 0xFF000000u | (x < 20 ? kRed : kBlue); });
        // The cell at (20, 4), 16 x 12, ringed with green that must never show.
        Png("atlas.png", 64, 32, [](int x, int y) {
            return x >= 20 && x < 36 && y >= 4 && y < 16 ? CellPixel(x - 20, y - 4) : 0xFF00FF00u;
        });
        Png("cell.png", 16, 12, CellPixel);
        Flat("light.png", 8, 8, 0xFF3C3C3Cu);
        Write("atlas.xml", "<Atlas><Cell id=\"CELL_PATTERN\" leftTopPos=\"20 4\" size=\"16 12\"/></Atlas>");
        Manifest("\n<Image id=\"IMAGE_GROUND\" path=\"ground.png\"/>"
                 "\n<Image id=\"IMAGE_TWOTONE\" path=\"twotone.png\"/>"
                 "\n<Image id=\"IMAGE_ATLAS\" path=\"atlas.png\" atlasXml=\"atlas.xml\"/>"
                 "\n<Image id=\"IMAGE_CELL\" path=\"cell.png\"/>"
                 "\n<Image id=\"IMAGE_LIGHT\" path=\"light.png\"/>" +
                 TrueType("FONT_SERIF", "DejaVuSerif.ttf", 40) + TrueType("FONT_SERIF_BOLD", "DejaVuSerif-Bold.ttf", 40));

        // The ground spans 0 to 800 by 0 to 600 on layer 31; every other sprite uses layer 10.
        Add(L"IMAGE_GROUND", 400, 300, 800, 600, 31);
        Add(L"IMAGE_TWOTONE", 100, 100, 40, 20);
        // After a 90-degree turn the 40 x 20 sprite at (200, 100) covers x 190 to 210 and y 80 to
        // 120, with its red half at the top.
        Add(L"IMAGE_TWOTONE", 200, 100, 40, 20)->SetRotation(90);
        Add(L"IMAGE_TWOTONE", 300, 100, 40, 20)->SetMirror(true, false);
        // The atlas cell covers x 400 to 416, y 200 to 212, and the lone picture covers x 440 to
        // 456, y 200 to 212. This gives the 40-pixel offset compared pixel by pixel below.
        Add(L"CELL_PATTERN", 408, 206, 16, 12);
        Add(L"IMAGE_CELL", 448, 206, 16, 12);

        auto *text = new Text(mScene);
        // The text's box spans x 500 to 700 and y 70 to 130.
        text->Place(10, 600, 100, 200, 60);
        mScene->AddToRender(text, 0);
        text->SetFont(L"FONT_SERIF", 40);
        text->SetOutlineFont(L"FONT_SERIF_BOLD");
        text->SetOutlineColor(Color(255, 0, 0));
        text->SetAlignment(Text::kCentre);
        text->SetText(L"HI");

        auto *light = new SceneLightMap(mScene);
        light->SetAlphaLevels(30, 8, true);
        // The light spans x 50 to 150 around (100, 300). Its grey 0x3C added to the ground's 0x64
        // gives 0xA0 per channel.
        light->Place(10, 100, 300, 100, 100);
        light->SetImage(L"IMAGE_LIGHT");
        mScene->AddToRender(light, 0);

        mDriver.Ticks(1);
        ASSERT_TRUE(mDriver.Game().App().GetWindow()->readBackBuffer(mPixels));
        mWidth = mDriver.Game().App().GetWindow()->getWidth();
    }
    Sprite *Add(const std::wstring &image, float x, float y, float width, float height, int layer = 10) {
        auto *sprite = new Sprite(mScene);
        sprite->Place(layer, x, y, width, height);
        sprite->SetImage(image, 0);
        mScene->AddToRender(sprite, 0);
        return sprite;
    }
    // Row-major with mWidth pixels a row; alpha is masked away.
    uint32_t At(int x, int y) const { return mPixels[size_t(y) * mWidth + x] & 0xFFFFFF; }

    std::vector<uint32_t> mPixels;
    int mWidth = 0;
};

TEST_F(SpritePictureTest, SpritesLandWhereTheirTurnAndMirrorPutThem) {
    struct Case {
        const char *name;
        int x, y;
        uint32_t expected;
    };
    // The plain sprite at (100, 100) covers x 80 to 120 and y 90 to 110, so 79 and 111 fall just
    // outside. Mirroring swaps the halves around x 300.
    const Case cases[] = {
        {"plain, left half", 81, 92, kRed},         {"plain, right half", 118, 108, kBlue},
        {"plain, just outside", 79, 100, kGround},  {"plain, below", 100, 111, kGround},
        {"turned: left goes up", 200, 82, kRed},    {"turned: right goes down", 200, 118, kBlue},
        {"turned: now 20 wide", 189, 100, kGround}, {"turned, above its top", 200, 79, kGround},
        {"mirrored: blue left", 282, 100, kBlue},   {"mirrored: red right", 318, 100, kRed},
        {"light added to the ground", 100, 300, 0xA0A0A0}, {"beside the light", 155, 300, kGround},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_TRUE(coloursNear(At(c.x, c.y), c.expected, 2));
    }
}

TEST_F(SpritePictureTest, AnAtlasCellLandsOnTheSamePixelsAsItsPictureLoadedAlone) {
    // The loop also samples a one-pixel ring around the cell. That ring must show ground, which
    // proves the green around the atlas cell never bleeds in.
    for (int y = -1; y <= 12; ++y) {
        for (int x = -1; x <= 16; ++x) {
            SCOPED_TRACE(testing::Message() << x << ", " << y);
            const bool inside = x >= 0 && x < 16 && y >= 0 && y < 12;
            const uint32_t fromAtlas = At(400 + x, 200 + y), alone = At(440 + x, 200 + y);
            EXPECT_EQ(fromAtlas, alone);
            EXPECT_TRUE(coloursNear(fromAtlas, inside ? CellPixel(x, y) & 0xFFFFFF : kGround, 1));
        }
    }
}

TEST_F(SpritePictureTest, ATextDrawsOverItsOutlineInsideItsBox) {
    int white = 0, red = 0, other = 0;
    // The box is scanned and each pixel is sorted as white text, red outline or other; the other
    // count is not checked.
    for (int y = 70; y < 130; ++y)
        for (int x = 500; x < 700; ++x) {
            const uint32_t pixel = At(x, y);
            if (coloursNear(pixel, 0xFFFFFF, 8))
                ++white;
            else if (coloursNear(pixel, kRed, 8))
                ++red;
            else if (!coloursNear(pixel, kGround, 0))
                ++other;
        }
    EXPECT_GT(white, 100);
    EXPECT_GT(red, 30);
    // At y 140 the pixel lies 10 below the text's box.
    EXPECT_TRUE(coloursNear(At(600, 140), kGround, 0));
    EXPECT_TRUE(coloursNear(At(520, 100), kGround, 0));  // centred: the two letters are far narrower than 200
}

}  // namespace
