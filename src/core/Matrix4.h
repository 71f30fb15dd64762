// 4 x 4 matrices as 16 floats, row-major, for row vectors: the kit's world, view and projection matrices.
#pragma once

#include "core/VectorMath.h"

namespace Vesk {

namespace Matrix4 {

void SetIdentity(float m[16]);
// out = a x b; out may be a or b.
void Multiply(float out[16], const float a[16], const float b[16]);
// Left-handed orthographic projection of a w x h view.
void SetOrthographic(float m[16], float w, float h, float zNear, float zFar);
// Left-handed view from eye towards at.
void SetLookAt(float m[16], const Vector3 &eye, const Vector3 &at, const Vector3 &up);
void SetTranslation(float m[16], float x, float y, float z);
void SetRotationZ(float m[16], float radians);
void SetScaling(float m[16], float sx, float sy, float sz);

}  // namespace Matrix4

}  // namespace Vesk
