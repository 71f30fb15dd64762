/*
 * A door built on VertexAnimObj. The constructor loads its animation stopped at frame 0 and
 * creates a separate hot area that copies another object's rectangle, starts mouse-disabled and
 * reports its mouse events back to this door. Entering the area plays the animation forward from
 * the current frame, and leaving plays it backward from that same frame, so an interrupted motion
 * reverses in place. OpenAfter locks out hovering and schedules Open through timer 0. When the
 * animation ends, the listener is told opened or closed according to the direction.
 */
#include "objects/VaoDoors.h"

#include "media/SoundEffects.h"
#include "objects/VeskScene.h"

namespace Vesk {

namespace {

// Timer ids given to SetTimer and matched again in OnTimer.
enum { kOpenTimer = 0, kCloseTimer = 1 };

}  // namespace

VaoDoors::VaoDoors(VeskScene *scene, const std::wstring &animationName, int renderLayer, BaseGameObj *hotArea,
                   CutSceneDoorListener *listener)
    : VertexAnimObj(scene), mDoorListener(listener) {
    scene->AddToRender(this, 0);
    SetLayer(renderLayer);
    PlayAnimation(animationName, 0);
    // Stopping right after PlayAnimation leaves frame 0 shown without advancing; ApplyWorldCenter
    // then takes the entry's size and centre.
    Stop();
    ApplyWorldCenter();

    // A new object rather than `hotArea` itself, so this door can be its mouse listener and kill
    // it in OnRemovedFromScene.
    auto *area = new BaseGameObj(scene);
    area->SetPos(hotArea->GetX(), hotArea->GetY());
    area->SetSize(hotArea->GetWidth(), hotArea->GetHeight());
    area->SetLayer(hotArea->GetLayer());
    area->SetMouseListener(this);
    area->SetMouseEnabled(false);
    scene->AddToRender(area, 0);
    mHotArea = GameObjRef<BaseGameObj>(area);
}

VaoDoors::~VaoDoors() = default;

void VaoDoors::SetHotAreaEnabled(bool enabled) {
    if (BaseGameObj *area = mHotArea.Get())
        area->SetMouseEnabled(enabled);
}

void VaoDoors::OpenAfter(float seconds) {
    // Locked before the timer runs, so hovering during the delay neither opens nor closes the
    // door.
    mLocked = true;
    SetTimer(seconds, kOpenTimer);
}

void VaoDoors::Unlock() {
    SetHotAreaEnabled(true);
    mLocked = false;
}

void VaoDoors::OnTimer(int id) {
    if (id == kOpenTimer)
        Open(false);
    else if (id == kCloseTimer)
        Close(false);
}

void VaoDoors::OnAnimationEnd() {
    if (!mDoorListener)
        return;
    // Open clears mReverse and Close sets it, so it tells which motion has just finished.
    if (mReverse)
        mDoorListener->OnDoorClosed();
    else
        mDoorListener->OnDoorOpened();
}

void VaoDoors::MouseEnter(BaseGameObj *) {
    if (!mLocked)
        Open(true);
}

void VaoDoors::MouseLeave(BaseGameObj *) {
    if (!mLocked)
        Close(true);
}

void VaoDoors::OnRemovedFromScene() {
    if (BaseGameObj *area = mHotArea.Get())
        area->Kill();
}

void VaoDoors::Open(bool byHover) {
    mReverse = false;
    // Restarting from mFrame rather than 0 lets the door turn around mid-motion: leaving at frame
    // 12 of 30 closes from frame 12.
    PlayAnimation(mAnimationName, mFrame);
    if (mSoundOn)
        PlaySfx(mOpenSound);
    if (!mDoorListener)
        return;
    if (byHover)
        mDoorListener->OnDoorOpening();
    // The frames still ahead, turned into seconds: 30 frames, at frame 12, speed 24 gives 18 / 24
    // = 0.75 s.
    mDoorListener->OnDoorOpenTimeLeft(Seconds(float(GetFrameCount()) - mFrame));
}

void VaoDoors::Close(bool byHover) {
    mReverse = true;
    PlayAnimation(mAnimationName, mFrame);
    // Closing by hover is silent; the timed close sounds.
    if (byHover && mDoorListener)
        mDoorListener->OnDoorClosing();
    else if (!byHover && mSoundOn)
        PlaySfx(mOpenSound);
    if (mDoorListener)
        mDoorListener->OnDoorCloseTimeLeft(Seconds(mFrame));
}

float VaoDoors::Seconds(float frames) const {
    // A zero or negative speed gives 0 rather than dividing by it.
    return mSpeed > 0 ? frames / mSpeed : 0;
}

}  // namespace Vesk
