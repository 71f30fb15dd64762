/*
 * Runs a hidden-object scene where dropped drag items unlock findable objects: two wheels dropped
 * on one catcher make the car findable, and a ribbon dropped on another reveals the bag of coins.
 * Progress lives in scene booleans behind the static Pm accessors, so the Update methods can
 * rebuild the whole look from the flags alone. They run at Init with no fade, and after each drop
 * or find with a short fade. The drop, catcher-click and find handlers set a flag and then call
 * the matching Update, and the hint override sends hints for locked objects to the missing tool.
 */
#include "game/hidden_object/CH1_Via_del_Corso_Manhole_HO.h"

#include "core/Interpolate.h"
#include "core/Strings.h"
#include "game/guidance/HoMsg.h"
#include "game/inventory/InventoryItems.h"
#include "game/scene_bases/HidenObj.h"
#include "game/scene_bases/HidenSceneHelpers.h"
#include "game/scenes/DreamInteractiveObjExt.h"
#include "media/SoundEffects.h"
#include "player/GameState.h"

namespace Vesk {

namespace {

// Names compared against GetObjectName in OnObjectFound and the hint override; the tusk is matched
// by an inventory-style name rather than by the scene prefix.
const std::string kCar = "CH1-Via-del-Corso-Manhole-HO_car_o";
const std::string kBag = "CH1-Via-del-Corso-Manhole-HO_bag-of-coins_o";
const std::string kKettle = "CH1-Via-del-Corso-Manhole-HO_kettle_o";
const std::string kFeather = "CH1-Via-del-Corso-Manhole-HO_feather_o";
const std::string kCrown = "CH1-Via-del-Corso-Manhole-HO_crown_o";
const std::string kTusk = "inv_CH1-TUSK_o";

// An unset key reads false, which is why every flag starts false; SetPm only ever writes true, so
// within this file a flag that has been set never goes back.
bool GetPm(const char *key) { return GetSceneBool(WidenString(FormatString("%s", key)), false); }
void SetPm(const char *key) { SetSceneBool(WidenString(FormatString("%s", key)), true); }

}  // namespace

// One static getter and setter pair per flag; they need no instance and share state only through
// the scene booleans.
bool CH1_Via_del_Corso_Manhole_HO::GetPm_isRibbonSet() { return GetPm("Pm_isRibbonSet"); }
void CH1_Via_del_Corso_Manhole_HO::SetPm_isRibbonSet() { SetPm("Pm_isRibbonSet"); }
bool CH1_Via_del_Corso_Manhole_HO::GetPm_isWheel1Set() { return GetPm("Pm_isWheel1Set"); }
void CH1_Via_del_Corso_Manhole_HO::SetPm_isWheel1Set() { SetPm("Pm_isWheel1Set"); }
bool CH1_Via_del_Corso_Manhole_HO::GetPm_isWheel2Set() { return GetPm("Pm_isWheel2Set"); }
void CH1_Via_del_Corso_Manhole_HO::SetPm_isWheel2Set() { SetPm("Pm_isWheel2Set"); }
bool CH1_Via_del_Corso_Manhole_HO::GetPm_isBagTaken() { return GetPm("Pm_isBagTaken"); }
void CH1_Via_del_Corso_Manhole_HO::SetPm_isBagTaken() { SetPm("Pm_isBagTaken"); }
bool CH1_Via_del_Corso_Manhole_HO::GetPm_isCarTaken() { return GetPm("Pm_isCarTaken"); }
void CH1_Via_del_Corso_Manhole_HO::SetPm_isCarTaken() { SetPm("Pm_isCarTaken"); }
bool CH1_Via_del_Corso_Manhole_HO::GetPm_isKettleTaken() { return GetPm("Pm_isKettleTaken"); }
void CH1_Via_del_Corso_Manhole_HO::SetPm_isKettleTaken() { SetPm("Pm_isKettleTaken"); }
bool CH1_Via_del_Corso_Manhole_HO::GetPm_isFeatherTaken() { return GetPm("Pm_isFeatherTaken"); }
void CH1_Via_del_Corso_Manhole_HO::SetPm_isFeatherTaken() { SetPm("Pm_isFeatherTaken"); }
bool CH1_Via_del_Corso_Manhole_HO::GetPm_isCrownTaken() { return GetPm("Pm_isCrownTaken"); }
void CH1_Via_del_Corso_Manhole_HO::SetPm_isCrownTaken() { SetPm("Pm_isCrownTaken"); }

CH1_Via_del_Corso_Manhole_HO::CH1_Via_del_Corso_Manhole_HO(EngineAppBase *app, const std::string &backScene)
    : HidenSceneBase(app, backScene) {}

// The drag items must exist before the Update calls, because UpdateCar and UpdateBag call Hide on
// them once their flags are set; both wheels share CATCHER_WHEEL, so either can go in first.
void CH1_Via_del_Corso_Manhole_HO::Init() {
    HidenSceneBase::Init();
    wheel1Item = MakeDragItem(this, "CH1-Via-del-Corso-Manhole-HO_wheel1_a", "CATCHER_WHEEL", this);
    wheel2Item = MakeDragItem(this, "CH1-Via-del-Corso-Manhole-HO_wheel2_a", "CATCHER_WHEEL", this);
    ribbonItem = MakeDragItem(this, "CH1-Via-del-Corso-Manhole-HO_ribbon_a", "CATCHER_RIBBON", this);
    LoopSfx("CH1-Corsa-Street/kitten_loop", 3.0f);
    PlayAmbience(L"Res/Sounds/ambients/town_ambience.ogg", true);
    // Zero fade, so a revisit opens directly in its saved state.
    UpdateShadows(0);
    UpdateBag(0);
    UpdateCar(0);
}

// Works in three stages: each wheel's picture follows its own flag; while either wheel is missing,
// the car stays hidden and unclickable; with both wheels in, the car leaves its container and is
// clickable until taken, after which the wheel and car-body pictures are hidden too.
void CH1_Via_del_Corso_Manhole_HO::UpdateCar(float fadeTime) {
    struct Wheel {
        bool set;
        DreamInteractiveObjExt *item;
        const char *picture;
    };
    const Wheel wheels[] = {{GetPm_isWheel1Set(), wheel1Item, "CH1-Via-del-Corso-Manhole-HO_1wheel1_f"},
                            {GetPm_isWheel2Set(), wheel2Item, "CH1-Via-del-Corso-Manhole-HO_2wheel2_f"}};
    for (const Wheel &wheel : wheels) {
        if (!wheel.set) {
            HideObject(wheel.picture, fadeTime, 0);
            continue;
        }
        wheel.item->Hide(0);
        ShowObject(wheel.picture, fadeTime, 0);
    }
    // Example: wheel 1 is set and wheel 2 is not, so wheel 1's picture shows and its drag item
    // hides, while this branch keeps the car hidden.
    if (!wheels[0].set || !wheels[1].set) {
        HideObject(kCar, fadeTime, 0);
        SetObjectMouse(this, kCar, false);
        return;
    }
    // Both wheels are in, so the wheel catcher stops taking drops and the car is taken out of its
    // container so it can be found.
    DisableCatcher("CATCHER_WHEEL");
    SetInContainer(kCar, false);
    if (!GetPm_isCarTaken()) {
        ShowObject(kCar, fadeTime, 0);
        SetObjectMouse(this, kCar, true);
        return;
    }
    // Once the car is taken, the separate wheel pictures and the two car-none-wheel pictures are
    // hidden as well.
    for (const Wheel &wheel : wheels)
        HideObject(wheel.picture, fadeTime, 0);
    for (const std::string &name : {kCar, std::string("CH1-Via-del-Corso-Manhole-HO_car-none-wheel_f"),
                                    std::string("CH1-Via-del-Corso-Manhole-HO_car-none-wheel_s")})
        HideObject(name, fadeTime, 0);
}

// Until the ribbon is set, the bag stays hidden. After that, the catcher is disabled, the ribbon
// item and the coin cloth are hidden, and the bag is clickable until taken; then the bag and its
// _s picture are hidden.
void CH1_Via_del_Corso_Manhole_HO::UpdateBag(float fadeTime) {
    if (!GetPm_isRibbonSet()) {
        HideObject(kBag, fadeTime, 0);
        return;
    }
    DisableCatcher("CATCHER_RIBBON");
    ribbonItem->Hide(0);
    HideObject("CH1-Via-del-Corso-Manhole-HO_cloth-with-coins_f", fadeTime, 0);
    if (!GetPm_isBagTaken()) {
        ShowObject(kBag, fadeTime, 0);
        SetObjectMouse(this, kBag, true);
    } else {
        HideObject(kBag, fadeTime, 0);
        HideObject("CH1-Via-del-Corso-Manhole-HO_bag-of-coins_s", fadeTime, 0);
        SetObjectMouse(this, kBag, false);
    }
}

// This method only hides: a taken object's _s picture fades out and the others are left as they
// are, so repeating the call changes nothing further.
void CH1_Via_del_Corso_Manhole_HO::UpdateShadows(float fadeTime) {
    const std::pair<bool (*)(), const char *> shadows[] = {
        {&GetPm_isKettleTaken, "CH1-Via-del-Corso-Manhole-HO_kettle_s"},
        {&GetPm_isFeatherTaken, "CH1-Via-del-Corso-Manhole-HO_feather_s"},
        {&GetPm_isCrownTaken, "CH1-Via-del-Corso-Manhole-HO_crown_s"},
    };
    for (const auto &[taken, shadow] : shadows)
        if (taken())
            HideObject(shadow, fadeTime, 0);
}

// Handles only the three drag items and ignores any other dropped item; the 0.3 s fade shows the
// change, unlike the instant rebuild at Init.
void CH1_Via_del_Corso_Manhole_HO::OnInteractiveDropped(DreamInteractiveObj *item) {
    if (item == ribbonItem) {
        item->Hide(0);
        SetPm_isRibbonSet();
        UpdateBag(0.3f);
        PlaySfx("CH1-Corsa-Street/collect_coins");
    } else if (item == wheel1Item || item == wheel2Item) {
        item->Hide(0);
        if (item == wheel1Item)
            SetPm_isWheel1Set();
        else
            SetPm_isWheel2Set();
        UpdateCar(0.3f);
        PlaySfx("CH1-Corsa-Street/insert_car_detail");
    }
}

// The ok argument is ignored. A wheel-catcher click names the first missing wheel, and with both
// wheels set no remark is shown.
void CH1_Via_del_Corso_Manhole_HO::OnCatcherClick(const std::string &name, bool) {
    if (name == "CATCHER_WHEEL") {
        if (!GetPm_isWheel1Set())
            HoMsg::ShowRemark(L"CH1_VIA_DEL_CORSO_MANHOLE_HO_SET_WHEEL1", 0);
        else if (!GetPm_isWheel2Set())
            HoMsg::ShowRemark(L"CH1_VIA_DEL_CORSO_MANHOLE_HO_SET_WHEEL2", 0);
    } else if (name == "CATCHER_RIBBON") {
        HoMsg::ShowRemark(L"CH1_VIA_DEL_CORSO_MANHOLE_HO_SET_RIBBON", 0);
    }
}

// Each find sets its flag and rebuilds with no fade; finding the tusk counts one part of CH1-TUSK
// instead of setting a scene flag.
void CH1_Via_del_Corso_Manhole_HO::OnObjectFound(HidenObj *object) {
    const std::string name = GetObjectName(object);
    if (name == kBag) {
        SetPm_isBagTaken();
        UpdateBag(0);
    } else if (name == kCar) {
        SetPm_isCarTaken();
        UpdateCar(0);
    } else if (name == kKettle || name == kFeather || name == kCrown) {
        if (name == kKettle)
            SetPm_isKettleTaken();
        else if (name == kFeather)
            SetPm_isFeatherTaken();
        else
            SetPm_isCrownTaken();
        UpdateShadows(0);
    } else if (name == kTusk) {
        CountItemPartTaken(L"CH1-TUSK");
    }
}

// Only the named animation is handled: it fades out over 0.25 s, mouse layer 0 is restored and the
// shadows are refreshed.
void CH1_Via_del_Corso_Manhole_HO::OnVaoAnimationEnd(VertexAnimObj *anim) {
    if (GetObjectName(anim) != "someVaoId")
        return;
    anim->FadeTo(0, 0.25f, kInterpolateLinear);
    SetMouseLayer(0);
    UpdateShadows(0);
}

// The base's hint and return value are kept and only the point changes. Checks run in order, so
// with neither wheel set the hint points at wheel 2 first. Example: the car is hinted and wheel 2
// is missing, so FlyHintTo(657, 385) is called and target becomes (983, 591).
bool CH1_Via_del_Corso_Manhole_HO::GetHintTarget(bool &hasTarget, FPoint &target) {
    const bool result = HidenSceneBase::GetHintTarget(hasTarget, target);
    const std::string hinted = GetHintObjectName();
    // Point at the missing tool, then fly on to where it goes.
    const auto redirect = [this, &target](FPoint tool, FPoint place) {
        FlyHintTo(place.mX, place.mY);
        target = tool;
    };
    if (hinted == kCar && !GetPm_isWheel2Set())
        redirect(FPoint(983, 591), FPoint(657, 385));
    else if (hinted == kCar && !GetPm_isWheel1Set())
        redirect(FPoint(1006, 91), FPoint(728, 337));
    else if (hinted == kBag && !GetPm_isRibbonSet())
        redirect(FPoint(381, 43), FPoint(655, 548));
    return result;
}

}  // namespace Vesk
