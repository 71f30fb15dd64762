// Plays small Theora videos that the tests encode as images drawn through Graphics, headless, on a clock the
// tests drive.
#include "media/EngineMovie.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "MediaFixtures.h"
#include "core/Strings.h"
#include "encoders/TheoraWriter.h"
#include "media/Graphics.h"
#include "support/HeadlessWindow.h"
#include "support/LogCapture.h"
#include "support/PixelCompare.h"
#include "support/PlaybackTest.h"
#include "support/TestFiles.h"

using namespace Vesk;

namespace {

// Twice the video's size, so offset and stretched draws leave background on every side.
const int kScreenWidth = 64;
const int kScreenHeight = 48;
// The video: 32 x 24 at 10 frames a second, so frame i is due at i x 100 ms, one flat colour per frame.
const int kWidth = 32;
const int kHeight = 24;
// These have no alpha byte, because they are compared with read-back pixels as three-byte colours.
const uint32_t kColours[] = {0xC02020, 0x20B020, 0x3030C8, 0xD0C040};
const int kFrames = 4;
// The background as a pixel value for the checks and as a Color for the fill; the two must stay
// the same colour.
const uint32_t kBackground = 0x000000;
const Color kBackgroundColor(0, 0, 0);
const int kTolerance = 12;  // per component, for the codec and the conversions

// One frame's pixels, row by row, all in one colour.
std::vector<uint32_t> flat(uint32_t colour) { return std::vector<uint32_t>(size_t(kWidth) * kHeight, colour); }

// Encodes the frames at the video size and returns the finished file contents, which the tests
// then write to disk.
std::string encode(const std::vector<std::vector<uint32_t>> &frames) {
    TheoraWriter::Format format;
    format.width = kWidth;
    format.height = kHeight;
    TheoraWriter writer(format);
    EXPECT_TRUE(writer.isReady());
    for (const auto &frame : frames)
        writer.addFrame(frame);
    return writer.finish();
}

// The four colour frames, in order, as one video.
std::string colourVideo() {
    std::vector<std::vector<uint32_t>> frames;
    for (uint32_t colour : kColours)
        frames.push_back(flat(colour));
    return encode(frames);
}

// Mixes the low three bytes channel by channel, `share` of a plus the rest of b, rounded; red 0xC0
// against 0 at 128/255 gives 96.
uint32_t mix(uint32_t a, uint32_t b, double share) {
    uint32_t mixed = 0;
    for (int shift = 0; shift < 24; shift += 8)
        mixed |= uint32_t(std::lround(((a >> shift) & 0xFF) * share + ((b >> shift) & 0xFF) * (1 - share)))
                 << shift;
    return mixed;
}

class EngineMovieTest : public PlaybackTest {
protected:
    void SetUp() override { ASSERT_TRUE(mScreen.isOpen()); }

    // Clears the screen, draws and reads it back.
    void draw(const std::function<void(Graphics &)> &drawing) {
        // A fresh Graphics is used for each draw, and the background fill hides whatever the last
        // draw left.
        Graphics g;
        g.SetColor(kBackgroundColor);
        g.FillRect(0, 0, kScreenWidth, kScreenHeight);
        drawing(g);
        ASSERT_TRUE(mScreen.read());
    }

    // `colour` at the centre of `area` (x, y, width, height), the background just outside it.
    ::testing::AssertionResult shows(uint32_t colour, const Rect &area) {
        // The checks use the centre, two points two pixels inside opposite corners, and two points
        // just past the right and bottom edges.
        const struct {
            int x, y;
            uint32_t expected;
        } points[] = {
            {area.mX + area.mWidth / 2, area.mY + area.mHeight / 2, colour},
            {area.mX + 2, area.mY + 2, colour},
            {area.mX + area.mWidth - 3, area.mY + area.mHeight - 3, colour},
            {area.mX + area.mWidth + 1, area.mY + area.mHeight / 2, kBackground},
            {area.mX + area.mWidth / 2, area.mY + area.mHeight + 1, kBackground},
        };
        for (const auto &p : points) {
            ::testing::AssertionResult result = coloursNear(mScreen.pixel(p.x, p.y), p.expected, kTolerance);
            // Stops at the first point that fails and adds its position to the message.
            if (!result)
                return result << " at (" << p.x << ", " << p.y << ")";
        }
        return ::testing::AssertionSuccess();
    }

    ::testing::AssertionResult showsNothing() {
        // Every pixel on the screen must be the background.
        return mScreen.matches([](int, int) { return kBackground; });
    }

    HeadlessWindow mScreen{kScreenWidth, kScreenHeight};
    // Built from mScreen, so it must be declared after it.
    MediaFixtures::TestServices mServices{mScreen.window(), kScreenWidth, kScreenHeight};
};

TEST_F(EngineMovieTest, ShowsItsFramesInTurnThroughTheImageOperationsUntilItEnds) {
    const std::string path = write("colours.ogv", colourVideo());
    EngineMovie movie;
    // The narrow overload is used here, and GetFilePath gives the path back in wide form.
    ASSERT_TRUE(movie.OpenFile(path, false, "", false));
    EXPECT_EQ(movie.GetFilePath(), WidenString(path));
    EXPECT_EQ(movie.GetWidth(), kWidth);
    EXPECT_EQ(movie.GetHeight(), kHeight);
    // Nothing is decoded before the first update.
    EXPECT_EQ(movie.GetGraphic(), nullptr);
    draw([&](Graphics &g) { g.DrawImage(&movie, 4, 4); });
    EXPECT_TRUE(showsNothing());

    struct Case {
        const char *name;
        std::function<void(Graphics &, EngineImage &)> drawing;
        Rect area;
    };
    // Each frame is drawn through a different Graphics call; the translated one lands at (10 + 3,
    // 12 + 4).
    const Case cases[kFrames] = {
        {"at a position", [](Graphics &g, EngineImage &i) { g.DrawImage(&i, 4, 6); }, Rect(4, 6, kWidth, kHeight)},
        {"by cel", [](Graphics &g, EngineImage &i) { g.DrawImageCel(&i, 20, 10, 0); }, Rect(20, 10, kWidth, kHeight)},
        {"stretched", [](Graphics &g, EngineImage &i) { g.DrawImage(&i, 2, 2, 48, 36); }, Rect(2, 2, 48, 36)},
        {"translated", [](Graphics &g, EngineImage &i) {
             g.Translate(10, 12);
             g.DrawImageF(&i, 3, 4);
         },
         Rect(13, 16, kWidth, kHeight)},
    };
    for (int i = 0; i < kFrames; ++i) {
        SCOPED_TRACE(cases[i].name);
        // Halfway through frame i's 100 ms, so frame i and no other is due.
        mClock.set(kStart + 100 * i + 50);
        movie.Update();
        EXPECT_FALSE(movie.IsEnded());
        draw([&](Graphics &g) { cases[i].drawing(g, movie); });
        EXPECT_TRUE(shows(kColours[i], cases[i].area));
    }
    // 400 ms is past the last frame, which is due at 300 ms, so the movie ends.
    mClock.set(kStart + 100 * kFrames);
    movie.Update();
    EXPECT_TRUE(movie.IsEnded());
}

TEST_F(EngineMovieTest, HoldsWhenEndedOrPausedAndRewindsToTheStart) {
    const std::string path = write("colours.ogv", colourVideo());
    EngineMovie movie;
    // Opened through the wide overload with both flags true; this one has a frame before any
    // update.
    ASSERT_TRUE(movie.OpenFile(WidenString(path), true, L"", true));
    const Rect whole(0, 0, kWidth, kHeight);
    auto expectFrame = [&](int index) {
        draw([&](Graphics &g) { g.DrawImage(&movie, 0, 0); });
        EXPECT_TRUE(shows(kColours[index], whole)) << "frame " << index;
    };
    // Primed: the first frame is there before any update.
    expectFrame(0);

    // A movie keeps no pixels and no cel grid, and pixel edits leave its picture alone.
    EXPECT_EQ(movie.GetBits(), nullptr);
    // 4 x 4 white pixels, which must leave the 32 x 24 movie untouched.
    const std::vector<uint32_t> white(4 * 4, 0xFFFFFFFF);
    movie.SetBits(white.data(), 4, 4);
    movie.BitsChanged();
    movie.SetNumRows(3);
    movie.SetNumCols(2);
    EXPECT_EQ(movie.GetNumRows(), 1);
    EXPECT_EQ(movie.GetNumCols(), 1);
    EXPECT_EQ(movie.GetCelRect(0), whole);
    EXPECT_EQ(movie.GetWidth(), kWidth);
    expectFrame(0);

    // Once ended by hand, the movie stays on its picture however much time passes.
    movie.SetEnded();
    EXPECT_TRUE(movie.IsEnded());
    mClock.advance(200);
    movie.Update();
    expectFrame(0);

    // Rewind clears the end and counts from the current time, so 100 ms later frame 1 is due.
    movie.Rewind();
    EXPECT_FALSE(movie.IsEnded());
    mClock.advance(100);
    movie.Update();
    expectFrame(1);

    // While paused, a whole second passes without a new frame, and the movie does not end.
    movie.Pause();
    mClock.advance(1000);
    movie.Update();
    EXPECT_FALSE(movie.IsEnded());
    expectFrame(1);
    // Paused time is not counted, so 100 ms after resuming gives frame 2.
    movie.Resume();
    mClock.advance(100);
    movie.Update();
    expectFrame(2);
}

TEST_F(EngineMovieTest, AlphaVideoLuminanceBecomesTheAlpha) {
    // Alpha bands, left to right: opaque, half, clear.
    std::vector<uint32_t> bands(size_t(kWidth) * kHeight);
    // Columns 0-7 are white, 16-23 black and the rest grey 0x80, so x 3, 12 and 20 fall in the
    // opaque, half and clear bands.
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x)
            bands[size_t(y) * kWidth + x] = x < 8 ? 0xFFFFFF : x >= 16 && x < 24 ? 0x000000 : 0x808080;
    const std::string colourPath = write("colours.ogv", colourVideo());
    // Two alpha frames for a four-frame colour video; only the first two are drawn.
    const std::string alphaPath = write("alpha.ogv", encode({bands, bands}));

    EngineMovie movie;
    ASSERT_TRUE(movie.OpenFile(colourPath, false, alphaPath, false));
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        mClock.set(kStart + 100 * i);
        movie.Update();
        draw([&](Graphics &g) { g.DrawImage(&movie, 0, 0); });
        EXPECT_TRUE(coloursNear(mScreen.pixel(3, 12), kColours[i], kTolerance));
        // Grey 0x80 is alpha 128, so the half band shows the colour mixed with the background at
        // 128/255.
        EXPECT_TRUE(coloursNear(mScreen.pixel(12, 12), mix(kColours[i], kBackground, 128 / 255.0), kTolerance));
        EXPECT_TRUE(coloursNear(mScreen.pixel(20, 12), kBackground, kTolerance));
    }

    // Opened again without an alpha video, or with one that cannot be opened: opaque.
    for (const std::string &otherAlpha : {std::string(), mDir.file("missing-alpha.ogv")}) {
        SCOPED_TRACE(otherAlpha);
        // Each reopen replaces the alpha video, and the old alpha is no longer applied.
        ASSERT_TRUE(movie.OpenFile(colourPath, false, otherAlpha, true));
        draw([&](Graphics &g) { g.DrawImage(&movie, 0, 0); });
        EXPECT_TRUE(shows(kColours[0], Rect(0, 0, kWidth, kHeight)));
    }
}

TEST_F(EngineMovieTest, AFileThatCannotBeOpenedIsLoggedAndEndedAtOnce) {
    const std::string good = write("colours.ogv", colourVideo());
    struct Case {
        const char *name;
        const char *contents;  // null: no file
        bool wide;
    };
    const Case cases[] = {
        {"missing.ogv", nullptr, false},
        {"damaged.ogv", "This is no video at all, just some words.", false},
        {"missing-wide.ogv", nullptr, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // A case with contents is written to disk; one without is a path in the folder where no
        // file exists.
        const std::string path = c.contents ? write(c.name, c.contents) : mDir.file(c.name);
        // A movie that played before: the failed open takes its picture away too.
        EngineMovie movie;
        // The movie opens successfully first, so the failed open must also clear what it had.
        ASSERT_TRUE(movie.OpenFile(good, false, "", true));
        TestFiles::LogCapture log;
        EXPECT_FALSE(c.wide ? movie.OpenFile(WidenString(path), false, L"", true)
                            : movie.OpenFile(path, false, "", true));
        EXPECT_TRUE(movie.IsEnded());
        // The log line names the path as given, for both overloads.
        EXPECT_TRUE(log.contains("Vesk::EngineMovie::OpenFile: Error opening Movie File: " + path)) << log.text();
        EXPECT_EQ(movie.GetGraphic(), nullptr);
        EXPECT_EQ(movie.GetWidth(), 0);
        // Neither Update nor Rewind brings back a movie whose open failed.
        movie.Update();
        movie.Rewind();
        EXPECT_TRUE(movie.IsEnded());
        draw([&](Graphics &g) { g.DrawImage(&movie, 0, 0); });
        EXPECT_TRUE(showsNothing());
    }
}

}  // namespace
