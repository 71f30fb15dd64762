/*
 * Scales KitRand's next value into the range from min to max.
 */
#include "core/RandomBetween.h"

#include "kit/KitRand.h"

namespace Vesk {

float RandomBetween(float min, float max) {
    return min + (max - min) * float(KitRand::next()) / 32767.0f;
}

}  // namespace Vesk
