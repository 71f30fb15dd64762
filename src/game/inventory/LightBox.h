// The light-collecting box of the HUD: hidden until the player receives it. For now the box alone, in its place;
// catching lights comes later.
#pragma once

#include "objects/Sprite.h"

namespace Vesk {

class LightBox : public Sprite {
public:
    // Adds itself to the scene with mouse layer 4; transparent until taken.
    explicit LightBox(VeskScene *scene);

    // The player has the box (game int "LIGHT_BOX_IS_TAKEN").
    static bool IsTaken();
    // Above the scene bases' own HUD objects.
    void MoveToTop();
};

}  // namespace Vesk
