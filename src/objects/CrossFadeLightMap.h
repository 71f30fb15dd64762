// An invisible controller that cross-fades two light objects of a scene without end: one brightens while the
// other dims, each swing taking a new random time. It runs while the scene is paused, and so do its images.
#pragma once

#include "objects/BaseGameObj.h"
#include "objects/GameObjRef.h"

namespace Vesk {

class CrossFadeLightMap : public BaseGameObj {
public:
    // Joins its scene at once.
    explicit CrossFadeLightMap(VeskScene *scene);
    // Alphas 50 to 170 for the first image and 170 to 50 for the second; swings of min..max seconds.
    CrossFadeLightMap(VeskScene *scene, BaseGameObj *first, BaseGameObj *second, float minTime, float maxTime);

    // Timer 0 swings the images to their alternate alphas, timer 1 back to their start alphas.
    void OnTimer(int id) override;

    // Not owned; once either is killed the cross-fade stops.
    void SetFirstImage(BaseGameObj *image);
    void SetSecondImage(BaseGameObj *image);
    void SetParams(unsigned char firstStart, unsigned char firstAlternate, unsigned char secondAlternate,
                   unsigned char secondStart, float minTime, float maxTime);
    void SetTimeRange(float minTime, float maxTime);
    // Only with both images: optionally puts them at their start alphas at once, then the first swing.
    void Start(bool applyStartAlphas);
    // Running fades go on to their end.
    void Stop();
    // Sine in-out fades instead of linear ones.
    void SetFadeCurve();
    void ApplyStartAlphas();

private:
    // Seconds of the next swing, from the program's Mersenne twister.
    float NextTime() const;

    GameObjRef<BaseGameObj> mFirst;
    GameObjRef<BaseGameObj> mSecond;
    bool mRunWhilePaused = true;
    unsigned char mFirstStart = 50, mFirstAlternate = 170, mSecondAlternate = 50, mSecondStart = 170;
    float mMinTime = 0, mMaxTime = 0;  // seconds
    int mFadeCurve = 0;                // InterpolationKind
};

}  // namespace Vesk
