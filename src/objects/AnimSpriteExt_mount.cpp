/*
 * Counts draws down from 2. The third draw calls OnMount once and sets the counter to -1, so later
 * draws skip it.
 */
#include "objects/AnimSpriteExt_mount.h"

namespace Vesk {

AnimSpriteExt_mount::AnimSpriteExt_mount(VeskScene *scene) : AnimSpriteExt(scene) {}

void AnimSpriteExt_mount::Draw(Graphics &g) {
    AnimSpriteExt::Draw(g);
    if (mDrawCountdown > 0) {
        --mDrawCountdown;
    } else if (mDrawCountdown == 0) {
        mDrawCountdown = -1;
        OnMount();
    }
}

}  // namespace Vesk
