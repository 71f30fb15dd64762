/*
 * Runs a hidden-object scene where each of two drag items unlocks one findable object. The
 * mushroom dropped on its catcher leads, through a timer and an animation, to the crew cut
 * becoming clickable; the scissors play a cutting animation that frees the sailfish. Flags are
 * scene booleans behind the static Pm accessors, and UpdateMushroom and UpdateScissors rebuild
 * each step's look from them. The Suspect_release flag gates a one-at-a-time animation on clicking
 * the mushroom catcher; it is cleared when that animation starts and set again when it ends or
 * when the scene inits.
 */
#include "game/hidden_object/CH2_Bakery_BakeryHO.h"

#include "core/Interpolate.h"
#include "core/Strings.h"
#include "game/guidance/HoMsg.h"
#include "game/scene_bases/HidenObj.h"
#include "game/scene_bases/HidenSceneHelpers.h"
#include "game/scenes/DreamInteractiveObjExt.h"
#include "media/SoundEffects.h"
#include "player/GameState.h"

namespace Vesk {

namespace {

const std::string kSailfish = "CH2-Bakery-BakeryHO_sailfish_o";
const std::string kCrewCut = "CH2-Bakery-BakeryHO_crew-cut_o";

}  // namespace

bool CH2_Bakery_BakeryHO::GetPm_isMushroomSet() { return GetPmFlag("Pm_isMushroomSet"); }
void CH2_Bakery_BakeryHO::SetPm_isMushroomSet() { SetPmFlag("Pm_isMushroomSet"); }
bool CH2_Bakery_BakeryHO::GetPm_isScissorsSet() { return GetPmFlag("Pm_isScissorsSet"); }
void CH2_Bakery_BakeryHO::SetPm_isScissorsSet() { SetPmFlag("Pm_isScissorsSet"); }
bool CH2_Bakery_BakeryHO::GetPm_isSailfishTaken() { return GetPmFlag("Pm_isSailfishTaken"); }
void CH2_Bakery_BakeryHO::SetPm_isSailfishTaken() { SetPmFlag("Pm_isSailfishTaken"); }
bool CH2_Bakery_BakeryHO::GetPm_isCrewCutTaken() { return GetPmFlag("Pm_isCrewCutTaken"); }
void CH2_Bakery_BakeryHO::SetPm_isCrewCutTaken() { SetPmFlag("Pm_isCrewCutTaken"); }
bool CH2_Bakery_BakeryHO::GetPm_isSuspect_release() { return GetPmFlag("Pm_isSuspect_release"); }
// Unlike the other setters, this one can write false, so this flag can be cleared and set again.
void CH2_Bakery_BakeryHO::SetPm_isSuspect_release(bool value) {
    SetSceneBool(WidenString(FormatString("%s", "Pm_isSuspect_release")), value);
}

CH2_Bakery_BakeryHO::CH2_Bakery_BakeryHO(EngineAppBase *app, const std::string &backScene)
    : HidenSceneBase(app, backScene) {}

void CH2_Bakery_BakeryHO::Init() {
    HidenSceneBase::Init();
    PlayAmbience(L"Res/Sounds/ambients/interior_ambience.ogg", true);
    // A visit that ended while the hedgehog peeked must not keep it hidden for good.
    SetPm_isSuspect_release(true);
    mushroomItem = MakeDragItem(this, "CH2-Bakery-BakeryHO_mushroom_a", "CATCHER_MUSHROOM", this,
                                "CH2-Bakery-BakeryHO_mushroom_s");
    scissorsItem = MakeDragItem(this, "CH2-Bakery-BakeryHO_scissors_a", "CATCHER_SCISSORS", this);
    // The drag items must be made first, because both Updates hide them once their flags are set.
    UpdateMushroom(0);
    UpdateScissors(0);
}

// The base handles the timer first; only kFeedTimer, armed by the mushroom drop, starts
// CrewCutHi_vao.
void CH2_Bakery_BakeryHO::OnTimer(int id) {
    HidenSceneBase::OnTimer(id);
    if (id == kFeedTimer)
        PlayVao("CrewCutHi_vao", 0);
}

// Each find sets its flag and rebuilds with a 0.3 s fade; for the crew cut this hides the idle
// animation and turns off its mouse.
void CH2_Bakery_BakeryHO::OnObjectFound(HidenObj *object) {
    const std::string name = GetObjectName(object);
    if (name == kCrewCut) {
        SetPm_isCrewCutTaken();
        UpdateMushroom(0.3f);
    } else if (name == kSailfish) {
        SetPm_isSailfishTaken();
        UpdateScissors(0.3f);
    }
}

// Redirects the hint for the crew cut before the mushroom is set, and for the sailfish before the
// scissors are set; the base result is returned unchanged.
bool CH2_Bakery_BakeryHO::GetHintTarget(bool &hasTarget, FPoint &target) {
    const bool result = HidenSceneBase::GetHintTarget(hasTarget, target);
    RedirectHint(this,
                 {{kCrewCut, !GetPm_isMushroomSet(), FPoint(944, 557), FPoint(961, 357)},
                  {kSailfish, !GetPm_isScissorsSet(), FPoint(265, 445), FPoint(348, 39)}},
                 target);
    return result;
}

// The peek plays only while the flag is true and clears it at once, so clicks during the animation
// do not restart it; the remark shows on every click.
void CH2_Bakery_BakeryHO::OnCatcherClick(const std::string &name, bool) {
    if (name == "CATCHER_MUSHROOM") {
        if (GetPm_isSuspect_release()) {
            PlayVao("Suspect_vao", 0);
            SetPm_isSuspect_release(false);
            PlaySfx("CH2-Bakery/click_hedgehog");
        }
        HoMsg::ShowRemark(L"CH2_BAKERY_BAKERYHO_USE_MUSHROOM", 0);
    } else if (name == "CATCHER_SCISSORS") {
        PlaySfx("CH2-Bakery/click_bow");
        HoMsg::ShowRemark(L"CH2_BAKERY_BAKERYHO_USE_SCISSORS", 0);
    }
}

// The end of CutScissors_vao and of CrewCutHi_vao finishes each drop's step: mouse layer 0 is
// restored and the step is rebuilt, and the feed animation also fades over 0.25 s. The end of
// Suspect_vao allows the peek again.
void CH2_Bakery_BakeryHO::OnVaoAnimationEnd(VertexAnimObj *anim) {
    const std::string name = GetObjectName(anim);
    if (name == "CutScissors_vao") {
        SetMouseLayer(0);
        SetPm_isScissorsSet();
        UpdateScissors(0.3f);
    } else if (name == "CrewCutHi_vao") {
        anim->FadeTo(0, 0.25f, kInterpolateLinear);
        SetMouseLayer(0);
        SetPm_isMushroomSet();
        UpdateMushroom(0);
    } else if (name == "Suspect_vao") {
        SetPm_isSuspect_release(true);
    }
}

// The flags are set at drop time, before the animations finish, so a visit that ends mid-animation
// still reopens unlocked. Mouse layer 1 holds until an end handler sets layer 0; for the mushroom,
// the animation waits 0.5 s for kFeedTimer.
void CH2_Bakery_BakeryHO::OnInteractiveDropped(DreamInteractiveObj *item) {
    if (item == mushroomItem) {
        PlaySfx("CH2-Bakery/feed_hedgehog");
        mushroomItem->Hide(0);
        SetPm_isMushroomSet();
        HideObject("CH2-Bakery-BakeryHO_without-mushroom_f", 0.3f, 0);
        SetMouseLayer(1);
        SetTimer(kFeedTimer, 0.5f);
    } else if (item == scissorsItem) {
        PlaySfx("CH2-Bakery/scissor_use");
        scissorsItem->Hide(0);
        SetPm_isScissorsSet();
        PlayVao("CutScissors_vao", 0);
        SetMouseLayer(1);
    }
}

// Before feeding, the crew cut is unclickable and its idle animation hidden. After feeding, the
// peek and feed animations are hidden, the catcher is disabled and the crew cut leaves its
// container; the idle animation and clicks stay only until the crew cut is found.
void CH2_Bakery_BakeryHO::UpdateMushroom(float fadeTime) {
    if (!GetPm_isMushroomSet()) {
        SetObjectMouse(this, kCrewCut, false);
        HideObject("Crewcutidle_vao", fadeTime, 0);
        return;
    }
    mushroomItem->Hide(0);
    // The drop hid the empty place; a later visit must not show it again.
    HideObject("CH2-Bakery-BakeryHO_without-mushroom_f", fadeTime, 0);
    HideObject("Suspect_vao", fadeTime, 0);
    HideObject("CrewCutHi_vao", fadeTime, 0);
    DisableCatcher("CATCHER_MUSHROOM");
    SetInContainer(kCrewCut, false);
    const bool found = GetPm_isCrewCutTaken();
    if (found)
        HideObject("Crewcutidle_vao", fadeTime, 0);
    else
        ShowObject("Crewcutidle_vao", fadeTime, 0);
    SetObjectMouse(this, kCrewCut, !found);
}

// ShowVaoLastFrame shows the cut as finished on a revisit. The sailfish is made clickable only if
// not yet taken; once taken, its mouse state is not touched here.
void CH2_Bakery_BakeryHO::UpdateScissors(float fadeTime) {
    if (!GetPm_isScissorsSet()) {
        SetObjectMouse(this, kSailfish, false);
        return;
    }
    scissorsItem->Hide(0);
    ShowVaoLastFrame("CutScissors_vao", 0);
    HideObject("CH2-Bakery-BakeryHO_cloth-part_f", fadeTime, 0);
    DisableCatcher("CATCHER_SCISSORS");
    SetInContainer(kSailfish, false);
    if (!GetPm_isSailfishTaken())
        SetObjectMouse(this, kSailfish, true);
}

}  // namespace Vesk
