// Kit threads over std::thread.
#include "kit/KSysThread.h"

#include "kit/KLog.h"

#include <system_error>

KSysThread::KSysThread(Procedure procedure, void *arg, int) {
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
        KLog::write("KSysThread: cannot start a thread: %s", error.what());
    }
}

KSysThread::~KSysThread() {
    waitForCompletion();
}

bool KSysThread::isRunning() const {
    return mRunning;
}

void KSysThread::waitForCompletion() {
    if (mThread.joinable() && mThread.get_id() != std::this_thread::get_id())
        mThread.join();
}

void KSysThread::setPriority(int) {}
