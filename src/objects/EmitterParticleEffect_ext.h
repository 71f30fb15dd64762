// A particle effect that stops softly or removes itself by timer.
#pragma once

#include "objects/EmitterParticleEffect.h"

namespace Vesk {

class EmitterParticleEffect_ext : public EmitterParticleEffect {
public:
    // Timer ids: a soft stop, and the object's removal.
    static constexpr int kStopTimer = -1000;
    static constexpr int kKillTimer = -999;

    EmitterParticleEffect_ext(VeskScene *scene, const std::wstring &name) : EmitterParticleEffect(scene, name) {}

    // A soft stop (no new particles) after the delay.
    void StopAfter(float seconds) { SetTimer(seconds, kStopTimer); }
    void OnNamedTimer(int id, const std::string &name) override;
};

}  // namespace Vesk
