#include "objects/VaoDoors.h"

#include "media/SoundEffects.h"
#include "objects/VaoEntry.h"
#include "objects/VeskScene.h"

namespace Vesk {

namespace {

enum { kOpenTimer = 0, kCloseTimer = 1 };

}  // namespace

VaoDoors::VaoDoors(VeskScene *scene, const std::wstring &animationName, int renderLayer, BaseGameObj *hotArea,
                   CutSceneDoorListener *listener)
    : VertexAnimObj(scene), mHotArea(new BaseGameObj(scene)), mDoorListener(listener) {
    scene->AddToRender(this, 0);
    SetLayer(renderLayer);
    PlayAnimation(animationName, 0);
    Stop();
    ApplyWorldCenter();

    mHotArea->SetPos(hotArea->GetX(), hotArea->GetY());
    mHotArea->SetSize(hotArea->GetWidth(), hotArea->GetHeight());
    mHotArea->SetLayer(hotArea->GetLayer());
    mHotArea->SetMouseListener(this);
    mHotArea->SetMouseEnabled(false);
    scene->AddToRender(mHotArea, 0);
}

VaoDoors::~VaoDoors() = default;

void VaoDoors::SetHotAreaEnabled(bool enabled) {
    mHotArea->SetMouseEnabled(enabled);
}

void VaoDoors::OpenAfter(float seconds) {
    mLocked = true;
    SetTimer(seconds, kOpenTimer);
}

void VaoDoors::Unlock() {
    mHotArea->SetMouseEnabled(true);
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

void VaoDoors::Open(bool byHover) {
    mReverse = false;
    PlayAnimation(mAnimationName, mFrame);
    if (mSoundOn)
        PlaySfx(mOpenSound);
    if (!mDoorListener)
        return;
    if (byHover)
        mDoorListener->OnDoorOpening();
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
    return mEntry && mEntry->mFps > 0 ? frames / float(mEntry->mFps) : 0;
}

}  // namespace Vesk
