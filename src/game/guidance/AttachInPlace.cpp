/*
 * Converts the child's current screen position into the parent's local coordinates and passes that
 * as the attach offset, so the child does not jump. Returns what AttachTo returns.
 */
#include "game/guidance/AttachInPlace.h"

#include "objects/BaseGameObj.h"

namespace Vesk {

bool AttachInPlace(BaseGameObj *child, BaseGameObj *parent, bool inheritRotation, bool inheritMirrorAndVisibility,
                   bool inheritColor, bool removeWithParent) {
    float x = 0, y = 0;
    parent->ScreenToLocal(child->GetX(), child->GetY(), x, y);
    return child->AttachTo(parent, inheritRotation, inheritMirrorAndVisibility, inheritColor, removeWithParent, x, y);
}

}  // namespace Vesk
