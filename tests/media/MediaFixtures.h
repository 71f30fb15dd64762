// Small pictures, and what stands in for the application in the media tests.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "kit/KitImage.h"
#include "kit/KitSound.h"
#include "media/EngineImage.h"
#include "media/MediaServices.h"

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
    KitImage image;
    return image.setPixels(pixelsOf(width, height, pixel).data(), width, height) && image.savePNG(path);
}

// An image made from pixels, as the program makes its own pictures.
inline std::unique_ptr<Vesk::EngineImage> imageOf(int width, int height, const PixelFunction &pixel) {
    auto image = std::make_unique<Vesk::EngineImage>();
    image->SetBits(pixelsOf(width, height, pixel).data(), width, height);
    return image;
}

// The services the media code reaches, registered while the object lives: a headless window of the screen's
// size and whatever caches and managers a test lends it.
class TestServices : public Vesk::MediaServices {
public:
    explicit TestServices(KitWindow *window = nullptr, int width = 0, int height = 0)
        : mWindow(window), mWidth(width), mHeight(height) {
        Vesk::gMediaServices = this;
    }
    // A newer stand-in may have taken over already (a fixture replaced by the next).
    ~TestServices() override {
        if (Vesk::gMediaServices == this)
            Vesk::gMediaServices = nullptr;
    }
    TestServices(const TestServices &) = delete;
    TestServices &operator=(const TestServices &) = delete;

    Vesk::ImageCache *GetImageCache() override { return mImageCache; }
    Vesk::FontCache *GetFontCache() override { return mFontCache; }
    Vesk::SoundManager *GetSoundManager() override { return mSoundManager; }
    Vesk::MusicManager *GetMusicManager() override { return mMusicManager; }
    KitWindow *GetWindow() override { return mWindow; }
    int GetWidth() const override { return mWidth; }
    int GetHeight() const override { return mHeight; }
    bool IsAppInactive() const override { return mInactive; }
    int GetGlobalMusicVolume() const override { return mMusicVolume; }
    void PlayMusicTrack(int stream) override { mEndedStreams.push_back(stream); }

    // As the application does when its window loses or regains the focus: the kit holds every sound meanwhile.
    void LoseFocus() {
        mInactive = true;
        KitSound::suspendAll();
    }
    void RegainFocus() {
        KitSound::resumeAll();
        mInactive = false;
    }

    KitWindow *mWindow;
    int mWidth;
    int mHeight;
    Vesk::ImageCache *mImageCache = nullptr;
    Vesk::FontCache *mFontCache = nullptr;
    Vesk::SoundManager *mSoundManager = nullptr;
    Vesk::MusicManager *mMusicManager = nullptr;
    bool mInactive = false;
    int mMusicVolume = 85;
    std::vector<int> mEndedStreams;  // as the music manager reported them
};

}  // namespace MediaFixtures
