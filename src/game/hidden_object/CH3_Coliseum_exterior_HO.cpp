/*
 * Runs the Coliseum scene's two tool steps and four shadow swaps from saved flags. The cookie
 * dropped on the rat sets its flag, fades the gem in and moves it toward kGemX, kGemY; a 0.2 s
 * kRatTimer later, RefreshRat swaps the rat to eating and mouse layer 0 returns. The glass on the
 * flower plays the glass animation and then the flower opening, whose -210 marker shows the opener
 * and hangs it on that animation; the opening's end sets layer 0 and calls RefreshFlower. Found
 * objects set their taken flags, and four of them hide their painted shadows.
 */
#include "game/hidden_object/CH3_Coliseum_exterior_HO.h"

#include "core/Interpolate.h"
#include "game/guidance/HoMsg.h"
#include "game/scene_bases/HidenObj.h"
#include "game/scene_bases/HidenSceneHelpers.h"
#include "game/scenes/DreamInteractiveObjExt.h"
#include "media/SoundEffects.h"
#include "objects/EmitterParticleEffect_ext.h"
#include "objects/VertexAnimObj.h"

namespace Vesk {

namespace {

const std::string kOpener = "inv_CH3-SECRET-BOX-OPENER_o";
const std::string kGem = "CH3-Coliseum-exterior-HO_gem_o";
const std::string kBallerina = "CH3-Coliseum-exterior-HO_ballerina_o";
const std::string kEgg = "CH3-Coliseum-exterior-HO_egg_o";
const std::string kShoe = "CH3-Coliseum-exterior-HO_shoe-2_1";
const std::string kSlingshot = "CH3-Coliseum-exterior-HO_slingshot_o";

// Where the fed rat lets the gem go.
constexpr float kGemX = 1051, kGemY = 170;

}  // namespace

bool CH3_Coliseum_exterior_HO::GetPm_isRatSet() { return GetPmFlag("Pm_isRatSet"); }
void CH3_Coliseum_exterior_HO::SetPm_isRatSet() { SetPmFlag("Pm_isRatSet"); }
bool CH3_Coliseum_exterior_HO::GetPm_isFlowerSet() { return GetPmFlag("Pm_isFlowerSet"); }
void CH3_Coliseum_exterior_HO::SetPm_isFlowerSet() { SetPmFlag("Pm_isFlowerSet"); }
bool CH3_Coliseum_exterior_HO::GetPm_isRatTaken() { return GetPmFlag("Pm_isRatTaken"); }
void CH3_Coliseum_exterior_HO::SetPm_isRatTaken() { SetPmFlag("Pm_isRatTaken"); }
bool CH3_Coliseum_exterior_HO::GetPm_isFlowerTaken() { return GetPmFlag("Pm_isFlowerTaken"); }
void CH3_Coliseum_exterior_HO::SetPm_isFlowerTaken() { SetPmFlag("Pm_isFlowerTaken"); }
bool CH3_Coliseum_exterior_HO::GetPm_isBalerineTaken() { return GetPmFlag("Pm_isBalerineTaken"); }
void CH3_Coliseum_exterior_HO::SetPm_isBalerineTaken() { SetPmFlag("Pm_isBalerineTaken"); }
bool CH3_Coliseum_exterior_HO::GetPm_isEggTaken() { return GetPmFlag("Pm_isEggTaken"); }
void CH3_Coliseum_exterior_HO::SetPm_isEggTaken() { SetPmFlag("Pm_isEggTaken"); }
bool CH3_Coliseum_exterior_HO::GetPm_isShoeTaken() { return GetPmFlag("Pm_isShoeTaken"); }
void CH3_Coliseum_exterior_HO::SetPm_isShoeTaken() { SetPmFlag("Pm_isShoeTaken"); }
bool CH3_Coliseum_exterior_HO::GetPm_isSlingshotTaken() { return GetPmFlag("Pm_isSlingshotTaken"); }
void CH3_Coliseum_exterior_HO::SetPm_isSlingshotTaken() { SetPmFlag("Pm_isSlingshotTaken"); }

CH3_Coliseum_exterior_HO::CH3_Coliseum_exterior_HO(EngineAppBase *app, const std::string &backScene)
    : HidenSceneBase(app, backScene) {}

void CH3_Coliseum_exterior_HO::Init() {
    HidenSceneBase::Init();
    PlayAmbience(L"Res/Sounds/ambients/town_ambience.ogg", true);
    glassOfWater = MakeDragItem(this, "CH3-ColoseumExterior-HO_glass-of-water_a", "CATCHER_FLOWER", this,
                                "CH3-ColoseumExterior-HO_shadow_s");
    cookie = MakeDragItem(this, "CH3-Coliseum-exterior-HO_cookie_a", "CATCHER_RAT", this,
                          "CH3-Coliseum-exterior-HO_cookie-shadow_s");
    // OnVaoMarkerOn hangs the opener on this -220 marker of the idle flower once the flower is
    // open.
    if (VertexAnimObj *idle = GetVertexAnim("ColExHiddenFlowerIdle_vao"))
        idle->AddMarker(-220);
    // All three refreshes use no fade, so the scene opens as the flags left it.
    RefreshRat(0);
    RefreshFlower(0);
    RefreshShadows(0);
    LoopSfx("CH3-Coliseum-exterior/rat_loop", 1.1f);
}

void CH3_Coliseum_exterior_HO::OnTimer(int id) {
    HidenSceneBase::OnTimer(id);
    // Other timer ids are left to the base class.
    if (id != kRatTimer)
        return;
    RefreshRat(0);
    SetMouseLayer(0);
}

void CH3_Coliseum_exterior_HO::RefreshRat(float f) {
    // Rat not fed: the placed cookie and the eating rat are hidden, the idle rat is shown and the
    // gem is not clickable.
    if (!GetPm_isRatSet()) {
        HideObject("CH3-Coliseum-exterior-HO_cookie_f", f, 0);
        HideObject("ColExHiddenRatEat_vao", f, 0);
        ShowObject("ColExHiddenRatIdle_vao", f, 0);
        SetObjectMouse(this, kGem, false);
        return;
    }
    ShowObject("CH3-Coliseum-exterior-HO_cookie_f", f, 0);
    // The gem is set straight to its end point here, so on reload it lies there without the move
    // played in OnInteractiveDropped.
    if (BaseGameObj *gem = FindObject(kGem))
        gem->SetPos(kGemX, kGemY);
    if (EmitterParticleEffect_ext *crumbs = GetParticles("ColExHiddenCookieParticles_ptc"))
        crumbs->Start();
    DisableCatcher("CATCHER_RAT");
    cookie->Hide(0);
    HideObject("ColExHiddenRatIdle_vao", f, 0);
    ShowObject("ColExHiddenRatEat_vao", f, 0);
    SetInContainer(kGem, false);
    // A taken gem is not shown again.
    if (!GetPm_isRatTaken())
        ShowObject(kGem, f, 0);
}

void CH3_Coliseum_exterior_HO::RefreshFlower(float f) {
    if (!GetPm_isFlowerSet()) {
        HideObject(kOpener, f, 0);
        HideObject("ColExHiddenFlowerIdle_vao", f, 0);
        ShowObject("ColExHiddenFlowerClosed_vao", f, 0);
        return;
    }
    DisableCatcher("CATCHER_FLOWER");
    glassOfWater->Hide(0);
    ShowObject("ColExHiddenFlowerIdle_vao", f, 0);
    HideObject("ColExHiddenFlowerClosed_vao", f, 0);
    SetInContainer(kOpener, false);
    if (!GetPm_isFlowerTaken())
        ShowObject(kOpener, f, 0);
}

void CH3_Coliseum_exterior_HO::RefreshShadows(float f) {
    // Each taken flag hides its shadow. Shadows of untaken objects are left as they are, so this
    // call only ever hides.
    const std::pair<bool (*)(), const char *> shadows[] = {
        {&GetPm_isBalerineTaken, "CH3-Coliseum-exterior-HO_ballerin-shadow-MUL_f"},
        {&GetPm_isEggTaken, "CH3-Coliseum-exterior-HO_egg-shadow_f"},
        {&GetPm_isShoeTaken, "CH3-Coliseum-exterior-HO_shoe-shadow_f"},
        {&GetPm_isSlingshotTaken, "CH3-Coliseum-exterior-HO_slingshot-shadow_f"},
    };
    for (const auto &[taken, shadow] : shadows)
        if (taken())
            HideObject(shadow, f, 0);
}

void CH3_Coliseum_exterior_HO::OnObjectFound(HidenObj *object) {
    const std::string name = GetObjectName(object);
    if (name == kOpener) {
        SetPm_isFlowerTaken();
        RefreshFlower(0);
    } else if (name == kGem) {
        SetPm_isRatTaken();
        RefreshRat(0);
    } else if (name == kBallerina || name == kEgg || name == kShoe || name == kSlingshot) {
        if (name == kBallerina)
            SetPm_isBalerineTaken();
        else if (name == kEgg)
            SetPm_isEggTaken();
        else if (name == kShoe)
            SetPm_isShoeTaken();
        else
            SetPm_isSlingshotTaken();
        RefreshShadows(0);
    }
}

bool CH3_Coliseum_exterior_HO::GetHintTarget(bool &hasTarget, FPoint &target) {
    const bool result = HidenSceneBase::GetHintTarget(hasTarget, target);
    // The base result is returned as it is. While the glass or the cookie is unused, target may be
    // replaced from the two fixed points given for it.
    RedirectHint(this,
                 {{kOpener, !GetPm_isFlowerSet(), FPoint(614, 203), FPoint(989, 505)},
                  {kGem, !GetPm_isRatSet(), FPoint(240, 440), FPoint(1087, 89)}},
                 target);
    return result;
}

void CH3_Coliseum_exterior_HO::OnCatcherClick(const std::string &name, bool) {
    if (name == "CATCHER_RAT") {
        PlaySfx("CH3-Coliseum-exterior/click_rat");
        HoMsg::ShowRemark(L"CH3_Coliseum_exterior_HO_SET_COOKIE_ON_RAT", 0);
    } else if (name == "CATCHER_FLOWER") {
        HoMsg::ShowRemark(L"CH3_Coliseum_exterior_HO_SET_GLASS_ON_FLOWER", 0);
    }
}

void CH3_Coliseum_exterior_HO::OnInteractiveDropped(DreamInteractiveObj *item) {
    if (item == cookie) {
        PlaySfx("CH3-Coliseum-exterior/feed_rat");
        cookie->Hide(0);
        SetPm_isRatSet();
        // The gem fades to full opacity over 0.25 s while moving at speed 3 toward the point that
        // RefreshRat later sets directly.
        if (BaseGameObj *gem = FindObject(kGem)) {
            gem->FadeTo(255, 0.25f, kInterpolateLinear);
            gem->MoveWithSpeed(3, true, kGemX, kGemY);
        }
        // RefreshRat and mouse layer 0 wait for kRatTimer, 0.2 s from now.
        SetTimer(kRatTimer, 0.2f);
        SetMouseLayer(1);
    } else if (item == glassOfWater) {
        PlaySfx("CH3-Coliseum-exterior/pour_water_flower");
        glassOfWater->Hide(0);
        // Marker -210 is added only when the animation plays, so that OnVaoMarkerOn can start the
        // drops.
        const bool played = PlayVao("ColExHiddenGlassWork_vao", 0) >= 0;
        if (played)
            GetVertexAnim("ColExHiddenGlassWork_vao")->AddMarker(-210);
        // The flag is set before the fallback below, because RefreshFlower at the end of that
        // chain reads it.
        SetPm_isFlowerSet();
        SetMouseLayer(1);
        // The animation did not start, so the chain of ends runs at once; input and the open
        // flower still come back.
        if (!played)
            OnAnimationDone("ColExHiddenGlassWork_vao");
    }
}

void CH3_Coliseum_exterior_HO::OnVaoMarkerOn(VertexAnimObj *anim, VertexAnimObj::Marker *marker, int id, int) {
    const std::string name = GetObjectName(anim);
    // From the idle flower to the opening one: an object takes one parent at a time.
    const auto attachOpener = [this, marker] {
        if (BaseGameObj *opener = FindObject(kOpener)) {
            // The opener may already hang on the idle flower's marker, so it is freed before the
            // new attach.
            opener->Detach();
            opener->AttachTo(marker, true, false, false, true, 0, 0);
        }
    };
    if (name == "ColExHiddenFlowerIdle_vao" && id == -220) {
        attachOpener();
    } else if (name == "ColExHiddenFlowerOpen_vao" && id == -210) {
        // The opener first appears on the opening flower's marker and follows that marker from
        // then on.
        ShowObject(kOpener, 0, 0);
        attachOpener();
    } else if (name == "ColExHiddenGlassWork_vao" && id == -210) {
        if (EmitterParticleEffect_ext *drops = GetParticles("ColExHiddenGlassWork_ptc"))
            drops->Start();
    }
}

void CH3_Coliseum_exterior_HO::OnVaoAnimationEnd(VertexAnimObj *anim) { OnAnimationDone(GetObjectName(anim)); }

void CH3_Coliseum_exterior_HO::OnAnimationDone(const std::string &name) {
    if (name == "ColExHiddenGlassWork_vao") {
        // Glass done: the opening flower plays next with its -210 marker for the opener, and the
        // closed flower is hidden at once.
        const bool played = PlayVao("ColExHiddenFlowerOpen_vao", 0) >= 0;
        if (played)
            GetVertexAnim("ColExHiddenFlowerOpen_vao")->AddMarker(-210);
        HideObject("ColExHiddenFlowerClosed_vao", 0, 0);
        // The flower animation did not start, so its end runs at once and finishes the chain.
        if (!played)
            OnAnimationDone("ColExHiddenFlowerOpen_vao");
    } else if (name == "ColExHiddenFlowerOpen_vao") {
        // The opening animation vanishes at once with zero duration. RefreshFlower then shows the
        // idle flower in its place, and that flower's -220 marker takes the opener.
        if (VertexAnimObj *open = GetVertexAnim(name))
            open->FadeTo(0, 0, kInterpolateLinear);
        SetMouseLayer(0);
        RefreshFlower(0);
    }
}

}  // namespace Vesk
