// Loading resource groups, lookups that tolerate or throw on a missing resource, image edits at load time and
// releasing a group's data.
#include "media/ResourceManager.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "ResourceFixture.h"
#include "SoundTestFixture.h"
#include "encoders/TheoraWriter.h"
#include "kit/KitImage.h"
#include "media/EngineFont.h"
#include "media/EngineImage.h"
#include "media/EngineMovie.h"
#include "media/ResourceManagerException.h"
#include "support/HeadlessWindow.h"
#include "support/LogCapture.h"

using namespace Vesk;

namespace {

// A TrueType file read from the system's font folder and copied into the test folder for every
// font case, so those cases need it installed.
const char kFontFile[] = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

// Encodes one 16x16 frame of a single colour into an in-memory video and returns its bytes, which
// become the file contents for the movie case.
std::string OneFrameVideo() {
    TheoraWriter::Format format;
    format.width = 16;
    format.height = 16;
    TheoraWriter writer(format);
    writer.addFrame(std::vector<uint32_t>(16 * 16, 0xFF2080C0u));
    return writer.finish();
}

// Whether a get-or-throw lookup finds the resource loaded.
bool Loaded(const std::function<void()> &lookup) {
    // Only ResourceManagerException counts as "not loaded"; any other exception thrown by the
    // lookup escapes to the test.
    try {
        lookup();
        return true;
    } catch (const ResourceManagerException &) {
        return false;
    }
}

// Its member Loaded(id) hides the free Loaded inside these tests, which is why the free one is
// called as ::Loaded.
class ResourceLoadingTest : public ResourceTest::ResourceFixture {
protected:
    // Looks up without loading: a null result means the image is not loaded at that moment, not
    // that it is undefined.
    EngineImage *Loaded(const std::wstring &id) { return Res().GetImageIfLoaded(id).Get(); }
};

// Counts OnResourceLoaded calls. In LoadingStepByStepAndTwice the count is 2 after two images and
// an animation have been stepped through, and it stays 2 after the group is loaded again.
class CountingManager : public ResourceManager {
public:
    void OnResourceLoaded(BaseRes *) override { ++mLoads; }
    int mLoads = 0;
};

// Each kind goes through four stages: a load with its file missing, a load after the file is
// written, a delete, and a reload from the kept records.
TEST_F(ResourceLoadingTest, EveryKindLoadsFromItsFileAndIsReleasedWithItsGroup) {
    struct Case {
        const char *name;
        std::string entry, file;
        std::function<std::string()> contents;
        std::function<void(ResourceManager &)> lookup;
        std::wstring failure;  // followed by the stored path
    };
    const Case cases[] = {
        {"image", "<Image id=\"IMAGE_DOOR\" path=\"door.png\"/>", "door.png",
         [] {
             KitImage image;
             const uint32_t pixels[4] = {0xFFFFFFFFu, 0xFFFFFFFFu, 0xFFFFFFFFu, 0xFFFFFFFFu};
             image.setPixels(pixels, 2, 2);
             std::vector<unsigned char> bytes;
             image.encodePNG(bytes);
             return std::string(bytes.begin(), bytes.end());
         },
         [](ResourceManager &m) { m.GetImageThrow(L"IMAGE_DOOR"); }, L"Failed to load image: "},
        {"sound", "<Sound id=\"SOUND_BELL\" path=\"bell.wav\" volume=\"40\"/>", "bell.wav",
         [] { return SoundTest::Wav(441); }, [](ResourceManager &m) { m.GetSoundThrow(L"SOUND_BELL"); },
         L"Failed to load sound: "},
        {"music", "<Music id=\"MUSIC_THEME\" path=\"theme.wav\"/>", "theme.wav", [] { return SoundTest::Wav(441); },
         [](ResourceManager &m) { m.GetMusicThrow(L"MUSIC_THEME"); }, L"Failed to load stream: "},
        {"TrueType font", "<Font id=\"FONT_MAIN\" path=\"main.ttf\" size=\"20\"/>", "main.ttf",
         [] { return TestFiles::readFile(kFontFile); }, [](ResourceManager &m) { m.GetFontThrow(L"FONT_MAIN"); },
         L"Failed to load font: "},
        {"movie", "<Movie id=\"MOVIE_INTRO\" path=\"intro.ogv\"/>", "intro.ogv", OneFrameVideo,
         [](ResourceManager &m) { m.GetMovieThrow(L"MOVIE_INTRO"); },
         L"Vesk::ResourceManager::DoLoadMovie : ERROR : Failed to load Movie: "},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // A new manager and new caches for each case, so no group loaded or picture cached by the
        // previous case carries over.
        mServices = std::make_unique<ResourceTest::Services>();
        ASSERT_TRUE(Parse("\n" + c.entry)) << NarrowString(Res().GetErrorText());
        // ::Loaded reaches the free function, which turns the case's throwing lookup into true or
        // false.
        const auto loaded = [&] { return ::Loaded([&] { c.lookup(Res()); }); };

        // The file is not written yet, so the load fails and the error text ends with the stored,
        // lower-cased path of that file.
        EXPECT_FALSE(Res().LoadResources(L"Main"));
        EXPECT_EQ(Res().GetErrorText(), c.failure + Stored(c.file));
        EXPECT_FALSE(loaded());

        const std::string contents = c.contents();
        ASSERT_FALSE(contents.empty());
        Write(c.file, contents);
        // The frame's end forgets the picture that was not found.
        mServices->GetImageCache()->Purge(false);
        // Cleared again, as SetUp does, now that the file exists and before the second load.
        KitResource::clearPathCache();
        // Loaded as "main" though it was defined as "Main": group names match whatever their
        // letter case.
        EXPECT_TRUE(Res().LoadResources(L"main")) << NarrowString(Res().GetErrorText());
        EXPECT_TRUE(loaded());
        // The group was loaded as "main" yet the set answers for "MAIN", so its keys compare
        // without letter case.
        EXPECT_EQ(Res().mLoadedGroups.count(L"MAIN"), 1u);

        // Drops the loaded data but keeps the records, so the group loads again at the end without
        // another parse.
        Res().DeleteResources(L"Main");
        EXPECT_FALSE(loaded());
        EXPECT_EQ(Res().mLoadedGroups.count(L"Main"), 0u);
        EXPECT_TRUE(Res().LoadResources(L"Main"));
        EXPECT_TRUE(loaded());
    }
}

// Manifest settings reach the managers: the sound's initial volume is read back by its sample slot
// and the font keeps its point size.
TEST_F(ResourceLoadingTest, LoadedSoundsAndFontsCarryTheirSettings) {
    Write("bell.wav", SoundTest::Wav(441));
    Write("main.ttf", TestFiles::readFile(kFontFile));
    ASSERT_TRUE(Parse("\n<Sound id=\"BELL\" path=\"bell.wav\" volume=\"40\"/><Sound id=\"BELL2\" path=\"bell.wav\"/>"
                      "\n<Font id=\"MAIN\" path=\"main.ttf\" size=\"20\"/>"));
    ASSERT_TRUE(Res().LoadResources(L"Main")) << NarrowString(Res().GetErrorText());

    const int sample = Res().GetSoundThrow(L"BELL");
    EXPECT_GE(sample, 0);
    EXPECT_LT(sample, SoundManager::kMaxSamples);
    EXPECT_EQ(mServices->GetSoundManager()->GetInitialSampleVolume(sample), 40);
    EXPECT_EQ(Res().GetSoundThrow(L"BELL2"), sample);  // one slot per file
    EXPECT_EQ(Res().GetFontThrow(L"MAIN").Get()->GetSize(), 20);
}

// Fonts are told apart by stored path and size. A different size gives a new font. The same size
// under a path that differs only in letter case gives back the first font, because stored paths
// are lower-cased.
TEST_F(ResourceLoadingTest, EachSizeOfATrueTypeFileIsAFontOfItsOwn) {
    Write("main.ttf", TestFiles::readFile(kFontFile));
    ASSERT_TRUE(Parse("\n<Font id=\"SMALL\" path=\"main.ttf\" size=\"20\"/>"
                      "\n<Font id=\"LARGE\" path=\"main.ttf\" size=\"40\"/>"
                      "\n<Font id=\"SMALL_AGAIN\" path=\"Main.TTF\" size=\"20\"/>"));
    ASSERT_TRUE(Res().LoadResources(L"Main")) << NarrowString(Res().GetErrorText());

    EngineFont *small = Res().GetFontThrow(L"SMALL").Get();
    EngineFont *large = Res().GetFontThrow(L"LARGE").Get();
    ASSERT_NE(small, large);
    EXPECT_EQ(Res().GetFontThrow(L"SMALL_AGAIN").Get(), small);
    EXPECT_EQ(small->GetSize(), 20);
    EXPECT_EQ(large->GetSize(), 40);
    // Measured by their faces: the small text is half as wide, give or take the rounding of each glyph.
    const int smallWidth = small->StringWidth(L"Hello"), largeWidth = large->StringWidth(L"Hello");
    EXPECT_GT(smallWidth, 0);
    // Allows 6 pixels of rounding across the five glyphs of "Hello".
    EXPECT_NEAR(smallWidth * 2, largeWidth, 6);
}

// Records load in manifest order and the load stops at SECOND. FIRST stays loaded, THIRD is never
// tried, and the group is not marked as loaded.
TEST_F(ResourceLoadingTest, GroupLoadStopsAtTheFirstMissingFile) {
    Png("first.png", 2, 2);
    Png("third.png", 2, 2);
    ASSERT_TRUE(Parse("\n<Image id=\"FIRST\" path=\"first.png\"/>\n<Image id=\"SECOND\" path=\"second.png\"/>"
                      "\n<Image id=\"THIRD\" path=\"third.png\"/>"));
    TestFiles::LogCapture log;
    EXPECT_FALSE(Res().LoadResources(L"Main"));
    EXPECT_EQ(Res().GetErrorText(), L"Failed to load image: " + Stored("second.png"));
    EXPECT_FALSE(log.contains("Failed to load image"));  // short texts are not logged
    EXPECT_NE(Loaded(L"FIRST"), nullptr);
    EXPECT_EQ(Loaded(L"SECOND"), nullptr);
    EXPECT_EQ(Loaded(L"THIRD"), nullptr);
    // A partly loaded group is not recorded in mLoadedGroups.
    EXPECT_TRUE(Res().mLoadedGroups.empty());
    // SECOND is defined but was not loaded, and the throwing lookup finds only loaded resources.
    EXPECT_THROW(Res().GetImageThrow(L"SECOND"), ResourceManagerException);
}

TEST_F(ResourceLoadingTest, LoadingStepByStepAndTwice) {
    Png("a.png", 2, 2);
    Png("b.png", 2, 2);
    // A manager of its own rather than the fixture's Res(), so that the overridden
    // OnResourceLoaded is the one called.
    CountingManager manager;
    Write("resources.xml", Manifest("\n<Image id=\"A\" path=\"a.png\"/>"
                                    "\n<Animation id=\"WALK\" imgname=\"A\" frames=\"0\"/>"
                                    "\n<Image id=\"B\" path=\"b.png\"/>\n<Image id=\"P\" path=\"!program\"/>"));
    ASSERT_TRUE(manager.ParseResourcesFile(WideFile("resources.xml")));

    // StartLoadResources only queues the group. Each LoadNextResource call then loads one record,
    // and the call returns false when none is left.
    manager.StartLoadResources(L"Main");
    int steps = 0;
    while (manager.LoadNextResource())
        ++steps;
    EXPECT_EQ(steps, 3);  // two images and the animation; the program's image is skipped
    EXPECT_TRUE(manager.GetErrorText().empty());
    EXPECT_EQ(manager.mLoads, 2);

    EngineImage *first = manager.GetImageIfLoaded(L"A").Get();
    // The group is already loaded, so the second LoadResources succeeds without calling the hook
    // again and the image pointer stays the same.
    EXPECT_TRUE(manager.LoadResources(L"Main"));
    EXPECT_EQ(manager.mLoads, 2);
    EXPECT_EQ(manager.GetImageIfLoaded(L"A").Get(), first);
}

// The throwing getters look up only loaded data. A defined image that was never loaded throws, and
// the error text names the getter and the id.
TEST_F(ResourceLoadingTest, ThrowingLookupsNeverLoad) {
    Png("door.png", 2, 2);
    ASSERT_TRUE(Parse("\n<Image id=\"IMAGE_DOOR\" path=\"door.png\"/>"));
    try {
        Res().GetImageThrow(L"IMAGE_DOOR");
        FAIL() << "a defined image that is not loaded was handed out";
    } catch (const ResourceManagerException &e) {
        EXPECT_EQ(e.GetText(), L"Vesk::ResourceManager::GetImageThrow : ERROR : Image resource not found: IMAGE_DOOR");
        EXPECT_STREQ(e.what(), "Vesk::ResourceManager::GetImageThrow : ERROR : Image resource not found: IMAGE_DOOR");
    }
    // The failed lookup did not load the image as a side effect.
    EXPECT_EQ(Loaded(L"IMAGE_DOOR"), nullptr);
    // The exception carries the first error recorded since the last reset.
    try {
        Res().GetSoundThrow(L"SOUND_NONE");
        FAIL();
    } catch (const ResourceManagerException &e) {
        EXPECT_EQ(e.GetText(), L"Vesk::ResourceManager::GetImageThrow : ERROR : Image resource not found: IMAGE_DOOR");
    }
    // Once the group is loaded, the same lookup succeeds.
    ASSERT_TRUE(Res().LoadResources(L"Main"));
    EXPECT_NE(Res().GetImageThrow(L"IMAGE_DOOR").Get(), nullptr);
}

// GetImage loads a defined image when it is not loaded yet, and hands back its polygon through the
// optional out-parameter.
TEST_F(ResourceLoadingTest, GetImageLoadsOnDemand) {
    Png("door.png", 4, 2);
    ASSERT_TRUE(Parse("\n<Image id=\"DOOR\" path=\"door.png\" poly=\"0,0,4,0,4,2\"/>"
                      "\n<Image id=\"P\" path=\"!program\"/>\n<Image id=\"GONE\" path=\"gone.png\"/>"));
    EXPECT_EQ(Loaded(L"DOOR"), nullptr);
    ResourceManager::Polygon polygon;
    // poly="0,0,4,0,4,2" is read as number pairs, giving three points.
    SharedItemRef<EngineImage> door = Res().GetImage(L"DOOR", &polygon);
    ASSERT_NE(door.Get(), nullptr);
    EXPECT_EQ(door.Get()->GetWidth(), 4);
    EXPECT_EQ(polygon, (ResourceManager::Polygon{{0, 0}, {4, 0}, {4, 2}}));
    // The on-demand load leaves the image loaded for later lookups that do not load.
    EXPECT_EQ(Loaded(L"DOOR"), door.Get());

    ResourceManager::Polygon own = {{1, 1}};
    // The image is already loaded, so the same image comes back and the caller's polygon {1,1} is
    // left as it was.
    EXPECT_EQ(Res().GetImage(L"DOOR", &own).Get(), door.Get());
    EXPECT_EQ(own, (ResourceManager::Polygon{{1, 1}}));

    // A program-supplied record, a file that does not exist and an undefined id each give a null
    // image rather than a throw.
    for (const wchar_t *id : {L"P", L"GONE", L"UNDEFINED"}) {
        SCOPED_TRACE(NarrowString(id));
        EXPECT_EQ(Res().GetImage(id).Get(), nullptr);
    }
    // Of the three failures, the text kept is the missing file's.
    EXPECT_EQ(Res().GetErrorText(), L"Failed to load image: " + Stored("gone.png"));
}

// Textures are made only after PrepareTexturesOverFrames asks for a pass. After that, each
// PrepareSomeTextures call makes textures up to its byte budget.
TEST_F(ResourceLoadingTest, TexturesAskedForOverFramesAreMadeABudgetAtEachCall) {
    HeadlessWindow window(8, 8);
    ASSERT_TRUE(window.isOpen());
    std::string entries;
    for (const char *name : {"a", "b", "c"}) {
        Png(std::string(name) + ".png", 16, 16);
        entries += std::string("\n<Image id=\"") + name + "\" path=\"" + name + ".png\"/>";
    }
    ASSERT_TRUE(Parse(entries));
    ASSERT_TRUE(Res().LoadResources(L"Main"));
    const auto missing = [&] {
        int count = 0;
        for (const wchar_t *id : {L"a", L"b", L"c"})
            count += Loaded(id)->TextureMissing() ? 1 : 0;
        return count;
    };
    // Loading the group makes the pictures but no textures, so all three still lack one.
    ASSERT_EQ(missing(), 3);
    // Nothing is made before a pass is asked for.
    Res().PrepareSomeTextures(size_t(1) << 30);
    EXPECT_EQ(missing(), 3);

    // 16 * 16 * 4 = 1024 bytes, one 16x16 picture at four bytes per pixel, so each call's budget
    // covers one texture.
    const size_t onePicture = 16 * 16 * 4;
    Res().PrepareTexturesOverFrames();
    std::vector<int> left;
    for (int call = 0; call < 4; ++call) {
        Res().PrepareSomeTextures(onePicture);
        left.push_back(missing());
    }
    // One texture per call: 3 left becomes 2, then 1, then 0, and the fourth call has nothing left
    // to make.
    EXPECT_EQ(left, (std::vector<int>{2, 1, 0, 0}));
}

// Scales are resolved only at load time, against the 256x32 picture after any rotation.
TEST_F(ResourceLoadingTest, ScalesAreReadAgainstTheLoadedPicture) {
    struct Case {
        std::string scales;
        int width, height;  // 0: the load fails with `error`
        std::wstring error = L"";
    };
    const std::wstring x = L"Vesk::ResourceManager::DoLoadImage : ERROR : Scale X out of range: IMAGE";
    const std::wstring y = L"Vesk::ResourceManager::DoLoadImage : ERROR : Scale Y out of range: IMAGE";
    // For the 256x32 picture: 50% of 256 is 128, and 0.25 of 256 is 64 while 200% of 32 is 64. A
    // 90-degree turn gives 32x256, whose width 16px then replaces. 0.001 of 256 is 0.256, less
    // than one pixel, so that case fails.
    const Case cases[] = {
        {"scalex=\"50%\"", 128, 32},
        {"scalex=\"128px\"", 128, 32},
        {"scalex=\"0.25\" scaley=\"200%\"", 64, 64},
        {"scalex=\"1\" scaley=\"1\"", 256, 32},
        {"rotation=\"90\" scalex=\"16px\"", 16, 256},  // scales apply to the rotated picture
        {"scalex=\"0%\"", 0, 0, x},
        {"scalex=\"0px\"", 0, 0, x},
        {"scalex=\"wide\"", 0, 0, x},
        {"scalex=\"0.001\"", 0, 0, x},  // not one pixel left
        {"scalex=\"1e9\"", 0, 0, x},
        {"scaley=\"-50%\"", 0, 0, y},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.scales);
        // New manager and caches per case, so IMAGE is defined anew and no picture loaded with an
        // earlier case's scales is reused.
        mServices = std::make_unique<ResourceTest::Services>();
        Png("wide.png", 256, 32);
        ASSERT_TRUE(Parse("\n<Image id=\"IMAGE\" path=\"wide.png\" " + c.scales + "/>"));
        // GetImage loads on demand, so this one call both applies the scales and reports their
        // errors.
        SharedItemRef<EngineImage> image = Res().GetImage(L"IMAGE");
        if (c.width == 0) {
            EXPECT_EQ(image.Get(), nullptr);
            EXPECT_EQ(Res().GetErrorText(), c.error);
            continue;
        }
        ASSERT_NE(image.Get(), nullptr) << NarrowString(Res().GetErrorText());
        EXPECT_EQ(image.Get()->GetWidth(), c.width);
        EXPECT_EQ(image.Get()->GetHeight(), c.height);
    }
}

// A 128x64 sheet of 4 columns and 2 rows has 32x32 cels. An alpha grid must be one cel's size, and
// an alpha image must be the whole sheet's size.
TEST_F(ResourceLoadingTest, AlphaImagesMustFitThePicture) {
    struct Case {
        const char *name;
        std::string attributes;
        int alphaWidth, alphaHeight;
        std::wstring error;  // empty: the alpha is applied
    };
    const Case cases[] = {
        {"alpha grid of one cel", "cols=\"4\" rows=\"2\" alphagrid=\"", 32, 32, L""},
        {"alpha grid one pixel too wide", "cols=\"4\" rows=\"2\" alphagrid=\"", 33, 32,
         L"Vesk::ResourceManager::LoadAlphaGridImage : ERROR : AlphaGridImage size mismatch between "},
        {"alpha image of the same size", "alphaimage=\"", 128, 64, L""},
        {"alpha image of another size", "alphaimage=\"", 64, 64,
         L"Vesk::ResourceManager::LoadAlphaImage : ERROR : AlphaImage size mismatch between "},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        mServices = std::make_unique<ResourceTest::Services>();
        // Opaque gray, so the colour bits of every pixel read 0x808080 whatever alpha is put on.
        Png("sheet.png", 128, 64, 0xFF808080u);
        // The blue channel of the alpha picture becomes the alpha.
        ASSERT_TRUE(MediaFixtures::writePng(File("alpha.png"), c.alphaWidth, c.alphaHeight,
                                            [](int x, int y) { return 0xFF000000u | uint32_t(x + y); }));
        // nopurge turns off the record's mPurgeBits, as the manifest tests check, and the pixels
        // are read back below through GetBits.
        ASSERT_TRUE(Parse("\n<Image id=\"SHEET\" path=\"sheet.png\" nopurge=\"true\" " + c.attributes +
                          File("alpha.png") + "\"/>"));
        SharedItemRef<EngineImage> sheet = Res().GetImage(L"SHEET");
        if (!c.error.empty()) {
            EXPECT_EQ(sheet.Get(), nullptr);
            // The sheet is named by its stored, lower-cased path and the alpha picture by the path
            // as written in the attribute.
            EXPECT_EQ(Res().GetErrorText(), c.error + Stored("sheet.png") + L" and " + WideFile("alpha.png"));
            continue;
        }
        ASSERT_NE(sheet.Get(), nullptr) << NarrowString(Res().GetErrorText());
        const uint32_t *bits = sheet.Get()->GetBits();
        ASSERT_NE(bits, nullptr);
        // (100, 40) lies at (4, 8) of the cel in column 3, row 1.
        const uint32_t expected = c.alphaWidth == 32 ? 4 + 8 : 100 + 40;
        // With the full-size alpha image the pixel's own x + y = 140 is used. Both 12 and 140 fit
        // in the blue byte and end up in the top byte as alpha.
        EXPECT_EQ(bits[40 * 128 + 100], expected << 24 | 0x808080u);
    }
}

// A 4x2 picture turned by 90 degrees loads as 2x4.
TEST_F(ResourceLoadingTest, PixelEditsApplyOnceToACachedPicture) {
    Png("tall.png", 4, 2);
    ASSERT_TRUE(Parse("\n<Image id=\"TURNED\" path=\"tall.png\" rotation=\"90\"/>"));
    ASSERT_TRUE(Res().LoadResources(L"Main"));
    SharedItemRef<EngineImage> held = Res().GetImageThrow(L"TURNED");
    EXPECT_EQ(held.Get()->GetWidth(), 2);

    // A sprite still holds the picture, so the cache hands the turned one out again.
    Res().DeleteResources(L"Main");
    ASSERT_TRUE(Res().LoadResources(L"Main"));
    EXPECT_EQ(Res().GetImageThrow(L"TURNED").Get(), held.Get());
    // The turn is not applied a second time: the same picture is still 2x4.
    EXPECT_EQ(held.Get()->GetWidth(), 2);
    EXPECT_EQ(held.Get()->GetHeight(), 4);
}

// RemoveGroup drops a group's records as well as its data, except the records the program
// supplies.
TEST_F(ResourceLoadingTest, GroupsAreRemovedWithTheirRecords) {
    Png("a.png", 2, 2);
    ASSERT_TRUE(Parse("\n<Image id=\"A\" path=\"a.png\"/>\n<Image id=\"P\" path=\"!program\"/>"
                      "\n<Animation id=\"WALK\" imgname=\"A\" frames=\"0\"/>"));
    ASSERT_TRUE(Res().LoadResources(L"Main"));
    Res().DeleteResources(L"");  // every group's data
    EXPECT_TRUE(Res().mLoadedGroups.empty());
    EXPECT_EQ(Loaded(L"A"), nullptr);

    Res().StartLoadResources(L"Main");
    // Removed by "MAIN" while the group was defined as "Main".
    Res().RemoveGroup(L"MAIN");
    EXPECT_FALSE(Res().LoadNextResource());  // the loading screen's list is gone
    EXPECT_EQ(Res().GetImageRes(L"A"), nullptr);
    EXPECT_EQ(Res().GetAnimation(L"WALK"), nullptr);
    EXPECT_NE(Res().GetImageRes(L"P"), nullptr);  // the program's own record stays

    // The ids can be defined again.
    EXPECT_TRUE(Parse("\n<Image id=\"A\" path=\"a.png\"/>", "again.xml")) << NarrowString(Res().GetErrorText());
}

// Records added from code join whichever group SetCurrentGroup named last, and they load with that
// group.
TEST_F(ResourceLoadingTest, ProgramRegisteredImagesJoinTheCurrentGroup) {
    Png("InvItems/Key.png", 3, 3);
    Res().SetCurrentGroup(L"InvItems");
    Res().AddImageResInfoToCurrentResGroup(L"IMAGE_KEY", WideFile("InvItems/Key.png"));
    ASSERT_NE(Res().GetImageRes(L"IMAGE_KEY"), nullptr);
    EXPECT_EQ(Res().GetImageRes(L"IMAGE_KEY")->mPath, WideFile("InvItems/Key.png"));  // taken as written
    EXPECT_TRUE(Res().LoadResources(L"InvItems"));
    EXPECT_NE(Loaded(L"IMAGE_KEY"), nullptr);

    TestFiles::LogCapture log;
    // A second record under the same id is refused with a logged message box, and the first
    // record's path is kept.
    Res().AddImageResInfoToCurrentResGroup(L"IMAGE_KEY", L"other.png");
    EXPECT_TRUE(log.contains("MessageBox: err: ResourceManager::AddImageResInfoToCurrentResGroup : ERROR : Resource "
                             "already defined."));
    EXPECT_EQ(Res().GetImageRes(L"IMAGE_KEY")->mPath, WideFile("InvItems/Key.png"));
}

}  // namespace
