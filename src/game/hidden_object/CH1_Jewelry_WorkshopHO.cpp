/*
 * Runs the jewelry-workshop hidden-object scene, where a hammer, a key and two gems are dragged
 * and several catchers are clicked to reach hidden objects. Every step is stored as a scene
 * boolean, and UpdateCasket, UpdateGemBox and UpdateDrawers rebuild the pictures from those flags,
 * so the same code serves a first visit and a return. Drops, clicks and animation ends raise flags
 * and then call the matching Update method. A nested listener runs a find step and then a use step
 * of the tutorial, and hints are redirected to whichever step still blocks the hinted object.
 */
#include "game/hidden_object/CH1_Jewelry_WorkshopHO.h"

#include <functional>
#include <optional>

#include "core/Interpolate.h"
#include "game/guidance/HoMsg.h"
#include "game/guidance/TutorialArrow.h"
#include "game/guidance/TutorialInfoDlg.h"
#include "game/guidance/TutorialListenerObj.h"
#include "game/guidance/TutorialReCover.h"
#include "game/scene_bases/HidenObj.h"
#include "game/scene_bases/HidenSceneHelpers.h"
#include "game/scenes/DreamInteractiveObjExt.h"
#include "game/scenes/MotionCatcher.h"
#include "game/state/GameModes.h"
#include "game/state/Tutorial.h"
#include "media/SoundEffects.h"
#include "objects/EmitterParticleEffect_ext.h"
#include "player/GameState.h"

namespace Vesk {

namespace {

const std::string kEarrings = "CH1-Jewelry-WorkshopHO_-earrings_o";
const std::string kHorseshoe = "CH1-Jewelry-WorkshopHO_horseshoe_o";
const std::string kEagle = "CH1-Jewelry-WorkshopHO_eagle_o";
const std::string kRing1 = "CH1-Jewelry-WorkshopHO_ring1_1_o";
const char kCasketPatch[] = "CH1-Jewelry-WorkshopHO_casket-open-patch_f";
const char kKeyOpenPatch[] = "CH1-Jewelry-WorkshopHO_key-open-patch_f";
const char kKeyClosePatch[] = "CH1-Jewelry-WorkshopHO_key-close-patch_f";
const char kLightPatch[] = "CH1-Jewelry-Workshop_amethyst-light-patch_f";
const char kGlass[] = "CH1-Jewelry-Workshop_key-patch_f";

// Flags that were never set read as false. Raise only sets a flag to true, so the drawer toggle
// below writes its flag directly.
bool Flag(const wchar_t *key) { return GetSceneBool(key, false); }
void Raise(const wchar_t *key) { SetSceneBool(key, true); }

// Remarks are shown in every mode except kModeHardcore.
void Remark(const wchar_t *key) {
    if (GetHardMode() != kModeHardcore)
        HoMsg::ShowRemark(key, 0);
}

}  // namespace

// Draws the scene's two tutorial steps. This class holds the second arrow and the second cover
// that the use step needs.
class CH1_Jewelry_WorkshopHO::TutorialListener : public Tutorial::TutorialListenerObj {
public:
    explicit TutorialListener(CH1_Jewelry_WorkshopHO *scene);
    void OnTutorialStep(int step, std::string arg) override;
    void OnTutorialStepDone(int step) override;

private:
    CH1_Jewelry_WorkshopHO *scene;
    // The box, the first arrow and the first cover are held by the base.
    GameObjRef<Tutorial::TutorialArrow> secondArrow;
    GameObjRef<Tutorial::TutorialReCover> secondCover;
};

CH1_Jewelry_WorkshopHO::TutorialListener::TutorialListener(CH1_Jewelry_WorkshopHO *scene)
    : TutorialListenerObj(scene), scene(scene) {}

// The find step points at the butterfly and covers everything else. The use step points at both
// the hammer and the glass, and its second cover targets the hammer catcher. The string argument
// is ignored.
void CH1_Jewelry_WorkshopHO::TutorialListener::OnTutorialStep(int step, std::string) {
    if (step == kFindStep) {
        ShowArrow(732.24f, 330, 736.94f, 405, 10, 0);
        ShowInfoDlg(418.82f, 209, L"TT_TUTORIAL_HIDDANTACIDEN_OBJ", 0, 0);
        CoverAllBut(scene->FindObject("CH1-Jewelry-WorkshopHO_butterfly_o"), 0, 2);
    } else if (step == kUseStep) {
        ShowArrow(343.53f, 161, 343.53f, 170, 10, 0);
        secondArrow = GameObjRef<Tutorial::TutorialArrow>(
            new Tutorial::TutorialArrow(scene, 509.18f, 306, 504.47f, 219, 10, 0));
        ShowInfoDlg(785.88f, 217, L"TT_TUTORIAL_HIDDEN_INTERACTIVE", 0, 0);
        CoverAllBut(scene->GetHammerItem(), 0, 2);
        auto *cover = new Tutorial::TutorialReCover(scene, 0, 2);
        cover->SetTarget(scene->GetCatcher("CATCHER_HAMMER"));
        secondCover = GameObjRef<Tutorial::TutorialReCover>(cover);
    }
}

// The step is disabled before AdvanceTutorial runs, because AdvanceTutorial chooses the next step
// by checking which steps are disabled. Without that order, the same step would be triggered
// again.
void CH1_Jewelry_WorkshopHO::TutorialListener::OnTutorialStepDone(int step) {
    CloseCover();
    CloseArrow();
    if (Tutorial::TutorialArrow *arrow = secondArrow.Get())
        arrow->Kill();
    // The ref is cleared after Kill so that a later step's teardown finds nothing left to kill.
    secondArrow = GameObjRef<Tutorial::TutorialArrow>();
    CloseInfoDlg();
    Tutorial::DisableStep(step);
    if (Tutorial::TutorialReCover *cover = secondCover.Get())
        cover->Kill();
    secondCover = GameObjRef<Tutorial::TutorialReCover>();
    AdvanceTutorial();
}

CH1_Jewelry_WorkshopHO::CH1_Jewelry_WorkshopHO(EngineAppBase *app, const std::string &backScene)
    : HidenSceneBase(app, backScene) {
    tutorialListener = new TutorialListener(this);
}

// The base init runs first, then the drag items are made. All state-dependent pictures are hidden,
// and the Update calls show only what the stored flags allow, with no fade.
void CH1_Jewelry_WorkshopHO::Init() {
    HidenSceneBase::Init();
    PlayAmbience(L"Res/Sounds/ambients/interior_ambience.ogg", true);
    SetGameBool(L"isWorckshopHO", true);
    hammerItem = MakeDragItem(this, "CH1-Jewelry-WorkshopHO_hammer_a", "CATCHER_HAMMER", this);
    // The hammer shadow is optional and is attached only when the scene has one.
    if (BaseGameObj *shadow = FindObject("CH1-Jewelry-WorkshopHO_hammer-shadow_f"))
        hammerItem->SetShadow(shadow);
    keyItem = MakeDragItem(this, "CH1-Jewelry-WorkshopHO_key_a", "CATCHER_KEY", this);
    // Both gems drop on the same catcher, and OnInteractiveDropped tells them apart by pointer.
    amethystItem = MakeDragItem(this, "CH1-Jewelry-WorkshopHO_amethyst_a", "CATCHER_BOX", this);
    emeraldItem = MakeDragItem(this, "CH1-Jewelry-WorkshopHO_emerald_a", "CATCHER_BOX", this);
    for (const char *name : {"CH1-Jewelry-WorkshopHO_amethyst_f", "CH1-Jewelry-WorkshopHO_emerald_f", kKeyOpenPatch,
                             kKeyClosePatch, kCasketPatch, "CH1-Jewelry-WorkshopHO_box_f",
                             "CH1-Jewelry-WorkshopHO_box1_f", "CH1-Jewelry-WorkshopHO_box2_f", kLightPatch})
        HideObject(name, 0, 0);
    UpdateCasket(0);
    UpdateGemBox(0);
    UpdateDrawers();
    AdvanceTutorial();
}

// The light timer is started by UpdateGemBox and fades the amethyst light out. The earrings timer
// is started by UpdateCasket and makes the earrings clickable once the casket has opened.
void CH1_Jewelry_WorkshopHO::OnTimer(int id) {
    HidenSceneBase::OnTimer(id);
    if (id == kLightTimer)
        HideObject(kLightPatch, 0.5f, 0);
    else if (id == kEarringsTimer)
        SetObjectMouse(this, kEarrings, true);
}

// Any found object completes the find step. The horseshoe and eagle flags stop UpdateDrawers from
// showing those objects again.
void CH1_Jewelry_WorkshopHO::OnObjectFound(HidenObj *object) {
    Raise(L"isObjectTaked");
    Tutorial::Complete(kFindStep);
    AdvanceTutorial();
    const std::string name = GetObjectName(object);
    if (name == kHorseshoe)
        Raise(L"isHorseshoeTaken");
    else if (name == kEagle)
        Raise(L"isEagleTaken");
}

// The base chooses the hinted object and its target first. If a step still blocks that object, the
// target moves to the step's spot, and the hint may also fly to a second point. The base result is
// returned either way.
bool CH1_Jewelry_WorkshopHO::GetHintTarget(bool &hasTarget, FPoint &target) {
    const bool result = HidenSceneBase::GetHintTarget(hasTarget, target);
    struct Redirect {
        // Refers to one of the file's name constants.
        const std::string &object;
        std::function<bool()> when;
        FPoint point;
        std::optional<FPoint> flight;
    };
    // Built once, but each predicate reads the flags at call time. The first matching entry wins,
    // so order matters. For example, with the hammer used but the key not set, the earrings hint
    // points at (504.47, 226) and flies to (936.47, 427). Once the key has been turned, no
    // earrings entry matches and the base target stands.
    static const Redirect kRedirects[] = {
        {kEarrings, [] { return !Flag(L"isKeyClick") && !Flag(L"isKeySet") && !Flag(L"isHammerUsed"); },
         FPoint(334.12f, 143), FPoint(504.47f, 226)},
        {kEarrings, [] { return !Flag(L"isKeyClick") && !Flag(L"isKeySet") && Flag(L"isHammerUsed"); },
         FPoint(504.47f, 226), FPoint(936.47f, 427)},
        {kEarrings, [] { return !Flag(L"isKeyClick") && Flag(L"isKeySet") && Flag(L"isHammerUsed"); },
         FPoint(938.35f, 418), {}},
        {kRing1, [] { return !Flag(L"isAmethystUsed"); }, FPoint(1021.18f, 160), FPoint(889.41f, 76)},
        {kRing1, [] { return !Flag(L"isEmeraldUsed"); }, FPoint(560, 503), FPoint(895.06f, 142)},
        {kHorseshoe, [] { return !Flag(L"isFirst"); }, FPoint(383.06f, 452), {}},
        {kEagle, [] { return !Flag(L"isEagleFall"); }, FPoint(410.35f, 285), {}},
    };
    const std::string hinted = GetHintObjectName();
    for (const Redirect &redirect : kRedirects) {
        if (hinted != redirect.object || !redirect.when())
            continue;
        if (redirect.flight)
            FlyHintTo(redirect.flight->mX, redirect.flight->mY);
        target = redirect.point;
        break;
    }
    return result;
}

void CH1_Jewelry_WorkshopHO::OnCatcherClick(const std::string &name, bool) {
    // Read before any branch. Only the key catcher uses it.
    const bool keySet = Flag(L"isKeySet");
    // A drawer flips between open and closed, with its sound.
    const auto toggle = [](const wchar_t *flag) {
        const bool open = Flag(flag);
        PlaySfx(open ? "CH1-Jewelry-Workshop/close_wood_drawer_3" : "CH1-Jewelry-Workshop/open_wood_drawer_3");
        SetSceneBool(flag, !open);
    };
    // The key turns only after it has been dropped in the lock. Turning it sets isKeyClick, and
    // UpdateCasket then opens the casket.
    if (name == "CATCHER_KEY") {
        if (keySet) {
            PlaySfx("CH1-Jewelry-Workshop/turn_small_key_open_box");
            Raise(L"isKeyClick");
            UpdateCasket(0);
        } else {
            Remark(L"BB_CH1_JEWELRY_WORKSHOP_HO_USE_KEY");
            PlaySfx("CH1-Jewelry-Workshop/closed_box");
        }
    } else if (name == "CATCHER_BOX") {
        Remark(L"BB_CH1_JEWELRY_WORKSHOP_HO_USE_GEMS");
    } else if (name == "CATCHER_HAMMER") {
        Remark(L"BB_CH1_JEWELRY_WORKSHOP_HO_USE_HAMMER");
        PlaySfx("CH1-Jewelry-Workshop/click_glass");
    } else if (name == "CATCHER_FIRST" || name == "CATCHER_SECOND") {
        toggle(name == "CATCHER_FIRST" ? L"isFirst" : L"isSecond");
        UpdateDrawers();
    } else if (name == "CATCHER_THIRD") {
        toggle(L"isThird");
        UpdateDrawers();
        Raise(L"isEagleFall");
        if (!Flag(L"isDrawlerPatch")) {
            PlaySfx("CH1-Jewelry-Workshop/eagle_fall");
            PlayVao("EagleFall", 0);
            SetMouseLayer(1);
            HideObject(kEagle, 0, 0);
            Raise(L"isDrawlerPatch");
        }
    }
}

// Both scene animations fade out over 0.25 s. The mouse layer is reset, and the step each
// animation stood for is committed.
void CH1_Jewelry_WorkshopHO::OnVaoAnimationEnd(VertexAnimObj *anim) {
    const std::string name = GetObjectName(anim);
    if (name != "BreakGlass" && name != "EagleFall")
        return;
    anim->FadeTo(0, 0.25f, kInterpolateLinear);
    SetMouseLayer(0);
    if (name == "BreakGlass") {
        Raise(L"isHammerUsed");
        UpdateCasket(0);
    } else {
        // The eagle is taken out of its container only after it has landed, so it cannot be found
        // while it is falling.
        SetInContainer(kEagle, false);
        UpdateDrawers();
    }
}

// Marker -210 is added when BreakGlass starts in OnInteractiveDropped. At that frame the glass
// picture is hidden and the glass particles start.
void CH1_Jewelry_WorkshopHO::OnVaoMarkerOn(VertexAnimObj *anim, VertexAnimObj::Marker *, int id, int) {
    if (GetObjectName(anim) != "BreakGlass" || id != -210)
        return;
    HideObject(kGlass, 0, 0);
    if (EmitterParticleEffect_ext *glass = GetParticles("GLASS"))
        glass->Start();
}

void CH1_Jewelry_WorkshopHO::OnInteractiveDropped(DreamInteractiveObj *item) {
    // A gem in the box; the second one wakes its magic.
    const auto gem = [this, item](const wchar_t *flag, const wchar_t *other) {
        PlaySfx("CH1-Jewelry-Workshop/insert_jewel_03");
        item->Hide(0);
        Raise(flag);
        if (Flag(other))
            PlaySfx("CH1-Jewelry-Workshop/magic_aura");
        UpdateGemBox(0.3f);
    };
    // The key is hidden along with the hammer while the glass breaks. UpdateCasket shows it again
    // once the animation end raises isHammerUsed. The marker is added after PlayVao has started
    // the animation.
    if (item == hammerItem) {
        PlaySfx("CH1-Jewelry-Workshop/break_glass");
        Tutorial::Complete(kUseStep);
        hammerItem->Hide(0);
        keyItem->Hide(0);
        PlayVao("BreakGlass", 0);
        if (VertexAnimObj *vao = GetVertexAnim("BreakGlass"))
            vao->AddMarker(-210);
        SetMouseLayer(1);
    } else if (item == amethystItem) {
        gem(L"isAmethystUsed", L"isEmeraldUsed");
    } else if (item == emeraldItem) {
        gem(L"isEmeraldUsed", L"isAmethystUsed");
    } else if (item == keyItem) {
        PlaySfx("CH1-Jewelry-Workshop/key_small_insert");
        keyItem->Hide(0);
        Raise(L"isKeySet");
        UpdateCasket(0);
    }
}

void CH1_Jewelry_WorkshopHO::OnInteractiveReturned(DreamInteractiveObj *item) {
    // Above the tutorial's cover while a step shows it.
    if (Tutorial::IsActive())
        item->SetLayer(0);
}

// The casket passes through three stages in order: the glass is broken, then the key is set, then
// the key is turned. Each stage is shown only when its flag is raised.
void CH1_Jewelry_WorkshopHO::UpdateCasket(float fadeTime) {
    const bool hammerUsed = Flag(L"isHammerUsed"), keySet = Flag(L"isKeySet");
    if (!hammerUsed) {
        // The key lies behind the glass.
        keyItem->SetMouseEnabled(false);
    } else {
        // The key is shown only while it is still waiting to be used.
        if (!keySet)
            keyItem->Show(0);
        hammerItem->Hide(fadeTime);
        DisableCatcher("CATCHER_HAMMER");
        HideObject(kGlass, 0, 0);
    }
    if (keySet) {
        keyItem->Hide(1.0f);
        ShowObject(kKeyClosePatch, 0, 0);
    }
    // The earrings stay hidden until the key has been turned, and nothing further is drawn.
    if (!Flag(L"isKeyClick")) {
        HideObject(kEarrings, 0, 0);
        return;
    }
    SetInContainer(kEarrings, false);
    HideObject(kKeyClosePatch, 0, 0);
    ShowObject(kKeyOpenPatch, 0, 0);
    // The first opening is animated: the casket picture fades in and the open-key picture fades
    // out at 0.8 s, and the earrings fade in at 0.9 s. Clicks on the earrings are enabled by the
    // timer at 1 s. Later calls set the end state directly.
    if (!Flag(L"isCasketPatch")) {
        const auto fade = [this](const std::string &name, float delay, unsigned char alpha) {
            if (BaseGameObj *obj = FindObject(name))
                obj->FadeToDelayed(delay, alpha, 0.25f, kInterpolateLinear);
        };
        fade(kCasketPatch, 0.8f, 255);
        fade(kKeyOpenPatch, 0.8f, 0);
        fade(kEarrings, 0.9f, 255);
        SetTimer(kEarringsTimer, 1.0f);
        Raise(L"isCasketPatch");
    } else {
        HideObject(kKeyOpenPatch, 0, 0);
        ShowObject(kCasketPatch, 0, 0);
        ShowObject(kEarrings, 0, 0);
        SetObjectMouse(this, kEarrings, true);
    }
    // Once the key has turned, the key catcher is disabled.
    DisableCatcher("CATCHER_KEY");
}

// Each placed gem hides its drag item and shows its picture in the box, with a 0.3 s fade after a
// drop and none on Init. Only with both gems is the box catcher disabled and ring1 released.
void CH1_Jewelry_WorkshopHO::UpdateGemBox(float fadeTime) {
    const bool amethyst = Flag(L"isAmethystUsed"), emerald = Flag(L"isEmeraldUsed");
    if (!amethyst) {
        HideObject("CH1-Jewelry-WorkshopHO_amethyst_f", 0, 0);
    } else {
        amethystItem->Hide(fadeTime);
        ShowObject("CH1-Jewelry-WorkshopHO_amethyst_f", 0, 0);
    }
    if (!emerald) {
        HideObject("CH1-Jewelry-WorkshopHO_emerald_f", 0, 0);
        return;
    }
    emeraldItem->Hide(fadeTime);
    ShowObject("CH1-Jewelry-WorkshopHO_emerald_f", 0, 0);
    if (!amethyst)
        return;
    DisableCatcher("CATCHER_BOX");
    SetInContainer(kRing1, false);
    // The light is shown only once. Its timer fades it out after 2 s.
    if (!Flag(L"isLightPatch")) {
        HideObject("CH1-Jewelry-WorkshopHO_stash-patch_f", 0.5f, 0);
        ShowObject(kLightPatch, 0.5f, 0);
        SetTimer(kLightTimer, 2.0f);
        Raise(L"isLightPatch");
    } else {
        HideObject("CH1-Jewelry-WorkshopHO_stash-patch_f", 0, 0);
    }
}

// The horseshoe stays inside its container while the first drawer is closed. Once taken, it is not
// shown again.
void CH1_Jewelry_WorkshopHO::UpdateDrawers() {
    if (!Flag(L"isFirst")) {
        HideObject("CH1-Jewelry-WorkshopHO_box1_f", 0, 0);
        HideObject(kHorseshoe, 0, 0);
        SetInContainer(kHorseshoe, true);
    } else {
        ShowObject("CH1-Jewelry-WorkshopHO_box1_f", 0, 0);
        if (!Flag(L"isHorseshoeTaken"))
            ShowObject(kHorseshoe, 0, 0);
        SetInContainer(kHorseshoe, false);
    }
    // The second and third drawers only swap their open pictures.
    for (const auto &[flag, picture] : {std::pair{L"isSecond", "CH1-Jewelry-WorkshopHO_box_f"},
                                        std::pair{L"isThird", "CH1-Jewelry-WorkshopHO_box2_f"}}) {
        if (Flag(flag))
            ShowObject(picture, 0, 0);
        else
            HideObject(picture, 0, 0);
    }
    // The eagle appears only after it has fallen, and only until it is taken.
    if (!Flag(L"isEagleFall"))
        HideObject(kEagle, 0, 0);
    else if (!Flag(L"isEagleTaken"))
        ShowObject(kEagle, 0, 0);
}

// The find step keeps being offered until an object is found. The use step follows only once
// OnTutorialStepDone has disabled the find step.
void CH1_Jewelry_WorkshopHO::AdvanceTutorial() {
    if (!IsTutorialEnabled())
        return;
    if (!Tutorial::IsStepDisabled(kFindStep) && !Flag(L"isObjectTaked"))
        Tutorial::Trigger(kFindStep, "");
    else if (!Tutorial::IsStepDisabled(kUseStep) && Tutorial::IsStepDisabled(kFindStep))
        Tutorial::Trigger(kUseStep, "");
}

}  // namespace Vesk
