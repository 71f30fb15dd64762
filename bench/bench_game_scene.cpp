// One ratio against a baseline measured in the same run: a frame (update and draw) of a busy game scene built by
// HoGameScene from its description (400 pictures, 40 light maps, 60 click hot-spots, its HUD and fader) headless,
// against the same quads handed to kit batches in the same blend modes. Frames of both kinds are taken in turn;
// the ratio is of the medians.
#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "BenchSupport.h"
#include "app/EngineAppBase.h"
#include "core/Strings.h"
#include "game/scene_bases/HoGameScene.h"
#include "kit/KitBatch.h"
#include "kit/KitGraphic.h"
#include "kit/KitImage.h"
#include "kit/KitWindow.h"
#include "media/EngineImage.h"
#include "media/Graphics.h"
#include "media/ResourceManager.h"

namespace {

const int kScreenWidth = 1024;
const int kScreenHeight = 768;
const int kPictures = 400;
const int kLightMaps = 40;
const int kCatchers = 60;
const int kSide = 32;
const int kWarmUpFrames = 5;
const int kFrames = 60;
// Scene x 128..1152 is the window's 0..1024 (a 4:3 window shows the middle of the 1280-unit design area).
const float kViewLeft = 128;

unsigned int gSeed = 4711;
int nextRandom(int range) {
    gSeed = gSeed * 1103515245u + 12345u;
    return int((gSeed >> 16) % unsigned(range));
}

struct Placed {
    float x, y;  // scene units
};

bool writeData(const std::filesystem::path &folder, std::vector<Placed> &quads) {
    // A cut-out object, as scenes are made of: a shaded disc, clear around it.
    std::vector<uint32_t> pixels(kSide * kSide);
    for (int y = 0; y < kSide; ++y)
        for (int x = 0; x < kSide; ++x) {
            const int dx = 2 * x + 1 - kSide, dy = 2 * y + 1 - kSide;
            const uint32_t shade = 0xFF0000C0u | uint32_t(x * 8) << 16 | uint32_t(y * 8) << 8;
            pixels[size_t(y) * kSide + x] = dx * dx + dy * dy <= kSide * kSide ? shade : 0;
        }
    KitImage tile;
    if (!tile.setPixels(pixels.data(), kSide, kSide) || !tile.savePNG((folder / "tile.png").string()))
        return false;
    std::ofstream manifest(folder / "resources.xml");
    manifest << "<ResourceManifest><Resources id=\"Bench\"><SetDefaults path=\"" << folder.string() << "/\"/>"
             << "<Image id=\"IMAGE_TILE\" path=\"tile.png\"/><Image id=\"IMAGE_FG_BLACK\" path=\"tile.png\"/>"
             << "</Resources></ResourceManifest>\n";
    const std::filesystem::path scene = folder / "Res" / "Scenes" / "Bench";
    std::filesystem::create_directories(scene);
    std::ofstream(scene / "resources.xml") << "<ResourceManifest><Resources id=\"BenchScene\"/></ResourceManifest>\n";
    std::ofstream description(scene / "scene_base.xml");
    description << "<SceneContent>\n";
    auto place = [&] {
        Placed placed{kViewLeft + float(16 + nextRandom(kScreenWidth - 32)), float(16 + nextRandom(kScreenHeight - 32))};
        return placed;
    };
    for (int i = 0; i < kPictures + kLightMaps; ++i) {
        const Placed placed = place();
        quads.push_back(placed);
        description << "<" << (i < kPictures ? "Image" : "LightMap") << " id=\"Bench_" << i
                    << "_f\" image=\"IMAGE_TILE\" pos=\"" << placed.x << " " << placed.y << "\" size=\"" << kSide << " "
                    << kSide << "\" layer=\"" << 1 + i % 8 << "\"/>\n";
    }
    for (int i = 0; i < kCatchers; ++i) {
        const Placed placed = place();
        description << "<CatcherClick id=\"Bench_spot" << i << "\" pos=\"" << placed.x << " " << placed.y
                    << "\" size=\"64 64\" layer=\"1\"/>\n";
    }
    description << "</SceneContent>\n";
    return true;
}

double gameSceneRatio(Vesk::EngineAppBase &app, const std::vector<Placed> &quads) {
    KitWindow &window = *app.GetWindow();
    SDL_Renderer *renderer = rendererOf(window);

    auto scene = std::make_unique<Vesk::HoGameScene>(&app, "SCENE_NONE");
    scene->SetSceneName("Bench");
    scene->LoadScene("Bench");
    scene->FlushPendingObjects();
    Vesk::Graphics graphics;
    auto engineFrame = [&] {
        scene->Update();
        scene->UpdateFrame(1);
        scene->Draw(graphics);
    };

    Vesk::EngineImage *tile = app.GetResourceManager()->GetImage(L"IMAGE_TILE").Get();
    KitGraphic *picture = tile ? tile->GetGraphic() : nullptr;
    if (!picture) {
        std::fprintf(stderr, "the tile did not load\n");
        return 0;
    }
    std::unique_ptr<KitBatch> batch(KitBatch::createBatchForRenderer());
    batch->allocate(int(quads.size()), 0);
    std::unique_ptr<KitGraphic> pen(KitGraphic::createGraphicForRenderer());
    auto kitFrame = [&] {
        // Cleared through the kit as the scene clears: SDL's own fill depends on the blend left by the last draw.
        pen->fillRect(0, 0, kScreenWidth, kScreenHeight, 0, 0, 0, 1);
        picture->setBlitColor(1, 1, 1, 1);
        const float source[8] = {0, 0, kSide, 0, kSide, kSide, 0, kSide};
        // The pictures blend normally and the light maps add, as the scene draws them.
        auto drawQuads = [&](size_t from, size_t to, int alphaMode) {
            picture->setAlphaMode(alphaMode);
            batch->beginBatch(picture);
            for (size_t i = from; i < to; ++i) {
                const float x = quads[i].x - kViewLeft - kSide / 2, y = quads[i].y - kSide / 2;
                const float dest[8] = {x, y, x + kSide, y, x + kSide, y + kSide, x, y + kSide};
                batch->addQuad(source, dest);
            }
            batch->endBatch();
        };
        drawQuads(0, kPictures, 1);
        drawQuads(kPictures, quads.size(), 0);
        picture->setAlphaMode(1);
    };

    auto frame = [&](auto &draw) {
        const double time = timeFlushed(renderer, draw);
        window.flipBackBuffer(false);
        return time;
    };
    // The scene first opens from black; the frames are taken once its fader has cleared.
    for (int i = 0; i < 40; ++i)
        engineFrame();
    std::vector<double> engineTimes, kitTimes;
    for (int i = 0; i < kWarmUpFrames + kFrames; ++i) {
        const double engineTime = frame(engineFrame), kitTime = frame(kitFrame);
        if (i < kWarmUpFrames)
            continue;
        engineTimes.push_back(engineTime);
        kitTimes.push_back(kitTime);
    }
    std::printf("frame_ms engine %.3f, kit %.3f\n", median(engineTimes), median(kitTimes));
    scene->ReleaseSceneResources();
    return median(engineTimes) / median(kitTimes);
}

}  // namespace

int main() {
    const std::filesystem::path folder = prepareHeadlessRun("bench_game_scene");
    std::vector<Placed> quads;
    if (!writeData(folder, quads)) {
        std::fprintf(stderr, "cannot write the bench's data\n");
        return 1;
    }
    double ratio = 0;
    {
        Vesk::EngineAppBase app;
        app.SetScreenSize(kScreenWidth, kScreenHeight);
        if (!app.Init() ||
            !app.GetResourceManager()->ParseResourcesFile(Vesk::WidenString((folder / "resources.xml").string()))) {
            std::fprintf(stderr, "the application did not start\n");
            return 1;
        }
        std::filesystem::current_path(folder);
        ratio = gameSceneRatio(app, quads);
        app.Shutdown();
    }
    std::filesystem::remove_all(folder);
    printFigure("game_scene_frame_vs_kit_ratio", ratio, "<= 1.3");
    return ratio > 0 ? 0 : 1;
}
