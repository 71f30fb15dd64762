/*
 * Fills a 512-entry table once. FastRsqrt then builds an estimate from the input's exponent and
 * the table entry selected by its bits, and refines that estimate with one Newton step.
 */
#include "objects/InitRsqrtTable.h"

#include <cmath>
#include <cstdint>
#include <cstring>

namespace Vesk {

int gRsqrtTable[512];
bool gRsqrtTableReady = false;

namespace {

float FloatOfBits(uint32_t bits) {
    float value;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

uint32_t BitsOfFloat(float value) {
    uint32_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
}

}  // namespace

void InitRsqrtTable() {
    for (uint32_t i = 0; i < 512; ++i) {
        const float f = FloatOfBits((i | 0x7E00u) << 15);
        gRsqrtTable[i] = int((BitsOfFloat(1.0f / std::sqrt(f)) + 8192u) & 0x7F8000u);
    }
    gRsqrtTable[256] = 0x7F8000;
    gRsqrtTableReady = true;
}

// Reads the table without checking gRsqrtTableReady, so InitRsqrtTable must have run first; x of 0
// or below lies outside its range.
float FastRsqrt(float x) {
    const uint32_t bits = BitsOfFloat(x);
    const uint32_t exponent = (bits >> 23) & 255u;
    const float y = FloatOfBits((((380u - exponent) << 22) & 0xFF800000u) | uint32_t(gRsqrtTable[(bits >> 15) & 511u]));
    // The Newton step y * (1.5 - 0.5 * x * y * y) sharpens the table's estimate.
    return y * (1.5f - 0.5f * x * y * y);
}

}  // namespace Vesk
