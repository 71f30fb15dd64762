/*
 * Runs two tool steps of the gardens scene, each rebuilt from saved flags. The knife dropped on
 * the apple catcher clears the apple patch and the half heart 3. The brush dropped on its catcher
 * draws heart 12, which stays hidden until then and again once it is found. A drop sets the flag
 * and mouse layer 1 and plays an animation. Its end, or its failure to start, goes through
 * OnAnimationDone, which sets layer 0 and refreshes that step.
 */
#include "game/hidden_object/CH3_Borghese_gardensHO.h"

#include "game/guidance/HoMsg.h"
#include "game/scene_bases/HidenObj.h"
#include "game/scene_bases/HidenSceneHelpers.h"
#include "game/scenes/DreamInteractiveObjExt.h"
#include "media/SoundEffects.h"
#include "objects/VertexAnimObj.h"

namespace Vesk {

namespace {

const std::string kPrefix = "CH3-Borghese-gardensHO_";
const std::string kHeart3 = "CH3-Borghese-gardensHO_heart-3_1";
const std::string kHeart12 = "CH3-Borghese-gardensHO_heart-12_1";

}  // namespace

bool CH3_Borghese_gardensHO::GetPm_isKnifeUsed() { return GetPmFlag("Pm_isKnifeUsed"); }
void CH3_Borghese_gardensHO::SetPm_isKnifeUsed() { SetPmFlag("Pm_isKnifeUsed"); }
bool CH3_Borghese_gardensHO::GetPm_isBrushUsed() { return GetPmFlag("Pm_isBrushUsed"); }
void CH3_Borghese_gardensHO::SetPm_isBrushUsed() { SetPmFlag("Pm_isBrushUsed"); }
bool CH3_Borghese_gardensHO::GetPm_isBrushHeartTaken() { return GetPmFlag("Pm_isBrushHeartTaken"); }
void CH3_Borghese_gardensHO::SetPm_isBrushHeartTaken() { SetPmFlag("Pm_isBrushHeartTaken"); }

CH3_Borghese_gardensHO::CH3_Borghese_gardensHO(EngineAppBase *app, const std::string &backScene)
    : HidenSceneBase(app, backScene) {
    // The mannequin heart is registered as a panel item at construction, before Init runs.
    AddPanelItem("CH3-MANEKEN-HEART");
}

void CH3_Borghese_gardensHO::Init() {
    HidenSceneBase::Init();
    PlayAmbience(L"Res/Sounds/ambients/town_ambience.ogg", true);
    knife = MakeDragItem(this, kPrefix + "knife_a", "CATCHER_APPLE", this, kPrefix + "knife_s");
    brush = MakeDragItem(this, kPrefix + "brush_a", "CATCHER_BRUSH", this, kPrefix + "brush_s");
    RefreshKnife();
    RefreshBrush();
}

void CH3_Borghese_gardensHO::RefreshKnife() {
    // Knife unused: nothing is touched and the scene keeps its drawn state.
    if (!GetPm_isKnifeUsed())
        return;
    knife->Hide(0);
    HideObject(kPrefix + "knife-vao-patch_f", 0, 0);
    DisableCatcher("CATCHER_APPLE");
    HideObject(kPrefix + "heart-3-half_f", 0, 0);
}

void CH3_Borghese_gardensHO::RefreshBrush() {
    // Heart 12 is hidden first on every call. It is shown again below only when the brush has
    // drawn it and it has not yet been found.
    HideObject(kHeart12, 0, 0);
    if (!GetPm_isBrushUsed())
        return;
    brush->Hide(0);
    HideObject("GardensBrushDraws_VAO", 0, 0);
    HideObject(kPrefix + "heart-12-half_f", 0, 0);
    DisableCatcher("CATCHER_BRUSH");
    if (!GetPm_isBrushHeartTaken())
        ShowObject(kHeart12, 0, 0);
}

void CH3_Borghese_gardensHO::OnObjectFound(HidenObj *object) {
    // Only heart 12 needs its own taken flag; without it RefreshBrush would show the heart again
    // after it was found.
    if (GetObjectName(object) == kHeart12)
        SetPm_isBrushHeartTaken();
}

bool CH3_Borghese_gardensHO::GetHintTarget(bool &hasTarget, FPoint &target) {
    const bool result = HidenSceneBase::GetHintTarget(hasTarget, target);
    // The heart stays the target; the second flight shows the tool.
    RedirectHint(this,
                 {{kHeart12, !GetPm_isBrushUsed(), target, FPoint(brush->GetX(), brush->GetY())},
                  {kHeart3, !GetPm_isKnifeUsed(), target, FPoint(knife->GetX(), knife->GetY())}},
                 target);
    return result;
}

void CH3_Borghese_gardensHO::OnCatcherClick(const std::string &name, bool) {
    if (name == "CATCHER_APPLE")
        HoMsg::ShowRemark(L"BB_CH3_BORGHESE_GARDENS_HO_USE_KNIFE", 0);
    else if (name == "CATCHER_BRUSH")
        HoMsg::ShowRemark(L"BB_CH3_BORGHESE_GARDENS_HO_USE_BRUSH", 0);
}

void CH3_Borghese_gardensHO::OnInteractiveDropped(DreamInteractiveObj *item) {
    if (item == knife) {
        PlaySfx("CH3-Borghese-gardens/cut_apple");
        knife->Hide(0);
        SetPm_isKnifeUsed();
        SetMouseLayer(1);
        // A negative result means the animation did not start. OnAnimationDone is then called
        // directly so that mouse layer 0 and the refresh still happen, and the flag set above is
        // already in place for it.
        if (PlayVao("GardensKifeCutApple_VAO", 0) < 0)
            OnAnimationDone("GardensKifeCutApple_VAO");
    } else if (item == brush) {
        PlaySfx("CH3-Borghese-gardens/paint_heart");
        brush->Hide(0);
        SetPm_isBrushUsed();
        SetMouseLayer(1);
        if (PlayVao("GardensBrushDraws_VAO", 0) < 0)
            OnAnimationDone("GardensBrushDraws_VAO");
    }
}

void CH3_Borghese_gardensHO::OnVaoAnimationEnd(VertexAnimObj *anim) { OnAnimationDone(GetObjectName(anim)); }

void CH3_Borghese_gardensHO::OnAnimationDone(const std::string &name) {
    if (name == "GardensKifeCutApple_VAO") {
        SetMouseLayer(0);
        RefreshKnife();
    } else if (name == "GardensBrushDraws_VAO") {
        SetMouseLayer(0);
        RefreshBrush();
    }
}

}  // namespace Vesk
