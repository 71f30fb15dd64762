// A float drawn from the game's 15-bit generator, the one the effects share (particles, flicker, clouds).
#pragma once

namespace Vesk {

// min + (max - min) x r / 32767 with r from KitRand, so both ends can come up; min > max is allowed.
float RandomBetween(float min, float max);

}  // namespace Vesk
