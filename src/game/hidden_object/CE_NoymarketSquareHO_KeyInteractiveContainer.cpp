#include "game/hidden_object/CE_NoymarketSquareHO_KeyInteractiveContainer.h"

namespace Vesk {

void CE_NoymarketSquareHO::KeyInteractiveContainer::UpdateState(float fadeTime) {
    SetHiddenMouse(false);
    FadeHidden(0, 0);
    Hide("key_s", fadeTime);
    Show("SettFrogIdleKey", 0);
    Hide("SettFrogIdle", 0);
    if (UpdateWaiting("feather_f", fadeTime))
        return;
    FadeHidden(255, 0);
    // A key found on an earlier visit stays gone.
    if (hiddenObject && hiddenObject->IsVisible())
        FreeHiddenObject();
    Show("key_s", fadeTime);
    Hide("feather_f", fadeTime);
    HideDragItem();
    Hide("SettFrogIdleKey", 0);
    Show("SettFrogIdle", 0);
    DisableSpot();
}

void CE_NoymarketSquareHO::KeyInteractiveContainer::OnInteractiveDropped(DreamInteractiveObj *item) {
    DreamInteractiveContainer::OnInteractiveDropped(item);
    // The feather's animation plays in its place.
    Hide("SettFrogIdleKey", 0);
}

}  // namespace Vesk
