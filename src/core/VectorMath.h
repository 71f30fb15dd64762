// Small vectors and the scalar helpers of the geometry code.
#pragma once

namespace Vesk {

struct Vector2 {
    float x = 0;
    float y = 0;
};

struct Vector3 {
    float x = 0;
    float y = 0;
    float z = 0;
};

// Scales v to length 1; a zero vector stays as it is.
void Vector3Normalize(Vector3 &v);
// dst = src / |src|; a zero vector is copied unchanged.
void Normalize2D(const Vector2 &src, Vector2 &dst);
float AbsF(float x);
float SqrtF(float x);
// The straight-line distance between two points.
float Distance2D(float x1, float y1, float x2, float y2);

}  // namespace Vesk
