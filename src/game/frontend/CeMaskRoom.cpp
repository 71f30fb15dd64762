/*
 * Covers the scene with a black sprite that fades to alpha 200 of 255 over 0.25 s. A press of any
 * mouse button turns its mouse off, fades it out over the same time, ends its life then, and calls
 * OnClosed. OnClosed gives layer 0 the mouse after 0.3 s, but only when the scene is a
 * HoGameScene.
 */
#include "game/frontend/CeMaskRoom.h"

#include <string>

#include "core/Interpolate.h"
#include "game/scenes/HoGameScene.h"

namespace Vesk {

namespace {

constexpr float kFadeSeconds = 0.25f;
// Layer 1 stops updating when the game takes the mouse back: the room must be gone by then.
constexpr float kMouseBackSeconds = 0.3f;
constexpr float kDesignCenterX = 640, kDesignCenterY = 384, kDesignWidth = 1280, kDesignHeight = 768;
constexpr int kCoverAlpha = 200;

}  // namespace

CeMaskRoom::CeMaskRoom(VeskScene *scene, int mouseLayer) : AnimSprite(scene) {
    scene->AddToRender(this, mouseLayer);
    Place(0, kDesignCenterX, kDesignCenterY, kDesignWidth, kDesignHeight);
    SetImage(std::string("IMAGE_FG_BLACK"));
    SetAlpha(0);
    FadeTo(kCoverAlpha, kFadeSeconds, kInterpolateLinear);
    SetMouseListener(this);
}

void CeMaskRoom::MouseDown(BaseGameObj *, float, float, int, int) {
    // Mouse off first, so a second press during the fade cannot start the close again.
    SetMouseEnabled(false);
    FadeTo(0, kFadeSeconds, kInterpolateLinear);
    SetLifeEnd(GetTime() + kFadeSeconds);
    OnClosed();
}

void CeMaskRoom::OnClosed() {
    // In any other scene the mouse layer is left as it is.
    if (dynamic_cast<HoGameScene *>(GetScene()))
        GetScene()->SetMouseLayerDelayed(0, kMouseBackSeconds);
}

}  // namespace Vesk
