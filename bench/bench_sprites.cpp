// One ratio against a baseline measured in the same run: a frame of a scene of 500 animated sprites and 50
// texts, updated and drawn headless by the engine (VeskScene with AnimSprite and Text objects), against the same
// sprite quads handed to one kit batch and the same strings drawn straight through the font's kit face.
// Frames of both kinds are taken in turn; the ratio is of the medians.
#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "BenchSupport.h"
#include "app/EngineAppBase.h"
#include "core/Strings.h"
#include "kit/KitBatch.h"
#include "kit/KitGraphic.h"
#include "kit/KitImage.h"
#include "kit/KitTextFace.h"
#include "kit/KitWindow.h"
#include "media/EngineFont.h"
#include "media/EngineImage.h"
#include "media/Graphics.h"
#include "media/ResourceManager.h"
#include "objects/AnimSprite.h"
#include "objects/Text.h"
#include "objects/VeskScene.h"

namespace {

const int kScreenWidth = 1024;
const int kScreenHeight = 768;
const int kSprites = 500;
const int kTexts = 50;
// The strip holds eight 32-pixel cells side by side, played at 12 cells a second.
const int kCells = 8;
const int kCellSide = 32;
const float kFps = 12;
const int kWarmUpFrames = 5;
const int kFrames = 60;
const wchar_t kLabel[] = L"Score 12345";

// A fixed seed gives the same sprite and text positions on every run, so runs compare.
unsigned int gSeed = 4711;
// Linear congruential step; returns the state's bits from 16 up, modulo `range`, which must be
// positive.
int nextRandom(int range) {
    gSeed = gSeed * 1103515245u + 12345u;
    return int((gSeed >> 16) % unsigned(range));
}

struct Placed {
    float x, y;
    int startCell;
};

// Returns false as soon as the font copy, the PNG or the manifest fails, and main then stops.
bool writeData(const std::filesystem::path &folder) {
    std::vector<uint32_t> pixels;
    for (int y = 0; y < kCellSide; ++y)
        for (int x = 0; x < kCells * kCellSide; ++x) {
            // Each cell holds an opaque disc of radius 15 centred on its pixel (16, 16); pixels
            // outside the disc are fully transparent.
            const int cell = x / kCellSide, dx = x % kCellSide - 16, dy = y - 16;
            const bool inside = dx * dx + dy * dy < 15 * 15;
            // The red byte tells the cells apart: cell 7 gives 7 * 30 = 210, still within one
            // byte.
            pixels.push_back(inside ? 0xFF000000u | uint32_t(cell * 30) << 16 | 0x8040u : 0);
        }
    std::error_code error;
    // With default options, a file already at the destination also sets `error`.
    std::filesystem::copy_file("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", folder / "dejavusans.ttf", error);
    if (error)
        return false;
    KitImage strip;
    if (!strip.setPixels(pixels.data(), kCells * kCellSide, kCellSide) || !strip.savePNG((folder / "strip.png").string()))
        return false;
    FILE *file = std::fopen((folder / "resources.xml").string().c_str(), "w");
    if (!file)
        return false;
    // The animation lists frames 0 to kCells - 1, here "0-7", and "%g" prints the rate 12 as "12".
    std::fprintf(file,
                 "<ResourceManifest><Resources id=\"Bench\">\n"
                 "<SetDefaults path=\"%s/\"/>\n"
                 "<Image id=\"IMAGE_STRIP\" path=\"strip.png\" cols=\"%d\"/>\n"
                 "<Animation id=\"ANIM_STRIP\" imgname=\"IMAGE_STRIP\" frames=\"0-%d\" fps=\"%g\" looped=\"1\"/>\n"
                 "<Font id=\"FONT_DEFAULT\" path=\"dejavusans.ttf\" size=\"16\"/>\n"
                 "</Resources></ResourceManifest>\n",
                 folder.string().c_str(), kCells, kCells - 1, double(kFps));
    std::fclose(file);
    return true;
}

// Returns 0 if the strip or the font is missing; main then reports failure.
double spritesRatio(Vesk::EngineAppBase &app) {
    KitWindow &window = *app.GetWindow();
    SDL_Renderer *renderer = rendererOf(window);
    std::vector<Placed> sprites, texts;
    // nextRandom(992) gives 0 to 991, so a centre lies in 16 to 1007 and its 32-pixel quad in 0 to
    // 1023, whole on screen.
    for (int i = 0; i < kSprites; ++i)
        sprites.push_back({float(16 + nextRandom(kScreenWidth - 32)), float(16 + nextRandom(kScreenHeight - 32)),
                           nextRandom(kCells)});
    // Text centres lie in 80 to 943, so each 160-wide box starts at 0 or later.
    for (int i = 0; i < kTexts; ++i)
        texts.push_back({float(80 + nextRandom(kScreenWidth - 160)), float(12 + nextRandom(kScreenHeight - 24)), 0});

    // The engine's scene.
    auto scene = std::make_unique<Vesk::VeskScene>(&app);
    for (int i = 0; i < kSprites; ++i) {
        auto *sprite = new Vesk::AnimSprite(scene.get());
        sprite->Place(i % 4, sprites[i].x, sprites[i].y, kCellSide, kCellSide);
        scene->AddToRender(sprite, 0);
        sprite->SetAnimation(L"ANIM_STRIP", true);
    }
    for (const Placed &placed : texts) {
        auto *text = new Vesk::Text(scene.get());
        text->Place(0, placed.x, placed.y, 160, 24);
        scene->AddToRender(text, 0);
        text->SetText(kLabel);
    }
    scene->FlushPendingObjects();
    Vesk::Graphics graphics;
    auto engineFrame = [&] {
        scene->Update();
        scene->UpdateFrame(1);
        scene->Draw(graphics);
    };

    // The same quads and strings through the kit.
    Vesk::EngineImage *strip = app.GetResourceManager()->GetImage(L"IMAGE_STRIP").Get();
    KitGraphic *picture = strip ? strip->GetGraphic() : nullptr;
    Vesk::EngineFont *font = scene->GetDefaultFont();
    KitTextFace *face = font ? font->GetTextFace() : nullptr;
    // Both kit paths borrow the engine's own strip and font, so they draw the very same pixels.
    if (!picture || !face) {
        std::fprintf(stderr, "the strip or the font did not load\n");
        return 0;
    }
    std::unique_ptr<KitBatch> batch(KitBatch::createBatchForRenderer());
    // Capacity for one quad per sprite, all drawn in a single batch.
    batch->allocate(kSprites, 0);
    std::unique_ptr<KitGraphic> pen(KitGraphic::createGraphicForRenderer());
    // Counts every kit frame, including the untimed one in litPixels, so the animation carries on
    // across calls.
    int tick = 0;
    auto kitFrame = [&] {
        ++tick;
        // Cleared through the kit as the scene clears: SDL's own fill depends on the blend left by the last draw.
        pen->fillRect(0, 0, float(window.getWidth()), float(window.getHeight()), 0, 0, 0, 1);
        // The picture is the engine's own strip, so its colour and blend are set anew each frame
        // rather than left as the engine's draws set them.
        picture->setBlitColor(1, 1, 1, 1);
        picture->setAlphaMode(1);
        batch->beginBatch(picture);
        for (const Placed &placed : sprites) {
            // Each tick counts as a hundredth of a second: tick 17 gives int(17 * 12 / 100) = 2,
            // so a sprite starting at cell 7 shows cell (7 + 2) % 8 = 1, at x 32.
            const float cell = float((placed.startCell + int(tick * kFps / 100)) % kCells) * kCellSide;
            const float source[8] = {cell, 0, cell + kCellSide, 0, cell + kCellSide, kCellSide, cell, kCellSide};
            const float x = placed.x - kCellSide / 2, y = placed.y - kCellSide / 2;
            const float dest[8] = {x, y, x + kCellSide, y, x + kCellSide, y + kCellSide, x, y + kCellSide};
            batch->addQuad(source, dest);
        }
        batch->endBatch();
        // Where a left-aligned text of the scene starts: its box's left edge, half the font's size up.
        face->setColor(1, 1, 1, 1);
        face->setBlend(1);
        for (const Placed &placed : texts)
            face->drawString(kLabel, placed.x - 80, placed.y - 8);
    };

    // Only the drawing is timed; the flip that follows is left out of the figure.
    auto frame = [&](auto &draw) {
        const double time = timeFlushed(renderer, draw);
        window.flipBackBuffer(false);
        return time;
    };
    // Both draw the same picture, give or take the sprites' filtering: a run that draws nothing measures nothing.
    auto litPixels = [&](auto &draw) {
        draw();
        std::vector<uint32_t> pixels;
        window.readBackBuffer(pixels);
        window.flipBackBuffer(false);
        int lit = 0;
        for (uint32_t pixel : pixels)
            lit += (pixel & 0xFFFFFF) != 0;
        return lit;
    };
    // These untimed calls also advance the scene and `tick` once before the timed frames.
    const int engineLit = litPixels(engineFrame), kitLit = litPixels(kitFrame);
    std::printf("lit pixels engine %d, kit %d\n", engineLit, kitLit);
    // Only a warning: with kitLit 10000, engine counts from 9000 to 11000 pass, and the timing
    // runs either way.
    if (engineLit < kitLit * 9 / 10 || engineLit > kitLit * 11 / 10)
        std::fprintf(stderr, "the engine's frame and the kit's differ\n");
    std::vector<double> engineTimes, kitTimes;
    // Engine and kit frames alternate; the first five of each are dropped and 60 are kept.
    for (int i = 0; i < kWarmUpFrames + kFrames; ++i) {
        const double engineTime = frame(engineFrame), kitTime = frame(kitFrame);
        if (i < kWarmUpFrames)
            continue;
        engineTimes.push_back(engineTime);
        kitTimes.push_back(kitTime);
    }
    std::printf("frame_ms engine %.3f, kit %.3f\n", median(engineTimes), median(kitTimes));
    // Above 1 means the engine's frame is slower than the kit's.
    return median(engineTimes) / median(kitTimes);
}

}  // namespace

int main() {
    const std::filesystem::path folder = prepareHeadlessRun("bench_sprites");
    if (!writeData(folder)) {
        std::fprintf(stderr, "cannot write the bench's data\n");
        return 1;
    }
    double ratio = 0;
    {
        Vesk::EngineAppBase app;
        app.SetScreenSize(kScreenWidth, kScreenHeight);
        // The manifest path is widened because the resource manager takes wide strings.
        if (!app.Init() || !app.GetResourceManager()->ParseResourcesFile(Vesk::WidenString((folder / "resources.xml").string()))) {
            std::fprintf(stderr, "the application did not start\n");
            return 1;
        }
        ratio = spritesRatio(app);
        app.Shutdown();
    }
    // The folder is removed only once the app's scope has closed.
    std::filesystem::remove_all(folder);
    printFigure("sprites_frame_vs_kit_ratio", ratio, "<= 1.3");
    // A ratio of 0 means the frames could not be set up, so the run fails.
    return ratio > 0 ? 0 : 1;
}
