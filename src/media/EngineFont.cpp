/*
 * Loads a font from one of two sources: an XML bitmap-font description, with glyph records and up
 * to kPages page images fetched through the image cache, or a TrueType file. It then answers
 * metric and width queries through the kit face it creates. Open picks the kind by file extension,
 * parses a description when there is one, and makes mFace. SetUp prepares that face lazily, on the
 * first measuring call or GetTextFace, by handing a bitmap face its page graphics, glyph table and
 * kerning. Metrics read from the description are kept apart from the face's own, and the getters
 * return the larger of the two.
 */
#include "media/EngineFont.h"

#include <algorithm>
#include <cmath>

#include "core/Numbers.h"
#include "core/Paths.h"
#include "core/Strings.h"
#include "core/XMLElement.h"
#include "core/XMLParser.h"
#include "kit/KitLog.h"
#include "kit/KitText.h"
#include "kit/KitTrueText.h"
#include "media/EngineImage.h"
#include "media/ImageCache.h"
#include "media/MediaServices.h"

namespace Vesk {

namespace {

// Prefix of every log line written while a description or one of its pages is loaded.
const char kLoadingError[] = "Vesk::EngineFont::ParseXMLFile :XML Font Loading Error:";
const int kDefaultSize = 12;
// The description's ascent leaves out the two pixels above the tallest glyph.
const int kAscentPadding = 2;

// Reads an integer attribute into `field`; an absent one leaves the field alone.
void ReadInt(const XMLElement &element, const wchar_t *name, int &field) {
    if (element.HasAttribute(name))
        field = element.GetAttributeInt(name, 0);
}

// The value starts at 0, so 0 is the result whenever StringToFloat leaves it untouched.
float ReadFloat(const XMLElement &element, const wchar_t *name) {
    float value = 0;
    StringToFloat(element.GetAttribute(name), value);
    return value;
}

FontGlyph ReadGlyph(const XMLElement &element) {
    FontGlyph glyph;
    const std::wstring code = element.GetAttribute(L"code");
    // Only the first character counts, cut to 16 bits: code="A" gives 65. An empty attribute gives
    // 0, which ParseXMLFile rejects.
    glyph.mCode = code.empty() ? 0 : int32_t(uint16_t(code[0]));
    glyph.mGraphicId = element.GetAttributeInt(L"graphic_id", 0);
    glyph.mSx1 = ReadFloat(element, L"sx1");
    glyph.mSy1 = ReadFloat(element, L"sy1");
    glyph.mSx2 = ReadFloat(element, L"sx2");
    glyph.mSy2 = ReadFloat(element, L"sy2");
    glyph.mAdvance = ReadFloat(element, L"advance");
    glyph.mXOffset = ReadFloat(element, L"x_offset");
    glyph.mYOffset = ReadFloat(element, L"y_offset");
    return glyph;
}

}  // namespace

EngineFont::EngineFont() = default;

EngineFont::EngineFont(const std::wstring &path) { Open(path); }

void EngineFont::Reset() {
    mAscent = mDescent = mLineGap = mHeight = 0;
    mKerning = 0;
    mSize = kDefaultSize;
    mFace.reset();
    mSetUp = false;
}

// Acts on start elements only. KitFont sets metrics, Plane loads a page and Char appends a glyph.
// A failure returns false but keeps the metrics and glyphs already read.
bool EngineFont::ParseXMLFile(const std::wstring &path) {
    const std::string name = NarrowString(path);
    XMLParser parser;
    if (!parser.OpenFile(path)) {
        KitLog::write("%s %s", kLoadingError, NarrowString(parser.GetErrorText()).c_str());
        return false;
    }
    XMLElement element;
    while (parser.NextElement(element)) {
        if (element.mType != XMLElement::kTypeStart)
            continue;
        const std::wstring tag = element.GetName();
        if (tag == L"KitFont") {
            if (element.HasAttribute(L"ascent"))
                mAscent = element.GetAttributeInt(L"ascent", 0) + kAscentPadding;
            ReadInt(element, L"descent", mDescent);
            ReadInt(element, L"kerning", mKerning);
            ReadInt(element, L"size", mSize);
            ReadInt(element, L"height", mHeight);
            if (element.HasAttribute(L"style"))
                mStyle = element.GetAttribute(L"style");
            if (element.HasAttribute(L"name"))
                mName = element.GetAttribute(L"name");
            // Uses the values held at this moment, so absent attributes keep earlier ones. Height
            // 20, descent 4 and ascent attribute 10 (stored as 12) give a gap of 4.
            mLineGap = mHeight - mDescent - mAscent;
        } else if (tag == L"Plane") {
            const int plane = element.GetAttributeInt(L"id", 0);
            // Keeps the id inside mPages, whose index it becomes.
            if (plane < 0 || plane >= kPages) {
                KitLog::write("%s plane %d of %s is not one of 0..%d; left out", kLoadingError, plane, name.c_str(),
                            kPages - 1);
                continue;
            }
            // One unloadable page ends the whole parse, and Open then drops the face and every
            // page.
            if (!LoadPage(plane, element.GetAttribute(L"path"), path))
                return false;
        } else if (tag == L"Char") {
            const FontGlyph glyph = ReadGlyph(element);
            // A record without a code would end the table the face gets.
            if (glyph.mCode == 0) {
                KitLog::write("%s a Char of %s has no code; left out", kLoadingError, name.c_str());
                continue;
            }
            mGlyphs.push_back(glyph);
        }
    }
    // Tells a parse error apart from the normal end of the document.
    if (parser.HasFailed()) {
        KitLog::write("%s %s in %s on line %d", kLoadingError, NarrowString(parser.GetErrorText()).c_str(),
                    name.c_str(), parser.GetCurrentLineNum());
        return false;
    }
    return true;
}

EngineFont::~EngineFont() = default;

bool EngineFont::Open(const std::string &path) { return Open(WidenString(path)); }

// The old face, pages and glyphs go first, so a failed open leaves a font with no face. The
// metrics are not reset here.
bool EngineFont::Open(const std::wstring &path) {
    ReleaseFace();
    mGlyphs.clear();
    mPath = path;
    if (ToLower(GetFileExtension(path)) == L"xml") {
        if (!ParseXMLFile(path)) {
            // Releases the pages loaded before the failure.
            ReleaseFace();
            return false;
        }
        mFace.reset(new KitText());
    } else {
        mFace.reset(new KitTrueText(NarrowString(path).c_str()));
    }
    // A new face has to be set up again before it is used.
    mSetUp = false;
    return true;
}

void EngineFont::SetFaceSize(int size) {
    if (!IsTrueType())
        return;
    mSize = size;
    static_cast<KitTrueText *>(mFace.get())->setHeightPix(size);
}

int EngineFont::GetAscent() { return mAscent; }

int EngineFont::GetLineGap() { return mLineGap; }

int EngineFont::GetDescent() { return mDescent; }

// SetUp runs first so that a bitmap face has its glyphs before it reports a height.
int EngineFont::GetHeight() {
    if (!mFace)
        return mHeight;
    SetUp();
    return std::max(int(mFace->getHeight()), mHeight);
}

int EngineFont::GetKerning() { return mKerning; }

void EngineFont::SetKerning(int kerning) {
    mKerning = kerning;
    // A face that is already set up gets the new kerning now; otherwise SetUp applies it later.
    if (mSetUp && IsBitmap())
        for (int page = 0; page < kPages; ++page)
            static_cast<KitText *>(mFace.get())->setPageKerning(page, float(kerning));
}

int EngineFont::GetFaceLineSpacing() {
    if (!IsTrueType())
        return mExtraLineSpacing;
    return std::max(mExtraLineSpacing, int(mFace->getLineSpacing()));
}

// Example: height 20, no extra spacing, face height 18 and face spacing 3 give max(20, 21) = 21.
int EngineFont::GetLineSpacing() {
    const int spacing = mHeight + mExtraLineSpacing;
    if (!mFace)
        return spacing;
    SetUp();
    return std::max(spacing, int(mFace->getHeight() + mFace->getLineSpacing()));
}

int EngineFont::StringWidth(const std::wstring &text) {
    SetUp();
    if (!mFace)
        return -1;
    return int(mFace->getStringWidth(text, 0, 1));
}

int EngineFont::CharWidth(wchar_t c) {
    SetUp();
    if (!mFace)
        return -1;
    // A bitmap glyph's advance is truncated, while the face's advance is rounded up: an advance of
    // 7.6 gives 7 from the table and 8 from the face.
    if (IsBitmap()) {
        const auto glyph = std::find_if(mGlyphs.begin(), mGlyphs.end(),
                                        [c](const FontGlyph &g) { return g.mCode == int32_t(uint16_t(c)); });
        if (glyph != mGlyphs.end())
            return int(glyph->mAdvance);
    }
    return int(std::ceil(mFace->getCharAdvance(unsigned(uint16_t(c)))));
}

int EngineFont::GetKerning(wchar_t /*previous*/, wchar_t /*next*/) { return mKerning; }

std::wstring EngineFont::GetName() { return mName; }

std::wstring EngineFont::GetStyle() { return mStyle; }

int EngineFont::GetSize() { return mSize; }

void EngineFont::SetSizeValue(int size) { mSize = size; }

// The copy starts not set up, so its new face is prepared on first use. A font with no face gives
// a copy with none.
EngineFont *EngineFont::Duplicate() {
    EngineFont *copy = new EngineFont();
    copy->mKerning = mKerning;
    copy->mPath = mPath;
    copy->mName = mName;
    copy->mStyle = mStyle;
    copy->mSize = mSize;
    copy->mAscent = mAscent;
    copy->mDescent = mDescent;
    copy->mLineGap = mLineGap;
    copy->mHeight = mHeight;
    copy->mExtraLineSpacing = mExtraLineSpacing;
    if (IsBitmap()) {
        for (int page = 0; page < kPages; ++page)
            copy->mPages[page] = mPages[page];
        copy->mGlyphs = mGlyphs;
        copy->mFace.reset(new KitText());
    } else if (IsTrueType()) {
        copy->mFace.reset(new KitTrueText(NarrowString(mPath).c_str()));
        // Drawn at the size this font was set to, not at the face's default.
        static_cast<KitTrueText *>(copy->mFace.get())->setHeightPix(mSize);
    }
    return copy;
}

KitTextFace *EngineFont::GetTextFace() {
    SetUp();
    return mFace.get();
}

bool EngineFont::HasChar(wchar_t c) const {
    return std::any_of(mGlyphs.begin(), mGlyphs.end(),
                       [c](const FontGlyph &g) { return g.mCode == int32_t(uint16_t(c)); });
}

// Clearing mSetUp makes the next face get its pages and glyphs again.
void EngineFont::ReleaseFace() {
    mFace.reset();
    for (SharedItemRef<EngineImage> &page : mPages)
        page.Release();
    mSetUp = false;
}

void EngineFont::SetUp() {
    if (mSetUp || !mFace)
        return;
    // Set before the work so that later calls return at once. TrueType faces need nothing more.
    mSetUp = true;
    if (!IsBitmap())
        return;
    KitText *face = static_cast<KitText *>(mFace.get());
    for (int page = 0; page < kPages; ++page)
        if (EngineImage *image = mPages[page].Get())
            face->setPage(page, image->GetGraphic());
    mGlyphs.push_back(FontGlyph());  // the face reads the table up to an all-zero record
    face->setGlyphTable(mGlyphs.data());
    // The face keeps mGlyphs.data(), so the vector must not grow or reallocate while this face is
    // alive; Open clears it only after dropping the face.
    mGlyphs.pop_back();
    for (int page = 0; page < kPages; ++page)
        face->setPageKerning(page, float(mKerning));
    face->setLineSpacing(float(mExtraLineSpacing));
}

bool EngineFont::IsBitmap() const { return dynamic_cast<KitText *>(mFace.get()) != nullptr; }

bool EngineFont::IsTrueType() const { return dynamic_cast<KitTrueText *>(mFace.get()) != nullptr; }

// With no image cache the page counts as loaded but stays empty.
bool EngineFont::LoadPage(int plane, const std::wstring &pagePath, const std::wstring &fontPath) {
    ImageCache *cache = gMediaServices ? gMediaServices->GetImageCache() : nullptr;
    if (!cache)
        return true;
    // The loader finds the picture by trying its extensions.
    const std::wstring stem = ToLower(pagePath.substr(0, pagePath.size() >= 4 ? pagePath.size() - 4 : 0));
    // Example: "Font_0.png" becomes "font_0". It is tried as given first, then inside the font
    // file's folder.
    cache->GetItem(mPages[plane], stem, std::wstring(), nullptr, true);
    if (!mPages[plane].Get())
        cache->GetItem(mPages[plane], GetFileDir(fontPath, true) + stem, std::wstring(), nullptr, true);
    if (mPages[plane].Get())
        return true;
    KitLog::write("%s Could not load Glyph Page: %s", kLoadingError, NarrowString(pagePath).c_str());
    return false;
}

}  // namespace Vesk
