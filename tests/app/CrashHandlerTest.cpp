// Crashes and failed assertions in a child process: the report in its log, and how the child ends.
#include "app/CrashHandler.h"

#include <gtest/gtest.h>

#include <cfenv>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <regex>
#include <string>
#include <vector>

#include "app/CrashRecord.h"
#include "kit/KitLog.h"
#include "support/TestFiles.h"

using namespace Vesk;
using TestFiles::TempDir;
using TestFiles::readFile;

namespace {

volatile bool gKeepGoing = true;  // hides endless recursion from the compiler
volatile int gZero = 0;
volatile int gSeven = 7;  // a dividend the compiler cannot turn into a comparison
volatile int *volatile gNull = nullptr;
volatile double gNothing = 0.0;

// The log's report, and the data address, which the log leaves out.
void LogWithDataAddress(const CrashRecord &record) {
    CrashHandler::LogReport(record);
    char line[64];
    int length = snprintf(line, sizeof line, "data address %#zx", size_t(record.mDataAddress));
    KitLog::writeLineFromSignal(line, size_t(length));
}

// A report that fails itself, as one might over a damaged heap.
void LogThenFail(const CrashRecord &record) {
    CrashHandler::LogReport(record);
    raise(SIGBUS);
}

// Reads a member 0x40 bytes into an object at null.
__attribute__((no_sanitize("address", "undefined"))) void ReadNearNull() {
    gZero = gNull[16];
}

__attribute__((noinline)) void OverflowStack() {
    // Touched byte by byte: clearing it whole would call memset, where the fault could land instead.
    volatile char frame[256];
    frame[0] = 0;
    frame[255] = 0;
    if (gKeepGoing)
        OverflowStack();
    gZero = frame[0];
}

__attribute__((no_sanitize("undefined"))) void DivideIntegerByZero() {
    gZero = gSeven / gZero;
}

void DivideFloatByZero() {
    feenableexcept(FE_DIVBYZERO);
    gNothing = 1.0 / gNothing;
}

__attribute__((noinline)) void RaiseDeepDown(int depth, int signal) {
    if (depth > 0)
        RaiseDeepDown(depth - 1, signal);
    else
        raise(signal);
    gZero = depth;
}

template <int kSignal>
void Raise() {
    raise(kSignal);
}

void RaiseSegv60Deep() {
    RaiseDeepDown(60, SIGSEGV);
}

__attribute__((noinline)) void FailAssertion() {
    CrashHandler::HandleAssert("/home/dev/corvamere/src/app/Widget.cpp", 123);
}

const std::regex kFrameLine("\n\t(\\S+) @ 0x([0-9A-F]+)\n");

struct Frame {
    std::string mModule;
    uintptr_t mAddress;
};

// The child is a fork: its code lies where the parent's does. 256 bytes hold each of the small functions above.
bool IsIn(const Frame &frame, void (*function)()) {
    uintptr_t start = reinterpret_cast<uintptr_t>(function);
    // Generous: with the sanitizers the recursing function alone is some 750 bytes long.
    return frame.mModule == "test_app" && frame.mAddress >= start && frame.mAddress < start + 1024;
}

class CrashHandlerTest : public ::testing::Test {
protected:
    // Runs in the child: the log and the handler as the application sets them up, then the crash.
    void CrashWith(void (*crash)(), CrashHandler::HandOver handOver = &LogWithDataAddress) {
        KitLog::open(mDir.file("log.txt"), "test", "1");
        CrashHandler::Install(handOver);
        crash();
    }

    std::string Log() const { return readFile(mDir.file("log.txt")); }

    // The frame lines after "Begin Stack Dump:", innermost first.
    std::vector<Frame> Frames() const {
        std::string log = Log();
        size_t dump = log.find(": Begin Stack Dump:\n");
        std::vector<Frame> frames;
        if (dump == std::string::npos)
            return frames;
        std::string lines = log.substr(log.find('\n', dump));
        for (std::sregex_iterator line(lines.begin(), lines.end(), kFrameLine), end; line != end; ++line)
            frames.push_back({(*line)[1], std::stoull((*line)[2], nullptr, 16)});
        return frames;
    }

    static std::string Header(const char *isAssert, const char *code, const char *name, const char *file, int line) {
        return std::string(": Vesk: EXCEPTION CAUGHT: \n\tIsAssert = ") + isAssert + "\n\tException Code: " + code +
               "\n\t" + name + "\n\tOccurred in " + file + "\n\tOn Line: " + std::to_string(line) + "\n\t\n";
    }

    static size_t Count(const std::string &text, const std::string &part) {
        size_t count = 0;
        for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
            ++count;
        return count;
    }

    TempDir mDir;
};

}  // namespace

TEST_F(CrashHandlerTest, AFatalSignalIsReportedWithItsExceptionAndStackAndEndsTheProcessByThatSignal) {
    struct Case {
        const char *mWhat;
        void (*mCrash)();
        int mSignal;
        const char *mCode;
        const char *mName;
        const char *mDataAddress;
        bool mFaultInCrash;  // the innermost frame is the faulting code itself, else raise in the C library
        bool mCutAt40;
    };
    const Case cases[] = {
        {"null pointer read", ReadNearNull, SIGSEGV, "C0000005", "EXCEPTION_ACCESS_VIOLATION", "0x40", true, false},
        {"stack overflow", OverflowStack, SIGSEGV, "C00000FD", "EXCEPTION_STACK_OVERFLOW", "0", true, true},
        {"integer division", DivideIntegerByZero, SIGFPE, "C0000094", "EXCEPTION_INT_DIVIDE_BY_ZERO", "0", true, false},
        {"float division", DivideFloatByZero, SIGFPE, "C000008E", "EXCEPTION_FLT_DIVIDE_BY_ZERO", "0", true, false},
        {"raised SIGSEGV", Raise<SIGSEGV>, SIGSEGV, "C0000005", "EXCEPTION_ACCESS_VIOLATION", "0", false, false},
        {"raised 60 calls deep", RaiseSegv60Deep, SIGSEGV, "C0000005", "EXCEPTION_ACCESS_VIOLATION", "0", false, true},
        {"raised SIGILL", Raise<SIGILL>, SIGILL, "C000001D", "EXCEPTION_ILLEGAL_INSTRUCTION", "0", false, false},
        {"raised SIGBUS", Raise<SIGBUS>, SIGBUS, "C0000006", "EXCEPTION_IN_PAGE_ERROR", "0", false, false},
        {"raised SIGFPE", Raise<SIGFPE>, SIGFPE, "C0000094", "EXCEPTION_INT_DIVIDE_BY_ZERO", "0", false, false},
        {"raised SIGABRT", Raise<SIGABRT>, SIGABRT, "0", "UNKNOWN", "0", false, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.mWhat);
        EXPECT_EXIT(CrashWith(c.mCrash), ::testing::KilledBySignal(c.mSignal), "");

        std::string log = Log();
        EXPECT_EQ(Count(log, Header("false", c.mCode, c.mName, "(null)", 0)), 1u) << log;
        if (c.mDataAddress) {
            EXPECT_NE(log.find(std::string(": data address ") + c.mDataAddress + "\n"), std::string::npos) << log;
        }
        std::vector<Frame> frames = Frames();
        ASSERT_FALSE(frames.empty()) << log;
        if (c.mFaultInCrash) {
            EXPECT_TRUE(IsIn(frames.front(), c.mCrash)) << log;
        } else {
            EXPECT_EQ(frames.front().mModule, "libc.so.6") << log;
        }
        if (c.mCutAt40) {
            EXPECT_EQ(frames.size(), 40u);
        } else {
            EXPECT_LT(frames.size(), 40u);
        }
    }
}

TEST_F(CrashHandlerTest, AFailedAssertionIsReportedOnceWithFileAndLineAndEndsTheProcessByAbort) {
    EXPECT_EXIT(CrashWith(FailAssertion), ::testing::KilledBySignal(SIGABRT), "");

    std::string log = Log();
    EXPECT_EQ(Count(log, "EXCEPTION CAUGHT"), 1u) << log;
    EXPECT_EQ(Count(log, Header("true", "0", "(null)", "Widget.cpp", 123)), 1u) << log;
    std::vector<Frame> frames = Frames();
    ASSERT_FALSE(frames.empty()) << log;
    EXPECT_TRUE(IsIn(frames.front(), FailAssertion)) << log;
}

TEST_F(CrashHandlerTest, AFaultWhileReportingEndsTheProcessWithoutASecondReport) {
    EXPECT_EXIT(CrashWith(ReadNearNull, &LogThenFail), ::testing::KilledBySignal(SIGBUS), "");

    std::string log = Log();
    EXPECT_EQ(Count(log, "EXCEPTION CAUGHT"), 1u) << log;
    EXPECT_EQ(Count(log, "EXCEPTION_ACCESS_VIOLATION"), 1u) << log;
}
