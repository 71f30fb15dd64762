/*
 * Full-screen bonus screen that fades in over kFadeSeconds when built and carries its pictures and
 * exit button attached to it. An ExitBtn press switches the scene's mouse to layer 3 and starts
 * timer 0. When the timer fires, the button hands the mouse back to its own layer and calls
 * CloseDlg. CloseDlg runs once per screen. It calls OnClosing, holds the mouse on layer 3 and
 * schedules the screen's layer to return. It then fades the screen out, ends its life when the
 * fade ends and calls OnClosed.
 */
#include "game/frontend/menus/CeContentDlgBase.h"

#include "app/MouseButtons.h"
#include "core/Interpolate.h"
#include "media/SoundEffects.h"
#include "objects/VeskScene.h"

namespace Vesk {

namespace {

constexpr float kMouseBackSeconds = CeContentDlgBase::kFadeSeconds + 0.1f;

}  // namespace

CeContentDlgBase::ExitBtn::ExitBtn(CeContentDlgBase *owner, const std::string &normalImage,
                                   const std::string &hoverImage, const std::string &pressedImage)
    : AnimSprite(owner->GetScene()), mOwner(owner), mNormalImage(normalImage), mHoverImage(hoverImage),
      mPressedImage(pressedImage) {
    ShowImage(mNormalImage);
    // Centred low in the 1280 x 768 design space, 186 x 76.
    Place(0, 640, 704, 186, 76);
    mScene->AddToRender(this, owner->GetMouseLayer());
    float x = 0, y = 0;
    // The attach offset is the button's scene place converted into the owner's local space, so
    // attaching does not move it.
    owner->ScreenToLocal(GetX(), GetY(), x, y);
    AttachTo(owner, false, true, true, true, x, y);
    SetMouseListener(this);
}

void CeContentDlgBase::ExitBtn::MouseEnter(BaseGameObj *) {
    PlaySfx("misc/cursor");
    ShowImage(mHoverImage);
}

void CeContentDlgBase::ExitBtn::MouseLeave(BaseGameObj *) { ShowImage(mNormalImage); }

void CeContentDlgBase::ExitBtn::MouseDown(BaseGameObj *, float, float, int button, int clicks) {
    // Only a single left click counts; double clicks and other buttons do nothing.
    if (button != kLeftButton || clicks != 1)
        return;
    mScene->SetMouseLayer(3);
    SetTimer(kPressSeconds, 0);
    ShowImage(mPressedImage);
    // Disabled so a second click during the 0.2 s press cannot restart timer 0; the screen closes
    // afterwards anyway.
    SetMouseEnabled(false);
    PlaySfx("misc/click");
}

void CeContentDlgBase::ExitBtn::OnTimer(int id) {
    if (id != 0)
        return;
    // The mouse is handed back first; CloseDlg then takes it to layer 3 again and schedules its
    // own return.
    mScene->SetMouseLayer(GetMouseLayer());
    ShowImage(mNormalImage);
    CloseDlg(mOwner);
}

void CeContentDlgBase::ExitBtn::PlaceOnOwner(float x, float y, float w, float h) {
    SetPos(x, y);
    SetSize(w, h);
    float localX = 0, localY = 0;
    // The offset is recomputed so the attachment keeps the new place instead of the one set in the
    // constructor.
    mOwner->ScreenToLocal(x, y, localX, localY);
    SetAttachOffset(localX, localY);
}

void CeContentDlgBase::ExitBtn::ShowImage(const std::string &imageId) {
    if (imageId.empty())
        ClearImage();
    else
        SetImage(imageId);
}

CeContentDlgBase::CeContentDlgBase(VeskScene *scene, int mouseLayer) : BaseGameObj(scene) {
    scene->AddToRender(this, mouseLayer);
    // Only blocks: clicks never reach what lies under the screen.
    SetMouseListener(ObjMouseListener::Blocker());
    SetMouseBlocker(true);
    // Centred at 640, 384 with the full 1280 x 768 size, so the screen covers the whole design
    // space.
    Place(0, 640, 384, 1280, 768);
    // Starts invisible and reaches full alpha 255 after 0.3 s.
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
    // The picture keeps its scene place once attached, for the same reason as in ExitBtn.
    ScreenToLocal(x, y, localX, localY);
    image->AttachTo(this, true, true, true, true, localX, localY);
    return image;
}

void CeContentDlgBase::CloseDlg(CeContentDlgBase *screen) {
    // A second call, for example an exit press while already closing, does nothing.
    if (screen->mClosing)
        return;
    screen->mClosing = true;
    screen->OnClosing();
    VeskScene *scene = screen->GetScene();
    scene->SetMouseLayer(3);
    scene->SetMouseLayerDelayed(screen->GetMouseLayer(), kMouseBackSeconds);
    screen->FadeTo(0, kFadeSeconds, kInterpolateLinear);
    // The life end matches the 0.3 s fade.
    screen->SetLifeEnd(screen->GetTime() + kFadeSeconds);
    // Runs after the delayed mouse layer is scheduled, so a subclass can schedule a different
    // layer here, as CeMaskRoom does.
    screen->OnClosed();
}

}  // namespace Vesk
