// For crash tests: a forked child that works on the player files until it is killed, reporting its progress
// through a pipe, so that the parent can kill it at a random moment and then check what the files hold.
#pragma once

#include <algorithm>
#include <chrono>
#include <csignal>
#include <functional>
#include <random>
#include <sys/wait.h>
#include <unistd.h>

template <typename Report>
class ReportingChild {
public:
    using Send = std::function<void(const Report &)>;

    // `work` runs in the child and is not to return; a report that cannot be sent ends the child.
    explicit ReportingChild(const std::function<void(const Send &)> &work) {
        int reports[2];
        if (pipe(reports) != 0)
            return;
        mPid = fork();
        if (mPid == 0) {
            close(reports[0]);
            const int out = reports[1];
            work([out](const Report &report) {
                if (write(out, &report, sizeof report) != ssize_t(sizeof report))
                    _exit(3);
            });
            _exit(2);
        }
        close(reports[1]);
        mReports = reports[0];
    }

    ~ReportingChild() {
        Kill();
        if (mReports >= 0)
            close(mReports);
    }

    ReportingChild(const ReportingChild &) = delete;
    ReportingChild &operator=(const ReportingChild &) = delete;

    bool Started() const { return mPid > 0 && mReports >= 0; }

    // Waits for the next report; false once the child is gone and everything it sent has been read.
    bool NextReport(Report &report) { return read(mReports, &report, sizeof report) == ssize_t(sizeof report); }

    // Waits for `count` reports (two at least), then for a random time from 0 to a little more than the time
    // between the last two, timed by the child's own pace, and kills the child. The wait spins: the moment
    // only spreads the kills, the checks after it hold for any. Every report, those sent before the child
    // died included, goes to `seen`. True when the child was still working.
    bool KillAfter(unsigned count, std::mt19937 &random, const std::function<void(const Report &)> &seen) {
        using Clock = std::chrono::steady_clock;
        Clock::time_point previous, last;
        Report report;
        for (unsigned i = 0; i < std::max(count, 2u); ++i) {
            if (!NextReport(report))
                return false;
            seen(report);
            previous = last;
            last = Clock::now();
        }
        const long pace = long(std::chrono::duration_cast<std::chrono::nanoseconds>(last - previous).count());
        const Clock::time_point killAt =
            last + std::chrono::nanoseconds(std::uniform_int_distribution<long>(0, pace * 6 / 5)(random));
        while (Clock::now() < killAt) {
        }
        const bool killed = Kill();
        while (NextReport(report))
            seen(report);
        return killed;
    }

    // True when the child was still working.
    bool Kill() {
        if (mPid <= 0)
            return false;
        kill(mPid, SIGKILL);
        int status = 0;
        const bool killed = waitpid(mPid, &status, 0) == mPid && WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
        mPid = -1;
        return killed;
    }

private:
    pid_t mPid = -1;
    int mReports = -1;
};
