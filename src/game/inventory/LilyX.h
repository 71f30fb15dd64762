// The marker shown while a hidden collectible is still covered. For now a plain picture.
#pragma once

#include "objects/AnimSprite.h"

namespace Vesk {

class LilyX : public AnimSprite {
public:
    explicit LilyX(VeskScene *scene) : AnimSprite(scene) {}
};

}  // namespace Vesk
