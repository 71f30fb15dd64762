// A stroke drawn over the drawing after a wrong combination: after its start delay it is drawn in from right to
// left over the draw time, held, then faded out, and it dies.
#pragma once

#include "game/hud/CorvamereBox.h"
#include "objects/Sprite.h"

namespace Vesk {

class CorvamereBox::FailCross : public Sprite {
public:
    // Joins the scene transparent; the creator sets picture, place, size and render layer. Seconds.
    FailCross(VeskScene *scene, float startDelay, float drawTime, float holdTime, float fadeTime);

    void OnTimer(int id) override;
    void Update(float clock) override;

    bool IsDrawing() const { return mDrawing; }
    float GetElapsed() const { return mElapsed; }

private:
    void ApplyProgress();

    float mElapsed = 0;  // seconds drawn so far
    float mDrawTime;
    bool mDrawing = false;
    float mHoldTime;
    float mFadeTime;
};

}  // namespace Vesk
