/*
 * The corkscrew container: once the cork is drawn, it frees the wine bottle and refreshes the
 * linked wine container one time, so that container reacts at once.
 */
#include "game/hidden_object/CE_NoymarketSquareHO_BottleInteractiveContainer.h"

namespace Vesk {

void CE_NoymarketSquareHO::BottleInteractiveContainer::UpdateState(float fadeTime) {
    SetHiddenMouse(false);
    Hide("cork-2_f", fadeTime);
    if (IsPicked()) {
        Hide("corkscrew_f", fadeTime);
        SetPicked(false);
        return;
    }
    if (!IsUsed()) {
        Show("cork-patch_f", fadeTime);
        return;
    }
    for (const char *picture : {"corkscrew_f", "cork-patch_f", "cork_f"})
        Hide(picture, fadeTime);
    Show("cork-2_f", fadeTime);
    HideDragItem();
    FreeHiddenObject();
    // Cleared after this call, so later refreshes leave the wine container alone.
    if (linked) {
        linked->UpdateState(0);
        linked = nullptr;
    }
    DisableSpot();
}

void CE_NoymarketSquareHO::BottleInteractiveContainer::OnInteractiveDropped(DreamInteractiveObj *item) {
    DreamInteractiveContainer::OnInteractiveDropped(item);
    // Hidden at once as the tool lands, before the animation plays.
    Hide("cork_f", 0);
}

}  // namespace Vesk
