// A point in scene units, between pixels.
#pragma once

namespace Vesk {

struct FPoint {
    FPoint() = default;
    FPoint(float x, float y) : mX(x), mY(y) {}

    bool operator==(const FPoint &other) const = default;

    float mX = 0;
    float mY = 0;
};

}  // namespace Vesk
