/*
 * Counts events in windows and, once more than 1000 ms have passed, sets the rate; for example, 30
 * events in 1500 ms give 20.
 */
#include "app/RateMeter.h"

namespace Vesk {

void RateMeter::Count(unsigned int now) {
    if (mStartTime == 0) {
        mStartTime = now;
        mCount = 0;
    } else if (now - mStartTime > 1000) {
        mRate = int(1000.0 / (now - mStartTime) * mCount);
        mCount = 0;
        mStartTime = now;
    }
    ++mCount;
}

}  // namespace Vesk
