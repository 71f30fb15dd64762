/*
 * Each frame advances the saved phase by ticks times speed and maps |sin(phase)| onto the min..max
 * alpha range, or 0 while off.
 */
#include "game/hud/JournalBtn_LightMap.h"

#include <cmath>

namespace Vesk {

JournalBtn::LightMap::LightMap(VeskScene *scene, const std::wstring &key, unsigned char minAlpha,
                               unsigned char maxAlpha, float speed)
    : AnimSprite(scene), mPhase(key + L"_SIN_ALPHA", 0.0f), mMinAlpha(minAlpha), mMaxAlpha(maxAlpha),
      mSpeed(speed) {
    ApplyAlpha();
}

void JournalBtn::LightMap::UpdateFrame(float ticks) {
    AnimSprite::UpdateFrame(ticks);
    mPhase.Set(mPhase.value + ticks * mSpeed);
    ApplyAlpha();
}

void JournalBtn::LightMap::ApplyAlpha() {
    // Example: min 25, max 75, phase π/6 gives 25 + 0.5·50 = 50.
    SetAlpha(mOff ? 0 : int(mMinAlpha + std::fabs(std::sin(mPhase.value)) * (mMaxAlpha - mMinAlpha)));
}

}  // namespace Vesk
