/*
 * Implements MT19937. Seed fills the 624-word state from one seed, Twist regenerates the whole
 * state once it is used up, and Next tempers one state word per call. The free functions share one
 * lazily built instance, which keeps the default seed until SeedRandom is called.
 */
#include "core/MTRand.h"

namespace Vesk {

namespace {

MTRand &SharedGenerator() {
    static MTRand generator;
    return generator;
}

}  // namespace

MTRand::MTRand(unsigned int seed) {
    Seed(seed);
}

void MTRand::Seed(unsigned int seed) {
    mState[0] = seed != 0 ? seed : kDefaultSeed;
    for (int i = 1; i < kStateSize; ++i)
        mState[i] = 1812433253u * (mState[i - 1] ^ (mState[i - 1] >> 30)) + uint32_t(i);
    // Setting the index to the end makes the first Next run Twist, so no output comes from the raw
    // seeded state.
    mIndex = kStateSize;
}

uint32_t MTRand::Next() {
    if (mIndex >= kStateSize)
        Twist();
    uint32_t y = mState[mIndex++];
    y ^= y >> 11;
    y ^= (y << 7) & 0x9D2C5680u;
    y ^= (y << 15) & 0xEFC60000u;
    y ^= y >> 18;
    return y;
}

void MTRand::Twist() {
    const int kShift = 397;
    for (int i = 0; i < kStateSize; ++i) {
        uint32_t next = mState[(i + 1) % kStateSize];
        uint32_t y = (mState[i] & 0x80000000u) | (next & 0x7FFFFFFFu);
        // The modulo wraps the last entries onto words this loop has already updated, as the
        // generator's recurrence expects.
        mState[i] = mState[(i + kShift) % kStateSize] ^ (y >> 1) ^ ((next & 1) ? 0x9908B0DFu : 0u);
    }
    mIndex = 0;
}

void SeedRandom(unsigned int seed) {
    SharedGenerator().Seed(seed);
}

int Random() {
    return int(SharedGenerator().Next() & 0x7FFFFFFFu);
}

float RandomFloat(float max) {
    // Dividing by the largest Random value makes max itself reachable; a draw of 1073741823 gives
    // about max / 2.
    return float(max * (Random() / 2147483647.0));
}

}  // namespace Vesk
