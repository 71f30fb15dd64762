/*
 * Drives the light map's alpha from one repeating timer: OnAddedToScene arms it, and each OnTimer
 * picks the next step from the mode and mPhase, re-arms the timer and flips mPhase.
 */
#include "objects/VertexAnimObjLightMap.h"

#include "core/Interpolate.h"
#include "core/RandomBetween.h"

namespace Vesk {

namespace {

const int kTimerId = 0;
const float kFlickerFrequency = 40;  // cycles per second

}  // namespace

VertexAnimObjLightMap::VertexAnimObjLightMap(VeskScene *scene) : VertexAnimObj(scene) {
    mAdditive = true;
}

void VertexAnimObjLightMap::SetFlicker(unsigned char alphaA, unsigned char alphaB, float baseSeconds,
                                       float extraSeconds) {
    mAlphaA = alphaA;
    mAlphaB = alphaB;
    mBaseSeconds = baseSeconds;
    mExtraSeconds = extraSeconds;
    mRegular = true;
    StopAlphaPulse();
}

void VertexAnimObjLightMap::OnAddedToScene() {
    if (mRegular) {
        // The first regular fade waits base plus a random 0..1 s, so lights added together start
        // apart.
        SetTimer(mBaseSeconds + RandomBetween(0, 1), kTimerId);
        return;
    }
    StartAlphaPulse(0, mAlphaA, RandomBetween(0.2f, 0.3f), 0);
    SetTimer(RandomBetween(4, 12), kTimerId);
}

void VertexAnimObjLightMap::OnTimer(int) {
    if (mRegular) {
        const float seconds = mBaseSeconds + RandomBetween(0, mExtraSeconds);
        // The timer equals the fade time, so each fade starts as the last ends, alternating A then
        // B.
        FadeTo(mPhase ? mAlphaB : mAlphaA, seconds, kInterpolateLinear);
        SetTimer(seconds, kTimerId);
    } else {
        StopAlphaPulse();
        // After a flicker comes a slow glow of 0.2-0.3 cycles per second for 4-12 s; after a glow,
        // a 40-cycle flicker towards alpha B for 0.2-0.4 s.
        if (mPhase) {
            StartAlphaPulse(0, mAlphaA, RandomBetween(0.2f, 0.3f), 0);
            SetTimer(RandomBetween(4, 12), kTimerId);
        } else {
            StartAlphaPulse(0, mAlphaB, kFlickerFrequency, 0);
            SetTimer(RandomBetween(0.2f, 0.4f), kTimerId);
        }
    }
    mPhase = !mPhase;
}

}  // namespace Vesk
