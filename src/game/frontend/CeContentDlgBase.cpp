/*
 * The base screen covers the design space on a chosen mouse layer, fades in over 0.3 s when made,
 * and closes on a left single click through CloseDlg. CloseDlg calls OnClosing, stops input by
 * moving the mouse to layer 3, and schedules the screen's own layer to take the mouse back after
 * 0.4 s. It then fades the screen out, ends its life after 0.3 s and calls OnClosed last.
 */
#include "game/frontend/CeContentDlgBase.h"

#include "core/Interpolate.h"
#include "objects/AnimSprite.h"
#include "objects/VeskScene.h"

namespace Vesk {

namespace {

constexpr float kFadeSeconds = 0.3f;
// This is 0.1 s after the fade and the screen's life have ended.
constexpr float kMouseBackSeconds = kFadeSeconds + 0.1f;
constexpr int kLeftButton = 0;

}  // namespace

CeContentDlgBase::CeContentDlgBase(VeskScene *scene, int mouseLayer) : BaseGameObj(scene) {
    scene->AddToRender(this, mouseLayer);
    SetMouseListener(this);
    SetMouseBlocker(true);
    Place(0, 640, 384, 1280, 768);
    SetAlpha(0);
    FadeTo(255, kFadeSeconds, kInterpolateLinear);
}

AnimSprite *CeContentDlgBase::AddImage(const std::string &imageId, float x, float y, float w, float h) {
    auto *image = new AnimSprite(mScene);
    mScene->AddToRender(image, GetMouseLayer());
    image->SetImage(imageId);
    image->SetPos(x, y);
    image->SetSize(w, h);
    float localX = 0, localY = 0;
    // The scene position is turned into screen-local coordinates, so attaching the image does not
    // move it.
    ScreenToLocal(x, y, localX, localY);
    image->AttachTo(this, true, true, true, true, localX, localY);
    return image;
}

void CeContentDlgBase::CloseDlg(CeContentDlgBase *screen) {
    // mClosing makes a repeated call return at once, so the hooks and the fade run only once.
    if (screen->mClosing)
        return;
    screen->mClosing = true;
    screen->OnClosing();
    VeskScene *scene = screen->GetScene();
    scene->SetMouseLayer(3);
    scene->SetMouseLayerDelayed(screen->GetMouseLayer(), kMouseBackSeconds);
    screen->FadeTo(0, kFadeSeconds, kInterpolateLinear);
    screen->SetLifeEnd(screen->GetTime() + kFadeSeconds);
    screen->OnClosed();
}

// Only a left single click closes; a double click is ignored.
void CeContentDlgBase::MouseDown(BaseGameObj *, float, float, int button, int clicks) {
    if (button == kLeftButton && clicks == 1)
        CloseDlg(this);
}

}  // namespace Vesk
