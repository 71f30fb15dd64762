/*
 * Wraps one picture for drawing: the bytes of a picture file and an optional mask read through
 * KResource, the pixels decoded from them on request, and the KGraphic texture made from either.
 * OpenFile builds the texture from the bytes; GetBits merges picture and mask into one 32-bit
 * buffer, which GetGraphic uploads again whenever it was marked changed. mPurgeBits decides
 * whether bytes and pixels are dropped once a texture exists. Rows, columns and cels divide the
 * picture into a grid for cel and animation rectangles.
 */
#include "media/SexyImage.h"

#include <algorithm>
#include <iterator>
#include <set>

#include "app/Strings.h"
#include "kit/KGraphic.h"
#include "kit/KImage.h"
#include "kit/KLog.h"
#include "kit/KMiscTools.h"
#include "kit/KResource.h"
#include "media/Graphics.h"

namespace Sexy {

// Read by each constructor, so it must be set before the image is made; while set, images pass
// false for true color to the kit.
bool gNextImageIs16Bit = false;

namespace {

// Tried in this order, both after a bare path that does not read and for each mask name; the first
// file that reads wins.
const wchar_t *const kExtensions[] = {L".png", L".gif", L".jpg", L".tga", L".bmp", L".jpf", L".jp2", L".j2k"};

}  // namespace

SexyImage::SexyImage() : mGraphic(KGraphic::createGraphicForRenderer()), m16Bit(gNextImageIs16Bit) {}

SexyImage::~SexyImage() { Graphics::TargetDeleted(this); }

void SexyImage::Create(int width, int height) {
    // With no pixels, the next GetGraphic has nothing to upload and falls back to the file, if the
    // image came from one.
    mBits.clear();
    mWidth = width;
    mHeight = height;
    BitsChanged();
}

void SexyImage::Clear() {
    // Decodes the file first so that a picture read from disk gets its size; then 640 x 480 gives
    // 307200 zero pixels, alpha 0 included.
    GetBits();
    if (mWidth <= 0 || mHeight <= 0 || mWidth > KImage::kMaxSide || mHeight > KImage::kMaxSide) {
        KLog::write("SexyImage: no pixels for a %dx%d image", mWidth, mHeight);
        return;
    }
    mBits.assign(size_t(mWidth) * mHeight, 0);
    BitsChanged();
}

int SexyImage::GetWidth() { return mWidth; }

int SexyImage::GetHeight() { return mHeight; }

int SexyImage::GetNumRows() { return mNumRows; }

int SexyImage::GetNumCols() { return mNumCols; }

int SexyImage::GetNumCels() { return mNumCels; }

KGraphic *SexyImage::GetGraphic() {
    // Uploads when the pixels were marked changed, or when pixels exist but no texture was made
    // from them; a failed upload leaves the texture invalid.
    if (mBitsChanged || (!mTextureValid && !mBits.empty())) {
        mTextureValid = UploadBits();
        mBitsChanged = false;
    }
    // A picture from a file with no valid texture is rebuilt from its bytes in mode 2, which
    // releases bytes and pixels afterwards when purging is on.
    if (mLoadedFromFile && !mTextureValid)
        mTextureValid = CreateGraphic(2);
    return mGraphic.get();
}

bool SexyImage::OpenFile(const std::string &path, bool withMask) { return OpenFile(WidenString(path), withMask); }

bool SexyImage::OpenFile(const std::wstring &path, bool withMask) {
    FileData file;
    // The bare path goes first; "gfx/tree" then tries "gfx/tree.png", "gfx/tree.gif" and so on.
    std::wstring found = path;
    bool read = ReadFile(found, file);
    for (size_t i = 0; !read && i < std::size(kExtensions); ++i) {
        found = path + kExtensions[i];
        read = ReadFile(found, file);
    }
    if (!read)
        return false;
    mFile = std::move(file);
    mFilePath = found;
    if (withMask)
        LoadMask(mFilePath);
    // Mode 1 keeps the file bytes for a later GetBits; the size comes from the texture, not from
    // decoding.
    mLoadedFromFile = CreateGraphic(1);
    if (mLoadedFromFile) {
        mGraphic->setTextureQuality(true);
        mWidth = int(mGraphic->getWidth());
        mHeight = int(mGraphic->getHeight());
    }
    return mLoadedFromFile;
}

// Integer division drops leftover pixels: 100 pixels in 3 columns give 33-pixel cels.
int SexyImage::GetCelWidth() { return mNumCols > 0 ? mWidth / mNumCols : 0; }

int SexyImage::GetCelHeight() { return mNumRows > 0 ? mHeight / mNumRows : 0; }

Rect SexyImage::GetCelRect(int cel) {
    // Wraps any cel number into the grid: with 6 cels and 3 columns, cel -1 becomes 5, at column
    // 2, row 1.
    cel %= std::max(1, mNumCels);
    if (cel < 0)
        cel += std::max(1, mNumCels);
    return GetCelRect(cel % mNumCols, cel / mNumCols);
}

Rect SexyImage::GetCelRect(int col, int row) {
    // Only indices past the end wrap; a negative column or row passes on unchanged.
    if (col >= mNumCols)
        col %= mNumCols;
    if (row >= mNumRows)
        row %= mNumRows;
    const int celWidth = GetCelWidth(), celHeight = GetCelHeight();
    return Rect(col * celWidth, row * celHeight, celWidth, celHeight);
}

int SexyImage::GetAnimCel(int timeMs) { return mAnimInfo.GetPerFrameCel(timeMs); }

Rect SexyImage::GetAnimCelRect(int timeMs) {
    // Cel numbers come from the resource's frame map: one past the grid would show nothing.
    int cel = GetAnimCel(timeMs) % std::max(1, mNumCels);
    if (cel < 0)
        cel += std::max(1, mNumCels);
    const int celWidth = GetCelWidth(), celHeight = GetCelHeight();
    // A single column is read as a vertical strip of full-width cels; otherwise each cel is a
    // full-height slice, so 256 pixels in 4 columns put cel 2 at x 128, 64 wide.
    if (mNumCols < 2)
        return Rect(0, cel * celHeight, mWidth, celHeight);
    return Rect(cel * celWidth, 0, celWidth, mHeight);
}

uint32_t *SexyImage::GetBits() {
    // Decodes only when no pixels are held; decoding drops the file bytes, so the buffer becomes
    // the only copy.
    if (mBits.empty()) {
        std::vector<uint32_t> picture, mask;
        int width = 0, height = 0, maskWidth = 0, maskHeight = 0;
        const bool havePicture = DecodeFile(mFilePath, mFile, picture, width, height);
        const bool haveMask = DecodeFile(mMaskPath, mMask, mask, maskWidth, maskHeight);
        if (havePicture && haveMask) {
            if (width == maskWidth && height == maskHeight) {
                // The mask's lowest byte becomes alpha: picture 0xFF112233 with mask 0xFF808080
                // gives 0x80112233.
                for (size_t i = 0; i < picture.size(); ++i)
                    picture[i] = (picture[i] & 0xFFFFFFu) | (mask[i] & 0xFFu) << 24;
                mBits = std::move(picture);
            } else {
                // Differing sizes leave no pixels, so the call returns null.
                KLog::write("SexyImage: the mask %s (%dx%d) does not fit the picture %s (%dx%d)",
                            NarrowString(mMaskPath).c_str(), maskWidth, maskHeight, NarrowString(mFilePath).c_str(),
                            width, height);
            }
        } else if (havePicture) {
            mBits = std::move(picture);
        } else if (haveMask) {
            for (uint32_t &pixel : mask)
                pixel = 0xFFFFFFu | (pixel & 0xFFu) << 24;
            mBits = std::move(mask);
            width = maskWidth;
            height = maskHeight;
        }
        if (mBits.empty())
            return nullptr;
        mWidth = width;
        mHeight = height;
        BitsChanged();
    }
    // Once the pixels are handed out, an upload no longer releases them.
    mPurgeBits = false;
    return mBits.data();
}

void SexyImage::SetBits(const uint32_t *bits, int width, int height) {
    // Copies unless handed this image's own nonempty buffer, whose pixels are already in place;
    // either way the file bytes are freed and the pixels remain the source.
    if (bits != mBits.data() || mBits.empty()) {
        if (!bits || width <= 0 || height <= 0 || width > KImage::kMaxSide || height > KImage::kMaxSide) {
            KLog::write("SexyImage: no pixels taken for a %dx%d image", width, height);
            return;
        }
        mBits.assign(bits, bits + size_t(width) * height);
        mWidth = width;
        mHeight = height;
        BitsChanged();
    }
    FreeFiles();
}

void SexyImage::SetPurgeBits(bool purge) { mPurgeBits = purge; }

void SexyImage::BitsChanged() { mBitsChanged = true; }

void SexyImage::SetWrapMode(int mode) {
    // Only 0 to 2 reach the graphic; any other value leaves the mode as it was.
    if (mode < 0 || mode > 2)
        return;
    mWrapMode = mode;
    mGraphic->setTextureWrap(mode);
}

int SexyImage::GetWrapMode() { return mWrapMode; }

bool SexyImage::GetNoBlend() { return mNoBlend; }

void SexyImage::SetNoBlend(bool noBlend) { mNoBlend = noBlend; }

void SexyImage::SetNumRows(int rows) {
    // Each row needs at least one pixel: a 64-pixel-high picture refuses 100 rows and keeps its
    // count.
    if (GridFits(rows, mHeight, mNumRows, "rows"))
        mNumRows = rows;
}

void SexyImage::SetNumCols(int cols) {
    if (GridFits(cols, mWidth, mNumCols, "columns"))
        mNumCols = cols;
}

void SexyImage::SetNumCels(int cels) {
    // Held against the current rows times columns, so those must be set first.
    if (GridFits(cels, mNumRows * mNumCols, mNumCels, "cels"))
        mNumCels = cels;
}

void SexyImage::SetAnimInfo(const AnimInfo &info) { mAnimInfo = info; }

AnimInfo SexyImage::GetAnimInfo() { return mAnimInfo; }

bool SexyImage::CreateGraphic(int mode) {
    const std::string path = NarrowString(mFilePath), maskPath = NarrowString(mMaskPath);
    const bool trueColor = !m16Bit;
    bool loaded;
    // Picks the source: picture with mask, picture alone, or the mask alone loaded as the picture;
    // with none, nothing is built.
    if (mFile.mBytes && !path.empty()) {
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
    // Mode 1, used by OpenFile, keeps bytes and pixels; other modes drop them after success when
    // purging is on.
    if (loaded && mode != 1 && mPurgeBits)
        Release();
    return loaded;
}

bool SexyImage::UploadBits() {
    if (mBits.empty())
        return false;
    if (!mGraphic->createFromPixels(mBits.data(), mWidth, mHeight, !m16Bit, true, 1, 0))
        return false;
    mTextureValid = true;
    if (mPurgeBits)
        Release();
    return true;
}

bool SexyImage::LoadMask(const std::string &path) { return LoadMask(WidenString(path)); }

bool SexyImage::LoadMask(const std::wstring &path) {
    mMask = FileData();
    // Splits "gfx/tree.png" into folder "gfx/" and name "tree"; without a slash the current folder
    // "." is listed.
    const size_t slash = path.find_last_of(L"/\\");
    const std::wstring folder = slash == std::wstring::npos ? std::wstring() : path.substr(0, slash + 1);
    std::wstring name = path.substr(folder.size());
    const size_t dot = name.rfind(L'.');
    if (dot != std::wstring::npos)
        name.erase(dot);
    // One listing of the folder rather than sixteen lookups that mostly fail: few pictures have a mask.
    std::vector<std::string> files, folders;
    if (!KMiscTools::listFolder(folder.empty() ? "." : NarrowString(folder), files, folders))
        return false;
    std::set<std::string> listed;
    for (const std::string &file : files)
        listed.insert(ToLower(file));
    // Tries "_tree" with each extension, then "tree_", matching names lowercased; the first listed
    // file that reads becomes the mask.
    for (const std::wstring &candidate : {L"_" + name, name + L"_"})
        for (const wchar_t *extension : kExtensions) {
            const std::wstring file = candidate + extension;
            if (listed.count(ToLower(NarrowString(file))) && ReadFile(folder + file, mMask)) {
                mMaskPath = folder + file;
                return true;
            }
        }
    return false;
}

void SexyImage::Release() {
    mBits.clear();
    // Returns the memory, not just the contents; purging then stays off until SetPurgeBits turns
    // it on.
    mBits.shrink_to_fit();
    FreeFiles();
    mPurgeBits = false;
}

bool SexyImage::GridFits(int count, int limit, int current, const char *what) {
    // A picture not made yet has no size to hold the grid against.
    if (count >= 1 && (limit <= 0 || count <= limit))
        return true;
    KLog::write("SexyImage: %d %s do not fit %s; keeping %d", count, what, NarrowString(mFilePath).c_str(),
                current);
    return false;
}

bool SexyImage::ReadFile(const std::wstring &path, FileData &data) {
    unsigned char *bytes = nullptr;
    size_t size = 0;
    const std::string narrow = NarrowString(path);
    if (narrow.empty() || !KResource::loadResource(narrow.c_str(), bytes, size))
        return false;
    // mBytes owns the kit's buffer from here.
    data.mBytes.reset(bytes);
    data.mSize = size;
    return true;
}

bool SexyImage::DecodeFile(const std::wstring &path, FileData &data, std::vector<uint32_t> &pixels, int &width,
                           int &height) {
    const std::string narrow = NarrowString(path);
    if (narrow.empty())
        return false;
    // Bytes freed by an earlier decode or release are read again from the path.
    if (!data.mBytes && !ReadFile(path, data)) {
        KLog::write("SexyImage: cannot read %s again", narrow.c_str());
        return false;
    }
    KImage image;
    if (!image.decode(narrow, data.mBytes.get(), data.mSize))
        return false;
    // The encoded bytes go once decoded; width x height 32-bit pixels are copied out.
    data = FileData();
    width = image.getWidth();
    height = image.getHeight();
    pixels.assign(image.getPixels(), image.getPixels() + size_t(width) * height);
    return true;
}

void SexyImage::FreeFiles() {
    mFile = FileData();
    mMask = FileData();
}

void DeleteSexyImage(SexyImage *image) { delete image; }

}  // namespace Sexy
