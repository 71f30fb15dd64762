// The easing curves of every tween: a progress t maps to a value between a (t = 0) and b (t = 1).
#pragma once

namespace Vesk {

enum InterpolationKind {
    kInterpolateLinear = 0,  // also every kind outside 1..6
    kInterpolateLogistic = 1,
    kInterpolateSineInOut = 2,
    kInterpolateSinePulse = 3,  // rises to halfway at t = 0.5 and falls back
    kInterpolateSineIn = 4,
    kInterpolateSineOut = 5,
    kInterpolateBounce = 6,  // overshoots b and settles on it
};

float Interpolate(int kind, float a, float b, float t);

float InterpolateLinear(float a, float b, float t);
// Never exactly a or b, even at or beyond the ends.
float InterpolateLogistic(float a, float b, float t);
float InterpolateSineInOut(float a, float b, float t);
float InterpolateSinePulse(float a, float b, float t);
float InterpolateSineIn(float a, float b, float t);
float InterpolateSineOut(float a, float b, float t);
float InterpolateBounce(float a, float b, float t);

}  // namespace Vesk
