// The movie widget: where a video is drawn for its shape and the window's, subtitles fading in and out with
// their stream started once, fonts at hand before the first draw, the skip corner and its time, the end of a
// video, and the game's arrow cursor.
#include "objects/VeskMovieWidget.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "InterfaceFixture.h"
#include "app/EngineAppBase.h"
#include "app/WidgetManager.h"
#include "core/Strings.h"
#include "kit/KitWindow.h"
#include "media/Graphics.h"
#include "media/ResourceManager.h"
#include "objects/MovieWidget.h"
#include "objects/VeskMovieWidget_Callbacks.h"
#include "support/PixelCompare.h"
#include "support/SceneDriver.h"

using namespace Vesk;

namespace {

class Callbacks : public VeskMovieWidget_Callbacks {
public:
    // The callbacks only count calls, so tests can check that the end and the close each happen
    // exactly once.
    void OnMovieEnd() override { ++mEnds; }
    void OnMovieClose() override { ++mCloses; }
    int mEnds = 0, mCloses = 0;
};

class VeskMovieWidgetTest : public testing::Test {
protected:
    void SetUp() override {
        InterfaceFixture::AddInterfaceResources(mDriver.Game());
        // TT_SKIP supplies the text of the skip hint drawn in the corner.
        mServices.mStrings[L"TT_SKIP"] = L"Skip";
        mDriver.Game().RunFrames(2);
    }
    // A widget still playing closes and deletes itself.
    void TearDown() override {
        // The widget list is copied first, because the widgets remove themselves from the manager
        // during the frames that follow.
        const Widget::WidgetList widgets = App().GetWidgetManager()->GetWidgets();
        for (Widget *widget : widgets)
            if (auto *movie = dynamic_cast<VeskMovieWidget *>(widget))
                movie->Skip();
        // A frame is 10 ms here, so 80 frames outlast the 600 ms fade-out after which a skipped
        // widget deletes itself.
        mDriver.Game().RunFrames(80);
    }

    // A widget on a video of that shape that ends after `frames` tenths of a second, fading in and out over
    // 600 ms.
    VeskMovieWidget *Make(int videoWidth, int videoHeight, std::vector<SubtitleEntry> subtitles = {},
                          float endDelay = 100, int frames = 4) {
        const std::string path =
            InterfaceFixture::WriteVideo(mDriver.Game(), "clip.ogv", videoWidth, videoHeight, frames);
        return new VeskMovieWidget(&App(), WidenString(path), -1, subtitles, &mCallbacks, 600, 600, endDelay, false,
                                   "NULL");
    }
    EngineAppBase &App() { return mDriver.Game().App(); }
    bool Managed(Widget *widget) { return App().GetWidgetManager()->HasWidget(widget); }

    SceneDriver mDriver;
    InterfaceFixture::RecordingServices mServices;
    Callbacks mCallbacks;
};

TEST_F(VeskMovieWidgetTest, TheVideoIsLetterBoxedToItsShape) {
    struct Case {
        const char *mName;
        int mVideoWidth, mVideoHeight, mWidth, mHeight;
        Rect mExpected;
    } cases[] = {
        {"4:3 in a wide widget", 32, 24, 1280, 720, Rect(160, 0, 960, 720)},
        {"16:9 in a 4:3 widget", 64, 36, 800, 600, Rect(0, 75, 800, 450)},
        {"the shape of the widget", 40, 30, 800, 600, Rect(0, 0, 800, 600)},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.mName);
        VeskMovieWidget *widget = Make(c.mVideoWidth, c.mVideoHeight);
        mDriver.Game().RunFrames(1);
        widget->Resize(0, 0, c.mWidth, c.mHeight);
        const Rect &box = widget->GetLetterbox();
        EXPECT_EQ(box.mX, c.mExpected.mX);
        EXPECT_EQ(box.mY, c.mExpected.mY);
        EXPECT_EQ(box.mWidth, c.mExpected.mWidth);
        EXPECT_EQ(box.mHeight, c.mExpected.mHeight);
        widget->Skip();
        // The widget is skipped and given time to fade out, so each case starts with no movie on
        // screen.
        mDriver.Game().RunFrames(80);
        EXPECT_FALSE(Managed(widget));
    }
}

TEST_F(VeskMovieWidgetTest, WideScreenFillsTheWholeWidget) {
    for (bool wide : {false, true}) {
        SCOPED_TRACE(wide ? "wide screen" : "letter box");
        // Square: the letter box leaves 100 pixels black on either side of the 800 x 600 window.
        VeskMovieWidget *widget = Make(32, 32, {}, 100, 20);
        if (wide)
            widget->SetWideScreen();
        mDriver.Game().RunFrames(70);  // past the fade-in
        Graphics g;
        widget->Draw(g);
        std::vector<uint32_t> pixels;
        ASSERT_TRUE(App().GetWindow()->readBackBuffer(pixels));
        // The alpha byte is masked off so only the colour is compared; column 50 is inside the
        // left bar and column 400 inside the picture.
        const uint32_t side = pixels[size_t(300) * size_t(App().GetWidth()) + 50] & 0xFFFFFF;
        const uint32_t middle = pixels[size_t(300) * size_t(App().GetWidth()) + 400] & 0xFFFFFF;
        EXPECT_FALSE(coloursNear(middle, 0x000000, 40));
        // The side is checked against black with a tighter tolerance than the middle, because it
        // must be a true letter-box bar when wide screen is off.
        EXPECT_EQ(bool(coloursNear(side, 0x000000, 12)), !wide);
        widget->Skip();
        mDriver.Game().RunFrames(80);
    }
}

TEST_F(VeskMovieWidgetTest, ASubtitleFadesInAndOutAndStartsItsStreamOnce) {
    SubtitleEntry line;
    line.mStreamId = 7;
    line.mStart = 1000;
    line.mEnd = 3000;
    line.mText = L"Rome, at night";
    VeskMovieWidget *widget = Make(32, 24, {line});
    // -2 marks a 10-ms slot no frame landed on, which tells it apart from the -1 the widget gives
    // while no subtitle shows.
    std::vector<int> alphaAt(320, -2);  // by elapsed time in 10-ms steps
    int streamStartedAt = -1;
    for (int step = 1; step < 320; ++step) {
        mDriver.Game().RunFrames(1);
        // The elapsed milliseconds are rounded to the nearest 10-ms slot, so 1012 ms fills slot
        // 101.
        const int at = int(widget->GetElapsed() / 10 + 0.5f);
        if (at < 320)
            alphaAt[size_t(at)] = widget->GetSubtitleAlpha();
        // Only the first step at which the stream's single play appears is recorded.
        if (streamStartedAt < 0 && mServices.Count("play 7 at sound volume") == 1)
            streamStartedAt = at;
    }
    EXPECT_EQ(mServices.Count("play 7 at sound volume"), 1);
    // The stream starts on the first frame past the subtitle's 1000 ms start, in slot 101.
    EXPECT_EQ(streamStartedAt, 101);
    EXPECT_EQ(alphaAt[100], -1);
    // Alpha is half-way at 1100 ms and full by 1200 ms, then half-way again at 2900 ms before the
    // 3000 ms end, so the subtitle fades over about 200 ms at each end.
    EXPECT_NEAR(alphaAt[110], 127, 2);
    for (int at : {120, 200, 280})
        EXPECT_EQ(alphaAt[size_t(at)], 255) << at;
    EXPECT_NEAR(alphaAt[290], 127, 2);
}

// Fonts come from the files while the widget is made: with the manifest gone by its first draw, the subtitle
// and the skip hint are still written.
TEST_F(VeskMovieWidgetTest, TheFontsAreAtHandBeforeTheFirstDraw) {
    SubtitleEntry line;
    line.mStart = 100;
    line.mEnd = 3000;
    line.mText = L"Rome, at night";
    VeskMovieWidget *widget = Make(32, 24, {line}, 100, 20);
    // The interface group is removed after the widget was made, so any font it still needs at draw
    // time would have to be loaded already.
    App().GetResourceManager()->RemoveGroup(L"Interface");
    mDriver.Game().RunFrames(70);  // past the fade-in and the subtitle's own
    Graphics g;
    widget->Draw(g);
    std::vector<uint32_t> pixels;
    ASSERT_TRUE(App().GetWindow()->readBackBuffer(pixels));
    const int width = App().GetWidth(), height = App().GetHeight();
    // A near-white pixel in the rows of each text; the video under them is red or green.
    const auto written = [&](int top, int bottom) {
        // A pixel counts as written text when all three colour channels are above 0xC0, anywhere
        // in rows top up to bottom.
        return std::any_of(pixels.begin() + top * width, pixels.begin() + bottom * width, [](uint32_t pixel) {
            return (pixel & 0xFF) > 0xC0 && (pixel >> 8 & 0xFF) > 0xC0 && (pixel >> 16 & 0xFF) > 0xC0;
        });
    };
    // The subtitle row sits at 529 in a 600-high layout and is scaled to the window height; the
    // skip hint is looked for in the bottom 40 rows.
    EXPECT_TRUE(written(height * 529 / 600, height * 529 / 600 + 20)) << "subtitle";
    EXPECT_TRUE(written(height - 40, height)) << "skip hint";
}

TEST_F(VeskMovieWidgetTest, AClickInTheSkipCornerAfterTheSkipTimeClosesTheVideo) {
    struct Case {
        const char *mName;
        bool mCornerOnTop;
        int mX, mY;
        float mSkipFrom;  // ms
        bool mCloses;
    } cases[] = {
        {"bottom right", false, 790, 590, 0, true},
        {"before the skip time", false, 790, 590, 1000, false},
        {"outside the corner", false, 500, 590, 0, false},
        {"top right, corner on top", true, 790, 10, 0, true},
        {"bottom right, corner on top", true, 790, 590, 0, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.mName);
        // The counters are reset for each case, since every case ends one widget.
        mCallbacks = Callbacks();
        VeskMovieWidget *widget = Make(32, 24);
        // mSkipFrom is in ms, and the click comes after 20 frames, that is 200 ms, so a skip time
        // of 1000 ms is not yet reached.
        widget->mSkipFrom = c.mSkipFrom;
        widget->mSkipCornerOnTop = c.mCornerOnTop;
        mDriver.Game().RunFrames(20);
        mDriver.Game().MouseDown(c.mX, c.mY);
        mDriver.Game().MouseUp(c.mX, c.mY);
        mDriver.Game().RunFrames(1);
        EXPECT_EQ(mCallbacks.mCloses, c.mCloses ? 1 : 0);
        EXPECT_EQ(widget->IsClosing(), c.mCloses);
        if (!c.mCloses) {
            // Widgets the click did not close are skipped here, so the timing checks below hold
            // for every case; the close that Skip reports is not counted.
            widget->Skip();
            mCallbacks.mCloses = 0;
        }
        // The end callback comes between 560 and 650 ms after the close, which matches the 600 ms
        // fade-out.
        mDriver.Game().RunFrames(55);
        EXPECT_EQ(mCallbacks.mEnds, 0);
        mDriver.Game().RunFrames(10);
        EXPECT_EQ(mCallbacks.mEnds, 1);
        EXPECT_FALSE(Managed(widget));
    }
}

TEST_F(VeskMovieWidgetTest, TheEndOfTheVideoClosesAfterTheEndDelay) {
    VeskMovieWidget *widget = Make(32, 24, {}, 0.5f);
    // With the 0.4 s video and this end delay, the close comes between frames 80 and 110; then the
    // fade-out runs to the end callback, and the close is still counted only once.
    mDriver.Game().RunFrames(80);
    EXPECT_EQ(mCallbacks.mCloses, 0);
    mDriver.Game().RunFrames(30);
    EXPECT_EQ(mCallbacks.mCloses, 1);
    EXPECT_TRUE(widget->IsClosing());
    mDriver.Game().RunFrames(70);
    EXPECT_EQ(mCallbacks.mEnds, 1);
    EXPECT_EQ(mCallbacks.mCloses, 1);
    EXPECT_FALSE(Managed(widget));
}

TEST_F(VeskMovieWidgetTest, TheGamesMovieWidgetShowsTheArrowByTheCursorRules) {
    std::vector<SubtitleEntry> none;
    const std::string path = InterfaceFixture::WriteVideo(mDriver.Game(), "clip.ogv", 32, 24, 4);
    // The game's MovieWidget is made with zero fade times, so five frames after Skip are enough
    // for it to be gone.
    auto *widget = new MovieWidget(&App(), WidenString(path), -1, none, &mCallbacks, 0, 0, 0, false);
    mDriver.Game().RunFrames(2);
    EXPECT_GE(mServices.Count("cursor ANIM_CURSOR_ARROW"), 1);
    widget->Skip();
    mDriver.Game().RunFrames(5);
    EXPECT_FALSE(Managed(widget));
}

}  // namespace
