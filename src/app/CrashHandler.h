// The last word of a dying process: a crash or a failed assertion is reported with its stack, then the
// process ends with a failure status.
#pragma once

namespace Vesk {

struct CrashRecord;

class CrashHandler {
public:
    using HandOver = void (*)(const CrashRecord &record);

    // Catches SIGSEGV, SIGBUS, SIGFPE, SIGILL and SIGABRT on a stack of their own, so that a stack overflow
    // is reported too, as EXCEPTION_STACK_OVERFLOW; `handOver` (may be null) receives the report. Install
    // after any other handler of these signals, such as a sanitizer's.
    static void Install(HandOver handOver);
    // Fatal: reports the caller's stack with the file name of `path` and `line`, then dies by SIGABRT.
    [[noreturn]] static void HandleAssert(const char *path, int line);
    // The application's hand-over: writes the report to the log. Async-signal-safe.
    static void LogReport(const CrashRecord &record);
};

}  // namespace Vesk
