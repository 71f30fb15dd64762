// Sky clouds: the initial sky spread over the view, clouds entering at the right edge at the drawn intervals,
// and each cloud dying where it has crossed the view.
#include "objects/cHeavenClouds.h"

#include <gtest/gtest.h>

#include <vector>

#include "SpriteFixtures.h"
#include "kit/KitRand.h"
#include "objects/Sprite.h"

using namespace Vesk;

namespace {

class cHeavenCloudsTest : public SpriteFixtures::ObjectTest {
protected:
    void SetUp() override {
        ObjectTest::SetUp();
        Flat("cloud.png", 40, 20, 0x80FFFFFFu);
        Manifest("\n<Image id=\"IMAGE_CLOUD\" path=\"cloud.png\"/>");
        // The design view: 1024 wide around x 512.
        mScene->SetViewSize(1024, 768);
        mScene->SetViewCenter(512, 384);
        KitRand::seed(7);
        mClouds = new cHeavenClouds(mScene);
        mClouds->AddCloudType("IMAGE_CLOUD", 400, 100, true);
        mClouds->SetCloudLayer(28);
        mClouds->SetHeightRange(0, 200);
    }
    std::vector<Sprite *> Clouds() const {
        std::vector<Sprite *> clouds;
        for (BaseGameObj *obj : mScene->GetRenderLayer(28))
            if (!obj->IsDead())
                clouds.push_back(static_cast<Sprite *>(obj));
        return clouds;
    }

    cHeavenClouds *mClouds = nullptr;
};

TEST_F(cHeavenCloudsTest, StartingSpreadsTheCountOverTheViewAndSendsOneInFromTheRight) {
    mClouds->SetCloudCount(5);
    mClouds->SetSpawnInterval(20, 30);
    mClouds->SetSpeedRange(0.01f, 0.05f);
    mClouds->Start();
    mDriver.Ticks(1);
    const std::vector<Sprite *> clouds = Clouds();
    ASSERT_EQ(clouds.size(), 6u);
    for (size_t i = 0; i < clouds.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(clouds[i]->GetImageId(), L"IMAGE_CLOUD");
        EXPECT_EQ(clouds[i]->GetWidth(), 400);
        EXPECT_TRUE(clouds[i]->IsAdditive());
        EXPECT_GE(clouds[i]->GetY(), 0);
        EXPECT_LE(clouds[i]->GetY(), 200);
        if (i < 5) {
            EXPECT_GE(clouds[i]->GetX(), -0.5f);
            EXPECT_LE(clouds[i]->GetX(), 1024);
        } else {
            EXPECT_NEAR(clouds[i]->GetX(), 1224, 0.06f);  // its left edge on the view's right edge, moving
        }
    }
}

TEST_F(cHeavenCloudsTest, ACloudEntersEachIntervalAndDiesOnCrossingTheView) {
    mClouds->SetCloudCount(0);
    mClouds->SetSpawnInterval(1, 1);
    mClouds->SetSpeedRange(10, 10);  // 1424 units in 142.4 ticks
    mClouds->Start();
    mDriver.Ticks(1);
    ASSERT_EQ(Clouds().size(), 1u);
    Sprite *first = Clouds()[0];
    mDriver.Ticks(98);  // 0.99 s
    EXPECT_EQ(Clouds().size(), 1u);
    mDriver.Ticks(2);  // 1.01 s: the next one has come in
    ASSERT_EQ(Clouds().size(), 2u);
    EXPECT_EQ(Clouds()[0], first);
    mDriver.Ticks(39);  // 1.40 s: 140 frames of 10 units from x 1224
    ASSERT_EQ(Clouds()[0], first);
    EXPECT_NEAR(first->GetX(), 1224 - 1400, 10.5f);
    mDriver.Ticks(4);  // 1.44 s: its crossing took 1.424 s
    ASSERT_EQ(Clouds().size(), 1u);
    EXPECT_GT(Clouds()[0]->GetX(), 0);
}

}  // namespace
