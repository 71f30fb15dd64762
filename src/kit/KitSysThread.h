// A thread that runs one procedure with one argument; joined on wait or destruction.
#pragma once

#include <atomic>
#include <thread>

class KitSysThread {
public:
    typedef void (*Procedure)(void *arg);

    KitSysThread(Procedure procedure, void *arg, int priority = 0);
    ~KitSysThread();

    bool isRunning() const;
    void waitForCompletion();
    // Accepted and ignored: Linux lets an unprivileged process only lower a thread's priority, and the
    // game only ever raises it.
    void setPriority(int priority);

    // While set, new threads fail to start as when the system has none left; for tests of the callers' fallbacks.
    static void failStartsForTesting(bool fail);

private:
    std::thread mThread;
    std::atomic<bool> mRunning{false};
};
