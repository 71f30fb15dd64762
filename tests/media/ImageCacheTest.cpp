/*
 * Checks the image cache through its GetItem lookup. Entries are keyed on path and variant
 * whatever their letter case. A missing file gives an empty handle, while a path starting with '!'
 * gives an empty image. Purge(false) drops only entries that no handle still holds. Handles set
 * directly to a program's image delete it only when they own it. Each test starts from a cleared
 * resource path cache and a 3 x 2 green door.png in its own temporary folder.
 */
#include "media/ImageCache.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "MediaFixtures.h"
#include "core/Strings.h"
#include "kit/KitResource.h"
#include "media/EngineImage.h"
#include "support/TestFiles.h"

using namespace Vesk;

namespace {

class ImageCacheTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Cleared first so that each test's paths are resolved against its own temporary folder.
        KitResource::clearPathCache();
        ASSERT_TRUE(MediaFixtures::writePng(mDir.file("res/door.png"), 3, 2, [](int, int) { return 0xFF00FF00u; }));
    }

    // A handle on (path, variant); `created` tells whether the cache made the entry for it.
    SharedItemRef<EngineImage> get(const std::string &path, const std::string &variant = "", bool *created = nullptr) {
        // The handle starts empty; GetItem fills it, and leaves it empty when no file is found, as
        // the missing-file test shows.
        SharedItemRef<EngineImage> handle;
        mCache.GetItem(handle, WidenString(path), WidenString(variant), created, true);
        return handle;
    }

    TestFiles::TempDir mDir;
    ImageCache mCache;
};

TEST_F(ImageCacheTest, OneEntryPerPathAndVariantWhateverTheLetterCase) {
    struct Request {
        std::string path, variant;
        bool created;
    };
    const std::string dir = mDir.path();
    const Request requests[] = {
        {dir + "res/door", "", true},
        {dir + "RES/DOOR", "", false},
        {dir + "res/door", "x", true},
        {dir + "res/door", "X", false},
    };
    EngineImage *first = nullptr;
    std::vector<SharedItemRef<EngineImage>> handles;
    for (const Request &r : requests) {
        SCOPED_TRACE(r.path + " / " + r.variant);
        // Preset to the opposite of the expected value, so a GetItem that never writes `created`
        // fails the check rather than passing by chance.
        bool created = !r.created;
        // Every handle is kept in the vector, so all entries stay referenced for the whole loop.
        handles.push_back(get(r.path, r.variant, &created));
        EXPECT_EQ(created, r.created);
        ASSERT_NE(handles.back().Get(), nullptr);
        EXPECT_EQ(handles.back().Get()->GetWidth(), 3);
        if (!first)
            first = handles.back().Get();
    }
    // Rows 0 and 1 differ only in letter case and share one entry. The "x" variant gets its own
    // entry, which "X" then shares.
    EXPECT_EQ(handles[1].Get(), first);
    EXPECT_NE(handles[2].Get(), first);
    EXPECT_EQ(handles[3].Get(), handles[2].Get());
}

TEST_F(ImageCacheTest, MissingFilesGiveAnEmptyHandleAndBangPathsAnEmptyImage) {
    EXPECT_EQ(get(mDir.file("res/none")).Get(), nullptr);
    // No file exists for "!scratch", yet the cache still gives an image, 0 wide.
    SharedItemRef<EngineImage> own = get("!scratch");
    ASSERT_NE(own.Get(), nullptr);
    EXPECT_EQ(own.Get()->GetWidth(), 0);
}

TEST_F(ImageCacheTest, PurgeDeletesOnlyWhatNoHandleCountsOn) {
    const std::string door = mDir.file("res/door"), wall = mDir.file("res/wall");
    ASSERT_TRUE(MediaFixtures::writePng(wall + ".png", 3, 2, [](int, int) { return 0xFF0000FFu; }));
    SharedItemRef<EngineImage> kept = get(door);
    SharedItemRef<EngineImage> copy = kept;
    // copy still counts on the door entry after kept lets go. The wall handle is a temporary, so
    // only door should survive the purge.
    kept.Release();
    get(wall);  // its handle dies at once
    mCache.Purge(false);

    // Without their files, only what the cache kept can still be had.
    std::filesystem::remove(door + ".png");
    std::filesystem::remove(wall + ".png");
    // Cleared again so the removed files cannot be found through remembered paths.
    KitResource::clearPathCache();
    bool created = true;
    SharedItemRef<EngineImage> again = get(door, "", &created);
    // door comes back from the cache without a new entry. wall was purged, so a new entry is made
    // and, with no file, its handle is empty.
    EXPECT_FALSE(created);
    EXPECT_EQ(again.Get(), copy.Get());
    EXPECT_EQ(get(wall, "", &created).Get(), nullptr);
    EXPECT_TRUE(created);

    copy.Release();
    again.Release();
    // With both door handles gone the purge drops door too, so the next lookup must make a fresh,
    // empty entry.
    mCache.Purge(false);
    EXPECT_EQ(get(door, "", &created).Get(), nullptr);
    EXPECT_TRUE(created);
}

TEST_F(ImageCacheTest, HandlesHoldProgramImagesDirectlyAndDeleteOnlyTheirOwn) {
    EngineImage shared;
    SharedItemRef<EngineImage> borrowed;
    // false: the handle does not own shared, so releasing the last copy must leave it alive.
    borrowed.SetDirect(&shared, false);
    SharedItemRef<EngineImage> copy = borrowed;
    EXPECT_EQ(copy.Get(), &shared);
    copy.Release();
    borrowed.Release();  // the image is not the handle's: still alive for the sanitizer to see
    EXPECT_EQ(shared.GetWidth(), 0);

    SharedItemRef<EngineImage> owner;
    owner.SetDirect(new EngineImage(), true);
    mCache.GetItem(owner, WidenString(mDir.file("res/door")), L"", nullptr, true);  // deletes the owned image
    // The owned image was replaced by the cache's 3-wide door image.
    ASSERT_NE(owner.Get(), nullptr);
    EXPECT_EQ(owner.Get()->GetWidth(), 3);
}

}  // namespace
