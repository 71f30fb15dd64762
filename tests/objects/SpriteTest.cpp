// Sprites and animated sprites: images, cells and atlas cells, the crop and the fills, and animations played on
// the object's clock.
#include "objects/Sprite.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "SpriteFixtures.h"
#include "core/Strings.h"
#include "game/guidance/SetSceneActive.h"
#include "objects/AnimSprite.h"

using namespace Vesk;

namespace {

// Counts OnAnimationEnd calls, so a test can see an animation end exactly once.
class CountingAnim : public AnimSprite {
public:
    using AnimSprite::AnimSprite;
    void OnAnimationEnd() override { ++mEnds; }
    int mEnds = 0;
};

class SpriteTest : public SpriteFixtures::ObjectTest {
protected:
    void SetUp() override {
        ObjectTest::SetUp();
        // 101 pixels make half a width fall between whole pixels. The grids give 10 x 10 cells, 2
        // x 2 and 3 x 3, and the strip gives ten 10 x 10 frames for the animations.
        Flat("wide.png", 101, 101, 0xFF808080u);
        Flat("grid2.png", 20, 20, 0xFF808080u);
        Flat("grid3.png", 30, 30, 0xFF808080u);
        Flat("strip.png", 100, 10, 0xFF808080u);
        Flat("atlas.png", 64, 32, 0xFF808080u);
        // The poly attribute lists three x,y pairs, the three points of CELL_A's hit polygon.
        Write("atlas.xml", "<Atlas><Cell id=\"CELL_A\" leftTopPos=\"20 4\" size=\"16 12\" poly=\"0,0,1,0,1,1\"/></Atlas>");
        Manifest("\n<Image id=\"IMAGE_WIDE\" path=\"wide.png\"/>"
                 "\n<Image id=\"IMAGE_GRID2\" path=\"grid2.png\" rows=\"2\" cols=\"2\"/>"
                 "\n<Image id=\"IMAGE_GRID3\" path=\"grid3.png\" rows=\"3\" cols=\"3\"/>"
                 "\n<Image id=\"IMAGE_STRIP\" path=\"strip.png\" cols=\"10\"/>"
                 "\n<Image id=\"IMAGE_ATLAS\" path=\"atlas.png\" atlasXml=\"atlas.xml\"/>"
                 "\n<Animation id=\"ANIM_ONCE\" imgname=\"IMAGE_STRIP\" frames=\"0-9\" fps=\"10\"/>"
                 "\n<Animation id=\"ANIM_LOOP\" imgname=\"IMAGE_STRIP\" frames=\"0-9\" fps=\"10\" looped=\"1\"/>");
    }

    // Places the object at (100, 100), 50 x 50. The qualified Sprite::SetImage call uses the base
    // version even for AnimSprite types. An empty id leaves the object without an image.
    template <class T = Sprite>
    T *Make(const std::wstring &image, int cell = 0) {
        auto *sprite = new T(mScene);
        sprite->Place(0, 100, 100, 50, 50);
        mScene->AddToRender(sprite, 0);
        if (!image.empty())
            sprite->Sprite::SetImage(image, cell);
        return sprite;
    }
};

TEST_F(SpriteTest, SetUVRectClampsEachCorner) {
    struct Case {
        float u0, v0, u1, v1;
        std::vector<float> expected;
    };
    // Traced through the table: a start outside 0..1 becomes 0, and an end outside 0..1 or not
    // past its start becomes 1. In the last case v0 -1 becomes 0 and v1 -0.5 becomes 1.
    const Case cases[] = {
        {-0.2f, 0, 0.5f, 2, {0, 0, 0.5f, 1}},
        {0.25f, 0.5f, 0.75f, 1, {0.25f, 0.5f, 0.75f, 1}},
        {1.5f, 0.2f, 0.1f, 0.1f, {0, 0.2f, 0.1f, 1}},  // u0 becomes 0 first, so 0.1 is past it
        {0.6f, 0, 0.4f, 0.5f, {0.6f, 0, 1, 0.5f}},
        {0, -1, 1, -0.5f, {0, 0, 1, 1}},
    };
    Sprite *sprite = Make(L"IMAGE_WIDE");
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.u0 << " " << c.v0 << " " << c.u1 << " " << c.v1);
        sprite->SetUVRect(c.u0, c.v0, c.u1, c.v1);
        std::vector<float> uv(4);
        sprite->GetUVRect(uv[0], uv[1], uv[2], uv[3]);
        EXPECT_EQ(uv, c.expected);
        EXPECT_TRUE(sprite->IsCropped());
    }
}

TEST_F(SpriteTest, FillsCropTheirSideAndSnapToWholePixels) {
    struct Case {
        const char *name;
        void (Sprite::*fill)(float);
        float value;
        std::vector<float> expected;
    };
    // 0.5 of 101 is 50.5 pixels, cut to 50, so the fill stops at 50 / 101.
    const float half = 50.0f / 101;  // 0.5 of 101 pixels is 50 whole ones
    // A fill from the bottom keeps 0.5 unsnapped. A fill above 1 shows everything, and a right
    // fill below 0 leaves an empty u range of 1 to 1.
    const Case cases[] = {
        {"left", &Sprite::SetFillX, 0.5f, {0, 0, half, 1}},
        {"right", &Sprite::SetFillXRight, 0.5f, {1 - half, 0, 1, 1}},
        {"top", &Sprite::SetFillY, 0.5f, {0, 0, 1, half}},
        {"bottom, not snapped", &Sprite::SetFillYBottom, 0.5f, {0, 0.5f, 1, 1}},
        {"above 1", &Sprite::SetFillX, 1.5f, {0, 0, 1, 1}},
        {"below 0", &Sprite::SetFillXRight, -1, {1, 0, 1, 1}},
    };
    Sprite *sprite = Make(L"IMAGE_WIDE");
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        (sprite->*c.fill)(c.value);
        std::vector<float> uv(4);
        sprite->GetUVRect(uv[0], uv[1], uv[2], uv[3]);
        EXPECT_EQ(uv, c.expected);
    }
}

TEST_F(SpriteTest, CellsOutsideTheGridAreIgnoredAndAStrayCurrentCellResets) {
    // Cell 3 of the 2 x 2 grid is the bottom-right 10 x 10 cell, whose source starts at (10, 10).
    // Cells 5 and -1 lie outside the grid and leave cell 3 in place.
    Sprite *sprite = Make(L"IMAGE_GRID2", 3);
    EXPECT_EQ(sprite->GetCell(), 3);
    EXPECT_EQ(sprite->GetSourceRect().mX, 10);
    EXPECT_EQ(sprite->GetSourceRect().mY, 10);
    sprite->SetCell(5);
    EXPECT_EQ(sprite->GetCell(), 3);
    sprite->SetCell(-1);
    EXPECT_EQ(sprite->GetCell(), 3);

    sprite->SetImage(L"IMAGE_GRID3", 5);
    EXPECT_EQ(sprite->GetCell(), 5);
    // The current cell 5 is invalid on 2 x 2, and so is the requested 7, so the cell falls back to
    // 0 at source x 0.
    sprite->SetImage(L"IMAGE_GRID2", 7);  // 5 does not exist on 2 x 2, nor does 7
    EXPECT_EQ(sprite->GetCell(), 0);
    EXPECT_EQ(sprite->GetSourceRect().mX, 0);

    sprite->SetImage(L"IMAGE_GRID2", 2);  // the same image: only the cell changes
    EXPECT_EQ(sprite->GetCell(), 2);
    EXPECT_EQ(sprite->GetImageId(), L"IMAGE_GRID2");
}

TEST_F(SpriteTest, AnAtlasCellTakesItsRectangleAndPolygonAndIgnoresCells) {
    // The cell index is ignored for an atlas cell. The source rectangle and hit polygon come from
    // the atlas entry, and SetCell keeps cell 0.
    Sprite *sprite = Make(L"CELL_A", 3);
    EXPECT_TRUE(sprite->IsAtlasCell());
    EXPECT_EQ(sprite->GetImageId(), L"CELL_A");
    const FRect &source = sprite->GetSourceRect();
    EXPECT_EQ(std::vector<float>({source.mX, source.mY, source.mWidth, source.mHeight}),
              std::vector<float>({20, 4, 16, 12}));
    EXPECT_EQ(sprite->GetHitPolygon().size(), 3u);
    sprite->SetCell(1);
    EXPECT_EQ(sprite->GetCell(), 0);
    EXPECT_EQ(sprite->GetSourceRect().mX, 20);

    // A plain image makes the sprite an ordinary image again, and its cell number counts once
    // more.
    sprite->SetImage(L"IMAGE_GRID2", 1);  // and back to a plain image
    EXPECT_FALSE(sprite->IsAtlasCell());
    EXPECT_EQ(sprite->GetCell(), 1);
}

TEST_F(SpriteTest, AMissingImageIsReportedAndChangesNothing) {
    Sprite *sprite = Make(L"IMAGE_GRID2", 1);
    // The id is logged as not found, and the previous image and cell stay.
    sprite->SetImage(L"IMAGE_NONE", 0);
    EXPECT_TRUE(Logged("Image - [IMAGE_NONE] - not found!!!"));
    EXPECT_EQ(sprite->GetImageId(), L"IMAGE_GRID2");
    EXPECT_EQ(sprite->GetCell(), 1);
    ASSERT_NE(sprite->GetImage(), nullptr);

    AnimSprite *anim = Make<AnimSprite>(L"IMAGE_GRID2");
    anim->SetAnimation(L"ANIM_NONE", true);
    EXPECT_TRUE(Logged("Animation - [ANIM_NONE] not found!!!"));
    EXPECT_TRUE(anim->GetAnimationName().empty());
    EXPECT_FALSE(anim->IsPlaying());
}

TEST_F(SpriteTest, AnEmptyOrUnknownAnimationIsReportedWithItsObjectAndChangesNothing) {
    struct Case {
        const char *name;
        bool playedBefore;  // a looped animation, then a still image
        const wchar_t *animation;
        bool restart;
    };
    const Case cases[] = {
        {"never played, empty", false, L"", true},
        {"never played, empty, no restart", false, L"", false},
        {"never played, unknown", false, L"ANIM_NONE", false},
        {"after a still image, empty", true, L"", true},
        {"after a still image, empty, no restart", true, L"", false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Each case makes a fresh sprite with no image. Its name is the case name, so each log
        // line can be matched to its own case.
        AnimSprite *anim = Make<AnimSprite>(L"");
        anim->SetName(c.name);
        if (c.playedBefore) {
            anim->SetAnimation(L"ANIM_LOOP", true);
            anim->SetImage(L"IMAGE_GRID2");
        }
        const std::wstring image = anim->GetImageId();
        anim->SetAnimation(c.animation, c.restart);
        const std::string animation = Vesk::NarrowString(c.animation);
        EXPECT_TRUE(Logged(std::string("AnimSprite \"") + c.name + "\": no animation \"" + animation + "\""));
        EXPECT_TRUE(Logged("Animation - [" + animation + "] not found!!!"));
        EXPECT_FALSE(anim->IsPlaying());
        EXPECT_TRUE(anim->GetAnimationName().empty());
        // The image id is captured before the call, and the failed call leaves it unchanged.
        EXPECT_EQ(anim->GetImageId(), image);
        mDriver.Ticks(1);
    }
}

TEST_F(SpriteTest, ATenFrameAnimationAtTenFramesASecondEndsOnceAtOneSecond) {
    CountingAnim *anim = Make<CountingAnim>(L"");
    mDriver.Ticks(1);  // inserted
    anim->SetAnimation(L"ANIM_ONCE", true);
    EXPECT_EQ(anim->GetImageId(), L"IMAGE_STRIP");
    int ticks = 0;
    // Ticks appear to be 10 ms, with ten frames per second of animation. At tick 15, which is 150
    // ms, the cell is 1. The loop stops at the first end or after 200 ticks.
    for (; anim->mEnds == 0 && ticks < 200; ++ticks) {
        if (ticks % 10 == 5) {
            EXPECT_EQ(anim->GetCell(), ticks / 10) << ticks;
        }
        mDriver.Ticks(1);
    }
    EXPECT_EQ(anim->mEnds, 1);
    // The first tick at or after 1 s, give or take the clock's float rounding.
    EXPECT_GE(ticks, 100);
    EXPECT_LE(ticks, 101);
    EXPECT_FALSE(anim->IsPlaying());
    // The animation is not looped: it stays on its last frame, 9, and does not end a second time.
    mDriver.Seconds(2);
    EXPECT_EQ(anim->mEnds, 1);
    EXPECT_EQ(anim->GetCell(), 9);
}

TEST_F(SpriteTest, ALoopedAnimationWrapsAndKeepsItsTimelineWithoutRestart) {
    CountingAnim *anim = Make<CountingAnim>(L"");
    mDriver.Ticks(1);
    anim->SetAnimation(L"ANIM_LOOP", true);
    // 1.25 s at 10 fps is 12.5 frames. That wraps past the ten frames to cell 2.
    mDriver.Seconds(1.25f);
    EXPECT_EQ(anim->GetCell(), 2);
    // Without a restart the same animation keeps its timeline. With a restart it jumps back to
    // cell 0.
    anim->SetAnimation(L"ANIM_LOOP", false);
    EXPECT_EQ(anim->GetCell(), 2);
    anim->SetAnimation(L"ANIM_LOOP", true);
    EXPECT_EQ(anim->GetCell(), 0);
    EXPECT_EQ(anim->mEnds, 0);
    EXPECT_TRUE(anim->IsPlaying());

    anim->SetImage(L"IMAGE_GRID2");  // a still image stops it
    EXPECT_FALSE(anim->IsPlaying());
    EXPECT_TRUE(anim->GetAnimationName().empty());
}

TEST_F(SpriteTest, AnAnimationStandsWhileTheSceneIsPaused) {
    CountingAnim *anim = Make<CountingAnim>(L"");
    mDriver.Ticks(1);
    anim->SetAnimation(L"ANIM_ONCE", true);
    // 0.35 s gives cell 3, and while the scene is paused, 2 s pass without moving it. After the
    // pause the remaining 0.7 s bring the total to 1.05 s of playing time, past the 1 s end.
    mDriver.Seconds(0.35f);
    SetSceneActive(mScene, false);
    mDriver.Seconds(2);
    EXPECT_EQ(anim->GetCell(), 3);
    EXPECT_EQ(anim->mEnds, 0);
    SetSceneActive(mScene, true);
    mDriver.Seconds(0.7f);
    EXPECT_EQ(anim->mEnds, 1);
}

}  // namespace
