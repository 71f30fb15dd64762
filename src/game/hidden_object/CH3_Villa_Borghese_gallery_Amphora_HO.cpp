/*
 * Runs a hidden-object scene with three drag-and-drop steps: the cup, the antiseptic and the
 * bandage. Each step is remembered by a static Pm flag. Init reads the flags and, for each step,
 * either restores its finished state or creates its drag item. A drop locks input on mouse layer 1
 * and starts a vertex animation. OnAnimationDone is reached when that animation ends, or at once
 * when it fails to start; it unlocks input and sets the step's flag. The bandage step is accepted
 * only after the antiseptic flag is set.
 */
#include "game/hidden_object/CH3_Villa_Borghese_gallery_Amphora_HO.h"

#include "core/Interpolate.h"
#include "game/guidance/HoMsg.h"
#include "game/scene_bases/HidenSceneHelpers.h"
#include "game/scenes/DreamInteractiveObjExt.h"
#include "media/SoundEffects.h"
#include "objects/EmitterParticleEffect_ext.h"
#include "objects/ImagePlayer.h"
#include "objects/VertexAnimObj.h"

namespace Vesk {

namespace {

// The antiseptic and bandage sprites use kPrefix and the cup sprites use kCupPrefix; the two
// spellings differ, and each must match the scene's object names.
const std::string kPrefix = "CH3-Villa-Borghese-gallery-Amphora-HO_";
const std::string kCupPrefix = "CH3-Villa-Borghese-gallery-AmphoraHO_";
const std::string kBandage = "inv_CH3-BANDAGE_o";
const std::string kSun = "CH3-Villa-Borghese-gallery-Amphora-HO_sun_o";
const std::string kSteam = "AMPHORA_CUPSTEAM_PTC";
const std::string kAntisepticWork = "AMPHORA_ANTICEPTIC_WORK_VAO";
// Both image players are started together at the antiseptic marker and stopped together when it
// goes off.
const char *const kSequences[] = {"SEQUENCE1", "SEQUENCE2"};

}  // namespace

// The accessors are static, so the flags live outside any scene instance and Init can restore a
// step finished on an earlier visit.
bool CH3_Villa_Borghese_gallery_Amphora_HO::GetPm_IsCupUsed() { return GetPmFlag("Pm_IsCupUsed"); }
void CH3_Villa_Borghese_gallery_Amphora_HO::SetPm_IsCupUsed() { SetPmFlag("Pm_IsCupUsed"); }
bool CH3_Villa_Borghese_gallery_Amphora_HO::GetPm_IsAntisepticUsed() { return GetPmFlag("Pm_IsAntisepticUsed"); }
void CH3_Villa_Borghese_gallery_Amphora_HO::SetPm_IsAntisepticUsed() { SetPmFlag("Pm_IsAntisepticUsed"); }
bool CH3_Villa_Borghese_gallery_Amphora_HO::GetPm_IsBandageUsed() { return GetPmFlag("Pm_IsBandageUsed"); }
void CH3_Villa_Borghese_gallery_Amphora_HO::SetPm_IsBandageUsed() { SetPmFlag("Pm_IsBandageUsed"); }

CH3_Villa_Borghese_gallery_Amphora_HO::CH3_Villa_Borghese_gallery_Amphora_HO(EngineAppBase *app,
                                                                             const std::string &backScene)
    : HidenSceneBase(app, backScene) {}

void CH3_Villa_Borghese_gallery_Amphora_HO::Init() {
    HidenSceneBase::Init();
    PlayAmbience(L"Res/Sounds/ambients/interior_ambience.ogg", true);

    // A finished cup step is rebuilt to the state OnAnimationDone leaves: catcher off, sun out of
    // its container, both cup sprites hidden and the steam stopped.
    if (GetPm_IsCupUsed()) {
        DisableCatcher("CATHCER_CUP");
        SetInContainer(kSun, false);
        HideObject(kCupPrefix + "cup_a", 0, 0);
        HideObject(kCupPrefix + "cup_s", 0, 0);
        if (EmitterParticleEffect_ext *steam = GetParticles(kSteam))
            steam->Stop(true);
    } else {
        // The sun stays hidden until the cup animation ends, and the steam rides on the cup while
        // it is dragged.
        HideObject(kSun, 0, 0);
        cup = MakeDragItem(this, kCupPrefix + "cup_a", "CATHCER_CUP", this, kCupPrefix + "cup_s");
        AttachSteam(cup);
    }

    if (GetPm_IsAntisepticUsed()) {
        for (const char *picture : {"antiseptic_a", "antiseptic_f", "dirty-water_f"})
            HideObject(kPrefix + picture, 0, 0);
    } else {
        // The antiseptic and the bandage share CATHCER_BANDAGE; OnInteractiveDropped tells them
        // apart by pointer and by the antiseptic flag.
        antiseptic = MakeDragItem(this, kPrefix + "antiseptic_a", "CATHCER_BANDAGE", this, kPrefix + "antiseptic_f");
        // Faded to 0 at once, so it is seen only between OnInteractiveTaken and
        // OnInteractiveReturned.
        ShowWhileCarried(antiseptic, false);
    }

    if (GetPm_IsBandageUsed()) {
        HideObject(kPrefix + "CH3-BANDAGE_a", 0, 0);
        HideObject(kPrefix + "CH3-BANDAGE_f", 0, 0);
        DisableCatcher("CATHCER_BANDAGE");
        SetInContainer(kBandage, false);
    } else {
        // The bandage inventory sprite appears only once the cleaning animation has ended.
        HideObject(kBandage, 0, 0);
        bandage = MakeDragItem(this, kPrefix + "CH3-BANDAGE_a", "CATHCER_BANDAGE", this, kPrefix + "CH3-BANDAGE_f");
        ShowWhileCarried(bandage, false);
    }
}

void CH3_Villa_Borghese_gallery_Amphora_HO::AttachSteam(BaseGameObj *parent) {
    EmitterParticleEffect_ext *steam = GetParticles(kSteam);
    // With no steam particles or no parent this does nothing, so the scene still plays without the
    // effect.
    if (!steam || !parent)
        return;
    // From the cup to the mirror: an object takes one parent at a time.
    steam->Detach();
    steam->AttachTo(parent, false, true, false, true, 0, 0);
}

void CH3_Villa_Borghese_gallery_Amphora_HO::ShowWhileCarried(DreamInteractiveObj *item, bool show) {
    // Only the bandage and the antiseptic fade. The cup, a null item and a bandage already set to
    // null are left alone, so the taken and returned handlers can pass any item.
    if (item && (item == bandage || item == antiseptic))
        item->FadeTo(show ? 255 : 0, 0, kInterpolateLinear);
}

// The base call picks the target first. The entries then apply under their conditions: the cup
// entry while the cup is unused, and the other two while their steps are open. The base result is
// returned unchanged.
bool CH3_Villa_Borghese_gallery_Amphora_HO::GetHintTarget(bool &hasTarget, FPoint &target) {
    const bool result = HidenSceneBase::GetHintTarget(hasTarget, target);
    // The sun stays the target; only the cup gets a second flight.
    RedirectHint(this,
                 {{kSun, !GetPm_IsCupUsed(), target, FPoint(1094.59f, 247)},
                  {kBandage, !GetPm_IsAntisepticUsed(), FPoint(902.59f, 479), FPoint(973.18f, 160)},
                  {kBandage, !GetPm_IsBandageUsed(), FPoint(902.59f, 479), FPoint(588.24f, 214)}},
                 target);
    return result;
}

void CH3_Villa_Borghese_gallery_Amphora_HO::OnCatcherClick(const std::string &name, bool) {
    // A click on a catcher says what belongs there. On the shared bandage catcher, the remark
    // names the antiseptic until its flag is set.
    if (name == "CATHCER_CUP")
        HoMsg::ShowRemark(L"BB_CH3_VILLA_BORGHESE_GALLERY_AMPHORA_HO_CUP_MUST_BE_USED_HERE", 0);
    else if (name == "CATHCER_BANDAGE")
        HoMsg::ShowRemark(GetPm_IsAntisepticUsed()
                              ? L"BB_CH3_VILLA_BORGHESE_GALLERY_AMPHORA_HO_BANDAGE_MUST_BE_USED_HERE"
                              : L"BB_CH3_VILLA_BORGHESE_GALLERY_AMPHORA_HO_ANTISEPTIC_MUST_BE_USED_HERE",
                          0);
}

void CH3_Villa_Borghese_gallery_Amphora_HO::OnInteractiveTaken(DreamInteractiveObj *item) {
    ShowWhileCarried(item, true);
}

void CH3_Villa_Borghese_gallery_Amphora_HO::OnInteractiveReturned(DreamInteractiveObj *item) {
    ShowWhileCarried(item, false);
}

void CH3_Villa_Borghese_gallery_Amphora_HO::OnInteractiveDropped(DreamInteractiveObj *item) {
    // A negative PlayVao result means the animation did not start. In that case OnAnimationDone
    // runs at once, so the input lock from SetMouseLayer(1) is still released and the flag still
    // set.
    if (item == cup) {
        PlaySfx("CH3-Villa-Borghese-gallery/use_hot_tea");
        cup->Hide(0);
        SetMouseLayer(1);
        // The steam moves from the hidden cup onto the mirror animation, so it keeps showing while
        // that plays.
        if (PlayVao("AMPHORA_CUP_MIRROR_VAO", 0) >= 0)
            AttachSteam(GetVertexAnim("AMPHORA_CUP_MIRROR_VAO"));
        else
            OnAnimationDone("AMPHORA_CUP_MIRROR_VAO");
    } else if (item == antiseptic) {
        PlaySfx("CH3-Villa-Borghese-gallery/water_pour");
        antiseptic->Hide(0);
        SetMouseLayer(1);
        // Marker id -210 is added here at run time. OnVaoMarkerOn and OnVaoMarkerOff match both
        // this id and this animation name.
        if (PlayVao(kAntisepticWork, 0) >= 0)
            GetVertexAnim(kAntisepticWork)->AddMarker(-210);
        else
            OnAnimationDone(kAntisepticWork);
    } else if (item == bandage && GetPm_IsAntisepticUsed()) {
        PlaySfx("CH3-Villa-Borghese-gallery/bondage_cleaning");
        // The bandage is killed and nulled, unlike the hidden cup and antiseptic. After this,
        // ShowWhileCarried no longer matches it.
        bandage->Kill();
        bandage = nullptr;
        SetMouseLayer(1);
        if (PlayVao("AMPHORA_CLEANING_BANDAGE_VAO", 0) < 0)
            OnAnimationDone("AMPHORA_CLEANING_BANDAGE_VAO");
    } else if (item == bandage) {
        // A bandage dropped before the antiseptic is sent back, and the remark names the
        // antiseptic.
        bandage->CancelDrag();
        HoMsg::ShowRemark(L"BB_CH3_VILLA_BORGHESE_GALLERY_AMPHORA_HO_ANTISEPTIC_MUST_BE_USED_HERE", 0);
    }
}

void CH3_Villa_Borghese_gallery_Amphora_HO::OnVaoMarkerOn(VertexAnimObj *anim, VertexAnimObj::Marker *, int id,
                                                          int) {
    // Markers with another id, or on another animation, are ignored.
    if (id != -210 || GetObjectName(anim) != kAntisepticWork)
        return;
    for (const char *sequence : kSequences) {
        PlayImagePlayer(sequence, 0);
        if (ImagePlayer *player = GetImagePlayer(sequence))
            player->SetLooped(true);
    }
}

void CH3_Villa_Borghese_gallery_Amphora_HO::OnVaoMarkerOff(VertexAnimObj *anim, VertexAnimObj::Marker *, int id,
                                                           int) {
    if (id != -210 || GetObjectName(anim) != kAntisepticWork)
        return;
    // Stopping here ends the looping started in OnVaoMarkerOn.
    for (const char *sequence : kSequences)
        if (ImagePlayer *player = GetImagePlayer(sequence))
            player->Stop();
}

// Every vertex animation end goes through the name dispatch; names that have no case there do
// nothing.
void CH3_Villa_Borghese_gallery_Amphora_HO::OnVaoAnimationEnd(VertexAnimObj *anim) {
    OnAnimationDone(GetObjectName(anim));
}

// Each case first frees input on mouse layer 0, then sets the end state, and sets the Pm flag
// last.
void CH3_Villa_Borghese_gallery_Amphora_HO::OnAnimationDone(const std::string &name) {
    if (name == "AMPHORA_CUP_MIRROR_VAO") {
        SetMouseLayer(0);
        ShowObject(kSun, 0, 0);
        if (EmitterParticleEffect_ext *steam = GetParticles(kSteam))
            steam->Stop(true);
        SetInContainer(kSun, false);
        DisableCatcher("CATHCER_CUP");
        SetPm_IsCupUsed();
    } else if (name == kAntisepticWork) {
        SetMouseLayer(0);
        // The dirty water fades out over 0.25 seconds after the antiseptic work.
        HideObject(kPrefix + "dirty-water_f", 0.25f, 0);
        SetPm_IsAntisepticUsed();
    } else if (name == "AMPHORA_CLEANING_BANDAGE_VAO") {
        SetMouseLayer(0);
        DisableCatcher("CATHCER_BANDAGE");
        SetInContainer(kBandage, false);
        ShowObject(kBandage, 0, 0);
        SetPm_IsBandageUsed();
    }
}

}  // namespace Vesk
