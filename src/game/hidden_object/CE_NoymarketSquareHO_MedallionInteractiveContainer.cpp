/*
 * Uses the shared waiting branch with the missing part as its picture. Otherwise it hides the
 * patch, the yin-yang and the part, frees the medallion and disables the spot.
 */
#include "game/hidden_object/CE_NoymarketSquareHO_MedallionInteractiveContainer.h"

namespace Vesk {

void CE_NoymarketSquareHO::MedallionInteractiveContainer::UpdateState(float fadeTime) {
    SetHiddenMouse(false);
    if (UpdateWaiting("part-medallion_f", fadeTime))
        return;
    for (const char *picture : {"medallion-patch_f", "medallion-yin-yang_s", "part-medallion_f"})
        Hide(picture, fadeTime);
    HideDragItem();
    FreeHiddenObject();
    DisableSpot();
}

}  // namespace Vesk
