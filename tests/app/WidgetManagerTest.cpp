// The widget manager: the widget under the mouse, the down widget, pop-ups, disabled widgets, focus and keys,
// input filters, the base modal widget and overlays.
#include "app/WidgetManager.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "WidgetTree.h"
#include "app/InputFilter.h"
#include "kit/WindowEvent.h"
#include "media/Graphics.h"

using namespace Vesk;
using Log = RecordingWidget::Log;

namespace {

// One scripted action and the exact log it must leave; Run clears the log before each action, so
// an expectation covers only its own step.
struct Step {
    const char *name;
    std::function<void()> act;
    Log expected;
};

// a at (0, 0) and b at (200, 0), both 100 x 100.
class WidgetManagerTest : public ::testing::Test {
protected:
    void Run(const std::vector<Step> &steps) {
        for (const Step &step : steps) {
            SCOPED_TRACE(step.name);
            mTree.mLog.clear();
            step.act();
            EXPECT_EQ(mTree.mLog, step.expected);
        }
    }

    // Must stay declared before the references and widgets below, because members are initialised
    // in declaration order and those refer into mTree.
    WidgetTree mTree;
    WidgetManager &mManager = mTree.mManager;
    RecordingWidget &a = mTree.Add("a", Rect(0, 0, 100, 100));
    RecordingWidget &b = mTree.Add("b", Rect(200, 0, 100, 100));
};

// MouseMove and MouseDown consume when mConsumes is set, but MouseUp always returns false, so no
// filter ever consumes a release.
class RecordingFilter : public InputFilter {
public:
    RecordingFilter(std::string name, Log &log, bool consumes)
        : mName(std::move(name)), mLog(log), mConsumes(consumes) {}

    bool MouseMove(int x, int y) override { return Record("move " + std::to_string(x) + "," + std::to_string(y)); }
    bool MouseDown(int, int, int) override { return Record("down"); }
    bool MouseUp(int, int, int) override {
        mLog.push_back(mName + " up");
        return false;
    }
    void UpdateFrame(float) override { mLog.push_back(mName + " frame"); }

private:
    bool Record(const std::string &what) {
        mLog.push_back(mName + " " + what);
        return mConsumes;
    }

    std::string mName;
    Log &mLog;
    bool mConsumes;
};

}  // namespace

// c sits at 50,50 inside a, so the move to 55,56 reaches c as 5,6; b starts at x 200, so 210,5
// arrives as 10,5. Re-enabling b replays the last mouse position, 220,5, as 20,5. After the mouse
// leaves the window, adding "top" triggers no recheck; top, added last, takes the next move.
TEST_F(WidgetManagerTest, TheWidgetUnderTheMouseHearsOfItAndDisabledOnesHearNothing) {
    mTree.Add("c", Rect(50, 50, 20, 20), &a);
    Run({
        {"entering a", [&] { mManager.MouseMove(10, 10); }, {"a enter", "a move 10,10"}},
        {"moving on a", [&] { mManager.MouseMove(12, 10); }, {"a move 12,10"}},
        {"standing still", [&] { mManager.MouseMove(12, 10); }, {}},
        {"into a's child, in its coordinates", [&] { mManager.MouseMove(55, 56); },
         {"a leave", "c enter", "c move 5,6"}},
        {"over to b", [&] { mManager.MouseMove(210, 5); }, {"c leave", "b enter", "b move 10,5"}},
        {"disabling b under the mouse", [&] { b.SetDisabled(true); }, {"b leave"}},
        {"a disabled widget gets nothing",
         [&] {
             mManager.MouseMove(220, 5);
             mManager.MouseDown(220, 5, 1);
             EXPECT_EQ(mManager.GetDownWidget(), nullptr);
             mManager.MouseUp(220, 5, 1);
         },
         {}},
        {"enabling it under the mouse", [&] { b.SetDisabled(false); }, {"b enter", "b move 20,5"}},
        {"leaving the window", [&] { mManager.MouseLeftWindow(); }, {"b leave"}},
        {"no recheck while outside", [&] { mTree.Add("top", Rect(0, 0, 800, 600)); }, {"top first add"}},
        {"the topmost widget takes the mouse", [&] { mManager.MouseMove(10, 10); },
         {"top enter", "top move 10,10"}},
    });
    EXPECT_EQ(mManager.GetOverWidget(), &mTree["top"]);
}

// Button codes as logged: 1 gives b0, -1 gives b1 and 3 gives b2, while 2 gives b0 with two
// clicks. a stays the down widget while any button is held, so the right press over b still goes
// to a, although b receives enter.
TEST_F(WidgetManagerTest, TheDownWidgetGetsEveryButtonUntilTheLastIsReleased) {
    Run({
        {"press on a", [&] {
             mManager.MouseMove(10, 10);
             mManager.MouseDown(10, 10, 1);
         }, {"a enter", "a move 10,10", "a down 10,10 b0 c1"}},
        {"dragging over b", [&] { mManager.MouseMove(210, 10); }, {"a drag 210,10", "a leave"}},
        {"the right button over b goes to a", [&] { mManager.MouseDown(210, 10, -1); },
         {"b enter", "b move 10,10", "a down 210,10 b1 c1"}},
        {"a keeps the right button", [&] {
             mManager.MouseUp(210, 10, 1);
             EXPECT_EQ(mManager.GetDownWidget(), &a);
             EXPECT_TRUE(b.IsOver());
         }, {"a up 210,10 b0 c1"}},
        {"the last release frees a", [&] { mManager.MouseUp(210, 10, -1); }, {"a up 210,10 b1 c1"}},
        {"double and middle clicks", [&] {
             mManager.MouseDown(210, 10, 2);
             mManager.MouseDown(210, 10, 3);
             mManager.MouseUp(210, 10, 3);
             mManager.MouseUp(210, 10, 1);
         }, {"b down 10,10 b0 c2", "b down 10,10 b2 c1", "b up 10,10 b2 c1", "b up 10,10 b0 c1"}},
    });
    EXPECT_EQ(mManager.GetDownWidget(), nullptr);
    EXPECT_FALSE(a.IsDown() || b.IsDown());
}

// A press outside removes the popup before the press is dispatched: the over-widget changes, then
// "p removed", and only then a hears "down".
TEST_F(WidgetManagerTest, APressOutsideThePopupRemovesItBeforeItIsDispatched) {
    RecordingWidget &popup = mTree.Add("p", Rect(300, 300, 50, 50));
    mManager.SetPopupWidget(&popup);
    Run({
        {"a press inside keeps it", [&] {
             mManager.MouseDown(310, 310, 1);
             mManager.MouseUp(310, 310, 1);
         }, {"p enter", "p move 10,10", "p down 10,10 b0 c1", "p up 10,10 b0 c1"}},
        {"a press outside", [&] { mManager.MouseDown(10, 10, 1); },
         {"p leave", "a enter", "a move 10,10", "p removed", "a down 10,10 b0 c1"}},
    });
    EXPECT_EQ(mManager.GetPopupWidget(), nullptr);
    EXPECT_EQ(popup.GetParent(), nullptr);
    EXPECT_EQ(popup.GetWidgetManager(), nullptr);
}

// a holds left and middle; either release path sends a leave and then one up per held button at
// the last position, 12,10. Later real releases reach nobody.
TEST_F(WidgetManagerTest, ReleasingTheDownWidgetSendsOneUpPerHeldButton) {
    struct Case {
        const char *name;
        std::function<void(WidgetTree &)> release;
        Log expected;
    };
    const Case cases[] = {
        {"disabling", [](WidgetTree &t) { t["a"].SetDisabled(true); },
         {"a leave", "a up 12,10 b0 c1", "a up 12,10 b2 c1"}},
        {"removing", [](WidgetTree &t) { t.mManager.RemoveWidget(&t["a"]); },
         {"a leave", "a up 12,10 b0 c1", "a up 12,10 b2 c1", "a removed"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        WidgetTree tree;
        tree.Add("a", Rect(0, 0, 100, 100));
        tree.mManager.MouseMove(10, 10);
        tree.mManager.MouseDown(10, 10, 1);
        tree.mManager.MouseDown(12, 10, 3);
        tree.mLog.clear();
        c.release(tree);
        EXPECT_EQ(tree.mLog, c.expected);
        EXPECT_EQ(tree.mManager.GetDownWidget(), nullptr);
        EXPECT_FALSE(tree["a"].IsDown());

        tree.mLog.clear();
        tree.mManager.MouseUp(12, 10, 1);
        tree.mManager.MouseUp(12, 10, 3);
        EXPECT_EQ(tree.mLog, Log{});
    }
}

// Tab reaches the focused widget before the focus moves. With right Shift held it goes backwards,
// and the Shift release goes to the new focus, a. With Ctrl held, the Tab release is not
// delivered. Char 23 goes to the default key widget b, not to the focus a. The wheel follows the
// focus, not the mouse. Setting a widget outside the manager clears the focus without touching
// that widget.
TEST_F(WidgetManagerTest, FocusFollowsPressesAndTabOrderAndGetsTheKeys) {
    a.mWantsFocus = b.mWantsFocus = true;
    a.SetTabNext(&b);
    b.SetTabPrev(&a);
    Log strangerLog;
    RecordingWidget stranger("s", strangerLog, Rect());
    Run({
        {"a press gives the focus", [&] { mManager.MouseDown(10, 10, 1); },
         {"a enter", "a move 10,10", "a got focus", "a down 10,10 b0 c1"}},
        {"Tab goes to the next", [&] {
             mManager.MouseUp(10, 10, 1);
             mTree.mLog.clear();
             mManager.KeyDown(KIT_VK_TAB);
         }, {"a key down 23", "a lost focus", "b got focus"}},
        {"keys go to the focus", [&] {
             mManager.KeyUp(KIT_VK_TAB);
             mManager.KeyChar(L'x');
         }, {"b key up 23", "b char 120"}},
        {"Shift+Tab goes to the previous", [&] {
             mManager.KeyDown(KIT_VK_R_SHIFT);
             mManager.KeyDown(KIT_VK_TAB);
             mManager.KeyUp(KIT_VK_R_SHIFT);
         }, {"b key down 6", "b key down 23", "b lost focus", "a got focus", "a key up 6"}},
        {"Tab released with Ctrl held stays away from the focus", [&] {
             mManager.KeyDown(KIT_VK_L_CONTROL);
             mManager.KeyUp(KIT_VK_TAB);
         }, {"a key down 8"}},
        {"Ctrl+W goes to the default key widget", [&] {
             mManager.SetDefaultKeyWidget(&b);
             mManager.KeyChar(23);
         }, {"b char 23"}},
        {"the wheel goes to the focus", [&] {
             mManager.MouseMove(210, 5);
             mManager.MouseWheel(-2);
         }, {"a leave", "b enter", "b move 10,5", "a wheel -2"}},
        {"a widget of no manager cannot take it", [&] {
             mManager.SetFocus(&stranger);
             EXPECT_EQ(mManager.GetFocusWidget(), nullptr);
         }, {"a lost focus"}},
        {"without a focus the wheel goes to the widget under the mouse", [&] { mManager.MouseWheel(1); },
         {"b wheel 1"}},
        {"removing the focus widget takes the focus", [&] {
             mManager.SetFocus(&b);
             mManager.RemoveWidget(&b);
         }, {"b got focus", "b leave", "b lost focus", "b removed"}},
    });
    EXPECT_EQ(mManager.GetFocusWidget(), nullptr);
    EXPECT_TRUE(strangerLog.empty());
}

// Filters are asked in the order they were added, and f2 consumes, so f3 is never asked. The
// consumed move leaves the manager's mouse at 0,0, over a. A consumed press makes MouseDown return
// false and reaches no widget. The unconsumed release returns true, after which the mouse is
// rechecked at 210,5, moving from a to b. UpdateFrame goes to every filter before the widgets.
TEST_F(WidgetManagerTest, FiltersSeeInputFirstAndMayConsumeIt) {
    RecordingFilter first("f1", mTree.mLog, false), second("f2", mTree.mLog, true), third("f3", mTree.mLog, false);
    for (InputFilter *filter : {&first, &second, &third})
        mManager.AddInputFilter(filter);
    Run({
        {"a consumed move goes to 0,0", [&] { mManager.MouseMove(210, 5); },
         {"f1 move 210,5", "f2 move 210,5", "a enter", "a move 0,0"}},
        {"a consumed press reaches no widget", [&] { EXPECT_FALSE(mManager.MouseDown(210, 5, 1)); },
         {"f1 down", "f2 down"}},
        {"a release nobody consumes", [&] { EXPECT_TRUE(mManager.MouseUp(210, 5, 1)); },
         {"f1 up", "f2 up", "f3 up", "a leave", "b enter", "b move 10,5"}},
        {"every filter gets the frame", [&] { mManager.UpdateFrame(1); },
         {"f1 frame", "f2 frame", "f3 frame", "a frame", "b frame"}},
        {"a removed filter is not asked", [&] {
             mManager.RemoveInputFilter(&second);
             mManager.MouseMove(220, 5);
         }, {"f1 move 220,5", "f3 move 220,5", "b move 20,5"}},
    });
}

// With this mod on the widgets below b, a neither updates nor is hit, while b and top above it are
// unaffected. Removing b clears the base modal widget, and a updates again.
TEST_F(WidgetManagerTest, WidgetsBelowTheModalWidgetGetItsFlags) {
    RecordingWidget &top = mTree.Add("top", Rect(400, 0, 50, 50));
    mManager.SetBaseModalWidget(&b, WidgetFlags::Mod{0, WidgetFlags::kUpdate | WidgetFlags::kAllowMouse});
    Run({
        {"only b and above update", [&] { mManager.Update(); }, {"b update", "top update"}},
        {"a cannot be hit", [&] { mManager.MouseMove(10, 10); }, {}},
        {"the widgets above can", [&] { mManager.MouseMove(410, 10); }, {"top enter", "top move 10,10"}},
        {"removing the modal widget frees the rest", [&] {
             mManager.RemoveWidget(&b);
             mManager.Update();
         }, {"b removed", "a update", "top update"}},
    });
    EXPECT_EQ(mManager.GetBaseModalWidget(), nullptr);
    EXPECT_TRUE(top.IsOver());
}

// An overlay is drawn just before the first widget whose priority is above its own: a's overlay 1
// before b (5), n's overlay 2 before m (3), and a's overlay 9 after everything. mDrawnAt and
// mDrawnClip come from n's overlay: 200 + 90 = 290 across, clipped to the whole 800 x 600 screen
// rather than to b.
TEST_F(WidgetManagerTest, OverlaysDrawOnTheScreenAboveWidgetsOfLowerPriority) {
    // n sticks out of b; m, over n, comes after n's overlay.
    RecordingWidget &n = mTree.Add("n", Rect(90, 90, 40, 40), &b);
    RecordingWidget &m = mTree.Add("m", Rect(0, 0, 10, 10), &b);
    b.mOverlayPriority = 5;
    m.mOverlayPriority = 3;
    a.mOnDraw = [&] {
        mManager.DeferOverlay(&a, 9);
        mManager.DeferOverlay(&a, 1);
    };
    n.mOnDraw = [&] { mManager.DeferOverlay(&n, 2); };
    Graphics g;
    mTree.mLog.clear();
    EXPECT_TRUE(mManager.DrawScreen(&g));
    EXPECT_EQ(mTree.mLog, (Log{"a draw", "a overlay 1", "b draw", "n draw", "n overlay 2", "m draw", "a overlay 9"}));
    EXPECT_EQ(n.mDrawnAt, Point(290, 90));
    EXPECT_EQ(n.mDrawnClip, Rect(0, 0, 800, 600));
}

// Held buttons form a bitmask: right (-1) adds 2 and middle (3) adds 4, giving 6; releasing right
// leaves 4. The tick counts Update calls, so two updates give 2. The consumed press changes
// neither the tick nor the held mask. Releasing middle empties the mask, and the double left press
// (2) leaves held 1, last 1, at tick 5.
TEST_F(WidgetManagerTest, KeepsTheTickOfTheLastInputAndTheButtonsHeld) {
    RecordingFilter consumer("f", mTree.mLog, true);
    struct Case {
        const char *name;
        std::function<void()> act;
        int tick, held, lastButton;
    };
    const Case cases[] = {
        {"nothing yet", [] {}, 0, 0, 0},
        {"a move after two ticks", [&] { mManager.Update(), mManager.Update(), mManager.MouseMove(10, 10); }, 2, 0, 0},
        {"right on a", [&] { mManager.MouseDown(10, 10, -1); }, 2, 2, -1},
        {"middle too, a tick later", [&] { mManager.Update(), mManager.MouseDown(10, 10, 3); }, 3, 6, 2},
        {"right released", [&] { mManager.MouseUp(10, 10, -1); }, 3, 4, 2},
        {"a key, a tick later", [&] { mManager.Update(), mManager.KeyDown(KIT_VK_TAB); }, 4, 4, 2},
        {"a consumed press is no input",
         [&] {
             mManager.Update();
             mManager.AddInputFilter(&consumer);
             mManager.MouseDown(10, 10, 1);
             mManager.RemoveInputFilter(&consumer);
         },
         4, 4, 2},
        {"left on b, held elsewhere", [&] { mManager.MouseUp(10, 10, 3), mManager.MouseDown(210, 10, 2); }, 5, 1, 1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        c.act();
        EXPECT_EQ(mManager.GetLastInputTick(), c.tick);
        EXPECT_EQ(mManager.GetHeldButtons(), c.held);
        EXPECT_EQ(mManager.GetLastButton(), c.lastButton);
    }
}

// While the application lacks focus, the focus change sends no "got focus", and the no-focus mod
// stops updates and hits. Once focus returns, a still hears "lost focus" when b takes the focus.
TEST_F(WidgetManagerTest, WithoutTheApplicationsFocusTheFocusIsNotToldAndTheNoFocusMasksApply) {
    mManager.SetNoFocusMod(WidgetFlags::Mod{0, WidgetFlags::kUpdate | WidgetFlags::kAllowMouse});
    Run({
        {"the focus changes silently", [&] {
             mManager.SetAppHasFocus(false);
             mManager.SetFocus(&a);
             EXPECT_EQ(mManager.GetFocusWidget(), &a);
         }, {}},
        {"nothing updates or is hit", [&] {
             mManager.Update();
             mManager.MouseMove(10, 10);
         }, {}},
        {"with the focus back, all is as before", [&] {
             mManager.SetAppHasFocus(true);
             mManager.Update();
             mManager.MouseMove(12, 10);
             mManager.SetFocus(&b);
         }, {"a update", "b update", "a enter", "a move 12,10", "a lost focus", "b got focus"}},
    });
}

// c lies at 50,50 inside b, and the press at 260,60 reaches it as 10,10. On disabling, the up is
// at 260 - 50, 60 - 50 = 210,10: the mouse less c's own offset, not less its offset on the screen.
TEST_F(WidgetManagerTest, ANestedDownWidgetIsReleasedAtTheMouseLessItsOwnPosition) {
    // c lies at (50, 50) in b, at (250, 50) on the screen.
    RecordingWidget &c = mTree.Add("c", Rect(50, 50, 20, 20), &b);
    Run({
        {"a press on c", [&] { mManager.MouseDown(260, 60, 1); }, {"c enter", "c move 10,10", "c down 10,10 b0 c1"}},
        {"disabled while held", [&] { c.SetDisabled(true); }, {"c leave", "c up 210,10 b0 c1"}},
    });
}

// Removing b also takes its child c. Every pair slot that held a departing widget becomes null,
// and the pairs themselves stay, so (a,c) becomes (a,null) and (c,b) becomes (null,null).
TEST_F(WidgetManagerTest, AWidgetLeavingTheManagerIsClearedFromTheWidgetPairs) {
    RecordingWidget &c = mTree.Add("c", Rect(10, 10, 20, 20), &b);
    mManager.AddWidgetPair(&a, &c);
    mManager.AddWidgetPair(&c, &b);
    mManager.RemoveWidget(&b);
    ASSERT_EQ(mManager.GetWidgetPairs().size(), 2u);
    EXPECT_EQ(mManager.GetWidgetPairs()[0].mFirst, &a);
    EXPECT_EQ(mManager.GetWidgetPairs()[0].mSecond, nullptr);
    EXPECT_EQ(mManager.GetWidgetPairs()[1].mFirst, nullptr);
    EXPECT_EQ(mManager.GetWidgetPairs()[1].mSecond, nullptr);
}
