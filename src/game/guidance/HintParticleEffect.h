// The trail a hint flies: a stream of particles from the bottom of the screen to the target, then a ring there.
#pragma once

#include "core/FPoint.h"
#include "objects/BaseGameObj.h"
#include "objects/EmitterParticleEffect.h"

namespace Vesk {

class HintParticleEffect : public BaseGameObj {
public:
    // Adds itself and its two emitters to the scene on mouse layer 4.
    explicit HintParticleEffect(VeskScene *scene);

    // A self-destroying effect dies on arrival; its emitters 8 s later.
    void FlyTo(bool selfDestroy, float x, float y);
    bool IsIdle() const { return mIdle; }
    // Where the last flight goes.
    FPoint GetTarget() const { return FPoint(mTargetX, mTargetY); }
    // Its emitters go with it, unless a finished flight left them to run out.
    void OnRemovedFromScene() override;

private:
    // An emitter that tells its owner when its flight ends.
    class MyPartEffect : public EmitterParticleEffect {
    public:
        MyPartEffect(VeskScene *scene, const std::wstring &name, HintParticleEffect *owner);
        void OnMoveEnd() override;
        void ForgetOwner() { mOwner = nullptr; }

    private:
        HintParticleEffect *mOwner;  // null once the owner is gone
    };

    void OnArrived();

    MyPartEffect *mFly;     // the scene owns both
    MyPartEffect *mCircle;
    float mTargetX = 0, mTargetY = 0;
    bool mIdle = true;
    bool mSelfDestroy = false;
    bool mEmittersReleased = false;  // they live on by their own life end
};

}  // namespace Vesk
