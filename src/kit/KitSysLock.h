// A critical section: one thread at a time between acquire and release; re-entrant on the same thread.
#pragma once

#include <mutex>

class KitSysLock {
public:
    void acquire() { mMutex.lock(); }
    void release() { mMutex.unlock(); }

private:
    std::recursive_mutex mMutex;
};
