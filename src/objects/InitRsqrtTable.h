// A table-driven reciprocal square root for the scenes' vector code, filled once as the application starts.
#pragma once

namespace Vesk {

// 512 entries of the mantissa part of 1 / sqrt for every exponent parity and the top 8 mantissa bits.
extern int gRsqrtTable[512];
extern bool gRsqrtTableReady;

void InitRsqrtTable();
// 1 / sqrt(x) for x > 0, from the table and one Newton step.
float FastRsqrt(float x);

}  // namespace Vesk
