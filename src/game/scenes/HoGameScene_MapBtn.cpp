/*
 * Shows the map-button image on mouse layer 4, blocks the mouse beneath it, and is its own mouse
 * listener.
 */
#include "game/scenes/HoGameScene_MapBtn.h"

#include "objects/VeskScene.h"

namespace Vesk {

HoGameScene::MapBtn::MapBtn(VeskScene *scene) : AnimSprite(scene) {
    scene->AddToRender(this, 4);
    Place(0, 325, 673, 88, 132);
    SetImage(std::string("IMAGE_map-button_button_f"));
    SetMouseListener(this);
    SetMouseBlocker(true);
}

}  // namespace Vesk
