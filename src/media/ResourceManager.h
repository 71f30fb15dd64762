// The catalogue of named resources: reads resource manifests into typed records filed by kind and by group,
// loads the data behind them group by group or on demand, hands it out by id and frees it again.
#pragma once

#include <cstddef>
#include <list>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "core/Color.h"
#include "media/AnimInfo.h"
#include "media/SharedItemRef.h"

namespace Vesk {

class Buffer;
class EngineFont;
class EngineImage;
class EngineMovie;
class XMLElement;
class XMLParser;

class ResourceManager {
public:
    enum ResourceType { kImage = 0, kSound = 1, kMusic = 2, kFont = 3, kMovie = 4, kAnimation = 5, kAtlasCell = 6 };

    // Bounds on what the data may ask for, so that no value from a file reaches the image, animation or font
    // code out of its range or overflows a sum of delays.
    static constexpr int kMaxCels = 4096;         // rows x columns of one image
    static constexpr int kMaxFrames = 8192;       // entries of a frame map or of an animation's frame list
    static constexpr int kMaxFrameDelay = 60000;  // milliseconds

    struct NoCaseLess {
        bool operator()(const std::wstring &a, const std::wstring &b) const;
    };

    using Polygon = std::vector<std::pair<float, float>>;

    // A click mask: a byte above 10 hits. Stored column by column (each run of mHeight bytes is one column).
    struct CollisionMask {
        std::vector<unsigned char> mBytes;
        int mWidth = 0;
        int mHeight = 0;
    };

    struct BaseRes {
        virtual ~BaseRes() = default;
        // Frees the loaded data; the record stays defined.
        virtual void DeleteResource() {}

        int mType = kImage;
        std::wstring mId;  // id prefix included
        std::wstring mResGroup;
        std::wstring mPath;
        std::map<std::wstring, std::wstring> mXMLAttributes;
        bool mFromProgram = false;  // "!program": never read from a file
    };

    struct ImageRes : BaseRes {
        ImageRes();  // out of line, like the destructor: the handles need complete types
        ~ImageRes() override;
        void DeleteResource() override;

        SharedItemRef<EngineImage> mImage;
        std::wstring mAlphaImage;
        std::wstring mAlphaGridImage;
        std::wstring mVariant;
        bool mAutoFindAlpha = true;
        bool mPurgeBits = true;
        bool mNoBlend = false;
        int mWrapMode = 0;  // 1 repeat, 2 mirror
        int mRows = 1;
        int mCols = 1;
        int mNumCels = 1;
        AnimInfo mAnimInfo;
        Color mColorize = Color(-1, -1, -1, -1);  // red -1: none
        int mRotation = 0;  // 0, 90, 180 or 270
        bool mMirrorX = false;
        bool mMirrorY = false;
        int mHue = 0;
        std::wstring mScaleX;  // read when the image loads: "50%", "128px" or a factor
        std::wstring mScaleY;
        Polygon mPolygon;
        CollisionMask mCollisionMask;
        bool m16Bit = false;
        std::wstring mAtlasPath;
    };

    struct SoundRes : BaseRes {
        SoundRes() { mType = kSound; }
        void DeleteResource() override;

        int mSoundId = -1;  // -1 while not loaded
        int mVolume = 100;
    };

    struct MusicRes : BaseRes {
        MusicRes() { mType = kMusic; }
        void DeleteResource() override;

        int mStreamId = -1;  // -1 while not loaded
        int mVolume = 100;
        bool mForceLoad = false;
    };

    struct FontRes : BaseRes {
        FontRes();
        ~FontRes() override;
        void DeleteResource() override;

        SharedItemRef<EngineFont> mFont;
        std::wstring mVariant;
        bool mTrueType = false;
        int mSize = 0;  // TrueType only
        bool m16Bit = false;
    };

    struct MovieRes : BaseRes {
        MovieRes();
        ~MovieRes() override;
        void DeleteResource() override;

        std::unique_ptr<EngineMovie> mMovie;
        bool mPreload = false;
    };

    // A cel sequence of an image for the sprites; nothing of its own to load.
    struct AnimationRes : BaseRes {
        AnimationRes() { mType = kAnimation; }
        void DeleteResource() override;

        std::wstring mImageName;
        std::vector<int> mFrames;
        float mFps = 15;
        bool mLooped = false;
        bool mRandomStart = false;
    };

    // A rectangle of an atlas image, in pixels. A sprite drawing it from a W x H picture uses the fractions
    // u = x / (W - 1), v = y / (H - 1), w / W and h / H, so that it draws exactly these pixels.
    struct AtlasCellRes : BaseRes {
        AtlasCellRes() { mType = kAtlasCell; }

        std::wstring mAtlasImageId;
        float mX = 0;
        float mY = 0;
        float mWidth = 0;
        float mHeight = 0;
        std::wstring mPoly;  // "x,y,x,y,..."
        CollisionMask mCollisionMask;
    };

    ResourceManager();
    virtual ~ResourceManager();
    ResourceManager(const ResourceManager &) = delete;
    ResourceManager &operator=(const ResourceManager &) = delete;

    virtual void DeleteResources(const std::wstring &group);
    virtual bool LoadResources(const std::wstring &group);
    virtual void StartLoadResources(const std::wstring &group);
    // True after loading one record; false when the group is done or a load failed (the error text tells).
    virtual bool LoadNextResource();
    virtual SharedItemRef<EngineImage> GetImageThrow(const std::wstring &id);
    virtual int GetSoundThrow(const std::wstring &id);
    virtual int GetMusicThrow(const std::wstring &id);
    virtual SharedItemRef<EngineFont> GetFontThrow(const std::wstring &id);
    virtual EngineMovie *GetMovieThrow(const std::wstring &id);
    virtual void SetCurrentGroup(const std::wstring &name);
    virtual void AddImageResInfoToCurrentResGroup(const std::wstring &id, const std::wstring &path);
    virtual void RemoveGroup(const std::wstring &group);
    virtual std::wstring GetRootFolder();
    virtual void SetRootFolder(std::wstring folder);
    // Reads "<root folder><folder>/resources.xml"; all its records join that one group.
    virtual bool LoadResourcesFile(const std::wstring &folder);
    virtual bool LoadFolder(const std::wstring &folder);
    virtual bool UnloadFolder(const std::wstring &folder);

    // The records stay whether the read succeeds or not; the error text is this read's own.
    bool ParseResourcesFile(const std::wstring &path);
    // As ParseResourcesFile, over a manifest in memory; `name` stands for the file in error texts.
    bool ParseResourcesBuffer(const Buffer &buffer, const std::wstring &name);
    std::wstring GetErrorText() const { return mErrorText; }
    void ShowError();

    // Empty when the id is not defined, the image comes from the program, or it cannot be loaded. A given
    // polygon that is empty receives the image's polygon.
    SharedItemRef<EngineImage> GetImage(const std::wstring &id, Polygon *polygon = nullptr);
    SharedItemRef<EngineImage> GetImageIfLoaded(const std::wstring &id);
    // Frees the loaded picture of an image record; the record stays and the next GetImage loads it again.
    void ReleaseImage(const std::wstring &id);
    SharedItemRef<EngineFont> GetFont(const std::wstring &id);
    // Makes the textures of the loaded images now rather than at their first drawing.
    bool PrepareTextures();
    // The same over the frames to come: each PrepareSomeTextures makes those of about `bytes` of pictures, in the
    // order of the ids, until every image loaded by then has its textures.
    void PrepareTexturesOverFrames();
    void PrepareSomeTextures(size_t bytes);
    // The picture files that LoadFolder of each folder under `root` would open, in order. A manifest not read yet
    // is read apart, quietly: nothing is defined here, and its load reports what is wrong with it.
    std::vector<std::wstring> PicturesOfFolders(const std::wstring &root, const std::vector<std::wstring> &folders);
    // The picture files that LoadResources of the group would open once the manifest is read, in order; the
    // manifest is read apart in the same way.
    std::vector<std::wstring> PicturesOfManifest(const std::wstring &path, const std::wstring &group);
    // The picture files that GetImage of these ids would open, in order; ids unknown or loaded already are left out.
    std::vector<std::wstring> PicturesOfImages(const std::vector<std::wstring> &ids);
    // The picture files of a group read already that GetImage of its records would open, in order; none for a
    // group not read.
    std::vector<std::wstring> PicturesOfGroup(const std::wstring &group);
    // The fonts of the manifests read so far that GetFont would open now, in id order.
    std::vector<std::wstring> FontsToOpen() const;

    // Records by id; null when not defined.
    const ImageRes *GetImageRes(const std::wstring &id) const;
    const AnimationRes *GetAnimation(const std::wstring &id) const;
    const AtlasCellRes *GetAtlasCell(const std::wstring &id) const;

    // "1-3,7^2": ranges either way and repeats. False for no frame, a frame above kMaxCels - 1 or more than
    // kMaxFrames frames.
    static bool ParseFrameList(const std::wstring &text, std::vector<int> &frames);
    // Width and height (little-endian 32-bit), then the bytes. False, leaving the mask empty, when the sizes
    // do not fit the data.
    static bool ParseCollisionMask(const unsigned char *data, size_t size, CollisionMask &mask);

    std::set<std::wstring, NoCaseLess> mLoadedGroups;
    std::wstring mLanguage;        // replaces "($l)" in paths
    std::wstring mLanguagePrefix;  // replaces "($lg)" in paths, e.g. "jp/"

protected:
    using ResMap = std::map<std::wstring, std::unique_ptr<BaseRes>>;  // by exact id

    virtual void ParseIntList(const std::wstring &text, std::vector<int> &out);
    // Path, id and attributes shared by the file kinds; files the record, which is dropped when its id is taken.
    virtual bool ParseCommonResource(XMLElement &element, std::unique_ptr<BaseRes> res, ResMap &map);
    virtual bool ParseImageResource(XMLElement &element);
    virtual bool ParseSoundResource(XMLElement &element);
    virtual bool ParseMusicResource(XMLElement &element);
    virtual bool ParseFontResource(XMLElement &element);
    virtual bool ParseMovieResource(XMLElement &element);
    virtual bool ParseAnimationResource(XMLElement &element);
    virtual bool ParseAtlasXml(const std::wstring &path, const std::wstring &imageId);
    virtual bool ParseSetDefaults(XMLElement &element);
    virtual bool CheckResourceAttributes(XMLElement &element);
    // The entries of one group, up to its end tag.
    virtual bool ParseResources();
    virtual bool DoLoadImage(ImageRes *res);
    virtual bool DoLoadSound(SoundRes *res);
    virtual bool DoLoadMusic(MusicRes *res);
    virtual bool DoLoadFont(FontRes *res);
    virtual bool DoLoadMovie(MovieRes *res);
    virtual void DeleteMap(ResMap &map, const std::wstring &group);
    virtual void OnResourceLoaded(BaseRes *) {}

    // Records the first error since the last reset, with the manifest's line and file while one is read.
    bool Fail(const std::wstring &text);

private:
    using ResList = std::list<BaseRes *>;  // a group's records in manifest order

    bool ParseManifest(std::unique_ptr<XMLParser> parser);
    bool DoParseResources();
    void ParsePolygon(const std::wstring &text, Polygon &out);
    bool ReadCollisionMask(const std::string &path, CollisionMask &mask);
    bool ReadScale(const ImageRes *res, const std::wstring &text, int side, bool isX, float &scale);
    bool LoadAlphaImage(EngineImage *image, ImageRes *res);
    bool LoadAlphaGridImage(EngineImage *image, ImageRes *res);
    void DeleteAtlasCells(const std::wstring &imageId);
    ResMap &MapOf(int type);
    // The picture files that loading the current group will open, in its order.
    std::vector<std::wstring> PicturesToOpen();
    // The picture files that loading these records will open, in order.
    std::vector<std::wstring> PicturesToOpen(const std::vector<const BaseRes *> &records);
    // Those of a group, this manager's when it has the group, else read apart from the manifest. With
    // `folder`, every record of the manifest joins the group, as LoadResourcesFile has it.
    std::vector<std::wstring> PicturesOf(const std::wstring &group, const std::wstring &manifest, bool folder);
    void ResetError();

    ResMap mImageMap;
    ResMap mSoundMap;
    ResMap mMusicMap;
    ResMap mFontMap;
    ResMap mMovieMap;
    ResMap mAnimationMap;
    ResMap mAtlasCellMap;
    std::map<std::wstring, ResList, NoCaseLess> mGroups;
    std::wstring mCurrentResGroup;
    std::wstring mForcedGroup;  // when set, every group of the manifest being read
    std::wstring mRootFolder;   // empty or ending in "/"
    ResList *mCurrentResList = nullptr;
    ResList::iterator mLoadCursor;
    XMLParser *mXMLParser = nullptr;  // the manifest being read
    std::wstring mErrorText;
    bool mHasFailed = false;
    std::wstring mDefaultPath;  // empty or ending in "/"
    std::wstring mDefaultIdPrefix;
    bool mPreparingTextures = false;
    std::wstring mPrepareFrom;  // the id the next PrepareSomeTextures goes on from
};

}  // namespace Vesk
