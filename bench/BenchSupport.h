// What the benchmark programs share: the headless window they draw in, timing and medians.
#pragma once

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "kit/KitImage.h"
#include "kit/KitMiscTools.h"
#include "kit/KitResource.h"
#include "kit/KitWindow.h"

// A window on SDL's software renderer, on the dummy video driver unless another is asked for; null, reported,
// when it cannot open.
inline std::unique_ptr<KitWindow> openBenchWindow(int width, int height) {
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    std::unique_ptr<KitWindow> window(KitWindow::createForRenderer(KitWindow::KIT_RENDERER_SOFTWARE));
    if (!window->openWindow(width, height, 32, true, "bench", 0)) {
        std::fprintf(stderr, "no window\n");
        return nullptr;
    }
    return window;
}

// A headless run in a fresh folder of the temporary folder named `name`, with the application-data folder inside
// it; the program's folder (where the data tree is read) is `programFolder`, or the fresh folder when empty.
// The generated tree with its scenes, or a line saying to build it.
inline bool hasDataTree(const std::string &tree) {
    if (std::filesystem::is_directory(std::filesystem::path(tree) / "Res" / "Scenes"))
        return true;
    std::fprintf(stderr, "no data tree at %s: build the target datatree\n", tree.c_str());
    return false;
}

inline std::filesystem::path prepareHeadlessRun(const std::string &name, const std::string &programFolder = "") {
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / name;
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder / "data");
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("XDG_DATA_HOME", (folder / "data").string().c_str(), 1);
    KitMiscTools::setHeadless(true);
    KitMiscTools::setProgramFolder((programFolder.empty() ? folder.string() : programFolder) + "/");
    return folder;
}

inline SDL_Renderer *rendererOf(KitWindow &window) {
    return SDL_GetRenderer(static_cast<SDL_Window *>(window.getWindowHandle()));
}

inline double millisecondsSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

// Milliseconds reading and decoding the picture files one after another on this thread, each let go before the
// next; a file that does not decode is reported.
inline double decodePictures(const std::vector<std::string> &pictures) {
    const auto start = std::chrono::steady_clock::now();
    for (const std::string &path : pictures) {
        std::string bytes;
        KitImage image;
        if (!KitResource::loadResource(path, bytes) ||
            !image.decode(path, reinterpret_cast<const unsigned char *>(bytes.data()), bytes.size()))
            std::fprintf(stderr, "%s did not decode\n", path.c_str());
    }
    return millisecondsSince(start);
}

inline double median(std::vector<double> times) {
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

// Milliseconds `draw` takes; the renderer's queue is emptied before and after, so only its own work counts.
template <class Draw>
double timeFlushed(SDL_Renderer *renderer, const Draw &draw) {
    SDL_RenderFlush(renderer);
    const auto start = std::chrono::steady_clock::now();
    draw();
    SDL_RenderFlush(renderer);
    return millisecondsSince(start);
}

// A texture of 0xAARRGGBB pixels, blended and smoothly scaled as the kit draws its pictures.
inline SDL_Texture *rawTexture(SDL_Renderer *renderer, const std::vector<uint32_t> &pixels, int width, int height) {
    SDL_Texture *texture =
        SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, width, height);
    SDL_UpdateTexture(texture, nullptr, pixels.data(), width * 4);
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
    return texture;
}

// A figure as "name: value", then its goal (such as "<= 1.3") as "name goal: <= 1.3" when it has one; scripts/bench
// gathers both into its table.
inline void printFigure(const char *name, double value, const char *goal = nullptr) {
    std::printf("%s: %.2f\n", name, value);
    if (goal)
        std::printf("%s goal: %s\n", name, goal);
}
