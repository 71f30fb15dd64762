// The program's random numbers: the Mersenne twister MT19937, and one instance of it shared by the game.
#pragma once

#include <cstdint>

namespace Vesk {

class MTRand {
public:
    explicit MTRand(unsigned int seed = kDefaultSeed);

    void Seed(unsigned int seed);  // 0 stands for kDefaultSeed
    uint32_t Next();               // a full 32-bit output of the generator

    static const unsigned int kDefaultSeed = 4357;

private:
    void Twist();

    static const int kStateSize = 624;
    uint32_t mState[kStateSize];
    int mIndex;
};

// The shared generator; it starts seeded with MTRand::kDefaultSeed.
void SeedRandom(unsigned int seed);
int Random();                 // 0..2147483647: the generator's output with its top bit cleared
float RandomFloat(float max);  // 0..max

}  // namespace Vesk
