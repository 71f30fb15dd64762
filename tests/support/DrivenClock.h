// The kit's millisecond clock, moved only by the test while one of these lives, so that timing is exact.
#pragma once

#include <atomic>

#include "kit/KitMiscTools.h"

class DrivenClock {
public:
    explicit DrivenClock(unsigned int start = 0) {
        sNow = start;
        KitMiscTools::setClock(&now);
    }
    ~DrivenClock() { KitMiscTools::setClock(nullptr); }
    DrivenClock(const DrivenClock &) = delete;
    DrivenClock &operator=(const DrivenClock &) = delete;

    static unsigned int now() { return sNow; }
    static void set(unsigned int ms) { sNow = ms; }
    static void advance(unsigned int ms) { sNow += ms; }

private:
    // Static because the kit takes a plain function; atomic because other threads may read it.
    static inline std::atomic<unsigned int> sNow{0};
};
