// The order in which a scene draws its objects: render layers 31 down to 0, then mouse layer 4 whenever it holds
// objects, then mouse layers 1 up to the current one; sorted layers by depth or priority.
#include <gtest/gtest.h>

#include "SceneFixtures.h"
#include "media/Graphics.h"

using namespace SceneFixtures;

class SceneDrawOrderTest : public SceneTest {
protected:
    std::vector<std::string> Drawn() {
        mScene->mDrawn.clear();
        Vesk::Graphics g;
        mScene->Draw(g);
        return mScene->mDrawn;
    }
};

TEST_F(SceneDrawOrderTest, LayersFromBottomToTopThenTheMouseLayers) {
    struct Case {
        int currentMouseLayer;
        std::vector<std::string> expected;
    };
    Add("top", 100, 100, 0);
    Add("hud", 100, 100, 0, 4);
    Add("bottom", 100, 100, 31);
    Add("dialog", 100, 100, 0, 1);
    Add("middle", 100, 100, 5);
    Add("popup", 100, 100, 0, 3);
    mDriver.Ticks(1);
    const Case cases[] = {
        {0, {"bottom", "middle", "top", "hud"}},
        {1, {"bottom", "middle", "top", "hud", "dialog"}},
        {2, {"bottom", "middle", "top", "hud", "dialog"}},
        {3, {"bottom", "middle", "top", "hud", "dialog", "popup"}},
        {4, {"bottom", "middle", "top", "hud", "dialog", "popup", "hud"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.currentMouseLayer);
        mScene->SetMouseLayer(c.currentMouseLayer);
        EXPECT_EQ(Drawn(), c.expected);
    }
}

TEST_F(SceneDrawOrderTest, DepthSortByBottomEdgeThenPriorityThenInsertion) {
    mScene->SetLayerSortMode(2, Vesk::VeskScene::kSortDepth);
    // Bottom edges: tall 100 + 100 = 200, low 150 + 25 = 175, then three at 150.
    Add("tall", 100, 100, 2, 0, 50, 200);
    Add("low", 200, 150, 2, 0, 50, 50);
    Add("first", 300, 100, 2);
    Add("second", 400, 100, 2);
    Add("front", 500, 100, 2)->SetPriority(20000);
    mDriver.Ticks(1);
    EXPECT_EQ(Drawn(), (std::vector<std::string>{"front", "first", "second", "low", "tall"}));
}

TEST_F(SceneDrawOrderTest, PrioritySortIgnoresDepth) {
    mScene->SetLayerSortMode(1, Vesk::VeskScene::kSortPriority);
    Add("deep", 100, 300, 1)->SetPriority(5);
    Add("shallow", 100, 100, 1)->SetPriority(50);
    Add("later", 100, 200, 1)->SetPriority(50);
    mDriver.Ticks(1);
    EXPECT_EQ(Drawn(), (std::vector<std::string>{"shallow", "later", "deep"}));
}

TEST_F(SceneDrawOrderTest, HiddenBaseObjectsAndObjectsOffTheWindowAreNotDrawn) {
    Add("inside", 100, 100);
    Add("off", -100, 100);  // its right edge touches the window's left edge: not drawn
    Add("clipped", 10, 10);  // partly in
    Add("hud", 100, 100, 0, 4);
    mDriver.Ticks(1);
    EXPECT_EQ(Drawn(), (std::vector<std::string>{"inside", "clipped", "hud"}));
    mScene->SetBaseObjectsHidden(true);
    EXPECT_EQ(Drawn(), std::vector<std::string>{"hud"});
}
