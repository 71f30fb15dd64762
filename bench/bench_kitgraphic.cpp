// 500 turned, alpha-blended 64 x 64 quads a frame, drawn headless through KitGraphic::drawImageQuad and KitBatch
// and straight through SDL_RenderGeometry, frames of the four kinds taken in turn. Prints the ratios of the
// median frame times.
#include <SDL.h>

#include <cmath>
#include <cstdio>
#include <memory>
#include <vector>

#include "BenchSupport.h"
#include "kit/KitBatch.h"
#include "kit/KitGraphic.h"
#include "kit/KitWindow.h"

namespace {

const int kScreenWidth = 1024;
const int kScreenHeight = 768;
const int kQuads = 500;
const int kSide = 64;
// The first kWarmUpFrames rounds of four frames are drawn and timed, but their times are not kept.
const int kWarmUpFrames = 5;
const int kFrames = 60;

struct Quad {
    // Holds the x, y pairs of the four corners in the same order as kSource and kTexCoords, so
    // corner k of each array matches.
    float dest[8];  // corners clockwise from the top-left
};

// The fixed seed gives the same quads on every run. Each quad is a 64 x 64 square turned by a
// whole number of degrees about a centre on the screen. For example, at 90 degrees c is 0 and s is
// 1, so corner (-32, -32) lands at (cx + 32, cy - 32).
std::vector<Quad> makeQuads() {
    std::vector<Quad> quads;
    unsigned int seed = 12345;
    auto next = [&seed](int range) {
        // This is a linear congruential step. The bits shifted down by 16, taken modulo range,
        // give a value in [0, range).
        seed = seed * 1103515245u + 12345u;
        return int((seed >> 16) % unsigned(range));
    };
    const float half = kSide / 2.0f;
    const float corners[8] = {-half, -half, half, -half, half, half, -half, half};
    for (int i = 0; i < kQuads; ++i) {
        const float cx = float(next(kScreenWidth)), cy = float(next(kScreenHeight));
        const float angle = float(next(360)) * 3.1415927f / 180.0f;
        const float c = std::cos(angle), s = std::sin(angle);
        Quad quad;
        for (int k = 0; k < 4; ++k) {
            quad.dest[2 * k] = cx + corners[2 * k] * c - corners[2 * k + 1] * s;
            quad.dest[2 * k + 1] = cy + corners[2 * k] * s + corners[2 * k + 1] * c;
        }
        quads.push_back(quad);
    }
    return quads;
}

// Top byte 0x80, the next byte x * 4 (0 to 252), then y * 4, then 0x40. Pixel (10, 20) is
// 0x80285040.
std::vector<uint32_t> makePixels() {
    std::vector<uint32_t> pixels;
    for (int y = 0; y < kSide; ++y)
        for (int x = 0; x < kSide; ++x)
            pixels.push_back(0x80000000u | uint32_t(x * 4) << 16 | uint32_t(y * 4) << 8 | 0x40u);
    return pixels;
}

// kSource gives the corners in the picture's pixels for KitGraphic. kTexCoords gives the same
// corners normalised to 0..1 for the raw SDL path.
const float kSource[8] = {0, 0, kSide, 0, kSide, kSide, 0, kSide};
const float kTexCoords[8] = {0, 0, 1, 0, 1, 1, 0, 1};
// Two triangles, 0-1-2 and 0-2-3, cover the quad and share the top-left to bottom-right diagonal.
const int kQuadIndices[6] = {0, 1, 2, 0, 2, 3};

void rawVertices(const Quad &quad, SDL_Vertex *vertices) {
    // White vertex colour leaves the texture's colours unmodulated in SDL_RenderGeometry.
    for (int k = 0; k < 4; ++k)
        vertices[k] = {{quad.dest[2 * k], quad.dest[2 * k + 1]}, {255, 255, 255, 255},
                       {kTexCoords[2 * k], kTexCoords[2 * k + 1]}};
}

}  // namespace

int main() {
    std::unique_ptr<KitWindow> window = openBenchWindow(kScreenWidth, kScreenHeight);
    if (!window)
        return 1;
    SDL_Renderer *renderer = rendererOf(*window);
    const std::vector<Quad> quads = makeQuads();
    const std::vector<uint32_t> pixels = makePixels();

    std::unique_ptr<KitGraphic> picture(KitGraphic::createGraphicForRenderer());
    picture->createFromPixels(pixels.data(), kSide, kSide, true, true, 1, 0);
    picture->setTextureQuality(true);
    std::unique_ptr<KitBatch> batch(KitBatch::createBatchForRenderer());
    batch->allocate(kQuads, 0);

    SDL_Texture *texture = rawTexture(renderer, pixels, kSide, kSide);
    // Allocated once and refilled every rawBatch frame, so the timed part includes no allocation.
    std::vector<SDL_Vertex> batchVertices(size_t(kQuads) * 4);
    std::vector<int> batchIndices(size_t(kQuads) * 6);

    auto quadEach = [&] {
        for (const Quad &quad : quads)
            picture->drawImageQuad(kSource, quad.dest);
    };
    // One SDL_RenderGeometry call per quad, the baseline set beside drawImageQuad.
    auto rawEach = [&] {
        SDL_Vertex vertices[4];
        for (const Quad &quad : quads) {
            rawVertices(quad, vertices);
            SDL_RenderGeometry(renderer, texture, vertices, 4, kQuadIndices, 6);
        }
    };
    auto quadBatch = [&] {
        batch->beginBatch(picture.get());
        for (const Quad &quad : quads)
            batch->addQuad(kSource, quad.dest);
        batch->endBatch();
    };
    auto rawBatch = [&] {
        // Each quad's indices are offset by i * 4 into the shared vertex array. Quad 2 gets 8, 9,
        // 10, 8, 10, 11.
        for (int i = 0; i < kQuads; ++i) {
            rawVertices(quads[i], &batchVertices[size_t(i) * 4]);
            for (int k = 0; k < 6; ++k)
                batchIndices[size_t(i) * 6 + k] = i * 4 + kQuadIndices[k];
        }
        SDL_RenderGeometry(renderer, texture, batchVertices.data(), kQuads * 4, batchIndices.data(), kQuads * 6);
    };
    // The clear runs before timeFlushed, so only the draw lambda is inside the timed call.
    auto frame = [&](auto &draw) {
        SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
        SDL_RenderClear(renderer);
        return timeFlushed(renderer, draw);
    };

    std::vector<double> quadTimes, rawTimes, batchTimes, rawBatchTimes;
    for (int i = 0; i < kWarmUpFrames + kFrames; ++i) {
        // Each round draws all four kinds one after another, so slow stretches of the run fall on
        // every kind alike.
        const double times[4] = {frame(quadEach), frame(rawEach), frame(quadBatch), frame(rawBatch)};
        if (i < kWarmUpFrames)
            continue;
        quadTimes.push_back(times[0]);
        rawTimes.push_back(times[1]);
        batchTimes.push_back(times[2]);
        rawBatchTimes.push_back(times[3]);
    }
    SDL_DestroyTexture(texture);

    std::printf("frame_ms drawImageQuad %.3f, raw per quad %.3f, KitBatch %.3f, raw batch %.3f\n",
                median(quadTimes), median(rawTimes), median(batchTimes), median(rawBatchTimes));
    // Each ratio is of medians over the kFrames kept frames. The program returns 0 whatever the
    // ratios are.
    printFigure("kitgraphic_vs_raw_ratio", median(quadTimes) / median(rawTimes), "<= 1.2");
    printFigure("kitbatch_vs_raw_ratio", median(batchTimes) / median(rawBatchTimes), "<= 1.2");
    return 0;
}
