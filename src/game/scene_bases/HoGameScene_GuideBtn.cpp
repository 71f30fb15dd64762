/*
 * A HUD button that opens the strategic guide. Hovering swaps its active and inactive images. A
 * single press of button 0 shows a pressed image, parks the scene's mouse on layer 3 and starts a
 * delay timer. When that timer fires, the button restores the image, returns the mouse to layer 0
 * and creates the guide menu.
 */
#include "game/scene_bases/HoGameScene_GuideBtn.h"

#include "game/frontend/menus/StrategicGuideMenu.h"
#include "objects/VeskScene.h"

namespace Vesk {

namespace {

constexpr int kWaitMouseLayer = 3;

}  // namespace

HoGameScene::GuideBtn::GuideBtn(VeskScene *scene) : AnimSprite(scene) {
    scene->AddToRender(this, 4);
    SetPos(918, 662);
    SetSize(130, 118);
    SetImage(std::string("IMAGE_button_strategyguide-innactiv_f"));
    SetMouseListener(this);
    SetMouseBlocker(true);
}

void HoGameScene::GuideBtn::OnTimer(int id) {
    if (id != kOpenTimer)
        return;
    SetImage(std::string("IMAGE_button_strategyguide-innactiv_f"));
    mScene->SetMouseLayer(0);
    // The menu pointer is not kept by the button.
    new StrategicGuideMenu(mScene);
}

void HoGameScene::GuideBtn::MouseDown(BaseGameObj *, float, float, int button, int clicks) {
    if (button != 0 || clicks != 1)
        return;
    // Nothing else of the scene answers the mouse until the guide is there.
    mScene->SetMouseLayer(kWaitMouseLayer);
    SetImage(std::string("IMAGE_button_inventory-select_f"));
    SetTimer(kOpenDelay, kOpenTimer);
}

void HoGameScene::GuideBtn::MouseEnter(BaseGameObj *) {
    SetImage(std::string("IMAGE_button_strategyguide-active_f"));
}

void HoGameScene::GuideBtn::MouseLeave(BaseGameObj *) {
    SetImage(std::string("IMAGE_button_strategyguide-innactiv_f"));
}

}  // namespace Vesk
