/*
 * Builds the HUD menu button and its plate on the HUD mouse layer, with the button riding on the
 * plate. SlideOut and SlideIn move the plate between its home and a point 300 lower. A left single
 * click plays a click, resets the image and creates the pause menu for the scene. On the replay
 * slot the plate is parked far to the left.
 */
#include "game/hud/GameMenuBtn.h"

#include "app/MouseButtons.h"
#include "core/Interpolate.h"
#include "game/frontend/menus/GamePauseMenu.h"
#include "game/guidance/AttachInPlace.h"
#include "game/hud/HudSlide.h"
#include "game/scenes/GameMouseLayers.h"
#include "media/SoundEffects.h"
#include "objects/VeskScene.h"
#include "player/Users.h"

namespace Vesk {

namespace {

constexpr int kReplaySlot = 3;  // a mini-game replayed from the bonus content shows no plate
constexpr float kOffScreenX = -5000;
constexpr float kButtonX = 243, kButtonY = 735;
const char kNormalImage[] = "IMAGE_MenuBtnNormal";
const char kHoverImage[] = "IMAGE_MenuBtnOn";

}  // namespace

GameMenuBtn::GameMenuBtn(VeskScene *scene) : AnimSprite(scene), mPlate(new AnimSprite(scene)) {
    // The plate is added first, with the button after it on the same layer.
    scene->AddToRender(mPlate, kHudMouseLayer);
    mPlate->SetImage(std::string("IMAGE_MENU_BTN"));
    // Drawn under the button, which shares its mouse layer.
    mPlate->Place(1, kHomeX, kHomeY, 200, 94);
    // Only the replay slot hides the plate; every other slot keeps it at home.
    if (GetCurrentSlot() == kReplaySlot)
        mPlate->SetPos(kOffScreenX, 0);

    scene->AddToRender(this, kHudMouseLayer);
    SetImage(std::string(kNormalImage));
    Place(0, kButtonX, kButtonY, 96, 66);
    SetMouseBlocker(true);
    SetMouseListener(this);
    // Both objects are placed before they are attached, so the attachment starts from their final
    // places.
    AttachInPlace(this, mPlate, false, false, false, true);
    BringToTop();
}

void GameMenuBtn::SlideOut() { mPlate->MoveTo(kInterpolateLinear, kSlideSeconds, kHomeX, kHiddenY); }

void GameMenuBtn::SlideIn() { mPlate->MoveTo(kInterpolateLinear, kSlideSeconds, kHomeX, kHomeY); }

// The button is raised first and the plate second, so both end above anything the scene added
// later.
void GameMenuBtn::BringToTop() {
    mScene->MoveObjectToTop(this);
    mScene->MoveObjectToTop(mPlate);
}

void GameMenuBtn::MouseDown(BaseGameObj *, float, float, int button, int clicks) {
    // Only a left single click opens the menu; other buttons and double clicks are ignored.
    if (button != kLeftButton || clicks != 1)
        return;
    PlaySfx("misc/click");
    // Back to the normal image before the menu opens over it.
    SetImage(std::string(kNormalImage));
    // No pointer to the menu is kept here.
    new GamePauseMenu(mScene);
}

void GameMenuBtn::MouseEnter(BaseGameObj *) {
    SetImage(std::string(kHoverImage));
    PlaySfx("misc/cursor");
}

void GameMenuBtn::MouseLeave(BaseGameObj *) { SetImage(std::string(kNormalImage)); }

}  // namespace Vesk
