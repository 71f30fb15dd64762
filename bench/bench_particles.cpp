// 5,000 live particles of the emitter engine, updated and drawn headless. Two ratios, each against a baseline
// measured in the same run:
// - a frame of the engine (one 10-ms update, its particle list handed to an atlas that draws through the kit's
//   batch) against the same quads handed straight to SDL_RenderGeometry; frames of both kinds in turn, the ratio of
//   the medians;
// - the engine's particle update alone (curves, emission, pool) against a plain Euler step over as many particles,
//   also printed as particle updates per millisecond.
#include <SDL.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "BenchSupport.h"
#include "kit/KitBatch.h"
#include "kit/KitGraphic.h"
#include "kit/KitWindow.h"
#include "particles/EM_Atlas.h"
#include "particles/EM_Device.h"
#include "particles/EM_Emitter.h"
#include "particles/EM_Manager.h"
#include "particles/Emit.h"

using namespace Vesk;

namespace {

const int kScreenWidth = 1024;
const int kScreenHeight = 768;
const int kSide = 16;  // texture and particle size, pixels
const int kWarmUpFrames = 5;
const int kFrames = 60;
const int kUpdateRounds = 200;

// 1,000 particles a second living 5 s over the whole screen: 5,000 live once the run has reached 5 s.
const char kEffect[] = R"(emitter bench
texture spark.png 16
position 512 384
area 1000 740
particlelife_base 5
quantity_base 1000
emissionforce_base 4
sizex_base 16
randommotion_base 20
spin_base 90
visibility_life 0:0.2 0.1:0.9 0.9:0.9 1:0.2
green_life 0:1 1:0.5
)";

std::vector<uint32_t> discPixels() {
    std::vector<uint32_t> pixels;
    const int half = kSide / 2;
    for (int y = 0; y < kSide; ++y)
        for (int x = 0; x < kSide; ++x) {
            const int d2 = (x - half) * (x - half) + (y - half) * (y - half);
            const uint32_t alpha = uint32_t(std::max(0, 255 - 255 * d2 / (half * half)));
            pixels.push_back(alpha << 24 | 0xFFFFFFu);
        }
    return pixels;
}

// What the program's atlas does with a particle, in window pixels: the blit colour, then a quad into the batch.
class BenchAtlas : public EM_Atlas {
public:
    explicit BenchAtlas(KitBatch &batch) : mBatch(batch), mPicture(KitGraphic::createGraphicForRenderer()) {}

    void Destroy() override {}
    void LoadTexture(const EmitTexture &) override {
        const std::vector<uint32_t> pixels = discPixels();
        mPicture->createFromPixels(pixels.data(), kSide, kSide, true, true, 0, 0);
    }
    void BeginDrawParticles() override { mBatch.beginBatch(mPicture.get()); }
    void EndDrawParticles() override { mBatch.endBatch(); }
    void DrawParticles(const EmitParticleVertexes &v, void *) override {
        const uint32_t c = v.mColor;
        mPicture->setBlitColor(float((c >> 16) & 0xFF) / 255, float((c >> 8) & 0xFF) / 255, float(c & 0xFF) / 255,
                               float(c >> 24) / 255);
        float source[8], dest[8];
        for (int i = 0; i < 4; ++i) {
            source[2 * i] = v.mU[i] * kSide;
            source[2 * i + 1] = v.mV[i] * kSide;
            dest[2 * i] = v.mX[i];
            dest[2 * i + 1] = v.mY[i];
        }
        mBatch.addQuad(source, dest);
    }
    void SetIntense(bool intense) override { mPicture->setAlphaMode(intense ? 0 : 1); }

private:
    KitBatch &mBatch;
    std::unique_ptr<KitGraphic> mPicture;
};

class BenchDevice : public EM_Device {
public:
    explicit BenchDevice(KitBatch &batch) : mBatch(batch) {}
    bool Create() override { return true; }
    bool IsLost() override { return false; }
    EM_Atlas *NewAtlas(int, int) override { return new BenchAtlas(mBatch); }

private:
    KitBatch &mBatch;
};

// The quads of the emitter's particles as SDL vertices, four a quad.
void snapshot(EmitEmitter emitter, std::vector<SDL_Vertex> &vertices, std::vector<int> &indices) {
    vertices.clear();
    indices.clear();
    EmitRenderedList list;
    for (bool more = Emit_CreateFirstRenderedParticlesList(emitter, list); more;
         more = Emit_CreateNextRenderedParticlesList(list)) {
        EmitParticleVertexes v;
        while (Emit_GetNextParticleVertexes(list, v)) {
            const int first = int(vertices.size());
            const SDL_Color color = {Uint8(v.mColor >> 16), Uint8(v.mColor >> 8), Uint8(v.mColor),
                                     Uint8(v.mColor >> 24)};
            for (int i = 0; i < 4; ++i)
                vertices.push_back({{v.mX[i], v.mY[i]}, color, {v.mU[i], v.mV[i]}});
            for (int index : {0, 1, 2, 0, 2, 3})
                indices.push_back(first + index);
        }
    }
}

struct Still {
    float x, y, vx, vy, age;
};

// The baseline of an update: one Euler step of plain records, with nothing else to decide.
double eulerStepMs(std::vector<Still> &particles) {
    const auto start = std::chrono::steady_clock::now();
    for (Still &p : particles) {
        p.age += 0.01f;
        p.x += p.vx * 0.01f;
        p.y += p.vy * 0.01f;
    }
    return millisecondsSince(start);
}

}  // namespace

int main() {
    std::unique_ptr<KitWindow> window = openBenchWindow(kScreenWidth, kScreenHeight);
    if (!window)
        return 1;
    SDL_Renderer *renderer = rendererOf(*window);
    std::unique_ptr<KitBatch> batch(KitBatch::createBatchForRenderer());
    batch->allocate(5000, 0);
    BenchDevice device(*batch);

    const std::filesystem::path file = std::filesystem::temp_directory_path() / "bench_particles.ptc";
    std::ofstream(file) << kEffect;
    EM_Manager &manager = EM_Manager::GetInstance();
    const EmitFile ptc = Emit_OpenFile(file.string());
    EM_Emitter *emitter = manager.LoadEmitter(ptc, Emit_FindFirst(ptc));
    manager.RefreshAtlas();
    manager.CloseFiles();
    std::filesystem::remove(file);
    if (!emitter) {
        std::fprintf(stderr, "no emitter\n");
        return 1;
    }
    const EmitEmitter id = emitter->GetEmitter();
    emitter->SetState(EM_Emitter::kRunning);
    Emit_SetLoopMode(id, 2);
    Emit_SetInterval1(id, 5000);
    Emit_EmitterToInterval1(id);
    std::printf("live_particles: %d\n", Emit_GetParticleCount(id));

    // The raw path's texture: the same disc, blended and sampled as the kit draws it.
    const std::vector<uint32_t> disc = discPixels();
    SDL_Texture *texture = rawTexture(renderer, disc, kSide, kSide);
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeNearest);
    std::vector<SDL_Vertex> vertices;
    std::vector<int> indices;
    auto engineFrame = [&] {
        emitter->Update(10);
        emitter->Render(nullptr);
    };
    auto rawFrame = [&] {
        SDL_RenderGeometry(renderer, texture, vertices.data(), int(vertices.size()), indices.data(),
                           int(indices.size()));
    };
    std::vector<double> engineTimes, rawTimes;
    for (int i = 0; i < kWarmUpFrames + kFrames; ++i) {
        const double engineTime = timeFlushed(renderer, engineFrame);
        window->flipBackBuffer();
        snapshot(id, vertices, indices);  // the quads the engine has just drawn
        const double rawTime = timeFlushed(renderer, rawFrame);
        window->flipBackBuffer();
        if (i < kWarmUpFrames)
            continue;
        engineTimes.push_back(engineTime);
        rawTimes.push_back(rawTime);
    }
    SDL_DestroyTexture(texture);
    std::printf("frame_ms engine %.3f, raw %.3f (%zu quads)\n", median(engineTimes), median(rawTimes),
                indices.size() / 6);
    printFigure("particles_engine_vs_raw_ratio", median(engineTimes) / median(rawTimes), "<= 1.3");

    std::vector<double> updateTimes, eulerTimes;
    std::vector<Still> plain(size_t(Emit_GetParticleCount(id)), Still{1, 2, 3, 4, 0});
    long long updated = 0;
    for (int round = 0; round < kUpdateRounds; ++round) {
        const int live = Emit_GetParticleCount(id);
        const auto start = std::chrono::steady_clock::now();
        Emit_Update(id, 10);
        updateTimes.push_back(millisecondsSince(start));
        updated += live;
        eulerTimes.push_back(eulerStepMs(plain));
    }
    double total = 0;
    for (double t : updateTimes)
        total += t;
    std::printf("particle_updates_per_ms: %.0f\n", double(updated) / total);
    volatile float kept = plain.front().x;  // the baseline's work is used
    (void)kept;
    printFigure("update_vs_euler_step_ratio", median(updateTimes) / median(eulerTimes));
    manager.DeleteEmitter(id);
    manager.RefreshAtlas();
    return 0;
}
