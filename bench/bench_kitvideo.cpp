// Encodes a 1024 x 768 Theora video of moving pictures, then decodes it as fast as it goes: first on this one
// thread (Theora and the conversion to pixels), then played through KitVideo on a clock that jumps to each next
// frame (its decoding thread, plus the upload into the frame picture of a headless window). Prints frames per
// second against the frame rate the video needs.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

#include "BenchSupport.h"
#include "encoders/TheoraWriter.h"
#include "kit/KitVideo.h"
#include "kit/KitVideoDecoder.h"
#include "kit/KitWindow.h"
#include "support/DrivenClock.h"

namespace {

const int kWidth = 1024;
const int kHeight = 768;
const int kFps = 25;
const int kSeconds = 4;
const int kFrames = kFps * kSeconds;
const int kRuns = 3;

// A scrolling gradient with a band of fine detail, a bright square crossing it and a dark disc bouncing.
std::vector<uint32_t> movingPicture(int frame) {
    std::vector<uint32_t> pixels(size_t(kWidth) * kHeight);
    const int squareX = (frame * 9) % kWidth, squareY = 200 + (frame * 3) % 300;
    const int discX = 100 + (frame * 13) % 800, discY = 600 - std::abs((frame * 11) % 400 - 200);
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) {
            uint32_t r = uint32_t(x + 4 * frame) & 0xFF, g = uint32_t(y + 2 * frame) & 0xFF;
            uint32_t b = uint32_t((x + y) / 4) & 0xFF;
            if (y > 500 && y < 600) {
                const uint32_t noise = (uint32_t(x + 3 * frame) * 2654435761u ^ uint32_t(y) * 40503u) >> 24;
                r = g = b = noise;
            }
            if (x >= squareX && x < squareX + 160 && y >= squareY && y < squareY + 160)
                r = g = b = 0xF0;
            const int dx = x - discX, dy = y - discY;
            if (dx * dx + dy * dy < 70 * 70)
                r = g = b = 0x20;
            pixels[size_t(y) * kWidth + x] = r << 16 | g << 8 | b;
        }
    return pixels;
}

std::string encode() {
    TheoraWriter::Format format;
    format.width = kWidth;
    format.height = kHeight;
    format.fpsNumerator = kFps;
    format.quality = 48;
    format.fast = true;
    TheoraWriter writer(format);
    if (!writer.isReady())
        return "";
    for (int i = 0; i < kFrames; ++i)
        writer.addFrame(movingPicture(i));
    return writer.finish();
}

// Best of the runs, in frames per second.
double decodeOnThisThread(const std::string &path) {
    KitVideoDecoder decoder;
    if (!decoder.open(path, true))
        return 0;
    std::vector<uint32_t> pixels(size_t(decoder.getWidth()) * decoder.getHeight());
    double best = 0;
    for (int run = 0; run < kRuns; ++run) {
        decoder.rewind();
        const auto start = std::chrono::steady_clock::now();
        int frames = 0;
        while (decoder.nextFrame(pixels.data(), nullptr))
            ++frames;
        best = std::max(best, frames * 1000.0 / millisecondsSince(start));
    }
    return best;
}

double playThroughKVideo(const std::string &path) {
    DrivenClock clock;
    KitVideo video;
    if (!video.openVideo(nullptr, path.c_str(), true, false))
        return 0;
    double best = 0;
    for (int run = 0; run < kRuns; ++run) {
        video.rewind();
        const unsigned int begin = clock.now();
        const auto start = std::chrono::steady_clock::now();
        int frames = 0;
        while (!video.isEndReached()) {
            frames += video.readFrame();
            clock.set(begin + 1000u * unsigned(frames) / kFps);
        }
        best = std::max(best, frames * 1000.0 / millisecondsSince(start));
    }
    return best;
}

}  // namespace

int main() {
    std::unique_ptr<KitWindow> window = openBenchWindow(kWidth, kHeight);
    if (!window)
        return 1;
    const std::string video = encode();
    const std::string path =
        (std::filesystem::temp_directory_path() / ("bench_kitvideo_" + std::to_string(getpid()) + ".ogv")).string();
    std::ofstream(path, std::ios::binary) << video;

    const double alone = decodeOnThisThread(path);
    const double played = playThroughKVideo(path);
    std::filesystem::remove(path);
    if (video.empty() || alone <= 0 || played <= 0) {
        std::fprintf(stderr, "the video could not be made or played\n");
        return 1;
    }
    std::printf("%d x %d at %d fps, %d frames (%zu bytes): %.1f frames/s on one thread, %.1f through KitVideo\n",
                kWidth, kHeight, kFps, kFrames, video.size(), alone, played);
    printFigure("video_decode_realtime_ratio", alone / kFps, ">= 4");
    printFigure("video_playback_realtime_ratio", played / kFps, ">= 4");
    return 0;
}
