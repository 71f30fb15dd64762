// How often something happens per second: counted events, turned into a rate once more than a second has
// passed since the count began.
#pragma once

#include <string>

namespace Vesk {

class RateMeter {
public:
    explicit RateMeter(const std::wstring &name) : mName(name) {}

    // One event at `now` (ms of the application clock).
    void Count(unsigned int now);

    const std::wstring &GetName() const { return mName; }
    int GetRate() const { return mRate; }  // per second; 0 until the first second is over

private:
    std::wstring mName;
    unsigned int mStartTime = 0;  // 0: not started
    int mCount = 0;
    int mRate = 0;
};

}  // namespace Vesk
