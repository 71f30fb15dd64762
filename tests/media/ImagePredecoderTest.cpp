// The pictures of a resource group decoded on worker threads before the group loads: the same images, the same
// reports, and nothing kept once the group is done.
#include "media/ImagePredecoder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "ResourceFixture.h"
#include "kit/KitGraphic.h"
#include "kit/KitImage.h"
#include "media/EngineImage.h"
#include "media/ImageManager.h"
#include "support/HeadlessWindow.h"
#include "support/LogCapture.h"

using namespace Vesk;

namespace {

// The headless window is 32 x 32, and Look reads back at most this many pixels each way.
const int kScreen = 32;

// Each picture its own pattern, so that one taken for another shows.
uint32_t Pattern(int seed, int x, int y) { return 0xFF000000u | uint32_t(seed) << 16 | uint32_t(x * 16) << 8 | y * 16; }

// Overlapping matches count too, since the search resumes one character after each hit.
size_t Occurrences(const std::string &text, const std::string &part) {
    size_t count = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        ++count;
    return count;
}

// The log without its time stamps.
std::string Messages(const std::string &log) {
    std::string messages;
    for (size_t start = 0; start < log.size();) {
        const size_t end = log.find('\n', start);
        const std::string line = log.substr(start, end == std::string::npos ? std::string::npos : end - start);
        // Lines shorter than ten characters become empty instead of throwing.
        messages += line.substr(std::min(line.size(), size_t(10))) + "\n";  // "hh:mm:ss: "
        // A last line without a newline still gets one, so two logs differing only in a trailing
        // newline compare equal.
        start = end == std::string::npos ? log.size() : end + 1;
    }
    return messages;
}

class ImagePredecoderTest : public ResourceTest::ResourceFixture {
protected:
    void SetUp() override {
        ResourceFixture::SetUp();
        ASSERT_TRUE(mScreen.isOpen());
        // The checks below depend on worker threads decoding ahead, which needs a second core.
        if (std::thread::hardware_concurrency() < 2)
            GTEST_SKIP() << "a single core decodes nothing ahead";
    }

    void Picture(const std::string &name, int width, int height, int seed) {
        ASSERT_TRUE(MediaFixtures::writePng(File(name), width, height,
                                            [seed](int x, int y) { return Pattern(seed, x, y); }));
    }

    struct Seen {
        int width = 0, height = 0;
        std::wstring file, mask;
        std::vector<uint32_t> drawn;  // over black, read back from the screen
    };

    // A null image gives a Seen with zero sizes and no pixels, so a missing image never matches a
    // loaded one.
    Seen Look(EngineImage *image) {
        Seen seen;
        if (!image)
            return seen;
        seen.width = image->GetWidth();
        seen.height = image->GetHeight();
        seen.file = image->GetFilePath();
        seen.mask = image->GetMaskPath();
        KitGraphic *graphic = image->GetGraphic();
        // Cleared to opaque black first, so pixels left by the previous image never show through
        // transparent parts.
        graphic->fillRect(0, 0, kScreen, kScreen, 0, 0, 0, 1);
        graphic->blitAlphaRect(0, 0, float(seen.width), float(seen.height), 0, 0);
        EXPECT_TRUE(mScreen.read());
        // Only the part that fits on the 32 x 32 screen is read; every picture here is smaller.
        for (int y = 0; y < std::min(seen.height, kScreen); ++y)
            for (int x = 0; x < std::min(seen.width, kScreen); ++x)
                seen.drawn.push_back(mScreen.pixel(x, y));
        return seen;
    }

    std::map<std::wstring, Seen> LookAll(const std::vector<std::wstring> &ids) {
        std::map<std::wstring, Seen> all;
        for (const std::wstring &id : ids)
            all[id] = Look(Res().GetImageIfLoaded(id).Get());
        return all;
    }

    void LoadOneByOne(const std::wstring &group) {
        Res().StartLoadResources(group);
        // Each call loads one resource; this path is the baseline the whole-group load is compared
        // with.
        while (Res().LoadNextResource()) {
        }
    }

    // What the one-by-one load left goes, as at a scene's end.
    void Unload(const std::wstring &group) {
        Res().DeleteResources(group);
        // The cache is purged too, so the next load must make its images anew instead of getting
        // back the ones loaded one by one.
        mServices->GetImageCache()->Purge(false);
    }

    HeadlessWindow mScreen{kScreen, kScreen};
};

TEST_F(ImagePredecoderTest, GroupGivesTheSameImagesAsLoadedOneByOne) {
    Picture("a.png", 7, 5, 1);
    Picture("b.png", 6, 3, 2);  // asked for without its extension
    Picture("c.png", 5, 4, 3);
    // The mask for c is a grey ramp across, so a mask applied wrongly changes the drawn pixels.
    ASSERT_TRUE(MediaFixtures::writePng(File("_c.png"), 5, 4, [](int x, int) { return 0xFF000000u | x * 0x303030u; }));
    Picture("d.png", 4, 6, 4);
    Picture("_d.png", 4, 6, 9);  // a mask the noalpha image does not look for
    Picture("e.png", 3, 7, 5);
    Picture("f.png", 8, 2, 6);
    Picture("g.png", 4, 8, 7);
    Picture("h.png", 2, 9, 8);
    // h is in the cache already, from elsewhere.
    SharedItemRef<EngineImage> elsewhere;
    // Both loads find h already cached, and this handle keeps it safe from the purge in Unload.
    mServices->GetImageCache()->GetItem(elsewhere, Stored("h.png"), L"", nullptr, true);
    ASSERT_TRUE(Parse("\n<Image id=\"A\" path=\"a.png\"/><Image id=\"B\" path=\"b\"/><Image id=\"C\" path=\"c.png\"/>"
                      "<Image id=\"D\" path=\"d.png\" noalpha=\"true\"/><Image id=\"E1\" path=\"e.png\"/>"
                      "<Image id=\"E2\" path=\"E.PNG\"/><Image id=\"F1\" path=\"f.png\" variant=\"x\"/>"
                      "<Image id=\"F2\" path=\"f.png\"/><Image id=\"G\" path=\"g.png\" rotation=\"90\" "
                      "scalex=\"50%\"/><Image id=\"H\" path=\"h.png\"/><Image id=\"P\" path=\"!program\"/>"))
        << NarrowString(Res().GetErrorText());
    // P is parsed but left out of the checks: its '!' path gives a 0-wide image, which would fail
    // the width check below.
    const std::vector<std::wstring> ids = {L"A", L"B", L"C", L"D", L"E1", L"E2", L"F1", L"F2", L"G", L"H"};

    LoadOneByOne(L"Main");
    const std::map<std::wstring, Seen> oneByOne = LookAll(ids);
    Unload(L"Main");
    // The same group again, this time loaded whole.
    ASSERT_TRUE(Res().LoadResources(L"Main")) << NarrowString(Res().GetErrorText());
    const std::map<std::wstring, Seen> predecoded = LookAll(ids);

    for (const std::wstring &id : ids) {
        SCOPED_TRACE(NarrowString(id));
        const Seen &want = oneByOne.at(id), &got = predecoded.at(id);
        EXPECT_GT(want.width, 0);
        // Everything observable must match: size, file and mask paths, and the pixels drawn.
        EXPECT_EQ(got.width, want.width);
        EXPECT_EQ(got.height, want.height);
        EXPECT_EQ(got.file, want.file);
        EXPECT_EQ(got.mask, want.mask);
        EXPECT_EQ(got.drawn, want.drawn);
    }
    EXPECT_EQ(oneByOne.at(L"B").file, Stored("b.png"));
    EXPECT_EQ(oneByOne.at(L"C").mask, Stored("_c.png"));
    // g is 4 x 8; a quarter turn makes it 8 x 4, and halving it across makes it 4 wide.
    EXPECT_EQ(oneByOne.at(L"G").width, 4);  // turned a quarter, then halved across
}

TEST_F(ImagePredecoderTest, MissingOrDamagedPictureIsReportedOnceAndTheRestLoad) {
    struct Case {
        const char *name;
        bool damaged;  // else missing
    };
    const Case cases[] = {{"damaged", true}, {"missing", false}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Fresh services for each case, so nothing the previous case loaded is still cached.
        mServices = std::make_unique<ResourceTest::Services>();
        Picture("first.png", 3, 2, 1);
        Picture("third.png", 5, 4, 3);
        Picture("fourth.png", 2, 6, 4);
        // Removed for the missing case. The damaged case then writes a PNG signature followed by
        // text that cannot decode.
        std::filesystem::remove(File("bad.png"));
        if (c.damaged)
            Write("bad.png", "\x89PNG\r\n\x1a\n not a picture");
        KitResource::clearPathCache();
        ASSERT_TRUE(Parse("\n<Image id=\"FIRST\" path=\"first.png\"/><Image id=\"BAD\" path=\"bad.png\"/>"
                          "<Image id=\"THIRD\" path=\"third.png\"/><Image id=\"FOURTH\" path=\"fourth.png\"/>"));

        std::string logs[2];
        // Run 0 loads one by one and run 1 loads the group whole. Both must stop at bad.png with
        // the same error and the same log lines.
        for (int run = 0; run < 2; ++run) {
            TestFiles::LogCapture log;
            if (run == 0)
                LoadOneByOne(L"Main");
            else
                EXPECT_FALSE(Res().LoadResources(L"Main"));
            EXPECT_EQ(Res().GetErrorText(), L"Failed to load image: " + Stored("bad.png"));
            EXPECT_NE(Res().GetImageIfLoaded(L"FIRST").Get(), nullptr);
            // Loading stops at the bad picture, so FIRST, before it, is loaded, and THIRD, after
            // it, is not.
            EXPECT_EQ(Res().GetImageIfLoaded(L"THIRD").Get(), nullptr);
            // Time stamps are stripped so the two runs' logs can compare equal.
            logs[run] = Messages(log.text());
            if (run == 0)
                Unload(L"Main");
        }
        EXPECT_EQ(logs[1], logs[0]);
        // A damaged file is named once in the log; a missing one appears only in the error text.
        EXPECT_EQ(Occurrences(logs[1], "bad.png"), c.damaged ? 1u : 0u);

        // Nothing decoded ahead outlives the load: the files are read afresh.
        Picture("third.png", 7, 1, 5);
        TestFiles::LogCapture log;
        SharedItemRef<EngineImage> third = Res().GetImage(L"THIRD");
        ASSERT_NE(third.Get(), nullptr);
        EXPECT_EQ(third.Get()->GetWidth(), 7);
        EXPECT_NE(Res().GetImage(L"FOURTH").Get(), nullptr);
        EXPECT_EQ(Res().GetImage(L"BAD").Get(), nullptr);
        EXPECT_FALSE(log.contains("bad.png"));  // reported when first met only
    }
}

TEST_F(ImagePredecoderTest, OpenFileTakesEachPictureOnceAndFailuresAreLeftToIt) {
    Picture("a.png", 3, 2, 1);
    Picture("b.png", 4, 5, 2);
    Write("broken.png", "\x89PNG\r\n\x1a\n not a picture");
    TestFiles::LogCapture log;
    {
        // b is asked for without its extension, as with CreateImage below. broken.png is decoded
        // by a worker and fails there.
        ImagePredecoder predecoder({WideFile("a.png"), WideFile("b"), WideFile("broken.png")});
        EXPECT_EQ(ImagePredecoder::Current(), &predecoder);
        // This open takes b's predecoded picture, so Take no longer finds b below.
        std::unique_ptr<EngineImage> b(ImageManager::CreateImage(WideFile("b"), true));
        ASSERT_NE(b, nullptr);
        EXPECT_EQ(b->GetWidth(), 4);
        EXPECT_EQ(b->GetFilePath(), WideFile("b.png"));

        std::wstring found;
        KitImage picture;
        EXPECT_FALSE(predecoder.Take(WideFile("b"), found, picture));  // taken by the open
        // c was never in the list.
        EXPECT_FALSE(predecoder.Take(WideFile("c.png"), found, picture));
        // A failed decode leaves nothing to take.
        EXPECT_FALSE(predecoder.Take(WideFile("broken.png"), found, picture));
        EXPECT_FALSE(log.contains("broken.png"));  // the worker's failure is not reported by it
        ASSERT_TRUE(predecoder.Take(WideFile("a.png"), found, picture));
        EXPECT_EQ(found, WideFile("a.png"));
        ASSERT_EQ(picture.getWidth(), 3);
        ASSERT_EQ(picture.getHeight(), 2);
        // Pixel 5 of a 3 x 2 picture is x 2, y 1, checked against the same pattern that wrote it.
        EXPECT_EQ(picture.getPixels()[5], Pattern(1, 2, 1));
    }
    // Once the predecoder is destroyed it is no longer current.
    EXPECT_EQ(ImagePredecoder::Current(), nullptr);
}

}  // namespace
