// Small pictures and a headless application for the media tests.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/SexyAppBase.h"
#include "kit/KImage.h"
#include "media/SexyImage.h"

namespace MediaFixtures {

using PixelFunction = std::function<uint32_t(int x, int y)>;

inline std::vector<uint32_t> pixelsOf(int width, int height, const PixelFunction &pixel) {
    std::vector<uint32_t> pixels;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            pixels.push_back(pixel(x, y));
    return pixels;
}

// Makes the folders on the way.
inline bool writePng(const std::string &path, int width, int height, const PixelFunction &pixel) {
    std::error_code ignored;
    std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ignored);
    KImage image;
    return image.setPixels(pixelsOf(width, height, pixel).data(), width, height) && image.savePNG(path);
}

// An image made from pixels, as the program makes its own pictures.
inline std::unique_ptr<Sexy::SexyImage> imageOf(int width, int height, const PixelFunction &pixel) {
    auto image = std::make_unique<Sexy::SexyImage>();
    image->SetBits(pixelsOf(width, height, pixel).data(), width, height);
    return image;
}

// The application the media code reaches through gSexyAppBase, drawing into a headless window.
class TestApp : public Sexy::SexyAppBase {
public:
    TestApp(KWindow *window, int width, int height) {
        mWindow = window;
        SetScreenSize(width, height);
    }
};

}  // namespace MediaFixtures
