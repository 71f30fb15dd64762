// The journal button of the HUD: a book in the lower left corner, on mouse layer 4, that cut-scene monologues
// slide off the screen and back.
#pragma once

#include "objects/AnimSprite.h"

namespace Vesk {

class JournalBtn : public AnimSprite {
public:
    static constexpr float kHomeX = 225;
    static constexpr float kHomeY = 639;
    static constexpr float kHiddenY = kHomeY + 300;  // below the screen

    // Adds itself to the scene.
    explicit JournalBtn(VeskScene *scene);

    // 0.4 s, linear.
    void SlideOut();
    void SlideIn();
    // Back above the objects a scene added after it.
    void MoveToTop();
};

}  // namespace Vesk
