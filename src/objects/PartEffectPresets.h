// The two hard-coded looks of the game's own particle effect, applied to a freshly made effect.
#pragma once

namespace Vesk {

class PartEffect;

// The glints that sparkle over the objects of a hidden-object scene: about one every ten seconds.
void SetupGlintParticles(PartEffect *effect);
// The particles that rise from a grave skull.
void SetupSkullParticles(PartEffect *effect);

}  // namespace Vesk
