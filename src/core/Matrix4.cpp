/*
 * Builds row-major 4x4 matrices for row vectors. Each Set function overwrites all sixteen entries
 * with one transform, and Multiply composes them: v·a·b applies a first, so a product lists
 * transforms in the order they act.
 */
#include "core/Matrix4.h"

#include <cmath>
#include <cstring>

namespace Vesk {

namespace Matrix4 {

namespace {

Vector3 Difference(const Vector3 &a, const Vector3 &b) {
    return {a.x - b.x, a.y - b.y, a.z - b.z};
}

Vector3 Cross(const Vector3 &a, const Vector3 &b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

float Dot(const Vector3 &a, const Vector3 &b) {
    return a.x * b.x + a.y * b.y + a.z * b.z;
}

}  // namespace

void SetIdentity(float m[16]) {
    memset(m, 0, 16 * sizeof(float));
    m[0] = m[5] = m[10] = m[15] = 1;
}

void Multiply(float out[16], const float a[16], const float b[16]) {
    // The temporary lets out alias a or b.
    float result[16];
    for (int row = 0; row < 4; ++row) {
        for (int column = 0; column < 4; ++column) {
            float sum = 0;
            for (int k = 0; k < 4; ++k)
                sum += a[row * 4 + k] * b[k * 4 + column];
            result[row * 4 + column] = sum;
        }
    }
    memcpy(out, result, sizeof result);
}

void SetOrthographic(float m[16], float w, float h, float zNear, float zFar) {
    memset(m, 0, 16 * sizeof(float));
    // The view is centred on the origin: x from -w/2 to w/2 becomes -1 to 1, with no offset term.
    m[0] = 2 / w;
    m[5] = 2 / h;
    // Depth maps to 0..1. z = zNear gives zNear/(zFar - zNear) + zNear/(zNear - zFar) = 0, and z =
    // zFar gives (zFar - zNear)/(zFar - zNear) = 1.
    m[10] = 1 / (zFar - zNear);
    m[14] = zNear / (zNear - zFar);
    m[15] = 1;
}

void SetLookAt(float m[16], const Vector3 &eye, const Vector3 &at, const Vector3 &up) {
    // z points from eye to at and x = up × z. y = z × x is then perpendicular to both even when up
    // is not, and the three axes fill the upper 3x3 as columns, so a vector's view coordinates are
    // its dot products with them.
    Vector3 z = Difference(at, eye);
    Vector3Normalize(z);
    Vector3 x = Cross(up, z);
    Vector3Normalize(x);
    Vector3 y = Cross(z, x);
    const float axes[3][3] = {{x.x, x.y, x.z}, {y.x, y.y, y.z}, {z.x, z.y, z.z}};
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column)
            m[row * 4 + column] = axes[column][row];
        m[row * 4 + 3] = 0;
    }
    // The translation row holds minus eye's coordinate along each axis, so eye itself lands on the
    // origin.
    m[12] = -Dot(x, eye);
    m[13] = -Dot(y, eye);
    m[14] = -Dot(z, eye);
    m[15] = 1;
}

void SetTranslation(float m[16], float x, float y, float z) {
    SetIdentity(m);
    m[12] = x;
    m[13] = y;
    m[14] = z;
}

void SetRotationZ(float m[16], float radians) {
    SetIdentity(m);
    m[0] = std::cos(radians);
    // The row vector (1, 0, 0, 1) comes out as (cos, sin, 0, 1), so π/2 sends it to (0, 1, 0, 1).
    m[1] = std::sin(radians);
    m[4] = -m[1];
    m[5] = m[0];
}

void SetScaling(float m[16], float sx, float sy, float sz) {
    SetIdentity(m);
    m[0] = sx;
    m[5] = sy;
    m[10] = sz;
}

}  // namespace Matrix4

}  // namespace Vesk
