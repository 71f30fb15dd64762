// Float comparison within 1e-8, used by the render order and by every tween.
#pragma once

namespace Vesk {

inline bool NearlyEqual(float a, float b) {
    const float d = a - b;
    return d < 1e-8f && d > -1e-8f;
}

inline bool IsNearZero(float x) { return -1e-8f < x && x < 1e-8f; }

}  // namespace Vesk
