/*
 * Drives one emitter's timeline in fixed steps of kStepMs. Update turns elapsed milliseconds into
 * whole steps and carries the remainder, RunToInterval1 fast-forwards to a set point, and Step
 * ages the effect and ends or loops it at its duration. Only the last step of a batch is passed on
 * as seen to the per-step particle update in ParticleEmitterCore.
 */
#include "particles/ParticleEmitter.h"

#include <algorithm>
#include <cmath>

#include "particles/PtcEmitterDesc.h"

namespace Vesk {

ParticleEmitter::ParticleEmitter(const PtcEmitterDesc &desc)
    : mName(desc.mName),
      mTexture(desc.mTexture),
      mCellSize(desc.mCellSize),
      mX(desc.mX),
      mY(desc.mY),
      mWidth(desc.mWidth),
      mHeight(desc.mHeight),
      mDuration(desc.mDuration) {
    ApplySettings(desc.mSettings);
    desc.mCurves.CopyTo(mCurves);
    desc.mEffectCurves.CopyTo(mEffectCurves);
}

void ParticleEmitter::SetScale(float scale) {
    if (std::isfinite(scale) && scale >= 0)
        mScale = scale;
}

void ParticleEmitter::GetPosition(float &x, float &y) const {
    x = mX;
    y = mY;
}

void ParticleEmitter::SetPosition(float x, float y) {
    // Attached particles follow by themselves.
    if (mPositionMode && !mSettings.mAttachPosition)
        MoveParticles(x - mX, y - mY);
    mX = x;
    mY = y;
}

void ParticleEmitter::SetInterval1(float ms) {
    mInterval1 = std::isfinite(ms) ? std::max(0.0f, ms) : 0;
}

void ParticleEmitter::RunToInterval1() {
    // Counted beforehand: a loop must not keep it from ending.
    const double steps = std::ceil((mInterval1 - mPlayedMs) / kStepMs);
    for (double i = 0; i < steps && !IsFinished(); ++i)
        Step(i + 1 >= steps);
}

bool ParticleEmitter::Update(double ms) {
    // Without interpolation, each call runs exactly one step, whatever time has passed.
    if (!mInterpolation)
        ms = kStepMs;
    if (!(ms > 0))
        return !IsFinished();
    // At most kMaxUpdateMs is taken per call. With 2.5 steps' worth pending, two steps run, the
    // second is seen, and half a step waits for the next call.
    mPendingMs += std::min(ms, double(kMaxUpdateMs));
    while (mPendingMs >= kStepMs && !IsFinished()) {
        mPendingMs -= kStepMs;
        Step(mPendingMs < kStepMs);  // the last step of the update is the one drawn
    }
    if (IsFinished())
        mPendingMs = 0;  // a finished emitter owes no time to its next play
    return !IsFinished();
}

void ParticleEmitter::Stop() {
    RestartEmission(true);
    mAgeSteps = 0;
    mPlayedMs = 0;
    mPendingMs = 0;
}

void ParticleEmitter::SetInterrupt(bool on) {
    if (on)
        StopEmission();
    else if (IsEmissionStopped())
        RestartEmission(false);
}

void ParticleEmitter::GetEffectPosition(float &x, float &y) const {
    x = mX;
    y = mY;
}

void ParticleEmitter::GetEffectSize(float &width, float &height) const {
    width = mWidth * mScale;
    height = mHeight * mScale;
}

void ParticleEmitter::GetSizeScale(float &x, float &y) const {
    x = y = mScale;
}

float ParticleEmitter::GetEffectAge() const {
    // Computed as a product of the step count, so a long run carries no summed float rounding.
    return float(mAgeSteps * double(kTick));
}

void ParticleEmitter::Step(bool seen) {
    ++mAgeSteps;
    mPlayedMs += kStepMs;
    ParticleEmitterCore::Update(seen);
    // A duration of 0 or below never ends the effect. At its end, a loop restarts the effect's age
    // and a single play stops emitting.
    if (mDuration <= 0 || GetEffectAge() < mDuration)
        return;
    if (mLoopMode == kLoop)
        mAgeSteps = 0;
    else if (mLoopMode == kPlayOnce)
        StopEmission();
}

}  // namespace Vesk
