/*
 * Holds a picture in up to three forms: the file bytes (the picture plus an optional mask), a
 * decoded array of 0xAARRGGBB pixels, and a kit graphic that owns the textures. OpenFile reads the
 * bytes, or takes a picture decoded ahead, has the graphic decode them in mode 1 to learn the
 * size, then drops the bytes. GetGraphic later uploads the pixels when they exist or have changed,
 * and otherwise rebuilds the textures in mode 2. GetBits decodes on demand, reading the files
 * again when needed, and turns the mask's low byte into alpha. mPurgeBits decides whether pixels
 * and bytes are freed once textures exist. Mask candidates are found through a cached listing of
 * the picture's folder.
 */
#include "media/EngineImage.h"

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <iterator>
#include <map>
#include <mutex>

#include "core/Strings.h"
#include "kit/KitGraphic.h"
#include "kit/KitImage.h"
#include "kit/KitLog.h"
#include "kit/KitMiscTools.h"
#include "kit/KitResource.h"
#include "media/Graphics.h"
#include "media/ImagePredecoder.h"

namespace Vesk {

// Read only by the constructor, so the value in effect when an image is made is the one it keeps.
bool gNextImageIs16Bit = false;

namespace {

// ReadPictureFile tries these in this order after the bare path, and the mask candidates follow
// the same order.
const wchar_t *const kExtensions[] = {L".png", L".gif", L".jpg", L".tga", L".bmp", L".jpf", L".jp2", L".j2k"};

// The names that the folder holds, in any case, in the order given. Pictures load a scene's folders at a time
// and few have a mask: each folder's names are kept, under its full path, and listed again once its entries
// change. A folder changed in the second before its listing is listed every time, as a change within the file
// system's clock tick would not show in its time.
std::vector<std::wstring> NamesInFolder(const std::string &folder, const std::vector<std::wstring> &names) {
    namespace fs = std::filesystem;
    struct Listing {
        fs::file_time_type mChanged, mListedAt;
        std::vector<std::string> mNames;  // lower case, sorted
    };
    static std::mutex lock;
    static std::map<std::string, Listing> listings;
    std::error_code error;
    const std::string resolved = KitResource::resolvePath(folder);
    // Listings are keyed by the absolute path of the resolved folder, or of the folder as given
    // when resolution returns nothing.
    const std::string where = fs::absolute(resolved.empty() ? folder : resolved, error).string();
    const fs::file_time_type changed = error ? fs::file_time_type() : fs::last_write_time(where, error);
    const std::lock_guard<std::mutex> guard(lock);
    // After any filesystem error the cache is not consulted, and the fresh listing is used once
    // without being stored.
    auto found = error ? listings.end() : listings.find(where);
    Listing fresh;
    const Listing *listing = found == listings.end() ? nullptr : &found->second;
    // Example: a folder changed at t and listed at t+0.4s is listed again on the next call. One
    // listed at t+2s is reused until its change time moves.
    if (!listing || listing->mChanged != changed || listing->mListedAt - changed < std::chrono::seconds(1)) {
        std::vector<std::string> files, folders;
        // When the folder cannot be listed, no names are returned, so no mask is found.
        if (!KitMiscTools::listFolder(folder, files, folders))
            return {};
        fresh = {changed, fs::file_time_type::clock::now(), {}};
        for (const std::string &file : files)
            fresh.mNames.push_back(ToLower(file));
        // Sorted lower-case names let the binary_search below match regardless of case.
        std::sort(fresh.mNames.begin(), fresh.mNames.end());
        listing = error ? &fresh : &(listings[where] = std::move(fresh));
    }
    std::vector<std::wstring> held;
    for (const std::wstring &name : names)
        if (std::binary_search(listing->mNames.begin(), listing->mNames.end(), ToLower(NarrowString(name))))
            held.push_back(name);
    return held;
}

}  // namespace

EngineImage::EngineImage() : mGraphic(KitGraphic::createGraphicForRenderer()), m16Bit(gNextImageIs16Bit) {}

EngineImage::~EngineImage() { Graphics::TargetDeleted(this); }

// The pixels are dropped, so until Clear or SetBits gives new ones the upload in GetGraphic finds
// nothing.
void EngineImage::Create(int width, int height) {
    mBits.clear();
    mWidth = width;
    mHeight = height;
    BitsChanged();
}

void EngineImage::Clear() {
    // GetBits runs first, so an image opened from a file takes the file's size before it is
    // cleared. The size bound keeps the allocation below.
    GetBits();
    if (mWidth <= 0 || mHeight <= 0 || mWidth > KitImage::kMaxSide || mHeight > KitImage::kMaxSide) {
        KitLog::write("EngineImage: no pixels for a %dx%d image", mWidth, mHeight);
        return;
    }
    // Every pixel becomes 0, which is transparent black.
    mBits.assign(size_t(mWidth) * mHeight, 0);
    BitsChanged();
}

int EngineImage::GetWidth() { return mWidth; }

int EngineImage::GetHeight() { return mHeight; }

int EngineImage::GetNumRows() { return mNumRows; }

int EngineImage::GetNumCols() { return mNumCols; }

int EngineImage::GetNumCels() { return mNumCels; }

KitGraphic *EngineImage::GetGraphic() {
    // Pixels take priority. An image that was opened from a file and has no pixels and no valid
    // texture falls through to mode 2, which builds its textures from the files.
    if (mBitsChanged || (!mTextureValid && !mBits.empty())) {
        mTextureValid = UploadBits();
        mBitsChanged = false;
    }
    if (mLoadedFromFile && !mTextureValid)
        mTextureValid = CreateGraphic(2);
    return mGraphic.get();
}

// Tests the same conditions GetGraphic acts on, without touching the graphic.
bool EngineImage::TextureMissing() const {
    return mBitsChanged || (!mTextureValid && (!mBits.empty() || mLoadedFromFile));
}

bool EngineImage::OpenFile(const std::string &path, bool withMask) { return OpenFile(WidenString(path), withMask); }

bool EngineImage::OpenFile(const std::wstring &path, bool withMask) {
    std::wstring found;
    KitImage picture;
    ImagePredecoder *predecoder = ImagePredecoder::Current();
    const bool decoded = predecoder && predecoder->Take(path, found, picture);
    // The picture file is read only when the predecoder has nothing for this path.
    if (!decoded && !ReadPictureFile(path, found, mFile))
        return false;
    mFilePath = found;
    // A picture decoded ahead has no mask beside it (the predecoder leaves those here, where the mask is merged
    // while the picture decodes).
    if (decoded)
        mMask = FileData();
    else if (withMask)
        LoadMask(mFilePath);
    // Mode 1 decodes the bytes and learns the size, which is read back just below.
    mLoadedFromFile = decoded ? mGraphic->loadDecoded(picture, true, 1) : CreateGraphic(1);
    if (mLoadedFromFile) {
        // Once drawn, the picture's pixels live in its texture alone: a lost one is read from the files again.
        mGraphic->setSourceFiles(NarrowString(mFilePath), mMask.mBytes ? NarrowString(mMaskPath) : std::string());
        mGraphic->setTextureQuality(true);
        mWidth = int(mGraphic->getWidth());
        mHeight = int(mGraphic->getHeight());
        // The graphic holds the pixels and knows the files: the bytes would only wait here for nothing.
        FreeFiles();
    }
    return mLoadedFromFile;
}

// Integer division: 100 pixels in 3 columns gives 33 each.
int EngineImage::GetCelWidth() { return mNumCols > 0 ? mWidth / mNumCols : 0; }

int EngineImage::GetCelHeight() { return mNumRows > 0 ? mHeight / mNumRows : 0; }

Rect EngineImage::GetCelRect(int cel) {
    // Wraps into 0..cels-1: with 5 cels, -1 becomes 4. With 2 columns that is column 0, row 2.
    cel %= std::max(1, mNumCels);
    if (cel < 0)
        cel += std::max(1, mNumCels);
    return GetCelRect(cel % mNumCols, cel / mNumCols);
}

Rect EngineImage::GetCelRect(int col, int row) {
    // Only too-large values wrap; a negative column or row is kept as given.
    if (col >= mNumCols)
        col %= mNumCols;
    if (row >= mNumRows)
        row %= mNumRows;
    const int celWidth = GetCelWidth(), celHeight = GetCelHeight();
    return Rect(col * celWidth, row * celHeight, celWidth, celHeight);
}

int EngineImage::GetAnimCel(int timeMs) { return mAnimInfo.GetPerFrameCel(timeMs); }

Rect EngineImage::GetAnimCelRect(int timeMs) {
    // Cel numbers come from the resource's frame map: one past the grid would show nothing.
    int cel = GetAnimCel(timeMs) % std::max(1, mNumCels);
    if (cel < 0)
        cel += std::max(1, mNumCels);
    const int celWidth = GetCelWidth(), celHeight = GetCelHeight();
    // A single column is read as a vertical strip and anything wider as a horizontal one. With
    // cels 64 high, cel 2 starts at y 128.
    if (mNumCols < 2)
        return Rect(0, cel * celHeight, mWidth, celHeight);
    return Rect(cel * celWidth, 0, celWidth, mHeight);
}

uint32_t *EngineImage::GetBits() {
    if (mBits.empty()) {
        std::vector<uint32_t> picture, mask;
        int width = 0, height = 0, maskWidth = 0, maskHeight = 0;
        // The bytes are taken from memory, or read from the file again when they have been freed.
        const bool havePicture = DecodeFile(mFilePath, mFile, picture, width, height);
        const bool haveMask = DecodeFile(mMaskPath, mMask, mask, maskWidth, maskHeight);
        if (havePicture && haveMask) {
            if (width == maskWidth && height == maskHeight) {
                for (size_t i = 0; i < picture.size(); ++i)
                    picture[i] = (picture[i] & 0xFFFFFFu) | (mask[i] & 0xFFu) << 24;
                mBits = std::move(picture);
            } else {
                KitLog::write("EngineImage: the mask %s (%dx%d) does not fit the picture %s (%dx%d)",
                            NarrowString(mMaskPath).c_str(), maskWidth, maskHeight, NarrowString(mFilePath).c_str(),
                            width, height);
            }
        } else if (havePicture) {
            mBits = std::move(picture);
        } else if (haveMask) {
            // A mask alone yields white pixels carrying its alpha.
            for (uint32_t &pixel : mask)
                pixel = 0xFFFFFFu | (pixel & 0xFFu) << 24;
            mBits = std::move(mask);
            width = maskWidth;
            height = maskHeight;
        }
        // A decode failure or a mask of another size leaves no pixels, so the result is null.
        if (mBits.empty())
            return nullptr;
        mWidth = width;
        mHeight = height;
        BitsChanged();
    }
    // Pixels handed out are kept from then on, so an upload no longer frees them.
    mPurgeBits = false;
    return mBits.data();
}

void EngineImage::SetBits(const uint32_t *bits, int width, int height) {
    // Given back its own non-empty buffer, it copies nothing and flags nothing. Edits made in
    // place are flagged with BitsChanged.
    if (bits != mBits.data() || mBits.empty()) {
        if (!bits || width <= 0 || height <= 0 || width > KitImage::kMaxSide || height > KitImage::kMaxSide) {
            KitLog::write("EngineImage: no pixels taken for a %dx%d image", width, height);
            return;
        }
        mBits.assign(bits, bits + size_t(width) * height);
        mWidth = width;
        mHeight = height;
        BitsChanged();
    }
    // The pixels are now the source, so the file bytes are let go.
    FreeFiles();
}

void EngineImage::SetPurgeBits(bool purge) {
    mPurgeBits = purge;
    // Kept pixels outlive the files: the bytes let go when the picture was opened are read again.
    if (!purge && mLoadedFromFile && mBits.empty() && !mFile.mBytes) {
        ReadFile(mFilePath, mFile);
        if (!mMaskPath.empty())
            ReadFile(mMaskPath, mMask);
    }
}

void EngineImage::BitsChanged() { mBitsChanged = true; }

void EngineImage::SetWrapMode(int mode) {
    // Only 0 to 2 are accepted, matching the three wrap kinds; other values change nothing.
    if (mode < 0 || mode > 2)
        return;
    mWrapMode = mode;
    mGraphic->setTextureWrap(mode);
}

int EngineImage::GetWrapMode() { return mWrapMode; }

bool EngineImage::GetNoBlend() { return mNoBlend; }

void EngineImage::SetNoBlend(bool noBlend) { mNoBlend = noBlend; }

void EngineImage::SetNumRows(int rows) {
    // Rows are held against the height and columns against the width: 100 rows do not fit a
    // picture 64 pixels high.
    if (GridFits(rows, mHeight, mNumRows, "rows"))
        mNumRows = rows;
}

void EngineImage::SetNumCols(int cols) {
    if (GridFits(cols, mWidth, mNumCols, "columns"))
        mNumCols = cols;
}

void EngineImage::SetNumCels(int cels) {
    if (GridFits(cels, mNumRows * mNumCols, mNumCels, "cels"))
        mNumCels = cels;
}

void EngineImage::SetAnimInfo(const AnimInfo &info) { mAnimInfo = info; }

AnimInfo EngineImage::GetAnimInfo() { return mAnimInfo; }

bool EngineImage::CreateGraphic(int mode) {
    const std::string path = NarrowString(mFilePath), maskPath = NarrowString(mMaskPath);
    const bool trueColor = !m16Bit;
    bool loaded;
    // With its bytes gone, the graphic is handed no data and builds from what it already holds.
    if (mode != 1 && mLoadedFromFile) {
        // Decoded when opened, its file bytes gone since: the texture is made from what the graphic holds.
        loaded = mGraphic->loadImageMemory(path.c_str(), nullptr, 0, trueColor, true, 1, mode, 0);
    } else if (mFile.mBytes && !path.empty()) {
        if (mMask.mBytes && !maskPath.empty())
            loaded = mGraphic->loadImageMemoryWithMask(path.c_str(), mFile.mBytes.get(), mFile.mSize,
                                                       maskPath.c_str(), mMask.mBytes.get(), mMask.mSize, trueColor,
                                                       1, mode, 0);
        else
            loaded = mGraphic->loadImageMemory(path.c_str(), mFile.mBytes.get(), mFile.mSize, trueColor, true, 1,
                                               mode, 0);
    } else if (mMask.mBytes && !maskPath.empty()) {
        loaded = mGraphic->loadImageMemory(maskPath.c_str(), mMask.mBytes.get(), mMask.mSize, trueColor, false, 1,
                                           mode, 0);
    } else {
        return false;
    }
    // Only a texture-making pass frees anything. Mode 1 keeps the bytes it decoded.
    if (loaded && mode != 1 && mPurgeBits)
        Release();
    return loaded;
}

bool EngineImage::UploadBits() {
    if (mBits.empty())
        return false;
    if (!mGraphic->createFromPixels(mBits.data(), mWidth, mHeight, !m16Bit, true, 1, 0))
        return false;
    mTextureValid = true;
    // After a purge mBits is empty while the texture is valid, so GetGraphic does not upload
    // again.
    if (mPurgeBits)
        Release();
    return true;
}

bool EngineImage::LoadMask(const std::string &path) { return LoadMask(WidenString(path)); }

bool EngineImage::LoadMask(const std::wstring &path) {
    // The mask is cleared before the search, so a miss leaves none. The first readable candidate
    // wins.
    mMask = FileData();
    for (const std::wstring &file : MaskFiles(path))
        if (ReadFile(file, mMask)) {
            mMaskPath = file;
            return true;
        }
    return false;
}

std::vector<std::wstring> EngineImage::MaskFiles(const std::wstring &path) {
    const size_t slash = path.find_last_of(L"/\\");
    // The folder keeps its trailing separator, and either "/" or "\" counts as one.
    const std::wstring folder = slash == std::wstring::npos ? std::wstring() : path.substr(0, slash + 1);
    std::wstring name = path.substr(folder.size());
    const size_t dot = name.rfind(L'.');
    if (dot != std::wstring::npos)
        name.erase(dot);
    // The folder's names rather than sixteen lookups that mostly fail: few pictures have a mask.
    std::vector<std::wstring> candidates;
    for (const std::wstring &candidate : {L"_" + name, name + L"_"})
        for (const wchar_t *extension : kExtensions)
            candidates.push_back(candidate + extension);
    // With no folder in the path, the current one is listed and the names get no prefix.
    std::vector<std::wstring> files = NamesInFolder(folder.empty() ? "." : NarrowString(folder), candidates);
    for (std::wstring &file : files)
        file.insert(0, folder);
    return files;
}

void EngineImage::Release() {
    mBits.clear();
    mBits.shrink_to_fit();
    FreeFiles();
    // Clearing the flag stops any later upload or texture pass from freeing again.
    mPurgeBits = false;
}

bool EngineImage::ReadPictureFile(const std::wstring &path, std::wstring &found, FileData &file) {
    found = path;
    bool read = ReadFile(found, file);
    // When nothing is read, found holds the last name tried.
    for (size_t i = 0; !read && i < std::size(kExtensions); ++i) {
        found = path + kExtensions[i];
        read = ReadFile(found, file);
    }
    return read;
}

bool EngineImage::GridFits(int count, int limit, int current, const char *what) {
    // A picture not made yet has no size to hold the grid against.
    if (count >= 1 && (limit <= 0 || count <= limit))
        return true;
    KitLog::write("EngineImage: %d %s do not fit %s; keeping %d", count, what, NarrowString(mFilePath).c_str(),
                current);
    return false;
}

bool EngineImage::ReadFile(const std::wstring &path, FileData &data) {
    unsigned char *bytes = nullptr;
    size_t size = 0;
    const std::string narrow = NarrowString(path);
    if (narrow.empty() || !KitResource::loadResource(narrow.c_str(), bytes, size))
        return false;
    data.mBytes.reset(bytes);
    data.mSize = size;
    return true;
}

bool EngineImage::DecodeFile(const std::wstring &path, FileData &data, std::vector<uint32_t> &pixels, int &width,
                           int &height) {
    const std::string narrow = NarrowString(path);
    if (narrow.empty())
        return false;
    // Bytes already freed are read from the file again.
    if (!data.mBytes && !ReadFile(path, data)) {
        KitLog::write("EngineImage: cannot read %s again", narrow.c_str());
        return false;
    }
    KitImage image;
    if (!image.decode(narrow, data.mBytes.get(), data.mSize))
        return false;
    // The bytes are freed only after a successful decode; a decode failure keeps them.
    data = FileData();
    width = image.getWidth();
    height = image.getHeight();
    // Exactly width times height words are copied.
    pixels.assign(image.getPixels(), image.getPixels() + size_t(width) * height);
    return true;
}

void EngineImage::FreeFiles() {
    mFile = FileData();
    mMask = FileData();
}

void DeleteEngineImage(EngineImage *image) { delete image; }

}  // namespace Vesk
