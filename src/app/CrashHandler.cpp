// Fatal signals and failed assertions: one report through the hand-over, then death by a signal.
#include "app/CrashHandler.h"

#include <algorithm>
#include <atomic>
#include <climits>
#include <csignal>
#include <cstring>
#include <dlfcn.h>
#include <execinfo.h>
#include <iterator>
#include <sys/mman.h>
#include <ucontext.h>
#include <unistd.h>

#include "app/CrashRecord.h"
#include "kit/KitLog.h"

namespace Vesk {

namespace {

enum ExceptionCode : unsigned int {
    kAccessViolation = 0xC0000005,
    kArrayBoundsExceeded = 0xC000008C,
    kBreakpoint = 0x80000003,
    kDatatypeMisalignment = 0x80000002,
    kFltDenormalOperand = 0xC000008D,
    kFltDivideByZero = 0xC000008E,
    kFltInexactResult = 0xC000008F,
    kFltInvalidOperation = 0xC0000090,
    kFltOverflow = 0xC0000091,
    kFltStackCheck = 0xC0000092,
    kFltUnderflow = 0xC0000093,
    kIllegalInstruction = 0xC000001D,
    kInPageError = 0xC0000006,
    kIntDivideByZero = 0xC0000094,
    kIntOverflow = 0xC0000095,
    kInvalidDisposition = 0xC0000026,
    kNoncontinuableException = 0xC0000025,
    kPrivInstruction = 0xC0000096,
    kSingleStep = 0x80000004,
    kStackOverflow = 0xC00000FD,
};

struct ExceptionName {
    unsigned int mCode;
    const char *mName;
};

constexpr ExceptionName kExceptionNames[] = {
    {kAccessViolation, "EXCEPTION_ACCESS_VIOLATION"},
    {kArrayBoundsExceeded, "EXCEPTION_ARRAY_BOUNDS_EXCEEDED"},
    {kBreakpoint, "EXCEPTION_BREAKPOINT"},
    {kDatatypeMisalignment, "EXCEPTION_DATATYPE_MISALIGNMENT"},
    {kFltDenormalOperand, "EXCEPTION_FLT_DENORMAL_OPERAND"},
    {kFltDivideByZero, "EXCEPTION_FLT_DIVIDE_BY_ZERO"},
    {kFltInexactResult, "EXCEPTION_FLT_INEXACT_RESULT"},
    {kFltInvalidOperation, "EXCEPTION_FLT_INVALID_OPERATION"},
    {kFltOverflow, "EXCEPTION_FLT_OVERFLOW"},
    {kFltStackCheck, "EXCEPTION_FLT_STACK_CHECK"},
    {kFltUnderflow, "EXCEPTION_FLT_UNDERFLOW"},
    {kIllegalInstruction, "EXCEPTION_ILLEGAL_INSTRUCTION"},
    {kInPageError, "EXCEPTION_IN_PAGE_ERROR"},
    {kIntDivideByZero, "EXCEPTION_INT_DIVIDE_BY_ZERO"},
    {kIntOverflow, "EXCEPTION_INT_OVERFLOW"},
    {kInvalidDisposition, "EXCEPTION_INVALID_DISPOSITION"},
    {kNoncontinuableException, "EXCEPTION_NONCONTINUABLE_EXCEPTION"},
    {kPrivInstruction, "EXCEPTION_PRIV_INSTRUCTION"},
    {kSingleStep, "EXCEPTION_SINGLE_STEP"},
    {kStackOverflow, "EXCEPTION_STACK_OVERFLOW"},
};

constexpr int kAnyCause = INT_MIN;

// The exception a signal stands for, by its cause (si_code); the first match counts. A signal sent by
// kill or raise has no such cause and gets its signal's usual fault. An abort has no exception code.
struct SignalException {
    int mSignal;
    int mCause;
    unsigned int mCode;
};

constexpr SignalException kSignalExceptions[] = {
    {SIGSEGV, kAnyCause, kAccessViolation},
    {SIGILL, ILL_PRVOPC, kPrivInstruction},
    {SIGILL, ILL_PRVREG, kPrivInstruction},
    {SIGILL, kAnyCause, kIllegalInstruction},
    {SIGBUS, BUS_ADRALN, kDatatypeMisalignment},
    {SIGBUS, kAnyCause, kInPageError},  // a mapped file cut short, or memory that failed
    {SIGFPE, FPE_INTOVF, kIntOverflow},
    {SIGFPE, FPE_FLTDIV, kFltDivideByZero},
    {SIGFPE, FPE_FLTOVF, kFltOverflow},
    {SIGFPE, FPE_FLTUND, kFltUnderflow},
    {SIGFPE, FPE_FLTRES, kFltInexactResult},
    {SIGFPE, FPE_FLTINV, kFltInvalidOperation},
    {SIGFPE, FPE_FLTSUB, kArrayBoundsExceeded},
    {SIGFPE, kAnyCause, kIntDivideByZero},  // floating-point traps are off unless a program enables them
};

constexpr int kFatalSignals[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT};
constexpr size_t kSignalStackSize = 64 * 1024;
// How far from the stack pointer a fault counts as the stack's: a push below it, or a store into a new frame
// above it.
constexpr uintptr_t kStackReachBelow = 64 * 1024;
constexpr uintptr_t kStackReachAbove = 1024 * 1024;
constexpr int kHandlerFrames = 8;  // at most, of a handler's own frames at the top of its walk

CrashHandler::HandOver gHandOver = nullptr;
std::atomic<pid_t> gReporter = 0;  // the thread that holds the crash lock; never released
CrashRecord gRecord;               // not on the stack: a stack overflow leaves little room

// A line put together without the C library's formatting, which is not async-signal-safe.
class LineBuffer {
public:
    struct Hex {
        uintptr_t mValue;
    };

    LineBuffer &operator<<(const char *text) {
        for (text = text ? text : "(null)"; *text && mLength < sizeof mText; ++text)
            mText[mLength++] = *text;
        return *this;
    }

    LineBuffer &operator<<(Hex number) { return Digits(number.mValue, 16); }

    LineBuffer &operator<<(int number) {
        if (number < 0)
            *this << "-";
        return Digits(number < 0 ? -uintmax_t(number) : uintmax_t(number), 10);
    }

    void Log() const { KitLog::writeLineFromSignal(mText, mLength); }

private:
    LineBuffer &Digits(uintmax_t value, unsigned int base) {
        char digits[8 * sizeof value + 1] = {};
        char *first = std::end(digits) - 1;
        do {
            *--first = "0123456789ABCDEF"[value % base];
            value /= base;
        } while (value);
        return *this << first;
    }

    char mText[2047];  // as much of a line as the log keeps
    size_t mLength = 0;
};

unsigned int ExceptionCodeOf(int signal, int cause) {
    for (const SignalException &entry : kSignalExceptions) {
        if (entry.mSignal == signal && (entry.mCause == cause || entry.mCause == kAnyCause))
            return entry.mCode;
    }
    return 0;
}

const char *ExceptionNameOf(unsigned int code) {
    for (const ExceptionName &entry : kExceptionNames) {
        if (entry.mCode == code)
            return entry.mName;
    }
    return "UNKNOWN";
}

const char *FileNamePart(const char *path) {
    const char *slash = strrchr(path, '/');
    return slash ? slash + 1 : path;
}

void *FaultingInstruction(const void *context) {
#if defined(__x86_64__)
    return reinterpret_cast<void *>(static_cast<const ucontext_t *>(context)->uc_mcontext.gregs[REG_RIP]);
#else
    (void)context;
    return nullptr;  // the report then keeps the handler's frames
#endif
}

// The stack around the stack pointer is mapped, down to its guard: a fault next to the pointer is the guard's,
// a stack that has run out.
bool IsStackOverflow(int signal, const siginfo_t *info, const void *context) {
#if defined(__x86_64__)
    if (signal != SIGSEGV || info->si_code <= 0)
        return false;
    const uintptr_t pointer = uintptr_t(static_cast<const ucontext_t *>(context)->uc_mcontext.gregs[REG_RSP]);
    const uintptr_t address = reinterpret_cast<uintptr_t>(info->si_addr);
    return address + kStackReachBelow >= pointer && address <= pointer + kStackReachAbove;
#else
    (void)signal, (void)info, (void)context;
    return false;
#endif
}

// A walk from a handler passes the handler's own frames first (a sanitizer's too, and the kernel's for a
// signal); the report starts at `start`, or with everything when `start` is not among them.
int FrameOf(void *const *addresses, int count, const void *start) {
    for (int i = 0; i < std::min(count, kHandlerFrames); ++i) {
        if (addresses[i] == start)
            return i;
    }
    return 0;
}

// True for the first thread to fail. A thread that fails again while it reports (or aborts after an
// assertion) gets false; any other thread waits for the process to end.
bool EnterCrashLock() {
    pid_t self = gettid();
    pid_t holder = 0;
    if (gReporter.compare_exchange_strong(holder, self))
        return true;
    if (holder == self)
        return false;
    for (;;)
        pause();
}

// Stores at most kMaxFrames of the addresses with their modules and hands the record over.
void Report(void *const *addresses, int count) {
    gRecord.mFrameCount = std::clamp(count, 0, CrashRecord::kMaxFrames);
    for (int i = 0; i < gRecord.mFrameCount; ++i) {
        gRecord.mAddresses[i] = addresses[i];
        Dl_info module{};
        bool found = dladdr(addresses[i], &module) && module.dli_fname && *module.dli_fname;
        // The slot is zeroed and its last byte is never written: the name stays terminated.
        strncpy(gRecord.mModules[i], found ? FileNamePart(module.dli_fname) : "????", CrashRecord::kNameLength - 1);
    }
    if (gHandOver)
        gHandOver(gRecord);
}

// Ends the process by `signal` with its default action, which may leave a core dump.
[[noreturn]] void Die(int signal) {
    struct sigaction action {};
    action.sa_handler = SIG_DFL;
    sigaction(signal, &action, nullptr);
    sigset_t unblocked;
    sigemptyset(&unblocked);
    sigaddset(&unblocked, signal);
    pthread_sigmask(SIG_UNBLOCK, &unblocked, nullptr);
    raise(signal);
    _exit(128 + signal);  // the default action of every caught signal ends the process; this is a last resort
}

void HandleSignal(int signal, siginfo_t *info, void *context) {
    if (EnterCrashLock()) {
        gRecord.mCode =
            IsStackOverflow(signal, info, context) ? kStackOverflow : ExceptionCodeOf(signal, info->si_code);
        gRecord.mName = ExceptionNameOf(gRecord.mCode);
        // Only a fault of the processor tells the address it touched.
        if (gRecord.mCode == kAccessViolation && info->si_code > 0)
            gRecord.mDataAddress = reinterpret_cast<uintptr_t>(info->si_addr);
        void *addresses[kHandlerFrames + CrashRecord::kMaxFrames];
        int count = backtrace(addresses, int(std::size(addresses)));
        int first = FrameOf(addresses, count, FaultingInstruction(context));
        Report(addresses + first, count - first);
    }
    Die(signal);
}

}  // namespace

void CrashHandler::Install(HandOver handOver) {
    gHandOver = handOver;
    // The first walk loads the unwinder, which allocates: better now than in a crashing process.
    void *warmUp[1];
    backtrace(warmUp, 1);

    // The signal stack serves this thread, the main one; other threads report on their own stacks.
    static void *signalStack = nullptr;
    if (!signalStack) {
        void *mapped = mmap(nullptr, kSignalStackSize, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        signalStack = mapped == MAP_FAILED ? nullptr : mapped;
    }
    if (signalStack) {
        stack_t alternate{};
        alternate.ss_sp = signalStack;
        alternate.ss_size = kSignalStackSize;
        sigaltstack(&alternate, nullptr);
    }

    struct sigaction action {};
    action.sa_sigaction = &HandleSignal;
    action.sa_flags = SA_SIGINFO | SA_ONSTACK;
    sigemptyset(&action.sa_mask);
    for (int signal : kFatalSignals)
        sigaction(signal, &action, nullptr);
}

void CrashHandler::HandleAssert(const char *path, int line) {
    if (EnterCrashLock()) {
        gRecord.mIsAssert = true;
        gRecord.mFile = path ? FileNamePart(path) : nullptr;
        gRecord.mLine = line;
        void *addresses[kHandlerFrames + CrashRecord::kMaxFrames];
        int count = backtrace(addresses, int(std::size(addresses)));
        int first = FrameOf(addresses, count, __builtin_return_address(0));  // the caller's frame
        Report(addresses + first, count - first);
    }
    Die(SIGABRT);
}

void CrashHandler::LogReport(const CrashRecord &record) {
    LineBuffer header;
    header << "Vesk: EXCEPTION CAUGHT: \n\tIsAssert = " << (record.mIsAssert ? "true" : "false")
           << "\n\tException Code: " << LineBuffer::Hex{record.mCode} << "\n\t" << record.mName
           << "\n\tOccurred in " << record.mFile << "\n\tOn Line: " << record.mLine << "\n\t";
    header.Log();
    LineBuffer begin;
    begin << "Begin Stack Dump:";
    begin.Log();
    for (int i = 0; i < record.mFrameCount; ++i) {
        LineBuffer frame;
        frame << "\n\t" << record.mModules[i] << " @ 0x"
              << LineBuffer::Hex{reinterpret_cast<uintptr_t>(record.mAddresses[i])};
        frame.Log();
    }
}

}  // namespace Vesk
