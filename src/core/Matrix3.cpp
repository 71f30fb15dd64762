/*
 * Holds 3x3 affine transforms for 2D. Each of Translate, Rotate and Scale builds an operation
 * matrix and premultiplies it into m through Multiply, so the transforms act on points (x, y, 1)
 * in the order they were called.
 */
#include "core/Matrix3.h"

#include <cmath>
#include <cstring>

namespace Vesk {

namespace Matrix3 {

void SetIdentity(float m[9]) {
    static const float kIdentity[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};
    memcpy(m, kIdentity, sizeof kIdentity);
}

void Multiply(float out[9], const float a[9], const float b[9]) {
    // The temporary keeps the result correct when out is also a or b, which every operation below
    // relies on by passing m twice.
    float result[9];
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column) {
            result[row * 3 + column] = a[row * 3] * b[column] + a[row * 3 + 1] * b[3 + column] +
                                       a[row * 3 + 2] * b[6 + column];
        }
    }
    memcpy(out, result, sizeof result);
}

void Translate(float m[9], float x, float y) {
    // The translation sits in the third column, so it reaches a vector only through its z: use z =
    // 1 for points and z = 0 for directions.
    const float operation[9] = {1, 0, x, 0, 1, y, 0, 0, 1};
    Multiply(m, operation, m);
}

void Rotate(float m[9], float radians) {
    float c = std::cos(radians);
    float s = std::sin(radians);
    // The column vector (1, 0, 1) comes out as (cos, -sin, 1), so π/2 sends it to (0, -1).
    const float operation[9] = {c, s, 0, -s, c, 0, 0, 0, 1};
    Multiply(m, operation, m);
}

void Scale(float m[9], float sx, float sy) {
    const float operation[9] = {sx, 0, 0, 0, sy, 0, 0, 0, 1};
    Multiply(m, operation, m);
}

Vector3 TransformVector(const float m[9], const Vector3 &v) {
    return {m[0] * v.x + m[1] * v.y + m[2] * v.z, m[3] * v.x + m[4] * v.y + m[5] * v.z,
            m[6] * v.x + m[7] * v.y + m[8] * v.z};
}

}  // namespace Matrix3

}  // namespace Vesk
