// What the scene framework does to a running scene: the switch countdown that closes it, the pause behind a
// modal window, the journal button's slide.
#include <gtest/gtest.h>

#include <algorithm>

#include "SceneFixtures.h"
#include "app/EngineAppBase.h"
#include "app/WidgetManager.h"
#include "game/guidance/SetSceneActive.h"
#include "game/hud/JournalBtn.h"
#include "game/scenes/SceneManager.h"

using namespace SceneFixtures;

namespace {

// A manager whose current scene the test sets; creating scenes by key belongs to the registry.
struct TestManager : Vesk::SceneManager {
    // Writes the manager's current scene directly, so the test does not need a registry to create
    // a scene by key.
    void SetCurrent(Vesk::VeskScene *scene) { mCurrentScene = scene; }
};

}  // namespace

TEST(SceneSwitchTest, TheCountdownClosesTheCurrentSceneWhichThenEmptiesItself) {
    SceneDriver driver;
    RecordingScene &scene = driver.Run<RecordingScene>();
    auto *obj = new RecordingObj(&scene, "obj");
    scene.AddToRender(obj, 4);
    auto *manager = new TestManager;
    driver.Game().App().GetWidgetManager()->AddWidget(manager);
    manager->SetCurrent(&scene);
    Vesk::SceneManager::ChangeScene("CH1-Victoria-Street", 0.35f);
    // A delay of 0.35 seconds becomes a countdown of 34 ticks. After 33 ticks the scene is not yet
    // closing, and the 34th closes it and sets the countdown to -1.
    EXPECT_EQ(manager->GetCountdown(), 34);
    EXPECT_EQ(manager->GetPendingScene(), "CH1-Victoria-Street");
    driver.Ticks(33);
    EXPECT_FALSE(scene.IsClosing());
    driver.Ticks(1);
    EXPECT_TRUE(scene.IsClosing());
    EXPECT_EQ(manager->GetCountdown(), -1);
    // Closing: no more input; the next update empties the scene and hands it on.
    driver.Ticks(1);
    EXPECT_TRUE(driver.SceneClosed());
    EXPECT_EQ(scene.Entries("deleted"), std::vector<std::string>{"deleted obj"});
    // Once the widget is removed and deleted, the manager's single instance is cleared.
    driver.Game().App().GetWidgetManager()->RemoveWidget(manager);
    delete manager;
    EXPECT_EQ(Vesk::SceneManager::GetInstance(), nullptr);
}

TEST(SceneSwitchTest, ASecondManagerIsRefused) {
    SceneDriver driver;
    Vesk::SceneManager first;
    {
        // A second manager does not replace the first, and destroying it leaves the first one
        // registered.
        Vesk::SceneManager second;
        EXPECT_EQ(Vesk::SceneManager::GetInstance(), &first);
    }
    EXPECT_EQ(Vesk::SceneManager::GetInstance(), &first);
    EXPECT_TRUE(LogHas(driver, "second instance of SceneManager not work!!!"));
}

class SceneActiveTest : public SceneTest {};

TEST_F(SceneActiveTest, PauseFlagsAndTheirHook) {
    struct Case {
        bool active;
        bool paused;
        const char *told;  // empty when the pause did not change
    };
    // The same state is set twice in a row. Only the first of each pair changes the pause and
    // calls its hook, and both pause flags follow.
    const Case cases[] = {{false, true, "paused"}, {false, true, ""}, {true, false, "resumed"}, {true, false, ""}};
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.active << " " << c.told);
        mScene->mLog.clear();
        Vesk::SetSceneActive(mScene, c.active);
        EXPECT_EQ(mScene->IsPaused(), c.paused);
        EXPECT_EQ(mScene->IsLayer4Paused(), c.paused);
        EXPECT_EQ(mScene->mLog, *c.told ? std::vector<std::string>{c.told} : std::vector<std::string>{});
    }
}

TEST_F(SceneActiveTest, MouseLayersWaitForTheSceneToBeActive) {
    // This scene is made but never run by the driver, so it is not active. Both the immediate and
    // the delayed mouse layer changes are ignored and it stays on layer 0.
    RecordingScene loose(&mDriver.Game().App());
    EXPECT_FALSE(loose.IsActive());
    loose.SetMouseLayer(2);
    loose.SetMouseLayerDelayed(3, 0);
    EXPECT_EQ(loose.GetMouseLayer(), 0);
    EXPECT_TRUE(mScene->IsActive());
}

TEST_F(SceneActiveTest, JournalButtonSlidesOutAndBack) {
    // The button enters the scene by being constructed. After a tick it sits on mouse layer 4.
    auto *button = new Vesk::JournalBtn(mScene);
    mDriver.Ticks(1);
    EXPECT_EQ(button->GetMouseLayer(), 4);
    button->SlideOut();
    mDriver.Seconds(0.45f);
    // After 0.45 seconds of sliding out, it rests 300 below its home y. Sliding back in returns it
    // to 225, 639.
    EXPECT_FLOAT_EQ(button->GetY(), Vesk::JournalBtn::kHomeY + 300);
    button->SlideIn();
    mDriver.Seconds(0.45f);
    EXPECT_FLOAT_EQ(button->GetX(), 225);
    EXPECT_FLOAT_EQ(button->GetY(), 639);
}
