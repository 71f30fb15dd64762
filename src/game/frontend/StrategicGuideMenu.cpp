/*
 * Opens the strategy-guide overlay. The constructor pauses the scene, moves its mouse to layer 1,
 * fades the background in over 0.2 s and builds the close button. A GuideBtn hands its mouse
 * events to the menu, which plays the hover and click sounds, sets the glow, and closes when the
 * close button is clicked. Closing moves the mouse to layer 3, fades out, ends the menu's life at
 * the fade's end, gives layer 0 the mouse after 0.3 s and makes the scene active again.
 */
#include "game/frontend/StrategicGuideMenu.h"

#include <string>

#include "core/Interpolate.h"
#include "game/guidance/SetSceneActive.h"
#include "media/SoundEffects.h"
#include "objects/VeskScene.h"

namespace Vesk {

namespace {

constexpr int kMouseLayer = 1;
constexpr float kFadeSeconds = 0.2f;
// This is longer than the 0.2 s fade, so the menu is gone before layer 0 takes input.
constexpr float kMouseBackSeconds = 0.3f;
constexpr int kLeftButton = 0;

// Puts the child where it stands under the parent, inheriting everything and dying with it.
void AttachHere(BaseGameObj *child, BaseGameObj *parent) {
    float x = 0, y = 0;
    parent->ScreenToLocal(child->GetX(), child->GetY(), x, y);
    child->AttachTo(parent, true, true, true, true, x, y);
}

}  // namespace

StrategicGuideMenu::GuideBtn::GuideBtn(VeskScene *scene, StrategicGuideMenu *menu, const Picture &button,
                                       const Picture &label)
    : AnimSprite(scene), mMenu(menu) {
    Place(0, button.mX, button.mY, button.mW, button.mH);
    SetImage(std::string(button.mImage));
    scene->AddToRender(this, kMouseLayer);
    auto *caption = new AnimSprite(scene);
    caption->Place(0, label.mX, label.mY, label.mW, label.mH);
    caption->SetImage(std::string(label.mImage));
    scene->AddToRender(caption, kMouseLayer);
    // The label is attached to the button first, then the button to the menu, so the label moves
    // and fades with the whole menu.
    AttachHere(caption, this);
    AttachHere(this, menu);
    SetMouseListener(menu);
    SetMouseBlocker(true);
}

StrategicGuideMenu::StrategicGuideMenu(VeskScene *scene) : AnimSprite(scene) {
    SetSceneActive(scene, false);
    scene->SetMouseLayer(kMouseLayer);
    scene->AddToRender(this, kMouseLayer);
    SetImage(std::string("IMAGE_SGUIDE_background_f"));
    Place(0, 640, 384, 1280, 768);
    SetMouseBlocker(true);
    mCloseButton = new GuideBtn(scene, this, {"IMAGE_SGUIDE_buttom-close_f", 980, 64, 212, 64},
                                {"IMAGE_SGUIDE_text-close_f", 983, 66, 56, 20});
    SetAlpha(0);
    FadeTo(255, kFadeSeconds, kInterpolateLinear);
}

void StrategicGuideMenu::MouseDown(BaseGameObj *sender, float, float, int button, int clicks) {
    // Ignored once closing has begun, so the menu cannot close twice. Any other left single click
    // still plays the click sound.
    if (mClosing || button != kLeftButton || clicks != 1)
        return;
    PlaySfx("misc/click");
    if (sender == mCloseButton)
        Close();
}

void StrategicGuideMenu::MouseEnter(BaseGameObj *sender) {
    PlaySfx("misc/cursor");
    sender->SetGlow(true);
}

void StrategicGuideMenu::MouseLeave(BaseGameObj *sender) { sender->SetGlow(false); }

void StrategicGuideMenu::Close() {
    mClosing = true;
    mScene->SetMouseLayer(3);
    FadeTo(0, kFadeSeconds, kInterpolateLinear);
    SetLifeEnd(GetTime() + kFadeSeconds);
    mScene->SetMouseLayerDelayed(0, kMouseBackSeconds);
    SetSceneActive(mScene, true);
}

}  // namespace Vesk
