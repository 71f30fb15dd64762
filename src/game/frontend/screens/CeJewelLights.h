// The 26 jewels of the painted frame that the concept-art, wallpaper, mini-game and video screens share: their
// places and sizes, and the twinkle of the mini-game and video screens (one jewel lit every 0.5 s).
#pragma once

#include <string>
#include <vector>

namespace Vesk {

class AnimSprite;
class CeContentDlgBase;

class CeJewelLights {
public:
    static constexpr int kCount = 26;
    struct Rect {
        float mX, mY, mW, mH;
    };
    static const Rect kRects[kCount];

    // The jewel pictures "<prefix><n>_f", n from 1, attached to the screen and hidden.
    void Create(CeContentDlgBase *screen, const std::string &imagePrefix);
    // Every 0.5 s one of the first 24 jewels fades in over 0.2 s while the others fade out.
    void Step(float ticks);

    const std::vector<AnimSprite *> &GetDiamonds() const { return mDiamonds; }

private:
    std::vector<AnimSprite *> mDiamonds;
    float mTwinkleTime = 0;  // seconds since the last twinkle
};

}  // namespace Vesk
