// A thread that runs one procedure with one argument; joined on wait or destruction.
#pragma once

#include <thread>

class KSysThread {
public:
    typedef void (*Procedure)(void *arg);

    KSysThread(Procedure procedure, void *arg, int priority = 0);
    ~KSysThread();

    bool isRunning() const;
    void waitForCompletion();
    void setPriority(int priority);

private:
    std::thread mThread;
    volatile bool mRunning = false;
};
