// The extended animated sprite: its wipes, its listener and the commands its timers carry.
#include "objects/AnimSpriteExt.h"

#include <gtest/gtest.h>

#include <string>

#include "SpriteFixtures.h"
#include "objects/AnimSpriteExtListener.h"

using namespace Vesk;

namespace {

// Counts the animation ends and wipe ends the sprite reports, so the tests can check that each is
// heard exactly once.
class Ends : public AnimSpriteExtListener {
public:
    void OnAnimationEnd(AnimSpriteExt *) override { ++mAnimations; }
    void OnWipeEnd(AnimSpriteExt *) override { ++mWipes; }
    int mAnimations = 0;
    int mWipes = 0;
};

class AnimSpriteExtTest : public SpriteFixtures::ObjectTest {
protected:
    // Builds a 40x10 strip cut into 4 columns, so each cell is 10 pixels wide, and a four-frame
    // animation at 20 fps. It places the sprite, shows cell 0, hooks up the listener and runs one
    // tick, so every test starts with the sprite already in the scene.
    void SetUp() override {
        ObjectTest::SetUp();
        Flat("strip.png", 40, 10, 0xFF808080u);
        Manifest("\n<Image id=\"IMAGE_STRIP\" path=\"strip.png\" cols=\"4\"/>"
                 "\n<Animation id=\"ANIM_ONCE\" imgname=\"IMAGE_STRIP\" frames=\"0-3\" fps=\"20\"/>");
        mSprite = new AnimSpriteExt(mScene);
        mSprite->Place(0, 100, 100, 40, 40);
        mScene->AddToRender(mSprite, 0);
        // The qualified call runs the base Sprite::SetImage, not any version AnimSpriteExt
        // overrides.
        mSprite->Sprite::SetImage(L"IMAGE_STRIP", 0);
        mSprite->SetListener(&mEnds);
        mDriver.Ticks(1);
    }
    // Returns the right edge of the sprite's texture rectangle (u1), which is the edge the
    // horizontal fill wipe moves.
    float RightEdge() const {
        float u0, v0, u1, v1;
        mSprite->GetUVRect(u0, v0, u1, v1);
        return u1;
    }

    AnimSpriteExt *mSprite = nullptr;
    Ends mEnds;
};

// UpdateFrame counts hundredths of a second. A zero-length wipe still needs one call of 1 to land
// on 0.5, and it reports its end only once, however many ticks follow. The second wipe starts from
// 0.5, so after 50 hundredths it is halfway to 1.
TEST_F(AnimSpriteExtTest, AWipeOfNoTimeTakesOneHundredthOfASecondAndEndsOnce) {
    mSprite->AnimateFillX(0, 0.5f);
    EXPECT_TRUE(mSprite->IsCropped());
    mSprite->UpdateFrame(1);
    EXPECT_EQ(RightEdge(), 0.5f);
    EXPECT_EQ(mEnds.mWipes, 1);
    mDriver.Ticks(5);
    EXPECT_EQ(mEnds.mWipes, 1);

    mSprite->AnimateFillX(1, 1);  // from the right edge where it stands, linearly
    mSprite->UpdateFrame(50);
    EXPECT_FLOAT_EQ(RightEdge(), 0.7f);  // 0.75 of a 10-pixel cell, cut to whole pixels
    EXPECT_EQ(mEnds.mWipes, 1);
    mSprite->UpdateFrame(50);
    EXPECT_EQ(RightEdge(), 1);
    EXPECT_EQ(mEnds.mWipes, 2);
}

// Each row sends one command with its text and lists the whole state expected afterwards. State
// carries over from row to row, so each row repeats the effects of earlier rows. The last two rows
// have unusable text and leave the state unchanged.
TEST_F(AnimSpriteExtTest, TimersCarryCommandsWithTheirParametersInTheName) {
    struct Case {
        int id;
        const char *name;
        float x, y, width, height;
        int cell;
        bool visible;
    };
    const Case cases[] = {
        {AnimSpriteExt::kCmdSetPos, "100 200", 100, 200, 40, 40, 0, true},
        {AnimSpriteExt::kCmdSetCell, "2", 100, 200, 40, 40, 2, true},
        {AnimSpriteExt::kCmdHide, "", 100, 200, 40, 40, 2, false},
        {AnimSpriteExt::kCmdShow, "", 100, 200, 40, 40, 2, true},
        {AnimSpriteExt::kCmdResize, "0 80 60", 100, 200, 80, 60, 2, true},
        {AnimSpriteExt::kCmdSetPos, "7", 100, 200, 80, 60, 2, true},  // a missing parameter: ignored
        {AnimSpriteExt::kCmdSetCell, "x", 100, 200, 80, 60, 2, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.id << " \"" << c.name << "\"");
        mSprite->OnNamedTimer(c.id, c.name);
        EXPECT_EQ(mSprite->GetX(), c.x);
        EXPECT_EQ(mSprite->GetY(), c.y);
        EXPECT_EQ(mSprite->GetWidth(), c.width);
        EXPECT_EQ(mSprite->GetHeight(), c.height);
        EXPECT_EQ(mSprite->GetCell(), c.cell);
        EXPECT_EQ(mSprite->IsVisible(), c.visible);
    }
    mSprite->OnNamedTimer(AnimSpriteExt::kCmdFade, "256 0.5");  // the alpha's low byte: 0
    mDriver.Seconds(0.6f);
    EXPECT_EQ(mSprite->GetAlpha(), 0);
}

// Each sample falls midway between toggles at 0.75, 1.25, 1.75 and 2.25 s, so the first toggle at
// 0.5 s hides the sprite. Killing the timer while the sprite is shown freezes it in that state.
TEST_F(AnimSpriteExtTest, BlinkingTogglesEveryPeriodUntilTheTimerIsKilled) {
    mSprite->SetBlinkPeriod(0.5f);
    mSprite->SetTimer(0.5f, AnimSpriteExt::kCmdBlink);
    mDriver.Seconds(0.25f);  // sampled between the toggles
    std::string seen;
    for (int i = 0; i < 4; ++i) {
        mDriver.Seconds(0.5f);
        seen += mSprite->IsVisible() ? "+" : "-";
    }
    EXPECT_EQ(seen, "-+-+");
    mSprite->KillTimer(AnimSpriteExt::kCmdBlink);
    mDriver.Seconds(2);
    EXPECT_TRUE(mSprite->IsVisible());
}

TEST_F(AnimSpriteExtTest, AlternatingShowsCellBThenCellA) {
    mSprite->SetAlternatePeriod(0.2f);
    mSprite->SetAlternateCells(1, 3);
    mSprite->SetTimer(0, AnimSpriteExt::kCmdAlternate);
    mDriver.Ticks(1);
    EXPECT_EQ(mSprite->GetCell(), 3);
    mDriver.Seconds(0.25f);
    EXPECT_EQ(mSprite->GetCell(), 1);
    mDriver.Seconds(0.2f);
    EXPECT_EQ(mSprite->GetCell(), 3);
}

// Four frames at 20 fps last 0.2 s, so the end has come by 0.3 s.
TEST_F(AnimSpriteExtTest, TheListenerHearsTheAnimationEnd) {
    mSprite->SetAnimation(L"ANIM_ONCE", true);
    mDriver.Seconds(0.3f);
    EXPECT_EQ(mEnds.mAnimations, 1);
}

}  // namespace
