// Sound output heard through the loopback device: levels, balance, lengths, streams, suspension, bad files.
#include "kit/KitSound.h"

#include "encoders/OggPages.h"
#include "encoders/VorbisEncoder.h"
#include "support/TestFiles.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

namespace KitSoundTests {

namespace {

// One rate serves both the generated signals and the loopback device opened in SetUp, so a source
// frame index is also an output frame index when pitch is 0.
const int kRate = 44100;
const double kPi = 3.14159265358979323846;

// 440 Hz, one value per frame.
std::vector<float> sine(double seconds, float amplitude) {
    // The length is truncated to whole frames, so sine(0.25, ...) gives 11025 frames.
    std::vector<float> wave(size_t(seconds * kRate));
    // At amplitude 0.5 the RMS of this tone is 0.5/√2 ≈ 0.354, the full-volume level that the
    // level checks below compare against.
    for (size_t i = 0; i < wave.size(); ++i) wave[i] = amplitude * float(std::sin(2 * kPi * 440 * i / kRate));
    return wave;
}

std::vector<float> interleave(const std::vector<float> &left, const std::vector<float> &right) {
    std::vector<float> frames;
    // Each left[i], right[i] pair becomes one stereo frame, so right must be at least as long as
    // left.
    for (size_t i = 0; i < left.size(); ++i) frames.insert(frames.end(), {left[i], right[i]});
    return frames;
}

// The three header packets go into stream serial 1 and are written out before any audio packet.
// During encoding, pages are taken only through ogg_stream_pageout, and the call after encoding
// collects whatever the stream still holds.
std::string oggVorbis(const std::vector<float> &samples, int channels) {
    VorbisEncoder encoder(channels, kRate, 0.6f);
    ogg_stream_state stream;
    ogg_stream_init(&stream, 1);
    std::string file;
    ogg_packet header, commentHeader, codeHeader;
    encoder.headers(header, commentHeader, codeHeader);
    for (ogg_packet *packet : {&header, &commentHeader, &codeHeader}) ogg_stream_packetin(&stream, packet);
    appendOggPages(stream, file);
    encoder.encode(samples, [&](ogg_packet &packet) {
        ogg_stream_packetin(&stream, &packet);
        appendOggPages(stream, file, ogg_stream_pageout);
    });
    appendOggPages(stream, file);
    // The pages were already appended to file, so clearing the stream's buffers leaves the
    // returned string intact.
    ogg_stream_clear(&stream);
    return file;
}

// Writes little-endian: putLe(out, 0x12345678, 2) appends 0x78 and then 0x34.
void putLe(std::string &out, uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) out += char((value >> (8 * i)) & 0xFF);
}

// A PCM WAV file; `tag` other than 1 makes a format we refuse.
std::string wav(const std::vector<float> &samples, int channels, int bits, int tag = 1) {
    std::string data;
    for (float s : samples) {
        // 8-bit samples are unsigned with 128 as silence, so 0.5 gives lround(63.5) + 128 = 192.
        // Other widths are written as signed values truncated to their low bits/8 bytes.
        if (bits == 8) putLe(data, uint32_t(std::lround(s * 127) + 128), 1);
        else putLe(data, uint32_t(int32_t(std::lround(s * 32767))), bits / 8);
    }
    std::string file = "RIFF";
    // The RIFF size counts everything after its own 8 bytes: 4 for "WAVE", 24 for the fmt chunk
    // and 8 for the data header, which is 36, plus the sample bytes.
    putLe(file, uint32_t(36 + data.size()), 4);
    file += "WAVEfmt ";
    putLe(file, 16, 4);
    putLe(file, uint32_t(tag), 2);
    putLe(file, uint32_t(channels), 2);
    putLe(file, kRate, 4);
    // Byte rate and block align: mono 16-bit gives 88200 and 2.
    putLe(file, uint32_t(kRate * channels * bits / 8), 4);
    putLe(file, uint32_t(channels * bits / 8), 2);
    putLe(file, uint32_t(bits), 2);
    file += "data";
    putLe(file, uint32_t(data.size()), 4);
    return file + data;
}

// One channel (0 left, 1 right) of interleaved stereo, from `from` to `to` seconds.
double rms(const std::vector<float> &out, int channel, double from, double to) {
    // The window covers frames [from·kRate, to·kRate) and is clipped to what was rendered; an
    // empty window returns 0 instead of dividing by zero.
    size_t first = size_t(from * kRate), last = std::min(out.size() / 2, size_t(to * kRate));
    double sum = 0;
    for (size_t i = first; i < last; ++i) sum += double(out[2 * i + channel]) * out[2 * i + channel];
    return last > first ? std::sqrt(sum / double(last - first)) : 0;
}

float peak(const std::vector<float> &out, double from = 0) {
    float most = 0;
    // The scan starts at interleaved index 2·frame, so both channels are checked from `from`
    // onwards.
    for (size_t i = size_t(from * kRate) * 2; i < out.size(); ++i) most = std::max(most, std::fabs(out[i]));
    return most;
}

std::vector<float> render(double seconds) {
    std::vector<float> out;
    // Pulls the requested number of frames from the mixer into out, which the tests read as
    // interleaved stereo.
    KitSound::renderForTesting(int(std::lround(seconds * kRate)), out);
    return out;
}

// Renders 10 ms at a time until the sound stops playing; the seconds that took.
double playedSeconds(KitSound &sound, double limit) {
    double elapsed = 0;
    // Each pass mixes 10 ms, so the result has 10 ms resolution and is capped at limit; the 0.0101
    // tolerances below allow one step either way.
    for (; sound.isPlaying() && elapsed < limit; elapsed += 0.01) render(0.01);
    return elapsed;
}

class KitSoundTest : public testing::Test {
protected:
    // Every fixture test starts on a fresh loopback device with both global volumes at 100.
    void SetUp() override {
        ASSERT_TRUE(KitSound::openLoopbackForTesting(kRate));
        KitSound::setGlobalVolumes(100, 100);
    }
    void TearDown() override {
        // Undoes any suspendAll a test left in effect before the device is closed.
        KitSound::resumeAll();
        KitSound::closeForTesting();
    }

    std::string file(const std::string &name, const std::string &contents) {
        std::string path = mDir.file(name);
        TestFiles::writeFile(path, contents);
        return path;
    }
    // A quarter second of a 440 Hz tone at half amplitude, mono.
    std::string tone() { return file("tone.ogg", oggVorbis(sine(0.25, 0.5f), 1)); }

    TestFiles::TempDir mDir;
};

TEST_F(KitSoundTest, VolumeScalesAmplitudeTimesTheGlobalVolumeOfItsKind) {
    // A volume of -1 means setVolume is not called, and loadVolume is only passed to loadSample.
    // factor is the expected RMS relative to the first row.
    struct Case {
        bool stream;
        int loadVolume, volume, music, sfx;
        double factor;
    };
    // Per the rows, a sample scales by its load volume times its setVolume times the sfx volume
    // and ignores music, while a stream scales by music and ignores sfx. For example, a sample
    // loaded at 50 with sfx at 50 gives 0.5 × 0.5 = 0.25. Volume 250 gives the same level as 100,
    // and 0 gives silence.
    const Case cases[] = {
        {false, 100, -1, 100, 100, 1.0}, {false, 50, -1, 100, 100, 0.5}, {false, 100, 50, 100, 100, 0.5},
        {false, 100, -1, 100, 50, 0.5},  {false, 50, -1, 100, 50, 0.25}, {false, 100, -1, 0, 100, 1.0},
        {false, 100, 0, 100, 100, 0.0},  {false, 100, 250, 100, 100, 1.0}, {true, 100, -1, 100, 100, 1.0},
        {true, 100, 50, 100, 100, 0.5},  {true, 100, -1, 50, 100, 0.5},  {true, 100, -1, 100, 0, 1.0},
        {true, 100, 50, 50, 100, 0.25},
    };
    std::string path = tone();
    double reference = 0;
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << (c.stream ? "stream" : "sample") << " volume " << c.loadVolume << "/"
                                        << c.volume << " music " << c.music << " sfx " << c.sfx);
        KitSound sound;
        ASSERT_TRUE(c.stream ? sound.loadStream(path.c_str()) : sound.loadSample(path.c_str(), c.loadVolume));
        if (c.volume >= 0) sound.setVolume(c.volume);
        sound.play(true);
        // 20 ms is rendered before the global change, and measuring starts at 50 ms, so the 30 ms
        // after the change stay out of the window.
        render(0.02);
        // Changed while playing: a volume slider moved during the game.
        KitSound::setGlobalVolumes(c.music, c.sfx);
        std::vector<float> out = render(0.2);
        double level = rms(out, 0, 0.05, 0.2);
        // The first row, with everything at 100, sets the reference for all later rows.
        if (reference == 0) reference = level;
        EXPECT_NEAR(level / reference, c.factor, 0.01);
        // The mono tone at centre pan is equally loud on the right.
        EXPECT_NEAR(rms(out, 1, 0.05, 0.2), level, 1e-6);
        KitSound::setGlobalVolumes(100, 100);
    }
    // At full volume the half-amplitude tone comes out unchanged: 0.5/√2 ≈ 0.354.
    EXPECT_NEAR(reference, 0.5 / std::sqrt(2.0), 0.02);
}

TEST_F(KitSoundTest, PanSilencesTheFarSideAndAttenuatesTowardsIt) {
    struct Case {
        int pan;
        double left, right;
    };
    // Only the side the pan moves away from is attenuated, linearly: -50 leaves left at 1 and
    // right at 0.5, and 25 leaves left at 0.75. -300 behaves like -100.
    const Case cases[] = {{0, 1, 1}, {-100, 1, 0}, {100, 0, 1}, {-50, 1, 0.5}, {25, 0.75, 1}, {-300, 1, 0}};
    std::string path = tone();
    double reference = 0;
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << "pan " << c.pan);
        KitSound sound;
        ASSERT_TRUE(sound.loadSample(path.c_str()));
        sound.setPan(c.pan);
        sound.play();
        std::vector<float> out = render(0.2);
        if (reference == 0) reference = rms(out, 0, 0.02, 0.2);
        EXPECT_NEAR(rms(out, 0, 0.02, 0.2) / reference, c.left, 0.005);
        EXPECT_NEAR(rms(out, 1, 0.02, 0.2) / reference, c.right, 0.005);
        // A fully panned-away side must be exact zero in every frame, not just quiet.
        if (c.right == 0) {
            for (size_t i = 1; i < out.size(); i += 2) ASSERT_EQ(out[i], 0.0f) << "frame " << i / 2;
        }
    }
}

TEST_F(KitSoundTest, PlaysForItsLengthScaledByPitchAndThenStopsPlaying) {
    struct Case {
        bool stream;
        int pitch;
        double seconds;
    };
    // For both kinds, pitch 100 halves the 0.25 s tone and -100 doubles it. For a sample, pitch
    // 300 expects the same 0.125 s as 100.
    const Case cases[] = {{false, 0, 0.25},  {false, 100, 0.125}, {false, -100, 0.5}, {false, 300, 0.125},
                          {true, 0, 0.25},   {true, 100, 0.125},  {true, -100, 0.5}};
    std::string path = tone();
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << (c.stream ? "stream" : "sample") << " pitch " << c.pitch);
        KitSound sound;
        ASSERT_TRUE(c.stream ? sound.loadStream(path.c_str()) : sound.loadSample(path.c_str()));
        sound.setPitch(c.pitch);
        EXPECT_FALSE(sound.isPlaying());
        sound.play();
        EXPECT_TRUE(sound.isPlaying());
        EXPECT_NEAR(playedSeconds(sound, 2), c.seconds, 0.0101);
        // Once the sound has ended, the next 100 ms must be exactly silent.
        EXPECT_EQ(peak(render(0.1)), 0.0f);
    }
}

TEST_F(KitSoundTest, LoopedSoundsPlayOnPastTheirLength) {
    for (bool stream : {false, true}) {
        SCOPED_TRACE(stream ? "stream" : "sample");
        KitSound sound;
        std::string path = tone();
        ASSERT_TRUE(stream ? sound.loadStream(path.c_str()) : sound.loadSample(path.c_str()));
        sound.play(true);
        std::vector<float> out = render(1.0);
        EXPECT_TRUE(sound.isPlaying());
        // Each 50 ms window must stay above 0.3, just under the tone's 0.354, so a gap or fade at
        // the 0.25 s wraps would pull a window below it.
        for (double from = 0; from < 0.95; from += 0.05) EXPECT_GT(rms(out, 0, from, from + 0.05), 0.3) << from;
        sound.stop();
        EXPECT_FALSE(sound.isPlaying());
        EXPECT_EQ(peak(render(0.05)), 0.0f);
    }
}

TEST_F(KitSoundTest, LoopedStreamWrapsWithoutAGap) {
    // 0.3 s of exact 16-bit samples: the output must repeat them frame for frame across every wrap.
    std::vector<float> left = sine(0.3, 0.5f), right = sine(0.3, -0.25f);
    // 0.3 s is 13230 frames, so the 1.5 s render wraps five times. i % left.size() maps each
    // output frame back to its source frame.
    KitSound music;
    ASSERT_TRUE(music.loadStream(file("loop.wav", wav(interleave(left, right), 2, 16)).c_str()));
    music.play(true);
    std::vector<float> out = render(1.5);
    ASSERT_TRUE(music.isPlaying());
    for (size_t i = 0; i < out.size() / 2; ++i) {
        size_t at = i % left.size();
        // Each 16-bit value was written as lround(x·32767) and is expected back as that integer
        // divided by 32768.
        ASSERT_NEAR(out[2 * i], std::lround(left[at] * 32767) / 32768.0, 1e-6) << "frame " << i;
        ASSERT_NEAR(out[2 * i + 1], std::lround(right[at] * 32767) / 32768.0, 1e-6) << "frame " << i;
    }
}

TEST_F(KitSoundTest, WavSamplesKeepTheirChannelsAndLevels) {
    struct Case {
        int channels, bits;
    };
    const Case cases[] = {{1, 8}, {1, 16}, {2, 8}, {2, 16}};
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.channels << " channels, " << c.bits << " bits");
        std::vector<float> wave = sine(0.25, 0.5f);
        KitSound sound;
        std::string contents =
            wav(c.channels == 1 ? wave : interleave(wave, std::vector<float>(wave.size())), c.channels, c.bits);
        ASSERT_TRUE(sound.loadSample(file("tone.wav", contents).c_str()));
        sound.play();
        std::vector<float> out = render(0.2);
        // The 0.01 tolerance leaves room for 8-bit quantisation.
        EXPECT_NEAR(rms(out, 0, 0, 0.2), 0.5 / std::sqrt(2.0), 0.01);
        EXPECT_NEAR(rms(out, 1, 0, 0.2), c.channels == 1 ? 0.5 / std::sqrt(2.0) : 0.0, 0.01);
    }
}

TEST_F(KitSoundTest, PausedSoundIsSilentUntilResumed) {
    for (bool stream : {false, true}) {
        SCOPED_TRACE(stream ? "stream" : "sample");
        KitSound sound;
        std::string path = tone();
        ASSERT_TRUE(stream ? sound.loadStream(path.c_str()) : sound.loadSample(path.c_str()));
        // Unpausing a sound that was never played does not start it.
        sound.pause(false);
        EXPECT_FALSE(sound.isPlaying());
        sound.play();
        render(0.1);
        sound.pause(true);
        // A paused sample is still under way; a paused stream is not heard, so it does not count.
        EXPECT_EQ(sound.isPlaying(), !stream);
        EXPECT_EQ(peak(render(0.5)), 0.0f);
        sound.pause(false);
        EXPECT_TRUE(sound.isPlaying());
        // What was left of the quarter second plays out, then it ends.
        EXPECT_NEAR(playedSeconds(sound, 1), 0.15, 0.0101);
    }
}

TEST_F(KitSoundTest, SuspendAllHoldsEverySoundAndResumeAllKeepsWhatWasPausedPaused) {
    std::string path = tone();
    // Left side: one playing, one played while suspended. Right side: one paused before and staying
    // paused, one unpaused while suspended. And a stream.
    KitSound playing, playedLater, paused, unpausedLater, music, idle;
    ASSERT_TRUE(idle.loadSample(path.c_str()));
    for (KitSound *sound : {&playing, &playedLater, &paused, &unpausedLater}) {
        ASSERT_TRUE(sound->loadSample(path.c_str()));
        sound->setPan(sound == &playing || sound == &playedLater ? -100 : 100);
    }
    ASSERT_TRUE(music.loadStream(path.c_str()));
    // playing, paused, unpausedLater and music start looped, and two of them are paused straight
    // away; playedLater is not started yet and idle never is.
    for (KitSound *sound : {&playing, &paused, &unpausedLater, &music}) sound->play(true);
    paused.pause(true);
    unpausedLater.pause(true);
    render(0.05);

    KitSound::suspendAll();
    // suspendAll is called twice, yet the single resumeAll below resumes everything.
    KitSound::suspendAll();
    // Starting and unpausing while suspended are kept, but nothing is heard until resumeAll.
    playedLater.play(true);
    unpausedLater.pause(false);
    EXPECT_EQ(peak(render(0.2)), 0.0f);
    // Suspended samples still count as playing and the suspended stream does not, as with pause.
    EXPECT_TRUE(playing.isPlaying());
    EXPECT_TRUE(playedLater.isPlaying());
    EXPECT_FALSE(music.isPlaying());
    KitSound refused;
    // Loading is refused while suspended and accepted again after resumeAll.
    EXPECT_FALSE(refused.loadSample(path.c_str()));
    EXPECT_FALSE(refused.loadStream(path.c_str()));

    KitSound::resumeAll();
    EXPECT_TRUE(music.isPlaying());
    EXPECT_FALSE(idle.isPlaying());
    EXPECT_TRUE(refused.loadSample(path.c_str()));
    music.stop();
    struct Step {
        KitSound *stopped;
        bool left, right;
    };
    // With music stopped, the left side holds playing and playedLater and the right side holds
    // unpausedLater. The right side goes quiet exactly when unpausedLater stops, which shows that
    // paused never resumed.
    const Step steps[] = {{nullptr, true, true}, {&playing, true, true}, {&unpausedLater, true, false},
                          {&playedLater, false, false}};
    for (const Step &step : steps) {
        if (step.stopped) step.stopped->stop();
        std::vector<float> out = render(0.1);
        EXPECT_EQ(rms(out, 0, 0.02, 0.1) > 0.3, step.left);
        EXPECT_EQ(rms(out, 1, 0.02, 0.1) > 0.3, step.right);
    }
}

// Pull source for loadPcmStream. fill writes frames×channels interleaved shorts from a running
// counter, (n % 2000)·8, so the values go from 0 to 15992. It returns the number of frames
// written, or -1 once nothing is left.
struct PcmFeed {
    int channels;
    long framesLeft;
    long next = 0;
    static long fill(void *user, short *out, long frames) {
        auto *feed = static_cast<PcmFeed *>(user);
        if (feed->framesLeft == 0) return -1;
        // Never hands out more than framesLeft, so the total is exactly the starting count.
        frames = std::min(frames, feed->framesLeft);
        for (long i = 0; i < frames * feed->channels; ++i) out[i] = short((feed->next++ % 2000) * 8);
        feed->framesLeft -= frames;
        return frames;
    }
};

TEST_F(KitSoundTest, PcmStreamPlaysWhatItsSourceGivesUntilTheSourceEnds) {
    for (int channels : {1, 2}) {
        SCOPED_TRACE(testing::Message() << channels << " channels");
        // kRate / 4 gives 11025 frames, 0.25 s of source.
        PcmFeed feed{channels, kRate / 4};
        KitSound sound;
        ASSERT_TRUE(sound.loadPcmStream(channels, kRate, &PcmFeed::fill, &feed));
        sound.play();
        std::vector<float> out = render(0.3);
        for (size_t i = 0; i < size_t(kRate / 4) * 2; ++i) {
            // Stereo output sample i is counter value i; mono repeats counter value i/2 on both
            // sides.
            long sample = channels == 2 ? long(i) : long(i / 2);
            ASSERT_FLOAT_EQ(out[i], (sample % 2000) * 8 / 32768.0f) << "sample " << i;
        }
        // After the source ends at 0.25 s the output is silent, and the sound has stopped by
        // itself.
        EXPECT_EQ(peak(out, 0.25), 0.0f);
        EXPECT_FALSE(sound.isPlaying());
    }
    KitSound refused;
    // Three channels are refused, and so is a null fill callback.
    EXPECT_FALSE(refused.loadPcmStream(3, kRate, &PcmFeed::fill, nullptr));
    EXPECT_FALSE(refused.loadPcmStream(2, kRate, nullptr, nullptr));
}

TEST_F(KitSoundTest, MissingAndDamagedFilesFailCleanly) {
    std::string ogg = oggVorbis(sine(0.25, 0.5f), 1);
    std::string good = wav(sine(0.1, 0.5f), 1, 16);
    // noData is the first 36 bytes: the RIFF/WAVE header and the fmt chunk with no data chunk.
    // dataFirst puts the 8-byte data header before the fmt chunk and carries no sample bytes.
    std::string noData = good.substr(0, 36);
    std::string dataFirst = good.substr(0, 12) + good.substr(36, 8) + good.substr(12, 24);
    struct Case {
        const char *name;
        std::string contents;
    };
    const Case cases[] = {
        {"missing", ""},
        {"empty", ""},
        {"text", "this is not a sound at all"},
        {"ogg without vorbis", "OggS" + std::string(200, '\x01')},
        {"ogg cut inside its headers", ogg.substr(0, 80)},
        {"wav 24 bits", wav(sine(0.1, 0.5f), 1, 24)},
        {"wav float", wav(sine(0.1, 0.5f), 1, 32, 3)},
        {"wav 3 channels", wav(sine(0.1, 0.5f), 3, 16)},
        {"wav without data", noData},
        {"wav data before format", dataFirst},
        {"wav without samples", noData + "data" + std::string(4, '\0')},
        {"wav cut inside its format", good.substr(0, 30)},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        std::string path = mDir.file(c.name);
        // The "missing" path is never written.
        if (std::string(c.name) != "missing") TestFiles::writeFile(path, c.contents);
        for (bool stream : {false, true}) {
            KitSound sound;
            EXPECT_FALSE(stream ? sound.loadStream(path.c_str()) : sound.loadSample(path.c_str()));
            // Playing after a failed load must neither start the sound nor make any noise.
            sound.play(true);
            EXPECT_FALSE(sound.isPlaying());
            EXPECT_EQ(peak(render(0.02)), 0.0f);
        }
    }
    KitSound sound;
    // A null path is refused.
    EXPECT_FALSE(sound.loadSample(nullptr));
}

TEST_F(KitSoundTest, CorruptedOggNeverCrashes) {
    // Bytes flipped all over a good file: each load succeeds or fails, and playing what loaded is safe.
    std::string ogg = oggVorbis(sine(0.25, 0.5f), 2);
    for (size_t step = 7; step < 400; step += 37) {
        std::string damaged = ogg;
        // Every step-th byte is XORed, for 11 different steps. The load results are ignored; the
        // test only needs loading, playing and rendering to finish.
        for (size_t i = step; i < damaged.size(); i += step) damaged[i] = char(damaged[i] ^ 0x5A);
        std::string path = file("damaged.ogg", damaged);
        KitSound sample, music;
        sample.loadSample(path.c_str());
        music.loadStream(path.c_str());
        sample.play();
        music.play(true);
        render(0.3);
    }
}

TEST_F(KitSoundTest, UnloadedSoundIsQuietAndCanLoadAgain) {
    KitSound sound;
    std::string path = tone();
    ASSERT_TRUE(sound.loadStream(path.c_str()));
    sound.play(true);
    render(0.05);
    // unload stops the stream, and play afterwards stays silent until something is loaded again.
    sound.unload();
    EXPECT_FALSE(sound.isPlaying());
    sound.play();
    EXPECT_EQ(peak(render(0.1)), 0.0f);
    ASSERT_TRUE(sound.loadSample(path.c_str()));
    sound.play();
    EXPECT_GT(peak(render(0.1)), 0.3f);
}

// With no device, loads still accept good files and refuse bad ones, but nothing ever reports
// playing. Render still returns zeroed stereo frames: 0.1 s is 2 × 4410 floats.
TEST(KitSoundWithoutDeviceTest, EverythingWorksSilently) {
    KitSound::openMissingDeviceForTesting();
    EXPECT_FALSE(KitSound::isOutputAvailable());
    TestFiles::TempDir dir;
    std::string good = dir.file("tone.wav"), bad = dir.file("bad.wav");
    TestFiles::writeFile(good, wav(sine(0.25, 0.5f), 1, 16));
    TestFiles::writeFile(bad, "RIFF....WAVEjunk");
    {
        KitSound sample, music, video;
        EXPECT_TRUE(sample.loadSample(good.c_str(), 80));
        EXPECT_TRUE(music.loadStream(good.c_str()));
        EXPECT_FALSE(sample.loadSample(bad.c_str()));
        EXPECT_FALSE(music.loadStream(bad.c_str()));
        EXPECT_TRUE(sample.loadSample(good.c_str(), 80));
        EXPECT_TRUE(music.loadStream(good.c_str()));
        PcmFeed feed{2, 1000};
        EXPECT_TRUE(video.loadPcmStream(2, kRate, &PcmFeed::fill, &feed));
        KitSound::setGlobalVolumes(50, 50);
        for (KitSound *sound : {&sample, &music, &video}) {
            sound->setVolume(50);
            sound->setPan(-100);
            sound->setPitch(30);
            sound->play(true);
            EXPECT_FALSE(sound->isPlaying());
            sound->pause(true);
            sound->pause(false);
        }
        KitSound::suspendAll();
        KitSound::resumeAll();
        EXPECT_EQ(peak(render(0.1)), 0.0f);
        EXPECT_EQ(render(0.1).size(), size_t(2 * kRate / 10));
        for (KitSound *sound : {&sample, &music, &video}) {
            sound->stop();
            EXPECT_FALSE(sound->isPlaying());
        }
    }
    KitSound::closeForTesting();
    // A plain TEST has no fixture TearDown, so it restores the global volumes itself.
    KitSound::setGlobalVolumes(100, 100);
}

TEST(KitSoundLoopbackTest, OutputIsAvailableOnlyWhileOpen) {
    ASSERT_TRUE(KitSound::openLoopbackForTesting(kRate));
    // A second open while one is already open fails.
    EXPECT_FALSE(KitSound::openLoopbackForTesting(kRate));
    EXPECT_TRUE(KitSound::isOutputAvailable());
    KitSound::closeForTesting();
    EXPECT_FALSE(KitSound::isOutputAvailable());
}

}  // namespace

}  // namespace KitSoundTests
