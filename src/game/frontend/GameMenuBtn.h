// The HUD's menu button, at the bottom of a game scene on mouse layer 4, that cut-scene monologues slide off
// the screen and back.
#pragma once

#include "objects/AnimSprite.h"

namespace Vesk {

class GameMenuBtn : public AnimSprite {
public:
    static constexpr float kHomeX = 252;
    static constexpr float kHomeY = 721;
    static constexpr float kHiddenY = kHomeY + 300;  // below the screen

    // Adds itself to the scene.
    explicit GameMenuBtn(VeskScene *scene);

    // 0.4 s, linear.
    void SlideOut();
    void SlideIn();
    // Back above the objects a scene added after it.
    void BringToTop();
};

}  // namespace Vesk
