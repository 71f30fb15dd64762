// 3 x 3 matrices as 9 floats, row-major, applied to column vectors (x, y, 1).
#pragma once

#include "core/VectorMath.h"

namespace Vesk {

namespace Matrix3 {

void SetIdentity(float m[9]);
// out = a x b; out may be a or b.
void Multiply(float out[9], const float a[9], const float b[9]);
// m = operation x m, so that the operation acts after what m already holds.
void Translate(float m[9], float x, float y);
void Rotate(float m[9], float radians);
void Scale(float m[9], float sx, float sy);
// Each component is a row of m dotted with v.
Vector3 TransformVector(const float m[9], const Vector3 &v);

}  // namespace Matrix3

}  // namespace Vesk
