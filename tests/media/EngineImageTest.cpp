/*
 * Tests EngineImage and ImageManager::CreateImage on small PNG files written into temporary
 * folders. It covers how OpenFile searches extensions and a mask file, how a mask's grey becomes
 * the pixels' alpha, when pixels are dropped after the first upload, how lost textures come back,
 * and how cel grids are checked and indexed. Every picture is PNG data whatever its extension, so
 * the search order is proved by which name is picked. KitResource's path cache is cleared before
 * each test and after any file is removed, so lookups see the disk as it is.
 */
#include "media/EngineImage.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "MediaFixtures.h"
#include "core/Strings.h"
#include "kit/KitGraphic.h"
#include "kit/KitRenderContext.h"
#include "kit/KitResource.h"
#include "media/ImageManager.h"
#include "support/HeadlessWindow.h"
#include "support/LogCapture.h"
#include "support/TestFiles.h"

using namespace Vesk;
using MediaFixtures::writePng;

namespace {

// Pixel function for files whose colour no check reads.
uint32_t opaqueRed(int, int) { return 0xFFFF0000u; }

class EngineImageTest : public ::testing::Test {
protected:
    void SetUp() override { KitResource::clearPathCache(); }

    // A small PNG under `name` in the temporary folder, whatever the extension says.
    void picture(const std::string &name, int width = 4, int height = 4, uint32_t color = 0xFFFF0000u) {
        ASSERT_TRUE(writePng(mDir.file(name), width, height, [color](int, int) { return color; }));
    }
    // Wide form of a temporary file's path, as the wide OpenFile and CreateImage take it.
    std::wstring path(const std::string &name) const { return WidenString(mDir.file(name)); }

    TestFiles::TempDir mDir;
};

TEST_F(EngineImageTest, OpenFileTriesThePathThenTheExtensionsInOrder) {
    struct Case {
        const char *name;
        std::vector<std::string> files;
        std::string requested, found;  // found empty: the open fails
    };
    // Each case proves one step of the extension order: png and gif each come before jpg, and jpg
    // before tga. A name given with its extension is opened as it stands.
    const Case cases[] = {
        {"png before jpg", {"door.jpg", "door.png"}, "door", "door.png"},
        {"gif before jpg", {"door.jpg", "door.gif"}, "door", "door.gif"},
        {"jpg before tga", {"door.tga", "door.jpg"}, "door", "door.jpg"},
        {"a path with its extension is read as given", {"door.jpg", "door.png"}, "door.jpg", "door.jpg"},
        {"nothing under any name", {"window.png"}, "door", ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets its own folder, so files written for one case cannot satisfy the next.
        TestFiles::TempDir dir;
        for (const std::string &file : c.files)
            ASSERT_TRUE(writePng(dir.file(file), 3, 2, opaqueRed));
        EngineImage image;
        EXPECT_EQ(image.OpenFile(dir.file(c.requested), false), !c.found.empty());
        // A failed open leaves the path empty and the width 0.
        EXPECT_EQ(image.GetFilePath(), c.found.empty() ? L"" : WidenString(dir.file(c.found)));
        EXPECT_EQ(image.GetWidth(), c.found.empty() ? 0 : 3);
    }
}

TEST_F(EngineImageTest, MaskIsFoundWithAnUnderscoreBeforeThenAfterTheName) {
    struct Case {
        const char *name;
        std::vector<std::string> masks;
        std::string found;
    };
    // Every extension is tried with the underscore before the name before any is tried after it,
    // so _door.j2k wins over door_.png; after the name, tga comes before bmp.
    const Case cases[] = {
        {"underscore before the name first", {"door_.png", "_door.png"}, "_door.png"},
        {"every extension before the name, then after it", {"door_.png", "_door.j2k"}, "_door.j2k"},
        {"extensions in order after the name", {"door_.bmp", "door_.tga"}, "door_.tga"},
        {"no mask", {}, ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TestFiles::TempDir dir;
        ASSERT_TRUE(writePng(dir.file("door.jpg"), 3, 2, opaqueRed));
        for (const std::string &mask : c.masks)
            ASSERT_TRUE(writePng(dir.file(mask), 3, 2, [](int, int) { return 0xFF808080u; }));
        EngineImage image;
        // The picture is door.jpg, found from the name without extension, and its mask is searched
        // beside it.
        ASSERT_TRUE(image.OpenFile(dir.file("door"), true));
        EXPECT_EQ(image.GetMaskPath(), c.found.empty() ? L"" : WidenString(dir.file(c.found)));
    }
}

TEST_F(EngineImageTest, AMaskAddedAfterItsFolderWasLookedIntoIsFound) {
    namespace fs = std::filesystem;
    struct Case {
        const char *name;
        bool folderOld;       // the folder's entries last changed an hour before the first look
        bool sameClockTick;  // the mask comes within the file system's clock tick: the folder's time stays
    };
    const Case cases[] = {
        {"the folder's time moves on", true, false},
        {"a folder changed just before its listing is listed again", false, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TestFiles::TempDir dir;
        ASSERT_TRUE(writePng(dir.file("door.png"), 3, 2, opaqueRed));
        if (c.folderOld)
            fs::last_write_time(dir.path(), fs::file_time_type::clock::now() - std::chrono::hours(1));
        // The folder's time when the first open looks into it.
        const fs::file_time_type listed = fs::last_write_time(dir.path());
        EngineImage before;
        ASSERT_TRUE(before.OpenFile(dir.file("door"), true));
        EXPECT_EQ(before.GetMaskPath(), L"");

        ASSERT_TRUE(writePng(dir.file("_door.png"), 3, 2, [](int, int) { return 0xFF808080u; }));
        // Putting the time back makes the folder look unchanged since the first look. The mask
        // must be found anyway, because that look was taken just after the folder had changed.
        if (c.sameClockTick)
            fs::last_write_time(dir.path(), listed);
        EngineImage after;
        ASSERT_TRUE(after.OpenFile(dir.file("door"), true));
        EXPECT_EQ(after.GetMaskPath(), WidenString(dir.file("_door.png")));
    }
}

TEST_F(EngineImageTest, MaskGivesThePixelsTheirAlphaWhenTheSizesAgree) {
    picture("door.png", 4, 4, 0xFF123456u);
    // Mask columns 0-1 are grey 0x40 and columns 2-3 grey 0xC0; that grey becomes the alpha over
    // the picture's colour, so pixel 0 reads 0x40123456 and pixel 3 reads 0xC0123456.
    ASSERT_TRUE(writePng(mDir.file("_door.png"), 4, 4, [](int x, int) { return x < 2 ? 0xFF404040u : 0xFFC0C0C0u; }));
    picture("wall.png", 4, 4, 0xFF123456u);
    // A 2 x 2 mask for a 4 x 4 picture does not agree in size.
    picture("_wall.png", 2, 2);

    EngineImage door;
    ASSERT_TRUE(door.OpenFile(path("door"), true));
    const uint32_t *bits = door.GetBits();
    ASSERT_NE(bits, nullptr);
    EXPECT_EQ(bits[0], 0x40123456u);
    EXPECT_EQ(bits[3], 0xC0123456u);

    TestFiles::LogCapture log;
    EngineImage wall;
    ASSERT_TRUE(wall.OpenFile(path("wall"), true));
    // With a mismatched mask GetBits gives nothing, and the log names the mask file.
    EXPECT_EQ(wall.GetBits(), nullptr);
    EXPECT_TRUE(log.contains("_wall.png"));
    // The kit leaves a mask of another size out, so the picture still draws.
    EXPECT_EQ(wall.GetGraphic()->getWidth(), 4.0f);
}

TEST_F(EngineImageTest, FirstDrawFreesFileBytesAndPixelsUnlessTheyAreKept) {
    struct Case {
        const char *name;
        bool purge;
        bool tookBits;  // asked for the pixels before the first draw
        bool bitsAfterFileGone;
    };
    const Case cases[] = {
        {"purged after the upload", true, false, false},
        {"kept when purging is off", false, false, true},
        {"kept once somebody took the pixels", true, true, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        picture("door.png");
        std::unique_ptr<EngineImage> image(ImageManager::CreateImage(path("door.png"), false));
        ASSERT_NE(image, nullptr);
        // Purging is set before the first GetGraphic, which does the upload.
        image->SetPurgeBits(c.purge);
        // Taking the pixels first keeps them through the upload even with purging on.
        if (c.tookBits) {
            ASSERT_NE(image->GetBits(), nullptr);
        }
        KitGraphic *graphic = image->GetGraphic();
        EXPECT_EQ(graphic->getWidth(), 4.0f);
        // Without the file, pixels can only come from what the image kept.
        std::filesystem::remove(mDir.file("door.png"));
        KitResource::clearPathCache();
        // Catches the errors logged when pixels are asked for after the file is gone.
        TestFiles::LogCapture log;
        EXPECT_EQ(image->GetBits() != nullptr, c.bitsAfterFileGone);
        // The texture made at the first draw is kept, whether or not the file is still there.
        EXPECT_EQ(image->GetGraphic(), graphic);
    }
}

TEST_F(EngineImageTest, LostTexturesAreMadeAgainFromTheirFilesWithTheSamePixels) {
    // Red grows by 60 per column and green by 60 per row over a fixed blue, so every pixel differs
    // and a wrong restore shows.
    const auto gradient = [](int x, int y) { return 0xFF000033u | uint32_t(x * 60) << 16 | uint32_t(y * 60) << 8; };
    ASSERT_TRUE(writePng(mDir.file("door.png"), 4, 4, gradient));
    ASSERT_TRUE(
        writePng(mDir.file("_door.png"), 4, 4, [](int x, int y) { return 0xFF000000u | (x + 4 * y) * 0x101010u; }));
    ASSERT_TRUE(writePng(mDir.file("wall.png"), 4, 4, gradient));
    auto window = std::make_unique<HeadlessWindow>(8, 8);
    ASSERT_TRUE(window->isOpen());
    struct Case {
        const char *name;
        std::function<std::unique_ptr<EngineImage>()> make;
        bool fileGone;  // its file is removed before the loss
        std::function<void()> lose;
        bool sameAfter;  // else nothing is drawn after the loss
    };
    // Returns a factory, so each case makes its image inside the loop, after the window it draws
    // to exists.
    const auto fromFile = [this](const char *name, bool withMask) {
        return [=, this] { return std::unique_ptr<EngineImage>(ImageManager::CreateImage(path(name), withMask)); };
    };
    // Tells the render context its content was lost, as a device reset does.
    const auto deviceReset = [] { KitRenderContext::contentLost(true); };
    // Destroys the window and opens another, so existing textures belong to a renderer that is
    // gone.
    const auto newWindow = [&] {
        window.reset();
        window = std::make_unique<HeadlessWindow>(8, 8);
    };
    const Case cases[] = {
        {"picture, device reset", fromFile("wall.png", false), false, deviceReset, true},
        {"picture with its mask, device reset", fromFile("door.png", true), false, deviceReset, true},
        {"picture with its mask, a new window", fromFile("door.png", true), false, newWindow, true},
        // The pixels were in the texture alone: with its file gone a lost picture cannot come back.
        {"picture whose file is gone", fromFile("wall.png", false), true, deviceReset, false},
        {"program-made pixels keep theirs", [&] { return MediaFixtures::imageOf(4, 4, gradient); }, true,
         deviceReset, true},
    };
    // Fills the 8 x 8 background the images are blitted onto; with no picture on it, the window
    // reads back as 0x0000FF.
    std::unique_ptr<KitGraphic> pen(KitGraphic::createGraphicForRenderer());
    // Clears to the background, blits the image's 4 x 4 graphic and returns all 64 pixels row by
    // row.
    const auto drawn = [&](EngineImage &image) {
        pen->fillRect(0, 0, 8, 8, 0, 0, 1, 1);
        image.GetGraphic()->blitAlphaRect(0, 0, 4, 4, 2, 2);
        std::vector<uint32_t> pixels;
        EXPECT_TRUE(window->read());
        for (int y = 0; y < 8; ++y)
            for (int x = 0; x < 8; ++x)
                pixels.push_back(window->pixel(x, y));
        return pixels;
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        std::unique_ptr<EngineImage> image = c.make();
        ASSERT_NE(image, nullptr);
        const std::vector<uint32_t> before = drawn(*image);
        // The first draw must show the picture, or a lost picture could not be told apart from a
        // restored one.
        EXPECT_NE(before, std::vector<uint32_t>(64, 0x0000FFu));
        if (c.fileGone) {
            // Only wall.png is removed; the program-made case removes it too, to show that its
            // pixels need no file.
            std::filesystem::remove(mDir.file("wall.png"));
            KitResource::clearPathCache();
        }
        c.lose();
        TestFiles::LogCapture log;
        const std::vector<uint32_t> after = drawn(*image);
        // Compared whole: a restored texture must read back pixel for pixel as before.
        EXPECT_EQ(after == before, c.sameAfter);
        if (!c.sameAfter) {
            // A picture that cannot come back draws nothing, and its file name is logged.
            EXPECT_EQ(after, std::vector<uint32_t>(64, 0x0000FFu));
            EXPECT_TRUE(log.contains("wall.png"));
        }
    }
}

TEST_F(EngineImageTest, DamagedFileFailsToOpenAndIsLoggedByName) {
    // A PNG signature followed by text: the extension search finds the file, but it cannot be
    // decoded.
    ASSERT_TRUE(TestFiles::writeFile(mDir.file("broken.png"), "\x89PNG\r\n\x1a\n not really"));
    TestFiles::LogCapture log;
    EXPECT_EQ(ImageManager::CreateImage(mDir.file("broken"), true), nullptr);
    EXPECT_TRUE(log.contains("broken.png"));
}

TEST_F(EngineImageTest, ProgramMadePixelsUploadOnTheNextDraw) {
    EngineImage image;
    // Create gives 3 x 2 pixels and Clear zeroes them; index 5 is the last pixel, at column 2 of
    // row 1.
    image.Create(3, 2);
    image.Clear();
    uint32_t *bits = image.GetBits();
    ASSERT_NE(bits, nullptr);
    EXPECT_EQ(bits[5], 0u);
    bits[5] = 0xFF00FF00u;
    // BitsChanged marks the edited pixels for upload at the next GetGraphic.
    image.BitsChanged();
    EXPECT_EQ(image.GetGraphic()->getWidth(), 3.0f);
    EXPECT_EQ(image.GetBits()[5], 0xFF00FF00u);  // asked for, so kept after the upload

    TestFiles::LogCapture log;
    const uint32_t pixel = 0;
    // A null pointer and a zero width are both refused and the image keeps its size; the
    // zero-width call is logged with the size it was given.
    image.SetBits(nullptr, 3, 2);
    image.SetBits(&pixel, 0, 2);
    EXPECT_EQ(image.GetWidth(), 3);
    EXPECT_TRUE(log.contains("no pixels taken for a 0x2 image"));
}

TEST_F(EngineImageTest, CelRectanglesWrapAndAnimationCelsStackOrLineUp) {
    struct Case {
        const char *name;
        int width, height, rows, cols, cels;
        std::function<Rect(EngineImage &)> get;
        Rect expected;
    };
    // Cel 5 of 4 wraps to cel 1, the top-right 4 x 3 cell, and -1 is cel 3 at the bottom right;
    // column 3 and row 5 wrap to column 1 and row 1. At 250 ms with 100 ms per frame the loop is
    // on frame 2. Stacked cels of an 8 x 8 picture are 2 tall, so frame 2 starts at y 4; side by
    // side they are 2 wide, so it starts at x 4.
    const Case cases[] = {
        {"cel 5 of 4 on a 2 x 2 grid", 8, 6, 2, 2, 4, [](EngineImage &i) { return i.GetCelRect(5); }, Rect(4, 0, 4, 3)},
        {"a negative cel counts from the end", 8, 6, 2, 2, 4, [](EngineImage &i) { return i.GetCelRect(-1); },
         Rect(4, 3, 4, 3)},
        {"column and row past the grid", 8, 6, 2, 2, 4, [](EngineImage &i) { return i.GetCelRect(3, 5); },
         Rect(4, 3, 4, 3)},
        {"one column: cels stacked", 8, 8, 4, 1, 4, [](EngineImage &i) { return i.GetAnimCelRect(250); },
         Rect(0, 4, 8, 2)},
        {"columns: cels side by side", 8, 8, 1, 4, 4, [](EngineImage &i) { return i.GetAnimCelRect(250); },
         Rect(4, 0, 2, 8)},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EngineImage image;
        image.Create(c.width, c.height);
        image.SetNumRows(c.rows);
        image.SetNumCols(c.cols);
        image.SetNumCels(c.cels);
        AnimInfo loop;
        loop.mAnimType = AnimInfo::kLoop;
        loop.mFrameDelay = 100;
        // Compute sets the loop up for the case's number of cels before the image is given it.
        loop.Compute(c.cels);
        image.SetAnimInfo(loop);
        EXPECT_EQ(c.get(image), c.expected);
    }
}

TEST_F(EngineImageTest, CelGridsThatDoNotFitThePictureAreRefused) {
    picture("strip.png", 8, 4);
    EngineImage image;
    ASSERT_TRUE(image.OpenFile(path("strip"), false));
    TestFiles::LogCapture log;
    // Each refused value leaves the setting as it was: 0 and 9 columns, -2 rows, and 5 cels for a
    // grid that holds 4.
    image.SetNumCols(0);
    image.SetNumCols(9);
    image.SetNumRows(-2);
    image.SetNumCols(4);
    image.SetNumCels(5);
    EXPECT_EQ(image.GetNumCols(), 4);
    EXPECT_EQ(image.GetNumRows(), 1);
    EXPECT_EQ(image.GetNumCels(), 1);
    EXPECT_TRUE(log.contains("9 columns do not fit"));
    EXPECT_TRUE(log.contains("strip.png"));
    // Four columns make cels 2 wide; with one cel, cel 7 wraps to cel 0.
    EXPECT_EQ(image.GetCelRect(7), Rect(0, 0, 2, 4));
}

}  // namespace
