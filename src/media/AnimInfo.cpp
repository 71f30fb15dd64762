/*
 * Turns an AnimInfo's settings into a timeline and reads cels from it. Compute fixes the cel
 * count, writes the ping-pong order into mFrameMap, places the begin and end delays in
 * mPerFrameDelay and sums one pass into mTotalAnimTime. GetPerFrameCel then maps a time onto that
 * pass. Compute must run first, since GetPerFrameCel returns 0 while mTotalAnimTime is 0.
 */
#include "media/AnimInfo.h"

#include <algorithm>
#include <numeric>

namespace Vesk {

void AnimInfo::Compute(int numCels, int beginDelay, int endDelay) {
    mNumCels = std::max(1, numCels);
    mFrameDelay = std::max(1, mFrameDelay);
    if (mAnimType == kPingPong && mNumCels > 1) {
        mFrameMap.clear();
        for (int cel = 0; cel < mNumCels; ++cel)
            mFrameMap.push_back(cel);
        // Example: 4 cels give the map 0 1 2 3 2 1, so the pass stops one step before cel 0 comes
        // round again, and mNumCels becomes 6.
        for (int cel = mNumCels - 2; cel >= 1; --cel)
            mFrameMap.push_back(cel);
    }
    if (!mFrameMap.empty())
        mNumCels = int(mFrameMap.size());
    if (beginDelay > 0) {
        if (mPerFrameDelay.empty())
            mPerFrameDelay.resize(1);
        mPerFrameDelay[0] = beginDelay;
    }
    if (endDelay > 0) {
        if (int(mPerFrameDelay.size()) < mNumCels)
            mPerFrameDelay.resize(mNumCels);
        mPerFrameDelay[mNumCels - 1] = endDelay;
    }
    if (mPerFrameDelay.empty()) {
        mTotalAnimTime = mNumCels * mFrameDelay;
    } else {
        // Pads or trims the delays to one per shown cel; any left at 0, such as those the
        // end-delay resize added, take mFrameDelay.
        mPerFrameDelay.resize(mNumCels);
        for (int &delay : mPerFrameDelay)
            if (delay < 1)
                delay = mFrameDelay;
        mTotalAnimTime = std::accumulate(mPerFrameDelay.begin(), mPerFrameDelay.end(), 0);
    }
    if (!mFrameMap.empty())
        mFrameMap.resize(mNumCels);
}

int AnimInfo::GetPerFrameCel(int timeMs) const {
    if (mTotalAnimTime <= 0)
        return 0;
    int index;
    // A kOnce animation that has run past its pass holds its last cel instead of wrapping.
    if (mAnimType == kOnce && timeMs >= mTotalAnimTime) {
        index = mNumCels - 1;
    } else {
        int t = timeMs % mTotalAnimTime;
        if (t < 0)
            t += mTotalAnimTime;
        if (mPerFrameDelay.empty()) {
            index = (t / std::max(1, mFrameDelay)) % std::max(1, mNumCels);
        } else {
            index = mNumCels - 1;
            for (int cel = 0; cel < int(mPerFrameDelay.size()); ++cel) {
                t -= mPerFrameDelay[cel];
                if (t < 0) {
                    index = cel;
                    break;
                }
            }
        }
    }
    if (mFrameMap.empty())
        return index;
    return mFrameMap[std::clamp(index, 0, int(mFrameMap.size()) - 1)];
}

}  // namespace Vesk
