/*
 * Maps a progress t to a value between a and b along one of seven easing curves, with Interpolate
 * choosing the curve by kind number and falling back to linear. Every curve but the logistic goes
 * through Ease, which pins t outside 0..1 to a or b and otherwise blends the two with Mix, using
 * the curve's weight.
 */
#include "core/Interpolate.h"

#include <algorithm>
#include <cmath>

namespace Vesk {

namespace {

const float kPi = 3.1415927f;
const float kE = 2.7182819843292236f;

float Mix(float a, float b, float weight) {
    return (1 - weight) * a + weight * b;
}

// The curves other than the logistic one meet a and b exactly at the ends.
template <typename Weight>
float Ease(float a, float b, float t, Weight weight) {
    // The ends come from here rather than from the curve. For example, the bounce's weight at t =
    // 1 is about 1.005, yet t = 1 still gives exactly b.
    if (t <= 0)
        return a;
    if (t >= 1)
        return b;
    return Mix(a, b, weight(t));
}

}  // namespace

float Interpolate(int kind, float a, float b, float t) {
    switch (kind) {
    case kInterpolateLogistic: return InterpolateLogistic(a, b, t);
    case kInterpolateSineInOut: return InterpolateSineInOut(a, b, t);
    case kInterpolateSinePulse: return InterpolateSinePulse(a, b, t);
    case kInterpolateSineIn: return InterpolateSineIn(a, b, t);
    case kInterpolateSineOut: return InterpolateSineOut(a, b, t);
    case kInterpolateBounce: return InterpolateBounce(a, b, t);
    default: return InterpolateLinear(a, b, t);
    }
}

float InterpolateLinear(float a, float b, float t) {
    return Ease(a, b, t, [](float t) { return t; });
}

float InterpolateLogistic(float a, float b, float t) {
    // d maps t from 0..1 onto -1..1 and is clamped, so the curve flattens past the ends instead of
    // reaching a or b. At t = 0.5 the weight is 0.5; at t = 0 it is 1/(e^15 + 1), about 3e-7.
    float d = std::clamp((t - 0.5f) * 2, -1.0f, 1.0f);
    float weight = std::clamp(1 / (std::pow(kE, -15 * d) + 1), 0.0f, 1.0f);
    return Mix(a, b, weight);
}

float InterpolateSineInOut(float a, float b, float t) {
    return Ease(a, b, t, [](float t) { return (std::sin((t - 0.5f) * kPi) + 1) * 0.5f; });
}

float InterpolateSinePulse(float a, float b, float t) {
    return Ease(a, b, t, [](float t) { return std::sin(t * kPi) * 0.5f; });
}

float InterpolateSineIn(float a, float b, float t) {
    return Ease(a, b, t, [](float t) { return std::sin((t - 1) * 0.5f * kPi) + 1; });
}

float InterpolateSineOut(float a, float b, float t) {
    return Ease(a, b, t, [](float t) { return std::sin(t * 0.5f * kPi); });
}

float InterpolateBounce(float a, float b, float t) {
    return Ease(a, b, t, [](float t) {
        // growth rises geometrically with t, so the cosine's swings about 1 shrink. At t ≈ 0.23 (x
        // = π) the weight peaks near 1.56, overshooting b by over half the distance, and at t ≈
        // 0.86 (x = 3π) it is only about 1.04.
        float x = (t + 0.08f) * 10;
        float growth = std::pow(1.9f, x * 0.63f);
        return 1 - std::cos(x) * (2 / growth);
    });
}

}  // namespace Vesk
