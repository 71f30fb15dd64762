/*
 * Runs a particle effect as a scene object. Each Update advances the age by one fixed tick,
 * updates every owned emitter in order and sums their live particles. When the age reaches the
 * lifetime, the life mode either restarts the effect or stops emission. Once the effect is
 * stopping and a tick finds no live particles, it ends through Stop. Kill waits for the last
 * particle by going through Stop with wait. Prewarm calls Update in a loop with a flag set so the
 * base object's update is skipped.
 */
#include "objects/PartEffect.h"

#include <cmath>

#include "core/Strings.h"
#include "media/Graphics.h"
#include "objects/PartEmmiter.h"

namespace Vesk {

PartEffect::PartEffect(VeskScene *scene) : BaseGameObj(scene) {
    mTypeName = L"PartEffect";
    AddEmitter();
}

PartEffect::~PartEffect() {
    for (PartEmmiter *emitter : mEmitters)
        delete emitter;
}

PartEmmiter *PartEffect::AddEmitter() {
    PartEmmiter *emitter = new PartEmmiter();
    emitter->Init(this);
    mEmitters.push_back(emitter);
    return emitter;
}

void PartEffect::RemoveLastEmitter() {
    if (mEmitters.empty())
        return;
    delete mEmitters.back();
    mEmitters.pop_back();
}

void PartEffect::Restart(bool killParticles) {
    mAge = 0;
    for (PartEmmiter *emitter : mEmitters)
        emitter->RestartEmission(killParticles);
    mStopping = false;
    mKillWhenStopped = false;
    mPlaying = true;
}

void PartEffect::Stop(bool waitForParticles, bool kill) {
    // A non-playing effect ignores the stop unless `kill` is set; with kill it still runs the rest
    // and dies.
    if (!mPlaying && !kill)
        return;
    if (waitForParticles) {
        StopEmitters();
        mStopping = true;
        if (kill)
            mKillWhenStopped = true;
        return;
    }
    for (PartEmmiter *emitter : mEmitters)
        emitter->KillAllParticles();
    mAge = 0;
    mStopping = false;
    mKillWhenStopped = false;
    mPlaying = false;
    if (kill)
        Kill();
}

void PartEffect::Prewarm(float seconds) {
    mPrewarming = true;
    // Steps are 0.01 s, floored. For example, Prewarm(0.255) runs 25 updates, and the loop ends
    // early if the effect stops playing.
    const int ticks = int(std::floor(double(seconds) / 0.01));
    for (int i = 0; i < ticks && mPlaying; ++i)
        Update(GetTime());
    mPrewarming = false;
}

void PartEffect::Update(float clock) {
    if (!mPrewarming)
        BaseGameObj::Update(clock);
    if (!mPlaying)
        return;
    mAge += ParticleEmitterCore::kTick;
    int live = 0;
    for (PartEmmiter *emitter : mEmitters) {
        emitter->Update();
        live += emitter->GetLiveCount();
    }
    // Life mode 0 (infinite) matches neither branch, so passing the lifetime has no effect.
    if (!mStopping && mLifetime <= mAge) {
        if (mLifeMode == kLifeCycle) {
            Restart(true);
        } else if (mLifeMode == kLifeKill || mLifeMode == kLifeStop) {
            StopEmitters();
            mStopping = true;
            mKillWhenStopped = mLifeMode == kLifeKill;
        }
    }
    // `live` is counted after this tick's emitter updates, so the effect ends on the first tick
    // that finds no particle in any emitter while stopping.
    if (mStopping && live == 0)
        Stop(false, mKillWhenStopped);
}

void PartEffect::Kill() {
    // `mKillWhenStopped` is set while a killing stop waits for its particles, so a repeated Kill
    // is ignored instead of cutting them short.
    if (mKillWhenStopped)
        return;
    if (!mPlaying)
        BaseGameObj::Kill();
    else
        Stop(true, true);
}

void PartEffect::Draw(Graphics &g) {
    g.PrepareDraw();
    for (PartEmmiter *emitter : mEmitters)
        if (emitter->GetLiveCount() > 0)
            emitter->Draw();
}

void PartEffect::StopEmitters() {
    for (PartEmmiter *emitter : mEmitters)
        emitter->StopEmission();
}

void KeepOneEmitter(PartEffect *effect) {
    // AddEmitter grows the list, so the first loop adds at most one emitter. The second loop trims
    // from the back, so the original first emitter is the one kept.
    while (effect->GetEmitters().empty())
        effect->AddEmitter();
    while (effect->GetEmitters().size() > 1)
        effect->RemoveLastEmitter();
}

void SetEmitterImage(PartEmmiter *emitter, const std::string &imageId, int cell) {
    emitter->SetImage(WidenString(imageId), cell);
}

float CosF(float radians) {
    return std::cos(radians);
}

float SinF(float radians) {
    return std::sin(radians);
}

}  // namespace Vesk
