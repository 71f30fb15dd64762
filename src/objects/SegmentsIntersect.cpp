#include "objects/SegmentsIntersect.h"

namespace Vesk {

namespace {

// Which side of the line a-b the point p lies on: the sign of the cross product.
float Side(float ax, float ay, float bx, float by, float px, float py) {
    return (bx - ax) * (py - ay) - (by - ay) * (px - ax);
}

}  // namespace

bool SegmentsIntersect(float x1, float y1, float x2, float y2, float x3, float y3, float x4, float y4) {
    return Side(x1, y1, x2, y2, x3, y3) * Side(x1, y1, x2, y2, x4, y4) < 0 &&
           Side(x3, y3, x4, y4, x1, y1) * Side(x3, y3, x4, y4, x2, y2) < 0;
}

}  // namespace Vesk
