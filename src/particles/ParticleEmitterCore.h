// The particle simulation both particle systems share: a pool of particles, the emitter's curves and settings,
// emission, birth and the 10-ms step. What it reads of the effect that owns it (age, place, scale curves, the
// scale of the view) comes from the owner through the virtual operations below.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "particles/EmitterCurves.h"
#include "particles/EmitterSettings.h"
#include "particles/Particle.h"

namespace Vesk {

class EffectCurves;

class ParticleEmitterCore {
public:
    // Seconds of one step.
    static constexpr float kTick = 0.01f;
    // Damaged data (a rate of 1000 a second for 1000-second lives) cannot grow an emitter beyond this.
    static constexpr int kMaxLiveParticles = 100000;

    ParticleEmitterCore();
    virtual ~ParticleEmitterCore();
    ParticleEmitterCore(const ParticleEmitterCore &) = delete;
    ParticleEmitterCore &operator=(const ParticleEmitterCore &) = delete;

    // Selects the curve for key editing; an unknown name leaves none (GetCurrentGraph is then null).
    void SelectGraph(const char *name);
    PartGraphField *FindGraph(const char *name);
    PartGraphField *GetCurrentGraph() const { return mCurrentGraph; }

    // Settings, each through its rule: the fixed-force direction follows the angle, single particle kills
    // the particles, and positions stop being relative (DetachParticles) when attach position turns off.
    void ApplySettings(const EmitterSettings &settings);
    void SetFixedForceAngle(float degrees);
    void SetSingleParticle(bool on);
    void SetAttachPosition(bool on);
    // Attached positions become scene positions.
    void DetachParticles();
    void KillAllParticles();
    // Moves every living particle, as when it follows its emitter.
    void MoveParticles(float dx, float dy);

    // Emission starts again from no time owed; the particles vanish when asked.
    void RestartEmission(bool killParticles);
    // No new particles; a single-particle emitter also loses its particle.
    void StopEmission();
    bool IsEmissionStopped() const { return mEmissionStopped; }

    // One step: ages, retires and moves the particles, then emits. Sizes and colours depend on nothing but the
    // step they are set in, so a step that is not `seen` (drawn or read after it) leaves them for a later one:
    // a run of steps sets them in its last step only.
    void Update(bool seen = true);
    int GetLiveCount() const { return mLiveCount; }
    // Settings, emission state and curves; not the particles.
    virtual void CopyTo(ParticleEmitterCore &other) const;

    // The living particles one by one, newest first or oldest first: null when there is none (more).
    const Particle *FirstParticle(bool newestFirst) const { return Checked(newestFirst ? mLive.mNext : mLive.mPrev); }
    const Particle *NextParticle(const Particle *particle, bool newestFirst) const {
        return Checked(newestFirst ? particle->mNext : particle->mPrev);
    }

    // Plain fields: the settings may be written directly, except the three that have setters above.
    EmitterSettings mSettings;
    EmitterCurves mCurves;

protected:
    // What the emitter reads of its owner.
    virtual float GetEffectAge() const = 0;  // seconds
    virtual void GetEffectPosition(float &x, float &y) const = 0;
    virtual void GetEffectSize(float &width, float &height) const = 0;  // the area of area emitters
    virtual float GetEffectRotation() const = 0;  // degrees
    virtual const EffectCurves &GetEffectCurves() const = 0;
    // Factors on the drawn size (the view's scale) and on the distance moved.
    virtual void GetSizeScale(float &x, float &y) const = 0;
    virtual float GetMotionScale() const { return 1; }

private:
    // A "_life" curve as one step reads it: a curve of one key has its value at every age.
    struct LifeCurve {
        void Read(const PartGraphField &curve);
        float At(float n) const { return mConstant ? mValue : GetGraphValue(n, *mCurve); }

        const PartGraphField *mCurve = nullptr;
        bool mConstant = false;
        float mValue = 0;  // when constant
    };

    // Read once per step, before any particle is born or moved.
    void ReadLifeCurves();
    void SpawnParticle(bool seen);
    void InitParticle(Particle &particle, bool seen);
    // n: the normalised age 0..1; dt: seconds. Sizes and colours only when seen.
    void IntegrateParticle(Particle &particle, float n, float dt, bool seen);
    void SetLooks(Particle &particle, float n);
    void Retire(Particle *particle);
    const Particle *Checked(const Particle *particle) const { return particle == &mLive ? nullptr : particle; }

    float mEmissionTime = 0;  // seconds of emission not yet turned into particles
    bool mEmissionStopped = false;
    PartGraphField *mCurrentGraph = nullptr;
    std::string mCurrentGraphName;
    float mFixedForceX = 0, mFixedForceY = -1;  // sin and -cos of the fixed-force angle
    std::vector<std::unique_ptr<Particle[]>> mBlocks;
    Particle *mFree = nullptr;  // the last freed first
    Particle mLive;             // sentinel; the newest particle is mLive.mNext
    int mLiveCount = 0;
    // The owner's size and motion factors and the life curves, read once per step.
    float mSizeScaleX = 1, mSizeScaleY = 1, mMotionScale = 1;
    LifeCurve mSizeXLife, mSizeYLife, mSpeedLife, mSpinLife, mFixedForceLife, mRandomMotionLife;
    LifeCurve mRedLife, mGreenLife, mBlueLife, mVisibilityLife;
};

}  // namespace Vesk
