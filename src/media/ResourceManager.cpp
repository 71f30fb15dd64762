/*
 * Reads XML resource manifests into records of images, sounds, music, fonts, movies, animations
 * and atlas cells, then loads and releases their data through the caches and managers
 * gMediaServices offers. Parsing runs ParseManifest, DoParseResources and ParseResources down to
 * one Parse method per element; each entry's record is owned by its type's map under its id and
 * listed, by plain pointer, in its group's list in manifest order, while atlas cells live in their
 * map only. Loading walks a group's list with a cursor, one record per LoadNextResource, and
 * LoadResources runs the whole walk with an ImagePredecoder decoding the pictures ahead. Fail
 * keeps only the first error until ResetError. The PicturesOf methods list the files a group's
 * loading will open, reading an unknown manifest into a separate manager.
 */
#include "media/ResourceManager.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstdlib>
#include <cwchar>

#include "core/Numbers.h"
#include "core/Paths.h"
#include "core/Strings.h"
#include "core/XMLElement.h"
#include "core/XMLParser.h"
#include "kit/KitImage.h"
#include "kit/KitLog.h"
#include "kit/KitMiscTools.h"
#include "kit/KitResource.h"
#include "kit/KitTrueText.h"
#include "media/AtlasParser.h"
#include "media/EngineFont.h"
#include "media/EngineImage.h"
#include "media/EngineMovie.h"
#include "media/FontCache.h"
#include "media/ImageCache.h"
#include "media/ImageManager.h"
#include "media/ImagePredecoder.h"
#include "media/MediaServices.h"
#include "media/MusicManager.h"
#include "media/ResourceManagerException.h"
#include "media/SoundManager.h"

namespace Vesk {

namespace {

// A path equal to this marks a record the program fills itself; loading and the picture lists pass
// such records over.
const wchar_t kProgramPath[] = L"!program";

// An optional sign and the leading digits, as the C library's atoi reads them; 0 when there are none. Beyond
// the int range the value stays at its limit.
int LeadingInt(const std::wstring &text) {
    // '  -12ab' gives -12, '+7' gives 7 and 'x' gives 0.
    size_t i = 0;
    while (i < text.size() && IsWhiteSpace(text[i]))
        ++i;
    // The sign is noted before it is skipped, so only a minus negates.
    const bool negative = i < text.size() && text[i] == L'-';
    if (i < text.size() && (text[i] == L'-' || text[i] == L'+'))
        ++i;
    int64_t value = 0;
    for (; i < text.size() && text[i] >= L'0' && text[i] <= L'9'; ++i)
        value = std::min<int64_t>(value * 10 + (text[i] - L'0'), int64_t(INT_MAX) + 1);
    return int(std::clamp<int64_t>(negative ? -value : value, INT_MIN, INT_MAX));
}

// Both ends are included.
bool InRange(int value, int low, int high) { return value >= low && value <= high; }

// An empty list passes.
bool AllInRange(const std::vector<int> &values, int low, int high) {
    return std::all_of(values.begin(), values.end(), [&](int v) { return InRange(v, low, high); });
}

// 'Menu' and 'MENU' name the same group; only A to Z are folded.
bool SameGroup(const std::wstring &a, const std::wstring &b) {
    return !ResourceManager::NoCaseLess()(a, b) && !ResourceManager::NoCaseLess()(b, a);
}

// Replaces the first occurrence only.
void ReplaceFirst(std::wstring &text, const std::wstring &macro, const std::wstring &value) {
    // With the macro in the text twice, the second stays as written.
    const size_t at = text.find(macro);
    if (at != std::wstring::npos)
        text.replace(at, macro.size(), value);
}

// Without one trailing separator; an empty text stays empty rather than becoming "/".
std::wstring AsFolder(const std::wstring &path) {
    const std::wstring folder = RemoveTrailingSlash(path);
    return folder.empty() ? folder : folder + L"/";
}

// Little-endian: the bytes 16, 0, 0, 0 read as 16, and 0, 1, 0, 0 as 256.
uint32_t ReadLe32(const unsigned char *bytes) {
    return uint32_t(bytes[0]) | uint32_t(bytes[1]) << 8 | uint32_t(bytes[2]) << 16 | uint32_t(bytes[3]) << 24;
}

// Maps a manifest element to the word its error message uses and the attribute names it accepts,
// compared with case; elements without a table, such as Animation, give null and are not checked.
const std::set<std::wstring> *AcceptedAttributes(const std::wstring &element, std::wstring &word) {
    static const std::map<std::wstring, std::pair<std::wstring, std::set<std::wstring>>> kTables = {
        {L"SetDefaults", {L"SetDefaults", {L"path", L"idprefix"}}},
        {L"Image",
         {L"image",
          {L"id", L"path", L"nopurge", L"noalpha", L"alphaimage", L"variant", L"alphagrid", L"noblend",
           L"wrapmode", L"rows", L"cols", L"total", L"anim", L"framedelay", L"begindelay", L"enddelay",
           L"perframedelay", L"framemap", L"colorize", L"rotation", L"mirrorx", L"mirrory", L"hue", L"scalex",
           L"scaley", L"alias", L"poly", L"colisionImage", L"16bit", L"atlasXml"}}},
        {L"Font", {L"font", {L"id", L"path", L"variant", L"size", L"alias", L"16bit"}}},
        {L"Sound", {L"sound", {L"id", L"path", L"volume", L"alias"}}},
        {L"Music", {L"music", {L"id", L"path", L"volume", L"forceload", L"alias"}}},
        {L"Movie", {L"movie", {L"id", L"path", L"preload", L"alias"}}},
    };
    auto found = kTables.find(element);
    if (found == kTables.end())
        return nullptr;
    word = found->second.first;
    return &found->second.second;
}

template <typename Res>
Res *FindRes(const std::map<std::wstring, std::unique_ptr<ResourceManager::BaseRes>> &map, const std::wstring &id) {
    auto found = map.find(id);
    return found == map.end() ? nullptr : static_cast<Res *>(found->second.get());
}

}  // namespace

bool ResourceManager::NoCaseLess::operator()(const std::wstring &a, const std::wstring &b) const {
    // As ToLower(a) < ToLower(b), without making either: maps look names up through it.
    const auto lower = [](wchar_t c) { return c >= L'A' && c <= L'Z' ? wchar_t(c - L'A' + L'a') : c; };
    // Only A to Z are folded, so 'abc' and 'ABC' are equivalent while other letters compare by
    // code; a shorter prefix sorts first.
    return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(),
                                        [&](wchar_t x, wchar_t y) { return lower(x) < lower(y); });
}

ResourceManager::ImageRes::ImageRes() { mType = kImage; }

ResourceManager::ImageRes::~ImageRes() = default;

// Only the handle goes; the record stays, and an empty handle makes the next GetImage or group
// load open it again.
void ResourceManager::ImageRes::DeleteResource() { mImage.Release(); }

void ResourceManager::SoundRes::DeleteResource() {
    SoundManager *sounds = gMediaServices ? gMediaServices->GetSoundManager() : nullptr;
    if (sounds && mSoundId != -1)
        sounds->ReleaseSample(mSoundId);
    // -1 marks the record unloaded even when no sound manager is there to release the sample.
    mSoundId = -1;
}

void ResourceManager::MusicRes::DeleteResource() {
    MusicManager *music = gMediaServices ? gMediaServices->GetMusicManager() : nullptr;
    if (music && mStreamId != -1)
        music->ReleaseStream(mStreamId);
    mStreamId = -1;
}

ResourceManager::FontRes::FontRes() { mType = kFont; }

ResourceManager::FontRes::~FontRes() = default;

void ResourceManager::FontRes::DeleteResource() { mFont.Release(); }

ResourceManager::MovieRes::MovieRes() { mType = kMovie; }

ResourceManager::MovieRes::~MovieRes() = default;

// Destroys the movie the record owns.
void ResourceManager::MovieRes::DeleteResource() { mMovie.reset(); }

// Only the destructor reaches this, since DeleteResources leaves animations alone.
void ResourceManager::AnimationRes::DeleteResource() { mFrames.clear(); }

ResourceManager::ResourceManager() = default;

ResourceManager::~ResourceManager() {
    // Every record of all seven maps gives back its sample, stream, handle or movie before the
    // maps destroy the records.
    for (ResMap *map : {&mImageMap, &mSoundMap, &mMusicMap, &mFontMap, &mMovieMap, &mAnimationMap, &mAtlasCellMap})
        for (auto &[id, res] : *map)
            res->DeleteResource();
}

void ResourceManager::DeleteResources(const std::wstring &group) {
    // Animations and atlas cells hold nothing loaded and are left out.
    for (ResMap *map : {&mImageMap, &mSoundMap, &mMusicMap, &mFontMap, &mMovieMap})
        DeleteMap(*map, group);
    if (group.empty())
        mLoadedGroups.clear();  // every group's data is gone
    else
        mLoadedGroups.erase(group);
}

bool ResourceManager::LoadResources(const std::wstring &group) {
    // Selects the group first, so PicturesToOpen sees its list.
    StartLoadResources(group);
    {
        // The loop opens the pictures in order, each taken over from the predecoder once decoded.
        ImagePredecoder predecoder(PicturesToOpen());
        while (LoadNextResource()) {
        }
    }
    // The predecoder is gone by here, and pictures it decoded that nobody took are dropped. A
    // failed group keeps what loaded before the failure and is not recorded as loaded.
    if (mHasFailed)
        return false;
    mLoadedGroups.insert(group);
    return true;
}

void ResourceManager::StartLoadResources(const std::wstring &group) {
    // A group not yet known gets an empty list, so it loads at once with nothing.
    ResetError();
    SetCurrentGroup(group);
    mLoadCursor = mCurrentResList->begin();
}

bool ResourceManager::LoadNextResource() {
    // The list is null after RemoveGroup dropped the one being walked; a recorded failure also
    // ends the walk.
    if (mHasFailed || !mCurrentResList)
        return false;
    while (mLoadCursor != mCurrentResList->end()) {
        // The cursor moves before loading, so each call takes up the next record.
        BaseRes *res = *mLoadCursor++;
        if (res->mFromProgram)
            continue;
        // Loaded records are passed over within the same call; the call returns after one load, so
        // each true means one record done.
        switch (res->mType) {
        case kImage:
            if (!static_cast<ImageRes *>(res)->mImage.Get())
                return DoLoadImage(static_cast<ImageRes *>(res));
            break;
        case kSound:
            if (static_cast<SoundRes *>(res)->mSoundId == -1)
                return DoLoadSound(static_cast<SoundRes *>(res));
            break;
        case kMusic:
            if (static_cast<MusicRes *>(res)->mStreamId == -1)
                return DoLoadMusic(static_cast<MusicRes *>(res));
            break;
        case kFont:
            if (!static_cast<FontRes *>(res)->mFont.Get())
                return DoLoadFont(static_cast<FontRes *>(res));
            break;
        case kMovie:
            if (!static_cast<MovieRes *>(res)->mMovie)
                return DoLoadMovie(static_cast<MovieRes *>(res));
            break;
        case kAnimation:
            // An animation takes a call of its own but loads nothing.
            return true;
        default:
            break;
        }
    }
    return false;
}

SharedItemRef<EngineImage> ResourceManager::GetImageThrow(const std::wstring &id) {
    // Unlike GetImage this never loads. Fail keeps only the first error, so after an earlier
    // failure the exception carries that earlier text.
    const ImageRes *res = FindRes<ImageRes>(mImageMap, id);
    if (!res || !res->mImage.Get()) {
        Fail(L"Vesk::ResourceManager::GetImageThrow : ERROR : Image resource not found: " + id);
        throw ResourceManagerException(mErrorText);
    }
    return res->mImage;
}

int ResourceManager::GetSoundThrow(const std::wstring &id) {
    const SoundRes *res = FindRes<SoundRes>(mSoundMap, id);
    if (!res || res->mSoundId == -1) {
        Fail(L"Vesk::ResourceManager::GetSoundThrow : ERROR : Sound resource not found: " + id);
        throw ResourceManagerException(mErrorText);
    }
    return res->mSoundId;
}

int ResourceManager::GetMusicThrow(const std::wstring &id) {
    const MusicRes *res = FindRes<MusicRes>(mMusicMap, id);
    if (!res || res->mStreamId == -1) {
        Fail(L"Vesk::ResourceManager::GetMusicThrow : ERROR : Music resource not found: " + id);
        throw ResourceManagerException(mErrorText);
    }
    return res->mStreamId;
}

SharedItemRef<EngineFont> ResourceManager::GetFontThrow(const std::wstring &id) {
    const FontRes *res = FindRes<FontRes>(mFontMap, id);
    if (!res || !res->mFont.Get()) {
        Fail(L"Vesk::ResourceManager::GetFontThrow : ERROR : Font resource not found: " + id);
        throw ResourceManagerException(mErrorText);
    }
    return res->mFont;
}

EngineMovie *ResourceManager::GetMovieThrow(const std::wstring &id) {
    const MovieRes *res = FindRes<MovieRes>(mMovieMap, id);
    if (!res || !res->mMovie) {
        Fail(L"Vesk::ResourceManager::GetMovieThrow : ERROR : Movie resource not found: " + id);
        throw ResourceManagerException(mErrorText);
    }
    return res->mMovie.get();
}

void ResourceManager::SetCurrentGroup(const std::wstring &name) {
    mCurrentResGroup = name;
    // operator[] makes the group if it is new; the list's address stays valid while other groups
    // come and go, up to its own removal.
    mCurrentResList = &mGroups[name];
    // The cursor is left at the end, so LoadNextResource does nothing until StartLoadResources.
    mLoadCursor = mCurrentResList->end();
}

void ResourceManager::AddImageResInfoToCurrentResGroup(const std::wstring &id, const std::wstring &path) {
    // A repeated id shows a message box and adds nothing.
    if (mImageMap.count(id)) {
        KitMiscTools::messageBox("err", "ResourceManager::AddImageResInfoToCurrentResGroup : ERROR : Resource already "
                                      "defined.");
        return;
    }
    // After RemoveGroup cleared the list, the group is made again under the current name.
    if (!mCurrentResList)
        SetCurrentGroup(mCurrentResGroup);
    auto res = std::make_unique<ImageRes>();
    res->mId = id;
    // The path is kept as given, with no default folder, lowercasing or language macros.
    res->mPath = path;
    res->mResGroup = mCurrentResGroup;
    mCurrentResList->push_back(res.get());
    mImageMap[id] = std::move(res);
}

void ResourceManager::RemoveGroup(const std::wstring &group) {
    // Loaded data goes first, while the records still exist.
    DeleteResources(group);
    auto found = mGroups.find(group);
    if (found == mGroups.end())
        return;
    for (BaseRes *res : found->second) {
        // Program-filled records keep their map entries.
        if (res->mFromProgram)
            continue;
        if (res->mType == kImage && !static_cast<ImageRes *>(res)->mAtlasPath.empty())
            DeleteAtlasCells(res->mId);
        // Erasing the map entry destroys the record; the group's list still points at it until the
        // group itself is erased below.
        MapOf(res->mType).erase(res->mId);
    }
    // A loading screen may still walk this list.
    if (mCurrentResList == &found->second)
        mCurrentResList = nullptr;
    mGroups.erase(found);
}

std::wstring ResourceManager::GetRootFolder() { return mRootFolder; }

// 'data' and 'data/' both become 'data/'.
void ResourceManager::SetRootFolder(std::wstring folder) { mRootFolder = AsFolder(folder); }

bool ResourceManager::LoadResourcesFile(const std::wstring &folder) {
    // Root 'data/' and folder 'menu/' give the group 'data/menu', read from
    // 'data/menu/resources.xml'; every Resources section goes to that group whatever its id.
    mForcedGroup = mRootFolder + RemoveTrailingSlash(folder);
    mDefaultPath = mForcedGroup + L"/";
    const bool parsed = ParseResourcesFile(mForcedGroup + L"/resources.xml");
    // Cleared so that later manifests use their own ids and paths.
    mForcedGroup.clear();
    mDefaultPath.clear();
    if (!parsed)
        ShowError();
    return parsed;
}

bool ResourceManager::LoadFolder(const std::wstring &folder) {
    // A parse failure stops before loading; a load failure is only returned, not shown.
    ResetError();
    return LoadResourcesFile(folder) && LoadResources(mRootFolder + RemoveTrailingSlash(folder));
}

bool ResourceManager::UnloadFolder(const std::wstring &folder) {
    // True even for a folder never loaded.
    RemoveGroup(mRootFolder + RemoveTrailingSlash(folder));
    return true;
}

bool ResourceManager::ParseResourcesFile(const std::wstring &path) {
    ResetError();
    // ParseManifest holds the parser only for the length of its own call.
    auto parser = std::make_unique<XMLParser>();
    if (!parser->OpenFile(path))
        return Fail(L"Vesk::ResourceManager::ParseResourcesFile : ERROR : Resource file not found: " + path);
    return ParseManifest(std::move(parser));
}

bool ResourceManager::ParseResourcesBuffer(const Buffer &buffer, const std::wstring &name) {
    ResetError();
    auto parser = std::make_unique<XMLParser>();
    if (!parser->OpenBuffer(buffer, name))
        return Fail(L"Vesk::ResourceManager::ParseResourcesFile : ERROR : Resource file not found: " + name);
    return ParseManifest(std::move(parser));
}

void ResourceManager::ShowError() { KitMiscTools::messageBox("ResourceManager Error", NarrowString(mErrorText).c_str()); }

SharedItemRef<EngineImage> ResourceManager::GetImage(const std::wstring &id, Polygon *polygon) {
    ImageRes *res = FindRes<ImageRes>(mImageMap, id);
    if (!res)
        return {};
    if (!res->mImage.Get()) {
        // Loaded on first ask; a program-filled record is never loaded here.
        if (res->mFromProgram || !DoLoadImage(res))
            return {};
        // The graphic is asked for at once, as PrepareSomeTextures does for textures still
        // missing.
        res->mImage.Get()->GetGraphic();
    }
    // A caller's polygon that has points is kept; an empty one receives the record's.
    if (polygon && polygon->empty())
        *polygon = res->mPolygon;
    return res->mImage;
}

SharedItemRef<EngineImage> ResourceManager::GetImageIfLoaded(const std::wstring &id) {
    const ImageRes *res = FindRes<ImageRes>(mImageMap, id);
    // Empty also when the record exists but is not loaded.
    return res ? res->mImage : SharedItemRef<EngineImage>();
}

void ResourceManager::ReleaseImage(const std::wstring &id) {
    if (ImageRes *res = FindRes<ImageRes>(mImageMap, id))
        res->DeleteResource();
}

SharedItemRef<EngineFont> ResourceManager::GetFont(const std::wstring &id) {
    FontRes *res = FindRes<FontRes>(mFontMap, id);
    if (!res)
        return {};
    if (!res->mFont.Get() && (res->mFromProgram || !DoLoadFont(res)))
        return {};
    return res->mFont;
}

bool ResourceManager::PrepareTextures() {
    // One run over all images, with no byte bound.
    PrepareTexturesOverFrames();
    PrepareSomeTextures(SIZE_MAX);
    return true;
}

void ResourceManager::PrepareTexturesOverFrames() {
    mPreparingTextures = true;
    // '' sorts before every id, so the next run starts at the first image.
    mPrepareFrom.clear();
}

void ResourceManager::PrepareSomeTextures(size_t bytes) {
    // Does nothing until PrepareTexturesOverFrames starts a run.
    if (!mPreparingTextures)
        return;
    size_t made = 0;
    // Images are taken in id order from where the last call stopped, each counted at 4 bytes a
    // pixel.
    for (auto at = mImageMap.lower_bound(mPrepareFrom); at != mImageMap.end(); ++at) {
        EngineImage *image = static_cast<ImageRes *>(at->second.get())->mImage.Get();
        if (!image || !image->TextureMissing())
            continue;
        // The bound is checked before a texture is made, so one larger than the bound still goes
        // in when nothing was made yet; with a bound of 1 MiB and 512 × 512 images, each call
        // makes one.
        if (made >= bytes) {
            // The image not yet made is where the next call resumes.
            mPrepareFrom = at->first;
            return;
        }
        image->GetGraphic();
        made += size_t(image->GetWidth()) * size_t(image->GetHeight()) * 4;
    }
    // The run has reached the last image.
    mPreparingTextures = false;
}

const ResourceManager::ImageRes *ResourceManager::GetImageRes(const std::wstring &id) const {
    return FindRes<ImageRes>(mImageMap, id);
}

const ResourceManager::AnimationRes *ResourceManager::GetAnimation(const std::wstring &id) const {
    return FindRes<AnimationRes>(mAnimationMap, id);
}

const ResourceManager::AtlasCellRes *ResourceManager::GetAtlasCell(const std::wstring &id) const {
    return FindRes<AtlasCellRes>(mAtlasCellMap, id);
}

bool ResourceManager::ParseFrameList(const std::wstring &text, std::vector<int> &frames) {
    // Numbers joined by ',' are listed; 'a-b' adds every number from a to b either way; 'n^k'
    // gives n k times in all. '1-4,2^3' gives 1,2,3,4,2,2,2 and '5-2' gives 5,4,3,2.
    frames.clear();
    wchar_t pending = L',';  // what the separator before the current number asks of it
    int previous = 0;
    size_t i = 0;
    while (i < text.size()) {
        int64_t number = 0;
        // Characters other than digits are skipped up to the next separator, and a piece with no
        // digits reads 0.
        for (; i < text.size() && text[i] >= L'0' && text[i] <= L'9'; ++i)
            number = std::min<int64_t>(number * 10 + (text[i] - L'0'), INT_MAX);
        if (pending == L'^') {
            // '^0' and '^1' add nothing; the count is capped and previous stays, so '2^3^2' gives
            // 2,2,2,2.
            frames.insert(frames.end(), size_t(std::clamp<int64_t>(number - 1, 0, kMaxFrames)), previous);
        } else {
            // A cel number must lie below kMaxCels; repeat counts are not checked here.
            if (number >= kMaxCels)
                return false;
            // Both ends lie below kMaxCels, so a range is short.
            const int step = number >= previous ? 1 : -1;
            if (pending == L'-' && number != previous)
                for (int frame = previous + step; frame != int(number); frame += step)
                    frames.push_back(frame);
            frames.push_back(int(number));
            previous = int(number);
        }
        // The length bound also stops a large repeat count.
        if (frames.size() > size_t(kMaxFrames))
            return false;
        const size_t separator = text.find_first_of(L",-^", i);
        if (separator == std::wstring::npos)
            break;
        pending = text[separator];
        i = separator + 1;
    }
    // An empty text gives no frames and fails.
    return !frames.empty();
}

bool ResourceManager::ParseCollisionMask(const unsigned char *data, size_t size, CollisionMask &mask) {
    // Reset first, so any failure leaves an empty mask.
    mask = CollisionMask();
    if (size < 8)
        return false;
    // Width and height come as 32-bit little-endian numbers, then width × height bytes; a 3 × 2
    // mask needs 14 bytes and bytes beyond are ignored. Values of 2^31 and more turn negative and
    // are refused.
    const int32_t width = int32_t(ReadLe32(data)), height = int32_t(ReadLe32(data + 4));
    // An empty mask would give the hit test no byte to look at.
    if (width <= 0 || height <= 0 || uint64_t(width) * uint64_t(height) > size - 8)
        return false;
    mask.mBytes.assign(data + 8, data + 8 + size_t(width) * size_t(height));
    mask.mWidth = width;
    mask.mHeight = height;
    return true;
}

void ResourceManager::ParseIntList(const std::wstring &text, std::vector<int> &out) {
    // Each comma-separated piece is read by LeadingInt: '1,,3' gives 1,0,3, an empty text gives
    // one 0, and a trailing comma adds a 0.
    out.clear();
    size_t start = 0;
    while (true) {
        const size_t comma = text.find(L',', start);
        // At the last piece comma is npos and substr takes the rest.
        out.push_back(LeadingInt(text.substr(start, comma - start)));
        if (comma == std::wstring::npos)
            break;
        start = comma + 1;
    }
}

bool ResourceManager::ParseCommonResource(XMLElement &element, std::unique_ptr<BaseRes> res, ResMap &map) {
    // The record is owned from here, and on any failure below it is dropped.
    const std::wstring path = element.GetAttribute(L"path");
    if (path.empty())
        return Fail(L"Vesk::ResourceManager::ParseCommonResource : ERROR : No path specified.");
    res->mXMLAttributes = element.mAttributes;
    res->mFromProgram = false;
    // A path starting with '!' is kept as written and counts as program-filled only when it is
    // exactly '!program'; any other path gets the default folder and is lowercased.
    if (path[0] == L'!') {
        res->mPath = path;
        res->mFromProgram = path == kProgramPath;
    } else {
        res->mPath = ToLower(mDefaultPath + path);
    }
    // Macros are replaced after lowercasing, so the language's own case survives; only the first
    // of each is replaced.
    ReplaceFirst(res->mPath, L"($lg)", mLanguagePrefix);
    ReplaceFirst(res->mPath, L"($l)", mLanguage);
    // Without an id, the file name of the lowercased path is used, behind the id prefix.
    res->mId = mDefaultIdPrefix +
               (element.HasAttribute(L"id") ? element.GetAttribute(L"id") : GetFileName(res->mPath, true));
    res->mResGroup = mCurrentResGroup;
    // The slot is made before the record moves in; a repeated id fails and drops the record.
    auto [slot, inserted] = map.try_emplace(res->mId);
    if (!inserted)
        return Fail(L"Vesk::ResourceManager::ParseCommonResource : ERROR : Resource already defined.");
    // The list holds a plain pointer while the map owns; mCurrentResList was set by
    // DoParseResources.
    mCurrentResList->push_back(res.get());
    slot->second = std::move(res);
    return true;
}

bool ResourceManager::ParseImageResource(XMLElement &element) {
    auto owned = std::make_unique<ImageRes>();
    // Held raw: the record is registered once ParseCommonResource returns true, and a later
    // failure below leaves it registered with what was read so far.
    ImageRes *res = owned.get();
    if (!ParseCommonResource(element, std::move(owned), mImageMap))
        return false;
    const auto has = [&](const wchar_t *name) { return element.HasAttribute(name); };
    const auto value = [&](const wchar_t *name) { return element.GetAttribute(name); };
    res->m16Bit = has(L"16bit");
    if (has(L"atlasXml")) {
        res->mAtlasPath = mDefaultPath + value(L"atlasXml");
        ParseAtlasXml(res->mAtlasPath, res->mId);  // a failure is recorded; the image itself is good
    }
    if (!value(L"colisionImage").empty())
        ReadCollisionMask(NarrowString(mDefaultPath + value(L"colisionImage")), res->mCollisionMask);
    // Purging and alpha finding stay on unless the attribute is present, whatever its value.
    res->mPurgeBits = !has(L"nopurge");
    res->mAutoFindAlpha = !has(L"noalpha");
    res->mNoBlend = has(L"noblend");
    if (has(L"wrapmode")) {
        const std::wstring mode = ToLower(value(L"wrapmode"));
        // Wrap mode 0 means none was asked for, and DoLoadImage then leaves the image's own.
        if (mode == L"mirror")
            res->mWrapMode = 2;
        else if (mode == L"repeat")
            res->mWrapMode = 1;
        else
            return Fail(L"Vesk::ResourceManager::ParseImageResource : ERROR : Invalid wrap mode: '" +
                        value(L"wrapmode") + L"'");
    }
    if (has(L"variant"))
        res->mVariant = value(L"variant");
    if (has(L"alphaimage")) {
        res->mAlphaImage = value(L"alphaimage");
        // An alpha source named here turns automatic alpha finding off.
        res->mAutoFindAlpha = false;
    }
    if (has(L"alphagrid")) {
        res->mAlphaGridImage = value(L"alphagrid");
        res->mAutoFindAlpha = false;
    }
    // '3x' reads as 3; without the attribute the count is 1.
    res->mRows = has(L"rows") ? LeadingInt(value(L"rows")) : 1;
    res->mCols = has(L"cols") ? LeadingInt(value(L"cols")) : 1;
    // The product is taken in 64 bits: rows and columns of 100000 each would overflow int.
    if (res->mRows < 1 || res->mCols < 1 || int64_t(res->mRows) * res->mCols > kMaxCels)
        return Fail(L"Vesk::ResourceManager::ParseImageResource : ERROR : Rows or columns out of range.");
    // Two rows of three allow a total from 1 to 6.
    res->mNumCels = has(L"total") ? LeadingInt(value(L"total")) : res->mRows * res->mCols;
    if (!InRange(res->mNumCels, 1, res->mRows * res->mCols))
        return Fail(L"Vesk::ResourceManager::ParseImageResource : ERROR : Total out of range.");
    if (!value(L"poly").empty())
        ParsePolygon(value(L"poly"), res->mPolygon);
    if (has(L"anim")) {
        const std::wstring type = ToLower(value(L"anim"));
        static const std::map<std::wstring, int> kTypes = {
            {L"none", AnimInfo::kNone}, {L"once", AnimInfo::kOnce}, {L"pingpong", AnimInfo::kPingPong},
            {L"loop", AnimInfo::kLoop}};
        auto found = kTypes.find(type);
        if (found == kTypes.end())
            return Fail(L"Vesk::ResourceManager::ParseImageResource : ERROR : Invalid animation type: '" +
                        value(L"anim") + L"'");
        AnimInfo &anim = res->mAnimInfo;
        anim.mAnimType = found->second;
        // The cel count is stored even for 'none'; delays and maps are read only for the other
        // types.
        anim.mNumCels = res->mNumCels;
        if (anim.mAnimType != AnimInfo::kNone) {
            if (has(L"framedelay"))
                anim.mFrameDelay = LeadingInt(value(L"framedelay"));
            const int beginDelay = LeadingInt(value(L"begindelay")), endDelay = LeadingInt(value(L"enddelay"));
            if (has(L"perframedelay"))
                ParseIntList(value(L"perframedelay"), anim.mPerFrameDelay);
            if (has(L"framemap"))
                ParseIntList(value(L"framemap"), anim.mFrameMap);
            // Each delay must lie in 0..kMaxFrameDelay.
            if (!AllInRange({anim.mFrameDelay, beginDelay, endDelay}, 0, kMaxFrameDelay) ||
                !AllInRange(anim.mPerFrameDelay, 0, kMaxFrameDelay))
                return Fail(L"Vesk::ResourceManager::ParseImageResource : ERROR : Frame delay out of range.");
            // Frame map entries name cels from 0 to total - 1, with at most kMaxFrames of them.
            if (anim.mFrameMap.size() > size_t(kMaxFrames) || !AllInRange(anim.mFrameMap, 0, res->mNumCels - 1))
                return Fail(L"Vesk::ResourceManager::ParseImageResource : ERROR : Frame map out of range.");
            // Computed only once every value has passed.
            anim.Compute(res->mNumCels, beginDelay, endDelay);
        }
    }
    if (has(L"colorize")) {
        std::vector<int> color;
        ParseIntList(value(L"colorize"), color);
        // Exactly four values in 0..255, passed to Color in the order written.
        if (color.size() != 4 || !AllInRange(color, 0, 255))
            return Fail(L"Vesk::ResourceManager::ParseImageResource : ERROR : Colorize color out of range.");
        res->mColorize = Color(color[0], color[1], color[2], color[3]);
    }
    if (has(L"rotation")) {
        res->mRotation = LeadingInt(value(L"rotation"));
        // Only the quarter turns other than 0 are accepted.
        if (res->mRotation != 90 && res->mRotation != 180 && res->mRotation != 270)
            return Fail(L"Vesk::ResourceManager::ParseImageResource : ERROR : Invalid rotation value.");
    }
    res->mMirrorX = has(L"mirrorx");
    res->mMirrorY = has(L"mirrory");
    // Hue is read as a whole number; 0 shifts nothing at load.
    res->mHue = LeadingInt(value(L"hue"));
    // Scales stay text: a 'px' scale needs the picture's size, known only at load.
    res->mScaleX = value(L"scalex");
    res->mScaleY = value(L"scaley");
    return true;
}

bool ResourceManager::ParseSoundResource(XMLElement &element) {
    auto owned = std::make_unique<SoundRes>();
    SoundRes *res = owned.get();
    if (!ParseCommonResource(element, std::move(owned), mSoundMap))
        return false;
    // Default 100; a volume outside 0..100 fails with the record already registered.
    res->mVolume = element.HasAttribute(L"volume") ? LeadingInt(element.GetAttribute(L"volume")) : 100;
    if (!InRange(res->mVolume, 0, 100))
        return Fail(L"Vesk::ResourceManager::ParseSoundResource : ERROR : Failed to load sound: " + res->mPath +
                    L", modifier volume must be in range [MIN_VOLUME..MAX_VOLUME].");
    return true;
}

bool ResourceManager::ParseMusicResource(XMLElement &element) {
    auto owned = std::make_unique<MusicRes>();
    MusicRes *res = owned.get();
    if (!ParseCommonResource(element, std::move(owned), mMusicMap))
        return false;
    res->mVolume = element.HasAttribute(L"volume") ? LeadingInt(element.GetAttribute(L"volume")) : 100;
    if (!InRange(res->mVolume, 0, 100))
        return Fail(L"Vesk::ResourceManager::ParseMusicResource : ERROR : Failed to load stream: " + res->mPath +
                    L", modifier volume must be in range [MIN_VOLUME..MAX_VOLUME]");
    // forceload keeps AutoLoadStream from reusing a slot that holds the same file.
    res->mForceLoad = element.HasAttribute(L"forceload");
    return true;
}

bool ResourceManager::ParseFontResource(XMLElement &element) {
    auto owned = std::make_unique<FontRes>();
    FontRes *res = owned.get();
    if (!ParseCommonResource(element, std::move(owned), mFontMap))
        return false;
    res->m16Bit = element.HasAttribute(L"16bit");
    if (element.HasAttribute(L"variant"))
        res->mVariant = element.GetAttribute(L"variant");
    // The extension decides in any case, so 'a.TTF' is TrueType and needs a size; other fonts
    // ignore one.
    res->mTrueType = ToLower(GetFileExtension(res->mPath)) == L"ttf";
    if (!res->mTrueType)
        return true;
    if (!element.HasAttribute(L"size"))
        return Fail(L"Vesk::ResourceManager::ParseFontResource : ERROR : FreeType Font needs modifier 'size'.");
    res->mSize = LeadingInt(element.GetAttribute(L"size"));
    if (!InRange(res->mSize, 1, KitTrueText::kMaxPixelHeight))
        return Fail(L"Vesk::ResourceManager::ParseFontResource : ERROR : Free Type Font modifier 'size' out of "
                    L"range.");
    return true;
}

bool ResourceManager::ParseMovieResource(XMLElement &element) {
    auto owned = std::make_unique<MovieRes>();
    MovieRes *res = owned.get();
    if (!ParseCommonResource(element, std::move(owned), mMovieMap))
        return false;
    // preload is passed to the movie's OpenFile at load.
    res->mPreload = element.HasAttribute(L"preload");
    return true;
}

bool ResourceManager::ParseAnimationResource(XMLElement &element) {
    auto owned = std::make_unique<AnimationRes>();
    AnimationRes *res = owned.get();
    // No path here: the id is the prefix plus the id attribute.
    res->mId = mDefaultIdPrefix + element.GetAttribute(L"id");
    res->mResGroup = mCurrentResGroup;
    auto [slot, inserted] = mAnimationMap.try_emplace(res->mId);
    if (!inserted)
        return Fail(L"Vesk::ResourceManager::ParseAnimationResource : ERROR : Resource already defined.");
    slot->second = std::move(owned);
    // Registered and listed before its attributes are checked, so a failing animation stays
    // listed. The two short errors below lack 'ResourceManager' and are not logged.
    mCurrentResList->push_back(res);
    if (!element.HasAttribute(L"imgname"))
        return Fail(L"No imgname specified.");
    res->mImageName = element.GetAttribute(L"imgname");
    if (!element.HasAttribute(L"frames"))
        return Fail(L"No frames specified.");
    if (!ParseFrameList(element.GetAttribute(L"frames"), res->mFrames))
        return Fail(L"Vesk::ResourceManager::ParseAnimationResource : ERROR : Invalid frame list.");
    // 15 frames a second when fps is missing or unreadable.
    double fps = 15;
    if (!StringToDouble(element.GetAttribute(L"fps"), fps))
        fps = 15;
    res->mFps = NarrowToFloat(fps);
    res->mLooped = element.HasAttribute(L"looped");
    res->mRandomStart = element.HasAttribute(L"randomstart");
    return true;
}

bool ResourceManager::ParseAtlasXml(const std::wstring &path, const std::wstring &imageId) {
    std::vector<AtlasCellInfo> cells;
    // What Parse returns is not looked at; whatever cells it filled are used.
    AtlasParser().Parse(path, cells, gBinaryAtlasDescriptions);
    // Cells are registered from the last one; on a repeated id the walk stops and the cells
    // already registered stay.
    for (auto cell = cells.rbegin(); cell != cells.rend(); ++cell) {
        auto [slot, inserted] = mAtlasCellMap.try_emplace(cell->mId);
        if (!inserted)
            return Fail(L"Vesk::ResourceManager::ParseAtlasXml : ERROR : Resource already defined. [ " + cell->mId +
                        L" ]");
        auto res = std::make_unique<AtlasCellRes>();
        res->mId = cell->mId;
        res->mResGroup = mCurrentResGroup;
        // Cells name their image by id, so DeleteAtlasCells finds them when the image's group
        // goes.
        res->mAtlasImageId = imageId;
        res->mX = cell->mX;
        res->mY = cell->mY;
        res->mWidth = cell->mWidth;
        res->mHeight = cell->mHeight;
        res->mPoly = cell->mPoly;
        if (!cell->mCollisionImage.empty())
            ReadCollisionMask(NarrowString(mDefaultPath + cell->mCollisionImage), res->mCollisionMask);
        slot->second = std::move(res);
    }
    return true;
}

bool ResourceManager::ParseSetDefaults(XMLElement &element) {
    if (element.HasAttribute(L"path"))
        mDefaultPath = AsFolder(element.GetAttribute(L"path"));
    if (element.HasAttribute(L"idprefix"))
        mDefaultIdPrefix = RemoveTrailingSlash(element.GetAttribute(L"idprefix"));
    return true;
}

bool ResourceManager::CheckResourceAttributes(XMLElement &element) {
    std::wstring word;
    const std::set<std::wstring> *accepted = AcceptedAttributes(element.GetName(), word);
    if (!accepted)
        return true;
    // Attributes are checked in the order written; the first unknown one fails with the element's
    // word, as in 'Unknown image modifier'.
    for (const std::wstring &name : element.mAttributeOrder)
        if (!accepted->count(name))
            return Fail(L"Vesk::ResourceManager::CheckResourceAttributes : ERROR : Unknown " + word +
                        L" modifier: '" + name + L"'.");
    return true;
}

bool ResourceManager::ParseResources() {
    // Reads one Resources section, returning true at its end tag.
    XMLElement element;
    while (mXMLParser->NextElement(element)) {
        if (element.mType == XMLElement::kTypeEnd)
            return true;
        // Text between entries fails; other element types are passed over.
        if (element.mType == XMLElement::kTypeText)
            return Fail(L"Vesk::ResourceManager::ParseResources : ERROR : Element Not Expected '" +
                        element.GetName() + L"'.");
        if (element.mType != XMLElement::kTypeStart)
            continue;
        // Unknown attributes fail before the entry is parsed.
        if (!CheckResourceAttributes(element))
            return false;
        const std::wstring name = element.GetName();
        bool parsed;
        if (name == L"Image")
            parsed = ParseImageResource(element);
        else if (name == L"Sound")
            parsed = ParseSoundResource(element);
        else if (name == L"Font")
            parsed = ParseFontResource(element);
        else if (name == L"SetDefaults")
            parsed = ParseSetDefaults(element);
        else if (name == L"Music")
            parsed = ParseMusicResource(element);
        else if (name == L"Movie")
            parsed = ParseMovieResource(element);
        else if (name == L"Animation")
            parsed = ParseAnimationResource(element);
        else
            return Fail(L"Vesk::ResourceManager::ParseResources : ERROR : Invalid Section '" + name + L"'.");
        if (!parsed)
            return false;
        // Entries carry everything in attributes: the end tag must follow at once.
        if (!mXMLParser->NextElement(element) || element.mType != XMLElement::kTypeEnd)
            return Fail(name == L"Animation" ? std::wstring(L"Unexpected element found.")
                                             : L"Vesk::ResourceManager::ParseResources : ERROR : Unexpected "
                                               L"element found '" + name + L"'.");
    }
    // The input ended before the section's end tag.
    return false;
}

bool ResourceManager::DoLoadImage(ImageRes *res) {
    ImageCache *cache = gMediaServices ? gMediaServices->GetImageCache() : nullptr;
    SharedItemRef<EngineImage> handle;
    bool created = false;
    if (cache) {
        // The flag is set only around the cache call, so later pictures are not affected.
        gNextImageIs16Bit = res->m16Bit;
        // created tells whether the cache opened the picture now; a picture it held already is
        // shared.
        cache->GetItem(handle, res->mPath, res->mVariant, &created, res->mAutoFindAlpha);
        gNextImageIs16Bit = false;
    }
    EngineImage *image = handle.Get();
    if (!image)
        return Fail(L"Failed to load image: " + res->mPath);
    // Alpha images apply only to a picture made now, as the transforms below do.
    if (created && !res->mAlphaImage.empty() && !LoadAlphaImage(image, res))
        return false;
    if (created && !res->mAlphaGridImage.empty() && !LoadAlphaGridImage(image, res))
        return false;
    // These settings go on whether or not the picture was made now, so records sharing one picture
    // overwrite each other's here.
    image->SetPurgeBits(res->mPurgeBits);
    if (res->mAnimInfo.mAnimType != AnimInfo::kNone)
        image->SetAnimInfo(res->mAnimInfo);
    image->SetNumRows(res->mRows);
    image->SetNumCols(res->mCols);
    image->SetNumCels(res->mNumCels);
    if (res->mNoBlend)
        image->SetNoBlend(true);
    if (res->mWrapMode != 0)
        image->SetWrapMode(res->mWrapMode);
    int width = image->GetWidth(), height = image->GetHeight();
    // A 100 × 50 picture turned 90 degrees is 50 wide, so scalex '200px' gives 4. A picture from
    // the cache is already turned, so its own sides are used.
    if (created && (res->mRotation == 90 || res->mRotation == 270))
        std::swap(width, height);  // scales apply after the rotation
    float scaleX = 1, scaleY = 1;
    // Scales are read before any change, so a bad one fails with the picture untouched.
    if (!ReadScale(res, res->mScaleX, width, true, scaleX) || !ReadScale(res, res->mScaleY, height, false, scaleY))
        return false;
    // The cache shares the picture: an image found there already carries these changes.
    if (created) {
        // The order is colour, rotation, mirrors, hue, then scale.
        if (res->mColorize.mRed != -1)
            ImageManager::ColorizeImage(res->mColorize, image);
        if (res->mRotation != 0)
            ImageManager::RotateImage(image, res->mRotation);
        if (res->mMirrorX)
            ImageManager::MirrorImage(image);
        if (res->mMirrorY)
            ImageManager::FlipImage(image);
        if (res->mHue != 0)
            ImageManager::ShiftHue(image, res->mHue);
        if (scaleX != 1 || scaleY != 1)
            ImageManager::ScaleImage(image, scaleX, scaleY);
    }
    // The handle is stored last, so a failure above leaves the record unloaded for a later try.
    res->mImage = handle;
    OnResourceLoaded(res);
    return true;
}

bool ResourceManager::DoLoadSound(SoundRes *res) {
    SoundManager *sounds = gMediaServices ? gMediaServices->GetSoundManager() : nullptr;
    // Without a manager the id is -1, and any id outside the sample range fails.
    const int id = sounds ? sounds->FindSample(res->mPath, res->mVolume) : -1;
    if (!InRange(id, 0, SoundManager::kMaxSamples - 1))
        return Fail(L"Failed to load sound: " + res->mPath);
    res->mSoundId = id;
    OnResourceLoaded(res);
    return true;
}

bool ResourceManager::DoLoadMusic(MusicRes *res) {
    MusicManager *music = gMediaServices ? gMediaServices->GetMusicManager() : nullptr;
    const int id = music ? music->AutoLoadStream(res->mPath, res->mForceLoad) : -1;
    if (!InRange(id, 0, MusicManager::kMaxStreams - 1))
        return Fail(L"Failed to load stream: " + res->mPath);
    // The manifest volume replaces the stream's loaded volume; two records of one file share a
    // stream, and the later volume wins.
    music->SetStreamVolume(id, res->mVolume);
    res->mStreamId = id;
    OnResourceLoaded(res);
    return true;
}

bool ResourceManager::DoLoadFont(FontRes *res) {
    FontCache *cache = gMediaServices ? gMediaServices->GetFontCache() : nullptr;
    SharedItemRef<EngineFont> handle;
    // A TrueType font opens even without its file (its face then draws nothing), so the file is looked for.
    if (cache && (!res->mTrueType || KitMiscTools::fileExists(NarrowString(res->mPath)))) {
        gNextImageIs16Bit = res->m16Bit;
        // Only TrueType fonts get a size; the others get 0.
        cache->GetItem(handle, res->mPath, res->mVariant, res->mTrueType ? res->mSize : 0, nullptr);
        gNextImageIs16Bit = false;
    }
    // The cache keeps a font that did not open; it has no face then.
    EngineFont *font = handle.Get();
    if (!font || !font->GetTextFace())
        return Fail(L"Failed to load font: " + res->mPath);
    res->mFont = handle;
    OnResourceLoaded(res);
    return true;
}

bool ResourceManager::DoLoadMovie(MovieRes *res) {
    auto movie = std::make_unique<EngineMovie>();
    // The record owns the movie only once it has opened.
    if (!movie->OpenFile(res->mPath, res->mPreload, std::wstring(), false))
        return Fail(L"Vesk::ResourceManager::DoLoadMovie : ERROR : Failed to load Movie: " + res->mPath);
    res->mMovie = std::move(movie);
    OnResourceLoaded(res);
    return true;
}

// An empty group means every record; group names compare ignoring A to Z case.
void ResourceManager::DeleteMap(ResMap &map, const std::wstring &group) {
    // Atlas cells stay: they are made only while the manifest is read, and the image may be loaded again.
    for (auto &[id, res] : map)
        if (group.empty() || SameGroup(res->mResGroup, group))
            res->DeleteResource();
}

bool ResourceManager::Fail(const std::wstring &text) {
    // The first failure wins: later ones return false and leave the text as it is.
    if (mHasFailed)
        return false;
    mHasFailed = true;
    mErrorText = text;
    if (mXMLParser) {
        if (mXMLParser->GetCurrentLineNum() > 0)
            mErrorText += L" On Line " + std::to_wstring(mXMLParser->GetCurrentLineNum());
        if (!mXMLParser->GetFileName().empty())
            mErrorText += L" in File '" + mXMLParser->GetFileName() + L"'.";
    }
    // Only messages naming ResourceManager are logged, so 'Failed to load image: ...' is not.
    if (mErrorText.find(L"ResourceManager") != std::wstring::npos)
        KitLog::writeLine(NarrowString(mErrorText));
    // Always false, so callers can return Fail(...) directly.
    return false;
}

bool ResourceManager::ParseManifest(std::unique_ptr<XMLParser> parser) {
    // The raw pointer lives only for this call and is cleared before the parser goes, so a Fail
    // afterwards adds no line or file.
    mXMLParser = parser.get();
    bool parsed = false;
    XMLElement element;
    while (true) {
        if (mXMLParser->HasFailed()) {
            Fail(L"Vesk::ResourceManager::ParseResourceFile : ERROR : Expecting ResourceManifest tag.");
            break;
        }
        if (!mXMLParser->NextElement(element)) {
            Fail(L"Vesk::ResourceManager::ParseResourcesFile : ERROR : " + mXMLParser->GetErrorText());
            break;
        }
        // Anything before the first start element is passed over; that element must be
        // ResourceManifest, and nothing after its section is read.
        if (element.mType != XMLElement::kTypeStart)
            continue;
        if (element.GetName() == L"ResourceManifest")
            parsed = DoParseResources();
        else
            Fail(L"Vesk::ResourceManager::ParseResourceFile : ERROR : Expecting ResourceManifest tag.");
        break;
    }
    mXMLParser = nullptr;
    return parsed;
}

bool ResourceManager::DoParseResources() {
    XMLElement element;
    // Reads to the end of the input; each Resources section goes to the group its id names, or to
    // the forced group.
    while (!mXMLParser->HasFailed() && mXMLParser->NextElement(element)) {
        if (element.mType == XMLElement::kTypeStart) {
            if (element.GetName() != L"Resources") {
                Fail(L"Vesk::ResourceManager::DoParseResources : ERROR : Invalid Section '" + element.GetName() +
                     L"'.");
                break;
            }
            // A section naming a group that is already known adds to its records.
            const std::wstring group = mForcedGroup.empty() ? element.GetAttribute(L"id") : mForcedGroup;
            if (group.empty()) {
                Fail(L"Vesk::ResourceManager::DoParseResources : ERROR : No id specified.");
                break;
            }
            SetCurrentGroup(group);
            if (!ParseResources())
                break;
        } else if (element.mType == XMLElement::kTypeText) {
            Fail(L"Vesk::ResourceManager::DoParseResources : ERROR : Element Not Expected '" + element.GetName() +
                 L"'.");
            break;
        }
    }
    // A parser error ends the read and is recorded unless an earlier failure was.
    if (mXMLParser->HasFailed())
        Fail(L"Vesk::ResourceManager::DoParseResources : ERROR : " + mXMLParser->GetErrorText());
    return !mHasFailed;
}

void ResourceManager::ParsePolygon(const std::wstring &text, Polygon &out) {
    // Comma-separated numbers are read by atof, paired into points and appended to out:
    // '0,0,10,0,10,5' gives three points.
    std::vector<float> numbers;
    size_t start = 0;
    while (true) {
        const size_t comma = text.find(L',', start);
        numbers.push_back(NarrowToFloat(std::atof(NarrowString(text.substr(start, comma - start)).c_str())));
        if (comma == std::wstring::npos)
            break;
        start = comma + 1;
    }
    // An odd count shows a message box, and the unpaired last number is dropped.
    if (numbers.size() % 2 != 0)
        KitMiscTools::messageBox("ee", "Dizainer Poc!!!Proverb Colisii");
    for (size_t i = 0; i + 1 < numbers.size(); i += 2)
        out.emplace_back(numbers[i], numbers[i + 1]);
}

bool ResourceManager::ReadCollisionMask(const std::string &path, CollisionMask &mask) {
    std::string contents;
    // Mask failures are logged but not passed to Fail, so the manifest still reads; the mask stays
    // as it was when the file is missing and is empty when the file is damaged.
    if (!KitResource::loadResource(path, contents)) {
        KitLog::write("Vesk::ResourceManager: collision mask %s not found", path.c_str());
        return false;
    }
    if (!ParseCollisionMask(reinterpret_cast<const unsigned char *>(contents.data()), contents.size(), mask)) {
        KitLog::write("Vesk::ResourceManager: collision mask %s is damaged; no mask", path.c_str());
        return false;
    }
    return true;
}

bool ResourceManager::ReadScale(const ImageRes *res, const std::wstring &text, int side, bool isX, float &scale) {
    // Empty text means no scaling.
    scale = 1;
    if (text.empty())
        return true;
    bool read = true;
    // '%' wins over 'px' when both appear.
    const size_t percent = text.find(L'%'), pixels = text.find(L"px");
    if (percent != std::wstring::npos) {
        // '50%' gives 0.5, while '0.5%' reads 0 and fails.
        const int number = LeadingInt(text.substr(0, percent));
        read = number > 0;
        scale = float(number) / 100;
    } else if (pixels != std::wstring::npos) {
        // '200px' on a side of 50 gives 4.
        const int number = LeadingInt(text.substr(0, pixels));
        read = number > 0 && side > 0;
        scale = read ? float(number) / float(side) : 0;
    } else {
        // A plain number such as '1.5' is read as the factor.
        read = std::swscanf(text.c_str(), L"%f", &scale) == 1;
    }
    // The scaled picture must still have pixels, and no more than the kit can hold.
    const float scaled = float(side) * scale;
    // The negated tests also refuse NaN: side 3 with '10%' scales to 0.3 and fails, as does any
    // side beyond KitImage::kMaxSide after scaling.
    if (!read || !(scale > 0) || !(scaled >= 1) || !(scaled <= float(KitImage::kMaxSide)))
        return Fail(std::wstring(L"Vesk::ResourceManager::DoLoadImage : ERROR : Scale ") + (isX ? L"X" : L"Y") +
                    L" out of range: " + res->mId);
    return true;
}

bool ResourceManager::LoadAlphaImage(EngineImage *image, ImageRes *res) {
    // The helper picture is freed on return.
    std::unique_ptr<EngineImage> alpha(ImageManager::CreateImage(res->mAlphaImage, true));
    uint32_t *alphaBits = alpha ? alpha->GetBits() : nullptr;
    uint32_t *bits = image->GetBits();
    if (!alphaBits || !bits)
        return Fail(L"Failed to load alpha image: " + res->mAlphaImage);
    if (alpha->GetWidth() != image->GetWidth() || alpha->GetHeight() != image->GetHeight())
        return Fail(L"Vesk::ResourceManager::LoadAlphaImage : ERROR : AlphaImage size mismatch between " +
                    res->mPath + L" and " + res->mAlphaImage);
    // The low 8 bits of each helper pixel become the top 8 bits of the picture's pixel, and the
    // other 24 bits are kept.
    for (size_t i = 0; i < size_t(image->GetWidth()) * size_t(image->GetHeight()); ++i)
        bits[i] = (bits[i] & 0xFFFFFFu) | (alphaBits[i] & 0xFFu) << 24;
    // The picture is told its pixels changed.
    image->BitsChanged();
    return true;
}

bool ResourceManager::LoadAlphaGridImage(EngineImage *image, ImageRes *res) {
    std::unique_ptr<EngineImage> grid(ImageManager::CreateImage(res->mAlphaGridImage, true));
    uint32_t *gridBits = grid ? grid->GetBits() : nullptr;
    uint32_t *bits = image->GetBits();
    if (!gridBits || !bits)
        return Fail(L"Failed to load AlphaGridImage: " + res->mAlphaGridImage);
    // A 300 × 200 sheet of 3 columns and 2 rows wants a 100 × 100 grid; integer division drops any
    // remainder, whose pixels stay as they are.
    const int width = image->GetWidth(), celWidth = width / res->mCols, celHeight = image->GetHeight() / res->mRows;
    if (grid->GetWidth() != celWidth || grid->GetHeight() != celHeight)
        return Fail(L"Vesk::ResourceManager::LoadAlphaGridImage : ERROR : AlphaGridImage size mismatch between " +
                    res->mPath + L" and " + res->mAlphaGridImage);
    for (int row = 0; row < res->mRows; ++row)
        for (int col = 0; col < res->mCols; ++col)
            for (int y = 0; y < celHeight; ++y)
                for (int x = 0; x < celWidth; ++x) {
                    // Row and column pick the cel, and y and x the pixel in it, which takes the
                    // grid's alpha from the same place.
                    uint32_t &pixel = bits[size_t(row * celHeight + y) * size_t(width) + size_t(col * celWidth + x)];
                    pixel = (pixel & 0xFFFFFFu) | (gridBits[size_t(y) * size_t(celWidth) + size_t(x)] & 0xFFu) << 24;
                }
    image->BitsChanged();
    return true;
}

void ResourceManager::DeleteAtlasCells(const std::wstring &imageId) {
    // Removes every cell registered under the image id.
    std::erase_if(mAtlasCellMap, [&](const auto &entry) {
        return static_cast<const AtlasCellRes *>(entry.second.get())->mAtlasImageId == imageId;
    });
}

ResourceManager::ResMap &ResourceManager::MapOf(int type) {
    // Any type not listed here, images included, maps to the image map.
    switch (type) {
    case kSound:
        return mSoundMap;
    case kMusic:
        return mMusicMap;
    case kFont:
        return mFontMap;
    case kMovie:
        return mMovieMap;
    case kAnimation:
        return mAnimationMap;
    case kAtlasCell:
        return mAtlasCellMap;
    default:
        return mImageMap;
    }
}

std::vector<std::wstring> ResourceManager::PicturesOfFolders(const std::wstring &root,
                                                             const std::vector<std::wstring> &folders) {
    std::vector<std::wstring> paths;
    for (const std::wstring &folder : folders) {
        // Each folder is named as LoadFolder names its group, with `root` in place of the root
        // folder: root 'data' and folder 'menu/' give 'data/menu'.
        const std::wstring group = AsFolder(root) + RemoveTrailingSlash(folder);
        for (std::wstring &path : PicturesOf(group, group + L"/resources.xml", true))
            paths.push_back(std::move(path));
    }
    return paths;
}

std::vector<std::wstring> ResourceManager::PicturesOfManifest(const std::wstring &path, const std::wstring &group) {
    // The group is the one the manifest's section names; it is not forced.
    return PicturesOf(group, path, false);
}

std::vector<std::wstring> ResourceManager::PicturesOfImages(const std::vector<std::wstring> &ids) {
    // Unknown ids are skipped.
    std::vector<const BaseRes *> records;
    for (const std::wstring &id : ids)
        if (const ImageRes *res = GetImageRes(id))
            records.push_back(res);
    return PicturesToOpen(records);
}

std::vector<std::wstring> ResourceManager::PicturesOfGroup(const std::wstring &group) {
    const auto found = mGroups.find(group);
    if (found == mGroups.end())
        return {};
    // An unknown group gives nothing.
    return PicturesToOpen(std::vector<const BaseRes *>(found->second.begin(), found->second.end()));
}

std::vector<std::wstring> ResourceManager::FontsToOpen() const {
    std::vector<std::wstring> ids;
    for (const auto &entry : mFontMap) {
        const auto *res = static_cast<const FontRes *>(entry.second.get());
        // Ids, in map order, of the fonts declared, not program-filled and not loaded.
        if (!res->mFromProgram && !res->mFont.Get())
            ids.push_back(entry.first);
    }
    return ids;
}

std::vector<std::wstring> ResourceManager::PicturesToOpen() {
    // Lists the current group's pictures.
    if (!mCurrentResList)
        return {};
    return PicturesToOpen(std::vector<const BaseRes *>(mCurrentResList->begin(), mCurrentResList->end()));
}

std::vector<std::wstring> ResourceManager::PicturesToOpen(const std::vector<const BaseRes *> &records) {
    std::vector<std::wstring> paths;
    ImageCache *cache = gMediaServices ? gMediaServices->GetImageCache() : nullptr;
    // Without an image cache nothing is listed.
    if (!cache)
        return paths;
    // The cache entries the loading will make: only the first record of each opens its file.
    std::set<std::pair<std::wstring, std::wstring>> entries;
    for (const BaseRes *res : records) {
        // Paths beginning with "!" name pictures the program fills.
        if (res->mType != kImage || res->mFromProgram || (!res->mPath.empty() && res->mPath[0] == L'!'))
            continue;
        const auto *image = static_cast<const ImageRes *>(res);
        // Path and variant are compared ignoring case, so a second record of 'a.png' adds nothing;
        // a picture the cache holds already is left out too.
        if (!image->mImage.Get() && entries.emplace(ToUpper(res->mPath), ToUpper(image->mVariant)).second &&
            !cache->HasEntry(res->mPath, image->mVariant))
            paths.push_back(res->mPath);
    }
    return paths;
}

std::vector<std::wstring> ResourceManager::PicturesOf(const std::wstring &group, const std::wstring &manifest,
                                                      bool folder) {
    ResourceManager apart;
    ResourceManager *reader = this;
    // A group this manager knows is listed from its own records; otherwise the manifest is read
    // into a manager of its own with the same language, dropped on return.
    if (!mGroups.count(group)) {
        reader = &apart;
        apart.mLanguage = mLanguage;
        apart.mLanguagePrefix = mLanguagePrefix;
        if (folder) {
            // Folder mode forces the group and default folder as LoadResourcesFile does.
            apart.mForcedGroup = group;
            apart.mDefaultPath = group + L"/";
        }
        // The log is muted on this thread, so a missing or bad manifest writes nothing.
        KitLog::muteThread();
        apart.ParseResourcesFile(manifest);
        KitLog::unmuteThread();
    }
    const auto found = reader->mGroups.find(group);
    if (found == reader->mGroups.end())
        return {};
    ResList *const current = reader->mCurrentResList;
    // The current list is switched for the call and put back; the load cursor is not touched.
    reader->mCurrentResList = &found->second;
    std::vector<std::wstring> paths = reader->PicturesToOpen();
    reader->mCurrentResList = current;
    return paths;
}

void ResourceManager::ResetError() {
    mErrorText.clear();
    mHasFailed = false;
}

}  // namespace Vesk
