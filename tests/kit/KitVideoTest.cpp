// Plays small Theora videos that the tests encode, headless, on a clock the tests drive.
#include "kit/KitVideo.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "encoders/OggPages.h"
#include "encoders/TheoraWriter.h"
#include "kit/KitGraphic.h"
#include "kit/KitLog.h"
#include "kit/KitSound.h"
#include "kit/KitSysThread.h"
#include "support/HeadlessWindow.h"
#include "support/PixelCompare.h"
#include "support/PlaybackTest.h"
#include "support/TestFiles.h"

namespace KitVideoTests {

namespace {

// A 48 x 36 picture placed at (8, 4) in a 64 x 48 frame, at 10 frames a second: frame i is due at i x 100 ms.
const int kWidth = 48;
const int kHeight = 36;
const int kLeft = 8;
const int kTop = 4;
// Frame i shows kColours[i % kFrames], so a video of more than five frames repeats them: frame 6
// of a ten-frame video is 0x20B020 again.
const uint32_t kColours[] = {0xC02020, 0x20B020, 0x3030C8, 0xD0C040, 0x9050A0};
const int kFrames = 5;
const uint32_t kMarker = 0x505050;  // the bottom-right quarter of every picture
const int kTolerance = 12;          // per component, for the codec and the conversions

// Row-major pixels, index y * kWidth + x. The marker covers x >= 24 and y >= 18 of the 48 x 36
// picture, so a picture that is shifted or cropped shows the marker in the wrong place.
std::vector<uint32_t> picture(uint32_t colour) {
    std::vector<uint32_t> pixels(size_t(kWidth) * kHeight);
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x)
            pixels[size_t(y) * kWidth + x] = x >= kWidth / 2 && y >= kHeight / 2 ? kMarker : colour;
    return pixels;
}

// The 48 x 36 picture sits at (8, 4) inside a larger coded frame. The offset checks that the
// player reads the picture from inside the frame and not from the frame's corner.
TheoraWriter::Format format(th_pixel_fmt pixelFormat = TH_PF_420) {
    TheoraWriter::Format format;
    format.width = kWidth;
    format.height = kHeight;
    format.left = kLeft;
    format.top = kTop;
    format.pixelFormat = pixelFormat;
    return format;
}

// Frames of kColours in turn, each with the marker quarter.
std::string colourVideo(int frames, th_pixel_fmt pixelFormat = TH_PF_420) {
    // A writer that is not ready only marks the test as failed; the helper still returns whatever
    // finish() produces.
    TheoraWriter writer(format(pixelFormat));
    EXPECT_TRUE(writer.isReady());
    for (int i = 0; i < frames; ++i)
        writer.addFrame(picture(kColours[i % kFrames]));
    return writer.finish();
}

// Start offset and length of every page.
std::vector<std::pair<size_t, size_t>> pages(const std::string &file) {
    std::vector<std::pair<size_t, size_t>> found;
    // Walks the raw Ogg page headers. Byte 26 is the segment count, a lacing table of that many
    // bytes follows the 27-byte header, and the body is the sum of those bytes. A page with two
    // segments of 255 and 10 is 27 + 2 + 265 = 294 bytes long. The loop trusts the bytes and stops
    // once fewer than 27 bytes remain.
    for (size_t at = 0; at + 27 <= file.size();) {
        const size_t segments = (unsigned char)file[at + 26];
        size_t length = 27 + segments;
        for (size_t i = 0; i < segments; ++i)
            length += (unsigned char)file[at + 27 + i];
        found.push_back({at, length});
        at += length;
    }
    return found;
}

class KitVideoTest : public PlaybackTest {
protected:
    // A failed ASSERT in SetUp skips the test body, so no test runs without a screen to read back.
    void SetUp() override { ASSERT_TRUE(mScreen.isOpen()); }

    // Draws the frame picture over `background` and reads the screen back.
    ::testing::AssertionResult show(KitVideo &video, uint32_t background = 0xFFFFFF) {
        // The background is split into components scaled to 0..1. It shows through wherever the
        // frame picture is transparent; white is the default.
        mPen->fillRect(0, 0, kWidth, kHeight, ((background >> 16) & 0xFF) / 255.0f,
                       ((background >> 8) & 0xFF) / 255.0f, (background & 0xFF) / 255.0f, 1);
        // This stays null until a frame has become current, either by priming on open or by the
        // first readFrame.
        KitGraphic *frame = video.getKGraphic();
        if (!frame)
            return ::testing::AssertionFailure() << "no frame picture";
        if (frame->getWidth() != kWidth || frame->getHeight() != kHeight)
            return ::testing::AssertionFailure() << "picture of " << frame->getWidth() << " x " << frame->getHeight();
        // The picture is blitted at the screen's origin, so screen pixel (x, y) is picture pixel
        // (x, y). The screen is the same size as the picture.
        frame->blitAlphaRect(0, 0, kWidth, kHeight, 0, 0);
        // shows() samples mScreen's copy, so the read has to come after the blit.
        if (!mScreen.read())
            return ::testing::AssertionFailure() << "cannot read the screen";
        return ::testing::AssertionSuccess();
    }

    // Points a few pixels off the picture's edges and off the marker's edges (a picture read from the wrong
    // place in the frame shows its marker elsewhere).
    ::testing::AssertionResult shows(uint32_t colour) {
        // For 48 x 36 the colour points are (2,2), (45,2), (2,33), (21,20) and (26,15), and the
        // marker points are (26,20) and (45,33). Each point lies 2 or 3 pixels from a picture edge
        // or from the marker corner at (24,18), so an offset of even a few pixels moves one of
        // them across a boundary.
        const int w = kWidth, h = kHeight;
        const struct {
            int x, y;
            uint32_t expected;
        } points[] = {
            {2, 2, colour},     {w - 3, 2, colour},         {2, h - 3, colour},         {w / 2 - 3, h / 2 + 2, colour},
            {w / 2 + 2, h / 2 - 3, colour}, {w / 2 + 2, h / 2 + 2, kMarker}, {w - 3, h - 3, kMarker},
        };
        for (const auto &p : points) {
            ::testing::AssertionResult result = coloursNear(mScreen.pixel(p.x, p.y), p.expected, kTolerance);
            if (!result)
                return result << " at (" << p.x << ", " << p.y << ")";
        }
        return ::testing::AssertionSuccess();
    }

    ::testing::AssertionResult showsFrame(KitVideo &video, int index) {
        ::testing::AssertionResult drawn = show(video);
        // The colours are checked only when drawing worked; otherwise the drawing failure is
        // returned as it stands.
        return drawn ? shows(kColours[index % kFrames]) : drawn;
    }

    HeadlessWindow mScreen{kWidth, kHeight};
    // The pen only clears the screen to the background before each blit.
    std::unique_ptr<KitGraphic> mPen{KitGraphic::createGraphicForRenderer()};
};

TEST_F(KitVideoTest, PlaysEveryFrameOnTimeAndThenStaysEnded) {
    struct Case {
        const char *name;
        th_pixel_fmt pixelFormat;
        bool preload;
        bool prime;
    };
    // Each case covers one chroma layout together with one way of opening. Preload and prime are
    // passed as the third and fourth arguments of openVideo.
    const Case cases[] = {
        {"4:2:0 from the file", TH_PF_420, false, false},
        {"4:2:2 preloaded", TH_PF_422, true, false},
        {"4:4:4 primed", TH_PF_444, false, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Each case plays to its end, so the clock is set back before the next case opens its
        // video.
        mClock.set(kStart);
        const std::string path = write("video.ogv", colourVideo(kFrames, c.pixelFormat));
        KitVideo video;
        ASSERT_TRUE(video.openVideo(nullptr, path.c_str(), c.preload, c.prime));
        EXPECT_EQ(video.getFrameWidth(), kWidth);
        EXPECT_EQ(video.getFrameHeight(), kHeight);
        // A primed video has frame 0 current straight after open. An unprimed one has no picture
        // until the first readFrame.
        if (c.prime)
            EXPECT_TRUE(showsFrame(video, 0));
        else
            EXPECT_EQ(video.getKGraphic(), nullptr);
        for (int i = 0; i < kFrames; ++i) {
            SCOPED_TRACE(i);
            mClock.set(kStart + 100 * i);
            // readFrame reports whether a new frame became current. For a primed video, frame 0 is
            // current already at 0 ms, so the first call reports nothing new.
            EXPECT_EQ(video.readFrame(), !(c.prime && i == 0));
            EXPECT_TRUE(showsFrame(video, i));
            // 99 ms later the next frame is still 1 ms from due, so nothing changes and the video
            // has not ended.
            mClock.advance(99);
            EXPECT_FALSE(video.readFrame());
            EXPECT_FALSE(video.isEndReached());
        }
        // At 500 ms a sixth frame would be due. There is none, so the video ends and the last
        // picture stays on show, even 1 s later.
        mClock.set(kStart + 100 * kFrames);
        EXPECT_FALSE(video.readFrame());
        EXPECT_TRUE(video.isEndReached());
        EXPECT_TRUE(showsFrame(video, kFrames - 1));
        mClock.advance(1000);
        EXPECT_FALSE(video.readFrame());
        EXPECT_TRUE(video.isEndReached());
    }
}

// Open decodes the first frame itself, so showing it never waits for the decoding thread: with no thread able to
// start, the first frame is still shown, and the video ends after it.
TEST_F(KitVideoTest, FirstFrameIsDecodedByOpenNotByTheThread) {
    const std::string path = write("video.ogv", colourVideo(kFrames));
    for (bool prime : {false, true}) {
        SCOPED_TRACE(prime ? "primed" : "not primed");
        mClock.set(kStart);
        KitVideo video;
        // Thread starts fail only for the length of the open call and work again right after it,
        // so the rest of the test process is not affected.
        KitSysThread::failStartsForTesting(true);
        const bool opened = video.openVideo(nullptr, path.c_str(), false, prime);
        KitSysThread::failStartsForTesting(false);
        ASSERT_TRUE(opened);
        // The unprimed video still has frame 0 decoded; its first readFrame makes that frame
        // current and reports it once.
        EXPECT_EQ(video.readFrame(), !prime);
        EXPECT_TRUE(showsFrame(video, 0));
        EXPECT_FALSE(video.isEndReached());
        // Frame 1 is due at 100 ms, but no thread ever decoded it, so the video ends and keeps
        // showing frame 0.
        mClock.set(kStart + 100);
        EXPECT_FALSE(video.readFrame());
        EXPECT_TRUE(video.isEndReached());
        EXPECT_TRUE(showsFrame(video, 0));

        // A rewind leaves all decoding to the thread: without one the video ends at once.
        KitSysThread::failStartsForTesting(true);
        video.rewind();
        KitSysThread::failStartsForTesting(false);
        EXPECT_FALSE(video.readFrame());
        EXPECT_TRUE(video.isEndReached());
    }
}

TEST_F(KitVideoTest, SkipsToTheDueFrameHoldsWhilePausedAndRewinds) {
    const std::string path = write("video.ogv", colourVideo(kFrames));
    KitVideo video;
    ASSERT_TRUE(video.openVideo(nullptr, path.c_str(), false, false));
    // At 250 ms frames 0 and 1 are overdue and are skipped; frame 2 (due at 200 ms) becomes
    // current, and frame 3 is not due until 300 ms.
    mClock.set(kStart + 250);
    EXPECT_TRUE(video.readFrame());
    EXPECT_TRUE(showsFrame(video, 2));

    video.pause();
    // While paused, 10 s of clock time add nothing to the video's time, so the video neither moves
    // on nor ends.
    mClock.advance(10000);
    EXPECT_FALSE(video.readFrame());
    EXPECT_FALSE(video.isEndReached());
    EXPECT_TRUE(showsFrame(video, 2));
    video.resume();
    mClock.advance(60);  // 310 ms of video
    EXPECT_TRUE(video.readFrame());
    EXPECT_TRUE(showsFrame(video, 3));
    // 310 + 190 = 500 ms of video, which is past the 400 to 500 ms slot of the last frame, so the
    // video ends.
    mClock.advance(190);
    video.readFrame();
    EXPECT_TRUE(video.isEndReached());

    for (bool paused : {false, true}) {
        SCOPED_TRACE(paused ? "rewound while paused" : "rewound at the end");
        if (paused)
            video.pause();
        // In both passes the rewind shows frame 0 at once. In the second pass this happens even
        // though the video is paused.
        video.rewind();
        EXPECT_FALSE(video.isEndReached());
        EXPECT_TRUE(video.readFrame());
        EXPECT_TRUE(showsFrame(video, 0));
        mClock.advance(100);
        video.readFrame();
        // 100 ms later a playing video has reached frame 1, while a paused one stays on frame 0.
        EXPECT_TRUE(showsFrame(video, paused ? 0 : 1));
    }
    video.resume();
    // Resumed from frame 0 of the rewind, 500 ms of video carry it past all five frames to its
    // end.
    mClock.advance(500);
    video.readFrame();
    EXPECT_TRUE(video.isEndReached());
}

TEST_F(KitVideoTest, AlphaVideoLuminanceBecomesAlpha) {
    // Alpha frames alternate: opaque left half and clear right half, then the other way round.
    auto halves = [](bool leftOpaque) {
        std::vector<uint32_t> pixels(size_t(kWidth) * kHeight);
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x)
                pixels[size_t(y) * kWidth + x] = (x < kWidth / 2) == leftOpaque ? 0xFFFFFF : 0x000000;
        return pixels;
    };
    TheoraWriter alphaWriter(format());
    for (int i = 0; i < kFrames; ++i)
        alphaWriter.addFrame(halves(i % 2 == 0));
    const std::string colourPath = write("colour.ogv", colourVideo(kFrames));
    const std::string alphaPath = write("alpha.ogv", alphaWriter.finish());
    const uint32_t background = 0x0000FF;

    auto alpha = std::make_unique<KitVideo>();
    KitVideo video;
    // The alpha video is opened primed, so its frame 0 is ready to pair with the colour video's
    // frame 0.
    ASSERT_TRUE(alpha->openVideo(nullptr, alphaPath.c_str(), false, true));
    // The colour video takes its alpha from the other video's luminance, frame for frame.
    ASSERT_TRUE(video.openVideo(alpha.get(), colourPath.c_str(), false, false));
    auto expectFrame = [&](int index) {
        SCOPED_TRACE(index);
        ASSERT_TRUE(show(video, background));
        const uint32_t colour = kColours[index];
        const bool leftOpaque = index % 2 == 0;
        // (3, 3) lies in the left half and (44, 3) in the right; the opaque half shows the frame
        // colour and the clear half shows the blue background.
        EXPECT_TRUE(coloursNear(mScreen.pixel(3, 3), leftOpaque ? colour : background, kTolerance));
        EXPECT_TRUE(coloursNear(mScreen.pixel(kWidth - 4, 3), leftOpaque ? background : colour, kTolerance));
    };
    for (int i = 0; i < kFrames; ++i) {
        mClock.set(kStart + 100 * i);
        video.readFrame();
        expectFrame(i);
    }
    video.rewind();
    // Playback is counted again from the moment of the rewind, and the alpha video has to restart
    // with it, as frames 0 and 1 show.
    const unsigned int rewound = mClock.now();
    for (int i = 0; i < 2; ++i) {
        mClock.set(rewound + 100 * i);
        video.readFrame();
        expectFrame(i);
    }

    // Deleted first, as its owner does: the video goes on opaque.
    alpha.reset();
    // rewound + 200 ms makes frame 2 due, and without alpha it is opaque, so its right half is no
    // longer see-through.
    mClock.advance(100);
    video.readFrame();
    ASSERT_TRUE(show(video, background));
    EXPECT_TRUE(shows(kColours[2]));

    // An alpha video of another size is left out.
    TheoraWriter::Format smaller = format();
    // A 24-wide alpha video does not match the 48-wide colour video.
    smaller.width = kWidth / 2;
    TheoraWriter smallWriter(smaller);
    smallWriter.addFrame(std::vector<uint32_t>(size_t(kWidth / 2) * kHeight, 0));
    const std::string smallPath = write("small.ogv", smallWriter.finish());
    KitVideo small;
    ASSERT_TRUE(small.openVideo(nullptr, smallPath.c_str(), false, false));
    // The video is reopened with the smaller alpha and primed. Frame 0 then shows its colour at
    // every sample point, the right half included.
    ASSERT_TRUE(video.openVideo(&small, colourPath.c_str(), false, true));
    ASSERT_TRUE(show(video, background));
    EXPECT_TRUE(shows(kColours[0]));
}

TEST_F(KitVideoTest, FilesThatCannotBePlayedAreLoggedAndEndedAtOnce) {
    const std::string good = colourVideo(kFrames);
    const auto goodPages = pages(good);
    ASSERT_EQ(goodPages.size(), size_t(kFrames + 2));  // first page, other headers, a page per frame
    std::string damagedHeaders = good;
    // One byte in the middle of the second page is flipped and the page's checksum is left as it
    // was, so the page no longer matches it.
    damagedHeaders[goodPages[1].first + goodPages[1].second / 2] ^= 0x55;

    // A well-formed Ogg file whose one stream is no Theora.
    ogg_stream_state stream;
    ogg_stream_init(&stream, 7);
    unsigned char bytes[] = "not a video header";
    // The packet is flagged as the start of its stream, with granule position and packet number 0;
    // sizeof counts the string's terminating null.
    ogg_packet packet{bytes, long(sizeof bytes), 1, 0, 0, 0};
    ogg_stream_packetin(&stream, &packet);
    std::string otherStream;
    appendOggPages(stream, otherStream);
    ogg_stream_clear(&stream);

    struct Case {
        const char *name;
        std::string contents;
        bool preload;
    };
    // The two "missing" names are never written, and "empty.ogv" exists with no bytes. The last
    // case stops 40 bytes into the second page.
    const Case cases[] = {
        {"missing.ogv", "", false},
        {"missing-preloaded.ogv", "", true},
        {"empty.ogv", "", false},
        {"text.ogv", "This is no video at all, just some words.", true},
        {"other-stream.ogv", otherStream, false},
        {"damaged-headers.ogv", damagedHeaders, true},
        {"cut-in-headers.ogv", good.substr(0, goodPages[1].first + 40), false},
    };
    TestFiles::TempDir logDir;
    // The log is opened so that, after the loop, each failure can be found in it.
    ASSERT_TRUE(KitLog::open(logDir.file("log.txt"), "test", "1"));
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = mDir.file(c.name);
        if (std::string(c.name).find("missing") == std::string::npos)
            write(c.name, c.contents);
        KitVideo video;
        // Each failure leaves the video ended with no picture. Rewind, pause and resume do not
        // bring it back.
        EXPECT_FALSE(video.openVideo(nullptr, path.c_str(), c.preload, true));
        EXPECT_TRUE(video.isEndReached());
        EXPECT_FALSE(video.readFrame());
        EXPECT_EQ(video.getKGraphic(), nullptr);
        video.rewind();
        video.pause();
        video.resume();
        EXPECT_TRUE(video.isEndReached());
    }
    KitVideo unnamed;
    // A null path fails in the same way; it is not looked for in the log.
    EXPECT_FALSE(unnamed.openVideo(nullptr, nullptr, false, false));
    EXPECT_TRUE(unnamed.isEndReached());
    KitLog::close();
    const std::string log = TestFiles::readFile(logDir.file("log.txt"));
    for (const Case &c : cases)
        EXPECT_NE(log.find(mDir.file(c.name) + "\""), std::string::npos) << c.name;
}

TEST_F(KitVideoTest, StreamDamagedInTheMiddleEndsThere) {
    const int frames = 10;
    std::string file = colourVideo(frames);
    const auto all = pages(file);
    // The last `frames` pages hold one frame each; frame 6's page fails its checksum.
    const auto damaged = all[all.size() - frames + 6];
    // The last body byte is flipped with the checksum left stale.
    file[damaged.first + damaged.second - 1] ^= 0x55;
    const std::string path = write("damaged.ogv", file);

    TestFiles::TempDir logDir;
    ASSERT_TRUE(KitLog::open(logDir.file("log.txt"), "test", "1"));
    KitVideo video;
    ASSERT_TRUE(video.openVideo(nullptr, path.c_str(), false, false));
    for (int i = 0; i < 6; ++i) {
        // Sampled 1 ms before the next frame is due, so each frame is seen while it is still
        // current.
        mClock.set(kStart + 100 * i + 99);
        video.readFrame();
        EXPECT_TRUE(showsFrame(video, i)) << i;
        EXPECT_FALSE(video.isEndReached());
    }
    // Frame 6 is due at 600 ms, but its page cannot be read, so playback ends there and the log
    // gives the count of frames that played.
    mClock.set(kStart + 600);
    video.readFrame();
    EXPECT_TRUE(video.isEndReached());
    KitLog::close();
    EXPECT_NE(TestFiles::readFile(logDir.file("log.txt")).find("\"" + path + "\" breaks off after 6 frames"),
              std::string::npos);
}

TEST_F(KitVideoTest, DamagedOrCutFilesNeverCrashOrHang) {
    // Bytes changed inside every page with its checksum made right again, so the codecs meet the damage, and
    // the file cut at several lengths. Each variant opens or fails, and plays to its end.
    TheoraWriter writer(format());
    for (int i = 0; i < kFrames; ++i)
        writer.addFrame(picture(kColours[i]));
    // Adds 4410 samples at 44100 Hz (0.1 s), so the damage also reaches a sound stream and not
    // only the video.
    writer.setSound(std::vector<float>(4410, 0.25f), 44100);
    const std::string good = writer.finish();
    std::vector<std::string> variants;
    for (const auto &[start, length] : pages(good)) {
        const size_t header = 27 + (unsigned char)good[start + 26];
        // The step is a fifth of the body, at least 1, so a 100-byte body is hit at body offsets
        // 0, 20, 40, 60 and 80.
        for (size_t at = header; at < length; at += std::max<size_t>(1, (length - header) / 5)) {
            std::string damaged = good;
            damaged[start + at] ^= 0x5A;
            ogg_page page{reinterpret_cast<unsigned char *>(&damaged[start]), long(header),
                          reinterpret_cast<unsigned char *>(&damaged[start + header]), long(length - header)};
            // Rewrites the CRC in the damaged copy's page header, so the page passes Ogg's check
            // and the damaged bytes reach the decoders.
            ogg_page_checksum_set(&page);
            variants.push_back(damaged);
        }
    }
    // The step is size / 9 rounded down, which gives eight cuts when the size divides by 9 and
    // nine otherwise: 900 bytes gives cuts at 100 to 800, and 901 bytes adds one at 900.
    for (size_t cut = good.size() / 9; cut < good.size(); cut += good.size() / 9)
        variants.push_back(good.substr(0, cut));
    for (size_t i = 0; i < variants.size(); ++i) {
        SCOPED_TRACE(i);
        const std::string path = write("variant.ogv", variants[i]);
        mClock.set(kStart);
        KitVideo video;
        // The result is not checked: a variant may fail to open. Preloading alternates from
        // variant to variant, and every variant is primed.
        video.openVideo(nullptr, path.c_str(), i % 2 == 0, true);
        // Steps of 100 ms from 0 to 500 ms, as an undamaged file would play.
        for (int step = 0; step <= kFrames; ++step) {
            mClock.set(kStart + 100 * step);
            video.readFrame();
        }
        // The longest a frame may last is 10 s, so any frame rate the damage left has ended by now.
        mClock.set(kStart + 10000 * kFrames);
        video.readFrame();
        EXPECT_TRUE(video.isEndReached());
    }
}

TEST_F(KitVideoTest, SoundtrackPlaysThroughTheSoundOutputAndPausesWithTheVideo) {
    const int rate = 44100;
    // The sound output renders into buffers that the test reads, at the same rate as the
    // soundtrack.
    ASSERT_TRUE(KitSound::openLoopbackForTesting(rate));
    KitSound::setGlobalVolumes(100, 100);
    // 44100 * 5 / 10 = 22050 samples, or 0.5 s, which matches five frames of 100 ms.
    std::vector<float> tone(size_t(rate) * kFrames / 10);
    for (size_t i = 0; i < tone.size(); ++i)
        tone[i] = 0.5f * float(std::sin(2 * 3.14159265358979 * 440 * double(i) / rate));
    TheoraWriter writer(format());
    for (int i = 0; i < kFrames; ++i)
        writer.addFrame(picture(kColours[i]));
    writer.setSound(tone, rate);
    const std::string path = write("sound.ogv", writer.finish());

    auto rms = [](const std::vector<float> &out) {
        double sum = 0;
        for (float sample : out)
            sum += double(sample) * sample;
        return std::sqrt(sum / double(out.size()));
    };
    auto render = [](double seconds) {
        std::vector<float> out;
        // Renders seconds * rate samples, so 0.2 s is 8820 samples.
        KitSound::renderForTesting(int(seconds * rate), out);
        return out;
    };
    {
        // The video lives in this block so that it is gone before the sound output is closed.
        KitVideo video;
        ASSERT_TRUE(video.openVideo(nullptr, path.c_str(), true, false));
        // Decoding to the last frame reads the whole file, so all its sound is decoded when rendering starts.
        for (int i = 0; i <= kFrames; ++i) {
            mClock.set(kStart + 100 * i);
            video.readFrame();
        }
        ASSERT_TRUE(video.isEndReached());
        EXPECT_NEAR(rms(render(0.2)), 0.5 / std::sqrt(2.0), 0.05);
        video.pause();
        // While the video is paused its sound renders as exact silence.
        EXPECT_EQ(rms(render(0.05)), 0.0);
        video.resume();
        // After resume the tone goes on: 0.3 s of the 0.5 s tone have then been rendered, so this
        // buffer is still tone throughout.
        EXPECT_NEAR(rms(render(0.1)), 0.5 / std::sqrt(2.0), 0.05);
    }
    KitSound::closeForTesting();
}

}  // namespace

}  // namespace KitVideoTests
