/*
 * Runs a hidden-object scene with three locked objects. Matches start a chain of animations that
 * burns a wick and releases the horse, two lenses fitted on one catcher make the glasses findable,
 * and taking the knife hides its shadow picture. Flags are scene booleans behind the static Pm
 * accessors, and the Update methods rebuild the look from them. The wick burn links three
 * callbacks: a marker event stores the spark marker, UpdateScene clips the wick picture to the
 * spark's position each frame, and the end of Marker_vao clears the marker, which stops the
 * clipping.
 */
#include "game/hidden_object/CH2_BrunoHouse_SecretaryHO.h"

#include <algorithm>

#include "core/Interpolate.h"
#include "game/guidance/HoMsg.h"
#include "game/scene_bases/HidenObj.h"
#include "game/scene_bases/HidenSceneHelpers.h"
#include "game/scenes/DreamInteractiveObjExt.h"
#include "media/SoundEffects.h"
#include "objects/EmitterParticleEffect_ext.h"

namespace Vesk {

namespace {

const std::string kGlasses = "CH2-BrunoHouse-SecretaryHO_glasses_o";
const std::string kKnife = "CH2-BrunoHouse-SecretaryHO_knife_o";
const std::string kHorse = "CH2-BrunoHouse-SecretaryHO_horse_o";
// Added to both animations in Init, and the only marker id OnVaoMarkerOn responds to.
const int kMarkerId = -210;

}  // namespace

bool CH2_BrunoHouse_SecretaryHO::GetPm_isMatchesSet() { return GetPmFlag("Pm_isMatchesSet"); }
void CH2_BrunoHouse_SecretaryHO::SetPm_isMatchesSet() { SetPmFlag("Pm_isMatchesSet"); }
bool CH2_BrunoHouse_SecretaryHO::GetPm_isLensSet1() { return GetPmFlag("Pm_isLensSet1"); }
void CH2_BrunoHouse_SecretaryHO::SetPm_isLensSet1() { SetPmFlag("Pm_isLensSet1"); }
bool CH2_BrunoHouse_SecretaryHO::GetPm_isLensSet2() { return GetPmFlag("Pm_isLensSet2"); }
void CH2_BrunoHouse_SecretaryHO::SetPm_isLensSet2() { SetPmFlag("Pm_isLensSet2"); }
bool CH2_BrunoHouse_SecretaryHO::GetPm_isHorseTaken() { return GetPmFlag("Pm_isHorseTaken"); }
void CH2_BrunoHouse_SecretaryHO::SetPm_isHorseTaken() { SetPmFlag("Pm_isHorseTaken"); }
bool CH2_BrunoHouse_SecretaryHO::GetPm_isGlassesTaken() { return GetPmFlag("Pm_isGlassesTaken"); }
void CH2_BrunoHouse_SecretaryHO::SetPm_isGlassesTaken() { SetPmFlag("Pm_isGlassesTaken"); }
bool CH2_BrunoHouse_SecretaryHO::GetPm_isKnifeTaken() { return GetPmFlag("Pm_isKnifeTaken"); }
void CH2_BrunoHouse_SecretaryHO::SetPm_isKnifeTaken() { SetPmFlag("Pm_isKnifeTaken"); }

CH2_BrunoHouse_SecretaryHO::CH2_BrunoHouse_SecretaryHO(EngineAppBase *app, const std::string &backScene)
    : HidenSceneBase(app, backScene) {}

void CH2_BrunoHouse_SecretaryHO::Init() {
    HidenSceneBase::Init();
    PlayAmbience(L"Res/Sounds/ambients/interior_ambience.ogg", true);
    // Cleared so that no clipping runs until Marker_vao reports its marker.
    sparkMarker = nullptr;
    for (const char *name : {"Matches_vao", "Marker_vao"})
        if (VertexAnimObj *vao = GetVertexAnim(name))
            vao->AddMarker(kMarkerId);
    // Only the width changes later; the centre and height stay fixed, so the wick shrinks about x
    // = 825.
    wickClipWidth = 247;
    wickClipHeight = 500;
    wickClipCentreX = 825;
    wickClipCentreY = 273;
    const std::string k = "CH2-BrunoHouse-SecretaryHO_";
    matchesItem = MakeDragItem(this, k + "matches_a", "CATCHER_MATCHES", this, k + "matches_s");
    lens1Item = MakeDragItem(this, k + "lens-01_a", "CATCHER_LENS", this, k + "lens-01_s");
    lens2Item = MakeDragItem(this, k + "lens-02_a", "CATCHER_LENS", this, k + "lens-02_s");
    UpdateHorse();
    UpdateLenses(0);
    UpdateKnifeShadow(0);
}

// Example: a spark at x = 800 gives a width of 2 × (825 − 800) = 50, a clip 50 wide centred on
// 825; a spark at 830 would give −10, which is clamped to 0. The wick is looked up each frame, and
// if it is not found the clip is skipped.
void CH2_BrunoHouse_SecretaryHO::UpdateScene(double sceneTime) {
    HidenSceneBase::UpdateScene(sceneTime);
    if (!sparkMarker)
        return;
    // The wick's left edge sits at the spark; past the centre nothing is left of it.
    wickClipWidth = std::max(0.0f, 2 * (wickClipCentreX - sparkMarker->GetX()));
    if (BaseGameObj *wick = FindObject("CH2-BrunoHouse-SecretaryHO_wick_f"))
        wick->SetClipRect(wickClipCentreX, wickClipCentreY, wickClipWidth, wickClipHeight);
}

// The glasses only set their flag; the horse and the knife also rebuild their look.
void CH2_BrunoHouse_SecretaryHO::OnObjectFound(HidenObj *object) {
    const std::string name = GetObjectName(object);
    if (name == kHorse) {
        SetPm_isHorseTaken();
        UpdateHorse();
    } else if (name == kKnife) {
        SetPm_isKnifeTaken();
        UpdateKnifeShadow(0.25f);
    } else if (name == kGlasses) {
        SetPm_isGlassesTaken();
    }
}

// Each entry pairs a hinted name and a lock condition with two points; the glasses get one entry
// per lens. The base result is returned unchanged.
bool CH2_BrunoHouse_SecretaryHO::GetHintTarget(bool &hasTarget, FPoint &target) {
    const bool result = HidenSceneBase::GetHintTarget(hasTarget, target);
    RedirectHint(this,
                 {{kHorse, !GetPm_isMatchesSet(), FPoint(579, 588), FPoint(290, 309)},
                  {kGlasses, !GetPm_isLensSet1(), FPoint(818, 559), FPoint(677, 542)},
                  {kGlasses, !GetPm_isLensSet2(), FPoint(1106, 566), FPoint(738, 515)}},
                 target);
    return result;
}

void CH2_BrunoHouse_SecretaryHO::OnCatcherClick(const std::string &name, bool) {
    if (name == "CATCHER_MATCHES")
        HoMsg::ShowRemark(L"CH2_BRUNOHOUSE_SECRETARY_HO_SET_MATCHES", 0);
    else if (name == "CATCHER_LENS")
        HoMsg::ShowRemark(L"CH2_BRUNOHOUSE_SECRETARY_HO_SET_LENS", 0);
}

// The chain runs in order: when Matches_vao ends, it fades and Marker_vao starts with the wick
// sparks; when Marker_vao ends, the spring and horse animations play and the spark marker is
// dropped, which freezes the wick clip; when Horse_vao ends, mouse layer 0 returns and the horse
// is made findable.
void CH2_BrunoHouse_SecretaryHO::OnVaoAnimationEnd(VertexAnimObj *anim) {
    const std::string name = GetObjectName(anim);
    if (name == "Matches_vao") {
        anim->FadeTo(0, 0.25f, kInterpolateLinear);
        PlayVao("Marker_vao", 0);
        if (EmitterParticleEffect_ext *sparks = GetParticles("WickSparks_ptc"))
            sparks->Start();
    } else if (name == "Marker_vao") {
        PlayVao("Spring_vao", 0);
        PlayVao("Horse_vao", 0);
        sparkMarker = nullptr;
    } else if (name == "Horse_vao") {
        SetMouseLayer(0);
        SetPm_isMatchesSet();
        UpdateHorse();
    }
}

// The frame is unused. For Matches_vao, the match fire starts and is attached to the marker; for
// Marker_vao, the marker is stored for UpdateScene's clipping and the wick sparks, started when
// Matches_vao ended, follow it.
void CH2_BrunoHouse_SecretaryHO::OnVaoMarkerOn(VertexAnimObj *anim, VertexAnimObj::Marker *marker, int id, int) {
    if (id != kMarkerId)
        return;
    const std::string name = GetObjectName(anim);
    const char *particles = nullptr;
    if (name == "Matches_vao") {
        particles = "MatchFire_ptc";
        if (EmitterParticleEffect_ext *fire = GetParticles(particles))
            fire->Start();
    } else if (name == "Marker_vao") {
        sparkMarker = marker;
        particles = "WickSparks_ptc";
    } else {
        return;
    }
    if (EmitterParticleEffect_ext *effect = GetParticles(particles))
        effect->AttachTo(marker, true, false, false, true, 0, 0);
}

// Lens drops only update the lenses; the matches drop sets its flag up front, then plays the chain
// and holds mouse layer 1 until Horse_vao ends.
void CH2_BrunoHouse_SecretaryHO::OnInteractiveDropped(DreamInteractiveObj *item) {
    if (item == lens1Item || item == lens2Item) {
        PlaySfx("CH2-BrunoHouse/insert_glass_in_glass");
        item->Hide(0);
        if (item == lens1Item)
            SetPm_isLensSet1();
        else
            SetPm_isLensSet2();
        UpdateLenses(0.3f);
    } else if (item == matchesItem) {
        PlaySfx("CH2-BrunoHouse/use_cannon");
        matchesItem->Hide(0);
        SetPm_isMatchesSet();
        PlayVao("Matches_vao", 0);
        SetMouseLayer(1);
    }
}

// Called at Init and at the end of the chain; ShowVaoLastFrame puts the spring and horse in their
// released pose, so a revisit skips the animations. Once the horse is taken, its animation is
// hidden at once.
void CH2_BrunoHouse_SecretaryHO::UpdateHorse() {
    if (!GetPm_isMatchesSet()) {
        SetObjectMouse(this, kHorse, false);
        return;
    }
    matchesItem->Hide(0);
    SetInContainer(kHorse, false);
    ShowVaoLastFrame("Spring_vao", 0);
    DisableCatcher("CATCHER_MATCHES");
    if (!GetPm_isHorseTaken()) {
        SetObjectMouse(this, kHorse, true);
        ShowVaoLastFrame("Horse_vao", 0);
    } else {
        SetObjectMouse(this, kHorse, false);
        HideObject("Horse_vao", 0, 0);
    }
}

// Each lens follows its own flag, so one lens can be in while the other is missing. Example: with
// only lens 1 set, its drag item and empty-slot picture hide, but the glasses stay unclickable.
void CH2_BrunoHouse_SecretaryHO::UpdateLenses(float fadeTime) {
    const bool lens1 = GetPm_isLensSet1(), lens2 = GetPm_isLensSet2();
    if (lens1) {
        lens1Item->Hide(0);
        HideObject("CH2-BrunoHouse-SecretaryHO_without-lens-01_f", fadeTime, 0);
    }
    if (lens2) {
        lens2Item->Hide(0);
        HideObject("CH2-BrunoHouse-SecretaryHO_without-lens-02_f", fadeTime, 0);
    }
    if (!lens1 || !lens2) {
        SetObjectMouse(this, kGlasses, false);
        return;
    }
    SetInContainer(kGlasses, false);
    DisableCatcher("CATCHER_LENS");
    if (!GetPm_isGlassesTaken())
        SetObjectMouse(this, kGlasses, true);
}

// This method only hides the shadow; nothing here shows it again.
void CH2_BrunoHouse_SecretaryHO::UpdateKnifeShadow(float fadeTime) {
    if (GetPm_isKnifeTaken())
        HideObject("CH2-BrunoHouse-SecretaryHO_knife-shadow_f", fadeTime, 0);
}

}  // namespace Vesk
