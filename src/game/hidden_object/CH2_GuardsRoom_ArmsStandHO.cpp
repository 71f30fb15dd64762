/*
 * Runs the arms-stand scene as two gated chains driven by persisted flags. Dropping the nutcracker
 * or the knife on its catcher sets a flag, blocks input with mouse layer 1 and plays an animation
 * whose markers fade the nut patch or the two webs. The knife's animation chains into the falling
 * leaves, and the end of each chain restores layer 0 and calls UpdateNut or UpdateLeaves. Those
 * routines redraw from the flags alone, so Init calls them with zero fade to restore a saved
 * visit.
 */
#include "game/hidden_object/CH2_GuardsRoom_ArmsStandHO.h"

#include "core/Interpolate.h"
#include "game/guidance/HoMsg.h"
#include "game/scene_bases/HidenObj.h"
#include "game/scene_bases/HidenSceneHelpers.h"
#include "game/scenes/DreamInteractiveObjExt.h"
#include "media/SoundEffects.h"

namespace Vesk {

namespace {

// Shared by the found-object checks, the hint table and the Update routines, so all of them
// compare against the same names.
const std::string kNutHeart = "CH2-GuardsRoom-ArmsStandHO_nut-heart_o";
const std::string kOwl = "CH2-GuardsRoom-ArmsStandHO_owl_o";
const std::string kLeaves = "CH2-GuardsRoom-ArmsStandHO_leaves_o";
const std::string kTube = "CH2-GuardsRoom-ArmsStandHO_tube_o";
const char kNutPatch[] = "CH2-GuardsRoom-ArmsStandHO_nut-patch_f";
const char kWeb1[] = "CH2-GuardsRoom-ArmsStandHO_web-01_f";
const char kWeb2[] = "CH2-GuardsRoom-ArmsStandHO_web-02_f";

}  // namespace

bool CH2_GuardsRoom_ArmsStandHO::GetPm_isNutSet() { return GetPmFlag("Pm_isNutSet"); }
void CH2_GuardsRoom_ArmsStandHO::SetPm_isNutSet() { SetPmFlag("Pm_isNutSet"); }
bool CH2_GuardsRoom_ArmsStandHO::GetPm_isKnifeSet() { return GetPmFlag("Pm_isKnifeSet"); }
void CH2_GuardsRoom_ArmsStandHO::SetPm_isKnifeSet() { SetPmFlag("Pm_isKnifeSet"); }
bool CH2_GuardsRoom_ArmsStandHO::GetPm_isNutTaken() { return GetPmFlag("Pm_isNutTaken"); }
void CH2_GuardsRoom_ArmsStandHO::SetPm_isNutTaken() { SetPmFlag("Pm_isNutTaken"); }
bool CH2_GuardsRoom_ArmsStandHO::GetPm_isOwlTaken() { return GetPmFlag("Pm_isOwlTaken"); }
void CH2_GuardsRoom_ArmsStandHO::SetPm_isOwlTaken() { SetPmFlag("Pm_isOwlTaken"); }
bool CH2_GuardsRoom_ArmsStandHO::GetPm_isLeavesTaken() { return GetPmFlag("Pm_isLeavesTaken"); }
void CH2_GuardsRoom_ArmsStandHO::SetPm_isLeavesTaken() { SetPmFlag("Pm_isLeavesTaken"); }

CH2_GuardsRoom_ArmsStandHO::CH2_GuardsRoom_ArmsStandHO(EngineAppBase *app, const std::string &backScene)
    : HidenSceneBase(app, backScene) {}

void CH2_GuardsRoom_ArmsStandHO::Init() {
    HidenSceneBase::Init();
    PlayAmbience(L"Res/Sounds/ambients/interior_ambience.ogg", true);
    // Both drag items must exist before UpdateNut and UpdateLeaves run, because those routines
    // hide the item once its flag is set.
    const std::string k = "CH2-GuardsRoom-ArmsStandHO_";
    nutcrackerItem = MakeDragItem(this, k + "nutcracker_a", "CATCHER_NUT", this, k + "nutcracker_s");
    knifeItem = MakeDragItem(this, k + "knife_a", "CATCHER_KNIFE", this, k + "knife_s");
    UpdateNut(0);
    UpdateLeaves(0);
    UpdateOwl();
}

// Finding the nut heart only records its flag; no refresh follows here, unlike the owl and the
// leaves.
void CH2_GuardsRoom_ArmsStandHO::OnObjectFound(HidenObj *object) {
    const std::string name = GetObjectName(object);
    if (name == kOwl) {
        SetPm_isOwlTaken();
        UpdateOwl();
    } else if (name == kLeaves) {
        SetPm_isLeavesTaken();
        UpdateLeaves(0);
    } else if (name == kNutHeart) {
        SetPm_isNutTaken();
    }
}

bool CH2_GuardsRoom_ArmsStandHO::GetHintTarget(bool &hasTarget, FPoint &target) {
    // The base picks the hint object first, and RedirectHint then adjusts the target. Each entry
    // pairs an object name with a condition and one or two points: the tube entry always applies,
    // while the nut heart and leaves entries apply only until their tool has been used.
    const bool result = HidenSceneBase::GetHintTarget(hasTarget, target);
    RedirectHint(this,
                 {{kTube, true, FPoint(552.47f, 389), std::nullopt},
                  {kNutHeart, !GetPm_isNutSet(), FPoint(678, 552), FPoint(398, 542)},
                  {kLeaves, !GetPm_isKnifeSet(), FPoint(659, 80), FPoint(251, 206)}},
                 target);
    return result;
}

void CH2_GuardsRoom_ArmsStandHO::OnCatcherClick(const std::string &name, bool) {
    if (name == "CATCHER_NUT")
        HoMsg::ShowRemark(L"CH2_GUARDSROOM_ARMSSTANDHO_USE_NUTCRACKER", 0);
    else if (name == "CATCHER_KNIFE")
        HoMsg::ShowRemark(L"CH2_GUARDSROOM_ARMSSTANDHO_USE_KNIFE", 0);
}

// The NutBroken and LeavesFall ends give input back with layer 0. The SpidersMustDie end only
// fades itself and starts the leaves, so the layer 1 set at the drop stays on across both
// animations.
void CH2_GuardsRoom_ArmsStandHO::OnVaoAnimationEnd(VertexAnimObj *anim) {
    const std::string name = GetObjectName(anim);
    if (name == "NutBroken_vao") {
        anim->FadeTo(0, 0.25f, kInterpolateLinear);
        SetMouseLayer(0);
        UpdateNut(0);
    }
    if (name == "SpidersMustDie_vao") {
        anim->FadeTo(0, 0.25f, kInterpolateLinear);
        // Input stays blocked until the leaves have fallen.
        PlayVao("LeavesFall_vao", 0);
    }
    if (name == "LeavesFall_vao") {
        SetMouseLayer(0);
        UpdateLeaves(0);
    }
}

// Ids -210 and -220 are the markers added in OnInteractiveDropped. Because -210 means a different
// cut in each animation, the animation name is checked as well.
void CH2_GuardsRoom_ArmsStandHO::OnVaoMarkerOn(VertexAnimObj *anim, VertexAnimObj::Marker *, int id, int) {
    const std::string name = GetObjectName(anim);
    if (name == "SpidersMustDie_vao" && id == -210)
        HideObject(kWeb1, 0.25f, 0);
    else if (name == "SpidersMustDie_vao" && id == -220)
        HideObject(kWeb2, 0.25f, 0);
    else if (name == "NutBroken_vao" && id == -210)
        HideObject(kNutPatch, 0.25f, 0);
}

void CH2_GuardsRoom_ArmsStandHO::OnInteractiveDropped(DreamInteractiveObj *item) {
    if (item == nutcrackerItem) {
        PlaySfx("CH2-GuardsRoom/crack_nut");
        nutcrackerItem->Hide(0);
        SetPm_isNutSet();
        PlayVao("NutBroken_vao", 0);
        if (VertexAnimObj *vao = GetVertexAnim("NutBroken_vao"))
            vao->AddMarker(-210);
        // Layer 1 holds input until OnVaoAnimationEnd sets layer 0 after the animation.
        SetMouseLayer(1);
    } else if (item == knifeItem) {
        PlaySfx("CH2-GuardsRoom/cut_net");
        knifeItem->Hide(0);
        SetPm_isKnifeSet();
        PlayVao("SpidersMustDie_vao", 0);
        if (VertexAnimObj *vao = GetVertexAnim("SpidersMustDie_vao")) {
            vao->AddMarker(-210);
            vao->AddMarker(-220);
        }
        SetMouseLayer(1);
    }
}

// Before the nut is cracked the heart cannot be clicked. Afterwards it leaves its container, the
// catcher and nutcracker go, and the heart is made clickable while it has not yet been found.
void CH2_GuardsRoom_ArmsStandHO::UpdateNut(float fadeTime) {
    if (!GetPm_isNutSet()) {
        SetObjectMouse(this, kNutHeart, false);
        return;
    }
    SetInContainer(kNutHeart, false);
    DisableCatcher("CATCHER_NUT");
    nutcrackerItem->Hide(0);
    HideObject(kNutPatch, fadeTime, 0);
    if (!GetPm_isNutTaken())
        SetObjectMouse(this, kNutHeart, true);
}

// Follows the same shape as UpdateNut. The leaves animation is shown at its last frame, so a
// revisit sees the leaves already fallen; once the leaves are found, that animation is hidden too.
void CH2_GuardsRoom_ArmsStandHO::UpdateLeaves(float fadeTime) {
    if (!GetPm_isKnifeSet()) {
        SetObjectMouse(this, kLeaves, false);
        return;
    }
    SetInContainer(kLeaves, false);
    DisableCatcher("CATCHER_KNIFE");
    knifeItem->Hide(0);
    HideObject(kWeb1, fadeTime, 0);
    HideObject(kWeb2, fadeTime, 0);
    ShowVaoLastFrame("LeavesFall_vao", 0);
    if (!GetPm_isLeavesTaken())
        SetObjectMouse(this, kLeaves, true);
    else
        HideObject("LeavesFall_vao", 0, 0);
}

// Called without a fade, so the owl's idle animation vanishes at once when found.
void CH2_GuardsRoom_ArmsStandHO::UpdateOwl() {
    if (GetPm_isOwlTaken())
        HideObject("OwlIdle_vao", 0, 0);
}

}  // namespace Vesk
