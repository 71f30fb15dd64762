/*
 * Drives an endless cross-fade between two referenced images with a pair of timers that hand over
 * to each other. Timer 0 fades both images to their alternate alphas, timer 1 back to their start
 * alphas. Each handler arms the other timer with the same duration it gave the fades, so a swing
 * starts as the previous one ends. The controller and both images update while the scene is
 * paused.
 */
#include "objects/CrossFadeLightMap.h"

#include "core/Interpolate.h"
#include "core/MTRand.h"
#include "objects/VeskScene.h"

namespace Vesk {

CrossFadeLightMap::CrossFadeLightMap(VeskScene *scene) : BaseGameObj(scene) {
    // mRunWhilePaused is already true here because members are set before the constructor body
    // runs.
    mUpdateWhilePaused = mRunWhilePaused;
    if (scene)
        scene->AddToRender(this, 0);
}

CrossFadeLightMap::CrossFadeLightMap(VeskScene *scene, BaseGameObj *first, BaseGameObj *second, float minTime,
                                     float maxTime)
    : CrossFadeLightMap(scene) {
    SetFirstImage(first);
    SetSecondImage(second);
    SetTimeRange(minTime, maxTime);
}

void CrossFadeLightMap::OnTimer(int id) {
    BaseGameObj *first = mFirst.Get(), *second = mSecond.Get();
    if ((id != 0 && id != 1) || !first || !second)
        return;
    // One random duration serves both fades and the next timer, so the two images always swing in
    // step.
    const float time = NextTime();
    if (id == 0) {
        first->FadeTo(mFirstAlternate, time, mFadeCurve);
        second->FadeTo(mSecondAlternate, time, mFadeCurve);
    } else {
        second->FadeTo(mSecondStart, time, mFadeCurve);
        first->FadeTo(mFirstStart, time, mFadeCurve);
    }
    // Hands over to the other timer: 0 arms 1, 1 arms 0.
    SetTimer(time, 1 - id);
}

void CrossFadeLightMap::SetFirstImage(BaseGameObj *image) {
    mFirst = GameObjRef<BaseGameObj>(image);
    // Without this the image's fades would stall while the scene is paused, even though this
    // controller's timers still run.
    if (image)
        image->SetUpdateWhilePaused(mRunWhilePaused);
}

void CrossFadeLightMap::SetSecondImage(BaseGameObj *image) {
    mSecond = GameObjRef<BaseGameObj>(image);
    if (image)
        image->SetUpdateWhilePaused(mRunWhilePaused);
}

void CrossFadeLightMap::SetParams(unsigned char firstStart, unsigned char firstAlternate,
                                  unsigned char secondAlternate, unsigned char secondStart, float minTime,
                                  float maxTime) {
    mFirstStart = firstStart;
    mFirstAlternate = firstAlternate;
    mSecondAlternate = secondAlternate;
    mSecondStart = secondStart;
    SetTimeRange(minTime, maxTime);
}

void CrossFadeLightMap::SetTimeRange(float minTime, float maxTime) {
    mMinTime = minTime;
    mMaxTime = maxTime;
}

void CrossFadeLightMap::Start(bool applyStartAlphas) {
    if (!mFirst.Get() || !mSecond.Get())
        return;
    if (applyStartAlphas)
        ApplyStartAlphas();
    // Runs the first swing at once rather than after a delay.
    OnTimer(0);
}

void CrossFadeLightMap::Stop() {
    KillTimer(0);
    KillTimer(1);
}

void CrossFadeLightMap::SetFadeCurve() { mFadeCurve = kInterpolateSineInOut; }

void CrossFadeLightMap::ApplyStartAlphas() {
    if (BaseGameObj *first = mFirst.Get())
        first->SetAlpha(mFirstStart);
    if (BaseGameObj *second = mSecond.Get())
        second->SetAlpha(mSecondStart);
}

// Example: min 2, max 6 and Random() at half of 2147483647 give 2 + 4 × 0.5 = 4 s.
float CrossFadeLightMap::NextTime() const { return mMinTime + (mMaxTime - mMinTime) * float(Random()) / 2147483647.0f; }

}  // namespace Vesk
