// The fade overlay: its hold and fade counted in frames, its levels as drawn over a white screen, the pause
// and play marks of the resume mode, and its end actions.
#include "objects/ShadowSceneWidget.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "SceneFixtures.h"
#include "app/EngineAppBase.h"
#include "app/WidgetManager.h"
#include "kit/KitWindow.h"
#include "media/Graphics.h"
#include "support/GameDriver.h"
#include "support/PixelCompare.h"

using namespace Vesk;

namespace {

int gCallbacks = 0;
void CountCallback() { ++gCallbacks; }

class ShadowSceneWidgetTest : public testing::Test {
protected:
    void SetUp() override {
        gCallbacks = 0;
        ASSERT_TRUE(mDriver.Start());
        mDriver.RunFrames(2);
    }

    // The widget drawn over a white screen, read back; 0xRRGGBB at (x, y).
    uint32_t Drawn(ShadowSceneWidget *widget, int x, int y) {
        Graphics g;
        g.SetColor(Color(255, 255, 255));
        g.FillRect(0, 0, Width(), Height());
        widget->Draw(g);
        std::vector<uint32_t> pixels;
        EXPECT_TRUE(mDriver.App().GetWindow()->readBackBuffer(pixels));
        return pixels.empty() ? 0 : pixels[size_t(y) * Width() + x] & 0xFFFFFF;
    }
    // White under a black veil of the level.
    static uint32_t Grey(int level) {
        const uint32_t c = uint32_t(255 - level);
        return c << 16 | c << 8 | c;
    }
    int Width() { return mDriver.App().GetWidth(); }
    int Height() { return mDriver.App().GetHeight(); }

    GameDriver mDriver;
};

TEST_F(ShadowSceneWidgetTest, FadingOutHoldsTenFramesDarkensOverSixtyAndEndsAtTheNext) {
    auto *widget = new ShadowSceneWidget(ShadowSceneWidget::kToBlack, nullptr, CountCallback, 600, 100);
    mDriver.RunFrames(10);
    EXPECT_TRUE(coloursNear(Drawn(widget, 5, 5), Grey(0), 1));
    mDriver.RunFrames(1);
    EXPECT_TRUE(coloursNear(Drawn(widget, 5, 5), Grey(10 * 255 / 600), 1));
    mDriver.RunFrames(29);
    EXPECT_TRUE(coloursNear(Drawn(widget, 5, 5), Grey(300 * 255 / 600), 1));
    mDriver.RunFrames(30);
    EXPECT_TRUE(coloursNear(Drawn(widget, Width() - 1, Height() - 1), Grey(255), 1));
    EXPECT_EQ(gCallbacks, 0);
    EXPECT_TRUE(mDriver.App().GetWidgetManager()->HasWidget(widget));
    mDriver.RunFrames(1);  // the widget is gone from here on
    EXPECT_EQ(gCallbacks, 1);
    mDriver.RunFrames(20);
    EXPECT_EQ(gCallbacks, 1);
}

TEST_F(ShadowSceneWidgetTest, FadingInStartsBlackAndCallsNoCallback) {
    auto *widget = new ShadowSceneWidget(ShadowSceneWidget::kFromBlack, nullptr, CountCallback, 600, 100);
    EXPECT_TRUE(coloursNear(Drawn(widget, 5, 5), Grey(255), 1));
    mDriver.RunFrames(40);
    EXPECT_TRUE(coloursNear(Drawn(widget, 5, 5), Grey(255 - 300 * 255 / 600), 1));
    mDriver.RunFrames(30);
    EXPECT_TRUE(coloursNear(Drawn(widget, 5, 5), Grey(0), 1));
    mDriver.RunFrames(5);
    EXPECT_EQ(gCallbacks, 0);
}

TEST_F(ShadowSceneWidgetTest, ResumingShowsPauseBarsThenAPlayMarkAsTheVeilClears) {
    auto *widget = new ShadowSceneWidget(ShadowSceneWidget::kResume, nullptr, nullptr, 400, 100);
    const int w = Width(), h = Height();
    // During the hold: the veil at 200, two bars of 50 x 150 pixels 20 apart, at half their level.
    const uint32_t veil = Grey(200);
    const int bar = 55 + (200 - 55) * 100 / 255;
    const uint32_t barColour = uint32_t(bar) << 16 | uint32_t(bar) << 8 | uint32_t(bar);
    struct Case {
        int x, y;
        uint32_t expected;
    };
    const Case cases[] = {
        {w / 2 - 60, h / 2 - 75, barColour}, {w / 2 - 11, h / 2 + 74, barColour}, {w / 2 - 61, h / 2, veil},
        {w / 2 - 10, h / 2, veil},           {w / 2, h / 2, veil},               {w / 2 + 10, h / 2, barColour},
        {w / 2 + 59, h / 2 - 75, barColour}, {w / 2 + 60, h / 2, veil},          {w / 2 + 30, h / 2 - 76, veil},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.x - w / 2 << ", " << c.y - h / 2);
        EXPECT_TRUE(coloursNear(Drawn(widget, c.x, c.y), c.expected, 2));
    }
    // 100 ms into the fade (level 137) a white play mark has grown to 131 pixels: from 75 left of the centre to
    // its tip 86 right of it, 65 up and down at its base.
    mDriver.RunFrames(10 + 10);
    const int level = 200 - 100 * 255 / 400;
    const int mark = 255 - level + (255 - (255 - level)) * level / 255;
    const uint32_t markColour = uint32_t(mark) << 16 | uint32_t(mark) << 8 | uint32_t(mark);
    const Case playCases[] = {
        {5, 5, Grey(level)},
        {w / 2, h / 2, markColour},
        {w / 2 - 73, h / 2 - 60, markColour},
        {w / 2 - 77, h / 2, Grey(level)},
        {w / 2 + 84, h / 2, markColour},
        {w / 2 + 90, h / 2, Grey(level)},
        {w / 2, h / 2 - 60, Grey(level)},
    };
    for (const Case &c : playCases) {
        SCOPED_TRACE(testing::Message() << c.x - w / 2 << ", " << c.y - h / 2);
        EXPECT_TRUE(coloursNear(Drawn(widget, c.x, c.y), c.expected, 2));
    }
    // Clear from 400 x 200 / 255 ms on: 310 ms is not yet, 320 ms is.
    mDriver.RunFrames(21);
    EXPECT_TRUE(coloursNear(Drawn(widget, 5, 5), Grey(200 - 310 * 255 / 400), 0));
    mDriver.RunFrames(1);
    EXPECT_TRUE(coloursNear(Drawn(widget, 5, 5), 0xFFFFFF, 0));
    mDriver.RunFrames(10);  // to its end, when it deletes itself
}

TEST(ShadowSceneWidgetSceneTest, FadingOutASceneClosesItOnceTheFadeIsDone) {
    SceneDriver driver;
    driver.Run<SceneFixtures::RecordingScene>(SceneDriver::kInApp);
    new ShadowSceneWidget(ShadowSceneWidget::kToBlack, &driver.Scene(), nullptr, 600, 100);
    driver.Seconds(0.65f);
    EXPECT_FALSE(driver.SceneClosed());
    EXPECT_FALSE(driver.Scene().IsClosing());
    driver.Seconds(0.1f);
    EXPECT_TRUE(driver.SceneClosed());
}

}  // namespace
