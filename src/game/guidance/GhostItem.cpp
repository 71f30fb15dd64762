/*
 * Keeps its own hover flag through its mouse callbacks and sets the glow from that flag each
 * frame. Turning the mouse off clears the flag, so the glow goes out on the next frame.
 */
#include "game/guidance/GhostItem.h"

namespace Vesk {

GhostItem::GhostItem(VeskScene *scene) : AnimSpriteExt(scene) { SetMouseListener(this); }

void GhostItem::SetMouseEnabled(bool on) {
    AnimSpriteExt::SetMouseEnabled(on);
    if (!on)
        mGhostHovered = false;
}

void GhostItem::UpdateFrame(float ticks) {
    AnimSpriteExt::UpdateFrame(ticks);
    SetGlow(mGhostHovered);
}

void GhostItem::MouseMove(BaseGameObj *, float, float) { mGhostHovered = true; }

void GhostItem::MouseEnter(BaseGameObj *) { mGhostHovered = true; }

void GhostItem::MouseLeave(BaseGameObj *) { mGhostHovered = false; }

}  // namespace Vesk
