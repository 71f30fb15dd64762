// Builds the placeholder data tree from the text sources: the texts copied (scene descriptions with every object
// placed), and every picture, sound, video, font, vertex animation and particle effect that a manifest, a scene
// description, the sound table, the logo list, a particle effect or the generator's directives names.
#pragma once

#include <map>
#include <set>
#include <string>
#include <vector>

#include "PictureMaker.h"
#include "Placeholders.h"
#include "TreeWriter.h"

namespace Vesk {

class FontMaker;
struct ManifestEntry;

class DataTree {
public:
    // `sources`: the data folder; `tree`: the folder of the program; `record`: what the last run made;
    // `generator`: names the generator (TreeWriter); `faces`: the folder of the DejaVu faces.
    DataTree(std::string sources, std::string tree, std::string record, std::string generator, std::string faces);

    // False when a source could not be read or a file could not be made (each said on standard error).
    bool Build();

private:
    struct PictureJob {
        PictureSpec mSpec;
        int mRank = 0;  // how sure the size is: 0 a default, 1 from a description, 2 from the directives
        unsigned mUses = 0;  // PictureRoles::Use bits
    };
    struct VideoJob {
        std::string mName;
        int mWidth = 320;
        int mHeight = 240;
        float mSeconds = 1;
    };
    struct FontJob {
        std::string mName;
        int mPixels = 16;
    };
    struct VaoJob {
        std::string mFolder;  // spelled, without the final "/"
        std::string mName;
        std::string mSource;  // the XML form
    };
    // A scene key's folder and the sources below it, by their path below the scene folder.
    struct SceneSources {
        std::string mFolder;  // spelled "Res/Scenes/<key>"
        std::map<std::string, std::string> mFiles;
    };

    bool Fail(const std::string &what);
    std::string Spell(const std::string &path) { return mWriter.Spell(path); }

    // Sources.
    bool ReadSources();
    void TakeSource(const std::string &path, const std::string &text);
    void TakeManifest(const std::vector<ManifestEntry> &entries);
    void TakeStrings(const std::string &path);
    void TakeSplashes(const std::string &text);
    void TakeSoundTable(const std::string &text);
    void TakeParticles(const std::string &path, const std::string &text);
    void TakeVaoSource(const std::string &folder, const std::string &file, const std::string &text);
    void TakeDirectivePaths();
    void TakeScene(const SceneSources &scene);
    // One folder of a scene (the scene's own or a close-up's): its manifest and descriptions. `defined` holds
    // the ids the scene's manifests define so far, each with its picture's path (empty for no picture).
    void TakeSceneFolder(const SceneSources &scene, const std::string &below,
                         std::map<std::string, std::string> &defined);
    // The objects of one description; the entries its pictures need are appended to the folder's manifest.
    void TakeSceneObjects(const SceneSources &scene, const std::string &folder, const std::string &descriptionPath,
                          const std::string &text, std::map<std::string, std::string> &defined,
                          std::string &entries);

    // Requests, by the file's spelled path. A picture's job is returned for its uses to be noted.
    PictureJob &AskPicture(const std::string &path, const std::string &name, int width, int height, int rank,
                           int rows = 1, int cols = 1);
    void AskSound(const std::string &path, float seconds);
    void AskVideo(const std::string &path, int width, int height, float seconds);
    void AskFile(const std::string &path, const std::string &name);  // by its extension
    bool SizeOfImage(const std::string &id, int &width, int &height) const;

    // Making.
    void MakeAll();
    void MakeText(const std::string &path, const std::string &text);
    void MakePicture(const std::string &path, const PictureJob &job);
    void MakeVao(const VaoJob &job);
    void MakeFont(const std::string &path, const FontJob &job, FontMaker &fonts);

    std::string mSources;
    std::string mFaces;
    TreeWriter mWriter;
    Placeholders mPlaceholders;
    bool mFailed = false;

    std::set<std::string> mGlobalIds;                  // ids the manifests outside the scene folders define
    std::map<std::string, std::string> mGlobalImages;  // image id -> its picture's path
    std::set<char32_t> mCharacters;                    // what the fonts must cover
    // Lower-cased paths, without extension for the vertex animations, of the effects and animations taken so far:
    // those written by hand come first, so that a description's name never replaces them.
    std::set<std::string> mParticleSources;
    std::set<std::string> mVaoSources;
    std::map<std::string, SceneSources> mScenes;       // by lower-cased key

    std::map<std::string, std::string> mTexts;
    std::map<std::string, PictureJob> mPictures;
    std::map<std::string, float> mSounds;  // length in seconds
    std::map<std::string, VideoJob> mVideos;
    std::map<std::string, FontJob> mBitmapFonts;
    std::map<std::string, std::string> mTrueTypeFonts;  // path -> the face copied there
    std::vector<VaoJob> mVaos;
};

}  // namespace Vesk
