/*
 * Builds the game's placeholder data tree from a source folder. Build reads and routes every
 * source file, then queues requests (Ask*) for pictures, sounds, videos, fonts, vertex animations
 * and copied texts in maps keyed by their Spell-ed output path. MakeAll then produces each request
 * through mWriter, which skips any file whose recipe string has not changed. The placeholders
 * directives are parsed before any other source because every Ask call reads them. Scenes are
 * taken only after all global sources, so the global ids, images, particle and vertex-animation
 * sources they consult are complete. Fail logs and sets mFailed, and most callers go on, so one
 * run reports every problem.
 */
#include "DataTree.h"

#include <tinyxml2.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "FontMaker.h"
#include "ManifestReader.h"
#include "ParticleMaker.h"
#include "Picture.h"
#include "PictureRoles.h"
#include "SceneDescription.h"
#include "SoundMaker.h"
#include "TextPainter.h"
#include "VaoMaker.h"
#include "VideoMaker.h"
#include "core/Paths.h"
#include "core/Strings.h"
#include "core/XMLElement.h"
#include "core/XMLParser.h"

namespace Vesk {

namespace {

// Compared with the lower-cased relative path, so only a file at the sources' root counts, in any
// letter case.
const char kDirectives[] = "placeholders.txt";
// Folders as the game names them, lower-cased.
const char kScenes[] = "res/scenes/";
// A prefix checked against lower-cased paths; only XML files under it are taken as hand-written
// vertex animations.
const char kVertexAnimations[] = "res/vertexanimation/";
const char kParticles[] = "res/particles/";
const char kParticleTextures[] = "res/particles/textures/";
// Put in front of lower-cased sound names from sounds.ini; the letter case of the prefix itself is
// kept.
const char kEffects[] = "Res/Sounds/Sfx/";

// Also the fallback when the DejaVu face that FaceFor picks for a TrueType font is not in the
// faces folder.
const char kFace[] = "DejaVuSans.ttf";  // pictures and bitmap fonts are drawn with it
// Scaled per cell by a manifest image's cols and rows: cols=4, rows=2 asks for 256x128.
const int kDefaultPicture = 64;  // pixels
const int kDefaultTexture = 128;
const int kDefaultFontPixels = 16;
const float kSoundSeconds = 0.3f;
const float kMusicSeconds = 2.0f;
const float kVideoSeconds = 1.0f;
const int kVideoWidth = 320;
const int kVideoHeight = 240;
// A generated strip is the object's width times 4, played as frames 0-3 at 4 fps, so it loops once
// a second.
const int kAnimationFrames = 4;  // of a sprite animation that a scene description names

// rfind with position 0 can only match at the start, so this is a prefix test; an empty prefix is
// always true.
bool StartsWith(const std::string &text, const std::string &prefix) { return text.rfind(prefix, 0) == 0; }

std::string Extension(const std::string &path) { return ToLower(GetFileExtension(path)); }

// Returns the input stream's state: a file that cannot be opened gives false and leaves `text`
// empty.
bool ReadFile(const std::string &path, std::string &text) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    text = bytes.str();
    return bool(in);
}

// Covers the characters that matter inside the double-quoted attributes that TakeSceneObjects
// writes.
std::string EscapeAttribute(const std::string &text) {
    std::string out;
    for (char c : text) {
        switch (c) {
            case '&': out += "&amp;"; break;
            case '<': out += "&lt;"; break;
            case '>': out += "&gt;"; break;
            case '"': out += "&quot;"; break;
            default: out += c;
        }
    }
    return out;
}

// A TrueType face of the DejaVu family for a font file, by the words of its name.
std::string FaceFor(const std::string &path) {
    const std::string name = ToLower(GetFileName(path));
    const bool bold = name.find("bold") != std::string::npos;
    std::string family = "DejaVuSans";
    if (name.find("mono") != std::string::npos)
        family = "DejaVuSansMono";
    else if (name.find("serif") != std::string::npos)
        family = "DejaVuSerif";
    return family + (bold ? "-Bold" : "") + ".ttf";
}

int Rounded(float value) { return std::max(1, int(std::lround(value))); }

}  // namespace

// The character set starts with printable ASCII and Latin-1, so every bitmap font covers them even
// when no strings.xml adds more.
DataTree::DataTree(std::string sources, std::string tree, std::string record, std::string generator,
                   std::string faces)
    : mSources(std::move(sources)), mFaces(std::move(faces)),
      mWriter(std::move(tree), std::move(record), std::move(generator)) {
    for (char32_t c = 0x20; c < 0x7F; ++c)
        mCharacters.insert(c);
    for (char32_t c = 0xA0; c <= 0xFF; ++c)
        mCharacters.insert(c);
}

// The order matters. Sources are read and routed, directive paths are asked for, then scenes are
// taken so that their objects see every global id and source. Only then is anything made and the
// writer finished. The result is false after any Fail, even when the other files were made.
bool DataTree::Build() {
    if (!ReadSources())
        return false;
    TakeDirectivePaths();
    for (const auto &scene : mScenes)
        TakeScene(scene.second);
    MakeAll();
    if (!mWriter.Finish())
        mFailed = true;
    std::fprintf(stderr, "datagen: %d files made\n", mWriter.GetWrittenCount());
    return !mFailed;
}

// Returns false so an early return can pass it on; mFailed stays set, so Build still fails after
// making the rest.
bool DataTree::Fail(const std::string &what) {
    std::fprintf(stderr, "datagen: %s\n", what.c_str());
    mFailed = true;
    return false;
}

// Three passes over the sorted list: every path spelled, then the directives parsed, then every
// other file read and routed. Sorting keeps the order of mVaos and of the first AskPicture per
// path (which fixes the name) the same from run to run.
bool DataTree::ReadSources() {
    std::error_code error;
    std::vector<std::string> files;
    // The error_code overloads end the walk at the first listing error instead of throwing; the
    // paths are relative with forward slashes.
    for (auto it = std::filesystem::recursive_directory_iterator(mSources, error);
         !error && it != std::filesystem::recursive_directory_iterator(); it.increment(error))
        if (it->is_regular_file())
            files.push_back(std::filesystem::relative(it->path(), mSources).generic_string());
    if (error)
        return Fail("cannot list " + mSources + ": " + error.message());
    std::sort(files.begin(), files.end());
    // The sources' spelling of every folder comes first.
    for (const std::string &file : files)
        Spell(file);
    std::string text, reason;
    for (const std::string &file : files)
        if (ToLower(file) == kDirectives &&
            (!ReadFile(mSources + "/" + file, text) || !mPlaceholders.Parse(text, reason)))
            return Fail(file + ": " + reason);
    for (const std::string &file : files) {
        if (ToLower(file) == kDirectives)
            continue;
        if (!ReadFile(mSources + "/" + file, text))
            return Fail("cannot read " + file);
        TakeSource(file, text);
    }
    return !mFailed;
}

// "res/scenes/Forest/closeups/a.xml" goes to scene key "forest", with its folder spelled from
// "res/scenes/Forest" and its file key "closeups/a.xml". A file lying directly in res/scenes has
// no second slash and is handled as a global file.
void DataTree::TakeSource(const std::string &path, const std::string &text) {
    const std::string lower = ToLower(path);
    const std::string scenes = kScenes;
    const size_t keyEnd = lower.find('/', scenes.size());
    if (StartsWith(lower, scenes) && keyEnd != std::string::npos) {
        SceneSources &scene = mScenes[lower.substr(scenes.size(), keyEnd - scenes.size())];
        scene.mFolder = Spell(path.substr(0, keyEnd));
        scene.mFiles[path.substr(keyEnd + 1)] = text;
        return;
    }
    // The XML form of a vertex animation is not copied: MakeVao compiles it into a .vao.
    if (StartsWith(lower, kVertexAnimations) && Extension(path) == "xml") {
        TakeVaoSource(path.substr(0, path.rfind('/')), GetFileName(path, true), text);
        return;
    }
    // Every other file is copied as text, including those routed below, such as .ptc files and
    // manifests.
    mTexts[Spell(path)] = text;
    const std::string name = ToLower(GetFileName(path));
    std::vector<ManifestEntry> entries;
    std::string error;
    if (Extension(path) == "ptc") {
        TakeParticles(path, text);
    } else if (name == "strings.xml") {
        TakeStrings(path);
    } else if (name == "splashes.xml") {
        TakeSplashes(text);
    } else if (name == "sounds.ini") {
        TakeSoundTable(text);
    } else if (Extension(path) == "xml" && ManifestReader::IsManifest(text)) {
        if (!ManifestReader::Read(text, "", entries, error))
            Fail(path + ": " + error);
        TakeManifest(entries);
        for (const ManifestEntry &entry : entries) {
            mGlobalIds.insert(entry.mId);
            if (entry.mKind == "Image" && !entry.mPath.empty() && entry.mPath[0] != '!')
                mGlobalImages[entry.mId] = Spell(entry.mPath);
        }
    }
}

// An entry with an empty path or a path starting with '!' names no file here and is skipped.
void DataTree::TakeManifest(const std::vector<ManifestEntry> &entries) {
    for (const ManifestEntry &entry : entries) {
        if (entry.mPath.empty() || entry.mPath[0] == '!')
            continue;
        auto attribute = [&entry](const char *name) {
            auto found = entry.mAttributes.find(name);
            return found == entry.mAttributes.end() ? std::string() : found->second;
        };
        if (entry.mKind == "Image") {
            // A missing attribute reads as "" and atoi gives 0, so rows and cols are at least 1.
            const int rows = std::max(1, std::atoi(attribute("rows").c_str()));
            const int cols = std::max(1, std::atoi(attribute("cols").c_str()));
            AskPicture(entry.mPath, entry.mId, kDefaultPicture * cols, kDefaultPicture * rows, 0, rows, cols);
        } else if (entry.mKind == "Sound") {
            AskSound(entry.mPath, kSoundSeconds);
        } else if (entry.mKind == "Music") {
            AskSound(entry.mPath, kMusicSeconds);
        } else if (entry.mKind == "Movie") {
            AskVideo(entry.mPath, kVideoWidth, kVideoHeight, kVideoSeconds);
        } else if (entry.mKind == "Font" && Extension(entry.mPath) == "ttf") {
            mTrueTypeFonts[Spell(entry.mPath)] = FaceFor(entry.mPath);
        } else if (entry.mKind == "Font") {
            const int pixels = std::atoi(attribute("size").c_str());
            // A bitmap font without a positive size attribute is made at kDefaultFontPixels.
            mBitmapFonts[Spell(entry.mPath)] = FontJob{entry.mId, pixels > 0 ? pixels : kDefaultFontPixels};
        }
    }
}

// Opens the file from the sources folder with the game's own parser instead of using the text
// already read. Every character of Stringlist/Text text nodes joins mCharacters, which every
// bitmap font is then made with.
void DataTree::TakeStrings(const std::string &path) {
    // Read as the game reads it, so that the characters are the ones it will draw.
    XMLParser parser;
    if (!parser.OpenFile(mSources + "/" + path)) {
        Fail("cannot read " + path);
        return;
    }
    XMLElement element;
    while (parser.NextElement(element))
        if (element.mType == XMLElement::kTypeText && element.mSection == L"Stringlist/Text")
            for (wchar_t c : element.mValue)
                mCharacters.insert(char32_t(c));
    if (parser.HasFailed())
        Fail(path + ": " + NarrowString(parser.GetErrorText()));
}

// Each Splash asks for its fileName and then additionFileName1, 2, … up to the first number that
// is missing, so a gap hides the later ones.
void DataTree::TakeSplashes(const std::string &text) {
    tinyxml2::XMLDocument document;
    if (document.Parse(text.data(), text.size()) != tinyxml2::XML_SUCCESS || !document.FirstChildElement("Splashes")) {
        Fail("splashes.xml: not a list of logos");
        return;
    }
    for (const tinyxml2::XMLElement *splash = document.FirstChildElement("Splashes")->FirstChildElement("Splash");
         splash; splash = splash->NextSiblingElement("Splash")) {
        std::vector<std::string> files;
        if (const char *file = splash->Attribute("fileName"))
            files.push_back(file);
        for (int i = 1; const char *file = splash->Attribute(FormatString("additionFileName%d", i).c_str()); ++i)
            files.push_back(file);
        for (const std::string &file : files)
            AskPicture(file, GetFileName(file), kDefaultPicture, kDefaultPicture, 0);
    }
}

// Only the first word of each line is used, and blank lines are skipped. "Click 0.5" asks for
// kEffects + "click.ogg", because ".ogg" is added when the name has no extension.
void DataTree::TakeSoundTable(const std::string &text) {
    std::istringstream lines(text);
    std::string line;
    while (std::getline(lines, line)) {
        std::istringstream words(line);
        std::string name;
        if (!(words >> name))
            continue;
        std::string path = kEffects + ToLower(name);
        if (GetFileExtension(path).empty())
            path += ".ogg";
        AskSound(path, kSoundSeconds);
    }
}

// The lower-cased path is recorded so a scene emitter naming the same .ptc generates no second
// source for it.
void DataTree::TakeParticles(const std::string &path, const std::string &text) {
    // Each texture the source names is asked for as a square of its cell size at rank 1.
    mParticleSources.insert(ToLower(path));
    std::vector<std::pair<std::string, int>> textures;
    std::string error;
    if (!ParticleMaker::TexturesOf(text, textures, error)) {
        Fail(path + ": " + error);
        return;
    }
    for (const auto &[texture, cell] : textures)
        AskPicture(kParticleTextures + texture, texture, cell, cell, 1);
}

// Recorded lower-cased so that a scene object asking for the same animation does not replace this
// hand-written one. Its texture is asked for at rank 0, so an object-sized request can still
// enlarge it.
void DataTree::TakeVaoSource(const std::string &folder, const std::string &file, const std::string &text) {
    mVaoSources.insert(ToLower(folder + "/" + file));
    mVaos.push_back(VaoJob{Spell(folder), file, text});
    const std::string texture = VaoMaker::TextureOf(text);
    if (texture.empty())
        Fail(folder + "/" + file + ".xml: no texture_name");
    else
        AskPicture(folder + "/textures/" + texture, texture, kDefaultTexture, kDefaultTexture, 0);
}

// Each path the directives name is asked for by its extension, with its file name as the picture's
// name.
void DataTree::TakeDirectivePaths() {
    for (const auto &entry : mPlaceholders.GetPaths())
        AskFile(entry.second.mPath, GetFileName(entry.second.mPath));
}

// Close-up folders are found as "closeups/<name>/…"; the search starts at 9, the length of
// "closeups/". Description files are not copied here, because TakeSceneObjects writes their filled
// text.
void DataTree::TakeScene(const SceneSources &scene) {
    // Vertex animations written by hand come before those the descriptions ask for; other texts are copied.
    std::set<std::string> closeUps;
    for (const auto &[file, text] : scene.mFiles) {
        const std::string lower = ToLower(file), name = ToLower(GetFileName(file));
        const size_t slash = lower.find('/', 9);
        if (StartsWith(lower, "closeups/") && slash != std::string::npos)
            closeUps.insert(file.substr(0, slash));
        const bool description = name == "resources.xml" || name == "scene_base.xml" ||
                                 (StartsWith(lower, "animations/") && Extension(file) == "xml");
        if (StartsWith(lower, "vao/") && Extension(file) == "xml")
            TakeVaoSource(scene.mFolder + "/" + file.substr(0, file.rfind('/')), GetFileName(file, true), text);
        else if (!description)
            mTexts[Spell(scene.mFolder + "/" + file)] = text;
    }
    std::map<std::string, std::string> defined;  // ids the scene's manifests define -> their pictures
    // The scene folder goes first and shares `defined` with its close-ups, so a close-up reuses
    // the ids the scene already has.
    TakeSceneFolder(scene, "", defined);
    for (const std::string &closeUp : closeUps)
        TakeSceneFolder(scene, closeUp, defined);
}

// Of the folder's own resources.xml matches, the last in map order is used. The descriptions taken
// are the folder's scene_base.xml and, for the scene root only, XML files lying directly in
// animations/ (11 is the length of "animations/").
void DataTree::TakeSceneFolder(const SceneSources &scene, const std::string &below,
                               std::map<std::string, std::string> &defined) {
    const std::string folder = below.empty() ? scene.mFolder : scene.mFolder + "/" + below;
    const std::string prefix = below.empty() ? "" : ToLower(below) + "/";
    auto manifest = scene.mFiles.end();
    for (auto file = scene.mFiles.begin(); file != scene.mFiles.end(); ++file)
        if (ToLower(file->first) == prefix + "resources.xml")
            manifest = file;
    // The folder's own manifest: its ids count before those the descriptions add.
    if (manifest != scene.mFiles.end()) {
        std::vector<ManifestEntry> own;
        std::string error;
        // The game reads it with the folder as default path, lower-cased like every path.
        if (!ManifestReader::Read(manifest->second, ToLower(folder) + "/", own, error))
            Fail(folder + "/resources.xml: " + error);
        TakeManifest(own);
        for (const ManifestEntry &entry : own)
            defined[entry.mId] = entry.mKind == "Image" && !entry.mPath.empty() ? Spell(entry.mPath) : "";
    }
    std::string entries;
    for (const auto &[file, text] : scene.mFiles) {
        const std::string lower = ToLower(file);
        const bool description =
            lower == prefix + "scene_base.xml" ||
            (below.empty() && StartsWith(lower, "animations/") && lower.find('/', 11) == std::string::npos &&
             Extension(lower) == "xml");
        if (description)
            TakeSceneObjects(scene, folder, file, text, defined, entries);
    }
    // Every scene and close-up folder gets a manifest, which the game reads when it opens the scene.
    const std::string group = "  <Resources id=\"placeholders\">\n"
                              "    <SetDefaults idprefix=\"\" />\n" +
                              entries + "  </Resources>\n";
    std::string text;
    if (manifest != scene.mFiles.end()) {
        text = manifest->second;
        // The generated group goes before the last closing tag, or at the very end when the tag is
        // missing.
        const size_t end = text.rfind("</ResourceManifest>");
        text.insert(end == std::string::npos ? text.size() : end, group);
    } else {
        text = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<ResourceManifest>\n" + group + "</ResourceManifest>\n";
    }
    mTexts[Spell(folder + "/resources.xml")] = text;
}

// The description's missing sizes are filled from the id directives, and the filled text replaces
// the source. Each object may then ask for a vertex animation, a video, a particle source and its
// picture.
void DataTree::TakeSceneObjects(const SceneSources &scene, const std::string &folder,
                                const std::string &descriptionPath, const std::string &text,
                                std::map<std::string, std::string> &defined, std::string &entries) {
    SceneDescription description;
    std::string error;
    if (!description.Read(text, error)) {
        Fail(scene.mFolder + "/" + descriptionPath + ": " + error);
        return;
    }
    description.Fill([this](const std::string &image, int &width, int &height) {
        return SizeOfImage(image, width, height);
    });
    mTexts[Spell(scene.mFolder + "/" + descriptionPath)] = description.GetText();
    for (const SceneDescription::Object &object : description.GetObjects()) {
        const int width = Rounded(object.mWidth), height = Rounded(object.mHeight);
        if (object.mType == "VertexAnimObj" || object.mType == "VertexAnimObjLm") {
            // insert().second is true only the first time. A hand-written animation recorded by
            // TakeScene, or an earlier object with the same name, is therefore kept, and no quad
            // is generated for it.
            const std::string vao = ToLower(scene.mFolder + "/VAO/" + object.mAnimName);
            if (!object.mAnimName.empty() && mVaoSources.insert(vao).second) {
                const std::string texture = ToLower(object.mAnimName) + ".png";
                mVaos.push_back(VaoJob{Spell(scene.mFolder + "/VAO"), object.mAnimName,
                                       VaoMaker::QuadSource(texture, object.mX, object.mY, float(width),
                                                            float(height))});
                PictureJob &job =
                    AskPicture(scene.mFolder + "/VAO/textures/" + texture, object.mAnimName, width, height, 1);
                // A light-map animation lights the scene under it.
                if (object.mType == "VertexAnimObjLm")
                    job.mUses |= PictureRoles::kOverlaid;
            }
        } else if (object.mType == "MovieObj") {
            if (!object.mMovieName.empty())
                AskVideo(scene.mFolder + "/video/" + object.mMovieName + ".ogv", kVideoWidth, kVideoHeight,
                         kVideoSeconds);
        } else if (object.mType == "EmitterParticleObj") {
            std::string name = object.mPtcName;
            // Only the first backslash becomes a slash: "fx\smoke" gives
            // res/particles/fx/smoke.ptc and a texture named "smoke.png".
            const size_t backslash = name.find('\\');
            if (backslash != std::string::npos)
                name[backslash] = '/';
            const std::string path = kParticles + name + ".ptc";
            if (!name.empty() && mParticleSources.insert(ToLower(path)).second) {
                const std::string texture = ToLower(GetFileName(name)) + ".png";
                mTexts[Spell(path)] = ParticleMaker::Source(GetFileName(name), texture, object.mX, object.mY);
                AskPicture(kParticleTextures + texture, texture, ParticleMaker::kCellSize, ParticleMaker::kCellSize, 1)
                    .mUses |= PictureRoles::kOverlaid;
            }
        }
        // Every "image" given is made, whether the object's type draws it or not: the scene classes decide.
        if (!object.mImage.empty()) {
            const std::string &id = object.mImage;
            // A pick-up is clicked; a light map or additive object is overlaid; any other object
            // is shown. The role is ORed into the picture's uses, so roles from different objects
            // add up.
            const unsigned use = object.mType == "PickUpObj"                       ? PictureRoles::kClicked
                                 : object.mType == "LightMap" || object.mAdditive ? PictureRoles::kOverlaid
                                                                                   : PictureRoles::kShown;
            // A picture defined already is made at least as large as this object shows it.
            auto global = mGlobalImages.find(id);
            auto local = defined.find(id);
            const std::string known = global != mGlobalImages.end() ? global->second
                                      : local != defined.end()      ? local->second
                                                                    : std::string();
            if (!known.empty())
                AskPicture(known, id, width, height, 1).mUses |= use;
            // An id defined anywhere gets no new entry. Otherwise a picture under the folder's
            // images/ is added to the generated manifest group.
            if (mGlobalIds.count(id) || local != defined.end())
                continue;
            // A sprite animation gets a strip of cels to play; a picture is the size of its object.
            const bool animation = object.mType == "Animation";
            // An Animation with id "Bird" at 50x40 gets "Bird_CELS" at images/bird_cels.png,
            // 200x40 in one row of 4 cols. Both ids go into `defined`, so a later object in the
            // same folder reuses them.
            const std::string cels = animation ? id + "_CELS" : id;
            const std::string file = "images/" + ToLower(cels) + ".png";
            const std::string path = folder + "/" + file;
            if (animation) {
                entries += FormatString("    <Image id=\"%s\" path=\"%s\" cols=\"%d\" />\n",
                                        EscapeAttribute(cels).c_str(), file.c_str(), kAnimationFrames);
                entries += FormatString("    <Animation id=\"%s\" imgname=\"%s\" frames=\"0-%d\" fps=\"%d\" />\n",
                                        EscapeAttribute(id).c_str(), EscapeAttribute(cels).c_str(),
                                        kAnimationFrames - 1, kAnimationFrames);
                defined[id] = "";
                AskPicture(path, id, width * kAnimationFrames, height, 1, 1, kAnimationFrames).mUses |= use;
            } else {
                entries += FormatString("    <Image id=\"%s\" path=\"%s\" />\n", EscapeAttribute(id).c_str(),
                                        file.c_str());
                AskPicture(path, id, width, height, 1).mUses |= use;
            }
            defined[cels] = Spell(path);
        }
    }
}

// One job per spelled file. The first request fixes the name, rows and cols. The size comes from
// the first request or from a later one of strictly higher rank (0 default, 1 object, 2
// directive). A 200x100 object at rank 1 replaces a 64x64 default, and a later 50x50 object at
// rank 1 does not.
DataTree::PictureJob &DataTree::AskPicture(const std::string &path, const std::string &name, int width, int height,
                                           int rank, int rows, int cols) {
    std::string file = path;
    if (GetFileExtension(file).empty())
        file += ".png";  // the game tries the picture extensions, ".png" first
    auto [known, added] = mPictures.try_emplace(Spell(file));
    PictureJob &job = known->second;
    if (added) {
        job.mSpec.mName = name;
        job.mSpec.mRows = rows;
        job.mSpec.mCols = cols;
    }
    if (added || rank > job.mRank) {
        job.mSpec.mWidth = width;
        job.mSpec.mHeight = height;
        job.mRank = rank;
    }
    // Directives are applied on every call, first by the job's name, then by path, so a path's
    // size wins. A positive width sets both sides, a color replaces the earlier one, and blank
    // only ever turns on.
    for (const PlaceholderOptions *options : {mPlaceholders.ForId(job.mSpec.mName), mPlaceholders.ForPath(file)}) {
        if (!options)
            continue;
        if (options->mWidth > 0) {
            job.mSpec.mWidth = options->mWidth;
            job.mSpec.mHeight = options->mHeight;
            job.mRank = 2;
        }
        if (options->mColor)
            job.mSpec.mColor = options->mColor;
        job.mSpec.mBlank = job.mSpec.mBlank || options->mBlank;
    }
    return job;
}

// Each call replaces the earlier length for the path, and a positive directive length wins over
// the one asked for.
void DataTree::AskSound(const std::string &path, float seconds) {
    const PlaceholderOptions *options = mPlaceholders.ForPath(path);
    mSounds[Spell(path)] = options && options->mSeconds > 0 ? options->mSeconds : seconds;
}

void DataTree::AskVideo(const std::string &path, int width, int height, float seconds) {
    VideoJob job{GetFileName(path), width, height, seconds};
    if (const PlaceholderOptions *options = mPlaceholders.ForPath(path)) {
        if (options->mWidth > 0) {
            job.mWidth = options->mWidth;
            job.mHeight = options->mHeight;
        }
        if (options->mSeconds > 0)
            job.mSeconds = options->mSeconds;
    }
    mVideos[Spell(path)] = job;
}

// Picture, sound and video extensions are made at the defaults; any other kind is a failure.
void DataTree::AskFile(const std::string &path, const std::string &name) {
    const std::string extension = Extension(path);
    if (extension == "png" || extension == "jpg" || extension == "jpeg" || extension == "tga" ||
        extension == "bmp" || extension == "gif")
        AskPicture(path, name, kDefaultPicture, kDefaultPicture, 0);
    else if (extension == "ogg" || extension == "wav" || extension == "mp3")  // an mp3 is only copied, never played
        AskSound(path, kSoundSeconds);
    else if (extension == "ogv")
        AskVideo(path, kVideoWidth, kVideoHeight, kVideoSeconds);
    else
        Fail(path + ": the generator makes no file of the kind \"" + extension + "\"");
}

// Only a directive with a positive width gives a size; false leaves the description's own size as
// it is.
bool DataTree::SizeOfImage(const std::string &id, int &width, int &height) const {
    const PlaceholderOptions *options = mPlaceholders.ForId(id);
    if (!options || options->mWidth <= 0)
        return false;
    width = options->mWidth;
    height = options->mHeight;
    return true;
}

// Texts are made first, then pictures, sounds, videos, bitmap fonts, TrueType fonts and vertex
// animations. A painter without its face is reported but does not stop the rest. Each recipe holds
// every value that shapes the output, so a change in any of them remakes the file.
void DataTree::MakeAll() {
    for (const auto &[path, text] : mTexts)
        MakeText(path, text);
    TextPainter painter(mFaces + "/" + kFace);
    if (!painter.IsReady())
        Fail("no face to draw with in " + mFaces);
    PictureMaker pictures(painter);
    for (auto &[path, job] : mPictures) {
        PictureSpec &spec = job.mSpec;
        spec.mOverlay = PictureRoles::IsOverlay(spec.mName, path, job.mUses);
        spec.mCornerLabel = !spec.mOverlay && PictureRoles::IsTextGround(spec.mName, path, job.mUses);
        // Eight hex digits when a directive gives a color, "named" otherwise. A default 64x64
        // picture named "logo" gives "picture 64x64 1x1 named 0 0 0 logo".
        const std::string color = spec.mColor ? FormatString("%08x", *spec.mColor) : "named";
        const std::string recipe =
            FormatString("picture %dx%d %dx%d %s %d %d %d ", spec.mWidth, spec.mHeight, spec.mRows, spec.mCols,
                         color.c_str(), int(spec.mBlank), int(spec.mOverlay), int(spec.mCornerLabel)) +
            spec.mName;
        std::vector<unsigned char> png;
        if (!mWriter.NeedsMaking(path, recipe))
            continue;
        if (!pictures.Make(spec).EncodePNG(png) || !mWriter.Write(path, std::string(png.begin(), png.end())))
            Fail("cannot make " + path);
    }
    // The tone is derived from the file name and length; the recipe holds both.
    for (const auto &[path, seconds] : mSounds) {
        const std::string name = GetFileName(path);
        if (mWriter.NeedsMaking(path, FormatString("sound %g ", seconds) + path) &&
            !mWriter.Write(path, SoundMaker::Encode(path, SoundMaker::Tone(name, seconds))))
            Fail("cannot write " + path);
    }
    VideoMaker videos(pictures);
    for (const auto &[path, job] : mVideos) {
        const std::string recipe = FormatString("video %dx%d %g ", job.mWidth, job.mHeight, job.mSeconds) + job.mName;
        if (!mWriter.NeedsMaking(path, recipe))
            continue;
        const std::string bytes = videos.Make(job.mName, job.mWidth, job.mHeight, job.mSeconds);
        if (bytes.empty() || !mWriter.Write(path, bytes))
            Fail("cannot make " + path);
    }
    FontMaker fonts(painter);
    for (const auto &[path, job] : mBitmapFonts)
        MakeFont(path, job, fonts);
    for (const auto &[path, face] : mTrueTypeFonts) {
        std::string bytes;
        // The face FaceFor named is used, or else kFace. The recipe holds the face's name and byte
        // size, so swapping the face file for one of another size remakes the font.
        if (!ReadFile(mFaces + "/" + face, bytes) && !ReadFile(mFaces + "/" + kFace, bytes))
            Fail("no face for " + path + " in " + mFaces);
        else if (mWriter.NeedsMaking(path, "face " + face + FormatString(" %zu", bytes.size())) &&
                 !mWriter.Write(path, bytes))
            Fail("cannot write " + path);
    }
    for (const VaoJob &job : mVaos)
        MakeVao(job);
}

void DataTree::MakeText(const std::string &path, const std::string &text) {
    if (mWriter.NeedsMaking(path, "text " + text) && !mWriter.Write(path, text))
        Fail("cannot write " + path);
}

// The recipe lists every character code, so a new character in strings.xml remakes every bitmap
// font. "fonts/title.fnt" has its page at "fonts/title_0.png", and if either file needs making
// both are written again.
void DataTree::MakeFont(const std::string &path, const FontJob &job, FontMaker &fonts) {
    std::string characters;
    for (char32_t c : mCharacters)
        characters += FormatString("%x,", unsigned(c));
    const std::string recipe = FormatString("font %d ", job.mPixels) + job.mName + " " + characters;
    const std::string pagePath = Spell(path.substr(0, path.size() - GetFileExtension(path).size() - 1) + "_0.png");
    const bool description = mWriter.NeedsMaking(path, recipe), page = mWriter.NeedsMaking(pagePath, recipe);
    if (!description && !page)
        return;
    // Handed to fonts.Make together with the characters, then encoded as the page.
    Picture picture(1, 1);
    const std::string text =
        fonts.Make(job.mName, job.mPixels, std::u32string(mCharacters.begin(), mCharacters.end()), pagePath, picture);
    std::vector<unsigned char> png;
    if (!picture.EncodePNG(png) || !mWriter.Write(pagePath, std::string(png.begin(), png.end())) ||
        !mWriter.Write(path, text))
        Fail("cannot make the font " + path);
}

// The recipe is the whole XML source. The XML is written beside the output and compiled, then
// removed and forgotten by the writer. An XML already there is left alone, and the .vao is
// forgotten, as it is after a failed compile.
void DataTree::MakeVao(const VaoJob &job) {
    const std::string vao = Spell(job.mFolder + "/" + ToLower(job.mName) + ".vao");
    if (!mWriter.NeedsMaking(vao, "vao " + job.mSource))
        return;
    // The compiler reads the XML form beside its output; the XML does not stay in the tree.
    const std::string source = job.mFolder + "/" + job.mName + ".xml";
    std::error_code error;
    if (std::filesystem::exists(mWriter.FullPath(source), error)) {
        std::fprintf(stderr, "datagen: %s was not made by the generator; left as it is\n", source.c_str());
        mWriter.Forget(vao);
        return;
    }
    if (!mWriter.Write(source, job.mSource)) {
        Fail("cannot write " + source);
        return;
    }
    const bool compiled = VaoMaker::Compile(mWriter.FullPath(job.mFolder) + "/", job.mName);
    std::filesystem::remove(mWriter.FullPath(source), error);
    mWriter.Forget(source);
    if (!compiled) {
        mWriter.Forget(vao);
        Fail("cannot compile " + source);
    }
}

}  // namespace Vesk
