// Reading resource manifests: paths and ids, attribute values, frame lists, folder groups and the first error.
#include "media/ResourceManager.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "ResourceFixture.h"
#include "support/LogCapture.h"

using namespace Vesk;

namespace {

// The expected parse error: the message, followed by the line number and the manifest's full path
// in the form the manager appends them.
class ResourceManifestTest : public ResourceTest::ResourceFixture {
protected:
    std::wstring Error(const std::wstring &text, int line) const {
        return text + L" On Line " + std::to_wstring(line) + L" in File '" + WideFile("resources.xml") + L"'.";
    }
};

// SetDefaults gives a path prefix and an id prefix. Records without an id take one from their file
// name, and the ($l) and ($lg) macros take the manager's language settings.
TEST_F(ResourceManifestTest, PathsAndIdsFollowTheDefaultsAndMacros) {
    struct Case {
        const char *name;
        std::string entries;
        std::wstring id, path;
        bool fromProgram;
    };
    // In the first case "Res" joined to "images/Menu/Back.PNG" is stored as
    // "res/images/menu/back.png", and the id is the prefix plus the stored file name without its
    // extension, "IMAGE_back".
    const Case cases[] = {
        {"id from the stored, lower-cased path",
         "<SetDefaults path=\"Res\" idprefix=\"IMAGE_\"/><Image path=\"images/Menu/Back.PNG\"/>", L"IMAGE_back",
         L"res/images/menu/back.png", false},
        {"one trailing separator dropped from both defaults",
         "<SetDefaults path=\"Res\\\" idprefix=\"IMAGE_/\"/><Image id=\"Door\" path=\"a.png\"/>", L"IMAGE_Door",
         L"res/a.png", false},
        {"first macro of each kind replaced",
         "<SetDefaults path=\"\"/><Image path=\"Res/($lg)images/($l)_title.png\"/>", L"en_title",
         L"res/jp/images/en_title.png", false},
        {"only the first occurrence", "<SetDefaults path=\"\"/><Image id=\"T\" path=\"($l)/($l).png\"/>", L"T",
         L"en/($l).png", false},
        {"supplied by the program", "<Image id=\"P\" path=\"!program\"/>", L"P", L"!program", true},
        {"other paths with ! kept as written", "<Image id=\"Q\" path=\"!Screen\"/>", L"Q", L"!Screen", false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ResourceManager manager;
        // ($l) becomes mLanguage and ($lg) becomes mLanguagePrefix, so
        // "Res/($lg)images/($l)_title.png" is stored as "res/jp/images/en_title.png".
        manager.mLanguage = L"en";
        manager.mLanguagePrefix = L"jp/";
        // The entries' own SetDefaults comes after the fixture's, so its path and id prefix are
        // the ones in force for the image.
        Write("resources.xml", Manifest(c.entries));
        ASSERT_TRUE(manager.ParseResourcesFile(WideFile("resources.xml"))) << NarrowString(manager.GetErrorText());
        const ResourceManager::ImageRes *image = manager.GetImageRes(c.id);
        ASSERT_NE(image, nullptr);
        EXPECT_EQ(image->mPath, c.path);
        // Only the exact "!program" path marks a record as program-supplied. "!Screen" is stored
        // unchanged, not lower-cased, yet is an ordinary file record.
        EXPECT_EQ(image->mFromProgram, c.fromProgram);
        // Every record lands in "Main", the id of the manifest's Resources element.
        EXPECT_EQ(image->mResGroup, L"Main");
    }
}

// A failing parse keeps the first error with its line and file and logs the message, and records
// defined before it stay defined. The next parse starts with no error.
TEST_F(ResourceManifestTest, FirstErrorIsKeptWithItsLineAndFile) {
    struct Case {
        const char *name;
        std::string entries;
        std::wstring message;
        int line;
        std::function<void(ResourceManager &)> check;
    };
    const Case cases[] = {
        {"duplicate id: the first definition stays",
         "\n<Image id=\"A\" path=\"a.png\" rows=\"2\"/>\n<Image id=\"A\" path=\"b.png\"/>"
         "\n<Image id=\"C\" path=\"c.png\"/>",
         L"Vesk::ResourceManager::ParseCommonResource : ERROR : Resource already defined.", 5,
         [](ResourceManager &m) {
             ASSERT_NE(m.GetImageRes(L"A"), nullptr);
             EXPECT_EQ(m.GetImageRes(L"A")->mRows, 2);
             EXPECT_EQ(m.GetImageRes(L"C"), nullptr);  // the read stops there
         }},
        {"unknown attribute, before the image is parsed", "\n<Image id=\"A\" path=\"a.png\" color=\"red\"/>",
         L"Vesk::ResourceManager::CheckResourceAttributes : ERROR : Unknown image modifier: 'color'.", 4,
         [](ResourceManager &m) { EXPECT_EQ(m.GetImageRes(L"A"), nullptr); }},
        {"TrueType font without a size", "\n<Font id=\"F\" path=\"fonts/Main.TTF\"/>",
         L"Vesk::ResourceManager::ParseFontResource : ERROR : FreeType Font needs modifier 'size'.", 4, nullptr},
        {"an entry with a child", "\n<Image id=\"A\" path=\"a.png\">\n<Sound/>\n</Image>",
         L"Vesk::ResourceManager::ParseResources : ERROR : Unexpected element found 'Image'.", 5, nullptr},
        {"an unknown entry", "\n<Picture id=\"A\"/>",
         L"Vesk::ResourceManager::ParseResources : ERROR : Invalid Section 'Picture'.", 4, nullptr},
        {"text between entries", "\nloose words",
         L"Vesk::ResourceManager::ParseResources : ERROR : Element Not Expected 'loose words'.", 5, nullptr},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TestFiles::LogCapture log;
        mServices = std::make_unique<ResourceTest::Services>();
        // Fresh services per case, so the duplicate-id case finds no A left over from a previous
        // case.
        EXPECT_FALSE(Parse(c.entries));
        EXPECT_EQ(Res().GetErrorText(), Error(c.message, c.line));
        EXPECT_TRUE(log.contains(NarrowString(c.message)));
        if (c.check)
            c.check(Res());
        // The error belongs to that read: the next manifest succeeds or fails on its own.
        EXPECT_TRUE(Parse("\n<Image id=\"LATER\" path=\"later.png\"/>", "later.xml"));
        // The successful parse cleared the earlier error text.
        EXPECT_EQ(Res().GetErrorText(), L"");
        EXPECT_NE(Res().GetImageRes(L"LATER"), nullptr);
        // A missing manifest fails at once with its own error, which carries no line or file
        // suffix.
        EXPECT_FALSE(Res().ParseResourcesFile(WideFile("missing.xml")));
        EXPECT_EQ(Res().GetErrorText(),
                  L"Vesk::ResourceManager::ParseResourcesFile : ERROR : Resource file not found: " +
                      WideFile("missing.xml"));
    }
}

TEST_F(ResourceManifestTest, ManifestWithoutItsRootFails) {
    struct Case {
        const char *name;
        std::string text;
        std::wstring error;
    };
    const std::wstring file = WideFile("resources.xml");
    const Case cases[] = {
        {"no start tag at all", "just words",
         L"Vesk::ResourceManager::ParseResourcesFile : ERROR : Unexpected End of File On Line 1 in File '" + file +
             L"'."},
        {"another root", "<Manifest/>",
         L"Vesk::ResourceManager::ParseResourceFile : ERROR : Expecting ResourceManifest tag. On Line 1 in File '" +
             file + L"'."},
        {"a group without id", "<ResourceManifest><Resources><Image path=\"a.png\"/></Resources></ResourceManifest>",
         L"Vesk::ResourceManager::DoParseResources : ERROR : No id specified. On Line 1 in File '" + file + L"'."},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ResourceManager manager;
        Write("resources.xml", c.text);
        // A new manager per case, so the error text belongs to this read alone.
        EXPECT_FALSE(manager.ParseResourcesFile(file));
        EXPECT_EQ(manager.GetErrorText(), c.error);
    }
    ResourceManager manager;
    EXPECT_FALSE(manager.ParseResourcesFile(WideFile("missing.xml")));
    EXPECT_EQ(manager.GetErrorText(), L"Vesk::ResourceManager::ParseResourcesFile : ERROR : Resource file not found: " +
                                          WideFile("missing.xml"));
}

TEST_F(ResourceManifestTest, ValuesOutOfRangeFailTheEntry) {
    struct Case {
        std::string entry;
        std::wstring message;
    };
    const std::wstring image = L"Vesk::ResourceManager::ParseImageResource : ERROR : ";
    // Among the cases: colorize with only three numbers fails as out of range, like a fourth
    // number of 256. Total 7 exceeds the 2x3 = 6 cels, and framemap 4 names a fifth cel where
    // cols="4" gives cels 0 to 3.
    const Case cases[] = {
        {"<Image id=\"A\" path=\"a.png\" wrapmode=\"\"/>", image + L"Invalid wrap mode: ''"},
        {"<Image id=\"A\" path=\"a.png\" wrapmode=\"clamp\"/>", image + L"Invalid wrap mode: 'clamp'"},
        {"<Image id=\"A\" path=\"a.png\" colorize=\"255,128,0\"/>", image + L"Colorize color out of range."},
        {"<Image id=\"A\" path=\"a.png\" colorize=\"0,0,0,256\"/>", image + L"Colorize color out of range."},
        {"<Image id=\"A\" path=\"a.png\" rotation=\"45\"/>", image + L"Invalid rotation value."},
        {"<Image id=\"A\" path=\"a.png\" anim=\"spin\"/>", image + L"Invalid animation type: 'spin'"},
        {"<Image id=\"A\" path=\"a.png\" rows=\"0\"/>", image + L"Rows or columns out of range."},
        {"<Image id=\"A\" path=\"a.png\" rows=\"-2\" cols=\"-3\"/>", image + L"Rows or columns out of range."},
        {"<Image id=\"A\" path=\"a.png\" rows=\"65\" cols=\"64\"/>", image + L"Rows or columns out of range."},
        {"<Image id=\"A\" path=\"a.png\" rows=\"2\" cols=\"3\" total=\"7\"/>", image + L"Total out of range."},
        {"<Image id=\"A\" path=\"a.png\" total=\"0\"/>", image + L"Total out of range."},
        {"<Image id=\"A\" path=\"a.png\" cols=\"4\" anim=\"loop\" framemap=\"0,4\"/>",
         image + L"Frame map out of range."},
        {"<Image id=\"A\" path=\"a.png\" cols=\"4\" anim=\"loop\" framemap=\"0,-1\"/>",
         image + L"Frame map out of range."},
        {"<Image id=\"A\" path=\"a.png\" anim=\"once\" framedelay=\"60001\"/>", image + L"Frame delay out of range."},
        {"<Image id=\"A\" path=\"a.png\" cols=\"2\" anim=\"once\" perframedelay=\"10,99999999999\"/>",
         image + L"Frame delay out of range."},
        {"<Sound id=\"S\" path=\"s.ogg\" volume=\"101\"/>",
         L"Vesk::ResourceManager::ParseSoundResource : ERROR : Failed to load sound: " + Stored("s.ogg") +
             L", modifier volume must be in range [MIN_VOLUME..MAX_VOLUME]."},
        {"<Music id=\"M\" path=\"m.ogg\" volume=\"-1\"/>",
         L"Vesk::ResourceManager::ParseMusicResource : ERROR : Failed to load stream: " + Stored("m.ogg") +
             L", modifier volume must be in range [MIN_VOLUME..MAX_VOLUME]"},
        {"<Font id=\"F\" path=\"f.ttf\" size=\"0\"/>",
         L"Vesk::ResourceManager::ParseFontResource : ERROR : Free Type Font modifier 'size' out of range."},
        {"<Font id=\"F\" path=\"f.ttf\" size=\"100000\"/>",
         L"Vesk::ResourceManager::ParseFontResource : ERROR : Free Type Font modifier 'size' out of range."},
        {"<Animation id=\"N\" imgname=\"A\" frames=\"0-5000\"/>",
         L"Vesk::ResourceManager::ParseAnimationResource : ERROR : Invalid frame list."},
        {"<Image id=\"A\" path=\"\"/>", L"Vesk::ResourceManager::ParseCommonResource : ERROR : No path specified."},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.entry);
        ResourceManager manager;
        Write("resources.xml", Manifest("\n" + c.entry));
        EXPECT_FALSE(manager.ParseResourcesFile(WideFile("resources.xml")));
        EXPECT_EQ(manager.GetErrorText(), Error(c.message, 4));
    }
}

// Attributes become typed fields of the record, while the raw text of each attribute also stays in
// mXMLAttributes.
TEST_F(ResourceManifestTest, AttributesBecomeTheRecordsSettings) {
    TestFiles::LogCapture log;
    ASSERT_TRUE(Parse("\n<Image id=\"MIRROR\" path=\"a.png\" wrapmode=\"Mirror\" colorize=\"255,128,0,255\" "
                      "noalpha=\"true\" nopurge=\"true\"/>"
                      "\n<Image id=\"GRID\" path=\"b.png\" wrapmode=\"REPEAT\" rows=\"2\" cols=\"3\" anim=\"PingPong\" "
                      "framedelay=\"50\" mirrorx=\"true\" hue=\"64\" scalex=\"50%\" poly=\"1,2,3.5,4,5\"/>"
                      "\n<Sound id=\"BEEP\" path=\"beep.ogg\"/>"
                      "\n<Music id=\"SONG\" path=\"song.ogg\" volume=\"40\" forceload=\"true\" alias=\"x\"/>"
                      "\n<Font id=\"PLAIN\" path=\"plain.xml\" variant=\"b\"/>"
                      "\n<Movie id=\"INTRO\" path=\"intro.ogv\" preload=\"true\"/>"))
        << NarrowString(Res().GetErrorText());

    const ResourceManager::ImageRes *mirror = Res().GetImageRes(L"MIRROR");
    ASSERT_NE(mirror, nullptr);
    // Keyword values match without letter case: "Mirror" gives wrap mode 2 and "REPEAT" gives 1.
    EXPECT_EQ(mirror->mWrapMode, 2);
    EXPECT_EQ(mirror->mColorize, Color(255, 128, 0, 255));
    // noalpha turns automatic alpha finding off, and nopurge turns off purging of the loaded
    // pixels.
    EXPECT_FALSE(mirror->mAutoFindAlpha);
    EXPECT_FALSE(mirror->mPurgeBits);
    EXPECT_EQ(mirror->mXMLAttributes.at(L"wrapmode"), L"Mirror");

    const ResourceManager::ImageRes *grid = Res().GetImageRes(L"GRID");
    ASSERT_NE(grid, nullptr);
    EXPECT_EQ(grid->mWrapMode, 1);
    // With no colorize attribute the red component stays at -1.
    EXPECT_EQ(grid->mColorize.mRed, -1);
    // rows 2 times cols 3 gives 6 cels.
    EXPECT_EQ(grid->mNumCels, 6);
    EXPECT_EQ(grid->mAnimInfo.mAnimType, AnimInfo::kPingPong);
    EXPECT_EQ(grid->mAnimInfo.mTotalAnimTime, 10 * 50);  // 0..5 and back to 1
    EXPECT_TRUE(grid->mMirrorX);
    EXPECT_FALSE(grid->mMirrorY);
    EXPECT_EQ(grid->mHue, 64);
    // The scale is kept as text and resolved only when the picture loads.
    EXPECT_EQ(grid->mScaleX, L"50%");
    // An odd count of numbers drops the last one.
    EXPECT_EQ(grid->mPolygon, (ResourceManager::Polygon{{1.f, 2.f}, {3.5f, 4.f}}));
    EXPECT_TRUE(log.contains("MessageBox: ee: Dizainer Poc!!!Proverb Colisii"));
}

// Frame lists are comma-separated items: a single frame, a range a-b running in either direction,
// or a frame^count repeat, expanded in order.
TEST_F(ResourceManifestTest, FrameListsExpandRangesAndRepeats) {
    struct Case {
        std::wstring text;
        bool valid;
        std::vector<int> frames;
    };
    // Per these cases, each of the following fails: a frame above 4095, three full 0-4095 ranges
    // (12288 frames), 8193 repeats, a repeat count too large for an int, and an empty text.
    const Case cases[] = {
        {L"1-3,7^2,5-4", true, {1, 2, 3, 7, 7, 5, 4}},
        {L"3-6", true, {3, 4, 5, 6}},
        {L"6-3", true, {6, 5, 4, 3}},
        {L"5^3", true, {5, 5, 5}},
        {L"2,2-2,0", true, {2, 2, 2, 0}},
        {L"4095", true, {4095}},
        {L"4096", false, {}},
        {L"0-4095,4095-0,0-4095", false, {}},
        {L"1^8193", false, {}},
        {L"1^99999999999999", false, {}},
        {L"", false, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(NarrowString(c.text));
        std::vector<int> frames;
        // ParseFrameList is static, so it needs no manager or manifest.
        EXPECT_EQ(ResourceManager::ParseFrameList(c.text, frames), c.valid);
        // Frames are compared only for valid lists; for an invalid one the output is not checked.
        if (c.valid) {
            EXPECT_EQ(frames, c.frames);
        }
    }
}

// Animation records name an image id and a frame list, and read fps as a number and looped as a
// flag.
TEST_F(ResourceManifestTest, AnimationsNameAnImageAndItsFrames) {
    TestFiles::LogCapture log;
    // The "ANIM_" id prefix applies to animation ids too.
    ASSERT_TRUE(Parse("\n<SetDefaults path=\"\" idprefix=\"ANIM_\"/>"
                      "\n<Animation id=\"WALK\" imgname=\"IMAGE_MAN\" frames=\"0-2,1\" fps=\"7.5\" looped=\"true\"/>"
                      "\n<Animation id=\"IDLE\" imgname=\"IMAGE_MAN\" frames=\"3\" fps=\"fast\"/>"));
    const ResourceManager::AnimationRes *walk = Res().GetAnimation(L"ANIM_WALK");
    ASSERT_NE(walk, nullptr);
    EXPECT_EQ(walk->mImageName, L"IMAGE_MAN");
    EXPECT_EQ(walk->mFrames, (std::vector<int>{0, 1, 2, 1}));
    EXPECT_FLOAT_EQ(walk->mFps, 7.5f);
    EXPECT_TRUE(walk->mLooped);
    EXPECT_FALSE(walk->mRandomStart);
    ASSERT_NE(Res().GetAnimation(L"ANIM_IDLE"), nullptr);
    // fps="fast" is not a number and gives 15.
    EXPECT_FLOAT_EQ(Res().GetAnimation(L"ANIM_IDLE")->mFps, 15);

    // Its short error texts are kept but not logged; the record stays defined. The id prefix holds on.
    EXPECT_FALSE(Parse("\n<Animation id=\"RUN\" frames=\"1\"/>", "more.xml"));
    // rfind with position 0 checks that the error text starts with this message.
    EXPECT_EQ(Res().GetErrorText().rfind(L"No imgname specified.", 0), 0u);
    EXPECT_FALSE(log.contains("No imgname"));
    EXPECT_NE(Res().GetAnimation(L"ANIM_RUN"), nullptr);
}

// A folder's manifest is read below the root folder. Every record in it joins one group named by
// the folder's full path, whatever the Resources ids say.
TEST_F(ResourceManifestTest, FolderManifestPutsEveryRecordInTheFolderGroup) {
    // The trailing backslash is stored as a forward slash.
    Res().SetRootFolder(WideFile("Res\\"));
    EXPECT_EQ(Res().GetRootFolder(), WideFile("Res/"));
    Write("Res/scenes/CH1/resources.xml",
          "<ResourceManifest>\n<Resources id=\"One\"><Image id=\"DOOR\" path=\"Door.png\"/></Resources>\n"
          "<Resources id=\"Two\"><Image id=\"WALL\" path=\"wall.png\"/></Resources>\n</ResourceManifest>");
    // The folder is given relative to the root, with a trailing slash that the group name drops.
    ASSERT_TRUE(Res().LoadResourcesFile(L"scenes/CH1/")) << NarrowString(Res().GetErrorText());
    const std::wstring group = WideFile("Res/scenes/CH1");
    for (const wchar_t *id : {L"DOOR", L"WALL"}) {
        SCOPED_TRACE(NarrowString(id));
        ASSERT_NE(Res().GetImageRes(id), nullptr);
        EXPECT_EQ(Res().GetImageRes(id)->mResGroup, group);
    }
    // The folder part of the stored path is lower-cased along with the file name.
    EXPECT_EQ(Res().GetImageRes(L"DOOR")->mPath, ToLower(group) + L"/door.png");

    // Group names match whatever their letter case.
    Png("Res/scenes/CH1/Door.png", 2, 2);
    Png("Res/scenes/CH1/wall.png", 2, 2);
    EXPECT_TRUE(Res().LoadResources(ToUpper(group))) << NarrowString(Res().GetErrorText());
    EXPECT_EQ(Res().mLoadedGroups.count(ToLower(group)), 1u);
    EXPECT_NE(Res().GetImageIfLoaded(L"WALL").Get(), nullptr);

    TestFiles::LogCapture log;
    // CH9 has no manifest, so the read fails and its error is shown in a logged message box.
    EXPECT_FALSE(Res().LoadResourcesFile(L"scenes/CH9"));
    EXPECT_TRUE(log.contains("MessageBox: ResourceManager Error: Vesk::ResourceManager::ParseResourcesFile : ERROR : "
                             "Resource file not found: "));
}

}  // namespace
