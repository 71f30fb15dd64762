// The picture that covers a hidden collectible until the player clears it: a mouse blocker.
#pragma once

#include "objects/AnimSprite.h"

namespace Vesk {

class LilyPath : public AnimSprite {
public:
    explicit LilyPath(VeskScene *scene) : AnimSprite(scene) { SetMouseBlocker(true); }
};

}  // namespace Vesk
