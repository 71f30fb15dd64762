/*
 * Runs the hammer-and-knife container. UpdateState first hides the cracks and makes the knife
 * transparent. When the shared waiting branch does not apply, the hammer, knife, patch and shadow
 * give way to the cracks, and the knife is faded in and freed. On a drop the knife picture goes
 * before the base handles the hammer. The kMarkerId marker shows the cracks partway through the
 * animation.
 */
#include "game/hidden_object/CE_NoymarketSquareHO_KnifeInteractiveContainer.h"

namespace Vesk {

void CE_NoymarketSquareHO::KnifeInteractiveContainer::UpdateState(float fadeTime) {
    SetHiddenMouse(false);
    FadeHidden(0, 0);
    Hide("cracks_f", fadeTime);
    if (UpdateWaiting("hammer_f", fadeTime))
        return;
    for (const char *picture : {"hammer_f", "knife-patch_f", "knife-shadow_f", "knife_f"})
        Hide(picture, fadeTime);
    Show("cracks_f", fadeTime);
    HideDragItem();
    FadeHidden(255, 0);
    FreeHiddenObject();
    DisableSpot();
}

void CE_NoymarketSquareHO::KnifeInteractiveContainer::OnInteractiveDropped(DreamInteractiveObj *item) {
    Hide("knife_f", 0);
    DreamInteractiveContainer::OnInteractiveDropped(item);
}

void CE_NoymarketSquareHO::KnifeInteractiveContainer::OnVaoMarkerOn(VertexAnimObj *, VertexAnimObj::Marker *, int id,
                                                                    int) {
    // Any other marker on the same animation is ignored.
    if (id != kMarkerId)
        return;
    Show("cracks_f", fadeTime);
    Hide("knife-shadow_f", fadeTime);
}

}  // namespace Vesk
