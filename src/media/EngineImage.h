// A picture: the bytes of its file (and of an optional alpha mask), its pixels when asked for, the kit picture
// that draws it, and its division into cels with their animation.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/Rect.h"
#include "media/AnimInfo.h"

class KitGraphic;

namespace Vesk {

// Raised by the resource manager around the loading of a resource marked "16bit": images made meanwhile may
// use a 16-bit texture format.
extern bool gNextImageIs16Bit;

class EngineImage {
public:
    struct FileData {
        std::unique_ptr<unsigned char[]> mBytes;
        size_t mSize = 0;
    };

    EngineImage();
    virtual ~EngineImage();
    EngineImage(const EngineImage &) = delete;
    EngineImage &operator=(const EngineImage &) = delete;

    // Sets the size; pixels are made by Clear or SetBits.
    virtual void Create(int width, int height);
    virtual void Clear();
    virtual int GetWidth();
    virtual int GetHeight();
    virtual int GetNumRows();
    virtual int GetNumCols();
    virtual int GetNumCels();
    // The kit picture, its textures first brought up to date with the pixels.
    virtual KitGraphic *GetGraphic();
    // GetGraphic would make or remake textures.
    bool TextureMissing() const;
    virtual bool OpenFile(const std::string &path, bool withMask);
    // The path as given, else with the first of the picture extensions that names a file.
    virtual bool OpenFile(const std::wstring &path, bool withMask);
    virtual int GetCelWidth();
    virtual int GetCelHeight();
    virtual Rect GetCelRect(int cel);
    virtual Rect GetCelRect(int col, int row);
    virtual int GetAnimCel(int timeMs);
    virtual Rect GetAnimCelRect(int timeMs);
    // 0xAARRGGBB words, decoded on first request; null when the picture does not decode. A caller may change
    // them (then BitsChanged); they are kept from then on.
    virtual uint32_t *GetBits();
    virtual void SetBits(const uint32_t *bits, int width, int height);
    virtual void SetPurgeBits(bool purge);
    virtual void BitsChanged();
    virtual void SetWrapMode(int mode);
    virtual int GetWrapMode();
    virtual bool GetNoBlend();
    virtual void SetNoBlend(bool noBlend);
    virtual void SetNumRows(int rows);
    virtual void SetNumCols(int cols);
    virtual void SetNumCels(int cels);
    virtual void SetAnimInfo(const AnimInfo &info);
    virtual AnimInfo GetAnimInfo();
    // Mode 1 decodes the file bytes and learns the size; mode 2 makes the textures.
    virtual bool CreateGraphic(int mode);
    virtual bool UploadBits();
    virtual bool LoadMask(const std::string &path);
    // "_name" and then "name_" beside the picture, with the picture extensions.
    virtual bool LoadMask(const std::wstring &path);
    // Frees the pixels and the file bytes for good; the kit picture stays.
    virtual void Release();

    // Reads the file OpenFile opens for `path`, whose path `found` receives. Safe on any thread.
    static bool ReadPictureFile(const std::wstring &path, std::wstring &found, FileData &file);
    // The files beside a picture file that LoadMask tries, in its order; those present only. Safe on any thread.
    static std::vector<std::wstring> MaskFiles(const std::wstring &path);

    bool GetPurgeBits() const { return mPurgeBits; }
    const std::wstring &GetFilePath() const { return mFilePath; }
    const std::wstring &GetMaskPath() const { return mMaskPath; }

protected:
    // For images whose picture comes from elsewhere than a picture file.
    void SetFilePath(const std::wstring &path) { mFilePath = path; }

private:
    // A cel grid from the resource's attributes, refused (and logged) when it does not fit the picture.
    bool GridFits(int count, int limit, int current, const char *what);
    static bool ReadFile(const std::wstring &path, FileData &data);
    // The file's pixels from the bytes held, else from the file read again. Frees the bytes on success.
    static bool DecodeFile(const std::wstring &path, FileData &data, std::vector<uint32_t> &pixels, int &width,
                           int &height);
    void FreeFiles();

    std::wstring mFilePath;
    std::wstring mMaskPath;
    int mWidth = 0;
    int mHeight = 0;
    int mNumRows = 1;
    int mNumCols = 1;
    int mNumCels = 1;
    AnimInfo mAnimInfo;
    bool mLoadedFromFile = false;
    bool mTextureValid = false;
    FileData mFile;
    FileData mMask;
    bool mNoBlend = false;
    std::vector<uint32_t> mBits;  // width x height when present
    bool mBitsChanged = false;
    bool mPurgeBits = true;  // free the pixels and file bytes once the textures are made
    std::unique_ptr<KitGraphic> mGraphic;
    int mWrapMode = 0;  // 0 clamp, 1 repeat, 2 mirror
    bool m16Bit;
};

void DeleteEngineImage(EngineImage *image);

}  // namespace Vesk
