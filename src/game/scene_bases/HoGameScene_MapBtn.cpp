/*
 * The HUD's map button. Hovering swaps its image and plays a cursor sound. A single press of
 * button 0 plays a click, parks the scene's mouse on the map's layer, shows the guidance image,
 * starts the open timer and closes the map tutorial step. The timer restores the image and creates
 * the map.
 */
#include "game/scene_bases/HoGameScene_MapBtn.h"

#include "game/guidance/Map.h"
#include "game/state/Tutorial.h"
#include "media/SoundEffects.h"
#include "objects/VeskScene.h"

namespace Vesk {

namespace {

constexpr int kMapMouseLayer = 2;
constexpr int kMapTutorialStep = 12;

}  // namespace

HoGameScene::MapBtn::MapBtn(VeskScene *scene) : AnimSprite(scene) {
    scene->AddToRender(this, 4);
    Place(0, 325, 673, 88, 132);
    SetImage(std::string("IMAGE_map-button_button_f"));
    SetMouseListener(this);
    SetMouseBlocker(true);
}

void HoGameScene::MapBtn::OnTimer(int id) {
    if (id != kOpenTimer)
        return;
    SetImage(std::string("IMAGE_map-button_button_f"));
    // The map is given the same layer the press parked the mouse on, and the mouse layer is not
    // reset here.
    new Map(mScene, kMapMouseLayer);
}

void HoGameScene::MapBtn::MouseDown(BaseGameObj *, float, float, int button, int clicks) {
    if (button != 0 || clicks != 1)
        return;
    PlaySfx("misc/click");
    // Nothing else of the scene answers the mouse until the map is there.
    mScene->SetMouseLayer(kMapMouseLayer);
    SetImage(std::string("IMAGE_map-button_button-guidance_f"));
    SetTimer(kOpenDelay, kOpenTimer);
    // Both calls run on every single left press, not only the first.
    Tutorial::Complete(kMapTutorialStep);
    Tutorial::DisableStep(kMapTutorialStep);
}

void HoGameScene::MapBtn::MouseEnter(BaseGameObj *) {
    SetImage(std::string("IMAGE_map-button_button-select_f"));
    PlaySfx("misc/cursor");
}

void HoGameScene::MapBtn::MouseLeave(BaseGameObj *) { SetImage(std::string("IMAGE_map-button_button_f")); }

}  // namespace Vesk
