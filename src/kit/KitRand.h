// The game's stand-in for the C library's rand: one seedable generator of 0..32767, the same on every machine.
#pragma once

class KitRand {
public:
    static int next();  // 0..32767
    static void seed(unsigned int seed);
};
