/*
 * Starts with the princess transparent and the second boy hidden. Unless the shared waiting branch
 * ran, it swaps the first boy for the second, fades her in and frees her.
 */
#include "game/hidden_object/CE_NoymarketSquareHO_PrincessInteractiveContainer.h"

namespace Vesk {

void CE_NoymarketSquareHO::PrincessInteractiveContainer::UpdateState(float fadeTime) {
    SetHiddenMouse(false);
    FadeHidden(0, 0);
    Hide("boy2_f", fadeTime);
    if (UpdateWaiting("boy-1_f", fadeTime))
        return;
    Hide("boy-1_f", fadeTime);
    Show("boy2_f", fadeTime);
    HideDragItem();
    FadeHidden(255, fadeTime);
    FreeHiddenObject();
    DisableSpot();
}

}  // namespace Vesk
