// A picture being made: 0xAARRGGBB words, row by row from the top.
#pragma once

#include <cstdint>
#include <vector>

namespace Vesk {

class Picture {
public:
    Picture(int width, int height, uint32_t argb = 0);

    int GetWidth() const { return mWidth; }
    int GetHeight() const { return mHeight; }
    const std::vector<uint32_t> &GetPixels() const { return mPixels; }

    // Parts outside the picture are cut off.
    void FillRect(int x, int y, int width, int height, uint32_t argb);
    void Frame(int x, int y, int width, int height, uint32_t argb);  // a one-pixel outline
    // An ellipse filling the rectangle: the colour at its alpha in the middle, fading to nothing at the rim.
    void SoftEllipse(int x, int y, int width, int height, uint32_t argb);
    // Coverage 0..255 (width x height, row by row) mixes the colour (0xRRGGBB) into the pixels, which keep their
    // alpha unless the coverage exceeds it.
    void Blend(int x, int y, int width, int height, const unsigned char *coverage, uint32_t rgb);

    // 8-bit RGBA PNG; false when it cannot be encoded.
    bool EncodePNG(std::vector<unsigned char> &out) const;

private:
    int mWidth;
    int mHeight;
    std::vector<uint32_t> mPixels;
};

}  // namespace Vesk
