// How the cels of an image animate: once, back and forth or in a loop, with one delay or a delay per cel.
#pragma once

#include <vector>

namespace Vesk {

struct AnimInfo {
    enum AnimType { kNone = 0, kOnce = 1, kPingPong = 2, kLoop = 3 };

    // Settles the cel count, the ping-pong order, the begin and end delays (ignored when 0 or less) and the
    // length of one pass.
    void Compute(int numCels, int beginDelay = 0, int endDelay = 0);
    // The cel shown at a time in milliseconds from the start; 0 before Compute.
    int GetPerFrameCel(int timeMs) const;

    int mAnimType = kNone;
    int mFrameDelay = 1;  // milliseconds per cel
    int mNumCels = 1;     // cels in one pass
    std::vector<int> mPerFrameDelay;  // milliseconds, one per cel; empty: mFrameDelay for every cel
    std::vector<int> mFrameMap;       // cel numbers in the order shown; empty: 0, 1, 2, ...
    int mTotalAnimTime = 0;           // milliseconds
};

}  // namespace Vesk
