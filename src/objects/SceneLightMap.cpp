/*
 * Drives a light map's alpha with timer 0. Each OnTimer runs one half of the pattern and flips
 * mPhase, so the halves alternate. The default pattern pairs a slow swell to the bright alpha,
 * held 4 to 12 s, with a 0.2 to 0.4 s fast flicker toward the dim alpha. The custom pattern fades
 * linearly between the two alphas. mStopped ends the chain at its next step.
 */
#include "objects/SceneLightMap.h"

#include "core/Interpolate.h"
#include "core/RandomBetween.h"

namespace Vesk {

namespace {

constexpr float kFlickerFrequency = 40;  // cycles per second of the short flicker
constexpr float kRestartDelay = 0.1f;    // seconds

}  // namespace

SceneLightMap::SceneLightMap(VeskScene *scene) : AnimSprite(scene) {
    mTypeName = L"LightMap";
    mAdditive = true;
}

void SceneLightMap::OnAddedToScene() {
    if (mStopped)
        return;
    if (mCustom) {
        OnTimer(0);
        return;
    }
    const float r = RandomBetween(0, 1);
    // One random r sets both the first pulse's frequency and the first wait. For example, r = 0.5
    // gives a frequency of 0.25 and a first step after 8 s.
    StartAlphaPulse(0, mAlphaA, 0.2f + 0.1f * r, 0);
    SetTimer(4 + 8 * r, 0);
}

void SceneLightMap::OnTimer(int) {
    if (mStopped)
        return;
    if (mCustom) {
        const float time = mBaseTime + RandomBetween(0, mRandomTime);
        FadeTo(mPhase ? mAlphaB : mAlphaA, time, kInterpolateLinear);
        SetTimer(time, 0);
    } else {
        StopAlphaPulse();
        if (!mPhase) {
            StartAlphaPulse(0, mAlphaB, kFlickerFrequency, 0);
            SetTimer(RandomBetween(0.2f, 0.4f), 0);
        } else {
            StartAlphaPulse(0, mAlphaA, RandomBetween(0.2f, 0.3f), 0);
            SetTimer(RandomBetween(4, 12), 0);
        }
    }
    mPhase = !mPhase;
}

void SceneLightMap::SetAlphaLevels(unsigned char bright, unsigned char dim, bool stopped) {
    mCustom = false;
    mAlphaA = bright;
    mAlphaB = dim;
    mStopped = stopped;
}

void SceneLightMap::SetFlicker(unsigned char alphaA, unsigned char alphaB, float baseTime, float randomTime) {
    mCustom = true;
    mAlphaA = alphaA;
    mAlphaB = alphaB;
    mBaseTime = baseTime;
    mRandomTime = randomTime;
    StopAlphaPulse();
}

void SceneLightMap::StartFlicker() {
    mStopped = false;
    SetTimer(kRestartDelay, 0);
}

void SceneLightMap::StopFlicker() {
    mStopped = true;
    StopAlphaPulse();
    // So that a start before the pending step comes due does not run a second chain beside it.
    KillTimer(0);
}

}  // namespace Vesk
