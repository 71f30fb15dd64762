// The placeholder data tree that the build makes beside the program: every manifest reads without an error and
// every file its records name is there and readable, every scene description names only what the tree holds,
// the fonts cover every character of the string table, and the files of the start-up are in place.
#include <gtest/gtest.h>

#include <tinyxml2.h>

#include <algorithm>
#include <filesystem>
#include <list>
#include <fstream>
#include <memory>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "core/Paths.h"
#include "core/StringManager.h"
#include "core/Strings.h"
#include "game/scenes/SceneManager.h"
#include "game/scenes/XmlScene.h"
#include "kit/KitMiscTools.h"
#include "kit/KitResource.h"
#include "kit/KitSoundDecoder.h"
#include "kit/KitVideoDecoder.h"
#include "media/EngineFont.h"
#include "media/FontCache.h"
#include "media/ImageCache.h"
#include "media/MediaServices.h"
#include "media/ResourceManager.h"
#include "objects/VaoData.h"
#include "objects/VaoReader.h"
#include "particles/PtcEmitterDesc.h"
#include "particles/PtcReader.h"
#include "support/LogCapture.h"

using namespace Vesk;
namespace fs = std::filesystem;

namespace {

// The tree the build made beside the program, and the sources it was made from.
const std::string kTree = DATA_TREE_DIR;
const std::string kSources = DATA_SOURCE_DIR;

const wchar_t kManifest[] = L"res/resdb/resources.xml";
const wchar_t kLoadingManifest[] = L"Res/resdb/resources2.xml";
const wchar_t kStrings[] = L"res/resdb/local/en/strings.xml";

// The path as the game finds it below the tree (letter case aside), or empty.
std::string Find(const std::string &path) {
    const std::string found = KitResource::resolvePath(path);
    return fs::is_regular_file(found) ? found : std::string();
}

std::string Read(const std::string &path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

bool IsPng(const std::string &path) { return Read(path).rfind("\x89PNG\r\n\x1A\n", 0) == 0; }

// A picture as the image loader finds it: the path, or the path with ".png" when it has no extension.
std::string FindPicture(const std::string &path) {
    const std::string found = Find(path);
    return found.empty() && GetFileExtension(path).empty() ? Find(path + ".png") : found;
}

void ExpectSound(const std::string &path) {
    SCOPED_TRACE(path);
    KitSoundDecoder decoder;
    ASSERT_TRUE(decoder.open(path));
    EXPECT_FALSE(decoder.readAll().empty());
}

void ExpectVideo(const std::string &path) {
    SCOPED_TRACE(path);
    KitVideoDecoder decoder;
    ASSERT_TRUE(decoder.open(path, false));
    EXPECT_GT(decoder.getChannels(), 0) << "no soundtrack";
    int frames = 0;
    while (decoder.nextFrame(nullptr, nullptr))
        ++frames;
    EXPECT_GT(frames, 1);
}

// Every texture of a particle effect is there.
void ExpectParticles(const std::string &path) {
    SCOPED_TRACE(path);
    const std::string found = Find(path);
    ASSERT_FALSE(found.empty());
    std::vector<std::unique_ptr<PtcEmitterDesc>> emitters;
    std::string error;
    ASSERT_TRUE(PtcReader::Parse(Read(found), emitters, error)) << error;
    for (const auto &emitter : emitters)
        EXPECT_TRUE(IsPng(Find("res/particles/textures/" + emitter->mTexture))) << emitter->mTexture;
}

// A compiled vertex animation that reads, and its texture.
void ExpectVertexAnimation(const std::string &folder, const std::string &name) {
    SCOPED_TRACE(folder + name);
    const std::string found = Find(folder + name + ".vao");
    ASSERT_FALSE(found.empty());
    VaoData data;
    ASSERT_TRUE(VaoReader::ReadBinary(WidenString(found), data));
    EXPECT_GT(data.mFrameCount, 0);
    EXPECT_TRUE(IsPng(Find(folder + "textures/" + NarrowString(data.mTextureName))));
}

// Reads manifests as the game does, and records the files and fonts their groups would load instead of
// loading them.
class Catalogue : public ResourceManager {
public:
    void SetCurrentGroup(const std::wstring &name) override {
        ResourceManager::SetCurrentGroup(name);
        if (std::find(mGroups.begin(), mGroups.end(), name) == mGroups.end())
            mGroups.push_back(name);
    }
    // True when every group read so far, from the `first` on, "loads".
    bool ReadGroups(size_t first = 0) {
        bool read = true;
        const std::vector<std::wstring> groups = mGroups;
        for (size_t i = first; i < groups.size(); ++i)
            read = LoadResources(groups[i]) && read;
        return read;
    }

    std::vector<std::wstring> mGroups;
    std::vector<std::string> mPictures, mSounds, mMovies, mFonts;
    std::set<std::wstring> mFontIds;

protected:
    bool DoLoadImage(ImageRes *res) override { return Take(mPictures, res); }
    bool DoLoadSound(SoundRes *res) override { return Take(mSounds, res); }
    bool DoLoadMusic(MusicRes *res) override { return Take(mSounds, res); }
    bool DoLoadMovie(MovieRes *res) override { return Take(mMovies, res); }
    bool DoLoadFont(FontRes *res) override {
        mFontIds.insert(res->mId);
        return Take(mFonts, res);
    }

private:
    static bool Take(std::vector<std::string> &files, BaseRes *res) {
        files.push_back(NarrowString(res->mPath));
        return true;
    }
};

// The media services the fonts need: the image cache for their pages.
class FontServices : public MediaServices {
public:
    FontServices() { gMediaServices = this; }
    ~FontServices() override { gMediaServices = nullptr; }
    ImageCache *GetImageCache() override { return &mImages; }
    FontCache *GetFontCache() override { return &mFonts; }

private:
    ImageCache mImages;
    FontCache mFonts;
};

std::vector<std::string> Folders(const std::string &path) {
    std::vector<std::string> folders;
    std::error_code error;
    for (const auto &entry : fs::directory_iterator(path, error))
        if (entry.is_directory())
            folders.push_back(entry.path().filename().string());
    std::sort(folders.begin(), folders.end());
    return folders;
}

std::vector<std::string> Files(const std::string &path, const std::string &extension) {
    std::vector<std::string> files;
    std::error_code error;
    for (const auto &entry : fs::directory_iterator(path, error))
        if (entry.is_regular_file() && ToLower(entry.path().extension().string()) == extension)
            files.push_back(entry.path().filename().string());
    std::sort(files.begin(), files.end());
    return files;
}

// Every file the records name is there and reads as its kind.
void ExpectFiles(const Catalogue &catalogue) {
    for (const std::string &picture : catalogue.mPictures)
        EXPECT_TRUE(IsPng(FindPicture(picture))) << picture;
    for (const std::string &sound : catalogue.mSounds)
        ExpectSound(Find(sound));
    for (const std::string &movie : catalogue.mMovies)
        ExpectVideo(Find(movie));
    for (const std::string &font : catalogue.mFonts)
        EXPECT_FALSE(Find(font).empty()) << font;
}

class DataTreeTest : public ::testing::Test {
protected:
    // The game reads its tree from its own folder, as its working folder.
    void SetUp() override {
        mWorkingFolder = fs::current_path();
        fs::current_path(kTree);
        KitMiscTools::setHeadless(true);
    }
    void TearDown() override { fs::current_path(mWorkingFolder); }

    // The global manifests and then those of the scene's folder and close-up folders, as the game reads them
    // when the scene opens: each without an error and without a log line. Only the files of the scene's own
    // records are kept.
    void ReadSceneManifests(Catalogue &catalogue, const std::string &scene) {
        TestFiles::LogCapture log;
        ASSERT_TRUE(catalogue.ParseResourcesFile(kManifest)) << NarrowString(catalogue.GetErrorText());
        ASSERT_TRUE(catalogue.ParseResourcesFile(kLoadingManifest)) << NarrowString(catalogue.GetErrorText());
        ASSERT_TRUE(catalogue.ReadGroups());
        const size_t globalGroups = catalogue.mGroups.size();
        catalogue.mPictures.clear();
        catalogue.mSounds.clear();
        catalogue.mMovies.clear();
        catalogue.mFonts.clear();
        catalogue.SetRootFolder(L"Res/Scenes/");
        EXPECT_TRUE(catalogue.LoadResourcesFile(WidenString(scene))) << NarrowString(catalogue.GetErrorText());
        for (const std::string &closeUp : Folders("Res/Scenes/" + scene + "/closeups"))
            EXPECT_TRUE(catalogue.LoadResourcesFile(WidenString(scene + "/closeups/" + closeUp)))
                << closeUp << ": " << NarrowString(catalogue.GetErrorText());
        EXPECT_TRUE(catalogue.ReadGroups(globalGroups)) << NarrowString(catalogue.GetErrorText());
        EXPECT_EQ(log.text(), "");
    }

    // Every object of a description is placed and sized, and everything it names is in the tree.
    void ExpectDescription(const Catalogue &catalogue, const StringManager &strings, const std::string &scene,
                           const std::string &path) {
        SCOPED_TRACE(path);
        tinyxml2::XMLDocument document;
        ASSERT_EQ(document.LoadFile(Find(path).c_str()), tinyxml2::XML_SUCCESS);
        const tinyxml2::XMLElement *root = document.FirstChildElement("SceneContent");
        ASSERT_NE(root, nullptr);
        const std::string folder = "Res/Scenes/" + scene + "/";
        for (const tinyxml2::XMLElement *object = root->FirstChildElement(); object;
             object = object->NextSiblingElement()) {
            const std::string type = object->Name(), id = object->Attribute("id") ? object->Attribute("id") : "";
            SCOPED_TRACE(type + " " + id);
            EXPECT_NE(object->Attribute("pos"), nullptr);
            EXPECT_NE(object->Attribute("size"), nullptr);
            if (const char *image = object->Attribute("image")) {
                if (type == "Animation") {
                    const ResourceManager::AnimationRes *animation = catalogue.GetAnimation(WidenString(image));
                    ASSERT_NE(animation, nullptr) << image;
                    EXPECT_NE(catalogue.GetImageRes(animation->mImageName), nullptr) << image;
                } else {
                    EXPECT_TRUE(catalogue.GetImageRes(WidenString(image)) ||
                                catalogue.GetAtlasCell(WidenString(image)))
                        << image;
                }
            }
            if (const char *name = object->Attribute("animName"))
                ExpectVertexAnimation(folder + "VAO/", name);
            if (const char *name = object->Attribute("movieName")) {
                EXPECT_FALSE(Find(folder + "video/" + name + ".ogv").empty()) << name;
            }
            if (const char *name = object->Attribute("ptcName")) {
                // The first backslash separates a folder, as the effect's loader takes it.
                std::string effect = name;
                const size_t backslash = effect.find('\\');
                if (backslash != std::string::npos)
                    effect[backslash] = '/';
                ExpectParticles("res/particles/" + effect + ".ptc");
            }
            if (const char *key = object->Attribute("textID")) {
                const std::list<std::wstring> &keys = strings.GetKeyOrder();
                EXPECT_NE(std::find(keys.begin(), keys.end(), WidenString(key)), keys.end()) << key;
            }
            if (type == "TextObj") {
                const char *font = object->Attribute("fontID");
                EXPECT_TRUE(catalogue.mFontIds.count(WidenString(font ? font : "FONT_DEFAULT"))) << font;
            }
        }
    }

private:
    fs::path mWorkingFolder;
};

}  // namespace

TEST_F(DataTreeTest, EveryManifestReadsAndEveryFileItNamesIsThere) {
    Catalogue catalogue;
    for (const wchar_t *manifest : {kManifest, kLoadingManifest})
        EXPECT_TRUE(catalogue.ParseResourcesFile(manifest)) << NarrowString(catalogue.GetErrorText());
    EXPECT_TRUE(catalogue.ReadGroups()) << NarrowString(catalogue.GetErrorText());
    ExpectFiles(catalogue);
    EXPECT_FALSE(catalogue.mPictures.empty());
    EXPECT_FALSE(catalogue.mFonts.empty());
}

TEST_F(DataTreeTest, FontsOpenAndTheBitmapFontsCoverAsciiAndEveryCharacterOfTheStringTable) {
    Catalogue catalogue;
    ASSERT_TRUE(catalogue.ParseResourcesFile(kManifest));
    catalogue.ReadGroups();
    const StringManager strings(kStrings, L"en");
    // Printable ASCII too: its quotes, "&", "<" and ">" must survive the description's escaping.
    std::wstring characters;
    for (wchar_t c = 0x20; c < 0x7F; ++c)
        characters += c;
    for (const std::wstring &key : strings.GetKeyOrder())
        characters += strings.GetString(key);
    FontServices services;
    for (const std::string &path : catalogue.mFonts) {
        SCOPED_TRACE(path);
        const std::string found = Find(path);
        ASSERT_FALSE(found.empty());
        if (ToLower(GetFileExtension(path)) == "ttf") {
            EXPECT_EQ(Read(found).rfind(std::string("\0\1\0\0", 4), 0), 0u) << "not a TrueType face";
            continue;
        }
        EngineFont font;
        ASSERT_TRUE(font.Open(WidenString(path)));
        EXPECT_GT(font.GetHeight(), 0);
        for (wchar_t c : characters)
            EXPECT_TRUE(font.HasChar(c)) << "U+" << std::hex << unsigned(c);
    }
}

TEST_F(DataTreeTest, EverySceneFolderHasItsDescriptions) {
    const std::vector<std::string> scenes = Folders(kSources + "/Res/Scenes");
    ASSERT_FALSE(scenes.empty());
    for (const std::string &scene : scenes) {
        SCOPED_TRACE(scene);
        const std::string folder = kSources + "/Res/Scenes/" + scene;
        EXPECT_TRUE(fs::is_regular_file(folder + "/scene_base.xml"));
        for (const std::string &closeUp : Folders(folder + "/closeups"))
            EXPECT_TRUE(fs::is_regular_file(folder + "/closeups/" + closeUp + "/scene_base.xml")) << closeUp;
    }
    // Every key the scene registry holds has its folder.
    struct Registry : SceneManager {
        using SceneManager::mTypes;
    } registry;
    EXPECT_EQ(registry.mTypes.size(), 78u);
    for (const auto &entry : registry.mTypes)
        EXPECT_NE(std::find(scenes.begin(), scenes.end(), entry.first), scenes.end()) << entry.first;
}

TEST_F(DataTreeTest, SceneDescriptionsNameOnlyWhatTheTreeHolds) {
    const StringManager strings(kStrings, L"en");
    const std::vector<std::string> scenes = Folders("Res/Scenes");
    ASSERT_FALSE(scenes.empty());
    for (const std::string &scene : scenes) {
        SCOPED_TRACE(scene);
        Catalogue catalogue;
        ReadSceneManifests(catalogue, scene);
        ExpectFiles(catalogue);
        const std::string folder = "Res/Scenes/" + scene + "/";
        std::vector<std::string> descriptions = {folder + "scene_base.xml"};
        for (const std::string &closeUp : Folders(folder + "closeups"))
            descriptions.push_back(folder + "closeups/" + closeUp + "/scene_base.xml");
        for (const std::string &animation : Files(folder + "Animations", ".xml"))
            descriptions.push_back(folder + "Animations/" + animation);
        for (const std::string &description : descriptions)
            ExpectDescription(catalogue, strings, scene, description);
    }
}

// A findable's panel line shows the string of its name ("_o") or of its group ("<prefix>_OBJECT_GROUP_<n>"); a
// missing one is an error box in the middle of a hunt.
TEST_F(DataTreeTest, EveryFindableOfAHiddenObjectSceneHasItsPanelText) {
    const StringManager strings(kStrings, L"en");
    const std::list<std::wstring> &keys = strings.GetKeyOrder();
    const std::set<std::wstring> known(keys.begin(), keys.end());
    for (const std::string &scene : Folders("Res/Scenes")) {
        if (scene.find("HO") == std::string::npos)
            continue;
        SCOPED_TRACE(scene);
        tinyxml2::XMLDocument document;
        ASSERT_EQ(document.LoadFile(Find("Res/Scenes/" + scene + "/scene_base.xml").c_str()), tinyxml2::XML_SUCCESS);
        const tinyxml2::XMLElement *root = document.FirstChildElement("SceneContent");
        ASSERT_NE(root, nullptr);
        for (const tinyxml2::XMLElement *object = root->FirstChildElement(); object;
             object = object->NextSiblingElement()) {
            const std::string id = object->Attribute("id") ? object->Attribute("id") : "";
            const std::string kind = XmlScene::GetNameKind(id);
            std::string key;
            if (kind == "o")
                key = id;
            else if (!kind.empty() && IsAllDigits(kind))
                key = GetNamePrefix(id) + "_OBJECT_GROUP_" + kind;
            else
                continue;
            EXPECT_TRUE(known.count(WidenString(key))) << key << " for " << id;
        }
    }
}

TEST_F(DataTreeTest, TheFilesOfTheStartUpAreThere) {
    for (const char *music : {"Res/Sounds/video/first.ogg", "Res/Sounds/Music/menu_theme_1.ogg",
                              "Res/Sounds/Music/minigames_theme_1.ogg", "Res/Sounds/Music/ho_theme_1.ogg",
                              "Res/Sounds/Music/action_theme_1.ogg", "Res/Sounds/Music/collectors_theme_1.ogg",
                              "Res/Sounds/Music/indoors_theme_1.ogg", "Res/Sounds/Music/indoors_theme_2.ogg",
                              "Res/Sounds/Music/outdoors_theme_1.ogg", "Res/Sounds/Music/outdoors_theme_2.ogg"})
        ExpectSound(Find(music));
    ExpectVideo(Find("Res/video/VOZERE.ogv"));
    EXPECT_TRUE(IsPng(Find("Res/images/Particles/default_part.png")));
    for (const char *text : {"res/resdb/settings.xml", "Res/resdb/Local/en/default.xml", "Res/resdb/preEndSymbols.xml"})
        EXPECT_FALSE(Find(text).empty()) << text;

    // The sound table's effects, below the effects folder by their lower-cased names; a name without extension is
    // an Ogg file, as the sound manager finds it. Loops carry no ducking.
    std::istringstream table(Read(Find("res/resdb/sounds.ini")));
    std::string line;
    int sounds = 0;
    while (std::getline(table, line)) {
        std::string name;
        if (!(std::istringstream(line) >> name))
            continue;
        // A loop is asked for at every tick while it runs: it lowers no music.
        if (name.find("_loop") != std::string::npos) {
            EXPECT_EQ(line.find(" M"), std::string::npos) << line;
        }
        if (name.find('.') == std::string::npos)
            name += ".ogg";
        ExpectSound(Find("Res/Sounds/Sfx/" + ToLower(name)));
        ++sounds;
    }
    EXPECT_GT(sounds, 0);

    // Two logos, each of its pictures there.
    tinyxml2::XMLDocument splashes;
    ASSERT_EQ(splashes.LoadFile(Find("splashes.xml").c_str()), tinyxml2::XML_SUCCESS);
    int logos = 0;
    for (const tinyxml2::XMLElement *splash = splashes.FirstChildElement("Splashes")->FirstChildElement("Splash");
         splash; splash = splash->NextSiblingElement("Splash"), ++logos) {
        EXPECT_TRUE(IsPng(Find(splash->Attribute("fileName")))) << splash->Attribute("fileName");
        for (int i = 1; const char *more = splash->Attribute(FormatString("additionFileName%d", i).c_str()); ++i)
            EXPECT_TRUE(IsPng(Find(more))) << more;
    }
    EXPECT_EQ(logos, 2);

    // A vertex-animation group and a particle effect.
    const std::vector<std::string> groups = Folders(KitResource::resolvePath("res/vertexanimation"));
    ASSERT_FALSE(groups.empty());
    const std::string group = "res/vertexanimation/" + groups[0] + "/";
    const std::vector<std::string> animations = Files(KitResource::resolvePath(group), ".vao");
    ASSERT_FALSE(animations.empty());
    ExpectVertexAnimation(group, GetFileName(animations[0], true));
    const std::vector<std::string> effects = Files(KitResource::resolvePath("res/particles"), ".ptc");
    ASSERT_FALSE(effects.empty());
    ExpectParticles("res/particles/" + effects[0]);
}

// The tables written by hand beside the generator: a name given twice keeps only one of its values, whichever
// the reader meets last, so each is given once.
TEST_F(DataTreeTest, TheHandWrittenTablesGiveEachNameOnce) {
    struct Table {
        const char *path;
        std::regex name;  // its first group
    };
    const Table tables[] = {
        {"/Res/resdb/Local/en/strings.xml", std::regex(R"re(<Text id="([^"]*)")re")},
        {"/Res/resdb/sounds.ini", std::regex(R"(^(\S+))")},
        {"/placeholders.txt", std::regex(R"(^([^#\s]\S*))")},
    };
    for (const Table &table : tables) {
        SCOPED_TRACE(table.path);
        std::istringstream lines(Read(kSources + table.path));
        ASSERT_FALSE(lines.str().empty());
        std::set<std::string> seen;
        std::string line;
        while (std::getline(lines, line)) {
            std::smatch match;
            if (std::regex_search(line, match, table.name)) {
                EXPECT_TRUE(seen.insert(match[1]).second) << match[1];
            }
        }
    }
}
