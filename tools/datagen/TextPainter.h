// Draws and measures text with one TrueType face: the names written on placeholder pictures and video frames,
// and the glyphs of the bitmap fonts.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct FT_LibraryRec_;
struct FT_FaceRec_;

namespace Vesk {

class Picture;

class TextPainter {
public:
    // One rendered glyph: coverage 0..255, row by row from the top.
    struct Glyph {
        int mWidth = 0;
        int mHeight = 0;
        int mLeft = 0;  // from the pen to the bitmap
        int mTop = 0;   // from the baseline up to the bitmap's top
        float mAdvance = 0;
        std::vector<unsigned char> mCoverage;
    };

    // A face that cannot be read is reported; the painter then draws nothing and measures 0.
    explicit TextPainter(const std::string &facePath);
    ~TextPainter();
    TextPainter(const TextPainter &) = delete;
    TextPainter &operator=(const TextPainter &) = delete;

    bool IsReady() const { return mFace != nullptr; }

    // Pixel sizes are the em square's height.
    void SetPixelSize(int pixels);
    int GetAscent() const;   // pixels above the baseline
    int GetDescent() const;  // pixels below it, positive
    int GetLineHeight() const;
    int MeasureWidth(const std::u32string &text);
    bool Render(char32_t character, Glyph &glyph);
    // The text's top-left at (x, y), blended over the picture in the colour (0xRRGGBB).
    void Draw(Picture &picture, const std::u32string &text, int x, int y, uint32_t rgb);

private:
    FT_LibraryRec_ *mLibrary = nullptr;
    FT_FaceRec_ *mFace = nullptr;
    int mPixels = 0;
};

}  // namespace Vesk
