/*
 * Keeps the symbol transparent and the second paper hidden while the scroll's waiting branch runs.
 * After that it swaps the scroll for the paper, fades the symbol in and frees it.
 */
#include "game/hidden_object/CE_NoymarketSquareHO_MedicineSymbolInteractiveContainer.h"

namespace Vesk {

void CE_NoymarketSquareHO::MedicineSymbolInteractiveContainer::UpdateState(float fadeTime) {
    SetHiddenMouse(false);
    FadeHidden(0, 0);
    Hide("paper2_f", fadeTime);
    if (UpdateWaiting("scroll_f", fadeTime))
        return;
    Hide("scroll_f", fadeTime);
    Show("paper2_f", fadeTime);
    HideDragItem();
    FadeHidden(255, fadeTime);
    FreeHiddenObject();
    DisableSpot();
}

}  // namespace Vesk
