// The cross-fade of two light maps: their alphas swap on time, also while the scene is paused, until stopped or
// until one of them is killed.
#include "objects/CrossFadeLightMap.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "SpriteFixtures.h"
#include "game/guidance/SetSceneActive.h"
#include "objects/SceneLightMap.h"

using namespace Vesk;

namespace {

class CrossFadeLightMapTest : public SpriteFixtures::ObjectTest {
protected:
    void SetUp() override {
        ObjectTest::SetUp();
        for (SceneLightMap *&light : mLights) {
            light = new SceneLightMap(mScene);
            light->SetAlphaLevels(30, 8, true);  // still: only the cross-fade moves them
            mScene->AddToRender(light, 0);
        }
        mFade = new CrossFadeLightMap(mScene, mLights[0], mLights[1], 3, 3);
        mDriver.Ticks(1);
    }
    // Both alphas, each within 5 of the value: a swing starts from where the last one stands, a frame short
    // of its end.
    ::testing::AssertionResult Alphas(int first, int second) {
        const int a = mLights[0]->GetAlpha(), b = mLights[1]->GetAlpha();
        if (std::abs(a - first) <= 5 && std::abs(b - second) <= 5)
            return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << "alphas " << a << " and " << b;
    }

    SceneLightMap *mLights[2] = {};
    CrossFadeLightMap *mFade = nullptr;
};

TEST_F(CrossFadeLightMapTest, TheTwoLightsSwapTheirAlphasEveryThreeSeconds) {
    mFade->Start(true);
    EXPECT_EQ(mLights[0]->GetAlpha(), 50);
    EXPECT_EQ(mLights[1]->GetAlpha(), 170);
    mDriver.Seconds(1.5f);
    EXPECT_TRUE(Alphas(110, 110));
    mDriver.Seconds(1.55f);
    EXPECT_TRUE(Alphas(170, 50));
    mDriver.Seconds(3);
    EXPECT_TRUE(Alphas(50, 170));

    SetSceneActive(mScene, false);  // it runs on while paused
    mDriver.Seconds(3);
    EXPECT_TRUE(Alphas(170, 50));
    SetSceneActive(mScene, true);

    mFade->Stop();  // the swing that has just begun goes on to its end, and no other follows
    mDriver.Seconds(7);
    EXPECT_TRUE(Alphas(50, 170));
}

TEST_F(CrossFadeLightMapTest, AKilledLightEndsTheCrossFadeAndTheOtherRestsWhereItsSwingEnds) {
    mFade->Start(true);
    mDriver.Seconds(1.5f);
    mLights[0]->Kill();
    mDriver.Ticks(1);  // deleted
    mDriver.Seconds(1.55f);
    EXPECT_NEAR(mLights[1]->GetAlpha(), 50, 5);
    const int alpha = mLights[1]->GetAlpha();
    mDriver.Seconds(6);
    EXPECT_EQ(mLights[1]->GetAlpha(), alpha);
}

TEST_F(CrossFadeLightMapTest, WithoutBothImagesNothingStarts) {
    auto *alone = new CrossFadeLightMap(mScene);
    alone->SetFirstImage(mLights[0]);
    mLights[0]->SetAlpha(9);
    alone->Start(true);
    mDriver.Seconds(1);
    EXPECT_EQ(mLights[0]->GetAlpha(), 9);
}

}  // namespace
