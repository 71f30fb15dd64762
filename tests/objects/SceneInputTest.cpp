// Routing of the mouse to the scene's objects: hit shapes, blockers, hovering, the HUD's precedence, mouse
// layers, and the listeners that turn events into clicks.
#include <gtest/gtest.h>

#include "SceneFixtures.h"
#include "objects/BaseButtonListener.h"
#include "objects/LeftClickListener.h"
#include "objects/Sprite.h"

using namespace SceneFixtures;
using Names = std::vector<std::string>;

// Its Target helper adds an object and also has the driver watch it, so the object's mouse events
// land in the driver's event list under its name; it still needs a tick before it can be hit.
class SceneInputTest : public SceneTest {
protected:
    // A watched object; inserted and drawn (so that it has a screen rectangle) by the next tick.
    RecordingObj *Target(const std::string &name, float x, float y, int renderLayer = 0, int mouseLayer = 0,
                         float width = 100, float height = 100) {
        // The object is only queued here; the watch is set before the insertion and drawing that
        // the caller's next tick performs.
        RecordingObj *obj = Add(name, x, y, renderLayer, mouseLayer, width, height);
        mDriver.Watch(obj);
        return obj;
    }
};

// The loop runs both rounds in one fixture, so each round must leave the scene empty before the
// next one adds objects with the same names.
TEST_F(SceneInputTest, AnUpperBlockerTakesTheClickAlone) {
    for (bool blocker : {true, false}) {
        SCOPED_TRACE(blocker);
        // Render layers are drawn from 31 down to 0, so "upper" on layer 1 is drawn over "lower"
        // on layer 3 at the same point.
        RecordingObj *lower = Target("lower", 200, 200, 3);
        RecordingObj *upper = Target("upper", 200, 200, 1);
        // Only the upper object's blocker flag changes between rounds; the lower one is left as it
        // was made.
        upper->SetMouseBlocker(blocker);
        // This tick inserts and draws both objects so they have screen rectangles, and ClearEvents
        // then drops whatever was logged before the click.
        mDriver.Ticks(1);
        mDriver.ClearEvents();
        mDriver.Click(200, 200);
        if (blocker)
            EXPECT_EQ(mDriver.EventNames(), (Names{"upper:down", "upper:up"}));
        else  // the one registered later first
            EXPECT_EQ(mDriver.EventNames(), (Names{"upper:down", "lower:down", "upper:up", "lower:up"}));
        // Asked without a press, the scene names the same objects in the same order.
        Names under;
        for (Vesk::BaseGameObj *obj : mScene->ObjectsUnder(200, 200, false))
            under.push_back(obj->GetName());
        // With the blocker set, the list ends at the blocking object, just as the routing of the
        // click did.
        EXPECT_EQ(under, blocker ? Names{"upper"} : (Names{"upper", "lower"}));
        // Killing only marks the objects; the tick after it deletes them, so the next round starts
        // with an empty scene.
        lower->Kill();
        upper->Kill();
        mDriver.Ticks(1);
    }
}

// Each Hover is one mouse move. The enter is logged after the move that causes it, and a move to a
// point outside the object logs its leave with no move.
TEST_F(SceneInputTest, HoverEntersAfterTheMoveAndLeaves) {
    Target("a", 100, 100);
    mDriver.Ticks(1);
    mDriver.Hover(100, 100);
    mDriver.Hover(120, 100);
    mDriver.Hover(400, 400);
    EXPECT_EQ(mDriver.EventNames(), (Names{"a:move", "a:enter", "a:move", "a:leave"}));
    EXPECT_FALSE(mDriver.Find("a")->IsHovered());
}

// MouseMove is called directly here with x from 100 to 103. The first and third calls produce
// events and the second and fourth produce nothing.
TEST_F(SceneInputTest, OnlyEverySecondMoveIsRouted) {
    Target("a", 100, 100);
    mDriver.Ticks(1);
    for (int i = 0; i < 4; ++i)
        mScene->MouseMove(100 + i, 100);
    EXPECT_EQ(mDriver.EventNames(), (Names{"a:move", "a:enter", "a:move"}));
}

// "base" covers window pixels 50 to 149 each way, and "hud" on mouse layer 4 covers 60 to 99. The
// point 80, 80 lies in both.
TEST_F(SceneInputTest, TheHudTakesPrecedenceOverTheScene) {
    RecordingObj *base = Target("base", 100, 100);
    mDriver.Ticks(1);
    mDriver.Hover(80, 80);
    ASSERT_TRUE(base->IsHovered());
    mDriver.ClearEvents();
    Target("hud", 80, 80, 0, 4, 40, 40);
    mDriver.Ticks(1);
    // The HUD object takes over the hover even though "base" is still under the point, so "base"
    // leaves before "hud" receives the move.
    mDriver.Hover(80, 80);
    mDriver.Click(80, 80);
    EXPECT_EQ(mDriver.EventNames(), (Names{"base:leave", "hud:move", "hud:enter", "hud:down", "hud:up"}));
    // Leaving the HUD object is still its event; the next one goes to the scene's objects.
    mDriver.ClearEvents();
    // 140, 140 lies outside the HUD object's 60 to 99 but inside the base object's 50 to 149.
    mDriver.Hover(140, 140);
    mDriver.Hover(141, 140);
    EXPECT_EQ(mDriver.EventNames(), (Names{"hud:leave", "base:move", "base:enter"}));
}

TEST_F(SceneInputTest, RightAndBottomEdgesDoNotHit) {
    // The object covers window pixels 100 .. 199 each way.
    Target("box", 150, 150);
    mDriver.Ticks(1);
    struct Case {
        int x, y;
        bool hit;
    };
    // The covered range is half-open: 100 and 199 hit, while 200 on the right or bottom edge and
    // 99 on the left miss.
    const Case cases[] = {{100, 100, true}, {199, 199, true}, {200, 150, false}, {150, 200, false}, {99, 150, false}};
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << ", " << c.y);
        mDriver.ClearEvents();
        mDriver.Press(c.x, c.y);
        // A press counts as a hit when it logs any event at all, because the event list is cleared
        // before each press.
        EXPECT_EQ(!mDriver.Events().empty(), c.hit);
    }
}

TEST_F(SceneInputTest, HitShapes) {
    // A 2 x 2 mask, column by column: the left column 10 (no hit) and 11, the right column 0 and 200.
    static const unsigned char kMask[] = {10, 11, 0, 200};
    // With the 2 x 2 mask on a 100 x 100 object, each cell covers a quarter. The cases show that
    // dy -25 reads the first value of a column and dy +25 the second, where 10 and 0 miss and 11
    // and 200 hit.
    RecordingObj *masked = Target("masked", 100, 100);
    masked->SetAlphaMask(kMask, 2, 2);
    RecordingObj *line = Target("line", 300, 100);
    Vesk::ParseHitPolygon(line->GetHitPolygon(), "-1,-1,1,1");  // two points: the unit square stands in
    RecordingObj *triangle = Target("triangle", 500, 100);
    // The point (-30, -30) lies on the same side of the edge from (1, -1) to (-1, 1) as the corner
    // (-1, -1), and (30, 30) lies on the other side.
    Vesk::ParseHitPolygon(triangle->GetHitPolygon(), "-1,-1, 1,-1, -1,1");
    mDriver.Ticks(1);
    struct Case {
        const char *object;
        float dx, dy;
        bool hit;
    };
    const Case cases[] = {
        {"masked", -25, -25, false}, {"masked", -25, 25, true}, {"masked", 25, -25, false}, {"masked", 25, 25, true},
        {"line", 40, -40, true},     {"triangle", -30, -30, true}, {"triangle", 30, 30, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.object << " " << c.dx << ", " << c.dy);
        mDriver.ClearEvents();
        // The offsets are taken from the object's placed position, which is its centre.
        mDriver.Press(c.object, c.dx, c.dy);
        EXPECT_EQ(!mDriver.Events().empty(), c.hit);
    }
}

TEST_F(SceneInputTest, ARotatedObjectIsHitWhereItIsDrawn) {
    // Unturned, the 200 x 20 bar spans x 200 to 399 and y 290 to 309. Turned by 90 degrees it
    // spans x 290 to 309 and y 200 to 399.
    RecordingObj *bar = Target("bar", 300, 300, 0, 0, 200, 20);
    bar->SetRotation(90);
    mDriver.Ticks(1);
    mDriver.Press(300, 380);  // on the turned bar, outside the unturned one
    mDriver.Press(380, 300);  // the other way round
    EXPECT_EQ(mDriver.EventNames(), Names{"bar:down"});
}

TEST_F(SceneInputTest, ChangingTheMouseLayerEndsTheHoverAtOnce) {
    Target("base", 100, 100);
    Target("dialog", 100, 100, 0, 1);
    mDriver.Ticks(1);
    mDriver.Hover(100, 100);
    mDriver.ClearEvents();
    mScene->SetMouseLayer(1);
    // The leave is logged by SetMouseLayer itself, before any tick or mouse move.
    EXPECT_EQ(mDriver.EventNames(), Names{"base:leave"});
    mDriver.Ticks(1);
    mDriver.Click(100, 100);
    // The event list was not cleared after the earlier check, so "base:leave" is still first. The
    // base object on mouse layer 0 gets nothing while layer 1 is current.
    EXPECT_EQ(mDriver.EventNames(), (Names{"base:leave", "dialog:down", "dialog:up"}));
}

TEST_F(SceneInputTest, DelayedMouseLayerBlocksInputForItsDelay) {
    Target("base", 100, 100);
    mDriver.Ticks(1);
    // Layer 2 holds no objects, so while it stays current the click below reaches nobody. Only the
    // final click shows in the event list.
    mScene->SetMouseLayer(2);
    mScene->SetMouseLayerDelayed(0, 0.5f);
    mDriver.Click(100, 100);
    mDriver.Seconds(0.49f);
    EXPECT_EQ(mScene->GetMouseLayer(), 2);
    // After 0.49 seconds the layer is still 2. The two further ticks carry the clock past the
    // 0.5-second delay.
    mDriver.Ticks(2);
    EXPECT_EQ(mScene->GetMouseLayer(), 0);
    mDriver.Click(100, 100);
    EXPECT_EQ(mDriver.EventNames(), (Names{"base:down", "base:up"}));
}

TEST_F(SceneInputTest, TheWheelReachesOnlyHoveredObjects) {
    Target("a", 100, 100);
    mDriver.Ticks(1);
    mScene->MouseDown(100, 100, 0, 1);  // sets the mouse point without hovering
    mScene->MouseWheel(120);
    mDriver.Hover(100, 100);
    mScene->MouseWheel(-120);
    // MouseDown alone logs a down with no up. The first wheel turn is missing because "a" was not
    // hovered yet, and the logged wheel event carries the second turn's value.
    EXPECT_EQ(mDriver.EventNames(), (Names{"a:down", "a:move", "a:enter", "a:wheel"}));
    EXPECT_EQ(mDriver.Events().back().mValue, -120);
}

TEST_F(SceneInputTest, ClosingSceneIgnoresInput) {
    Target("a", 100, 100);
    mDriver.Ticks(1);
    mScene->SetClosing();
    // Once the scene is marked closing, neither the press nor the release of the click reaches the
    // object.
    mDriver.Click(100, 100);
    EXPECT_TRUE(mDriver.Events().empty());
}

namespace {

// Records, in order, each callback of the left-click listener.
struct ClickLog : Vesk::LeftClickListener {
    void LeftDown(Vesk::BaseGameObj *, float, float) override { mLog.push_back("left down"); }
    void LeftUp(Vesk::BaseGameObj *, float, float) override { mLog.push_back("left up"); }
    void DoubleClick(Vesk::BaseGameObj *, float, float, int button) override {
        mLog.push_back("double " + std::to_string(button));
    }
    std::vector<std::string> mLog;
};

// Counts the clicks the button listener reports.
struct Button : Vesk::BaseButtonListener {
    void OnButtonClick(Vesk::BaseGameObj *) override { ++mClicks; }
    int mClicks = 0;
};

}  // namespace

TEST_F(SceneInputTest, LeftClickListenerTellsClicksApart) {
    ClickLog log;
    Add("a", 100, 100)->SetMouseListener(&log);
    mDriver.Ticks(1);
    mDriver.Click(100, 100);
    mDriver.Click(100, 100, SceneDriver::kRight);
    mDriver.DoubleClick(100, 100);
    // The right click adds nothing. The double click logs a down and an up, then its second press
    // comes as "double 0", button 0, followed by its own up.
    EXPECT_EQ(log.mLog, (Names{"left down", "left up", "left down", "left up", "double 0", "left up"}));
}

TEST_F(SceneInputTest, ButtonListenerReportsThePressUnlessLockedOrSuppressed) {
    Button button;
    auto *sprite = new Vesk::Sprite(mScene);
    sprite->Place(0, 100, 100, 100, 100);
    sprite->SetMouseListener(&button);
    mScene->AddToRender(sprite, 0);
    mDriver.Ticks(1);
    mDriver.Click(100, 100);
    EXPECT_EQ(button.mClicks, 1);
    // The locked click and the suppressed click both leave the count at 1.
    sprite->SetLocked(true);
    mDriver.Click(100, 100);
    sprite->SetLocked(false);
    button.SetClickSuppressed(true);
    mDriver.Click(100, 100);
    EXPECT_EQ(button.mClicks, 1);
}

// The same road through the running application: window events, the widget manager, the scene.
TEST(SceneInputInAppTest, ClickOnANamedObjectReachesIt) {
    // Without kAlone, input travels through the application's window events and the widget manager
    // before it reaches the scene.
    SceneDriver driver;
    RecordingScene &scene = driver.Run<RecordingScene>();
    auto *door = new RecordingObj(&scene, "door");
    door->Place(0, 700, 500, 120, 200);
    scene.AddToRender(door, 0);
    driver.Ticks(1);
    driver.Watch("door");
    driver.Hover("door");
    // The door is 120 wide around x 700, so it covers 640 to 759. An offset of 50 presses at 750,
    // and the next offset of 70 lands at 770, outside it.
    driver.Click("door", 50, 0);
    driver.Click("door", 70, 0);  // right of it: the move there ends the hover
    EXPECT_EQ(driver.EventNames(), (Names{"door:move", "door:enter", "door:down", "door:up", "door:leave"}));
    // Entry 2 is the door's down, whose position should come out near 700 + 50 = 750 and 500 after
    // the trip through the window events.
    const SceneDriver::Event &down = driver.Events()[2];
    EXPECT_NEAR(down.mX, 750, 2);
    EXPECT_NEAR(down.mY, 500, 2);
}
