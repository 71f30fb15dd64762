/*
 * Places the crafting box button in the HUD, transparent unless the stored box flag is set. Glow
 * updates do nothing yet, and MoveToTop raises it in the scene's order.
 */
#include "game/inventory/CorvamereBoxBtn.h"

#include "player/GameState.h"
#include "objects/VeskScene.h"

namespace Vesk {

CorvamereBoxBtn::CorvamereBoxBtn(VeskScene *scene) : Sprite(scene), mEnabled(IsBoxEnabled()) {
    scene->AddToRender(this, 4);
    SetPos(1061, 744);
    SetSize(132, 48);
    SetImage(L"IMAGE_MenuInventory_box01_f", 0);
    SetMouseBlocker(true);
    if (!mEnabled)
        SetAlpha(0);
}

bool CorvamereBoxBtn::IsBoxEnabled() { return GetGameBool(L"cvb_Is_box_button_enable", false); }

// Nothing to light before the box's recipes exist.
void CorvamereBoxBtn::UpdateAssemblyGlow(VeskScene *, float) {}

void CorvamereBoxBtn::MoveToTop() { mScene->MoveObjectToTop(this); }

}  // namespace Vesk
