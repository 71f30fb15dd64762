// One corner of a textured triangle: where it lands, where it samples and the colour it is tinted with.
#pragma once

#include <cstdint>

namespace Vesk {

struct TriVertex {
    float mX = 0;  // destination, before the context's translation
    float mY = 0;
    float mU = 0;  // 0..1 across the image
    float mV = 0;
    uint32_t mColor = 0xFFFFFFFF;  // 0xAARRGGBB; the alpha is not used
};

}  // namespace Vesk
