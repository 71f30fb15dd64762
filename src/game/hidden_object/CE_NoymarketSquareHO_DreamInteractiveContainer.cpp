/*
 * Implements the common container. A tool dragged onto the hot-spot plays an optional animation,
 * and when the animation ends (or at once when there is none) the container is marked used and
 * frees its hidden object. Progress lives in two game flags keyed by the container's name.
 * UpdateState rebuilds the pictures from those flags and runs after every take, drop, return and
 * animation end.
 */
#include "game/hidden_object/CE_NoymarketSquareHO_DreamInteractiveContainer.h"

#include "core/Interpolate.h"
#include "game/scene_bases/HidenSceneHelpers.h"
#include "game/scenes/DreamInteractiveObj.h"
#include "game/scenes/MotionCatcher.h"
#include "kit/KitLog.h"
#include "media/SoundEffects.h"
#include "objects/AnimSprite.h"
#include "objects/EmitterParticleEffect.h"
#include "objects/ObjMouseListener.h"
#include "player/GameState.h"

namespace Vesk {

CE_NoymarketSquareHO::DreamInteractiveContainer::DreamInteractiveContainer(
    HidenSceneBase *scene, AnimSprite *tool, BaseGameObj *spot, BaseGameObj *hiddenObject, const std::wstring &name,
    const std::wstring &remarkKey, const std::string &waitingImage, const std::string &coverImage, VertexAnimObj *vao,
    EmitterParticleEffect *particles, const std::string &sound)
    : scene(scene), tool(tool), catcher(dynamic_cast<MotionCatcher *>(spot)), hiddenObject(hiddenObject), vao(vao),
      particles(particles), pickedKey(name + L"Picked"), usedKey(name + L"Used"), waitingImage(waitingImage),
      coverImage(coverImage), remarkKey(remarkKey), sound(sound) {
    // A spot that is not a MotionCatcher is logged and otherwise treated as absent, so no drag
    // item is made for it.
    if (catcher)
        catcher->SetListener(this);
    else if (spot)
        KitLog::write("CE_NoymarketSquareHO: \"%s\" is no hot-spot", scene->GetObjectName(spot).c_str());
    // Without a spot to drop on, a taken tool could never be put down again.
    if (tool && catcher)
        dragItem = new DreamInteractiveObj(scene, tool, catcher, this);
    if (vao)
        vao->SetListener(this);
}

// Fading the finished animation out at once leaves the scene to the pictures that UpdateState
// shows next.
void CE_NoymarketSquareHO::DreamInteractiveContainer::OnVaoAnimationEnd(VertexAnimObj *anim) {
    if (particles)
        particles->Stop(false);
    anim->FadeTo(0, 0, kInterpolateLinear);
    SetUsed();
    UpdateState(fadeTime);
}

// Only the marker added by AddVaoMarker counts; the particles follow that marker while the
// animation plays.
void CE_NoymarketSquareHO::DreamInteractiveContainer::OnVaoMarkerOn(VertexAnimObj *, VertexAnimObj::Marker *marker,
                                                                    int id, int) {
    if (id != kMarkerId || !particles)
        return;
    particles->AttachTo(marker, false, false, false, false, 0, 0);
    particles->Start();
}

void CE_NoymarketSquareHO::DreamInteractiveContainer::AddVaoMarker() {
    if (vao)
        vao->AddMarker(kMarkerId);
}

// Before use, target is the hot-spot and source the drag item. After use only the freed object
// gives a source, and only while it can still be clicked. (0,0) stands for no point, which
// GetHintTarget skips.
void CE_NoymarketSquareHO::DreamInteractiveContainer::GetHintPoints(FPoint &source, FPoint &target) {
    source = target = FPoint(0, 0);
    if (!IsUsed()) {
        if (catcher)
            target = FPoint(catcher->GetX(), catcher->GetY());
        if (dragItem)
            source = FPoint(dragItem->GetX(), dragItem->GetY());
        return;
    }
    // Not found yet: still shown, clickable and listened to by the hunt.
    const ObjMouseListener *listener = hiddenObject ? hiddenObject->GetMouseListener() : nullptr;
    if (hiddenObject && hiddenObject->IsVisible() && hiddenObject->IsMouseEnabled() && listener &&
        listener != ObjMouseListener::Blocker())
        source = FPoint(hiddenObject->GetX(), hiddenObject->GetY());
}

// The mouse goes off first so that a locked object takes no clicks; FreeHiddenObject turns it back
// on only on the used path.
void CE_NoymarketSquareHO::DreamInteractiveContainer::UpdateState(float fadeTime) {
    SetHiddenMouse(false);
    if (UpdateWaiting(waitingImage, fadeTime))
        return;
    Hide(coverImage, fadeTime);
    Hide(waitingImage, fadeTime);
    HideDragItem();
    FreeHiddenObject();
    DisableSpot();
}

// Taking the tool hides the waiting picture: UpdateWaiting sees the picked flag, hides the picture
// and clears the flag, so picked lasts only for this one call.
void CE_NoymarketSquareHO::DreamInteractiveContainer::OnInteractiveTaken(DreamInteractiveObj *) {
    SetPicked(true);
    UpdateState(0.25f);
}

// With an animation, used is set only when it ends in OnVaoAnimationEnd; the marker is added
// before playing so the particles can attach to it.
void CE_NoymarketSquareHO::DreamInteractiveContainer::OnInteractiveDropped(DreamInteractiveObj *) {
    HideDragItem();
    if (vao) {
        AddVaoMarker();
        vao->PlayAnimation(0);
    } else {
        SetUsed();
        UpdateState(0.25f);
    }
    if (!sound.empty())
        PlaySfx(sound);
}

// Picked is already clear by now, so an unused container shows its waiting picture again.
void CE_NoymarketSquareHO::DreamInteractiveContainer::OnInteractiveReturned(DreamInteractiveObj *) {
    UpdateState(0.25f);
}

// Once the container is used, clicks on the spot get no remark.
void CE_NoymarketSquareHO::DreamInteractiveContainer::OnCatcherClick(const std::string &, bool) {
    if (!IsUsed())
        ShowRemarkUnlessHardcore(remarkKey);
}

bool CE_NoymarketSquareHO::DreamInteractiveContainer::IsPicked() const { return GetGameBool(pickedKey, false); }

bool CE_NoymarketSquareHO::DreamInteractiveContainer::IsUsed() const { return GetGameBool(usedKey, false); }

void CE_NoymarketSquareHO::DreamInteractiveContainer::SetPicked(bool picked) { SetGameBool(pickedKey, picked); }

void CE_NoymarketSquareHO::DreamInteractiveContainer::SetUsed() { SetGameBool(usedKey, true); }

// Returns true while the container is still unused: on a take it hides the picture and clears
// picked, otherwise it shows the picture. Once used it returns false and leaves the freed layout
// to the caller.
bool CE_NoymarketSquareHO::DreamInteractiveContainer::UpdateWaiting(const std::string &picture, float fadeTime) {
    if (IsPicked()) {
        SetPicked(false);
        Hide(picture, fadeTime);
        return true;
    }
    if (!IsUsed()) {
        Show(picture, fadeTime);
        return true;
    }
    return false;
}

void CE_NoymarketSquareHO::DreamInteractiveContainer::Hide(const std::string &picture, float fadeTime) {
    if (!picture.empty())
        scene->HideObject(ObjectName(picture), fadeTime, 0);
}

void CE_NoymarketSquareHO::DreamInteractiveContainer::Show(const std::string &picture, float fadeTime) {
    if (!picture.empty())
        scene->ShowObject(ObjectName(picture), fadeTime, 0);
}

void CE_NoymarketSquareHO::DreamInteractiveContainer::HideDragItem() {
    if (dragItem)
        dragItem->Hide(0);
}

void CE_NoymarketSquareHO::DreamInteractiveContainer::SetHiddenMouse(bool on) {
    if (hiddenObject)
        hiddenObject->SetMouseEnabled(on);
}

// The cast keeps only the low byte of alpha, so alpha should stay within 0 to 255.
void CE_NoymarketSquareHO::DreamInteractiveContainer::FadeHidden(int alpha, float seconds) {
    if (hiddenObject)
        hiddenObject->FadeTo((unsigned char)alpha, seconds, kInterpolateLinear);
}

// Clears the object's in-container mark by its full name and lets it take clicks, so the hunt can
// find it.
void CE_NoymarketSquareHO::DreamInteractiveContainer::FreeHiddenObject() {
    if (!hiddenObject)
        return;
    scene->SetInContainer(scene->GetObjectName(hiddenObject), false);
    hiddenObject->SetMouseEnabled(true);
}

void CE_NoymarketSquareHO::DreamInteractiveContainer::DisableSpot() {
    if (catcher)
        catcher->Disable(true);
}

}  // namespace Vesk
