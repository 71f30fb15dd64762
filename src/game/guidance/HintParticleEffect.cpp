#include "game/guidance/HintParticleEffect.h"

#include "objects/VeskScene.h"

namespace Vesk {

namespace {

constexpr float kStartX = 1124, kStartY = 768;  // the screen's lower edge below the button
constexpr float kSpeed = 5;                      // scene units per 10-ms tick
constexpr float kEmitterAfterlife = 8;           // seconds

}  // namespace

HintParticleEffect::HintParticleEffect(VeskScene *scene)
    : BaseGameObj(scene), mFly(new MyPartEffect(scene, L"hint_fly", this)),
      mCircle(new MyPartEffect(scene, L"hint_circle", this)) {
    for (MyPartEffect *emitter : {mFly, mCircle}) {
        emitter->SetSize(200, 200);
        scene->AddToRender(emitter, 4);
    }
    mFly->SetLoopMode(1);
    mFly->ResetEmitterModes();
    mFly->Stop(true);
    mCircle->SetLoopMode(0);
    mCircle->Stop(true);
    scene->AddToRender(this, 4);
}

void HintParticleEffect::FlyTo(bool selfDestroy, float x, float y) {
    mTargetX = x;
    mTargetY = y;
    mSelfDestroy = selfDestroy;
    mIdle = false;
    mFly->SetPos(kStartX, kStartY);
    mFly->Stop(true);
    mFly->Start();
    mCircle->Stop(true);
    mFly->MoveWithSpeed(kSpeed, true, x, y);
}

void HintParticleEffect::OnRemovedFromScene() {
    // Also when it goes with the button: a parent's release does not come through Kill.
    if (!mEmittersReleased) {
        mFly->Kill();
        mCircle->Kill();
    }
    mFly->ForgetOwner();
    mCircle->ForgetOwner();
}

void HintParticleEffect::OnArrived() {
    mIdle = true;
    mFly->Stop(false);
    mCircle->SetPos(mTargetX, mTargetY);
    mCircle->Start();
    if (!mSelfDestroy)
        return;
    // The particles in the air run out on their own.
    for (MyPartEffect *emitter : {mFly, mCircle})
        emitter->SetLifeEnd(emitter->GetTime() + kEmitterAfterlife);
    mEmittersReleased = true;
    Kill();
}

HintParticleEffect::MyPartEffect::MyPartEffect(VeskScene *scene, const std::wstring &name, HintParticleEffect *owner)
    : EmitterParticleEffect(scene, name), mOwner(owner) {}

void HintParticleEffect::MyPartEffect::OnMoveEnd() {
    if (mOwner)
        mOwner->OnArrived();
}

}  // namespace Vesk
