// What the application base puts on screen around the widgets: the fade, the screen capture, cursor images,
// screenshots and the debug keys, read back from presented frames.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "app/EngineAppBase.h"
#include "app/ScreenFadeListener.h"
#include "app/Widget.h"
#include "app/WidgetManager.h"
#include "core/Color.h"
#include "core/Folders.h"
#include "core/Strings.h"
#include "kit/KitImage.h"
#include "kit/KitMiscTools.h"
#include "media/EngineImage.h"
#include "media/Graphics.h"
#include "support/GameDriver.h"
#include "support/KeyRecorder.h"

namespace {

// Frame checks decoded images against this width, and the pixel indices below assume this size.
constexpr int kWidth = 800;
constexpr int kHeight = 600;

// Fills the screen white, every frame.
class WhiteScreen : public Vesk::Widget {
public:
    WhiteScreen() { Resize(0, 0, kWidth, kHeight); }
    // Marked dirty every frame, so the widget is redrawn under each effect.
    void UpdateFrame(float) override { MarkDirty(); }
    void Draw(Vesk::Graphics &g) override {
        g.SetColor(Vesk::Color(255, 255, 255));
        g.FillRect(0, 0, mWidth, mHeight);
    }
};

// Counts the ends of fades, as the application hears of them and as a listener does.
class FadeApp : public Vesk::EngineAppBase, public Vesk::ScreenFadeListener {
public:
    void OnScreenFadeInEnd() override { mEnds += "app in, "; }
    void OnScreenFadeOutEnd() override { mEnds += "app out, "; }
    std::string mEnds;
};

class FadeListener : public Vesk::ScreenFadeListener {
public:
    explicit FadeListener(std::string &ends) : mEnds(ends) {}
    void OnScreenFadeInEnd() override { mEnds += "listener in, "; }
    void OnScreenFadeOutEnd() override { mEnds += "listener out, "; }
    std::string &mEnds;
};

class ScreenEffectsTest : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(mDriver.Start());
        mDriver.App().GetWidgetManager()->AddWidget(&mWhite);
        // The first two frames only take the time, so ticks run from the third frame on.
        mDriver.RunFrames(3);
    }
    // mWhite is a member of the fixture and is only removed from the manager, not deleted.
    void TearDown() override { mDriver.App().GetWidgetManager()->RemoveWidget(&mWhite); }

    FadeApp &App() { return mDriver.App<FadeApp>(); }
    std::string ScreenshotFolder() {
        return Vesk::NarrowString(Vesk::GetDesktopFolder() + App().GetFolderName() + L"_screenshots/");
    }

    // The next frame as presented, 0xRRGGBB by pixel; empty when it could not be saved.
    std::vector<uint32_t> Frame() {
        // Runs one frame to capture it, so each call also advances the application by a frame.
        const std::string path = mFolder.file("frame.png");
        std::vector<uint32_t> pixels;
        KitImage image;
        const std::string bytes = mDriver.RunFrameAndSave(path) ? TestFiles::readFile(path) : std::string();
        if (!image.decode(path, (const unsigned char *)bytes.data(), bytes.size()) || image.getWidth() != kWidth)
            return pixels;
        for (int i = 0; i < kWidth * kHeight; ++i)
            pixels.push_back(image.getPixels()[i] & 0xFFFFFF);
        return pixels;
    }
    // The grey level of the frame's centre, -1 when it is not grey.
    int CentreGrey() {
        const std::vector<uint32_t> frame = Frame();
        if (frame.empty())
            return -1;
        // The centre pixel, index 300 * 800 + 400.
        const uint32_t pixel = frame[kHeight / 2 * kWidth + kWidth / 2];
        const int grey = int(pixel & 0xFF);
        // A pixel is grey when all three channels are equal, for example 0x808080 = 128 *
        // 0x010101.
        return pixel == uint32_t(grey * 0x010101) ? grey : -1;
    }

    GameDriver mDriver{[] { return std::make_unique<FadeApp>(); }};
    WhiteScreen mWhite;
    TestFiles::TempDir mFolder;
};

TEST_F(ScreenEffectsTest, AFadeOutDarkensTheScreenAndAFadeInClearsIt) {
    std::string ends;
    FadeListener listener(ends);
    struct Step {
        const char *name;
        int framesBefore;  // of 10 ms, before the saved frame
        int grey;
        const char *ends;
    };
    // A fade of 0.5 s moves the level by 0.02 a 10-ms frame; a fade-out waits 0.1 s before it starts.
    App().ScreenFadeOut(0.5f, &listener);
    // framesBefore counts from the previous saved frame, which itself ran one frame.
    const Step fadeOut[] = {
        {"still clear after 0.09 s", 9, 255, ""},
        {"half dark after 0.25 s", 25, 130, ""},
        {"dark, and over", 30, 0, "app out, listener out, "},
    };
    const Step fadeIn[] = {
        {"dark at first", 0, 0, ""},
        {"half clear after 0.25 s", 24, 127, ""},
        {"clear, and over", 30, 255, "app in, listener in, "},
    };
    // The fade-in starts once the fade-out has ended.
    for (const auto *steps : {fadeOut, fadeIn}) {
        if (steps == fadeIn)
            App().ScreenFadeIn(0.5f, &listener);
        for (int i = 0; i < 3; ++i) {
            const Step &step = steps[i];
            SCOPED_TRACE(step.name);
            ends.clear();
            App().mEnds.clear();
            mDriver.RunFrames(step.framesBefore);
            // A tolerance of 3 allows for rounding in the blend.
            EXPECT_NEAR(CentreGrey(), step.grey, 3);
            EXPECT_EQ(App().mEnds + ends, step.ends);
        }
    }
}

TEST_F(ScreenEffectsTest, AFadeStartedDuringTheOtherEndsTheOtherFirst) {
    std::string ends;
    FadeListener first(ends), second(ends);
    // After 10 frames the fade-in is still running.
    App().ScreenFadeIn(0.5f, &first);
    mDriver.RunFrames(10);
    // Starting the fade-out ends the fade-in at once; the app and the fade-in's listener hear of
    // it before any frame runs.
    App().ScreenFadeOut(0.5f, &second);
    EXPECT_EQ(App().mEnds + ends, "app in, listener in, ");
    // The fade-out begins a tenth of a second later, so the screen is clear meanwhile.
    EXPECT_EQ(CentreGrey(), 255);
    mDriver.RunFrames(70);
    App().mEnds.clear();
    // With a null listener, only the application hears the end.
    App().ScreenFadeIn(0.5f, nullptr);
    mDriver.RunFrames(70);
    EXPECT_EQ(App().mEnds, "app in, ");
}

TEST_F(ScreenEffectsTest, ACaptureOfTheScreenIsShownOverLaterFramesAtHalfOpacity) {
    // The capture is white; with the widget hidden, the centre reads about 128 (plus or minus 1).
    App().CaptureScreen(0);
    mWhite.SetVisible(false);
    EXPECT_NEAR(CentreGrey(), 128, 1);
}

TEST_F(ScreenEffectsTest, CursorImagesAreDrawnCentredOnTheMouseWhenCustomCursorsAreOn) {
    Vesk::EngineImage red;
    // 0xFFFF0000 is opaque red in the ARGB order SetBits is given here.
    const std::vector<uint32_t> pixels(16 * 16, 0xFFFF0000u);
    red.SetBits(pixels.data(), 16, 16);
    App().SetCursorImage(3, &red);
    struct Case {
        const char *name;
        int cursor;
        bool custom;
        uint32_t corner;  // the mouse stays at (0, 0) headless
    };
    const Case cases[] = {
        {"an image, custom cursors on", 3, true, 0xFF0000},
        {"an image, custom cursors off", 3, false, 0xFFFFFF},
        {"no image for the index", 4, true, 0xFFFFFF},
        {"an index beyond the last keeps the one before", 13, true, 0xFFFFFF},
        {"a negative index keeps the one before", -1, true, 0xFFFFFF},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        App().EnableCustomCursors(c.custom);
        App().SetCursor(c.cursor);
        // An index outside 0..kMaxCursor is ignored, so the cursor stays at 4, set by the case
        // before.
        const bool known = c.cursor >= 0 && c.cursor <= Vesk::EngineAppBase::kMaxCursor;
        EXPECT_EQ(App().GetCursor(), known ? c.cursor : 4);
        const std::vector<uint32_t> frame = Frame();
        ASSERT_FALSE(frame.empty());
        // The 16 x 16 image is centred on (0, 0), so (2, 2) lies inside it and (20, 20) does not.
        EXPECT_EQ(frame[2 * kWidth + 2], c.corner);
        EXPECT_EQ(frame[20 * kWidth + 20], 0xFFFFFFu);
    }
    App().SetCursorImage(3, nullptr);
}

TEST_F(ScreenEffectsTest, ScreenshotsAreNumberedAfterTheHighestOnTheDesktop) {
    const std::string folder = ScreenshotFolder();
    // Only imageN.png names count. The highest is 7, so image8.png comes next; image.png,
    // image12.jpg and shot30.png are passed over.
    for (const char *name : {"image0.png", "image7.png", "image.png", "image12.jpg", "shot30.png"})
        ASSERT_TRUE(TestFiles::writeFile(folder + name, "x"));
    App().TakeScreenshot();
    EXPECT_FALSE(KitMiscTools::fileExists(folder + "image8.png")) << "written when the frame is presented";
    mDriver.RunFrames(1);
    KitImage shot;
    const std::string bytes = TestFiles::readFile(folder + "image8.png");
    ASSERT_TRUE(shot.decode("image8.png", (const unsigned char *)bytes.data(), bytes.size()));
    EXPECT_EQ(shot.getPixels()[0] & 0xFFFFFF, 0xFFFFFFu);
}

TEST_F(ScreenEffectsTest, DebugKeysWorkWhileThePerformanceDisplayIsOn) {
    KeyRecorder recorder;
    App().GetWidgetManager()->AddInputFilter(&recorder);
    const std::string shots = ScreenshotFolder();
    struct Case {
        const char *name;
        bool perf;
        std::vector<int> keys;  // pressed and released in turn, Ctrl held around them when asked
        bool ctrl;
        int speed;
        const char *passedOn;  // to the widgets
        const char *shot;      // written by the frame, or null
    };
    // F11 is the eleventh function key after KIT_VK_F1.
    const int kF11 = KIT_VK_F1 + 10;
    // Speed carries over between cases. Four Ctrl+Page Up presses double 100 to 200, 400, then
    // 800, and 800 holds; five Ctrl+Page Down presses halve it to 50. With Ctrl held, only Ctrl
    // (8) reaches the widgets.
    const Case cases[] = {
        {"off: keys go to the widgets", false, {KIT_VK_PRIOR, kF11}, false, 100, "98 20 ", nullptr},
        {"Ctrl+Page Up doubles the speed up to 800", true, {KIT_VK_PRIOR, KIT_VK_PRIOR, KIT_VK_PRIOR, KIT_VK_PRIOR}, true,
         800, "8 ", nullptr},
        {"Ctrl+Page Down halves it down to 50", true, {KIT_VK_NEXT, KIT_VK_NEXT, KIT_VK_NEXT, KIT_VK_NEXT, KIT_VK_NEXT}, true, 50,
         "8 ", nullptr},
        {"Page Up alone takes a screenshot and passes the key on", true, {KIT_VK_PRIOR}, false, 50, "98 ", "image0.png"},
        {"F11 likewise", true, {kF11}, false, 50, "20 ", "image1.png"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        App().ShowPerf(c.perf);
        recorder.mKeys.clear();
        if (c.ctrl)
            mDriver.KeyDown(KIT_VK_L_CONTROL);
        for (int key : c.keys) {
            mDriver.KeyDown(key);
            mDriver.KeyUp(key);
        }
        if (c.ctrl)
            mDriver.KeyUp(KIT_VK_L_CONTROL);
        mDriver.RunFrames(1);
        EXPECT_EQ(App().GetSpeed(), c.speed);
        EXPECT_EQ(recorder.mKeys, c.passedOn);
        if (c.shot) {
            EXPECT_TRUE(KitMiscTools::fileExists(shots + c.shot));
        }
    }
    App().GetWidgetManager()->RemoveInputFilter(&recorder);
}

TEST_F(ScreenEffectsTest, DebugOverlaysAndTheScreenRenderTarget) {
    App().ShowPerf(true);
    // Counts the pixels that are not white in the rectangle from x = 0 to right and from top to
    // bottom.
    const auto darkened = [](const std::vector<uint32_t> &frame, int top, int bottom, int right) {
        int count = 0;
        for (int y = top; y < bottom; ++y)
            for (int x = 0; x < right; ++x)
                count += frame[size_t(y) * kWidth + x] != 0xFFFFFFu;
        return count;
    };
    struct Case {
        const char *name;
        int key;
        bool bottomLeft;  // the information block
        bool topLeft;
        bool bottomRight;  // the rate meters
    };
    // F1 steps the information block from the bottom to the top and then off. F3 toggles the
    // meters, and F8 and F9 move drawing onto and off the screen render target.
    const Case cases[] = {
        {"F1: information at the bottom", KIT_VK_F1, true, false, false},
        {"F1 again: at the top", KIT_VK_F1, false, true, false},
        {"F3: the rate meters", KIT_VK_F1 + 2, false, true, true},
        {"F1 and F3 again: nothing", KIT_VK_F1, false, false, true},
        {"F8: through the screen render target", KIT_VK_F1 + 7, false, false, true},
        {"F9: back to the window", KIT_VK_F1 + 8, false, false, true},
        {"F3 off", KIT_VK_F1 + 2, false, false, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Only the press is sent; Frame runs the frame that handles it.
        mDriver.KeyDown(c.key);
        const std::vector<uint32_t> frame = Frame();
        ASSERT_FALSE(frame.empty());
        EXPECT_EQ(darkened(frame, kHeight - 40, kHeight, 40) > 0, c.bottomLeft);
        EXPECT_EQ(darkened(frame, 0, 40, 40) > 0, c.topLeft);
        // The last pixel, bottom right, is black while the rate meters are shown.
        EXPECT_EQ(frame[size_t(kHeight) * kWidth - 1] == 0, c.bottomRight);
        // The centre stays white in every state, including through the render target.
        EXPECT_EQ(frame[size_t(kHeight / 2) * kWidth + kWidth / 2], 0xFFFFFFu);
    }
}

}  // namespace
