// A rectangle with sub-pixel position and size, for sources that fall between pixels.
#pragma once

namespace Vesk {

struct FRect {
    FRect() = default;
    FRect(float x, float y, float width, float height) : mX(x), mY(y), mWidth(width), mHeight(height) {}

    float mX = 0;
    float mY = 0;
    float mWidth = 0;
    float mHeight = 0;
};

}  // namespace Vesk
