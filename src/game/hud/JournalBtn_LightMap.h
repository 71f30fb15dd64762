// The journal button's pulsing glow: its alpha swings with |sin| of a phase kept in the game state, so the pulse
// goes on where it was after a scene change.
#pragma once

#include <string>

#include "game/hud/JournalBtn.h"
#include "game/state/SavedFloat.h"

namespace Vesk {

class JournalBtn::LightMap : public AnimSprite {
public:
    // The phase is the game float "<key>_SIN_ALPHA"; speed in phase units per 10-ms tick. Starts off.
    LightMap(VeskScene *scene, const std::wstring &key, unsigned char minAlpha, unsigned char maxAlpha, float speed);

    void UpdateFrame(float ticks) override;

    // The alpha follows on the next frame.
    void TurnOn() { mOff = false; }
    void TurnOff() { mOff = true; }
    bool IsOff() const { return mOff; }
    float GetPhase() const { return mPhase.value; }

private:
    void ApplyAlpha();

    bool mOff = true;
    SavedFloat mPhase;
    float mMinAlpha, mMaxAlpha;
    float mSpeed;
};

}  // namespace Vesk
