/*
 * Extends the animated sprite with timed wipes of its fill crop, listener callbacks and
 * timer-driven commands. UpdateFrame advances each active wipe by the frame's ticks and writes the
 * interpolated value through the matching Sprite fill setter. OnNamedTimer reads the timer's name
 * as the parameters of the command its id selects. Blink and alternate set their own next timer,
 * so they go on until that timer is killed.
 */
#include "objects/AnimSpriteExt.h"

#include <cstdio>

#include "core/Interpolate.h"
#include "objects/AnimSpriteExtListener.h"

namespace Vesk {

namespace {

constexpr float kShortestWipe = 0.01f;  // seconds

}  // namespace

AnimSpriteExt::AnimSpriteExt(VeskScene *scene) : AnimSprite(scene) {}

void AnimSpriteExt::UpdateFrame(float ticks) {
    BaseGameObj::UpdateFrame(ticks);
    // Ticks are counted as hundredths of a second, so 3 ticks advance a wipe by 0.03 s.
    const float dt = ticks * 0.01f;
    // Each wipe is paired with its fill setter through a member-function pointer, so one loop
    // drives all four in a fixed order.
    const struct {
        Wipe &wipe;
        void (Sprite::*fill)(float);
    } wipes[] = {{mWipeRight, &Sprite::SetFillXRight},
                 {mWipeLeft, &Sprite::SetFillX},
                 {mWipeBottom, &Sprite::SetFillYBottom},
                 {mWipeTop, &Sprite::SetFillY}};
    for (const auto &[wipe, fill] : wipes) {
        if (!wipe.mOn)
            continue;
        wipe.mElapsed += dt;
        // Example: with a duration of 0.5, elapsed 0.4 and 20 ticks, elapsed becomes 0.6 and is
        // clamped to 0.5. Progress is then exactly 1, so the fill lands on mTo in the same frame
        // the listener hears of the end.
        if (wipe.mElapsed >= wipe.mDuration) {
            wipe.mElapsed = wipe.mDuration;
            wipe.mOn = false;
            if (mListener)
                mListener->OnWipeEnd(this);
        }
        // A zero duration counts as complete instead of dividing by zero.
        const float progress = wipe.mDuration > 0 ? wipe.mElapsed / wipe.mDuration : 1;
        (this->*fill)(wipe.mFrom + (wipe.mTo - wipe.mFrom) * progress);
    }
}

void AnimSpriteExt::OnNamedTimer(int id, const std::string &name) {
    const char *text = name.c_str();
    int number = 0;
    float a = 0, b = 0, c = 0;
    switch (id) {
    case kCmdSetCell:
        if (std::sscanf(text, "%d", &number) == 1)
            SetCell(number);
        break;
    case kCmdShow:
        SetVisible(true);
        break;
    case kCmdHide:
        SetVisible(false);
        break;
    case kCmdFade:
        // The mask keeps the alpha in 0..255, so 300 becomes 44.
        if (std::sscanf(text, "%d %f", &number, &a) == 2)
            FadeTo((unsigned char)(number & 0xFF), a, kInterpolateLinear);
        break;
    case kCmdSetPos:
        if (std::sscanf(text, "%f %f", &a, &b) == 2)
            SetPos(a, b);
        break;
    case kCmdResize:
        if (std::sscanf(text, "%f %f %f", &a, &b, &c) == 3)
            ResizeTo(a, kInterpolateLogistic, b, c);
        break;
    case kCmdBlink:
        // Only the first blink timer has to be set from outside, because each firing sets the next
        // one.
        SetVisible(!mVisible);
        SetTimer(mBlinkPeriod, kCmdBlink);
        break;
    case kCmdAlternate:
        // The phase starts false, so cell B is shown first.
        SetCell(mAlternatePhase ? mCellA : mCellB);
        mAlternatePhase = !mAlternatePhase;
        SetTimer(mAlternatePeriod, kCmdAlternate);
        break;
    default:
        break;
    }
}

void AnimSpriteExt::OnAnimationEnd() {
    if (mListener)
        mListener->OnAnimationEnd(this);
}

void AnimSpriteExt::AnimateFillX(float seconds, float target) {
    mWipeLeft.mElapsed = 0;
    // Very short or negative times are raised to 0.01 s, so 0 becomes 0.01.
    mWipeLeft.mDuration = seconds < kShortestWipe ? kShortestWipe : seconds;
    // The wipe starts from mU1, where the crop currently ends.
    mWipeLeft.mFrom = mU1;
    mWipeLeft.mTo = target;
    mWipeLeft.mOn = true;
    // Marks the sprite as cropped so the fill is applied while the wipe runs.
    mCropped = true;
}

}  // namespace Vesk
