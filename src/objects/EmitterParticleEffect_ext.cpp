/*
 * Turns the two named timers into a soft stop or the object's removal; any other id does nothing.
 */
#include "objects/EmitterParticleEffect_ext.h"

namespace Vesk {

void EmitterParticleEffect_ext::OnNamedTimer(int id, const std::string &) {
    if (id == kStopTimer)
        Stop(false);
    else if (id == kKillTimer)
        Kill();
}

}  // namespace Vesk
