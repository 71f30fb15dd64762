/*
 * Puts the button at its home spot on mouse layer 4 and moves it with linear 0.4 s slides. Only y
 * changes: it is 721 at home and 1021 when hidden.
 */
#include "game/frontend/GameMenuBtn.h"

#include "core/Interpolate.h"
#include "objects/VeskScene.h"

namespace Vesk {

namespace {

constexpr float kSlideSeconds = 0.4f;

}  // namespace

GameMenuBtn::GameMenuBtn(VeskScene *scene) : AnimSprite(scene) {
    scene->AddToRender(this, 4);
    SetPos(kHomeX, kHomeY);
    SetMouseBlocker(true);
}

void GameMenuBtn::SlideOut() { MoveTo(kInterpolateLinear, kSlideSeconds, kHomeX, kHiddenY); }

void GameMenuBtn::SlideIn() { MoveTo(kInterpolateLinear, kSlideSeconds, kHomeX, kHomeY); }

void GameMenuBtn::BringToTop() { mScene->MoveObjectToTop(this); }

}  // namespace Vesk
