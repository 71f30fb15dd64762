// What the resource-manager tests share: the caches and managers that records load into,
// and a folder where each test writes its manifests, pictures and atlas descriptions.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "MediaFixtures.h"
#include "core/Strings.h"
#include "kit/KitResource.h"
#include "kit/KitSound.h"
#include "media/FontCache.h"
#include "media/ImageCache.h"
#include "media/MusicManager.h"
#include "media/ResourceManager.h"
#include "media/SoundManager.h"
#include "support/TestFiles.h"

namespace ResourceTest {

class Services : public MediaFixtures::TestServices {
public:
    Services() {
        mImageCache = &mImages;
        mFontCache = &mFonts;
        mSoundManager = &mSounds;
        mMusicManager = &mMusic;
        mResourceManager = std::make_unique<Vesk::ResourceManager>();
    }
    ~Services() override {
        // Its records hold handles on the caches' entries.
        mResourceManager.reset();
    }
    Vesk::ResourceManager *GetResourceManager() { return mResourceManager.get(); }

private:
    Vesk::ImageCache mImages;
    Vesk::FontCache mFonts;
    Vesk::SoundManager mSounds;
    Vesk::MusicManager mMusic;
    std::unique_ptr<Vesk::ResourceManager> mResourceManager;
};

class ResourceFixture : public testing::Test {
protected:
    void SetUp() override {
        KitResource::clearPathCache();
        ASSERT_TRUE(KitSound::openLoopbackForTesting(44100));
        mServices = std::make_unique<Services>();
    }
    void TearDown() override {
        mServices.reset();
        KitSound::closeForTesting();
    }

    Vesk::ResourceManager &Res() { return *mServices->GetResourceManager(); }

    std::string File(const std::string &name) const { return mDir.file(name); }
    std::wstring WideFile(const std::string &name) const { return Vesk::WidenString(mDir.file(name)); }
    // Paths as the manifest stores them: below the test's folder, lower-cased.
    std::wstring Stored(const std::string &name) const { return Vesk::ToLower(WideFile(name)); }

    void Write(const std::string &name, const std::string &contents) {
        ASSERT_TRUE(TestFiles::writeFile(File(name), contents));
    }
    void Png(const std::string &name, int width, int height, uint32_t color = 0xFF336699u) {
        ASSERT_TRUE(MediaFixtures::writePng(File(name), width, height, [color](int, int) { return color; }));
    }
    // A manifest whose relative paths lead into the test's folder: its SetDefaults is on line 3, and the
    // entries follow it (an entry written as "\n<Image .../>" is on line 4).
    std::string Manifest(const std::string &entries) const {
        return "<ResourceManifest>\n<Resources id=\"Main\">\n<SetDefaults path=\"" + mDir.path() + "\"/>" + entries +
               "\n</Resources>\n</ResourceManifest>\n";
    }
    bool Parse(const std::string &entries, const std::string &name = "resources.xml") {
        Write(name, Manifest(entries));
        return Res().ParseResourcesFile(WideFile(name));
    }

    TestFiles::TempDir mDir;
    std::unique_ptr<Services> mServices;
};

}  // namespace ResourceTest
