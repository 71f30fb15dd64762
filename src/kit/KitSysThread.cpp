// Kit threads over std::thread.
#include "kit/KitSysThread.h"

#include "kit/KitLog.h"

#include <system_error>

namespace {

std::atomic<bool> gFailStarts{false};

}  // namespace

KitSysThread::KitSysThread(Procedure procedure, void *arg, int) {
    if (!procedure)
        return;
    // Set before the thread starts, so isRunning is true at once; the thread clears it when the
    // procedure returns.
    mRunning = true;
    try {
        if (gFailStarts)
            throw std::system_error(std::make_error_code(std::errc::resource_unavailable_try_again));
        // Captures this, which the destructor's join keeps alive while the thread runs.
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
    // Skipped on the thread itself, where std::thread::join would throw rather than wait.
    if (mThread.joinable() && mThread.get_id() != std::this_thread::get_id())
        mThread.join();
}

void KitSysThread::setPriority(int) {}

void KitSysThread::failStartsForTesting(bool fail) { gFailStarts = fail; }
