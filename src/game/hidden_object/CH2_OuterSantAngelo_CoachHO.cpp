/*
 * Runs the coach scene's two tool puzzles. Dropping the sticks on the star catcher, or the pincers
 * on the rabbit catcher, sets a saved flag, plays the freeing animation and sets mouse layer 1.
 * When that animation ends, layer 0 comes back and the step is redrawn through UpdateFreed, which
 * Init also uses to rebuild the scene from the flags. Finding a freed object sets its taken flag.
 * The rabbit's freeing animation rides a marker of the idle animation until its own marker cuts it
 * loose, so Init gives both animations kMarkerId before anything plays.
 */
#include "game/hidden_object/CH2_OuterSantAngelo_CoachHO.h"

#include "core/Interpolate.h"
#include "game/guidance/HoMsg.h"
#include "game/scene_bases/HidenObj.h"
#include "game/scene_bases/HidenSceneHelpers.h"
#include "game/scenes/DreamInteractiveObjExt.h"
#include "media/SoundEffects.h"

namespace Vesk {

namespace {

const std::string kRabbit = "CH2-OuterSantAngelo-CoachHO_rabbit_o";
const std::string kStar = "CH2-OuterSantAngelo-CoachHO_star_o";
const char kRabbitIdle[] = "RotateRabbitIdle_vao";
const char kRabbitGet[] = "RabbitGet_vao";
const char kStarGet[] = "StarGet_vao";
// Init adds this marker id to both rabbit animations, and OnVaoMarkerOn matches it; any other
// marker id passes through there untouched.
const int kMarkerId = -210;

}  // namespace

bool CH2_OuterSantAngelo_CoachHO::GetPm_isStickSet() { return GetPmFlag("Pm_isStickSet"); }
void CH2_OuterSantAngelo_CoachHO::SetPm_isStickSet() { SetPmFlag("Pm_isStickSet"); }
bool CH2_OuterSantAngelo_CoachHO::GetPm_isPincersSet() { return GetPmFlag("Pm_isPincersSet"); }
void CH2_OuterSantAngelo_CoachHO::SetPm_isPincersSet() { SetPmFlag("Pm_isPincersSet"); }
bool CH2_OuterSantAngelo_CoachHO::GetPm_isRabbitTaken() { return GetPmFlag("Pm_isRabbitTaken"); }
void CH2_OuterSantAngelo_CoachHO::SetPm_isRabbitTaken() { SetPmFlag("Pm_isRabbitTaken"); }
bool CH2_OuterSantAngelo_CoachHO::GetPm_isStarTaken() { return GetPmFlag("Pm_isStarTaken"); }
void CH2_OuterSantAngelo_CoachHO::SetPm_isStarTaken() { SetPmFlag("Pm_isStarTaken"); }

CH2_OuterSantAngelo_CoachHO::CH2_OuterSantAngelo_CoachHO(EngineAppBase *app, const std::string &backScene)
    : HidenSceneBase(app, backScene) {}

void CH2_OuterSantAngelo_CoachHO::Init() {
    HidenSceneBase::Init();
    PlayAmbience(L"Res/Sounds/ambients/town_ambience.ogg", true);
    // Two SetPos calls, each keeping the other axis, so the idle animation ends up at x 300 and y
    // 30 whatever its stored place.
    if (VertexAnimObj *idle = GetVertexAnim(kRabbitIdle)) {
        idle->SetPos(300, idle->GetY());
        idle->SetPos(idle->GetX(), 30);
    }
    // Without these markers OnVaoMarkerOn is never called with kMarkerId, so the rabbit would
    // neither follow the idle turn nor be let go.
    for (const char *name : {kRabbitIdle, kRabbitGet})
        if (VertexAnimObj *vao = GetVertexAnim(name))
            vao->AddMarker(kMarkerId);
    const std::string k = "CH2-OuterSantAngelo-CoachHO_";
    sticksItem = MakeDragItem(this, k + "sticks_a", "CATCHER_STAR", this, k + "sticks_s");
    pincersItem = MakeDragItem(this, k + "pincers_a", "CATCHER_RABBIT", this, k + "pincers_s");
    // Both steps are rebuilt from the saved flags with no fade, so a revisited scene opens as it
    // was left.
    UpdateRabbit(0);
    UpdateStar(0);
}

void CH2_OuterSantAngelo_CoachHO::OnObjectFound(HidenObj *object) {
    const std::string name = GetObjectName(object);
    if (name == kRabbit) {
        SetPm_isRabbitTaken();
        UpdateRabbit(0);
    } else if (name == kStar) {
        SetPm_isStarTaken();
        UpdateStar(0);
    }
}

bool CH2_OuterSantAngelo_CoachHO::GetHintTarget(bool &hasTarget, FPoint &target) {
    // The base result is returned as it is. Only target may change, from entries that pair each
    // freed object with whether its tool is still unused and two fixed screen points.
    const bool result = HidenSceneBase::GetHintTarget(hasTarget, target);
    RedirectHint(this,
                 {{kRabbit, !GetPm_isPincersSet(), FPoint(774, 533), FPoint(443, 142)},
                  {kStar, !GetPm_isStickSet(), FPoint(374, 279), FPoint(621, 559)}},
                 target);
    return result;
}

void CH2_OuterSantAngelo_CoachHO::OnCatcherClick(const std::string &name, bool) {
    if (name == "CATCHER_STAR")
        HoMsg::ShowRemark(L"BB_CH2_OUTERSANTANGELO_COACHHO_USE_STICK", 0);
    else if (name == "CATCHER_RABBIT")
        HoMsg::ShowRemark(L"BB_CH2_OUTERSANTANGELO_COACHHO_USE_PINCERS", 0);
}

void CH2_OuterSantAngelo_CoachHO::OnVaoAnimationEnd(VertexAnimObj *anim) {
    const std::string name = GetObjectName(anim);
    // Only the two freeing animations end a step; the idle loop and any others fall through.
    if (name != kRabbitGet && name != kStarGet)
        return;
    // Fades the finished animation out over 0.25 s and sets mouse layer 0, undoing the layer 1 set
    // when the tool was dropped.
    anim->FadeTo(0, 0.25f, kInterpolateLinear);
    SetMouseLayer(0);
    if (name == kRabbitGet)
        UpdateRabbit(0);
    else
        UpdateStar(0);
}

void CH2_OuterSantAngelo_CoachHO::OnVaoMarkerOn(VertexAnimObj *anim, VertexAnimObj::Marker *marker, int id, int) {
    if (id != kMarkerId)
        return;
    const std::string name = GetObjectName(anim);
    VertexAnimObj *rabbit = GetVertexAnim(kRabbitGet);
    if (!rabbit)
        return;
    // Chained, the rabbit turns with the idle animation; cut loose, it moves on its own.
    if (name == kRabbitIdle)
        rabbit->AttachTo(marker, true, false, false, true, 0, 0);
    else if (name == kRabbitGet)
        rabbit->Detach();
}

void CH2_OuterSantAngelo_CoachHO::OnInteractiveDropped(DreamInteractiveObj *item) {
    if (item == sticksItem) {
        sticksItem->Hide(0);
        SetPm_isStickSet();
        PlayVao(kStarGet, 0);
        SetMouseLayer(1);
        PlaySfx("CH2-OuterSantAngelo/use_stick");
    } else if (item == pincersItem) {
        PlaySfx("CH2-OuterSantAngelo/cut_chain_rabbit");
        pincersItem->Hide(0);
        SetPm_isPincersSet();
        PlayVao(kRabbitGet, 0);
        SetMouseLayer(1);
    }
}

void CH2_OuterSantAngelo_CoachHO::UpdateRabbit(float fadeTime) {
    UpdateFreed(pincersItem, GetPm_isPincersSet(), GetPm_isRabbitTaken(), kRabbit, "CATCHER_RABBIT", kRabbitGet,
                fadeTime);
}

void CH2_OuterSantAngelo_CoachHO::UpdateStar(float fadeTime) {
    UpdateFreed(sticksItem, GetPm_isStickSet(), GetPm_isStarTaken(), kStar, "CATCHER_STAR", kStarGet, fadeTime);
}

void CH2_OuterSantAngelo_CoachHO::UpdateFreed(DreamInteractiveObjExt *tool, bool used, bool found,
                                              const std::string &object, const char *catcher,
                                              const char *animation, float fadeTime) {
    // Tool unused: the object stays unclickable and nothing else changes.
    if (!used) {
        SetObjectMouse(this, object, false);
        return;
    }
    // Tool used: the object leaves the container, and the tool and its catcher go, so the tool
    // cannot be dropped a second time.
    SetInContainer(object, false);
    tool->Hide(0);
    DisableCatcher(catcher);
    // Not yet found: the freeing animation's last frame stays on screen and the object is
    // clickable. Found: that animation fades out over fadeTime.
    if (!found) {
        ShowVaoLastFrame(animation, 0);
        SetObjectMouse(this, object, true);
    } else {
        HideObject(animation, fadeTime, 0);
    }
}

}  // namespace Vesk
