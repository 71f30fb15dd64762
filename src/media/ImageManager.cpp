/*
 * Loads images from files and edits their pixels in place. Each edit except scaling runs through
 * EditBits, which passes the ARGB pixel array (alpha in the top byte) to a callback, tells the
 * image the pixels changed, and puts the image's purge setting back as it was. The hue shift turns
 * each pixel into HSL and back. Rotations rebuild the array at its new size through Remap. Scaling
 * goes through a KitImage and replaces the pixels.
 */
#include "media/ImageManager.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "core/Color.h"
#include "core/Strings.h"
#include "kit/KitImage.h"
#include "kit/KitLog.h"
#include "media/EngineImage.h"

namespace Vesk {

namespace {

// Runs `edit` on the pixels. An edit keeps no pointer to them, so the image may still free them after its
// next upload as it would have without the edit.
template <typename Edit>
bool EditBits(EngineImage *image, Edit edit) {
    if (!image)
        return false;
    const bool purge = image->GetPurgeBits();
    uint32_t *bits = image->GetBits();
    if (bits) {
        edit(bits, image->GetWidth(), image->GetHeight());
        image->BitsChanged();
    }
    image->SetPurgeBits(purge);
    // True only when pixels were there and the edit ran.
    return bits != nullptr;
}

// Hue, saturation and lightness, each 0..1.
struct Hsl {
    float h, s, l;
};

// Pure red (1, 0, 0) gives l 0.5, delta 1, s 1 and hue 0. Pure blue gives sector 4, so its hue is
// 4/6.
Hsl ToHsl(float r, float g, float b) {
    const float high = std::max({r, g, b}), low = std::min({r, g, b});
    const float l = (high + low) / 2, delta = high - low;
    if (delta <= 0)
        return {0, 0, l};
    const float s = l <= 0.5f ? delta / (high + low) : delta / (2 - high - low);
    float sector = high == r ? (g - b) / delta : high == g ? 2 + (b - r) / delta : 4 + (r - g) / delta;
    // Red highest with blue above green gives a negative sector, e.g. (1, 0, 0.5) gives -0.5,
    // which is wrapped to 5.5.
    if (sector < 0)
        sector += 6;
    return {sector / 6, s, l};
}

float HueChannel(float p, float q, float t) {
    // Wraps t into [0, 1), so FromHsl's h ± 1/3 and a hue pushed past 1 by ShiftHue still land on
    // the wheel.
    t -= std::floor(t);
    if (t < 1.0f / 6)
        return p + (q - p) * 6 * t;
    if (t < 0.5f)
        return q;
    if (t < 2.0f / 3)
        return p + (q - p) * (2.0f / 3 - t) * 6;
    return p;
}

uint32_t FromHsl(const Hsl &hsl, uint32_t alpha) {
    // With s 0 both p and q equal l, so every channel comes out grey at l.
    const float q = hsl.l < 0.5f ? hsl.l * (1 + hsl.s) : hsl.l + hsl.s - hsl.l * hsl.s, p = 2 * hsl.l - q;
    auto byte = [](float c) { return uint32_t(std::clamp(std::lround(c * 255), 0L, 255L)); };
    // Red is sampled a third of a turn ahead of the hue and blue a third behind. For pure red, red
    // reads q = 1, while green and blue read p = 0.
    return alpha << 24 | byte(HueChannel(p, q, hsl.h + 1.0f / 3)) << 16 | byte(HueChannel(p, q, hsl.h)) << 8 |
           byte(HueChannel(p, q, hsl.h - 1.0f / 3));
}

// Rebuilds the pixels at a new size, each taken from the old picture where `source` says.
template <typename Source>
void Remap(EngineImage *image, const uint32_t *bits, int width, int newWidth, int newHeight, Source source) {
    // A separate buffer is needed because the old pixels are still read while the new ones are
    // written.
    std::vector<uint32_t> pixels(size_t(newWidth) * newHeight);
    for (int y = 0; y < newHeight; ++y)
        for (int x = 0; x < newWidth; ++x) {
            int fromX, fromY;
            source(x, y, fromX, fromY);
            pixels[size_t(y) * newWidth + x] = bits[size_t(fromY) * width + fromX];
        }
    image->SetBits(pixels.data(), newWidth, newHeight);
}

}  // namespace

namespace ImageManager {

EngineImage *CreateImage(const std::wstring &path, bool withMask) {
    auto *image = new EngineImage();
    if (!image->OpenFile(path, withMask)) {
        DeleteEngineImage(image);
        return nullptr;
    }
    return image;
}

EngineImage *CreateImage(const std::string &path, bool withMask) { return CreateImage(WidenString(path), withMask); }

void ColorizeImage(const Color &color, EngineImage *image) {
    // Ordered to match the shifts 24, 16, 8, 0 below. Negative components count as 0.
    const int components[4] = {std::max(0, color.mAlpha), std::max(0, color.mRed), std::max(0, color.mGreen),
                               std::max(0, color.mBlue)};
    const bool brighten = *std::max_element(components, components + 4) > 255;
    EditBits(image, [&](uint32_t *bits, int width, int height) {
        for (size_t i = 0; i < size_t(width) * height; ++i) {
            uint32_t pixel = 0;
            for (int k = 0; k < 4; ++k) {
                const int shift = 24 - 8 * k, channel = int(bits[i] >> shift & 0xFF);
                // Normally channel * component / 256, so 200 with 255 gives 199. If any component
                // tops 255, it divides by 255 and clamps instead: 200 with 510 gives 400, clamped
                // to 255.
                const int value = brighten ? std::min(255, channel * components[k] / 255)
                                           : channel * components[k] >> 8;
                pixel |= uint32_t(value) << shift;
            }
            bits[i] = pixel;
        }
    });
}

void MirrorImage(EngineImage *image) {
    EditBits(image, [](uint32_t *bits, int width, int height) {
        for (int y = 0; y < height; ++y)
            std::reverse(bits + size_t(y) * width, bits + size_t(y + 1) * width);
    });
}

void FlipImage(EngineImage *image) {
    EditBits(image, [](uint32_t *bits, int width, int height) {
        // Rows swap pairwise toward the middle. With an odd height, the centre row stays put.
        for (int top = 0, bottom = height - 1; top < bottom; ++top, --bottom)
            std::swap_ranges(bits + size_t(top) * width, bits + size_t(top + 1) * width,
                             bits + size_t(bottom) * width);
    });
}

void ShiftHue(EngineImage *image, int delta) {
    // Negative deltas wrap too: -64 gives 192, three quarters of a turn.
    const float turn = float(((delta % 256) + 256) % 256) / 256;
    EditBits(image, [&](uint32_t *bits, int width, int height) {
        for (size_t i = 0; i < size_t(width) * height; ++i) {
            const uint32_t pixel = bits[i];
            Hsl hsl = ToHsl((pixel >> 16 & 0xFF) / 255.0f, (pixel >> 8 & 0xFF) / 255.0f, (pixel & 0xFF) / 255.0f);
            hsl.h += turn;
            // Alpha is carried over untouched. Only the colour is turned.
            bits[i] = FromHsl(hsl, pixel >> 24);
        }
    });
}

bool RotateImage(EngineImage *image, int degrees) {
    if (!image) {
        KitLog::write("Vesk::ImageManager::RotateImage :ERROR: NULL Pointer Passed ");
        return false;
    }
    // Other angles are logged and refused before any pixel is touched.
    if (degrees != 90 && degrees != 180 && degrees != 270) {
        KitLog::write("Vesk::ImageManager::CreateRotatedImage :Warning: Attempt to call  with invalid rotation: %d",
                    degrees);
        return false;
    }
    return EditBits(image, [&](uint32_t *bits, int width, int height) {
        if (degrees == 90)
            Remap(image, bits, width, height, width, [&](int x, int y, int &fromX, int &fromY) {
                fromX = width - 1 - y;
                fromY = x;
            });
        else if (degrees == 270)
            Remap(image, bits, width, height, width, [&](int x, int y, int &fromX, int &fromY) {
                fromX = y;
                fromY = height - 1 - x;
            });
        else
            Remap(image, bits, width, width, height, [&](int x, int y, int &fromX, int &fromY) {
                fromX = width - 1 - x;
                fromY = height - 1 - y;
            });
    });
}

bool ScaleImage(EngineImage *image, float scaleX, float scaleY) {
    if (!image) {
        KitLog::write("Vesk::ImageManager::ScaleImage :ERROR: Attempting to pass NULL Pointer");
        return false;
    }
    bool scaled = false;
    const bool purge = image->GetPurgeBits();
    const uint32_t *bits = image->GetBits();
    const int width = image->GetWidth(), height = image->GetHeight();
    KitImage picture;
    if (scaleX != 0 && scaleY != 0 && width > 0 && height > 0 && bits && picture.setPixels(bits, width, height) &&
        picture.scale(int(width * scaleX), int(height * scaleY))) {
        image->SetBits(picture.getPixels(), picture.getWidth(), picture.getHeight());
        scaled = true;
    } else {
        KitLog::write("Vesk::ImageManager::ScaleImage :ERROR: ScaleX: %f ScaleY: %f ImageWidth: %d ImageHeight: %d "
                    "Bits %X",
                    double(scaleX), double(scaleY), width, height, unsigned(reinterpret_cast<uintptr_t>(bits)));
    }
    // Restored on failure as well, so a refused scale leaves the purge setting as it was.
    image->SetPurgeBits(purge);
    return scaled;
}

}  // namespace ImageManager

}  // namespace Vesk
