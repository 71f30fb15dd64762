/*
 * Places the HUD journal button at its home point and slides it straight down off screen and back
 * along linear paths that keep x fixed.
 */
#include "game/guidance/JournalBtn.h"

#include "core/Interpolate.h"
#include "objects/VeskScene.h"

namespace Vesk {

namespace {

constexpr float kSlideSeconds = 0.4f;

}  // namespace

JournalBtn::JournalBtn(VeskScene *scene) : AnimSprite(scene) {
    scene->AddToRender(this, 4);
    SetPos(kHomeX, kHomeY);
    SetSize(168, 146);
    SetMouseBlocker(true);
}

void JournalBtn::SlideOut() { MoveTo(kInterpolateLinear, kSlideSeconds, kHomeX, kHiddenY); }

void JournalBtn::SlideIn() { MoveTo(kInterpolateLinear, kSlideSeconds, kHomeX, kHomeY); }

void JournalBtn::MoveToTop() { mScene->MoveObjectToTop(this); }

}  // namespace Vesk
