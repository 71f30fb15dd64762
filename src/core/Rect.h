// An axis-aligned rectangle in whole pixels: the clip of the drawing context, source rectangles, widget bounds.
#pragma once

#include <algorithm>

namespace Vesk {

struct Rect {
    Rect() = default;
    Rect(int x, int y, int width, int height) : mX(x), mY(y), mWidth(width), mHeight(height) {}

    bool operator==(const Rect &other) const = default;

    // The overlap of both; an empty overlap has a width or height of 0.
    Rect Intersection(const Rect &other) const {
        const int x1 = std::max(mX, other.mX), y1 = std::max(mY, other.mY);
        const int x2 = std::min(mX + mWidth, other.mX + other.mWidth);
        const int y2 = std::min(mY + mHeight, other.mY + other.mHeight);
        return Rect(x1, y1, std::max(0, x2 - x1), std::max(0, y2 - y1));
    }

    int mX = 0;
    int mY = 0;
    int mWidth = 0;
    int mHeight = 0;
};

}  // namespace Vesk
