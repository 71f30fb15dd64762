// A short-lived, pulsing walk-cursor arrow at the way out that a hint points to.
#pragma once

#include "objects/AnimSprite.h"

namespace Vesk {

class HintArrow : public AnimSprite {
public:
    // direction: a keypad digit (8 up, 2 down, 4 left, 6 right, 7 9 1 3 the diagonals); any other shows nothing.
    // Adds itself on mouse layer 4 and dies 3.6 s later.
    HintArrow(VeskScene *scene, float x, float y, int direction);
    ~HintArrow() override;

    // Live arrows.
    static int GetCount();
    void Update(float clock) override;

private:
    float mPhase = 0;
    static int sCount;
};

}  // namespace Vesk
