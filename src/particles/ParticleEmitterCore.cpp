/*
 * Steps a pool of particles 10 ms at a time: each Update ages, retires and moves the living
 * particles, then turns the emission time owed into new ones. Particles live in fixed blocks and
 * move between a free list and a circular live list around the sentinel mLive, newest at
 * mLive.mNext. Every birth and move reads the owner through the virtual getters (age, place, size,
 * rotation, scale curves). The life curves and the owner's scales are read once at the start of
 * each step, so InitParticle and IntegrateParticle always see values from the same step.
 */
#include "particles/ParticleEmitterCore.h"

#include <algorithm>
#include <cmath>

#include "core/RandomBetween.h"
#include "particles/EffectCurves.h"

namespace Vesk {

namespace {

// Particles are allocated this many at a time; a block is never freed before the emitter is, so
// particle addresses stay valid while the vector of blocks grows.
const int kBlockSize = 16;
// Values this close to zero count as zero: they skip random motion, fixed force and spin, and snap
// leftover emission time to 0.
const float kEpsilon = 1e-8f;
const float kRadiansPerDegree = 3.14159265f / 180;

bool NearZero(float value) {
    return std::fabs(value) < kEpsilon;
}

// The remainder of a division by 360 (keeping the sign); an angle within one turn, the common case, is its own.
float WrapDegrees(float degrees) {
    return std::fabs(degrees) < 360 ? degrees : std::fmod(degrees, 360.0f);
}

}  // namespace

ParticleEmitterCore::ParticleEmitterCore() {
    // A sentinel linked to itself is the empty live list, so insertion and removal never need a
    // null check.
    mLive.mPrev = mLive.mNext = &mLive;
}

ParticleEmitterCore::~ParticleEmitterCore() = default;

void ParticleEmitterCore::SelectGraph(const char *name) {
    mCurrentGraph = FindGraph(name);
    // The name is kept only when the curve exists, so CopyTo can select the same curve by name in
    // the copy's own curves instead of sharing a pointer into this one's.
    mCurrentGraphName = mCurrentGraph ? name : "";
}

PartGraphField *ParticleEmitterCore::FindGraph(const char *name) {
    return mCurves.Find(name);
}

void ParticleEmitterCore::ApplySettings(const EmitterSettings &settings) {
    const bool single = settings.mSingleParticle, attach = settings.mAttachPosition;
    // The old values of the two flags are put back after the copy so that SetSingleParticle and
    // SetAttachPosition see the change from the old state: particles are killed or detached only
    // as the flag actually turns on or off.
    const bool wasAttached = mSettings.mAttachPosition, wasSingle = mSettings.mSingleParticle;
    mSettings = settings;
    mSettings.mSingleParticle = wasSingle;
    mSettings.mAttachPosition = wasAttached;
    SetSingleParticle(single);
    SetAttachPosition(attach);
    SetFixedForceAngle(settings.mFixedForceAngle);
}

void ParticleEmitterCore::SetFixedForceAngle(float degrees) {
    mSettings.mFixedForceAngle = degrees;
    // Angle 0 gives (0, -1), up the screen, and 90 gives (1, about 0), to the right, the same
    // convention as the emission angle; the defaults of mFixedForceX/Y match angle 0.
    mFixedForceX = std::sin(degrees * kRadiansPerDegree);
    mFixedForceY = -std::cos(degrees * kRadiansPerDegree);
}

void ParticleEmitterCore::SetSingleParticle(bool on) {
    if (on)
        KillAllParticles();
    mSettings.mSingleParticle = on;
}

void ParticleEmitterCore::SetAttachPosition(bool on) {
    if (!on)
        DetachParticles();
    mSettings.mAttachPosition = on;
}

void ParticleEmitterCore::DetachParticles() {
    // Attached particles hold offsets from the emitter, so adding the emitter's position once
    // turns them into scene positions; the flag is cleared here so a second call cannot add the
    // position again.
    if (!mSettings.mAttachPosition)
        return;
    float x, y;
    GetEffectPosition(x, y);
    MoveParticles(x, y);
    mSettings.mAttachPosition = false;
}

void ParticleEmitterCore::KillAllParticles() {
    // Retire unlinks the head each time, so the loop ends when the list is empty again.
    while (mLive.mNext != &mLive)
        Retire(mLive.mNext);
}

void ParticleEmitterCore::MoveParticles(float dx, float dy) {
    for (Particle *p = mLive.mNext; p != &mLive; p = p->mNext) {
        p->mX += dx;
        p->mY += dy;
    }
}

void ParticleEmitterCore::RestartEmission(bool killParticles) {
    mEmissionTime = 0;
    if (killParticles)
        KillAllParticles();
    mEmissionStopped = false;
}

void ParticleEmitterCore::StopEmission() {
    mEmissionStopped = true;
    // The single particle has no lifetime check of its own (see Update), so stopping emission
    // removes it here.
    if (mSettings.mSingleParticle)
        KillAllParticles();
}

void ParticleEmitterCore::Update(bool seen) {
    // The owner's scales and the life curves are read before any particle is moved or born in this
    // step.
    GetSizeScale(mSizeScaleX, mSizeScaleY);
    mMotionScale = GetMotionScale();
    ReadLifeCurves();
    // The next link is saved first because Retire puts p on the free list and overwrites its
    // mNext.
    for (Particle *p = mLive.mNext; p != &mLive;) {
        Particle *next = p->mNext;
        p->mAge += kTick;
        // A particle is aged before the check, so one with a lifetime of 0.05 s lives through the
        // step where its age reaches 0.05 with n = 1 and is retired the step after. A single
        // particle is retired only when its lifetime is 0, and is then born again below in the
        // same step.
        if ((!mSettings.mSingleParticle && p->mLifetime < p->mAge) || p->mLifetime == 0)
            Retire(p);
        else
            IntegrateParticle(*p, p->mAge / p->mLifetime, kTick, seen);
        p = next;
    }
    if (mEmissionStopped)
        return;
    // A single-particle emitter skips the rate: it only replaces a missing particle.
    if (mSettings.mSingleParticle) {
        if (mLiveCount == 0)
            SpawnParticle(seen);
        return;
    }
    // Particles born below are not aged or moved in this step: SpawnParticle inserts them at the
    // head, behind the loop above.
    const float age = GetEffectAge();
    mEmissionTime += kTick;
    const float rate = ScaledRandomGraphValue(mCurves.mQuantityBase, mCurves.mQuantityVar,
                                              GetEffectCurves().mQuantityScale.mField, age);
    // The whole particles owed so far. At 130 a second the first step owes floor(1.3) = 1 and
    // keeps about 0.0023 s; the next owes floor(about 1.6) = 1 and keeps about 0.0046 s.
    const float owed = std::floor(rate * mEmissionTime);
    if (owed > 0) {
        // The time for all owed particles is spent even when the cap below makes fewer of them, so
        // particles cut by the cap are not made up later.
        mEmissionTime = std::max(0.0f, mEmissionTime - owed / rate);
        if (NearZero(mEmissionTime))
            mEmissionTime = 0;
        const int count = int(std::min(owed, float(kMaxLiveParticles - mLiveCount)));
        for (int i = 0; i < count; ++i)
            SpawnParticle(seen);
    }
}

void ParticleEmitterCore::CopyTo(ParticleEmitterCore &other) const {
    other.ApplySettings(mSettings);
    other.mEmissionTime = mEmissionTime;
    other.mEmissionStopped = mEmissionStopped;
    mCurves.CopyTo(other.mCurves);
    other.SelectGraph(mCurrentGraphName.c_str());
}

void ParticleEmitterCore::LifeCurve::Read(const PartGraphField &curve) {
    mCurve = &curve;
    // A curve of fewer than two keys is read once at age 0 and used at every age, which spares a
    // curve lookup per particle.
    mConstant = curve.GetKeys().size() < 2;
    mValue = mConstant ? GetGraphValue(0, curve) : 0;
}

void ParticleEmitterCore::ReadLifeCurves() {
    const EmitterCurves &c = mCurves;
    mSizeXLife.Read(c.mSizeXLife);
    mSizeYLife.Read(c.mSizeYLife);
    mSpeedLife.Read(c.mSpeedLife);
    mSpinLife.Read(c.mSpinLife);
    mFixedForceLife.Read(c.mFixedForceLife);
    mRandomMotionLife.Read(c.mRandomMotionLife);
    mRedLife.Read(c.mRedLife);
    mGreenLife.Read(c.mGreenLife);
    mBlueLife.Read(c.mBlueLife);
    mVisibilityLife.Read(c.mVisibilityLife);
}

void ParticleEmitterCore::SpawnParticle(bool seen) {
    // When the free list is empty a new block is chained onto it backwards, so block[0] is handed
    // out first.
    if (!mFree) {
        mBlocks.push_back(std::make_unique<Particle[]>(kBlockSize));
        Particle *block = mBlocks.back().get();
        for (int i = kBlockSize - 1; i >= 0; --i) {
            block[i].mNext = mFree;
            mFree = &block[i];
        }
    }
    Particle *p = mFree;
    mFree = p->mNext;
    // The new particle goes to the head of the live list, which makes newest-first iteration start
    // from mLive.mNext.
    p->mPrev = &mLive;
    p->mNext = mLive.mNext;
    mLive.mNext->mPrev = p;
    mLive.mNext = p;
    ++mLiveCount;
    InitParticle(*p, seen);
}

void ParticleEmitterCore::InitParticle(Particle &p, bool seen) {
    const EmitterSettings &s = mSettings;
    const EmitterCurves &c = mCurves;
    const EffectCurves &effect = GetEffectCurves();
    const float age = GetEffectAge();
    const bool single = s.mSingleParticle;

    p.mAge = 0;
    float effectX, effectY;
    GetEffectPosition(effectX, effectY);
    if (single || s.mEmitterType == kEmitterPoint) {
        // An attached particle starts at offset 0 from the emitter; an unattached one starts at
        // the emitter's scene position.
        p.mX = s.mAttachPosition ? 0 : effectX;
        p.mY = s.mAttachPosition ? 0 : effectY;
    } else if (s.mEmitterType == kEmitterArea) {
        float width, height;
        GetEffectSize(width, height);
        // A uniform point in a width by height rectangle centred on the emitter.
        p.mX = RandomBetween(-width / 2, width / 2);
        p.mY = RandomBetween(-height / 2, height / 2);
        if (!s.mAttachPosition) {
            p.mX += effectX;
            p.mY += effectY;
        }
    }

    p.mLifetime =
        ScaledRandomGraphValue(c.mParticleLifeBase, c.mParticleLifeVar, effect.mParticleLifeScale.mField, age);
    p.mBirthSizeX = ScaledRandomGraphValue(c.mSizeXBase, c.mSizeXVar, effect.mSizeXScale.mField, age);
    p.mBirthSizeY = s.mFixedAspect ? p.mBirthSizeX
                                   : ScaledRandomGraphValue(c.mSizeYBase, c.mSizeYVar, effect.mSizeYScale.mField, age);
    if (!single)
        p.mBirthSpeed = ScaledRandomGraphValue(c.mSpeedBase, c.mSpeedVar, effect.mSpeedScale.mField, age);
    p.mBirthSpin = ScaledRandomGraphValue(c.mSpinBase, c.mSpinVar, effect.mSpinScale.mField, age);
    p.mBirthFixedForce =
        ScaledRandomGraphValue(c.mFixedForceBase, c.mFixedForceVar, effect.mFixedForceScale.mField, age);
    if (!single)
        p.mBirthRandomMotion =
            ScaledRandomGraphValue(c.mRandomMotionBase, c.mRandomMotionVar, effect.mRandomMotionScale.mField, age);

    float emissionAngle = 0;
    if (!single) {
        // The force, angle and arc come from the emitter's own curves unless the settings ask for
        // the effect's emission.
        const bool own = !s.mUseEffectEmission;
        const float force = own ? RandomGraphValue(c.mEmissionForceBase, c.mEmissionForceVar, age)
                                : RandomGraphValue(effect.mEmissionForceBase, effect.mEmissionForceVar, age);
        float angle = own ? RandomGraphValue(c.mEmissionAngleBase, c.mEmissionAngleVar, age)
                          : RandomGraphValue(effect.mEmissionAngleBase, effect.mEmissionAngleVar, age);
        const float arc = own ? RandomGraphValue(c.mEmissionArcBase, c.mEmissionArcVar, age)
                              : RandomGraphValue(effect.mEmissionArcBase, effect.mEmissionArcVar, age);
        if (s.mLinkEmissionRotation)
            angle += GetEffectRotation();
        // The arc spreads the direction evenly around the angle: angle 90 with arc 60 gives a
        // direction between 60 and 120.
        emissionAngle = WrapDegrees(angle - arc / 2 + RandomBetween(0, 1) * arc);
        // Angle 0 points up the screen, 90 to the right.
        p.mVx = force * std::sin(emissionAngle * kRadiansPerDegree);
        p.mVy = -force * std::cos(emissionAngle * kRadiansPerDegree);
    }

    if (s.mOrientation == kOrientAligned)
        p.mAngle = WrapDegrees(emissionAngle - s.mAlignAngleOffset);
    else if (s.mOrientation == kOrientFixed)
        p.mAngle = WrapDegrees(s.mFixedAngle);
    else
        p.mAngle = WrapDegrees(RandomBetween(s.mRandomAngleOffset - s.mRandomAngleArc / 2,
                                             s.mRandomAngleOffset + s.mRandomAngleArc / 2));
    // With dt 0 the particle is not moved; this only sets its speed, forces, spin and, when seen,
    // its size and colours at age 0.
    IntegrateParticle(p, 0, 0, seen);
}

void ParticleEmitterCore::IntegrateParticle(Particle &p, float n, float dt, bool seen) {
    const EmitterSettings &s = mSettings;
    const EmitterCurves &c = mCurves;
    // A particle kept aligned takes its angle from its velocity each step instead of spinning.
    const bool keptAligned = s.mOrientation == kOrientAligned && s.mKeepAligned;

    // Speed is a factor on the velocity, not a velocity itself; it is recomputed from the birth
    // value and the life curve each step.
    p.mSpeed = ClampToBounds(mSpeedLife.At(n) * p.mBirthSpeed, c.mSpeedBase);
    if (!keptAligned)
        p.mSpin = mSpinLife.At(n) * p.mBirthSpin;
    p.mFixedForce = ClampToBounds(mFixedForceLife.At(n) * p.mBirthFixedForce, c.mFixedForceBase);
    p.mRandomMotion = ClampToBounds(mRandomMotionLife.At(n) * p.mBirthRandomMotion, c.mRandomMotionBase);

    if (!s.mSingleParticle) {
        const float motion = p.mRandomMotion;
        if (!NearZero(motion)) {
            // A random push of up to half the random motion either way per second, scaled by the
            // step length.
            p.mVx += RandomBetween(-motion / 2, motion / 2) * dt;
            p.mVy += RandomBetween(-motion / 2, motion / 2) * dt;
        }
        if (!NearZero(p.mFixedForce)) {
            p.mVx += dt * p.mFixedForce * mFixedForceX;
            p.mVy += dt * p.mFixedForce * mFixedForceY;
        }
        // The owner's motion scale multiplies only the distance moved, not the velocity kept for
        // later steps.
        p.mX += dt * p.mSpeed * p.mVx * mMotionScale;
        p.mY += dt * p.mSpeed * p.mVy * mMotionScale;
    }

    if (keptAligned) {
        // atan2(vx, -vy) uses the emission convention, 0 up and 90 right; a negative result is
        // moved into 0..360.
        float direction = std::atan2(p.mVx, -p.mVy) / kRadiansPerDegree;
        if (direction < 0)
            direction += 360;
        p.mAngle = -direction - s.mAlignAngleOffset;
    } else if (!NearZero(p.mSpin)) {
        p.mAngle = WrapDegrees(dt * p.mSpin + p.mAngle);
    }
    if (seen)
        SetLooks(p, n);
}

void ParticleEmitterCore::SetLooks(Particle &p, float n) {
    const EmitterCurves &c = mCurves;
    p.mRenderWidth = ClampToBounds(mSizeXLife.At(n) * p.mBirthSizeX, c.mSizeXBase);
    p.mRenderHeight =
        mSettings.mFixedAspect ? p.mRenderWidth : ClampToBounds(mSizeYLife.At(n) * p.mBirthSizeY, c.mSizeYBase);
    // The owner's size scale is applied after the bounds are applied, so the view's scale is not
    // limited by them.
    p.mRenderWidth *= mSizeScaleX;
    p.mRenderHeight *= mSizeScaleY;

    // Each colour channel is the curve value within its own curve's bounds, times 255 and
    // truncated, so 0.5 gives 127.
    auto channel = [n](const LifeCurve &curve) { return int(255 * ClampToBounds(curve.At(n), *curve.mCurve)); };
    p.mRed = channel(mRedLife);
    p.mGreen = channel(mGreenLife);
    p.mBlue = channel(mBlueLife);
    p.mAlpha = channel(mVisibilityLife);
}

void ParticleEmitterCore::Retire(Particle *p) {
    p->mPrev->mNext = p->mNext;
    p->mNext->mPrev = p->mPrev;
    // The retired particle goes to the head of the free list, so the next birth reuses it first.
    p->mNext = mFree;
    mFree = p;
    --mLiveCount;
}

}  // namespace Vesk
