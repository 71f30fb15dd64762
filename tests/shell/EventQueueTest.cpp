// The event queue: what the window's events become in the widget manager when a frame drains them, what
// focus changes do at once, and when released widgets are deleted.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "app/EngineAppBase.h"
#include "app/InputFilter.h"
#include "app/Widget.h"
#include "app/WidgetManager.h"
#include "kit/KitMiscTools.h"
#include "support/GameDriver.h"

namespace {

// What the widget manager was handed, in order: "down 1, wheel -2".
class InputRecorder : public Vesk::InputFilter {
public:
    // Clicks arrive as the manager passes them: 1 or 2 for the left button, negative for the right
    // (-1, and -2 for a double click), and 3 for the middle, as the expected strings show.
    bool MouseDown(int, int, int clicks) override { return Add("down " + std::to_string(clicks)); }
    bool MouseUp(int, int, int clicks) override { return Add("up " + std::to_string(clicks)); }
    bool MouseWheel(int delta) override { return Add("wheel " + std::to_string(delta)); }
    bool KeyDown(int key) override { return Add("key down " + std::to_string(key)); }
    bool KeyUp(int key) override { return Add("key up " + std::to_string(key)); }
    bool KeyChar(wchar_t c) override { return Add("char " + std::to_string(int(c))); }

    std::string mSeen;

private:
    // The separator goes only between entries, so the first one has no leading comma.
    bool Add(const std::string &what) {
        mSeen += (mSeen.empty() ? "" : ", ") + what;
        return false;
    }
};

class EventApp : public Vesk::EngineAppBase {
public:
    // Exposes the protected mOnePressPerDrain of the application base to the cases.
    void SetOnePressPerDrain(bool on) { mOnePressPerDrain = on; }
};

TEST(EventQueueTest, OneDrainHandsTheQueuedEventsToTheWidgetManager) {
    struct Case {
        const char *name;
        bool onePressPerDrain;
        std::function<void(GameDriver &)> send;
        std::string expected;
        bool perfShown = false;
    };
    // With one press per drain, the second left press is dropped but a press of another button is
    // still passed on. Releases have their own count.
    const Case cases[] = {
        {"one press per drain: the first left press, and a right press still", true,
         [](GameDriver &d) {
             d.MouseDown(10, 10);
             d.MouseDown(12, 12);
             d.MouseDown(14, 14, KIT_MB_RIGHT);
         },
         "down 1, down -1"},
        {"every press otherwise", false,
         [](GameDriver &d) {
             d.MouseDown(10, 10);
             d.MouseDown(12, 12);
             d.MouseDown(14, 14, KIT_MB_MIDDLE);
         },
         "down 1, down 1, down 3"},
        {"releases are counted apart from presses", true,
         [](GameDriver &d) {
             d.MouseDown(10, 10);
             d.MouseUp(10, 10);
             d.MouseUp(10, 10);
             d.MouseUp(10, 10, KIT_MB_RIGHT);
         },
         "down 1, up 1, up -1"},
        {"a double click: its press, then a press of two clicks", true,
         [](GameDriver &d) {
             d.DoubleClick(10, 10);
             d.MouseUp(10, 10);
         },
         "down 1, down 2, up 1"},
        {"right and middle double clicks", false,
         [](GameDriver &d) {
             d.DoubleClick(10, 10, KIT_MB_RIGHT);
             d.DoubleClick(10, 10, KIT_MB_MIDDLE);
         },
         "down -1, down -2, down 3"},
        {"wheel deltas in whole steps, toward zero", false,
         [](GameDriver &d) {
             // Deltas are divided into steps of 120, cut toward zero: 60 gives 0 and -240 gives
             // -2.
             d.Wheel(10, 10, 60);
             d.Wheel(10, 10, -240);
         },
         "wheel 0, wheel -2"},
        {"keys and characters", false,
         [](GameDriver &d) {
             d.KeyDown(KIT_VK_A);
             d.Char('a');
             // Characters pass as their code: 0x416 is 1046.
             d.Char(0x416);
             d.KeyUp(KIT_VK_A);
         },
         "key down 25, char 97, char 1046, key up 25"},
        {"Ctrl+D flips the performance display and goes no further", false,
         [](GameDriver &d) {
             // With Ctrl down, D (KIT_VK_A + 3) flips the performance display and is not passed
             // on. After Ctrl is released, the same key reaches the widgets as key 28.
             d.KeyDown(KIT_VK_L_CONTROL);
             d.KeyDown(KIT_VK_A + 3);
             d.KeyUp(KIT_VK_L_CONTROL);
             d.KeyDown(KIT_VK_A + 3);
         },
         "key down 8, key up 8, key down 28", true},
    };
    GameDriver driver([] { return std::make_unique<EventApp>(); });
    ASSERT_TRUE(driver.Start());
    InputRecorder recorder;
    // One recorder serves all the cases; it is removed before it goes out of scope at the end of
    // the test.
    driver.App().GetWidgetManager()->AddInputFilter(&recorder);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        driver.App<EventApp>().SetOnePressPerDrain(c.onePressPerDrain);
        // The display is switched off before every case, so the Ctrl+D case starts from off.
        driver.App().ShowPerf(false);
        recorder.mSeen.clear();
        c.send(driver);
        // Queued events reach the widget manager only when a frame drains them.
        EXPECT_EQ(recorder.mSeen, "") << "before the frame";
        driver.RunFrames(1);
        EXPECT_EQ(recorder.mSeen, c.expected);
        EXPECT_EQ(driver.App().IsPerfShown(), c.perfShown);
    }
    driver.App().GetWidgetManager()->RemoveInputFilter(&recorder);
}

TEST(EventQueueTest, FocusChangesActAtOnce) {
    GameDriver driver;
    ASSERT_TRUE(driver.Start());
    // Focus events are handled inside Send, with no frame run.
    WindowEvent event;
    event.type = KIT_EVENT_DEACTIVATED;
    driver.Send(event);
    EXPECT_TRUE(driver.App().IsAppInactive());
    EXPECT_FALSE(driver.App().GetWidgetManager()->AppHasFocus());
    // Losing the focus may be the last the program sees: the settings are safe.
    EXPECT_TRUE(KitMiscTools::fileExists(driver.AppDataFolder() + "settings.xml"));
    event.type = KIT_EVENT_ACTIVATED;
    driver.Send(event);
    EXPECT_FALSE(driver.App().IsAppInactive());
    EXPECT_TRUE(driver.App().GetWidgetManager()->AppHasFocus());
}

TEST(EventQueueTest, WidgetsReleasedWhileEventsAreHandledAreDeletedAfterPresent) {
    class Doomed : public Vesk::Widget {
    public:
        explicit Doomed(bool &deleted) : mDeleted(deleted) {}
        ~Doomed() override { mDeleted = true; }
        bool &mDeleted;
    };
    class Releaser : public Vesk::InputFilter {
    public:
        explicit Releaser(Vesk::Widget *widget) : mWidget(widget) {}
        bool MouseDown(int, int, int) override {
            // Listed once however often it is released; not deleted by a clean-up asked for inside the frame.
            Vesk::gEngineAppBase->AddDeferredDelete(mWidget);
            Vesk::gEngineAppBase->AddDeferredDelete(mWidget);
            Vesk::gEngineAppBase->DeleteDeferred();
            return false;
        }
        Vesk::Widget *mWidget;
    };
    class PresentApp : public Vesk::EngineAppBase {
    public:
        void Present() override {
            // Notes whether the widget was already deleted when the frame is presented.
            mDeletedBeforePresent = mDeleted;
            EngineAppBase::Present();
        }
        bool mDeleted = false;
        bool mDeletedBeforePresent = false;
    };

    GameDriver driver([] { return std::make_unique<PresentApp>(); });
    ASSERT_TRUE(driver.Start());
    PresentApp &app = driver.App<PresentApp>();
    // The widget is deleted through the deferred list, which flips app.mDeleted from its
    // destructor.
    auto *doomed = new Doomed(app.mDeleted);
    app.GetWidgetManager()->AddWidget(doomed);
    Releaser releaser(doomed);
    app.GetWidgetManager()->AddInputFilter(&releaser);
    driver.MouseDown(5, 5);
    driver.RunFrames(1);
    app.GetWidgetManager()->RemoveInputFilter(&releaser);
    // The second AddDeferredDelete did not cause a double delete, and the DeleteDeferred call
    // inside the handler deleted nothing yet.
    EXPECT_FALSE(app.mDeletedBeforePresent);
    EXPECT_TRUE(app.mDeleted);
    EXPECT_FALSE(app.GetWidgetManager()->HasWidget(doomed));
}

}  // namespace
