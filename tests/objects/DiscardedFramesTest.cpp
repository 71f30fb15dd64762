// Frames the driver runs without drawing into the window: their work goes on (a video keeps playing, as its
// drawing advances it), the window stays untouched, and the frame drawn at the end looks as if none was skipped.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "InterfaceFixture.h"
#include "app/EngineAppBase.h"
#include "core/Strings.h"
#include "kit/KitWindow.h"
#include "media/Graphics.h"
#include "objects/VeskMovieWidget.h"
#include "support/SceneDriver.h"
#include "support/TestFiles.h"

using namespace Vesk;

namespace {

// The frame presented after `frames` frames of a video that changes colour every 100 ms, as PNG bytes;
// `discard`: all frames but the saved one drop their drawing.
std::string PictureAfter(int frames, bool discard) {
    SceneDriver driver;
    InterfaceFixture::RecordingServices services;
    GameDriver &game = driver.Game();
    InterfaceFixture::AddInterfaceResources(game);
    game.RunFrames(2);
    const std::string path = InterfaceFixture::WriteVideo(game, "clip.ogv", 32, 24, 20,
                                                          {0xC02020, 0x20B020, 0x2020C0, 0xC0C020});
    std::vector<SubtitleEntry> noSubtitles;
    auto *widget = new VeskMovieWidget(&game.App(), WidenString(path), -1, noSubtitles, nullptr, 600, 600, 100, false, "NULL");
    if (discard)
        game.RunFrames(frames, 10, false);
    for (int i = 0; !discard && i < frames; ++i)
        game.RunFrames(1);
    const TestFiles::TempDir folder;
    EXPECT_TRUE(game.RunFrameAndSave(folder.path() + "frame.png"));
    // A playing widget deletes itself once closed.
    widget->Skip();
    game.RunFrames(80);
    return TestFiles::readFile(folder.path() + "frame.png");
}

TEST(DiscardedFramesTest, TheFrameDrawnAfterwardsShowsWhatDrawingEveryFrameShows) {
    for (int frames : {30, 95}) {
        SCOPED_TRACE(frames);
        const std::string drawn = PictureAfter(frames, false);
        ASSERT_FALSE(drawn.empty());
        EXPECT_TRUE(PictureAfter(frames, true) == drawn);
    }
}

TEST(DiscardedFramesTest, DrawingIntoTheWindowIsDroppedOnlyWhileDiscarding) {
    SceneDriver driver;
    GameDriver &game = driver.Game();
    game.RunFrames(1);
    KitWindow *window = game.App().GetWindow();
    const auto centre = [&] {
        Graphics g;
        g.SetColor(Color(255, 255, 255));
        // A fill and a line: the window's two ways of drawing.
        g.FillRect(0, 0, 100, 100);
        g.DrawLine(0, 50, 100, 50);
        std::vector<uint32_t> pixels;
        EXPECT_TRUE(window->readBackBuffer(pixels));
        return pixels.empty() ? 0u : pixels[size_t(50) * size_t(window->getWidth()) + 50] & 0xFFFFFFu;
    };
    game.DiscardDrawing(true);
    EXPECT_EQ(centre(), 0u);
    game.DiscardDrawing(false);
    EXPECT_EQ(centre(), 0xFFFFFFu);
    // Left off after a stretch, for what a test draws itself.
    game.RunFrames(3);
    EXPECT_EQ(centre(), 0xFFFFFFu);
}

}  // namespace
