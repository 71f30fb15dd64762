/*
 * Implements the carried picture: the constructor hides the source and takes its place, MouseDown
 * moves the object from idle to carried and then to dropped or returning, and OnTimer runs the
 * return as a chain of timers (shake left, right, back, then move home). While the object is
 * carried, a blocker covering the scene takes the mouse and passes its events here. The listener,
 * when one is set, hears each step.
 */
#include "game/scenes/DreamInteractiveObj.h"

#include <algorithm>

#include "core/Interpolate.h"
#include "game/scenes/CursorHotSpot.h"
#include "game/scenes/DreamInteractiveObjListener.h"
#include "objects/VeskScene.h"

namespace Vesk {

namespace {

// Layer 0 is sorted by priority, and the blocker's -10000 puts it in front of the carried object's
// -1000. The blocker therefore gets the mouse while the object is carried, and MouseMove follows
// only the blocker's events.
constexpr int kCarriedZOrder = -1000;
constexpr int kBlockerZOrder = -10000;
constexpr float kShakeDegrees = 15;
// Each 15-degree turn takes 0.1 s and the next step starts after 0.15 s, so a turn ends before the
// next one begins.
constexpr float kShakeSeconds = 0.1f;
constexpr float kShakeStepSeconds = 0.15f;
constexpr float kHomeSpeed = 15;  // scene units per 10-ms tick

// Timer ids of the return sequence; each step sets the timer for the next one.
enum Step { kShakeLeft = 0, kShakeRight = 1, kShakeBack = 2, kHome = 3 };

}  // namespace

DreamInteractiveObj::ReCover::ReCover(VeskScene *scene, DreamInteractiveObj *owner) : BaseGameObj(scene) {
    scene->AddToRender(this, 0);
    // Centred on the design screen's centre (1280x768 halved).
    Place(0, 640, 384, 12800, 7680);
    SetPriority(kBlockerZOrder);
    // The blocker's events go to the owner; it stays deaf until SetBlockerActive(true).
    SetMouseListener(owner);
    SetMouseBlocker(true);
    SetMouseEnabled(false);
}

DreamInteractiveObj::DreamInteractiveObj(VeskScene *scene, AnimSprite *source, BaseGameObj *dropTarget,
                                         DreamInteractiveObjListener *listener)
    : AnimSprite(scene), mSource(source), mListener(listener) {
    // Hidden and deaf, the source stays in the scene's lists so that the scene keeps owning it: taken out, it
    // would be deleted by nobody.
    source->SetVisible(false);
    source->SetMouseEnabled(false);
    ShowSourcePicture();
    Place(source->GetLayer(), source->GetX(), source->GetY(), source->GetWidth(), source->GetHeight());
    SetPriority(source->GetPriority());
    mBlocker = new ReCover(scene, this);
    scene->AddToRender(this, 0);
    SetMouseListener(this);
    SetMouseBlocker(true);
    if (dropTarget)
        mDropTargets.push_back(dropTarget);
    // Home is where the source stood; the kHome step moves back here and restores the source's
    // layer and priority.
    mHomeX = source->GetX();
    mHomeY = source->GetY();
    // A default empty shadow, so Show, Hide and the kHome step always have one to fade or show;
    // SetShadow kills it when replaced.
    mShadow = new BaseGameObj(scene);
    scene->AddToRender(mShadow, 0);
    SetName(source->GetName());
    // Priorities only order layer 0 once it is sorted by priority.
    scene->SetLayerSortMode(0, VeskScene::kSortPriority);
}

void DreamInteractiveObj::Kill() {
    AnimSprite::Kill();
    // The blocker is a separate scene object, so it must be killed too, or it would outlive this
    // object.
    mBlocker->Kill();
}

void DreamInteractiveObj::OnTimer(int id) {
    switch (id) {
    case kShakeLeft:
        // Undoes the drag image set when the object was taken.
        ShowSourcePicture();
        RotateTo(-kShakeDegrees, kShakeSeconds, kInterpolateSineInOut);
        SetTimer(kShakeStepSeconds, kShakeRight);
        if (mListener)
            mListener->OnInteractiveReturning(this);
        break;
    case kShakeRight:
        RotateTo(kShakeDegrees, kShakeSeconds, kInterpolateSineInOut);
        SetTimer(kShakeStepSeconds, kShakeBack);
        break;
    case kShakeBack: {
        RotateTo(0, kShakeSeconds, kInterpolateSineInOut);
        // kHome is scheduled with the delay that MoveWithSpeed returns for the trip to mHomeX,
        // mHomeY.
        SetTimer(MoveWithSpeed(kHomeSpeed, true, mHomeX, mHomeY), kHome);
        break;
    }
    case kHome:
        // Taking the object moved it to layer 0 at -1000; this puts it back in the source's slot.
        SetLayer(mSource->GetLayer());
        SetPriority(mSource->GetPriority());
        mState = kIdle;
        mShadow->SetVisible(true);
        // With the blocker deaf, the rest of the scene gets the mouse again.
        SetBlockerActive(false);
        OnReturned();
        if (mListener)
            mListener->OnInteractiveReturned(this);
        break;
    default:
        break;
    }
}

void DreamInteractiveObj::Show(float fadeTime) {
    FadeTo(255, fadeTime, kInterpolateLinear);
    // A hidden object cannot be pressed; the shadow fades along with it.
    SetMouseEnabled(true);
    mShadow->FadeTo(255, fadeTime, kInterpolateLinear);
}

void DreamInteractiveObj::Hide(float fadeTime) {
    FadeTo(0, fadeTime, kInterpolateLinear);
    SetMouseEnabled(false);
    mShadow->FadeTo(0, fadeTime, kInterpolateLinear);
}

void DreamInteractiveObj::CancelDrag() {
    GetScene()->SetCursorByName(L"ANIM_CURSOR_ARROW", kCursorHotX, kCursorHotY);
    StartReturn();
}

void DreamInteractiveObj::MouseDown(BaseGameObj *, float x, float y, int button, int clicks) {
    // Only single clicks count, and a locked object ignores presses entirely.
    if (clicks != 1 || IsLocked())
        return;
    if (mListener)
        mListener->OnInteractiveHoverOut(this);
    if (button == 1) {
        // Button 1 only sends a carried object home; on an idle object it does nothing.
        if (mState == kCarried)
            StartReturn();
        return;
    }
    if (mState == kCarried) {
        GetScene()->SetCursorByName(L"ANIM_CURSOR_ARROW", kCursorHotX, kCursorHotY);
        // With no drop targets, the press only restores the arrow and the object stays carried.
        if (mDropTargets.empty())
            return;
        bool dropped = false;
        // Copied so that a listener which adds or removes targets cannot disturb the loop. Every
        // target under the point is reported. With two targets the listener gets
        // OnInteractiveDroppedOn(this, target); with one target it gets OnInteractiveDropped.
        const std::vector<BaseGameObj *> targets = mDropTargets;
        for (BaseGameObj *target : targets) {
            if (!target->ContainsPoint(x, y))
                continue;
            dropped = true;
            OnDropped();
            if (mListener) {
                if (targets.size() > 1)
                    mListener->OnInteractiveDroppedOn(this, target);
                else
                    mListener->OnInteractiveDropped(this);
            }
            // mState stays kCarried after a drop until the owner calls ResetState.
            SetBlockerActive(false);
        }
        if (!dropped)
            StartReturn();
        return;
    }
    // A returning object ignores presses until kHome.
    if (mState != kIdle)
        return;
    OnTaken();
    if (mListener)
        mListener->OnInteractiveTaken(this);
    if (mDragImage)
        Sprite::SetImage(mDragImage->GetImageId(), mDragImage->GetCell());
    SetLayer(0);
    SetPriority(kCarriedZOrder);
    mShadow->SetVisible(false);
    mState = kCarried;
    SetBlockerActive(true);
    // Example: a press at (500, 300) with a grab offset of (-20, -10) puts the object at (480,
    // 290).
    SetPos(x + mGrabX, y + mGrabY);
}

void DreamInteractiveObj::MouseMove(BaseGameObj *sender, float x, float y) {
    if (sender == mBlocker && mState == kCarried)
        SetPos(x + mGrabX, y + mGrabY);
}

void DreamInteractiveObj::MouseDrag(BaseGameObj *sender, float x, float y) { MouseMove(sender, x, y); }

void DreamInteractiveObj::MouseEnter(BaseGameObj *) {
    GetScene()->SetCursorByName(L"ANIM_CURSOR_TAKE", kCursorHotX, kCursorHotY);
    if (mState == kIdle && mListener)
        mListener->OnInteractiveHoverIn(this);
}

void DreamInteractiveObj::MouseLeave(BaseGameObj *) {
    // While the object is carried (blocker enabled and listening), leaving it keeps the current
    // cursor.
    if (!(mBlocker->IsMouseEnabled() && mBlocker->GetMouseListener()))
        GetScene()->SetCursorByName(L"ANIM_CURSOR_ARROW", kCursorHotX, kCursorHotY);
    if (mListener)
        mListener->OnInteractiveHoverOut(this);
}

void DreamInteractiveObj::SetShadow(BaseGameObj *shadow) {
    if (mShadow)
        mShadow->Kill();
    mShadow = shadow;
}

void DreamInteractiveObj::AddDropTarget(BaseGameObj *target) { mDropTargets.push_back(target); }

void DreamInteractiveObj::RemoveDropTarget(BaseGameObj *target) {
    // AddDropTarget does not reject duplicates, so each copy needs its own removal.
    const auto found = std::find(mDropTargets.begin(), mDropTargets.end(), target);
    if (found != mDropTargets.end())
        mDropTargets.erase(found);
}

void DreamInteractiveObj::StartReturn() {
    mState = kReturning;
    // A zero delay starts the shake at once; kReturning blocks presses until the move ends.
    SetTimer(0, kShakeLeft);
}

void DreamInteractiveObj::SetBlockerActive(bool active) { mBlocker->SetMouseEnabled(active); }

void DreamInteractiveObj::ShowSourcePicture() {
    if (!mSource->GetImageId().empty())
        Sprite::SetImage(mSource->GetImageId(), 0);
}

}  // namespace Vesk
