// What the resource-manager tests share: an application with the caches and managers that records load into,
// and a folder where each test writes its manifests, pictures and atlas descriptions.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "MediaFixtures.h"
#include "app/SexyAppBase.h"
#include "app/Strings.h"
#include "kit/KResource.h"
#include "kit/KSound.h"
#include "media/FontCache.h"
#include "media/ImageCache.h"
#include "media/MusicManager.h"
#include "media/ResourceManager.h"
#include "media/SoundManager.h"
#include "support/TestFiles.h"

namespace ResourceTest {

class App : public Sexy::SexyAppBase {
public:
    App() {
        mImageCache = new Sexy::ImageCache;
        mFontCache = new Sexy::FontCache;
        mSoundManager = new Sexy::SoundManager;
        mMusicManager = new Sexy::MusicManager;
        mResourceManager = new Sexy::ResourceManager;
    }
    ~App() override {
        // Its records hold handles on the caches' entries.
        delete mResourceManager;
        mResourceManager = nullptr;
        delete mFontCache;
        delete mImageCache;
    }
};

class ResourceFixture : public testing::Test {
protected:
    void SetUp() override {
        KResource::clearPathCache();
        ASSERT_TRUE(KSound::openLoopbackForTesting(44100));
        mApp = std::make_unique<App>();
    }
    void TearDown() override {
        mApp.reset();
        KSound::closeForTesting();
    }

    Sexy::ResourceManager &Res() { return *mApp->GetResourceManager(); }

    std::string File(const std::string &name) const { return mDir.file(name); }
    std::wstring WideFile(const std::string &name) const { return Sexy::WidenString(mDir.file(name)); }
    // Paths as the manifest stores them: below the test's folder, lower-cased.
    std::wstring Stored(const std::string &name) const { return Sexy::ToLower(WideFile(name)); }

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
    std::unique_ptr<App> mApp;
};

}  // namespace ResourceTest
