/*
 * Draws the stroke in over the draw time, holds it, then fades it out and ends its life. The start
 * timer turns drawing on at full alpha. Each Update adds one fixed tick and widens the fill.
 * Reaching the draw time arms the fade timer after the hold.
 */
#include "game/hud/CorvamereBox_FailCross.h"

namespace Vesk {

namespace {

// Added once per Update whatever the clock says, so the draw time is counted in updates: a draw
// time of 0.5 takes 50 of them.
constexpr float kTick = 0.01f;  // seconds per fixed update
constexpr int kStartTimer = 0, kFadeTimer = 1;

}  // namespace

CorvamereBox::FailCross::FailCross(VeskScene *scene, float startDelay, float drawTime, float holdTime,
                                   float fadeTime)
    : Sprite(scene), mDrawTime(drawTime), mHoldTime(holdTime), mFadeTime(fadeTime) {
    AddToScene(0);
    SetAlpha(0);
    SetTimer(startDelay, kStartTimer);
}

void CorvamereBox::FailCross::OnTimer(int id) {
    if (id == kStartTimer) {
        mDrawing = true;
        SetAlpha(255);
        ApplyProgress();
    } else if (id == kFadeTimer) {
        FadeTo(0, mFadeTime, 0);
        SetLifeEnd(GetTime() + mFadeTime);
    }
}

void CorvamereBox::FailCross::Update(float clock) {
    Sprite::Update(clock);
    if (!mDrawing)
        return;
    mElapsed += kTick;
    // Clamped, so the fill never passes 1 and the hold starts exactly once.
    if (mElapsed >= mDrawTime) {
        mElapsed = mDrawTime;
        mDrawing = false;
        SetTimer(mHoldTime, kFadeTimer);
    }
    ApplyProgress();
}

// Elapsed 0.25 of a 0.5 draw time gives 0.5. A draw time no longer than one tick shows the stroke
// whole at once, with no division.
void CorvamereBox::FailCross::ApplyProgress() { SetFillXRight(mDrawTime > kTick ? mElapsed / mDrawTime : 1); }

}  // namespace Vesk
