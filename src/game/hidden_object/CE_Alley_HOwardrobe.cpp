/*
 * Runs the alley wardrobe hidden-object scene around two tool steps kept in static flags. Dropping
 * the scissors or the spatula on its catcher hides the tool, blocks input on mouse layer 1 and
 * plays an animation. The animation's end, or an immediate call when it cannot play, sets the
 * flag, rebuilds the scene through UpdateBelt or UpdateSpatula and returns input to layer 0. Init
 * runs the same Update calls, so a scene whose flags are already set starts in its finished state.
 * The scissors markers step the strap pictures through three stages, and the hanger's marker
 * attaches the tube and strap to the hanger.
 */
#include "game/hidden_object/CE_Alley_HOwardrobe.h"

#include "game/guidance/AttachInPlace.h"
#include "game/guidance/HoMsg.h"
#include "game/scene_bases/HidenObj.h"
#include "game/scene_bases/HidenSceneHelpers.h"
#include "game/scenes/DreamInteractiveObjExt.h"
#include "game/state/GameModes.h"
#include "media/SoundEffects.h"
#include "objects/VertexAnimObj.h"

namespace Vesk {

namespace {

const std::string kSmallTube = "CE-Alley-HOwardrobe_small-tube1_1_o";
const std::string kOilerTop = "CE-Alley-HOwardrobe_maslenka-top3_1_o";
// belt1, belt2 and belt3 are the strap's stages in that order: OnVaoMarkerOn moves from 1 to 2 at
// marker -210 and from 2 to 3 at -220.
const std::string kBelt1 = "CE-Alley-HOwardrobe_belt-1_f";
const std::string kBelt2 = "CE-Alley-HOwardrobe_belt-2_f";
const std::string kBelt3 = "CE-Alley-HOwardrobe_belt-3_f";

}  // namespace

// Static accessors over named pm flags, so the state lives outside the scene object; these setters
// only ever set a flag, never clear it.
bool CE_Alley_HOwardrobe::GetPm_ScissorsUsed() { return GetPmFlag("Pm_ScissorsUsed"); }
void CE_Alley_HOwardrobe::SetPm_ScissorsUsed() { SetPmFlag("Pm_ScissorsUsed"); }
bool CE_Alley_HOwardrobe::GetPm_SmallTubeTaked() { return GetPmFlag("Pm_SmallTubeTaked"); }
void CE_Alley_HOwardrobe::SetPm_SmallTubeTaked() { SetPmFlag("Pm_SmallTubeTaked"); }
bool CE_Alley_HOwardrobe::GetPm_SpatulaUsed() { return GetPmFlag("Pm_SpatulaUsed"); }
void CE_Alley_HOwardrobe::SetPm_SpatulaUsed() { SetPmFlag("Pm_SpatulaUsed"); }

CE_Alley_HOwardrobe::CE_Alley_HOwardrobe(EngineAppBase *app, const std::string &backScene)
    : HidenSceneBase(app, backScene) {
    AddPanelItem("CE-OILER");
}

void CE_Alley_HOwardrobe::Init() {
    HidenSceneBase::Init();
    PlayAmbience(L"Res/Sounds/ambients/town_ambience.ogg", true);
    // OnVaoMarkerOn reacts only to these ids, so they are registered before either animation can
    // play: one on the hanger, two on the scissors.
    if (VertexAnimObj *hanger = GetVertexAnim("AlleyHiddenHarger_VAO"))
        hanger->AddMarker(-210);
    if (VertexAnimObj *cut = GetVertexAnim("AlleyHiddenScissors1_VAO")) {
        cut->AddMarker(-210);
        cut->AddMarker(-220);
    }
    // The drag items are made on every Init; UpdateBelt and UpdateSpatula hide them again when
    // their step is already done.
    scissorsItem = MakeDragItem(this, "CE-Alley-HOwardrobe_scissors_a", "CATHCER_USE_SCISSORS", this,
                                "CE-Alley-HOwardrobe_shadow_f");
    spatulaItem = MakeDragItem(this, "CE-Alley-HOwardrobe_spatula-active_a", "CATHCER_USE_SPATULA", this,
                               "CE-Alley-HOwardrobe_spatula_f");
    // Fade time 0, so a restored state shows at once without replaying fades.
    UpdateBelt(0);
    UpdateSpatula();
}

void CE_Alley_HOwardrobe::UpdateBelt(float f) {
    // belt1 keeps its loaded state; belt2 and belt3 start hidden and are shown only by the
    // scissors flag or markers.
    HideObject(kBelt2, f, 0);
    HideObject(kBelt3, f, 0);
    // With the strap cut, belt3 is the one picture left, the catcher stops taking the scissors and
    // the tube leaves its container.
    if (GetPm_ScissorsUsed()) {
        DisableCatcher("CATHCER_USE_SCISSORS");
        HideObject(kBelt1, f, 0);
        HideObject(kBelt2, f, 0);
        ShowObject(kBelt3, f, 0);
        scissorsItem->Hide(0);
        SetInContainer(kSmallTube, false);
    }
    // Checked after the scissors block so that, with both flags set, the belt3 shown above is
    // hidden again; the tube hides at once while the strap fades over fadeTime.
    if (GetPm_SmallTubeTaked()) {
        HideObject(kBelt3, f, 0);
        HideObject(kSmallTube, 0, 0);
    }
}

void CE_Alley_HOwardrobe::UpdateSpatula() {
    // Before the spatula step the resin and the oiler top stay as loaded.
    if (!GetPm_SpatulaUsed())
        return;
    DisableCatcher("CATHCER_USE_SPATULA");
    spatulaItem->Hide(0);
    HideObject("AlleyHiddenResin_VAO", 0, 0);
    SetInContainer(kOilerTop, false);
}

void CE_Alley_HOwardrobe::OnInteractiveDropped(DreamInteractiveObj *item) {
    if (item == spatulaItem) {
        PlaySfx("CE-Alley/spatula_work");
        // Layer 1 keeps clicks off the scene until OnAnimationDone puts it back to 0.
        SetMouseLayer(1);
        spatulaItem->Hide(0);
        // A negative return means the animation did not start; finishing at once keeps the flag
        // unset and input from staying on layer 1.
        if (PlayVao("AlleyHiddenResin_VAO", 0) < 0)
            OnAnimationDone("AlleyHiddenResin_VAO");
    } else if (item == scissorsItem) {
        PlaySfx("CE-Alley/use_scissors");
        SetMouseLayer(1);
        scissorsItem->Hide(0);
        // Only the first scissors animation decides completion; the second plays alongside, and
        // its end matches no branch in OnAnimationDone.
        const bool played = PlayVao("AlleyHiddenScissors1_VAO", 0) >= 0;
        PlayVao("AlleyHiddenScissors2_VAO", 0);
        if (!played)
            OnAnimationDone("AlleyHiddenScissors1_VAO");
    }
}

void CE_Alley_HOwardrobe::OnVaoMarkerOn(VertexAnimObj *anim, VertexAnimObj::Marker *marker, int id, int) {
    const std::string name = GetObjectName(anim);
    if (name == "AlleyHiddenHarger_VAO" && id == -210) {
        // The tube and the strap hang on the swinging hanger from now on.
        for (const std::string &part : {kSmallTube, kBelt1, kBelt2, kBelt3})
            if (BaseGameObj *obj = FindObject(part))
                AttachInPlace(obj, marker, false, true, false, true);
    } else if (name == "AlleyHiddenScissors1_VAO" && id == -210) {
        // Marker -210 of the cut: belt1 gives way to belt2, crossfaded over half a second.
        HideObject(kBelt1, 0.5f, 0);
        ShowObject(kBelt2, 0.5f, 0);
    } else if (name == "AlleyHiddenScissors1_VAO" && id == -220) {
        HideObject(kBelt2, 0.5f, 0);
        ShowObject(kBelt3, 0.5f, 0);
    }
}

// Real ends and the immediate calls from OnInteractiveDropped share this one path, routed by name.
void CE_Alley_HOwardrobe::OnVaoAnimationEnd(VertexAnimObj *anim) { OnAnimationDone(GetObjectName(anim)); }

void CE_Alley_HOwardrobe::OnAnimationDone(const std::string &name) {
    if (name == "AlleyHiddenResin_VAO") {
        // The flag is set before the update so UpdateSpatula sees the step as done; the same order
        // holds for the scissors.
        SetPm_SpatulaUsed();
        UpdateSpatula();
        SetMouseLayer(0);
    } else if (name == "AlleyHiddenScissors1_VAO") {
        SetPm_ScissorsUsed();
        UpdateBelt(0);
        SetMouseLayer(0);
    }
}

void CE_Alley_HOwardrobe::OnObjectFound(HidenObj *object) {
    // Only the small tube changes the strap; other finds do nothing here.
    if (GetObjectName(object) != kSmallTube)
        return;
    SetPm_SmallTubeTaked();
    // Fades the last strap picture out over 0.5 s as the tube goes.
    UpdateBelt(0.5f);
}

void CE_Alley_HOwardrobe::OnCatcherClick(const std::string &name, bool) {
    // Hardcore mode gets no remarks about the tools.
    if (GetHardMode() == kModeHardcore)
        return;
    if (name == "CATHCER_USE_SCISSORS")
        HoMsg::ShowRemark(L"BB_CE_ALLEY_HOWARDROBE_USE_SCISSORS", 0);
    else if (name == "CATHCER_USE_SPATULA")
        HoMsg::ShowRemark(L"BB_CE_ALLEY_HOWARDROBE_USE_SPATILA", 0);
}

bool CE_Alley_HOwardrobe::GetHintTarget(bool &hasTarget, FPoint &target) {
    // The base hint is worked out first and its result returned unchanged; RedirectHint may then
    // change target. Each entry holds only while its object is still locked: the tube while the
    // strap is uncut, the oiler top while the resin stays.
    const bool result = HidenSceneBase::GetHintTarget(hasTarget, target);
    RedirectHint(this,
                 {{kSmallTube, !GetPm_ScissorsUsed(), FPoint(478.12f, 157), FPoint(1011.76f, 482)},
                  {kOilerTop, !GetPm_SpatulaUsed(), FPoint(812.24f, 106), FPoint(917.65f, 346)}},
                 target);
    return result;
}

}  // namespace Vesk
