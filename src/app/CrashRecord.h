// What a crash report holds: the kind of failure, where it happened, and the stack at that moment.
#pragma once

#include <cstdint>

namespace Vesk {

struct CrashRecord {
    static constexpr int kMaxFrames = 40;
    static constexpr int kNameLength = 260;

    bool mIsAssert = false;
    unsigned int mCode = 0;         // Windows exception code; 0 for an assertion or an abort
    const char *mName = nullptr;    // of the code; null for an assertion
    uintptr_t mDataAddress = 0;     // the address an access violation touched, else 0
    const char *mFile = nullptr;    // of a failed assertion, without folders
    int mLine = 0;
    int mFrameCount = 0;
    void *mAddresses[kMaxFrames] = {};          // innermost frame first
    char mModules[kMaxFrames][kNameLength] = {};  // file name of each frame's module, without folders
};

}  // namespace Vesk
