/*
 * Checks the static DreamImageManager cache: how names are normalised and have their language
 * parts filled in, how GetImage hands out one shared picture per name while ReleaseImage counts
 * those references down, how the default picture stands in for missing ones, and how
 * CreateParticleBatch builds ParticleBatch for the current renderer. Each test runs with a fresh
 * temporary folder as the current directory. SetUp writes the default picture there and empties
 * the language and its prefix, since both are process-wide settings. KitResource's path cache is
 * cleared whenever the folder or its files change, so lookups see what is on disk.
 */
#include "media/DreamImageManager.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "MediaFixtures.h"
#include "kit/KitBatch.h"
#include "kit/KitResource.h"
#include "media/EngineImage.h"
#include "support/HeadlessWindow.h"
#include "support/LogCapture.h"
#include "support/TestFiles.h"

using namespace Vesk;

namespace {

// Relative path of the default picture; SetUp writes it into each test's folder, and GetImage
// returns the picture at this path for a name it cannot load.
const char kDefault[] = "Res/images/Particles/default_part.png";

// Runs in a temporary folder: the default picture's path is relative.
class DreamImageManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The previous folder is kept so TearDown can step back out before the temporary folder is
        // destroyed with the fixture.
        mOldFolder = std::filesystem::current_path();
        std::filesystem::current_path(mDir.path());
        // Resolutions cached for the previous folder would otherwise still be used here.
        KitResource::clearPathCache();
        write(kDefault);
        // The language settings outlive a test, and one test sets them.
        DreamImageManager::SetLanguage("");
        DreamImageManager::SetLanguagePrefix("");
    }
    void TearDown() override {
        std::filesystem::current_path(mOldFolder);
        KitResource::clearPathCache();
    }

    // Every picture is two pixels tall; only the width varies, so a test can tell by GetWidth
    // which file was read.
    static void write(const std::string &path, int width = 2) {
        ASSERT_TRUE(MediaFixtures::writePng(path, width, 2, [](int, int) { return 0xFFFFFFFFu; }));
    }
    // Files are read only on a first request: a removed file shows whether an entry is still alive.
    static void remove(const std::string &path) {
        std::filesystem::remove(path);
        // Without this a cached resolution could still point at the deleted file.
        KitResource::clearPathCache();
    }

    TestFiles::TempDir mDir;
    std::filesystem::path mOldFolder;
};

TEST_F(DreamImageManagerTest, NormalizePathResolvesParentSteps) {
    struct Case {
        const char *path, *expected;
    };
    // Only "/.." steps are folded: a leading "../" with nothing before it is dropped,
    // "a/b/../../c" pops both folders to "c", a doubled slash is kept, backslashes are not treated
    // as separators, and an empty path stays empty.
    const Case cases[] = {
        {"a/b/../c.png", "a/c.png"}, {"../x.png", "x.png"},    {"a//b.png", "a//b.png"}, {"", ""},
        {"a/b/../../c", "c"},        {"a\\..\\b", "a\\..\\b"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(DreamImageManager::NormalizePath(c.path), c.expected) << c.path;
}

TEST_F(DreamImageManagerTest, PicturesAreLoadedOnceAndFreedWithTheirLastRelease) {
    write("Res/jp/textures/en_sky.png", 5);
    DreamImageManager::SetLanguage("en");
    DreamImageManager::SetLanguagePrefix("jp/");
    // With language "en" and prefix "jp/", ($lg) becomes "jp/" and ($l) becomes "en", and
    // "textures/.." folds away, so this name reaches Res/jp/textures/en_sky.png, the five-wide
    // file written above.
    const std::string name = "Res/textures/../($lg)textures/($l)_sky.png";
    EngineImage *first = DreamImageManager::GetImage(nullptr, name);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->GetWidth(), 5);
    // The file is gone, so getting the same picture back by its resolved path shows the entry is
    // shared under that path and was not read again.
    remove("Res/jp/textures/en_sky.png");
    EXPECT_EQ(DreamImageManager::GetImage(nullptr, "Res/jp/textures/en_sky.png"), first);

    // Two gets give two successful releases; the third fails because the second freed the entry.
    EXPECT_TRUE(DreamImageManager::ReleaseImage(name));
    EXPECT_TRUE(DreamImageManager::ReleaseImage(name));
    EXPECT_FALSE(DreamImageManager::ReleaseImage(name));
}

TEST_F(DreamImageManagerTest, MissingPicturesStandInAsTheDefaultAndTheirReleasesBalance) {
    TestFiles::LogCapture log;
    EngineImage *a = DreamImageManager::GetImage(nullptr, "fx/a.png");
    EngineImage *b = DreamImageManager::GetImage(nullptr, "fx/b.png");
    EngineImage *again = DreamImageManager::GetImage(nullptr, "fx/a.png");
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(b, a);
    EXPECT_EQ(again, a);
    EXPECT_TRUE(log.contains("DreamImageManager Error: Image: fx/b.png not found!"));

    remove(kDefault);
    EngineImage *direct = DreamImageManager::GetImage(nullptr, kDefault);
    EXPECT_EQ(direct, a);
    EXPECT_TRUE(DreamImageManager::ReleaseImage(kDefault));
    for (const char *name : {"fx/a.png", "fx/b.png", "fx/a.png"})
        EXPECT_TRUE(DreamImageManager::ReleaseImage(name)) << name;
    EXPECT_FALSE(DreamImageManager::ReleaseImage("fx/a.png"));
    // Every reference given back: the default picture is gone, and its file too, so nothing stands in.
    EXPECT_EQ(DreamImageManager::GetImage(nullptr, "fx/c.png"), nullptr);
    // No picture was handed out for this name, so there is nothing to release.
    EXPECT_FALSE(DreamImageManager::ReleaseImage("fx/c.png"));
}

TEST_F(DreamImageManagerTest, ParticleBatchIsMadeOncePerRenderer) {
    auto first = std::make_unique<HeadlessWindow>(8, 8);
    ASSERT_TRUE(first->isOpen());
    // A headless window must be open first, since the batch is made for the current renderer.
    CreateParticleBatch();
    KitBatch *batch = ParticleBatch;
    ASSERT_NE(batch, nullptr);
    // A second call with the same renderer keeps the batch already made.
    CreateParticleBatch();
    EXPECT_EQ(ParticleBatch, batch);
    // A window opened again, as by the next application in this process: the batch is made for its renderer.
    first.reset();
    HeadlessWindow second(8, 8);
    ASSERT_TRUE(second.isOpen());
    CreateParticleBatch();
    ASSERT_NE(ParticleBatch, nullptr);
    EXPECT_TRUE(ParticleBatch->isForCurrentRenderer());
}

}  // namespace
