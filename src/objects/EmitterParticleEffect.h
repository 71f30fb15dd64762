// A particle effect of the emitter engine as a scene object: the first emitter of a ".ptc" file from the
// particle folder, started at once and placed where the file puts it; moving the object moves the emitter. A
// file that cannot be read or holds no emitter leaves an inert effect (one log line names the file).
#pragma once

#include <string>

#include "objects/BaseGameObj.h"

namespace Vesk {

class EM_Emitter;

class EmitterParticleEffect : public BaseGameObj {
public:
    // `name` is below the particle folder, without ".ptc"; a backslash may separate its folder.
    EmitterParticleEffect(VeskScene *scene, const std::wstring &name);
    ~EmitterParticleEffect() override;

    void SetPos(float x, float y) override;
    // Steps the running or interrupted emitter by the frame's time: particles follow the drawn frames.
    void UpdateFrame(float ticks) override;
    void Draw(Graphics &g) override;
    void SetEmitterPos(float x, float y) { SetPos(x, y); }

    void SetScale(float scale);
    // Interpolation on, the loop mode, both position modes off.
    void SetupEmitterModes(int loopMode);
    // 0 plays once, 1 loops, 2 plays forever.
    void SetLoopMode(int mode);
    void ResetEmitterModes();
    // Jumps ahead: the emitter runs to that point of its time at once.
    void SetInterval1(float seconds);
    void Start();
    // At once: the particles vanish; otherwise no new ones, and the living ones run out.
    void Stop(bool atOnce);
    // From now on the object's alpha scales its particles' alpha.
    void EnableObjectAlpha() { mObjectAlpha = true; }
    bool IsObjectAlpha() const { return mObjectAlpha; }
    const std::wstring &GetEffectName() const { return mEffectName; }
    // Null for an inert effect.
    EM_Emitter *GetEmitter() const { return mEmitter; }

private:
    std::wstring mEffectName;
    bool mObjectAlpha = false;
    EM_Emitter *mEmitter = nullptr;  // owned through the engine's manager
};

}  // namespace Vesk
