#include "kit/KitRand.h"

namespace {

unsigned int sState = 1;  // the C library's start state, as if seeded with 1

}  // namespace

int KitRand::next() {
    sState = sState * 1103515245u + 12345u;
    return int((sState >> 16) & 0x7FFF);
}

void KitRand::seed(unsigned int seed) {
    sState = seed;
}
