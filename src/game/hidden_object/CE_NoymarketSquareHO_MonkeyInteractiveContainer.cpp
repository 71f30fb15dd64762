#include "game/hidden_object/CE_NoymarketSquareHO_MonkeyInteractiveContainer.h"

#include "player/GameState.h"

namespace Vesk {

void CE_NoymarketSquareHO::MonkeyInteractiveContainer::UpdateState(float fadeTime) {
    SetHiddenMouse(false);
    if (!UpdateWaiting(waitingImage, fadeTime)) {
        Hide(waitingImage, fadeTime);
        Hide(coverImage, fadeTime);
        HideDragItem();
    }
    // The two figures share the monkeys and their spot.
    if (GetGameBool(L"monkey1Used", false) && GetGameBool(L"monkey2Used", false)) {
        FreeHiddenObject();
        DisableSpot();
    }
}

}  // namespace Vesk
