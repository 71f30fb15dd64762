/*
 * Twinkles the jewels of a screen's frame. Create adds one hidden image per rectangle. Each Step
 * adds to a clock, and when the clock reaches 0.5 it fades every jewel out, lights one jewel
 * picked at random and starts over.
 */
#include "game/frontend/screens/CeJewelLights.h"

#include "core/Interpolate.h"
#include "game/frontend/menus/CeContentDlgBase.h"
#include "kit/KitRand.h"
#include "objects/AnimSprite.h"

namespace Vesk {

namespace {

constexpr float kTwinkleSeconds = 0.5f;
constexpr float kFadeSeconds = 0.2f;
constexpr int kLitJewels = 24;  // the last two never light

}  // namespace

const CeJewelLights::Rect CeJewelLights::kRects[kCount] = {
    {398, 619, 40, 42}, {347, 624, 34, 30}, {352, 645, 62, 48}, {300, 637, 44, 44}, {267, 644, 36, 36},
    {274, 738, 24, 24}, {254, 744, 24, 24}, {311, 730, 30, 36}, {376, 751, 30, 30}, {450, 742, 34, 34},
    {504, 717, 24, 24}, {573, 743, 44, 44}, {794, 727, 56, 56}, {482, 700, 44, 30}, {498, 663, 34, 34},
    {528, 609, 22, 22}, {469, 630, 42, 34}, {436, 627, 40, 48}, {390, 642, 32, 32}, {311, 708, 32, 28},
    {292, 664, 22, 22}, {402, 741, 34, 34}, {462, 667, 32, 30}, {265, 691, 30, 24}, {445, 661, 26, 30},
    {378, 605, 20, 20},
};

void CeJewelLights::Create(CeContentDlgBase *screen, const std::string &imagePrefix) {
    for (int i = 0; i < kCount; ++i) {
        const Rect &r = kRects[i];
        AnimSprite *diamond = screen->AddImage(imagePrefix + std::to_string(i + 1) + "_f", r.mX, r.mY, r.mW, r.mH);
        diamond->SetVisible(false);
        mDiamonds.push_back(diamond);
    }
    mTwinkleTime = 0;
}

void CeJewelLights::Step(float ticks) {
    // Ticks are scaled by 0.01, so 50 ticks reach 0.5 and fire a twinkle.
    mTwinkleTime += ticks * 0.01f;
    // The emptiness check keeps Step from picking a jewel before Create has made any.
    if (mTwinkleTime < kTwinkleSeconds || mDiamonds.empty())
        return;
    const int lit = KitRand::next() % kLitJewels;
    for (AnimSprite *diamond : mDiamonds)
        diamond->FadeTo(0, kFadeSeconds, kInterpolateLinear);
    // A jewel is made visible here and never hidden again; after that only its alpha changes.
    mDiamonds[size_t(lit)]->SetVisible(true);
    mDiamonds[size_t(lit)]->FadeTo(255, kFadeSeconds, kInterpolateLinear);
    mTwinkleTime = 0;
}

}  // namespace Vesk
