// A TrueType face through FreeType. Each glyph is rendered once per pixel height into an atlas picture (white,
// coverage as alpha, so the face's colour tints it) and drawn as a quad from there.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "kit/KitTextFace.h"

struct FT_LibraryRec_;
struct FT_FaceRec_;

class KitTrueText : public KitTextFace {
public:
    // Process-wide: smooth coverage (the default) or one-bit glyphs, for glyphs rendered from now on.
    static void setAntiAliasing(bool on);
    // Process-wide: the characters (wide text) rendered together as soon as a face is first used at a height;
    // others are rendered when first met.
    static void setCharacterSet(const std::wstring &characters);

    // Reads the face from the file's bytes. A missing or damaged file is logged; the face then measures 0 and
    // draws nothing.
    explicit KitTrueText(const char *path);
    ~KitTrueText() override;

    // Glyphs rendered `pixels` high (the em square), 1..kMaxPixelHeight; 12 until set. The line spacing
    // becomes the face's own gap between lines at that height.
    static constexpr int kMaxPixelHeight = 256;
    void setHeightPix(int pixels);

    // Ascent plus descent at the current height.
    float getHeight() override;

protected:
    float glyphAdvance(unsigned int codePoint) override;
    float glyphKerning(unsigned int codePoint, unsigned int next) override;
    bool glyphImage(unsigned int codePoint, GlyphImage &image) override;
    void commitGlyphs() override;

private:
    struct Glyph {
        unsigned int mIndex = 0;  // FreeType's
        float mAdvance = 0;
        float mLeft = 0;  // from the pen to the picture
        float mTop = 0;   // from the line's top to the picture
        int mAtlasX = 0;
        int mAtlasY = 0;
        int mWidth = 0;  // 0: no ink
        int mHeight = 0;
    };

    void applyHeight();
    void resetAtlas();
    // Null without a face; a character FreeType cannot render gets an empty glyph.
    const Glyph *glyph(unsigned int codePoint);
    const Glyph &render(unsigned int codePoint);
    bool copyToAtlas(unsigned int codePoint, Glyph &glyph);
    bool findRoom(int width, int height, int &x, int &y);

    std::string mPath;
    std::string mFileBytes;  // FreeType reads the face from them for as long as it lives
    FT_LibraryRec_ *mLibrary = nullptr;
    FT_FaceRec_ *mFace = nullptr;
    int mPixelHeight = 12;
    float mAscent = 0;
    float mHeight = 0;

    std::unordered_map<unsigned int, Glyph> mGlyphs;
    bool mAntiAliased = true;  // how the glyphs held were rendered
    bool mCharacterSetPending = true;
    std::vector<uint32_t> mAtlasPixels;  // 0xAARRGGBB, kAtlasWidth wide
    int mAtlasHeight = 0;
    int mShelfX = 0;  // glyphs are packed in rows ("shelves") from the top
    int mShelfY = 0;
    int mShelfHeight = 0;
    bool mAtlasFullLogged = false;
    bool mAtlasDirty = false;
    std::unique_ptr<KitGraphic> mAtlas;
};
