// The gesture hot-spot: clicks and drags scored sample by sample from recorded mouse paths, the thresholds of
// success, the cool-down, abandoned gestures, the listener's slots, the arrows and the cursors.
#include "game/scenes/MotionCatcher.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "GameSceneFixture.h"
#include "game/scenes/MotionCatcherCloseUpper.h"
#include "game/scenes/MotionCatcherTeleport.h"
#include "objects/AnimSprite.h"

namespace MotionCatcherTests {

using namespace GameScene;
using Vesk::GestureKind;
using Vesk::MotionCatcher;

namespace {

using Path = std::vector<std::pair<int, int>>;

// The window pixel (400, 150) is the scene point (640, 192): 25 pixels make 32 scene units. Paths stay clear of
// the HUD at the bottom.
constexpr int kPressX = 400, kPressY = 150;
constexpr float kCatcherX = 640, kCatcherY = 192;

// Straight moves from the press, 20 pixels each: D down, U up, R right, L left.
Path Moves(const std::string &steps) {
    Path path;
    int x = kPressX, y = kPressY;
    for (char step : steps) {
        x += step == 'R' ? 20 : step == 'L' ? -20 : 0;
        y += step == 'D' ? 20 : step == 'U' ? -20 : 0;
        path.emplace_back(x, y);
    }
    return path;
}

// Moves of `step` pixels: down, or with turns down, up, down, up and down again in runs of 20.
Path BackAndForth(int step, bool turn, int moves) {
    Path path;
    int y = kPressY;
    for (int i = 0; i < moves; ++i) {
        const bool down = !turn || (i / 20) % 2 == 0;
        y += down ? step : -step;
        path.emplace_back(kPressX, y);
    }
    return path;
}

// Around a circle of 60 pixels whose rightmost point is the press, counter-clockwise on the screen (angles of
// movement falling) or clockwise, 10 degrees a move.
Path Circle(int moves, bool counterClockwise) {
    Path path;
    for (int i = 1; i <= moves; ++i) {
        const double t = (counterClockwise ? -10.0 : 10.0) * i * std::numbers::pi / 180;
        path.emplace_back(int(std::lround(kPressX - 60 + 60 * std::cos(t))), int(std::lround(kPressY + 60 * std::sin(t))));
    }
    return path;
}

class MotionCatcherTest : public GameSceneTest {
protected:
    void SetUp() override {
        GameSceneTest::SetUp();
        WriteScene("Yard", "");
        mScene = &Open("Yard");
    }

    // A catcher of 300 x 300 scene units centred on the press point, inserted and drawn.
    MotionCatcher *Add(GestureKind kind, float direction, Vesk::MotionCatcherEventListener *listener) {
        auto *catcher = new MotionCatcher(mScene, L"", listener, "spot", kind, direction, false);
        catcher->Place(5, kCatcherX, kCatcherY, 300, 300);
        mScene->AddToRender(catcher, 0);
        mDriver.Ticks(1);
        return catcher;
    }
    // A press on the catcher, the moves one by one (waiting out the back-and-forth turns after every 20th), and
    // a release when asked.
    void Gesture(const Path &path, bool waitAtTurns, bool release) {
        mDriver.Press(kPressX, kPressY);
        mDriver.Ticks(1);  // the drag catcher is inserted and drawn
        for (size_t i = 0; i < path.size(); ++i) {
            mScene->MouseDrag(path[i].first, path[i].second);
            if (waitAtTurns && (i + 1) % 20 == 0)
                mDriver.Seconds(0.25f);
        }
        if (release)
            mDriver.Release(path.back().first, path.back().second);
    }

    RecordingScene *mScene = nullptr;
};

}  // namespace

TEST_F(MotionCatcherTest, GesturesFromRecordedPathsSucceedOrFailByTheirScores) {
    struct Case {
        const char *name;
        GestureKind kind;
        float direction;
        Path path;
        bool waitAtTurns;
        bool release;
        const char *result;  // the listener's click, or "" for none
    };
    const Case cases[] = {
        // Linear: a sample counts within 35 degrees of the direction turned by 90 (0 wants down).
        {"straight down", GestureKind::Linear, 0, Moves("DDDDDDDDDDD"), false, false, "click spot ok"},
        {"sideways", GestureKind::Linear, 0, Moves("RRRRRRRRRRR"), false, false, "click spot failed"},
        {"left for 90", GestureKind::Linear, 90, Moves("LLLLLLLLLLL"), false, false, "click spot ok"},
        // 8 of the second to tenth samples are right: success on the eleventh move; 7 fail.
        {"eight of ten", GestureKind::Linear, 0, Moves("DDDRRRDDDDD"), false, false, "click spot ok"},
        {"seven of ten", GestureKind::Linear, 0, Moves("DRDRDDDDDDD"), false, false, "click spot failed"},
        // A release counts every sample, those not taken as wrong: 8 of 10 after 9 moves succeed, 7 fail.
        {"released at eight", GestureKind::Linear, 0, Moves("DDDDDDRDR"), false, true, "click spot ok"},
        {"released at seven", GestureKind::Linear, 0, Moves("DRDRDDDDD"), false, true, "click spot failed"},
        {"released early", GestureKind::Linear, 0, Moves("DDDDD"), false, true, "click spot failed"},
        // Back and forth: the direction turns after 20, 40, 60 and 80 samples.
        {"back and forth", GestureKind::BackAndForth, 0, BackAndForth(4, true, 101), true, false, "click spot ok"},
        // Forth only gives up after the 39th sample; the 40th move fails.
        {"forth only", GestureKind::BackAndForth, 0, BackAndForth(2, false, 40), true, false, "click spot failed"},
        // Rotations: the angle of movement must fall; clockwise gives up after the 19th sample.
        {"counter-clockwise", GestureKind::Rotation, 0, Circle(76, true), false, false, "click spot ok"},
        {"clockwise", GestureKind::Rotation, 0, Circle(20, false), false, false, "click spot failed"},
        {"long counter-clockwise", GestureKind::LongRotation, 0, Circle(226, true), false, false, "click spot ok"},
        {"long clockwise", GestureKind::LongRotation, 0, Circle(20, false), false, false, "click spot failed"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        MotionCatcher *catcher = Add(c.kind, c.direction, mScene);
        mScene->mLog.clear();
        mScene->mProgress.clear();
        Gesture(c.path, c.waitAtTurns, c.release);
        std::vector<std::string> clicks;
        for (const std::string &line : mScene->mLog)
            if (line.rfind("click", 0) == 0)
                clicks.push_back(line);
        EXPECT_EQ(clicks, std::vector<std::string>{c.result});
        EXPECT_EQ(catcher->GetDragCatcher(), nullptr);
        EXPECT_FALSE(catcher->IsMouseEnabled());  // deaf until the cool-down ends
        ASSERT_NE(catcher->GetArrow(), nullptr);
        EXPECT_EQ(catcher->GetArrow()->GetColor().mGreen, std::string(c.result).ends_with("ok") ? 255 : 50);
        mDriver.Seconds(1.05f);
        EXPECT_TRUE(catcher->IsMouseEnabled());
        catcher->Kill();
        mDriver.Ticks(1);
    }
}

TEST_F(MotionCatcherTest, AClickReportsAtOnceAndAGiveUpEndsTheNextMove) {
    MotionCatcher *click = Add(GestureKind::Click, 0, mScene);
    EXPECT_EQ(click->GetArrow(), nullptr);
    mDriver.Press(kPressX, kPressY);
    EXPECT_EQ(mScene->mLog, std::vector<std::string>{"click spot ok"});
    click->Kill();
    mDriver.Ticks(1);

    // Clockwise, the 19th sample gives up: nothing yet, the next move fails.
    Add(GestureKind::Rotation, 0, mScene);
    mScene->mLog.clear();
    mScene->mProgress.clear();
    const Path circle = Circle(20, false);
    Gesture(Path(circle.begin(), circle.begin() + 19), false, false);
    EXPECT_TRUE(mScene->mLog.empty());
    EXPECT_EQ(mScene->mProgress.size(), 18u);  // the 19th reports nothing
    mScene->MouseDrag(circle[19].first, circle[19].second);
    EXPECT_EQ(mScene->mLog, std::vector<std::string>{"click spot failed"});
}

TEST_F(MotionCatcherTest, DuringATurnMovesAreNotSampledButProgressIsReportedUnchanged) {
    Add(GestureKind::BackAndForth, 0, mScene);
    const Path path = BackAndForth(4, true, 101);
    Gesture(Path(path.begin(), path.begin() + 20), false, false);
    ASSERT_EQ(mScene->mProgress.size(), 20u);
    EXPECT_FLOAT_EQ(mScene->mProgress.back(), 0.2f);
    mScene->MouseDrag(path[20].first, path[20].second);
    mScene->MouseDrag(path[21].first, path[21].second);
    EXPECT_EQ(mScene->mProgress, (std::vector<float>{0.01f, 0.02f, 0.03f, 0.04f, 0.05f, 0.06f, 0.07f, 0.08f, 0.09f,
                                                      0.1f, 0.11f, 0.12f, 0.13f, 0.14f, 0.15f, 0.16f, 0.17f, 0.18f,
                                                      0.19f, 0.2f, 0.2f, 0.2f}));
    mDriver.Seconds(0.25f);
    mScene->MouseDrag(path[22].first, path[22].second);
    EXPECT_FLOAT_EQ(mScene->mProgress.back(), 0.21f);
}

TEST_F(MotionCatcherTest, LeavingTheDragCatcherAbandonsTheGestureAndACoolDownPressDoesNothing) {
    MotionCatcher *catcher = Add(GestureKind::Linear, 0, mScene);
    mDriver.Hover(kPressX, kPressY);
    Gesture(Moves("DDD"), false, false);
    ASSERT_NE(catcher->GetDragCatcher(), nullptr);
    mScene->mLog.clear();
    // Far outside the 1024 x 1024 units around the press.
    mScene->MouseDrag(kPressX + 500, kPressY);
    EXPECT_EQ(mScene->mLog, std::vector<std::string>{"hover spot off"});
    EXPECT_EQ(catcher->GetDragCatcher(), nullptr);
    EXPECT_EQ(catcher->GetSampleCounter(), 0);

    mDriver.Ticks(1);
    Gesture(Moves("DDDDDDDDDDD"), false, false);
    mScene->mLog.clear();
    mDriver.Press(kPressX, kPressY);
    mDriver.Ticks(1);
    EXPECT_EQ(catcher->GetDragCatcher(), nullptr);  // the catcher is deaf until its cool-down ends
}

TEST_F(MotionCatcherTest, TheListenerHearsThroughTheCloseUpSlotsInsideACloseUp) {
    MotionCatcher *catcher = Add(GestureKind::Click, 0, mScene);
    catcher->SetInCloseUp(true);
    mDriver.Press(kPressX, kPressY);
    EXPECT_EQ(mScene->mLog, std::vector<std::string>{"close-up click spot ok"});
}

TEST_F(MotionCatcherTest, ATeleportOutsideACloseUpTellsItsListenerAndLeavesAsWithoutOne) {
    // Counts its own result.
    struct Exit : Vesk::MotionCatcherTeleport {
        using MotionCatcherTeleport::MotionCatcherTeleport;
        void OnCaught(bool success) override { mCaught.push_back(success); }
        std::vector<bool> mCaught;
    };
    struct Case {
        bool withListener;
        bool inCloseUp;
        std::vector<std::string> log;
        std::vector<bool> caught;
    };
    const Case cases[] = {
        {true, false, {"click door ok"}, {true}},
        {true, true, {"close-up click door ok"}, {}},
        {false, false, {}, {true}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.withListener << c.inCloseUp);
        auto *exit = new Exit(mScene, L"", 2, "Street", false, 0, c.withListener ? mScene : nullptr, "door", false);
        exit->SetInCloseUp(c.inCloseUp);
        exit->Place(5, kCatcherX, kCatcherY, 300, 300);
        mScene->AddToRender(exit, 0);
        mDriver.Ticks(1);
        mScene->mLog.clear();
        mDriver.Press(kPressX, kPressY);
        EXPECT_EQ(mScene->mLog, c.log);
        EXPECT_EQ(exit->mCaught, c.caught);
        exit->Kill();
        mDriver.Ticks(1);
    }
}

TEST_F(MotionCatcherTest, DragCatchersShowTheirArrowWhileHovered) {
    struct Case {
        GestureKind kind;
        const wchar_t *animation;
        int hoverAlpha;
        float spin;
    };
    const Case cases[] = {
        {GestureKind::Linear, L"ANIM_ARROW_LINEAR", 255, 0},
        {GestureKind::BackAndForth, L"ANIM_ARROW_LINEAR", 255, 0},
        {GestureKind::Rotation, L"ANIM_ARROW_ROTATE", 180, -1},
        {GestureKind::LongRotation, L"ANIM_ARROW_ROTATE", 180, -1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(int(c.kind));
        MotionCatcher *catcher = Add(c.kind, 30, mScene);
        Vesk::AnimSprite *arrow = catcher->GetArrow();
        ASSERT_NE(arrow, nullptr);
        EXPECT_EQ(arrow->GetAnimationName(), c.animation);
        EXPECT_EQ(arrow->GetAlpha(), 0);
        EXPECT_EQ(arrow->GetWidth(), 84);
        EXPECT_EQ(arrow->GetSpinSpeed(), c.spin);
        EXPECT_EQ(arrow->GetParent(), catcher);
        if (c.spin == 0) {
            EXPECT_FLOAT_EQ(arrow->GetRotation(), 30);
        }
        mDriver.Hover(kPressX, kPressY);
        mDriver.Seconds(1.1f);
        EXPECT_EQ(arrow->GetAlpha(), c.hoverAlpha);
        EXPECT_EQ(arrow->GetWidth(), 64);
        mDriver.Hover(kPressX + 300, kPressY);
        mDriver.Seconds(0.6f);
        EXPECT_EQ(arrow->GetAlpha(), 0);
        EXPECT_EQ(arrow->GetWidth(), 84);
        catcher->Kill();
        mDriver.Ticks(1);
    }
}

TEST_F(MotionCatcherTest, TheDescriptionsFlagsChooseTheCursor) {
    struct Case {
        const char *element;
        std::string cursor;
        float hotX, hotY;
    };
    const Case cases[] = {
        {R"(<CatcherClick id="c"/>)", "ANIM_CURSOR_WORK", 28, 29},
        {R"(<CatcherClick id="c" zoom=""/>)", "ANIM_CURSOR_ZOOM", 28, 29},
        {R"(<CatcherClick id="c" take=""/>)", "ANIM_CURSOR_TAKE", 28, 29},
        {R"(<CatcherClick id="c" take="" talk=""/>)", "ANIM_CURSOR_TALK", 0, 0},
        {R"(<CatcherClick id="c" zoom="" goto="" teleportDirection="6"/>)", "ANIM_CURSOR_WALK_6", 0, 0},
        {R"(<CatcherTeleport id="c" sceneId="Street" teleportDirection="4"/>)", "ANIM_CURSOR_WALK_4", 0, 0},
        {R"(<CatcherTeleport id="c" sceneId="Street" zoom=""/>)", "ANIM_CURSOR_ZOOM", 28, 29},
        {R"(<CatcherTeleport id="c" sceneId="Street" hidden=""/>)", "ANIM_CURSOR_ZOOM", 28, 29},
        {R"(<CatcherCloseUp id="c" closeUpId="Yard-CU"/>)", "ANIM_CURSOR_ZOOM", 28, 29},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.element);
        std::list<Vesk::ObjectDesc> records;
        Vesk::XmlScene::ReadSceneText(std::string("<SceneContent>") + c.element + "</SceneContent>", "case", records);
        ASSERT_EQ(records.size(), 1u);
        auto *catcher = dynamic_cast<MotionCatcher *>(mScene->CreateObjectByType(L"", records.front()));
        ASSERT_NE(catcher, nullptr);
        EXPECT_EQ(catcher->GetCursorName(), c.cursor);
        EXPECT_EQ(catcher->GetCursorHotX(), c.hotX);
        EXPECT_EQ(catcher->GetCursorHotY(), c.hotY);
        mScene->AddToRender(catcher, 0);
        catcher->Kill();
    }
    MotionCatcher *drag = Add(GestureKind::Linear, 0, mScene);
    EXPECT_EQ(drag->GetCursorName(), "ANIM_CURSOR_ARROW_WORK");
    drag->SetCursorKind(42);
    EXPECT_EQ(drag->GetCursorName(), "ANIM_CURSOR_WALK");
}

TEST_F(MotionCatcherTest, AnglesRunFromZeroToThreeSixtyWithYDown) {
    struct Case {
        float x, y, degrees;
    };
    const Case cases[] = {{1, 0, 0}, {0, 1, 90}, {-1, 0, 180}, {0, -1, 270}, {0.7071068f, -0.7071068f, 315}};
    for (const Case &c : cases)
        EXPECT_NEAR(MotionCatcher::AngleDegrees(c.x, c.y), c.degrees, 0.01f) << c.x << ", " << c.y;
}

}  // namespace MotionCatcherTests
