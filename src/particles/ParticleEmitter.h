// An emitter of the engine, loaded from a particle file: the shared simulation on a clock of its own, with
// the play length and loop modes, the first point of its visible interval, a scale, and a position that may
// carry the living particles along.
#pragma once

#include <string>

#include "particles/EffectCurves.h"
#include "particles/ParticleEmitterCore.h"

namespace Vesk {

struct PtcEmitterDesc;

class ParticleEmitter : public ParticleEmitterCore {
public:
    // What happens at the end of a play.
    enum LoopMode { kPlayOnce = 0, kLoop = 1, kForever = 2 };
    // Milliseconds of one step, and the most one update may advance.
    static constexpr int kStepMs = 10;
    static constexpr int kMaxUpdateMs = 1000;

    explicit ParticleEmitter(const PtcEmitterDesc &desc);

    const std::string &GetName() const { return mName; }
    const std::string &GetTexture() const { return mTexture; }
    int GetCellSize() const { return mCellSize; }

    // Play once ends the emission after the play length and finishes with the last particle; a loop starts
    // the play again; forever keeps emitting (the curves stay at their ends).
    void SetLoopMode(int mode) { mLoopMode = mode; }
    int GetLoopMode() const { return mLoopMode; }
    // On: an update advances by the time given; off: by one step whatever the time.
    void SetInterpolationMode(bool on) { mInterpolation = on; }
    // On: moving the emitter carries the living particles along; off: they stay where they are.
    void SetPositionMode(bool on) { mPositionMode = on; }
    bool GetPositionMode() const { return mPositionMode; }
    // Our emitters have no direction to follow; the mode is kept for the callers that set it.
    void SetDirectionMode(bool on) { mDirectionMode = on; }
    bool GetDirectionMode() const { return mDirectionMode; }
    // Multiplies particle sizes, distances moved and the emission area.
    void SetScale(float scale);
    float GetScale() const { return mScale; }
    void GetPosition(float &x, float &y) const;
    void SetPosition(float x, float y);

    // The visible interval starts this many milliseconds into the emitter's run.
    void SetInterval1(float ms);
    bool IsBeforeInterval1() const { return mPlayedMs < mInterval1; }
    bool IsInInterval() const { return !IsBeforeInterval1(); }
    // Runs the steps up to the interval's first point at once.
    void RunToInterval1();

    // Advances by whole steps (the rest waits for the next update); false once the emitter has finished: its
    // emission ended (play once, interrupt) and its last particle died.
    bool Update(double ms);
    // Back to the start: particles gone, time 0, emission on.
    void Stop();
    // No new particles while on; the living ones run out.
    void SetInterrupt(bool on);
    bool IsFinished() const { return IsEmissionStopped() && GetLiveCount() == 0; }

protected:
    // Seconds into the current play, counted in whole steps.
    float GetEffectAge() const override;
    void GetEffectPosition(float &x, float &y) const override;
    void GetEffectSize(float &width, float &height) const override;
    float GetEffectRotation() const override { return 0; }
    const EffectCurves &GetEffectCurves() const override { return mEffectCurves; }
    void GetSizeScale(float &x, float &y) const override;
    float GetMotionScale() const override { return mScale; }

private:
    // `seen`: the step's particles are drawn or read before the next step (ParticleEmitterCore::Update).
    void Step(bool seen);

    std::string mName;
    std::string mTexture;
    int mCellSize;
    EffectCurves mEffectCurves;
    float mX, mY;
    float mWidth, mHeight;
    float mDuration;  // seconds; 0 without end
    long long mAgeSteps = 0;  // into the current play
    double mPlayedMs = 0;   // since the start, across plays
    double mPendingMs = 0;  // given but not yet stepped
    float mInterval1 = 0;   // ms
    float mScale = 1;
    int mLoopMode = kPlayOnce;
    bool mInterpolation = false;
    bool mPositionMode = true;
    bool mDirectionMode = true;
};

}  // namespace Vesk
