// Widgets and containers: child order by priority, attaching and detaching, passes that survive removals,
// rectangles, drawing with translation and clip, and the dirty marking that decides what is redrawn.
#include "app/Widget.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "WidgetTree.h"
#include "media/Graphics.h"

using namespace Vesk;

// Each case builds a fresh parent with children a, b, c and d (as many as there are priorities)
// plus an unattached n, then runs one action and compares the child list and the log. Lower
// priorities sit earlier in the list, so {0, 10} with n at 5 gives "a n b".
TEST(WidgetContainerTest, ChildrenStayInPriorityOrder) {
    using Kids = std::map<std::string, std::unique_ptr<RecordingWidget>>;
    struct Case {
        const char *name;
        std::vector<int> priorities;  // of a, b, c, d, added in this order
        int newPriority;              // of n, which is not added
        std::function<void(Widget &parent, Kids &kids)> act;
        const char *order;
        // This is what the action alone logs: "first add" when n joins, "order" for the child the
        // call placed, and nothing for a stranger.
        std::vector<std::string> log;
    };
    const Case cases[] = {
        {"priority 5 lands between 0 and 10", {0, 10}, 5, [](Widget &p, Kids &k) { p.AddWidget(k["n"].get()); },
         "a n b", {"n first add"}},
        {"an equal priority goes after its equals", {0, 0, 10}, 0,
         [](Widget &p, Kids &k) { p.AddWidget(k["n"].get()); }, "a b n c", {"n first add"}},
        {"the lowest priority goes to the front", {0, 10}, -1,
         [](Widget &p, Kids &k) { p.AddWidget(k["n"].get()); }, "n a b", {"n first add"}},
        {"to the front stops below a higher priority", {0, 0, 10}, 0,
         [](Widget &p, Kids &k) { p.BringToFront(k["a"].get()); }, "b a c", {"a order"}},
        {"to the back stops above a lower priority", {0, 0, 10, 10}, 0,
         [](Widget &p, Kids &k) { p.BringToBack(k["d"].get()); }, "a b d c", {"d order"}},
        {"behind an equal", {0, 0, 0}, 0, [](Widget &p, Kids &k) { p.PutBehind(k["c"].get(), k["a"].get()); },
         "c a b", {"c order"}},
        {"in front of an equal", {0, 0, 0}, 0, [](Widget &p, Kids &k) { p.PutInFront(k["a"].get(), k["b"].get()); },
         "b a c", {"a order"}},
        {"behind a lower priority is not possible", {0, 10, 10}, 0,
         [](Widget &p, Kids &k) { p.PutBehind(k["c"].get(), k["a"].get()); }, "a c b", {"c order"}},
        {"a stranger is not reordered", {0, 0}, 0, [](Widget &p, Kids &k) { p.BringToFront(k["n"].get()); }, "a b",
         {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        RecordingWidget::Log log;
        Widget parent;
        Kids kids;
        for (size_t i = 0; i < c.priorities.size(); ++i) {
            const std::string name(1, char('a' + i));
            kids[name] = std::make_unique<RecordingWidget>(name, log, Rect());
            kids[name]->SetPriority(c.priorities[i]);
            parent.AddWidget(kids[name].get());
        }
        kids["n"] = std::make_unique<RecordingWidget>("n", log, Rect());
        kids["n"]->SetPriority(c.newPriority);
        // The setup adds each logged a first add, so the log is cleared and only the action's
        // entries are compared.
        log.clear();
        c.act(parent, kids);
        EXPECT_EQ(WidgetTree::Order(parent), c.order);
        EXPECT_EQ(log, c.log);
    }
}

// A widget added twice or moved between containers keeps one entry and one parent, and its
// first-add hook runs once in its life.
TEST(WidgetContainerTest, AWidgetHasOneEntryInOneContainer) {
    RecordingWidget::Log log;
    Widget first, second;
    RecordingWidget a("a", log, Rect());
    auto b = std::make_unique<RecordingWidget>("b", log, Rect());

    first.AddWidget(&a);
    // The second add of a leaves one entry, and removing b, which was never added, changes
    // nothing.
    first.AddWidget(&a);
    first.RemoveWidget(b.get());
    EXPECT_EQ(WidgetTree::Order(first), "a");
    EXPECT_EQ(a.GetParent(), &first);

    // Moving to another container leaves the first; the first add runs once in a widget's life.
    second.AddWidget(&a);
    first.AddWidget(&a);
    EXPECT_EQ(WidgetTree::Order(first), "a");
    EXPECT_TRUE(second.GetWidgets().empty());
    EXPECT_EQ(log, std::vector<std::string>{"a first add"});

    // A widget deleted while attached leaves no dangling entry behind.
    first.AddWidget(b.get());
    // Once b is destroyed while attached, the list drops it, so Order never reads a freed widget.
    b.reset();
    EXPECT_EQ(WidgetTree::Order(first), "a");
}

// In its first update, b's hook changes the manager's list. The pass still visits each remaining
// child once, in order, and the next pass sees the new list, so when b removes c the first pass is
// "a b d".
TEST(WidgetContainerTest, PassesGoOnWhenAChildRemovesChildren) {
    struct Case {
        const char *name;
        std::function<void(WidgetTree &)> duringB;  // once, in b's first update
        const char *firstPass;
        const char *secondPass;
        // When true, only the Update pass is checked for that case.
        bool tickOnly;
    };
    const Case cases[] = {
        {"b removes itself", [](WidgetTree &t) { t.mManager.RemoveWidget(&t["b"]); }, "a b c d", "a c d", false},
        {"b removes itself and the next",
         [](WidgetTree &t) {
             t.mManager.RemoveWidget(&t["b"]);
             t.mManager.RemoveWidget(&t["c"]);
         },
         "a b d", "a d", false},
        {"b removes an earlier child", [](WidgetTree &t) { t.mManager.RemoveWidget(&t["a"]); }, "a b c d", "b c d",
         false},
        {"b removes a later child", [](WidgetTree &t) { t.mManager.RemoveWidget(&t["d"]); }, "a b c", "a b c",
         false},
        {"b removes everything", [](WidgetTree &t) { t.mManager.RemoveAllWidgets(); }, "a b", "", false},
        // Met again at the end of the list, it still updates once per tick.
        {"b moves to the front", [](WidgetTree &t) { t.mManager.BringToFront(&t["b"]); }, "a b c d", "a c d b",
         true},
    };
    for (const Case &c : cases) {
        // Each case runs once through Update and once through UpdateFrame(1), with a fresh tree
        // each time, and the log entries are named "update" or "frame" to match.
        for (const bool frames : {false, true}) {
            if (frames && c.tickOnly)
                continue;
            SCOPED_TRACE(std::string(c.name) + (frames ? " in the frame pass" : " in the tick"));
            WidgetTree tree;
            for (const char *name : {"a", "b", "c", "d"})
                tree.Add(name, Rect());
            bool done = false;
            // std::exchange returns the old flag, so duringB runs on the first call only.
            tree["b"].mOnTick = [&] {
                if (!std::exchange(done, true))
                    c.duringB(tree);
            };
            const std::string pass = frames ? "frame" : "update";
            // The first pass is the one that removes, and the second shows the list as it is
            // afterwards.
            for (const char *expected : {c.firstPass, c.secondPass}) {
                tree.mLog.clear();
                if (frames)
                    tree.mManager.UpdateFrame(1);
                else
                    tree.mManager.Update();
                EXPECT_EQ(tree.Who(pass), expected);
            }
        }
    }
}

// Rectangles that only share an edge still get an overlap, such as {0,0,10,10} with {10,0,5,5}
// giving {10,0,0,5}, but Intersects counts only a real area. Rectangles with a gap give all zeros.
TEST(WidgetContainerTest, IntersectRectKeepsTheTouchingLine) {
    struct Case {
        Rect a, b, overlap;
        bool intersects;
    };
    const Case cases[] = {
        {{0, 0, 10, 10}, {10, 0, 5, 5}, {10, 0, 0, 5}, false},
        {{0, 0, 10, 10}, {0, -5, 10, 5}, {0, 0, 10, 0}, false},
        {{0, 0, 10, 10}, {11, 0, 5, 5}, {0, 0, 0, 0}, false},
        {{0, 0, 10, 10}, {5, 5, 10, 10}, {5, 5, 5, 5}, true},
        {{0, 0, 10, 10}, {2, 3, 4, 5}, {2, 3, 4, 5}, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(::testing::Message() << c.b.mX << "," << c.b.mY << " " << c.b.mWidth << "x" << c.b.mHeight);
        // The nines show that IntersectRect overwrites every field.
        Rect overlap(9, 9, 9, 9);
        IntersectRect(c.a, c.b, overlap);
        EXPECT_EQ(overlap, c.overlap);
        RecordingWidget::Log log;
        RecordingWidget a("a", log, c.a), b("b", log, c.b);
        EXPECT_EQ(a.Intersects(&b), c.intersects);
    }
}

TEST(WidgetTest, GeometryColoursAndDepth) {
    WidgetTree tree;
    RecordingWidget &a = tree.Add("a", Rect(10, 20, 30, 40));
    // A width of -1 keeps the old width, so {10,20,30,40} resized to (5,6,-1,50) becomes
    // {5,6,30,50}. The rectangle then spans x 5 to 34 and y 6 to 55, so x 35 and y 56 fall
    // outside.
    a.Resize(5, 6, -1, 50);
    EXPECT_EQ(a.GetRect(), Rect(5, 6, 30, 50));
    EXPECT_TRUE(a.Contains(5, 6));
    EXPECT_FALSE(a.Contains(35, 6));
    EXPECT_FALSE(a.Contains(5, 56));

    const int rows[3][3] = {{1, 2, 3}, {4, 5, 6}, {7, 8, 9}};
    // Each row gives red, green and blue with alpha 255. Index 7 is past the three rows, so
    // GetColor gives opaque black, or the default passed in.
    a.SetColors(rows, 3);
    EXPECT_EQ(a.GetColor(1), Color(4, 5, 6, 255));
    EXPECT_EQ(a.GetColor(7), Color(0, 0, 0, 255));
    EXPECT_EQ(a.GetColor(7, Color(1, 1, 1, 1)), Color(1, 1, 1, 1));
    // Setting index 5 past the end fills the gap, so index 4 then exists as opaque black and the
    // default is not returned.
    a.SetColor(5, Color(9, 9, 9, 9));
    EXPECT_EQ(a.GetColor(4, Color(1, 1, 1, 1)), Color(0, 0, 0, 255));

    // A minus sign is not counted, and 0 has one digit.
    for (const auto &[number, digits] : std::vector<std::pair<int, int>>{{0, 1}, {9, 1}, {10, 2}, {-5, 1}, {12345, 5}})
        EXPECT_EQ(a.CountDigits(number), digits) << number;

    // Depth-first in list order: a's children come before b.
    RecordingWidget &a1 = tree.Add("a1", Rect(), &a);
    RecordingWidget &a2 = tree.Add("a2", Rect(), &a);
    RecordingWidget &b = tree.Add("b", Rect());
    EXPECT_TRUE(tree.mManager.IsBelow(&a1, &b));
    EXPECT_TRUE(tree.mManager.IsBelow(&a, &a2));
    EXPECT_FALSE(tree.mManager.IsBelow(&a2, &a1));
    EXPECT_FALSE(tree.mManager.IsBelow(&b, &a2));
    EXPECT_EQ(a2.GetAbsPos(), Point(5, 6));
}

TEST(WidgetTest, EachWidgetDrawsTranslatedAndClippedToItself) {
    WidgetTree tree;
    RecordingWidget &parent = tree.Add("parent", Rect(10, 20, 100, 50));
    RecordingWidget &inner = tree.Add("inner", Rect(90, 5, 30, 30), &parent);
    RecordingWidget &unclipped = tree.Add("unclipped", Rect(700, 500, 300, 300));
    // With clipping off, the clip is the full 800 by 600 viewport that WidgetTree sets.
    unclipped.mClip = false;
    tree.Add("hidden", Rect(0, 0, 10, 10), &parent).SetVisible(false);
    Graphics g;

    EXPECT_TRUE(tree.mManager.DrawScreen(&g));
    EXPECT_EQ(tree.Who("draw"), "parent inner unclipped");
    EXPECT_EQ(parent.mDrawnAt, Point(10, 20));
    EXPECT_EQ(parent.mDrawnClip, Rect(10, 20, 100, 50));
    // Cut by its parent's right edge.
    EXPECT_EQ(inner.mDrawnAt, Point(100, 25));
    // inner sits at 90,5 within parent, so it is at 100,25 on screen. The parent ends at x 110,
    // which leaves a width of 10, while its 30 rows fit inside the parent's 20 to 70.
    EXPECT_EQ(inner.mDrawnClip, Rect(100, 25, 10, 30));
    EXPECT_EQ(unclipped.mDrawnClip, Rect(0, 0, 800, 600));
    // The context is handed back as it came.
    EXPECT_EQ(g.mTransX, 0);
    EXPECT_EQ(g.mClipRect, Rect(0, 0, 800, 600));
}

// After one full draw, each step marks something, and the next DrawScreen must draw exactly the
// listed widgets. d was added after b and overlaps it, so d lies above b, and panel covers b
// whole.
TEST(WidgetTest, OnlyDirtyWidgetsAndWhatTheyUncoverAreRedrawn) {
    WidgetTree tree;
    RecordingWidget &back = tree.Add("back", Rect(0, 0, 800, 600));
    RecordingWidget &panel = tree.Add("panel", Rect(50, 50, 200, 200));
    RecordingWidget &b = tree.Add("b", Rect(100, 100, 50, 50));
    RecordingWidget &c = tree.Add("c", Rect(400, 400, 50, 50));
    RecordingWidget &d = tree.Add("d", Rect(120, 120, 50, 50));
    Graphics g;
    ASSERT_TRUE(tree.mManager.DrawScreen(&g));

    struct Step {
        const char *name;
        std::function<void()> act;
        const char *drawn;
    };
    const Step steps[] = {
        {"nothing changed", [] {}, ""},
        {"a widget and the one over it", [&] { b.MarkDirty(); }, "b d"},
        {"a widget alone", [&] { c.MarkDirty(); }, "c"},
        {"a full mark goes down to the widget that covers it", [&] { b.MarkDirtyFull(); }, "panel b d"},
        {"see-through marks as full",
         [&] {
             d.mHasTransparencies = true;
             d.MarkDirty();
         },
         "panel b d"},
        {"hiding redraws what lay below and above", [&] { b.SetVisible(false); }, "panel d"},
        {"moving redraws what it uncovers", [&] { d.Move(130, 130); }, "panel d"},
        {"everything visible", [&] { tree.mManager.MarkAllDirty(); }, "back panel c d"},
    };
    for (const Step &step : steps) {
        SCOPED_TRACE(step.name);
        step.act();
        tree.mLog.clear();
        // DrawScreen reports whether it drew anything, so it is false only for the empty list.
        EXPECT_EQ(tree.mManager.DrawScreen(&g), *step.drawn != '\0');
        EXPECT_EQ(tree.Who("draw"), step.drawn);
        // The loop leaves out b, which is hidden from the sixth step on.
        for (RecordingWidget *shown : {&back, &panel, &c, &d})
            EXPECT_FALSE(shown->IsDirty()) << shown->mName;
    }
}

// Removing p takes q and r with it. The deepest widget leaves first, focus and mouse-over are
// cleared on the way, and the mouse then enters below at the same point.
TEST(WidgetContainerTest, ARemovedSubtreeLeavesTheManagerDeepestFirstEachMarkedForRedraw) {
    WidgetTree tree;
    RecordingWidget &below = tree.Add("below", Rect(0, 0, 300, 300));
    RecordingWidget &p = tree.Add("p", Rect(100, 100, 100, 100));
    RecordingWidget &q = tree.Add("q", Rect(10, 10, 50, 50), &p);
    RecordingWidget &r = tree.Add("r", Rect(5, 5, 10, 10), &q);
    p.mWantsFocus = true;
    tree.mManager.SetFocus(&p);
    // On screen, 120,120 lies inside p (100 to 200), q (110 to 160) and r (115 to 125), so r is
    // under the mouse.
    tree.mManager.MouseMove(120, 120);
    Graphics g;
    // This draw clears every flag, so any dirty flag seen afterwards comes from the removal.
    tree.mManager.DrawScreen(&g);
    ASSERT_FALSE(below.IsDirty() || p.IsDirty() || q.IsDirty() || r.IsDirty());

    tree.mLog.clear();
    tree.mManager.RemoveWidget(&p);
    EXPECT_EQ(tree.mLog, (RecordingWidget::Log{"r leave", "r removed", "q removed", "p lost focus", "p removed",
                                               "below enter", "below move 120,120"}));
    EXPECT_TRUE(below.IsDirty());
    EXPECT_TRUE(q.IsDirty());
    EXPECT_TRUE(r.IsDirty());
    for (const RecordingWidget *widget : {&p, &q, &r})
        EXPECT_EQ(widget->GetWidgetManager(), nullptr);
    // Only the manager link is cleared, so the removed subtree stays whole.
    EXPECT_EQ(q.GetParent(), &p);
}

// The manager holds a and b, and a holds c, so two containers have children. The counter is
// global, so the test compares its value before and after.
TEST(WidgetContainerTest, RefreshAllCountsTheContainersWithChildren) {
    WidgetTree tree;
    RecordingWidget &a = tree.Add("a", Rect());
    tree.Add("b", Rect());
    tree.Add("c", Rect(), &a);
    const int before = gRefreshedContainerCount;
    tree.mManager.RefreshAll();
    EXPECT_EQ(gRefreshedContainerCount - before, 2);
}
