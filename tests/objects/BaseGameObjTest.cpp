// The object model: local frame, attachment and what children take over from their parent, hit polygons.
#include <gtest/gtest.h>

#include <algorithm>

#include "SceneFixtures.h"

using namespace SceneFixtures;

class BaseGameObjTest : public SceneTest {};

// The object stands at (100, 200) and is 40x20, so local 1 means half the size: (1, 1) maps to
// (120, 210), and mirroring sends x to 80. A 90-degree turn moves local (1, 0), 20 units right, to
// 20 units down. About the left-edge pivot at x 80, the same point lies 40 units away, so it lands
// at (80, 240). Every case sets all three settings, because they persist, and checks that
// ScreenToLocal inverts LocalToScreen.
TEST_F(BaseGameObjTest, LocalFrame) {
    RecordingObj obj(mScene, "obj");
    obj.Place(0, 100, 200, 40, 20);
    struct Case {
        const char *name;
        float angle, pivotX, pivotY;
        bool mirrorX;
        float localX, localY, sceneX, sceneY;
    };
    const Case cases[] = {
        {"centre", 0, 0, 0, false, 0, 0, 100, 200},
        {"bottom right", 0, 0, 0, false, 1, 1, 120, 210},
        {"mirrored", 0, 0, 0, true, 1, 1, 80, 210},
        {"turned about the centre", 90, 0, 0, false, 1, 0, 100, 220},
        {"turned about the left edge", 90, -1, 0, false, 1, 0, 80, 240},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        obj.SetRotation(c.angle);
        obj.SetPivot(c.pivotX, c.pivotY);
        obj.SetMirror(c.mirrorX, false);
        float x = 0, y = 0, lx = 0, ly = 0;
        obj.LocalToScreen(c.localX, c.localY, x, y);
        EXPECT_NEAR(x, c.sceneX, 1e-3);
        EXPECT_NEAR(y, c.sceneY, 1e-3);
        obj.ScreenToLocal(c.sceneX, c.sceneY, lx, ly);
        EXPECT_NEAR(lx, c.localX, 1e-4);
        EXPECT_NEAR(ly, c.localY, 1e-4);
    }
}

// The parent is 100 wide, so the child's local (1, 0) lies 50 to the right of the parent. After
// the 90-degree turn, that offset of (50, 0) becomes (0, 50), giving (200, 350). The slider
// follows x only and keeps its y of 7.
TEST_F(BaseGameObjTest, AChildFollowsItsParentsMoveAndRotation) {
    RecordingObj *parent = Add("parent", 100, 100, 0, 0, 100, 50);
    RecordingObj *child = Add("child", 0, 0);
    RecordingObj *slider = Add("slider", 0, 7);
    ASSERT_TRUE(child->AttachTo(parent, true, false, false, false, 1, 0));  // at the parent's right edge
    slider->SetFollowXOnly(true);
    ASSERT_TRUE(slider->AttachTo(parent, false, false, false, false, 0, 1));
    EXPECT_FLOAT_EQ(child->GetX(), 150);
    parent->SetPos(200, 300);
    EXPECT_FLOAT_EQ(child->GetX(), 250);
    EXPECT_FLOAT_EQ(child->GetY(), 300);
    parent->SetRotation(90);
    EXPECT_NEAR(child->GetX(), 200, 1e-3);
    EXPECT_NEAR(child->GetY(), 350, 1e-3);
    EXPECT_FLOAT_EQ(child->GetRotation(), 90);
    // Follows in x only.
    parent->SetRotation(0);
    // Ten frames of 1 hundredth run the move to its end.
    parent->MoveTo(0, 0.05f, 400, 500);
    for (int i = 0; i < 10; ++i)
        parent->UpdateFrame(1);
    EXPECT_FLOAT_EQ(child->GetX(), 450);
    EXPECT_FLOAT_EQ(slider->GetX(), 400);
    EXPECT_FLOAT_EQ(slider->GetY(), 7);
    // Both calls report failure by returning false: attaching to the slider, and attaching to
    // nothing.
    EXPECT_FALSE(child->AttachTo(slider, false, false, false, false, 0, 0));
    EXPECT_FALSE(slider->AttachTo(nullptr, false, false, false, false, 0, 0));
}

// The boolean arguments choose what each child takes over. whole takes colour, visibility and
// mirroring. alphaOnly keeps its own RGB and takes only the parent's alpha. none keeps the default
// white, stays visible and follows no change. The children follow later changes to the parent as
// well as its state at attach time.
TEST_F(BaseGameObjTest, InheritedColourVisibilityAndMirroring) {
    RecordingObj parent(mScene, "parent");
    RecordingObj whole(mScene, "whole"), alphaOnly(mScene, "alpha only"), none(mScene, "none");
    parent.SetColor(Vesk::Color(10, 20, 30, 40));
    alphaOnly.SetColor(Vesk::Color(1, 2, 3, 4));
    alphaOnly.SetInheritAlphaOnly(true);
    ASSERT_TRUE(whole.AttachTo(&parent, false, true, true, false, 0, 0));
    ASSERT_TRUE(alphaOnly.AttachTo(&parent, false, false, true, false, 0, 0));
    ASSERT_TRUE(none.AttachTo(&parent, false, false, false, false, 0, 0));
    EXPECT_EQ(whole.GetColor(), Vesk::Color(10, 20, 30, 40));
    EXPECT_EQ(alphaOnly.GetColor(), Vesk::Color(1, 2, 3, 40));
    parent.SetColorRGBA(50, 60, 70, 80);
    parent.SetVisible(false);
    parent.SetMirror(true, false);
    EXPECT_EQ(whole.GetColor(), Vesk::Color(50, 60, 70, 80));
    EXPECT_EQ(alphaOnly.GetColor(), Vesk::Color(1, 2, 3, 80));
    EXPECT_EQ(none.GetColor(), Vesk::Color(255, 255, 255, 255));
    EXPECT_FALSE(whole.IsVisible());
    EXPECT_TRUE(whole.IsMirrorX());
    EXPECT_TRUE(none.IsVisible());
    whole.Detach();
    alphaOnly.Detach();
    none.Detach();
    // Each Detach removes the child from the parent's list, which ends up empty.
    EXPECT_TRUE(parent.GetChildren().empty());
}

// Parsing reads numbers in x, y pairs and accepts spaces after commas. Formatting writes four
// decimals, a comma inside a pair and ", " between pairs. With an odd count, only the complete
// pair is kept, the trailing 1 is dropped, and the error is logged as a message box.
TEST_F(BaseGameObjTest, HitPolygonText) {
    Vesk::BaseGameObj::Polygon polygon;
    Vesk::ParseHitPolygon(polygon, "0.5, -0.25,1,1");
    EXPECT_EQ(polygon, (Vesk::BaseGameObj::Polygon{{0.5f, -0.25f}, {1.0f, 1.0f}}));
    RecordingObj obj(mScene, "obj");
    obj.GetHitPolygon() = polygon;
    EXPECT_EQ(obj.FormatHitPolygon(), "0.5000,-0.2500, 1.0000,1.0000");

    Vesk::ParseHitPolygon(polygon, "0.5,0.5,1");
    EXPECT_EQ(polygon, (Vesk::BaseGameObj::Polygon{{0.5f, 0.5f}}));
    EXPECT_TRUE(LogHas(mDriver, "MessageBox: Err: Dizainer Poc!!! Prover Colisii"));
}

// With a 2x1 view the expected scales are width/4 and height/3, and the window's centre maps to
// itself. A shift of 8 window pixels is therefore 8 divided by the x scale in scene units.
TEST_F(BaseGameObjTest, ViewMapsSceneUnitsToTheWindow) {
    mScene->SetViewSize(2, 1);
    float x = 0, y = 0;
    mScene->SceneToScreen(mScene->GetRect().mWidth / 2.0f, mScene->GetRect().mHeight / 2.0f, false, x, y);
    EXPECT_FLOAT_EQ(x, mScene->GetRect().mWidth / 2.0f);  // the centre stays put
    EXPECT_FLOAT_EQ(mScene->GetViewScaleX(false), mScene->GetRect().mWidth / 4.0f);
    EXPECT_FLOAT_EQ(mScene->GetViewScaleY(false), mScene->GetRect().mHeight / 3.0f);
    mScene->ScreenToScene(false, x + 8, y, x, y);
    EXPECT_NEAR(x, mScene->GetRect().mWidth / 2.0f + 8 / mScene->GetViewScaleX(false), 1e-4);
}
