/*
 * A plain ARGB pixel buffer with the few drawing operations placeholders need. It offers clipped
 * fills and outlines, a soft ellipse that replaces the pixels it covers, and coverage blending for
 * glyphs. EncodePNG hands the finished buffer to KitImage.
 */
#include "Picture.h"

#include <algorithm>

#include "kit/KitImage.h"

namespace Vesk {

Picture::Picture(int width, int height, uint32_t argb)
    : mWidth(width), mHeight(height), mPixels(size_t(width) * size_t(height), argb) {}

void Picture::FillRect(int x, int y, int width, int height, uint32_t argb) {
    // The rectangle is clipped to the picture before filling; rows outside it are never touched.
    const int left = std::max(x, 0), right = std::min(x + width, mWidth);
    const int top = std::max(y, 0), bottom = std::min(y + height, mHeight);
    for (int row = top; row < bottom; ++row)
        std::fill(mPixels.begin() + long(row) * mWidth + left, mPixels.begin() + long(row) * mWidth + right, argb);
}

// Top, bottom, left and right strips; the corners are drawn twice, in the same colour.
void Picture::Frame(int x, int y, int width, int height, uint32_t argb) {
    FillRect(x, y, width, 1, argb);
    FillRect(x, y + height - 1, width, 1, argb);
    FillRect(x, y, 1, height, argb);
    FillRect(x + width - 1, y, 1, height, argb);
}

void Picture::SoftEllipse(int x, int y, int width, int height, uint32_t argb) {
    const double halfWidth = width / 2.0, halfHeight = height / 2.0, alpha = argb >> 24;
    for (int row = std::max(y, 0); row < std::min(y + height, mHeight); ++row)
        for (int column = std::max(x, 0); column < std::min(x + width, mWidth); ++column) {
            // Offsets of the pixel's centre from the box's centre, scaled so that the rim of the
            // ellipse lies at dx² + dy² = 1.
            const double dx = (column + 0.5 - x - halfWidth) / halfWidth, dy = (row + 0.5 - y - halfHeight) / halfHeight;
            const double fall = std::max(0.0, 1.0 - (dx * dx + dy * dy));
            // The fall-off is squared: with alpha 160, a pixel at dx² + dy² = 0.5 gets 160 × 0.25
            // + 0.5, truncated to 40; at the rim and beyond it gets 0.
            const uint32_t a = uint32_t(alpha * fall * fall + 0.5);
            // The pixel is overwritten, not blended. Corners of the box outside the ellipse get
            // alpha 0 but keep the colour's RGB.
            mPixels[size_t(row) * size_t(mWidth) + size_t(column)] = a << 24 | (argb & 0xFFFFFF);
        }
}

void Picture::Blend(int x, int y, int width, int height, const unsigned char *coverage, uint32_t rgb) {
    for (int row = 0; row < height; ++row) {
        if (y + row < 0 || y + row >= mHeight)
            continue;
        for (int column = 0; column < width; ++column) {
            if (x + column < 0 || x + column >= mWidth)
                continue;
            const uint32_t a = coverage[long(row) * width + column];
            if (a == 0)
                continue;
            uint32_t &pixel = mPixels[size_t(y + row) * size_t(mWidth) + size_t(x + column)];
            // The result keeps the larger of the pixel's alpha and the coverage.
            uint32_t mixed = std::max(pixel >> 24, a) << 24;
            for (int shift = 0; shift < 24; shift += 8) {
                const uint32_t under = (pixel >> shift) & 0xFF, over = (rgb >> shift) & 0xFF;
                // Each channel is mixed by coverage, with rounding: over 255, under 0 and coverage
                // 128 give (32640 + 127) / 255 = 128.
                mixed |= ((over * a + under * (255 - a) + 127) / 255) << shift;
            }
            pixel = mixed;
        }
    }
}

bool Picture::EncodePNG(std::vector<unsigned char> &out) const {
    KitImage image;
    // False when either step fails; the && skips encoding when setPixels fails.
    return image.setPixels(mPixels.data(), mWidth, mHeight) && image.encodePNG(out);
}

}  // namespace Vesk
