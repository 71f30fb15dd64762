// The counter of hidden collectibles found ("found/25"): slides down from the top edge, stays four seconds and
// slides back up. A click opens the mask room over the scene.
#pragma once

#include "objects/AnimSprite.h"
#include "objects/ObjMouseListener.h"

namespace Vesk {

class Text;

class LilyCongratulationCounter : public AnimSprite, public ObjMouseListener {
public:
    // Timer ids: shown in full, and leaving.
    static constexpr int kShownTimer = 0, kLeaveTimer = 1;

    // Adds itself and its text to the scene in mouse layer 0.
    LilyCongratulationCounter(VeskScene *scene, int found);

    void OnTimer(int id) override;
    void MouseDown(BaseGameObj *sender, float x, float y, int button, int clicks) override;

    Text *GetCounterText() const { return mText; }

private:
    Text *mText = nullptr;  // owned by the scene, removed with the window
};

}  // namespace Vesk
