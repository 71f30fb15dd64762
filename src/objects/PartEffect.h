// The game's own particle effect: a scene object that owns one or more emitters, ages while it plays, scales
// their particles by its own curves, and ends by its life mode or when stopped, after its last particle.
#pragma once

#include <string>
#include <vector>

#include "objects/BaseGameObj.h"
#include "particles/EffectCurves.h"

namespace Vesk {

class PartEmmiter;

enum EffectLifeMode { kLifeInfinite = 0, kLifeCycle = 1, kLifeKill = 2, kLifeStop = 3 };

class PartEffect : public BaseGameObj {
public:
    // Not playing, with one emitter, life mode 0 and lifetime 0.
    explicit PartEffect(VeskScene *scene);
    ~PartEffect() override;

    PartEmmiter *AddEmitter();
    // Plays from age 0; the particles vanish when asked.
    void Restart(bool killParticles);
    // With wait: no new particles, and the effect ends (dying when `kill`) after its last one. Without: ends
    // at once, particles gone, and dies when `kill`. Nothing for an effect that does not play, unless `kill`.
    void Stop(bool waitForParticles, bool kill);
    // Runs the seconds' worth of ticks at once, without the object's timers.
    void Prewarm(float seconds);

    void Update(float clock) override;
    // A playing effect dies after its last particle; a second kill meanwhile does nothing.
    void Kill() override;
    void Draw(Graphics &g) override;

    const std::vector<PartEmmiter *> &GetEmitters() const { return mEmitters; }
    // Deletes the last emitter.
    void RemoveLastEmitter();
    bool IsPlaying() const { return mPlaying; }
    bool IsStopping() const { return mStopping; }
    float GetAge() const { return mAge; }  // seconds since the last restart
    void SetLifeMode(int mode) { mLifeMode = mode; }
    void SetLifetime(float seconds) { mLifetime = seconds; }
    EffectCurves &GetCurves() { return mCurves; }
    const EffectCurves &GetCurves() const { return mCurves; }

private:
    // Every emitter stops emitting.
    void StopEmitters();

    std::vector<PartEmmiter *> mEmitters;  // owned; updated and drawn in order
    bool mPlaying = false;
    float mLifetime = 0;  // seconds, for life modes 1 to 3
    bool mStopping = false;
    bool mKillWhenStopped = false;
    bool mPrewarming = false;
    int mLifeMode = kLifeInfinite;
    EffectCurves mCurves;
    float mAge = 0;
};

// Adds an emitter to an effect without one, and deletes all but the first.
void KeepOneEmitter(PartEffect *effect);
void SetEmitterImage(PartEmmiter *emitter, const std::string &imageId, int cell);
float CosF(float radians);
float SinF(float radians);

}  // namespace Vesk
