// The hooks through which game scenes reach the developer console and the hint debug view when a build supplies
// them: keys to an open console, close-up changes and found hints to the view; and none of them in play.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GameSceneFixture.h"
#include "game/guidance/DevConsole.h"
#include "game/guidance/HintCheatViewBase.h"
#include "kit/WindowEvent.h"

namespace DevelopmentHooksTests {

using namespace Vesk;

namespace {

class Console : public DevConsole {
public:
    bool IsOpen() const override { return mOpen; }
    void Close() override {
        mOpen = false;
        mHeard.push_back("close");
    }
    void KeyUp(int key) override { mHeard.push_back("key " + std::to_string(key)); }
    void KeyChar(wchar_t c) override { mHeard.push_back(std::string("char ") + char(c)); }
    bool mOpen = true;
    std::vector<std::string> mHeard;
};

class View : public HintCheatViewBase {
public:
    void ShowLastHint() override { ++mShown; }
    int mShown = 0;
};

// A location that carries the aids the test hands it.
class AidedScene : public GameScene::RecordingScene {
public:
    using RecordingScene::RecordingScene;
    void Aid(DevConsole *console, HintCheatViewBase *view) {
        mDevConsole = console;
        mHintCheatView = view;
    }
};

class DevelopmentHooksTest : public GameScene::GameSceneTest {
protected:
    AidedScene &Enter() {
        WriteScene("Yard", "");
        AidedScene &scene = mDriver.Run<AidedScene>(SceneDriver::kAlone);
        scene.SetSceneName("Yard");
        scene.LoadScene("Yard");
        mDriver.Seconds(0.4f);
        return scene;
    }
};

}  // namespace

TEST_F(DevelopmentHooksTest, AnOpenConsoleTakesKeysAndTheGraveAccentClosesIt) {
    AidedScene &scene = Enter();
    Console console;
    scene.Aid(&console, nullptr);
    scene.KeyChar(L'a');
    scene.KeyChar(L'`');
    scene.KeyUp(KIT_VK_RETURN);
    scene.KeyUp(KIT_VK_GRAVE);
    scene.KeyUp(KIT_VK_RETURN);  // closed: nothing more
    scene.KeyChar(L'b');
    EXPECT_EQ(console.mHeard,
              (std::vector<std::string>{"char a", "key " + std::to_string(KIT_VK_RETURN), "close"}));

    // Without aids, as in play, keys and close-ups reach nothing.
    scene.Aid(nullptr, nullptr);
    scene.KeyUp(KIT_VK_GRAVE);
    scene.KeyChar(L'a');
    scene.SetOpenCloseUp("Yard-CU");
}

TEST_F(DevelopmentHooksTest, TheHintViewFollowsTheOpenCloseUp) {
    AidedScene &scene = Enter();
    View view;
    scene.Aid(nullptr, &view);
    scene.SetOpenCloseUp("Yard-CU_desk");
    EXPECT_EQ(view.GetCloseUp(), L"Yard-CU_desk");
    EXPECT_EQ(view.mShown, 1);
    scene.SetOpenCloseUp("");
    EXPECT_EQ(view.GetCloseUp(), L"");
    EXPECT_EQ(view.mShown, 2);
}

}  // namespace DevelopmentHooksTests
