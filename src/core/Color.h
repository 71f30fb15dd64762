// A colour with red, green, blue and alpha components of 0..255.
#pragma once

namespace Vesk {

struct Color {
    Color() = default;
    Color(int red, int green, int blue, int alpha = 255) : mRed(red), mGreen(green), mBlue(blue), mAlpha(alpha) {}

    bool operator==(const Color &other) const = default;

    int mRed = 0;
    int mGreen = 0;
    int mBlue = 0;
    int mAlpha = 255;
};

}  // namespace Vesk
