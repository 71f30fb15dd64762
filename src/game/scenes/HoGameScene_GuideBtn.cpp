/*
 * Places the inactive strategy-guide image at (918, 662), 130 by 118, on mouse layer 4, blocking
 * the mouse beneath it.
 */
#include "game/scenes/HoGameScene_GuideBtn.h"

#include "objects/VeskScene.h"

namespace Vesk {

HoGameScene::GuideBtn::GuideBtn(VeskScene *scene) : AnimSprite(scene) {
    scene->AddToRender(this, 4);
    SetPos(918, 662);
    SetSize(130, 118);
    SetImage(std::string("IMAGE_button_strategyguide-innactiv_f"));
    SetMouseListener(this);
    SetMouseBlocker(true);
}

}  // namespace Vesk
