// Kit threads over std::thread.
#include "kit/KitSysThread.h"

#include "kit/KitLog.h"

#include <system_error>

KitSysThread::KitSysThread(Procedure procedure, void *arg, int) {
    if (!procedure)
        return;
    mRunning = true;
    try {
        mThread = std::thread([this, procedure, arg] {
            procedure(arg);
            mRunning = false;
        });
    } catch (const std::system_error &error) {
        mRunning = false;
        KitLog::write("KitSysThread: cannot start a thread: %s", error.what());
    }
}

KitSysThread::~KitSysThread() {
    waitForCompletion();
}

bool KitSysThread::isRunning() const {
    return mRunning;
}

void KitSysThread::waitForCompletion() {
    if (mThread.joinable() && mThread.get_id() != std::this_thread::get_id())
        mThread.join();
}

void KitSysThread::setPriority(int) {}
