/*
 * Makes the glass-of-wine container wait for the game flag corkCrewUsed. Until that flag is set,
 * UpdateState leaves the drag item hidden and the object without the mouse, and both hint points
 * are (0, 0). Once it is set, the shared waiting branch runs with the bottle as its picture.
 * Otherwise the bottle and both patches vanish at once and the glass is freed.
 */
#include "game/hidden_object/CE_NoymarketSquareHO_GlassOfWineInteractiveContainer.h"

#include "game/scenes/DreamInteractiveObj.h"
#include "player/GameState.h"

namespace Vesk {

namespace {

// The bottle is corked until the corkscrew container has done its work.
bool IsBottleOpen() { return GetGameBool(L"corkCrewUsed", false); }

}  // namespace

void CE_NoymarketSquareHO::GlassOfWineInteractiveContainer::UpdateState(float fadeTime) {
    HideDragItem();
    SetHiddenMouse(false);
    if (!IsBottleOpen())
        return;
    // The drag item is shown again here because the first line hid it; this happens only with the
    // bottle open.
    if (dragItem)
        dragItem->Show(0);
    if (UpdateWaiting("bottle-of-wine_f", fadeTime))
        return;
    for (const char *picture : {"glass-of-wine-patch-2_f", "glass-of-wine-patch_f", "bottle-of-wine_f"})
        Hide(picture, 0);
    // Hidden a second time because it was shown above for the waiting case.
    HideDragItem();
    FreeHiddenObject();
    DisableSpot();
}

void CE_NoymarketSquareHO::GlassOfWineInteractiveContainer::GetHintPoints(FPoint &source, FPoint &target) {
    if (IsBottleOpen()) {
        DreamInteractiveContainer::GetHintPoints(source, target);
        return;
    }
    source = target = FPoint(0, 0);
}

}  // namespace Vesk
