// A point in whole pixels.
#pragma once

namespace Vesk {

struct Point {
    Point() = default;
    Point(int x, int y) : mX(x), mY(y) {}

    bool operator==(const Point &other) const = default;

    int mX = 0;
    int mY = 0;
};

}  // namespace Vesk
