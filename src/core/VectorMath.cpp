/*
 * Length-based helpers built on SqrtF. Both normalizers test the length first, so a zero vector is
 * left unchanged instead of being divided by zero.
 */
#include "core/VectorMath.h"

#include <cmath>

namespace Vesk {

void Vector3Normalize(Vector3 &v) {
    float length = SqrtF(v.x * v.x + v.y * v.y + v.z * v.z);
    if (length > 0) {
        v.x /= length;
        v.y /= length;
        v.z /= length;
    }
}

void Normalize2D(const Vector2 &src, Vector2 &dst) {
    float length = SqrtF(src.x * src.x + src.y * src.y);
    if (length == 0) {
        dst = src;
        return;
    }
    dst.x = src.x / length;
    dst.y = src.y / length;
}

float AbsF(float x) {
    return std::fabs(x);
}

float SqrtF(float x) {
    return std::sqrt(x);
}

float Distance2D(float x1, float y1, float x2, float y2) {
    return SqrtF((x1 - x2) * (x1 - x2) + (y1 - y2) * (y1 - y2));
}

}  // namespace Vesk
