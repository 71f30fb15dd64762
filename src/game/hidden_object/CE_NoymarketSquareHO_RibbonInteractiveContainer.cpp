/*
 * Keeps the ribbon transparent while the scissors' waiting branch runs. After that it hides the
 * idle animation, the scissors and both ribbon pictures, fades the ribbon in and frees it.
 */
#include "game/hidden_object/CE_NoymarketSquareHO_RibbonInteractiveContainer.h"

namespace Vesk {

void CE_NoymarketSquareHO::RibbonInteractiveContainer::UpdateState(float fadeTime) {
    SetHiddenMouse(false);
    FadeHidden(0, 0);
    if (UpdateWaiting("scissors_f", fadeTime))
        return;
    for (const char *picture : {"SettRibbonIdle", "scissors_f", "ribbon-old_f", "ribbon_s"})
        Hide(picture, fadeTime);
    HideDragItem();
    FadeHidden(255, fadeTime);
    FreeHiddenObject();
    DisableSpot();
}

}  // namespace Vesk
