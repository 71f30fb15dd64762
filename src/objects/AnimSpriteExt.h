// An animated sprite with four linear wipes of its fill crop (reveals and hides from each side), a listener
// told when its animation or a wipe ends, and commands carried by object timers: a timer with one of the ids
// below performs its command with the parameters written in the timer's name, so scene code can script later
// steps with plain SetTimer calls (SetTimer(2, "0 0.5") with id kCmdFade: in 2 s, fade to 0 over 0.5 s).
#pragma once

#include "objects/AnimSprite.h"

namespace Vesk {

class AnimSpriteExtListener;

class AnimSpriteExt : public AnimSprite {
public:
    // Timer ids and the parameters their names hold.
    static constexpr int kCmdSetCell = -8000;      // "%d": cell
    static constexpr int kCmdShow = -7999;
    static constexpr int kCmdHide = -7998;
    static constexpr int kCmdFade = -7997;         // "%d %f": alpha, seconds (linear)
    static constexpr int kCmdSetPos = -7996;       // "%f %f": x, y
    static constexpr int kCmdResize = -7995;       // "%f %f %f": seconds, width, height (logistic)
    static constexpr int kCmdBlink = -7994;        // visibility toggled every blink period
    static constexpr int kCmdAlternate = -7993;    // cells A and B in turn every alternate period

    // A linear tween of one fill, seconds.
    struct Wipe {
        bool mOn = false;
        float mElapsed = 0;
        float mDuration = 0;
        float mFrom = 0;
        float mTo = 0;
    };

    explicit AnimSpriteExt(VeskScene *scene);

    void UpdateFrame(float ticks) override;
    // A command the name does not hold the parameters of is ignored.
    void OnNamedTimer(int id, const std::string &name) override;
    void OnAnimationEnd() override;

    // The left-part wipe from the current right edge of the crop to the target fill; at least 0.01 s.
    void AnimateFillX(float seconds, float target);
    void SetListener(AnimSpriteExtListener *listener) { mListener = listener; }
    void SetBlinkPeriod(float seconds) { mBlinkPeriod = seconds; }
    void SetAlternatePeriod(float seconds) { mAlternatePeriod = seconds; }
    void SetAlternateCells(int cellA, int cellB) { mCellA = cellA; mCellB = cellB; }

    // Scene code starts the right, bottom and top wipes by filling their records; they run in this order.
    Wipe mWipeRight;   // SetFillXRight
    Wipe mWipeLeft;    // SetFillX
    Wipe mWipeBottom;  // SetFillYBottom
    Wipe mWipeTop;     // SetFillY

private:
    float mBlinkPeriod = 0;      // seconds
    float mAlternatePeriod = 0;  // seconds
    int mCellA = 0, mCellB = 0;
    bool mAlternatePhase = false;
    AnimSpriteExtListener *mListener = nullptr;  // not owned
};

}  // namespace Vesk
