// An emitter of the shared particle simulation on an owner the test sets directly.
#pragma once

#include <vector>

#include "particles/EffectCurves.h"
#include "particles/ParticleEmitterCore.h"

class ParticleTestEmitter : public Vesk::ParticleEmitterCore {
public:
    // One curve set to a single value, or to keys (time, value, time, value, ...).
    void Curve(const char *name, std::vector<float> keys) {
        Vesk::PartGraphField *curve = FindGraph(name);
        ASSERT_NE(curve, nullptr) << name;
        curve->ResetKeys();
        if (keys.size() == 1)
            keys.insert(keys.begin(), 0.0f);
        for (size_t i = 0; i + 1 < keys.size(); i += 2)
            curve->AddKey(keys[i], keys[i + 1]);
    }
    // Steps the owner's age with the emitter, as an effect does.
    void Ticks(int count) {
        for (int i = 0; i < count; ++i) {
            mAge += kTick;
            Update();
        }
    }
    std::vector<const Vesk::Particle *> Particles(bool newestFirst = true) const {
        std::vector<const Vesk::Particle *> all;
        for (const Vesk::Particle *p = FirstParticle(newestFirst); p; p = NextParticle(p, newestFirst))
            all.push_back(p);
        return all;
    }

    float mAge = 0;
    float mX = 0, mY = 0, mWidth = 0, mHeight = 0, mRotation = 0;
    float mScale = 1;
    Vesk::EffectCurves mEffect;

protected:
    float GetEffectAge() const override { return mAge; }
    void GetEffectPosition(float &x, float &y) const override { x = mX, y = mY; }
    void GetEffectSize(float &w, float &h) const override { w = mWidth, h = mHeight; }
    float GetEffectRotation() const override { return mRotation; }
    const Vesk::EffectCurves &GetEffectCurves() const override { return mEffect; }
    void GetSizeScale(float &x, float &y) const override { x = y = mScale; }
};
