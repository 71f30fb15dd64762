// A font: a bitmap font described by an XML file (glyph rectangles on up to eight page images) or a TrueType
// file, with the metrics text layout needs and the kit face that draws and measures its strings.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "kit/FontGlyph.h"
#include "media/SharedItemRef.h"

class KitTextFace;

namespace Vesk {

class EngineImage;

class EngineFont {
public:
    static constexpr int kPages = 8;

    // An empty font: no face, size 12.
    EngineFont();
    // An empty font, then Open.
    explicit EngineFont(const std::wstring &path);
    EngineFont(const EngineFont &) = delete;
    EngineFont &operator=(const EngineFont &) = delete;

    // Metrics and kerning 0, size 12, no face.
    virtual void Reset();
    // Reads a bitmap font description and its page images; true when the document was read to its end.
    virtual bool ParseXMLFile(const std::wstring &path);
    virtual ~EngineFont();
    // A path ending in "xml" (any case) is a bitmap font description, anything else a TrueType file. False,
    // with no face, when a description or one of its pages cannot be read.
    virtual bool Open(const std::string &path);
    virtual bool Open(const std::wstring &path);
    // Pixel height of a TrueType face; bitmap fonts keep their size.
    virtual void SetFaceSize(int size);

    virtual int GetAscent();
    virtual int GetLineGap();
    virtual int GetDescent();
    virtual int GetHeight();
    virtual int GetKerning();
    virtual void SetKerning(int kerning);
    virtual int GetFaceLineSpacing();
    virtual int GetLineSpacing();
    // -1 without a face.
    virtual int StringWidth(const std::wstring &text);
    virtual int CharWidth(wchar_t c);
    // The same for every pair.
    virtual int GetKerning(wchar_t previous, wchar_t next);
    virtual std::wstring GetName();
    virtual std::wstring GetStyle();
    virtual int GetSize();
    // Stores the size without touching the face.
    virtual void SetSizeValue(int size);
    // A new font of the same file and metrics; a bitmap copy shares the pages. The caller owns it.
    virtual EngineFont *Duplicate();
    // Null until opened; handed the pages and glyphs on first use.
    virtual KitTextFace *GetTextFace();

    // Whether the description has a glyph for the character (never for TrueType fonts).
    bool HasChar(wchar_t c) const;

private:
    void ReleaseFace();
    // Gives a bitmap face its pages, glyphs and kerning, once per face.
    void SetUp();
    bool IsBitmap() const;
    bool IsTrueType() const;
    bool LoadPage(int plane, const std::wstring &pagePath, const std::wstring &fontPath);

    std::unique_ptr<KitTextFace> mFace;
    SharedItemRef<EngineImage> mPages[kPages];
    bool mSetUp = false;
    int mKerning = 0;
    std::wstring mPath;
    std::wstring mName;
    std::wstring mStyle;
    int mSize = 12;
    std::vector<FontGlyph> mGlyphs;  // in file order
    int mAscent = 0;
    int mDescent = 0;
    int mLineGap = 0;
    int mHeight = 0;
    int mExtraLineSpacing = 0;
};

}  // namespace Vesk
