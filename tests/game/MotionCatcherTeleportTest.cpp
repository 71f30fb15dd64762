// The exit hot-spot: a click leads to its scene 0.35 s later, and nothing happens while an item is held.
#include "game/scenes/MotionCatcherTeleport.h"

#include <gtest/gtest.h>

#include "GameSceneFixture.h"

namespace MotionCatcherTeleportTests {

using namespace GameScene;
using SceneData::CountingManager;

namespace {

// Every test gets a Street scene holding one teleport catcher, 200 by 200 scene units around (640,
// 300), that leads to Shop, and an empty Shop scene for the change to land in.
class MotionCatcherTeleportTest : public GameSceneTest {
protected:
    void SetUp() override {
        GameSceneTest::SetUp();
        WriteScene("Street", R"(<CatcherTeleport id="Street_door" sceneId="Shop" pos="640 300" size="200 200"/>)");
        WriteScene("Shop", "");
    }
};

}  // namespace

TEST_F(MotionCatcherTeleportTest, AClickLeadsToTheTargetSceneAfterItsFade) {
    CountingManager &manager = MakeManager();
    Vesk::SceneManager::ChangeScene("Street", 0);
    Ticks(42);
    Vesk::HoGameScene *street = Current();
    ASSERT_NE(street, nullptr);
    float x = 0, y = 0;
    // MouseDown takes window pixels, so the catcher's scene point is first turned into screen
    // coordinates.
    street->SceneToScreen(640, 300, false, x, y);
    mDriver.Game().MouseDown(int(x), int(y));
    mDriver.Game().RunFrames(1);
    EXPECT_EQ(manager.GetPendingScene(), "Shop");
    // 0.35 s in ticks, less the tick of the click's own frame.
    const int left = manager.GetCountdown();
    EXPECT_NEAR(left, 34, 1);
    // One tick short of the countdown the street is still current; the two ticks after that carry
    // the countdown past its end, and Shop has replaced it.
    Ticks(left - 1);
    EXPECT_EQ(Current(), street);
    Ticks(2);
    ASSERT_NE(Current(), nullptr);
    EXPECT_EQ(Current()->GetSceneName(), "Shop");
}

TEST_F(MotionCatcherTeleportTest, WithAnItemInTheHandAClickDoesNothing) {
    CountingManager &manager = MakeManager();
    RecordingScene &street = Open("Street");
    street.mHand->mHeld = L"CH1-KEY";
    mDriver.Click("Street_door");
    // A countdown of -1 and an empty pending scene show that no change was scheduled.
    EXPECT_EQ(manager.GetCountdown(), -1);
    EXPECT_EQ(manager.GetPendingScene(), "");
    // With the hand emptied the same click schedules Shop, so the held item alone blocked the
    // first click.
    street.mHand->mHeld = L"NOTHING";
    mDriver.Click("Street_door");
    EXPECT_EQ(manager.GetPendingScene(), "Shop");
}

}  // namespace MotionCatcherTeleportTests
