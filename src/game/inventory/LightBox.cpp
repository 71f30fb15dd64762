/*
 * Builds the HUD light box at a fixed place, blocking the mouse and fully transparent unless the
 * game integer marks it taken.
 */
#include "game/inventory/LightBox.h"

#include "player/GameState.h"
#include "objects/VeskScene.h"

namespace Vesk {

LightBox::LightBox(VeskScene *scene) : Sprite(scene) {
    scene->AddToRender(this, 4);
    Place(0, 993, 711, 106, 114);
    SetImage(L"IMAGE_LIGHT_BOX_lightstone_f", 0);
    SetMouseBlocker(true);
    if (!IsTaken())
        SetAlpha(0);
}

bool LightBox::IsTaken() { return GetGameInt(L"LIGHT_BOX_IS_TAKEN", 0) == 1; }

void LightBox::MoveToTop() { mScene->MoveObjectToTop(this); }

}  // namespace Vesk
