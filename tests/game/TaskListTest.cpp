// The objectives: the progress rule over the 27 objectives and their text keys, the HUD button and the window.
#include "game/guidance/TaskList.h"

#include <gtest/gtest.h>

#include "GuidanceFixture.h"
#include "game/guidance/TaskListWnd.h"
#include "game/hud/TaskListBtn.h"
#include "objects/TextML.h"
#include "objects/VeskScene.h"
#include "support/LiveObjects.h"

namespace TaskListTests {

using namespace Vesk;

namespace {

// The base supplies the mDriver and mPlayer used below; this fixture adds a lookup of the open
// window.
class TaskListTest : public Guidance::RegistryTest {
protected:
    // The window the button opened; null when none lives.
    TaskListWnd *Window() {
        // The window is looked for on layer 2 of the driver's scene, the layer the scene's mouse
        // moves to while the window is open.
        return Live::First<TaskListWnd>(mDriver.Scene(), 2);
    }
};

}  // namespace

// Progress is one past the highest objective done within the current slot's range, whatever lies
// below it. Slot 0 covers 0 to 21 and starts at 0; slot 1 covers 22 to 26 and starts at 22. Done
// {0,1,2,3,7} gives 8 and the key SE_09.
TEST_F(TaskListTest, TheNextObjectiveFollowsTheHighestOneReached) {
    struct Case {
        const char *name;
        int slot;
        std::vector<int> done;
        int progress;
        const wchar_t *key;
    };
    const Case cases[] = {
        {"the story, nothing reached", 0, {}, 0, L"TASK_LIST_SE_01"},
        {"the bonus chapter, nothing reached", 1, {}, 22, L"TASK_LIST_CE_01"},
        {"gaps below do not count", 0, {0, 1, 2, 3, 7}, 8, L"TASK_LIST_SE_09"},
        {"the story's last", 0, {21}, 22, L"TASK_LIST_CE_01"},
        {"the bonus chapter ignores the story", 1, {5}, 22, L"TASK_LIST_CE_01"},
        {"the bonus chapter's third", 1, {22, 24}, 25, L"TASK_LIST_CE_04"},
        {"after the very last", 1, {26}, 27, L""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        SetCurrentSlot(c.slot);
        for (int index : c.done)
            TaskList::Complete(index);
        EXPECT_EQ(TaskList::GetProgress(), c.progress);
        EXPECT_EQ(TaskList::GetTaskTextKey(TaskList::GetProgress()), c.key);
        // Clearing the profile and going back to slot 0 lets each case start with nothing done.
        Profile::Instance().Clear(false);
        SetCurrentSlot(0);
    }
}

TEST_F(TaskListTest, ObjectivesAreReachedOnceAndHaveTheirKeys) {
    EXPECT_FALSE(TaskList::IsDone(4));
    TaskList::Complete(4);
    // A second Complete of the same objective changes nothing.
    TaskList::Complete(4);
    EXPECT_TRUE(GetGameBool(L"TASK_LIST_COMPLATE_4", false));
    // The reload shows the completion was kept in the stored game value.
    mPlayer.Reload();
    EXPECT_TRUE(TaskList::IsDone(4));

    struct Case {
        int index;
        const wchar_t *key;
    };
    // Keys count from 1. Indices 0 to 21 give SE_01 to SE_22, indices 22 to 26 give CE_01 to
    // CE_05, and anything outside gives an empty key.
    const Case cases[] = {{-1, L""}, {0, L"TASK_LIST_SE_01"}, {9, L"TASK_LIST_SE_10"}, {21, L"TASK_LIST_SE_22"},
                          {22, L"TASK_LIST_CE_01"}, {26, L"TASK_LIST_CE_05"}, {27, L""}};
    for (const Case &c : cases)
        EXPECT_EQ(TaskList::GetTaskTextKey(c.index), c.key) << c.index;
}

TEST_F(TaskListTest, TheButtonOpensTheWindowWhichAnyLaterClickCloses) {
    auto &scene = mDriver.Run<VeskScene>(SceneDriver::kAlone);
    // With objective 2 done, progress is 3, so the window shows TASK_LIST_SE_04.
    TaskList::Complete(2);
    auto *button = new TaskListBtn(&scene);
    mDriver.Ticks(1);
    EXPECT_TRUE(button->IsEnabled());

    // Only a single left click opens it.
    button->MouseDown(button, 0, 0, SceneDriver::kRight, 1);
    // Neither the right click nor a left click with a count of 2 opens the window.
    button->MouseDown(button, 0, 0, SceneDriver::kLeft, 2);
    mDriver.Ticks(1);
    EXPECT_EQ(Window(), nullptr);
    button->MouseEnter(button);
    EXPECT_TRUE(button->IsGlow());
    button->MouseDown(button, 0, 0, SceneDriver::kLeft, 1);
    EXPECT_FALSE(button->IsGlow());
    mDriver.Ticks(1);
    TaskListWnd *window = Window();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(scene.GetMouseLayer(), 2);
    EXPECT_EQ(window->GetText()->GetTextKey(), L"TASK_LIST_SE_04");

    // A click while it fades in does nothing; once ready, one closes it.
    window->MouseDown(window, 0, 0, SceneDriver::kLeft, 1);
    mDriver.Seconds(0.3f);
    EXPECT_TRUE(window->IsReady());
    EXPECT_EQ(window->GetAlpha(), 128);
    EXPECT_EQ(window->GetText()->GetAlpha(), 255);
    window->MouseDown(window, 0, 0, SceneDriver::kRight, 1);
    EXPECT_TRUE(window->IsReady());
    window->MouseDown(window, 0, 0, SceneDriver::kLeft, 1);
    EXPECT_FALSE(window->IsReady());
    mDriver.Seconds(0.3f);
    EXPECT_EQ(Window(), nullptr);
    EXPECT_EQ(scene.GetMouseLayer(), 0);
}

// A button stored as disabled starts hidden and ignores the mouse. It fades in within 0.3 s and
// stores itself as enabled again.
TEST_F(TaskListTest, AButtonFoundDisabledShowsItselfAgain) {
    auto &scene = mDriver.Run<VeskScene>(SceneDriver::kAlone);
    SetGameBool(L"TaskListBtn_is_enable", false);
    auto *button = new TaskListBtn(&scene);
    EXPECT_FALSE(button->IsEnabled());
    EXPECT_EQ(button->GetAlpha(), 0);
    EXPECT_FALSE(button->IsMouseEnabled());
    mDriver.Seconds(0.3f);
    EXPECT_TRUE(button->IsEnabled());
    EXPECT_TRUE(button->IsMouseEnabled());
    EXPECT_EQ(button->GetAlpha(), 255);
    EXPECT_TRUE(GetGameBool(L"TaskListBtn_is_enable", false));
}

}  // namespace TaskListTests
