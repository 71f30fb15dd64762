/*
 * Runs the guards room, with the table's puzzle handled in its own set of methods. A catcher click
 * leads to a Use step, which hides the held item, sets mouse layer 1 and plays a close-up
 * animation. That step ends in an On handler, which gives input back, sets a scene flag and a
 * task, and calls the matching Update method. Animation ends arrive through OnVaoAnimationEnd, the
 * splash's markers through OnVaoMarkerOn and the lion symbol's steps through timers. The Update
 * methods rebuild each area from the scene flags and touch a close-up only while OpenCloseUpNamed
 * returns it, so Init and every close-up opening call them with no fade.
 */
#include "game/content/chapter2/CH2_GuardsRoom.h"

#include <algorithm>

#include "core/Interpolate.h"
#include "game/content/chapter2/CH2_Frame.h"
#include "game/guidance/HintObjSystem.h"
#include "game/guidance/HoMsg.h"
#include "game/inventory/InventoryItems.h"
#include "game/inventory/InventoryPanel.h"
#include "game/scenes/CloseUpLoaderBase.h"
#include "game/scenes/MotionCatcher.h"
#include "media/SoundEffects.h"
#include "objects/EmitterParticleEffect_ext.h"
#include "player/GameState.h"

namespace Vesk {

namespace {

// Close-ups.
const char kStandCU[] = "CH2-GuardsRoom-ArmsStandCU";
const char kBoxCU[] = "CH2-GuardsRoom-BoxCU";
const char kFireplaceCU[] = "CH2-GuardsRoom-FireplaceCU";
const char kTableCU[] = "CH2-GuardsRoom-TableCU";

// Items.
const wchar_t kNothing[] = L"NOTHING";
const wchar_t kSword[] = L"CH2-SWORD-IN-SHEATH";
const wchar_t kLion[] = L"CH2-LION-SYMBOL";
const wchar_t kKnife[] = L"CH2-ANTIQUE-KNIFE";
const wchar_t kCup[] = L"CH2-CUP-WITH-WATER";
const wchar_t kMosaicPart[] = L"CH1-MOSAIC-PART";

// Scene flags.
const wchar_t kSwordSet[] = L"Pm_isSwordSet";
const wchar_t kLionSet[] = L"Pm_isLionSet";
const wchar_t kPendantTaken[] = L"Pm_isHalfValentinoTaken";
const wchar_t kMosaicTaken[] = L"Pm_isMosaicPartTaken";
const wchar_t kKeyTaken[] = L"Pm_isKeyColonnaSquareTaken";
const wchar_t kPigeonTaken[] = L"Pm_isPigeonSymbolTaken";
const wchar_t kCupSet[] = L"Pm_isCupSet";
const wchar_t kCoalTaken[] = L"Pm_isCoalTaken";

// Game-wide entries.
const wchar_t kHoComplete[] = L"CH2-GuardsRoom-ArmsStandHO_complete_no_object_name";
// Scene objects.
const char kStandBackground[] = "CH2-GuardsRoom-ArmsStandCU_background_f";
// These names are also the keys OnCloseUpVaoEnd uses to map an animation's end to its step's
// handler.
const char kShieldVao[] = "ShieldFall_vao";
const char kBirdVao[] = "BirdPick_vao";
const char kSplashVao[] = "Splash_vao";
// The scene's and the close-up's fire objects are put out in two places: by OnFireOut as it
// happens, and by UpdateFireplaceCU on later visits.
const char kSceneFire[] = "SceneFireIdle_ptc";
const char kSceneFireLight[] = "CH2-GuardsRoom_fire-light_lm2";
const char kSceneFirePatch[] = "CH2-GuardsRoom_fire-patch_f";
const char kCuFireLightCoal[] = "CH2-GuardsRoom-FireplaceCU_fire-light-coal_f";
const char kCuFireLight[] = "CH2-GuardsRoom-FireplaceCU_fire-light_lm2";
// The box door's three stages: UseLionSymbol fades them in turn, and UpdateBoxCU hides them for
// good once the lion is set.
const char kCuWithoutLion[] = "CH2-GuardsRoom-BoxCU_without-lion-symbol_f";
const char kCuSymbolPush[] = "CH2-GuardsRoom-BoxCU_symbol-push_f";
const char kCuDoorClose[] = "CH2-GuardsRoom-BoxCU_door-close_f";
const char kCuTopLight[] = "CH2-GuardsRoom-BoxCU_top-light_lm2";

// Sounds.
const wchar_t kAmbience[] = L"Res/Sounds/ambients/interior_ambience.ogg";
// The scene loop starts in Init and the close-up loop while the fireplace close-up is open, each
// only while kCupSet is unset; OnFireOut fades both.
const char kFireLoop[] = "CH2-GuardsRoom/fireplace_loop";
const char kCloseUpFireLoop[] = "CH2-GuardsRoom/fireplace_loop_closeup";
constexpr float kLoopFadeIn = 5.0f, kLoopFadeOut = 5.0f, kFireOutFade = 2.0f;

// These ids share OnTimer's switch with the header's 3 and 4 (code check, drawer), so all five
// must stay distinct.
enum Timer { kLionTimer = 1, kSmokeTimer = 2, kLionSoundTimer = 5 };
enum Marker { kWaterMarker = -210, kFireOutMarker = -220 };

// The mouse layer set while an animated step runs; each step's end puts the layer back to 0.
constexpr int kBlockedLayer = 1;
// The held item is hidden with this fade when a step starts and shown again with it at the step's
// end, before it is removed or given back.
constexpr float kHeldItemFade = 0.25f;

// The things of the box: the item, its task and the flag it sets once taken.
struct BoxItem {
    const wchar_t *mItem;
    int mTask;
    const wchar_t *mFlag;
    const char *mScenePicture;
};
// OnItemTaken looks items up here by name, and UpdateBoxCU walks the table to hide each taken
// thing's scene picture; the box counts as empty only when all three flags are set.
const BoxItem kBoxItems[] = {
    {L"CH2-HALF-VALENTINO-PENDANT", 125, kPendantTaken, "CH2-GuardsRoom_half-valentino-pendant_f"},
    {kMosaicPart, 123, kMosaicTaken, "CH2-GuardsRoom_mosaic-part_f"},
    {L"CH1-KEY-COLONNA-SQUARE", 124, kKeyTaken, "CH2-GuardsRoom_key-colonna-square_f"},
};

// Takes a lookup's result directly, null included.
void StopAtOnce(EmitterParticleEffect_ext *particles) {
    if (particles)
        particles->Stop(true);
}

// Shown in full at once, then faded out with its particles over the seconds.
void FadeOutParticles(EmitterParticleEffect_ext *particles, float seconds) {
    if (!particles)
        return;
    particles->FadeTo(255, 0, kInterpolateLinear);
    particles->EnableObjectAlpha();
    particles->FadeTo(0, seconds, kInterpolateLinear);
}

}  // namespace

CH2_GuardsRoom::CH2_GuardsRoom(EngineAppBase *app, const std::string &backScene)
    : KeySceneBase(app, backScene, true) {}

// Swapping with an empty vector frees the storage as well as the size; the Key pointers are only
// dropped, not deleted.
CH2_GuardsRoom::~CH2_GuardsRoom() {
    for (std::vector<Key *> &keys : mKeys)
        std::vector<Key *>().swap(keys);
}

void CH2_GuardsRoom::Init() {
    HoGameScene::Init();
    PlayAmbience(kAmbience, true);
    // CATCHER_HO is disabled before UpdateArmsStandHO, which turns it back on only once the sword
    // is set and turns it off again once the hidden-object scene is complete.
    DisableCatcher("CATCHER_HO");
    UpdateTableCU(0);
    UpdateFireplaceCU(0);
    UpdateBoxCU(0);
    UpdateArmsStandCU(0);
    UpdateArmsStandHO();
    if (!Flag(kCupSet))
        LoopSfx(kFireLoop, kLoopFadeIn);
}

void CH2_GuardsRoom::OnTimer(int id) {
    switch (id) {
    // Fires 1.8 s after UseLionSymbol, as the door finishes fading; only then does the lion symbol
    // leave the hand and input come back.
    case kLionTimer:
        GetInventoryPanel()->ShowHeldItem(kHeldItemFade);
        GetInventoryPanel()->RemoveHeldItem();
        SetMouseLayer(0);
        SetFlag(kLionSet);
        SetTaskDone(122);
        UpdateBoxCU(0);
        break;
    // Fires 3.15 s after the splash starts, the same moment the splash picture begins to fade.
    case kSmokeTimer:
        if (CloseUpLoaderBase *fireplace = OpenCloseUpNamed(kFireplaceCU))
            FadeOutParticles(fireplace->GetParticles("Smoke_ptc"), 0.5f);
        break;
    // Fires 0.1 s after a cell turn. On the right code the drawer sound follows 0.6 s later, and
    // the table refresh with a 0.3 s fade marks the task and plays the lock's opening.
    case kCodeCheckTimer:
        if (IsCodeEntered())
            SetTimer(kDrawerTimer, 0.6f);
        UpdateTableCU(0.3f);
        break;
    case kDrawerTimer:
        PlaySfx("CH2-GuardsRoom/open_wood_drawer_3");
        break;
    // Fires 0.3 s into the lion step.
    case kLionSoundTimer:
        PlaySfx("CH2-GuardsRoom/insert_romb_open_wood");
        break;
    default:
        break;
    }
}

// Each branch redoes the opened close-up's state from the flags with no fade, so a reopened
// close-up matches what has already been done.
void CH2_GuardsRoom::OnCloseUpOpened(std::string closeUp) {
    CloseUpLoaderBase *open = OpenCloseUpNamed(closeUp);
    if (closeUp == kBoxCU) {
        // The door's pictures lie over the box's things: hit, but not in the way once they have faded.
        for (const char *name : {kCuWithoutLion, kCuSymbolPush, kCuDoorClose, kCuTopLight})
            if (BaseGameObj *obj = open ? open->FindObject(name) : nullptr)
                obj->SetMouseBlocker(false);
        UpdateBoxCU(0);
    } else if (closeUp == kFireplaceCU) {
        if (!Flag(kCupSet))
            LoopSfx(kCloseUpFireLoop, kLoopFadeIn);
        UpdateFireplaceCU(0);
    } else if (closeUp == kStandCU) {
        BaseGameObj *shield = open ? open->FindObject(kShieldVao) : nullptr;
        BaseGameObj *background = open ? open->FindObject(kStandBackground) : nullptr;
        // Clipping the falling shield to the background's rectangle keeps it inside the close-up's
        // picture; if either object is missing, it stays unclipped.
        if (shield && background)
            shield->SetClipRect(background->GetX(), background->GetY(), background->GetWidth(),
                                background->GetHeight());
        UpdateArmsStandCU(0);
    } else if (closeUp == kTableCU) {
        OnTableOpened();
    }
}

void CH2_GuardsRoom::OnCloseUpClosed(std::string closeUp) {
    if (closeUp == kFireplaceCU) {
        if (!Flag(kCupSet))
            FadeOutLoopingSfx(kCloseUpFireLoop, kLoopFadeOut);
    } else {
        // Every close-up other than the fireplace goes here, and OnTableClosed acts only on the
        // table and its journal.
        OnTableClosed(closeUp);
    }
}

void CH2_GuardsRoom::OnItemTaken(PickUpObject *, std::wstring item) {
    // Only the box's three things count here. For example, taking CH1-KEY-COLONNA-SQUARE marks
    // task 124 and Pm_isKeyColonnaSquareTaken, and UpdateBoxCU then hides its scene picture and
    // closes the box if the other two are already taken.
    const auto taken = std::find_if(std::begin(kBoxItems), std::end(kBoxItems),
                                    [&item](const BoxItem &thing) { return item == thing.mItem; });
    if (taken == std::end(kBoxItems))
        return;
    SetTaskDone(taken->mTask);
    SetFlag(taken->mFlag);
    UpdateBoxCU(0);
}

void CH2_GuardsRoom::OnItemPickUp(PickUpObject *, std::wstring item) {
    // Of this room's items, only the mosaic part is reported to CountItemPartTaken.
    if (item == kMosaicPart)
        CountItemPartTaken(L"CH1-MOSAIC-PART");
}

void CH2_GuardsRoom::OnCloseUpCatcherClick(const std::string &name, bool) {
    const std::wstring held = HeldItem();
    // Table catchers are tried first. The rest are the close-ups' active catchers, each of which
    // checks the held item, where kNothing means an empty hand.
    if (OnTableCatcherClick(name, held))
        return;
    if (name == "CATCHER_STAND_ACTIVE") {
        if (held == kSword) {
            UseSword();
        } else if (held == kNothing) {
            HoMsg::ShowRemark(L"BB_CH2_GUARDSROOM_STAND_CU_USE_CH2_SWORD_IN_SHEATH", 0);
            PlaySfx("CH2-GuardsRoom/click_shield");
        } else {
            ShowWrongItemBubble();
        }
    } else if (name == "CATCHER_BOX_ACTIVE") {
        if (held == kLion)
            UseLionSymbol();
        else
            RemarkOrWrongItem(L"BB_CH2_GUARDSROOM_BOX_CU_USE_CH2_LION_SYMBOL");
    } else if (name == "CATCHER_FIREPLACE_ACTIVE") {
        if (held == kKnife) {
            // Once the pigeon symbol is off, the knife does nothing here and shows no bubble.
            if (!Flag(kPigeonTaken))
                UseKnife();
        } else if (held == kCup) {
            UseCup();
        } else {
            // The remark points to the next step: the cup while the fire burns, the knife once it
            // is out.
            RemarkOrWrongItem(Flag(kCupSet) ? L"BB_CH2_GUARDSROOM_FIREPLACE_CU_USE_CH2_ANTIQUE_KNIFE"
                                                  : L"BB_CH2_GUARDSROOM_FIREPLACE_CU_USE_CH2_CUP");
        }
    } else if (name == "CATCHER_TAKE") {
        // Only an empty hand takes the coal, and only after the fire is out; a click before that
        // does nothing.
        if (held != kNothing)
            ShowWrongItemBubble();
        else if (Flag(kCupSet))
            TakeCoal();
    }
}

void CH2_GuardsRoom::OnVaoAnimationEnd(VertexAnimObj *anim) {
    // Every close-up animation's end is routed by its name through OnCloseUpVaoEnd.
    if (anim)
        OnCloseUpVaoEnd(anim->GetName());
}

void CH2_GuardsRoom::OnVaoMarkerOn(VertexAnimObj *anim, VertexAnimObj::Marker *, int id, int) {
    CloseUpLoaderBase *fireplace = OpenCloseUpNamed(kFireplaceCU);
    // Markers count only on the fireplace's splash while that close-up is open. The water marker
    // starts the water particles; the fire-out marker puts the fire out before the splash ends.
    if (!anim || !fireplace || anim->GetName() != kSplashVao)
        return;
    if (id == kWaterMarker) {
        if (EmitterParticleEffect_ext *water = fireplace->GetParticles("Water_ptc"))
            water->Start();
    } else if (id == kFireOutMarker) {
        OnFireOut();
    }
}

void CH2_GuardsRoom::UpdateArmsStandCU(float fade) {
    // Nothing is done until the sword is set; from then on each call closes the stand close-up if
    // it is open and removes its way in for good.
    if (!Flag(kSwordSet))
        return;
    if (CloseUpLoaderBase *stand = OpenCloseUpNamed(kStandCU))
        stand->Close();
    DisableCatcher("CATCHER_STAND");
    HideObject("CH2-GuardsRoom_without-ho-01_f", fade, 0);
    HideObject("CH2-GuardsRoom_without-ho-02_f", fade, 0);
}

void CH2_GuardsRoom::UpdateArmsStandHO() {
    if (Flag(kSwordSet))
        EnableCatcher("CATCHER_HO");
    // Completion is read from a game-wide int, not a scene flag. Any non-zero value counts, giving
    // task 113 and turning the catcher off even though the sword check above just turned it on.
    if (GetGameInt(kHoComplete, 0) != 0) {
        SetTaskDone(113);
        DisableCatcher("CATCHER_HO");
    }
}

void CH2_GuardsRoom::UpdateBoxCU(float fade) {
    CloseUpLoaderBase *box = OpenCloseUpNamed(kBoxCU);
    if (Flag(kLionSet)) {
        if (box) {
            for (const char *name : {kCuWithoutLion, kCuSymbolPush, kCuDoorClose})
                box->HideObject(name, fade);
            box->DisableCatcher("CATCHER_BOX_ACTIVE");
        }
        HideObject("CH2-GuardsRoom_door-open_f", fade, 0);
    }
    // allTaken starts true and any untaken thing clears it. For example, with the pendant and key
    // taken but not the mosaic part, two pictures are hidden and the box stays open.
    bool allTaken = true;
    for (const BoxItem &thing : kBoxItems) {
        if (Flag(thing.mFlag))
            HideObject(thing.mScenePicture, fade, 0);
        else
            allTaken = false;
    }
    if (!allTaken)
        return;
    if (box)
        box->Close();
    DisableCatcher("CATCHER_BOX");
}

void CH2_GuardsRoom::UpdateFireplaceCU(float fade) {
    CloseUpLoaderBase *fireplace = OpenCloseUpNamed(kFireplaceCU);
    // For example, with the fire out but neither the symbol nor the coal taken: CATCHER_TAKE is
    // enabled, the fire is gone, the active catcher stays and the close-up stays open.
    const bool symbolTaken = Flag(kPigeonTaken), fireOut = Flag(kCupSet), coalTaken = Flag(kCoalTaken);
    if (symbolTaken) {
        if (fireplace)
            fireplace->HideObject(kBirdVao, fade);
        HideObject("CH2-GuardsRoom_pigeon-symbol_f", fade, 0);
    }
    if (!fireOut) {
        if (fireplace)
            fireplace->DisableCatcher("CATCHER_TAKE");
    } else {
        if (fireplace)
            fireplace->EnableCatcher("CATCHER_TAKE");
        HideObject(kSceneFireLight, fade, 0);
        HideObject(kSceneFirePatch, fade, 0);
        StopAtOnce(GetParticles(kSceneFire));
        if (fireplace) {
            StopAtOnce(fireplace->GetParticles("FireIdle_ptc"));
            StopAtOnce(fireplace->GetParticles("Smoke_ptc"));
            fireplace->HideObject(kCuFireLightCoal, fade);
            fireplace->HideObject(kCuFireLight, fade);
        }
    }
    // This turns CATCHER_TAKE off again, overriding the enable above, so these blocks must keep
    // this order.
    if (coalTaken) {
        if (fireplace) {
            fireplace->DisableCatcher("CATCHER_TAKE");
            fireplace->HideObject("CH2-GuardsRoom-FireplaceCU_CH2-COAL_o", fade);
        }
        HideObject("CH2-GuardsRoom_coal_f", fade, 0);
    }
    // The fireplace's own catcher goes only when both its uses are done: the fire is out and the
    // symbol is off.
    if (fireOut && symbolTaken && fireplace)
        fireplace->DisableCatcher("CATCHER_FIREPLACE_ACTIVE");
    // The coal needs the fire out first, so coal and symbol taken means all three fireplace steps
    // are done and the close-up is closed for good.
    if (!coalTaken || !symbolTaken)
        return;
    if (fireplace)
        fireplace->Close();
    DisableCatcher("CATCHER_FIREPLACE");
}

void CH2_GuardsRoom::UseSword() {
    PlaySfx("CH2-GuardsRoom/insert_sword");
    GetInventoryPanel()->HideHeldItem(kHeldItemFade);
    SetMouseLayer(kBlockedLayer);
    if (CloseUpLoaderBase *stand = OpenCloseUpNamed(kStandCU)) {
        stand->HideObject("CH2-GuardsRoom-ArmsStandCU_sword-patch-01_f", 0.25f);
        stand->HideObject("CH2-GuardsRoom-ArmsStandCU_sword-patch-02_f", 0.25f);
    }
    // If the animation can't start, the step's end runs at once so the sword and the input are not
    // left held.
    if (!PlayCloseUpVao(kStandCU, kShieldVao))
        OnShieldFallen();
}

void CH2_GuardsRoom::UseLionSymbol() {
    GetInventoryPanel()->HideHeldItem(kHeldItemFade);
    SetMouseLayer(kBlockedLayer);
    if (CloseUpLoaderBase *box = OpenCloseUpNamed(kBoxCU)) {
        if (BaseGameObj *socket = box->FindObject(kCuWithoutLion))
            socket->FadeTo(0, 0.25f, kInterpolateLinear);
        if (BaseGameObj *symbol = box->FindObject(kCuSymbolPush))
            symbol->FadeToDelayed(0.5f, 0, 0.25f, kInterpolateLinear);
        if (BaseGameObj *door = box->FindObject(kCuDoorClose))
            door->FadeToDelayed(1.3f, 0, 0.5f, kInterpolateLinear);
    }
    SetTimer(kLionTimer, 1.8f);
    SetTimer(kLionSoundTimer, 0.3f);
}

void CH2_GuardsRoom::UseKnife() {
    PlaySfx("CH2-GuardsRoom/screw_dove");
    GetInventoryPanel()->HideHeldItem(kHeldItemFade);
    SetMouseLayer(kBlockedLayer);
    // As with the sword, a failed start ends the step at once.
    if (!PlayCloseUpVao(kFireplaceCU, kBirdVao))
        OnPigeonSymbolTaken();
}

void CH2_GuardsRoom::UseCup() {
    PlaySfx("CH2-GuardsRoom/water_pour_on_fire");
    GetInventoryPanel()->HideHeldItem(kHeldItemFade);
    SetMouseLayer(kBlockedLayer);
    CloseUpLoaderBase *fireplace = OpenCloseUpNamed(kFireplaceCU);
    VertexAnimObj *splash = fireplace ? fireplace->GetVertexAnim(kSplashVao) : nullptr;
    // The markers are added before the animation plays so both fire during this run.
    if (splash) {
        splash->AddMarker(kWaterMarker);
        splash->AddMarker(kFireOutMarker);
    }
    if (!PlayCloseUpVao(kFireplaceCU, kSplashVao)) {
        // Without the splash its marker never comes: the fire goes out with its end.
        OnFireOut();
        OnFireSplashed();
        return;
    }
    // The splash picture fades out over 3.15 to 3.65 s, and the smoke timer starts its own fade at
    // 3.15 s.
    splash->FadeToDelayed(3.15f, 0, 0.5f, kInterpolateLinear);
    SetTimer(kSmokeTimer, 3.15f);
}

void CH2_GuardsRoom::TakeCoal() {
    // The coal goes straight into the inventory; no animation or input hold is involved.
    GetInventoryPanel()->AddItem(L"CH2-COAL", 0, 0, 0, 0, false);
    SetFlag(kCoalTaken);
    SetTaskDone(121);
    UpdateFireplaceCU(0.3f);
}

// The sword leaves the hand for good; UpdateArmsStandCU then closes the stand close-up and
// UpdateArmsStandHO opens the hidden-object catcher.
void CH2_GuardsRoom::OnShieldFallen() {
    InventoryPanel *panel = GetInventoryPanel();
    panel->ShowHeldItem(kHeldItemFade);
    panel->RemoveHeldItem();
    SetMouseLayer(0);
    SetFlag(kSwordSet);
    SetTaskDone(112);
    UpdateArmsStandCU(0);
    UpdateArmsStandHO();
}

void CH2_GuardsRoom::OnPigeonSymbolTaken() {
    InventoryPanel *panel = GetInventoryPanel();
    panel->ShowHeldItem(kHeldItemFade);
    // Unlike the other step ends, this one may give the item back: UseAntiqueKnife decides whether
    // the knife is used up or returned to the bar.
    CH2_Frame::UseAntiqueKnife(*panel);
    // Before the item goes in: its window holds the input until it closes.
    SetMouseLayer(0);
    panel->AddItem(L"CH2-PIGEON-SYMBOL", 0, 0, 0, 0, false);
    SetFlag(kPigeonTaken);
    SetTaskDone(119);
    UpdateFireplaceCU(0);
}

void CH2_GuardsRoom::OnFireSplashed() {
    InventoryPanel *panel = GetInventoryPanel();
    panel->ShowHeldItem(kHeldItemFade);
    panel->RemoveHeldItem();
    SetMouseLayer(0);
    // kCupSet is set only here, at the splash's end, so the coal's catcher opens only after the
    // splash has played out.
    SetFlag(kCupSet);
    SetTaskDone(120);
    UpdateFireplaceCU(0.3f);
}

void CH2_GuardsRoom::OnFireOut() {
    // Reached from the fire-out marker or from UseCup's fallback. It changes no flag, so a reload
    // before OnFireSplashed finds the fire burning again.
    FadeOutLoopingSfx(kCloseUpFireLoop, kFireOutFade);
    FadeOutLoopingSfx(kFireLoop, kFireOutFade);
    CloseUpLoaderBase *fireplace = OpenCloseUpNamed(kFireplaceCU);
    if (fireplace)
        if (EmitterParticleEffect_ext *smoke = fireplace->GetParticles("Smoke_ptc"))
            smoke->Start();
    HideObject(kSceneFireLight, 0.3f, 0);
    HideObject(kSceneFirePatch, 0.3f, 0);
    if (fireplace) {
        fireplace->HideObject(kCuFireLightCoal, 0.3f);
        fireplace->HideObject(kCuFireLight, 0.3f);
    }
    StopAtOnce(GetParticles(kSceneFire));
    if (fireplace)
        FadeOutParticles(fireplace->GetParticles("FireIdle_ptc"), 1.0f);
}

void CH2_GuardsRoom::OnCloseUpVaoEnd(const std::string &name) {
    if (name == kShieldVao)
        OnShieldFallen();
    else if (name == kBirdVao)
        OnPigeonSymbolTaken();
    else if (name == kSplashVao)
        OnFireSplashed();
}

// An unset flag reads as false, that is, not done.
bool CH2_GuardsRoom::Flag(const wchar_t *key) { return GetSceneBool(key, false); }

void CH2_GuardsRoom::SetFlag(const wchar_t *key) { SetSceneBool(key, true); }

}  // namespace Vesk
