/*
 * Checks the font cache reached through the test media services. Each lookup goes through get(),
 * which widens the path and variant and asks the cache for a shared handle, and can report through
 * a flag whether a new font was made. The fixture opens a headless window, clears the resource
 * path cache and writes the bitmap font into a temporary folder. The cases cover sharing by path
 * and variant in any letter case, entries kept for files that fail to open, and purging fonts
 * before the image pages they hold.
 */
#include "media/FontCache.h"

#include <gtest/gtest.h>

#include <vector>

#include "FontFixtures.h"
#include "core/Strings.h"
#include "kit/KitResource.h"
#include "media/EngineFont.h"
#include "media/EngineImage.h"
#include "support/HeadlessWindow.h"

using namespace Vesk;
using namespace FontFixtures;

namespace {

class FontCacheTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(mScreen.isOpen());
        KitResource::clearPathCache();
        mPath = writeBitmapFont(mDir);
    }

    SharedItemRef<EngineFont> get(const std::string &path, const std::string &variant = "", bool *created = nullptr) {
        SharedItemRef<EngineFont> handle;
        mServices.mFonts.GetItem(handle, WidenString(path), WidenString(variant), 0, created);
        return handle;
    }

    HeadlessWindow mScreen{32, 32};
    // Built from mScreen's window, so it must stay declared after mScreen.
    FontServices mServices{mScreen.window(), 32, 32};
    TestFiles::TempDir mDir;
    std::string mPath;
};

TEST_F(FontCacheTest, OneFontPerPathAndVariantWhateverTheLetterCase) {
    struct Request {
        std::string path, variant;
        bool created;
        int sameAs;  // index of the request whose font this one shares; -1: a font of its own
    };
    const Request requests[] = {
        {mPath, "", true, -1},
        {ToUpper(mPath), "", false, 0},
        {mPath, "big", true, -1},
        {mPath, "BIG", false, 2},
        {"!mine", "", true, -1},
    };
    std::vector<SharedItemRef<EngineFont>> handles;
    for (const Request &r : requests) {
        SCOPED_TRACE(r.path + " / " + r.variant);
        // The flag starts at the opposite of the expected value, so a lookup that never writes it
        // fails the check.
        bool created = !r.created;
        handles.push_back(get(r.path, r.variant, &created));
        EXPECT_EQ(created, r.created);
        ASSERT_NE(handles.back().Get(), nullptr);
        // The new handle must equal exactly the earlier handle named by sameAs and differ from all
        // others. For example, the upper-case path must return request 0's font.
        for (size_t i = 0; i + 1 < handles.size(); ++i)
            EXPECT_EQ(handles.back().Get() == handles[i].Get(), int(i) == r.sameAs) << "request " << i;
    }
    EXPECT_EQ(handles[0].Get()->GetAscent(), 22);
    // "!" names an empty font the program fills itself.
    EXPECT_EQ(handles[4].Get()->GetTextFace(), nullptr);
    EXPECT_EQ(handles[4].Get()->GetSize(), 12);
}

TEST_F(FontCacheTest, KeepsAFontThatCouldNotBeOpened) {
    bool created = false;
    SharedItemRef<EngineFont> handle = get(mDir.file("missing.xml"), "", &created);
    EXPECT_TRUE(created);
    ASSERT_NE(handle.Get(), nullptr);
    EXPECT_EQ(handle.Get()->GetTextFace(), nullptr);
    EXPECT_EQ(handle.Get()->StringWidth(L"A"), -1);
}

TEST_F(FontCacheTest, PurgeDeletesOnlyFontsNobodyHolds) {
    bool created = false;
    {
        SharedItemRef<EngineFont> held = get(mPath);
        SharedItemRef<EngineFont> dropped = get(kDejaVu);
        // Only `held` still holds its font when the purge runs, so the purge keeps that font and
        // deletes the DejaVu one, which the next lookup must create again.
        dropped.Release();
        mServices.mFonts.Purge(false);
        get(mPath, "", &created);
        EXPECT_FALSE(created);
        get(kDejaVu, "", &created);
        EXPECT_TRUE(created);
    }
    // Fonts first, then their pages: the page image goes once no font holds it.
    mServices.mFonts.Purge(false);
    mServices.mImages.Purge(false);
    get(mPath, "", &created);
    EXPECT_TRUE(created);
    SharedItemRef<EngineImage> page;
    // The page is asked for as pages/page, which differs in case and extension from the
    // description's Pages/Page.PNG, and the test expects the cache to find the existing entry.
    mServices.mImages.GetItem(page, WidenString(mDir.file("pages/page")), L"", &created, true);
    EXPECT_FALSE(created);  // the font just made holds it again
}

}  // namespace
