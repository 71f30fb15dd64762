// Two ratios, each against a baseline measured in the same run:
// - a frame of a 1024 x 768 background and 200 alpha-blended 128 x 128 sprites drawn headless through Graphics,
//   against the same quads handed straight to SDL_RenderGeometry;
// - loading a scene's worth of pictures (30 PNGs of 512 x 512) through the image cache, against decoding the same
//   files with libpng alone.
// Frames and loads of both kinds are taken in turn; the ratios are of the medians.
#include <SDL.h>
#include <png.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "BenchSupport.h"
#include "core/Strings.h"
#include "kit/KitImage.h"
#include "kit/KitWindow.h"
#include "media/EngineImage.h"
#include "media/Graphics.h"
#include "media/ImageCache.h"
#include "media/MediaServices.h"

namespace {

// The screen size is also the background picture's size, so the background covers the window
// exactly, and it bounds where sprites are placed.
const int kScreenWidth = 1024;
const int kScreenHeight = 768;
const int kSprites = 200;
const int kSpriteSide = 128;
// The first five pairs of frames are drawn and timed but dropped; the sixty kept give medians
// taken at index 30 of each sorted list.
const int kWarmUpFrames = 5;
const int kFrames = 60;
// Each round loads 30 pictures of 512 x 512 pixels: 262,144 pixels or 1 MiB of 32-bit pixels per
// picture, about 30 MiB per round.
const int kPictures = 30;
const int kPictureSide = 512;
// An odd count of rounds makes the median a real sample: of 7 sorted times it is index 3.
const int kLoadRounds = 7;

// What the drawing context needs of the application: the window and the screen size.
class BenchServices : public Vesk::MediaServices {
public:
    // Installs itself as the global services while it lives and clears them on destruction, so it
    // must outlive every Graphics draw; main builds it before graphicsRatio runs.
    explicit BenchServices(KitWindow *window) : mWindow(window) { Vesk::gMediaServices = this; }
    ~BenchServices() override { Vesk::gMediaServices = nullptr; }
    KitWindow *GetWindow() override { return mWindow; }
    int GetWidth() const override { return kScreenWidth; }
    int GetHeight() const override { return kScreenHeight; }

private:
    KitWindow *mWindow;
};

// A fixed seed gives the same sprite positions and picture noise on every run; both draw from this
// one sequence, so graphicsRatio must keep running before loadRatio.
unsigned int gSeed = 12345;
// Returns 0 to range - 1 from the bits above the lowest sixteen; range must be positive.
int nextRandom(int range) {
    gSeed = gSeed * 1103515245u + 12345u;
    return int((gSeed >> 16) % unsigned(range));
}

// Red grows with x / 4 and green with y / 3, so each reaches 255 at the far edge (1023 / 4 and 767
// / 3); blue is fixed and alpha full.
std::vector<uint32_t> backgroundPixels() {
    std::vector<uint32_t> pixels;
    for (int y = 0; y < kScreenHeight; ++y)
        for (int x = 0; x < kScreenWidth; ++x)
            pixels.push_back(0xFF000000u | uint32_t(x / 4) << 16 | uint32_t(y / 3) << 8 | 0x40u);
    return pixels;
}

// A disc fading out towards its rim.
std::vector<uint32_t> spritePixels() {
    std::vector<uint32_t> pixels;
    const int half = kSpriteSide / 2;
    for (int y = 0; y < kSpriteSide; ++y)
        for (int x = 0; x < kSpriteSide; ++x) {
            const int d2 = (x - half) * (x - half) + (y - half) * (y - half);
            // Alpha falls linearly with the squared distance from the centre: 255 at the centre,
            // 192 at 32 pixels (255 - 255 * 1024 / 4096), and clamped at 0 from 64 pixels out, so
            // the corners are clear.
            const uint32_t alpha = uint32_t(std::max(0, 255 - 255 * d2 / (half * half)));
            // x * 2 and y * 2 stay at most 254, so neither spills into the next channel.
            pixels.push_back(alpha << 24 | uint32_t(x * 2) << 16 | uint32_t(y * 2) << 8 | 0xC0u);
        }
    return pixels;
}

// Photo-like: smooth gradients with noise, so that the files do not compress to nothing.
std::vector<uint32_t> scenePixels(int index) {
    std::vector<uint32_t> pixels;
    for (int y = 0; y < kPictureSide; ++y)
        for (int x = 0; x < kPictureSide; ++x) {
            // Noise of 0 to 23 differs pixel by pixel; each channel is masked to a byte, so a sum
            // above 255 wraps inside its own channel.
            const uint32_t noise = uint32_t(nextRandom(24));
            pixels.push_back(0xFF000000u | (uint32_t(x / 2 + index) & 0xFF) << 16 |
                             (uint32_t(y / 2 + noise) & 0xFF) << 8 | ((uint32_t(x + y) / 4 + noise) & 0xFF));
        }
    return pixels;
}

void rawQuad(SDL_Renderer *renderer, SDL_Texture *texture, float x, float y, float width, float height) {
    // Two triangles, 0-1-2 and 0-2-3, split the quad along its diagonal from top left to bottom
    // right.
    static const int kIndices[6] = {0, 1, 2, 0, 2, 3};
    const SDL_Color white = {255, 255, 255, 255};
    // White vertices leave the texture's colours as they are, and texture coordinates 0 to 1 take
    // the whole texture.
    SDL_Vertex vertices[4] = {{{x, y}, white, {0, 0}},
                              {{x + width, y}, white, {1, 0}},
                              {{x + width, y + height}, white, {1, 1}},
                              {{x, y + height}, white, {0, 1}}};
    SDL_RenderGeometry(renderer, texture, vertices, 4, kIndices, 6);
}

// The same pixels go both into engine images for Graphics and into SDL textures for the raw path,
// so both frames draw identical content.
double graphicsRatio(KitWindow &window) {
    SDL_Renderer *renderer = rendererOf(window);
    const std::vector<uint32_t> background = backgroundPixels(), sprite = spritePixels();
    Vesk::EngineImage backgroundImage, spriteImage;
    backgroundImage.SetBits(background.data(), kScreenWidth, kScreenHeight);
    spriteImage.SetBits(sprite.data(), kSpriteSide, kSpriteSide);
    SDL_Texture *backgroundTexture = rawTexture(renderer, background, kScreenWidth, kScreenHeight);
    SDL_Texture *spriteTexture = rawTexture(renderer, sprite, kSpriteSide, kSpriteSide);
    std::vector<std::pair<int, int>> positions;
    // Positions keep each sprite wholly inside the window: x in 0..895, y in 0..639.
    for (int i = 0; i < kSprites; ++i)
        positions.emplace_back(nextRandom(kScreenWidth - kSpriteSide), nextRandom(kScreenHeight - kSpriteSide));

    Vesk::Graphics graphics;
    auto throughGraphics = [&] {
        graphics.DrawImage(&backgroundImage, 0, 0);
        for (const auto &[x, y] : positions)
            graphics.DrawImage(&spriteImage, x, y);
    };
    auto raw = [&] {
        rawQuad(renderer, backgroundTexture, 0, 0, kScreenWidth, kScreenHeight);
        for (const auto &[x, y] : positions)
            rawQuad(renderer, spriteTexture, float(x), float(y), kSpriteSide, kSpriteSide);
    };
    auto frame = [&](auto &draw) {
        const double time = timeFlushed(renderer, draw);
        // The flip follows the timed part, so presenting is not counted in either time.
        window.flipBackBuffer();
        return time;
    };
    std::vector<double> graphicsTimes, rawTimes;
    for (int i = 0; i < kWarmUpFrames + kFrames; ++i) {
        // Frames of the two kinds alternate, so slow drift during the run weighs on both alike.
        const double graphicsTime = frame(throughGraphics), rawTime = frame(raw);
        if (i < kWarmUpFrames)
            continue;
        graphicsTimes.push_back(graphicsTime);
        rawTimes.push_back(rawTime);
    }
    SDL_DestroyTexture(backgroundTexture);
    SDL_DestroyTexture(spriteTexture);
    std::printf("frame_ms graphics %.3f, raw %.3f\n", median(graphicsTimes), median(rawTimes));
    // A ratio above 1 means the Graphics path took longer than SDL_RenderGeometry alone.
    return median(graphicsTimes) / median(rawTimes);
}

// The baseline: the file read and decoded into 32-bit pixels by libpng, nothing more.
bool decodeWithLibpng(const std::string &path, std::vector<uint32_t> &pixels) {
    // The structure must be zeroed and its version set before libpng reads the header into it.
    png_image image = {};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path.c_str()))
        return false;
    image.format = PNG_FORMAT_BGRA;  // 0xAARRGGBB words on a little-endian machine
    pixels.resize(size_t(image.width) * image.height);
    // A null background and a row stride of 0 make libpng write tightly packed rows into the
    // vector sized just above.
    const bool decoded = png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr) != 0;
    png_image_free(&image);
    return decoded;
}

double loadRatio() {
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / "bench_graphics_pictures";
    std::filesystem::create_directories(folder);
    std::vector<std::string> paths;
    for (int i = 0; i < kPictures; ++i) {
        const std::vector<uint32_t> pixels = scenePixels(i);
        KitImage picture;
        paths.push_back((folder / ("scene_" + std::to_string(i) + ".png")).string());
        // On a failed write the ratio is 0, which main prints as the figure.
        if (!picture.setPixels(pixels.data(), kPictureSide, kPictureSide) || !picture.savePNG(paths.back())) {
            std::fprintf(stderr, "cannot write %s\n", paths.back().c_str());
            return 0;
        }
    }

    std::vector<double> cacheTimes, libpngTimes;
    for (int round = 0; round < kLoadRounds; ++round) {
        {
            // The cache and its handles live only in this block, so each round starts from an
            // empty cache and its pictures are released before the libpng timing begins.
            Vesk::ImageCache cache;
            std::vector<Vesk::SharedItemRef<Vesk::EngineImage>> handles(paths.size());
            const auto start = std::chrono::steady_clock::now();
            // As the resource manager asks: without the extension, alpha masks allowed.
            for (size_t i = 0; i < paths.size(); ++i)
                cache.GetItem(handles[i], Vesk::WidenString(paths[i].substr(0, paths[i].size() - 4)), L"", nullptr,
                              true);
            // The clock stops before the handles are checked, so the report loop is not timed.
            cacheTimes.push_back(millisecondsSince(start));
            for (auto &handle : handles)
                if (!handle.Get())
                    std::fprintf(stderr, "the cache did not load a picture\n");
        }
        // Decoded pixels are kept until the round ends, so freeing them is not inside the libpng
        // time either.
        std::vector<std::vector<uint32_t>> decoded(paths.size());
        const auto start = std::chrono::steady_clock::now();
        for (size_t i = 0; i < paths.size(); ++i)
            if (!decodeWithLibpng(paths[i], decoded[i]))
                std::fprintf(stderr, "libpng did not decode %s\n", paths[i].c_str());
        libpngTimes.push_back(millisecondsSince(start));
    }
    std::filesystem::remove_all(folder);
    std::printf("load_ms image cache %.2f, libpng %.2f\n", median(cacheTimes), median(libpngTimes));
    return median(cacheTimes) / median(libpngTimes);
}

}  // namespace

int main() {
    std::unique_ptr<KitWindow> window = openBenchWindow(kScreenWidth, kScreenHeight);
    if (!window)
        return 1;
    BenchServices services(window.get());
    // Both figures are printed whatever their values; main returns 0 once the window opened.
    printFigure("graphics_vs_raw_ratio", graphicsRatio(*window), "<= 1.2");
    printFigure("image_load_vs_libpng_ratio", loadRatio(), "<= 1.15");
    return 0;
}
