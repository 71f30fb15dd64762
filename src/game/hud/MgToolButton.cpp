/*
 * Plays a press animation on release and then reports the click to a listener. MouseUp sets mBusy
 * and starts three timers: at half the press time Animate(false) starts the way back, at the full
 * press time mBusy clears, and after the click delay the listener hears the click. Reacts gates
 * every mouse handler, so hover and release are ignored while the button is busy or disabled.
 */
#include "game/hud/MgToolButton.h"

#include "core/Interpolate.h"
#include "game/hud/MgToolButtonListener.h"
#include "game/scenes/CursorHotSpot.h"
#include "game/scenes/ObjectDesc.h"
#include "objects/VeskScene.h"

namespace Vesk {

MgToolButton::MgToolButton(VeskScene *scene, MgToolButtonListener *listener, std::string name,
                           const ObjectDesc &desc)
    : Sprite(scene), mListener(listener) {
    Place(desc.mLayer, desc.mX, desc.mY, desc.mWidth, desc.mHeight);
    Sprite::SetImage(this, desc.mResource, 0);
    SetName(name);
    SetMouseListener(this);
    // The rest look is captured after Place and SetImage, so Animate(false) returns to the
    // record's placement.
    mHomeX = GetX();
    mHomeY = GetY();
    mHomeWidth = GetWidth();
    mHomeHeight = GetHeight();
    mHomeAngle = GetRotation();
}

void MgToolButton::MouseUp(BaseGameObj *, float, float, int, int) {
    if (!Reacts())
        return;
    mScene->SetCursorByName(L"ANIM_CURSOR_ARROW", kCursorHotX, kCursorHotY);
    mBusy = true;
    Animate(true);
    // With the default press time of 1 second, the pressed look takes 0.5 s, the way back runs
    // from 0.5 s to 1 s, and input returns at 1 s. A click delay longer than that reports after
    // the button is usable again.
    SetTimer(mPressTime * 0.5f, kReturnTimer);
    SetTimer(mPressTime, kIdleTimer);
    SetTimer(mClickDelay, kClickTimer);
}

void MgToolButton::MouseEnter(BaseGameObj *) {
    if (!Reacts())
        return;
    if (mListener)
        mListener->OnToolHoverIn(mToolId, this);
    mScene->SetCursorByName(L"ANIM_CURSOR_WORK", kCursorHotX, kCursorHotY);
}

void MgToolButton::MouseLeave(BaseGameObj *) {
    if (!Reacts())
        return;
    if (mListener)
        mListener->OnToolHoverOut(mToolId, this);
    mScene->SetCursorByName(L"ANIM_CURSOR_ARROW", kCursorHotX, kCursorHotY);
}

void MgToolButton::OnTimer(int id) {
    switch (id) {
    case kReturnTimer:
        Animate(false);
        break;
    case kIdleTimer:
        mBusy = false;
        break;
    case kClickTimer:
        if (mListener)
            mListener->OnToolClick(mToolId, this);
        break;
    default:
        break;
    }
}

void MgToolButton::Animate(bool pressed) {
    const float half = mPressTime * 0.5f;
    if (mPressFlags & kPressRotate)
        RotateTo(pressed ? mPressAngle : mHomeAngle, half, kInterpolateLinear);
    if (mPressFlags & kPressMove)
        MoveTo(kInterpolateLinear, half, pressed ? mPressX : mHomeX, pressed ? mPressY : mHomeY);
    if (mPressFlags & kPressResize)
        ResizeTo(half, kInterpolateLinear, pressed ? mPressWidth : mHomeWidth, pressed ? mPressHeight : mHomeHeight);
    if (mPressFlags & kPressFade) {
        FadeTo(pressed ? 0 : 255, half, kInterpolateLinear);
        if (mPressImage)
            mPressImage->FadeTo(pressed ? 255 : 0, half, kInterpolateLinear);
    }
}

}  // namespace Vesk
