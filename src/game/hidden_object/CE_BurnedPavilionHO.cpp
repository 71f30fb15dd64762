/*
 * Runs the burned pavilion hidden-object scene, whose two tool steps are kept in static flags.
 * Knife and bell rest as pictures, and their drag items are visible only while carried:
 * OnInteractiveTaken and OnInteractiveReturned swap the two. A drop on the right catcher hides the
 * item, blocks input on mouse layer 1 and plays an animation. That animation's end sets the flag,
 * calls UpdateState and returns input to layer 0. UpdateState first resets everything the steps
 * touch and then applies each flag, so Init and every step end can call it alone.
 */
#include "game/hidden_object/CE_BurnedPavilionHO.h"

#include "game/scene_bases/HidenObj.h"
#include "game/scene_bases/HidenSceneHelpers.h"
#include "game/scenes/DreamInteractiveObjExt.h"
#include "media/SoundEffects.h"

using namespace Vesk;

namespace {

// The carrot and the butterfly sit behind the curtains; the ravel waits for the bell.
const std::string kCarrot = "CE-BurnedPavilion-HO_carrot_o";
const std::string kButterfly = "CE-BurnedPavilion-HO_butterfly_o";
const std::string kRavel = "CE-BurnedPavilion-HO_ravel_o";
const char kKnifePicture[] = "CE-BurnedPavilion-HO_knife_f";
const char kBellPicture[] = "CE-BurnedPavilion-HO_bell1_f";
const char kBellInPlace[] = "CE-BurnedPavilion-HO_1bell1_f";
const char kCurtain[] = "CE-BurnedPavilion-HO_closed-curtain_f";
const char kCurtainPatch[] = "CE-BurnedPavilion-HO_zaplatka-blind_f";
// The bottle rests on this frame until the bell sets it going.
constexpr float kBottleRestFrame = 4;

}  // namespace

// Static accessors over named pm flags; the setters only set, so a step stays done once reached.
bool CE_BurnedPavilionHO::GetPm_KnifeUsed() { return GetPmFlag("Pm_KnifeUsed"); }
void CE_BurnedPavilionHO::SetPm_KnifeUsed() { SetPmFlag("Pm_KnifeUsed"); }
bool CE_BurnedPavilionHO::GetPm_BellUsed() { return GetPmFlag("Pm_BellUsed"); }
void CE_BurnedPavilionHO::SetPm_BellUsed() { SetPmFlag("Pm_BellUsed"); }
bool CE_BurnedPavilionHO::GetPm_IsCarrotTaken() { return GetPmFlag("Pm_IsCarrotTaken"); }
void CE_BurnedPavilionHO::SetPm_IsCarrotTaken() { SetPmFlag("Pm_IsCarrotTaken"); }
bool CE_BurnedPavilionHO::GetPm_IsButterflyTaken() { return GetPmFlag("Pm_IsButterflyTaken"); }
void CE_BurnedPavilionHO::SetPm_IsButterflyTaken() { SetPmFlag("Pm_IsButterflyTaken"); }

CE_BurnedPavilionHO::CE_BurnedPavilionHO(EngineAppBase *app, const std::string &backScene)
    : HidenSceneBase(app, backScene) {}

void CE_BurnedPavilionHO::Init() {
    HidenSceneBase::Init();
    PlayAmbience(L"Res/Sounds/ambients/interior_ambience.ogg", true);
    // Hidden straight away: the resting pictures stand for the tools until one is picked up.
    knifeItem = MakeDragItem(this, "CE-BurnedPavilion-HO_knife_a", "Catcher_Cut_Curtains", this);
    knifeItem->SetVisible(false);
    bellItem = MakeDragItem(this, "CE-BurnedPavilion-HO_bell1_a", "Catcher_Use_Bell", this);
    bellItem->SetVisible(false);
    UpdateState();
}

void CE_BurnedPavilionHO::UpdateState() {
    // Reset to the locked state first, so the flag blocks below decide everything; the bottle is
    // held still on its rest frame.
    HideObject(kBellInPlace, 0, 0);
    SetObjectMouse(this, kRavel, false);
    if (VertexAnimObj *bottle = GetVertexAnim("Bottle_Vao")) {
        bottle->SetFrame(kBottleRestFrame);
        bottle->Stop();
    }
    SetObjectMouse(this, kCarrot, false);
    SetObjectMouse(this, kButterfly, false);
    // With the curtains cut, the carrot and the butterfly leave their containers and take clicks
    // only while not yet found.
    if (GetPm_KnifeUsed()) {
        for (const char *picture : {kCurtainPatch, kCurtain, kKnifePicture})
            HideObject(picture, 0, 0);
        SetInContainer(kCarrot, false);
        SetInContainer(kButterfly, false);
        DisableCatcher("Catcher_Cut_Curtains");
        knifeItem->Hide(0);
        SetObjectMouse(this, kCarrot, !GetPm_IsCarrotTaken());
        SetObjectMouse(this, kButterfly, !GetPm_IsButterflyTaken());
    }
    // Once the bell is in place the ravel takes clicks and the bottle is hidden; this also runs at
    // the end of Bells_Vao, stopping the bottle that the drop set going.
    if (GetPm_BellUsed()) {
        HideObject(kBellPicture, 0, 0);
        SetInContainer(kRavel, false);
        SetObjectMouse(this, kRavel, true);
        DisableCatcher("Catcher_Use_Bell");
        bellItem->Hide(0);
        ShowObject(kBellInPlace, 0, 0);
        HideObject("Bottle_Vao", 0, 0);
    }
}

void CE_BurnedPavilionHO::OnInteractiveTaken(DreamInteractiveObj *item) {
    // Both tools share the swap: the carried item shows and its resting picture hides;
    // OnInteractiveReturned reverses it.
    if (item == knifeItem || item == bellItem) {
        item->SetVisible(true);
        HideObject(item == knifeItem ? kKnifePicture : kBellPicture, 0, 0);
    }
}

void CE_BurnedPavilionHO::OnInteractiveReturned(DreamInteractiveObj *item) {
    if (item == knifeItem || item == bellItem) {
        item->SetVisible(false);
        ShowObject(item == knifeItem ? kKnifePicture : kBellPicture, 0, 0);
    }
}

void CE_BurnedPavilionHO::OnInteractiveDropped(DreamInteractiveObj *item) {
    if (item == knifeItem) {
        PlaySfx("CE-BurnedPavilion/use_knife");
        item->Hide(0);
        // Input stays on layer 1 until Knife_Vao ends.
        SetMouseLayer(1);
        PlayVao("Knife_Vao", 0);
    } else if (item == bellItem) {
        PlaySfx("CE-BurnedPavilion/bell_insert");
        item->Hide(0);
        SetMouseLayer(1);
        PlayVao("Bells_Vao", 0);
        PlayVao("Bottle_Vao", 0);
        // Set after PlayVao, so the frame the bottle plays from is the rest frame.
        if (VertexAnimObj *bottle = GetVertexAnim("Bottle_Vao"))
            bottle->SetFrame(kBottleRestFrame);
    }
}

void CE_BurnedPavilionHO::OnVaoAnimationEnd(VertexAnimObj *anim) {
    const std::string name = GetObjectName(anim);
    if (name == "Knife_Vao") {
        HideObject(kCurtainPatch, 0.25f, 0);
        HideObject(kCurtain, 0.25f, 0);
        HideObject("Knife_Vao", 0, 0);
        DisableCatcher("Catcher_Cut_Curtains");
        SetInContainer(kCarrot, false);
        SetInContainer(kButterfly, false);
        SetMouseLayer(0);
        // The flag must be set before UpdateState, which rebuilds the scene from it.
        SetPm_KnifeUsed();
        UpdateState();
    } else if (name == "Bells_Vao") {
        DisableCatcher("Catcher_Use_Bell");
        SetPm_BellUsed();
        // The bottle is stopped here and will not report its end: input comes back now.
        UpdateState();
        SetMouseLayer(0);
    } else if (name == "Bottle_Vao") {
        // Bottle_Vao only gives input back; the scene state is left to the bell's end.
        SetMouseLayer(0);
    }
}

void CE_BurnedPavilionHO::OnObjectFound(HidenObj *object) {
    const std::string name = GetObjectName(object);
    // Only the taken flags change here; they take effect on the next UpdateState.
    if (name == kCarrot)
        SetPm_IsCarrotTaken();
    else if (name == kButterfly)
        SetPm_IsButterflyTaken();
}

void CE_BurnedPavilionHO::OnCatcherClick(const std::string &name, bool) {
    if (name == "Catcher_Use_Bell")
        ShowRemarkUnlessHardcore(L"CE-BurnedPavilion-HO_Use_Bell");
    else if (name == "Catcher_Cut_Curtains")
        ShowRemarkUnlessHardcore(L"CE-BurnedPavilion-HO_Use_Knife");
}

bool CE_BurnedPavilionHO::GetHintTarget(bool &hasTarget, FPoint &target) {
    const bool result = HidenSceneBase::GetHintTarget(hasTarget, target);
    // The carrot and the butterfly share one redirect, on while the curtains are closed; the
    // ravel's holds while the bell is missing. The base result is returned unchanged.
    const bool curtainsClosed = !GetPm_KnifeUsed();
    RedirectHint(this,
                 {{kRavel, !GetPm_BellUsed(), FPoint(373.65f, 104), FPoint(629.65f, 235)},
                  {kButterfly, curtainsClosed, FPoint(820.71f, 324), FPoint(337.88f, 176)},
                  {kCarrot, curtainsClosed, FPoint(820.71f, 324), FPoint(337.88f, 176)}},
                 target);
    return result;
}
