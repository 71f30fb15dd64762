/*
 * Runs the alley scene and its five close-ups from scene flags. Each click handler checks the held
 * item against the flags and performs one step: it gives or removes an item, sets a flag, marks a
 * task done, or plays an animation. The Update functions then work out from the flags what is
 * shown and which catchers are live. Init calls every Update with zero fade, so a return visit
 * rebuilds the same picture from the flags alone. Animated steps raise the mouse layer, and their
 * end handler (reached from an animation end, a timer, or directly when nothing can play) sets it
 * back to 0. A first visit runs a skippable monologue, which the film's end finishes.
 */
#include "game/content/bonus_chapter/CE_Alley.h"

#include <vector>

#include "core/Interpolate.h"
#include "game/guidance/HoMsg.h"
#include "game/hud/LightBox.h"
#include "game/inventory/InventoryItems.h"
#include "game/inventory/InventoryPanel.h"
#include "game/scenes/CloseUpLoaderBase.h"
#include "game/scenes/MotionCatcher.h"
#include "kit/KitLog.h"
#include "media/SoundEffects.h"
#include "objects/EmitterParticleEffect_ext.h"
#include "objects/MovieObj.h"
#include "objects/VaoDoors.h"
#include "objects/VertexAnimObj.h"
#include "player/GameState.h"

namespace Vesk {

namespace {

// Close-up names, matched against the names given to OnCloseUpOpened and OnCloseUpClosed.
// OpenCloseUpNamed can return null for them, and every caller checks for that or passes the result
// to ClipToFrame, which checks it.
const char kCatCU[] = "CE-Alley-CatCU";
const char kBakeryCU[] = "CE-Alley-BakeryCU";
const char kFlowersCU[] = "CE-Alley-FlowersCU";
const char kCarriageCU[] = "CE-Alley-Horse-drawn-carriageCU";
const char kCupboardCU[] = "CE-Alley-Abandoned-broken-cupboardCU";

// Inventory item ids, compared with HeldItem() or handed to GiveItem.
const wchar_t kMilk[] = L"CE-MILK";
const wchar_t kLockpick[] = L"CE-GOLDEN-LOCKPICK";
const wchar_t kShovel[] = L"CE-SHOVEL";
const wchar_t kWheel[] = L"CE-WAGON-WHEEL";
const wchar_t kBrooch[] = L"CE-PRECIOUS-BROOCH";
const wchar_t kWeights[] = L"CE-WEIGHTS";

// Scene booleans read through Flag and written through SetFlag. This file only ever sets them to
// true, so each step is one-way.
const wchar_t kFirstEnter[] = L"Pm_isFirstEnterScene";
const wchar_t kMilkUsed[] = L"Pm_Cat_IsMilkUsed";
const wchar_t kFishTaken[] = L"Pm_Cat_IsFishTaken";
const wchar_t kCupTaken[] = L"Pm_Bakery_IsCupTaken";
const wchar_t kLockpickUsed[] = L"Pm_Bakery_IsLockpickUsed";
const wchar_t kBakeryMilkTaken[] = L"Pm_Bakery_IsMilkTaken";
const wchar_t kShovelUsed[] = L"Pm_Flowers_IsShovelUsed";
const wchar_t kWeightsTaken[] = L"Pm_Flowers_IsWeightsTaken";
const wchar_t kWheelUsed[] = L"Pm_Carriage_IsWheelUsed";
const wchar_t kBoxOpened[] = L"Pm_Cupboard_IsBoxOpened";
// Read in Init. A nonzero value retires the way into the hidden-object scene and marks its task
// done on every visit.
const wchar_t kHoComplete[] = L"CE-Alley-HOwardrobe_complete_no_object_name";
// Written as 1 when the wheel is used. Nothing in this file reads it back.
const wchar_t kPassageOpen[] = L"IsAlleyPassageOpen";
// The light's id in the light box, used both to register it and to ask whether it is already
// taken.
const char kAzure[] = "AZURE";

// The main scene.
const char kLightCatcher[] = "CATHCER_LIGHT";
const char kLightParticles[] = "LIGHT_PTC";
const char kLightMap[] = "CE-Alley_blue-light-2_lm2";
const char kDoorCatcher[] = "CATHCER_TELEPORT_SECRET_ROOM";
const char kSquareWay[] = "CATHCER_TELEPORT_DRESDEN_MAIN_SQUARE";
const char kHoWay[] = "CATHCER_TELEPORT_HO";
// Shown when the first-visit cut scene starts, and faded out over kMovieEndFade when it closes.
const char kMovie[] = "firstEnterAlley_MOVIE";
const char kCarriageVao[] = "ALLEY_CARRIAGE_VAO";

// The cat's close-up.
const char kCatActions[] = "CATHCER_CAT_ACTIONS";
// The cat's close-up animations. Idle and drink are clipped to the close-up frame, angry and milk
// are played, and UpdateCat hides whichever does not fit the flags.
const char kCatIdle[] = "ALLEY_CAT_ZOOM_IDLE_VAO";
const char kCatAngry[] = "ALLEY_CAT_ZOOM_ANGRY_VAO";
const char kCatMilk[] = "ALLEY_CAT_ZOOM_MILK_VAO";
const char kCatDrink[] = "ALLEY_CAT_ZOOM_DRINK_VAO";
const char kCupPatch[] = "CE-Alley-CatCU_cup-patch_f";
const char kMilkParticles[] = "MILK_PTC";

// The bakery's close-up.
const char kBakeryCup[] = "CATHCER_BAKERY_CUP";
const char kBakeryActions[] = "CATHCER_BAKERY_ACTIONS";
const char kCuBigCup[] = "CE-Alley-BakeryCU_CE-BIG-CUP_o";
const char kCuPatch[] = "CE-Alley-BakeryCU_patch_f";
const char kCuGrille[] = "CE-Alley-BakeryCU_grille_f";
const char kLockPickVao[] = "ALLEY_LOCK_PICK_VAO";

const char kFlowersActions[] = "CATHCER_FLOWERS_ACTIONS";
const char kGroundVao[] = "ALLEY_ZOOM_GROUND_VAO";

const char kCuOpenCastle[] = "CE-Alley-Abandoned-broken-cupboardCU_open-castle_f";
const char kCuBrooch[] = "CE-Alley-Abandoned-broken-cupboardCU_brooch_f";
const char kCuOpenDoor[] = "CE-Alley-Abandoned-broken-cupboardCU_open-door_f";

const wchar_t kTownAmbience[] = L"Res/Sounds/ambients/town_ambience.ogg";
const char kMeowLoop[] = "CE-Alley/cat_meow_loop";
const char kMeowCloseUpLoop[] = "CE-Alley/cat_meow_loop_closeup";
// Fade time in seconds for each start and stop of the meow loops.
constexpr float kLoopFade = 5.0f;

// Timer ids passed to SetTimer and told apart in OnTimer.
enum Timer { kGrilleTimer = 0, kCupboardTimer = 1 };
// Mouse layer raised while a step's animation runs; the step's end handler sets it back to 0.
constexpr int kBlockedLayer = 1;
constexpr int kMonologMouseLayer = 2;
constexpr int kDoorRenderLayer = 15;
// Marker added to the milk animation; OnVaoMarkerOn reacts only to this id on that animation.
constexpr int kMilkMarker = -210;
constexpr float kStepFade = 0.25f;   // seconds
constexpr float kMovieEndFade = 0.5f;
// Used both as the grille's move time and as the delay of kGrilleTimer, so the bakery update lands
// as the move finishes.
constexpr float kGrilleSeconds = 2.0f;

// An unset flag reads as false.
bool Flag(const wchar_t *key) { return GetSceneBool(key, false); }

void SetFlag(const wchar_t *key) { SetSceneBool(key, true); }

// Does nothing when the close-up is null or has no such catcher. UpdateFlowers relies on this and
// passes a possibly null close-up.
void SetCursorKind(CloseUpLoaderBase *closeUp, const char *catcher, CatcherCursorKind kind) {
    if (MotionCatcher *zone = closeUp ? closeUp->GetCatcher(catcher) : nullptr)
        zone->SetCursorKind(kind);
}

}  // namespace

CE_Alley::CE_Alley(EngineAppBase *app, const std::string &backScene) : KeySceneBase(app, backScene, true) {}

// Base initialisation comes first. The Update calls below need the scene's objects and catchers to
// be found.
void CE_Alley::Init() {
    HoGameScene::Init();
    // On a first visit the film's track replaces this straight away; OnCutSceneClosing starts the
    // town ambience again.
    PlayAmbience(kTownAmbience, true);
    // Written as the film starts: a visit left during it does not show it again.
    if (!Flag(kFirstEnter)) {
        PlayAmbience(L"Res/Sounds/Music/ambients_video/CE-Alley.ogg", false);
        SetFlag(kFirstEnter);
        SetBaseObjectsHidden(true);
        // A single empty line: the monologue shows no text, it only holds input and offers a skip
        // while the film plays. OnMovieEnd lets it finish.
        const std::vector<MonologLine> lines = {MonologLine(L"", 1000.0f, -1.0f, true, -1.0f)};
        auto *monolog = new CutSceneMonolog(this, kMonologMouseLayer, kFirstVisitMonolog, lines, this, false, true,
                                            true, false, true);
        // Kept so that OnMovieEnd can finish the monologue; OnCutSceneEnd clears it.
        mMonolog = GameObjRef<CutSceneMonolog>(monolog);
        monolog->AllowSkip();
    } else {
        // Only a return visit starts the loop here. A first visit starts it in OnCutSceneEnd, once
        // the film is over.
        LoopSfx(kMeowLoop, kLoopFade);
    }
    // The door stays shut on its first frame: its hot area is never switched on.
    if (MotionCatcher *door = GetCatcher(kDoorCatcher))
        new VaoDoors(this, L"AlleyLeftDoor", kDoorRenderLayer, door, this);
    // May be null; both branches check it before use.
    EmitterParticleEffect_ext *particles = GetParticles(kLightParticles);
    // Light still free: register it with the light box and place its emitter. Light taken: disable
    // its catcher, stop the particles and hide its light map at once.
    if (!LightBox::IsLightTaken(kAzure)) {
        LightBox::AddLight(FindObject(kLightCatcher), mLightBox, kAzure);
        if (particles)
            particles->SetEmitterPos(755.76f, 214.0f);
    } else {
        DisableCatcher(kLightCatcher);
        if (particles)
            particles->Stop(true);
        HideObject(kLightMap, 0, 0);
    }
    // Zero fade, so the state restored from the flags appears without transition.
    UpdateCat(0);
    UpdateBakery(0);
    UpdateFlowers();
    UpdateCarriage();
    UpdateCupboard();
    // The cat has left the alley.
    if (Flag(kFishTaken))
        HideObject("ALLEY_CAT_IDLE_VAO", 0, 0);
    if (GetGameInt(kHoComplete, 0) != 0) {
        DisableCatcher(kHoWay);
        SetTaskDone(487);
    }
}

// The grille timer ends the lockpick step. The bakery is brought in line with a short fade, and
// then input returns.
void CE_Alley::OnTimer(int id) {
    if (id == kGrilleTimer) {
        UpdateBakery(kStepFade);
        SetMouseLayer(0);
    } else if (id == kCupboardTimer) {
        // This timer fires 1.5 seconds after UseBrooch.
        CloseUpLoaderBase *cupboard = OpenCloseUpNamed(kCupboardCU);
        if (cupboard)
            cupboard->ShowObject(kCuOpenDoor, 0);
        // With kBoxOpened set, UpdateCupboard hides the open lock and the brooch and disables the
        // main catcher, but it returns before hiding the open door. So only the open door stays in
        // the close-up.
        UpdateCupboard();
        // The open door shows for a second; meanwhile the close-up is off the stack and the square waits.
        if (cupboard) {
            cupboard->SetTimer(1.0f, CloseUpLoaderBase::kCloseTimer);
            CloseUpLoaderBase::PopCloseUp(cupboard);
        }
        // Input returns after the same second the close-up stays open.
        SetMouseLayerDelayed(0, 1.0f);
        // UpdateCupboard's opened branch leaves this catcher alone, so the way into the
        // hidden-object scene is switched on here.
        EnableCatcher(kHoWay);
    }
}

// Each Update only changes a close-up while it is the open one, so opening a close-up re-applies
// its part of the flags.
void CE_Alley::OnCloseUpOpened(std::string closeUp) {
    if (closeUp == kCatCU) {
        // Until the cat is fed, the scene's meow loop gives way to the close-up's loop. After
        // feeding, neither plays.
        if (!Flag(kMilkUsed))
            LoopSfx(kMeowCloseUpLoop, kLoopFade);
        UpdateCat(0);
        FadeOutLoopingSfx(kMeowLoop, kLoopFade);
    } else if (closeUp == kBakeryCU) {
        UpdateBakery(0);
    } else if (closeUp == kFlowersCU) {
        UpdateFlowers();
    } else if (closeUp == kCarriageCU) {
        UpdateCarriage();
    } else if (closeUp == kCupboardCU) {
        UpdateCupboard();
    }
}

// Only the cat's close-up swaps sound, so the other close-ups are ignored.
void CE_Alley::OnCloseUpClosed(std::string closeUp) {
    if (closeUp != kCatCU)
        return;
    FadeOutLoopingSfx(kMeowCloseUpLoop, kLoopFade);
    if (!Flag(kMilkUsed))
        LoopSfx(kMeowLoop, kLoopFade);
}

// Only the light and the locked door are handled here. Other main-scene catchers fall through
// without effect.
void CE_Alley::OnCatcherClick(const std::string &name, bool) {
    if (name == kLightCatcher) {
        CatchLight();
    } else if (name == kDoorCatcher) {
        // The door is locked in every state.
        if (IsHandEmpty())
            HoMsg::ShowMessage(L"BB_CE_BURNEDPAVILION_USE_LOCK_DOOR", 0);
        else
            ShowWrongItemBubble();
    }
}

void CE_Alley::OnCloseUpCatcherClick(const std::string &name, bool) {
    // Read once; every branch below compares against this copy.
    const std::wstring held = HeldItem();
    const bool empty = held == kNoItem;
    // A take step refuses any item held; a use step any but its own.
    if (name == kCatActions) {
        // The flag is tested before the held item, so milk held after feeding gets the
        // item-on-item bubble and is not used again. For example, milk given and a shovel held
        // leads to ShowItemOnItemBubble.
        if (Flag(kMilkUsed) && empty) {
            TakeFish();
        } else if (Flag(kMilkUsed)) {
            ShowItemOnItemBubble();
        } else if (held == kMilk) {
            FeedCat();
        } else if (empty) {
            HissAtEmptyHand();
        } else {
            ShowWrongItemBubble();
        }
    } else if (name == kBakeryCup) {
        // UpdateBakery disables this catcher once the cup is taken, so it can be taken only once.
        if (empty)
            TakeCup();
        else
            ShowItemOnItemBubble();
    } else if (name == kBakeryActions) {
        // UpdateBakery keeps this catcher off until the cup is taken; TakeCup switches it on.
        if (Flag(kLockpickUsed) && empty)
            TakeMilk();
        else if (Flag(kLockpickUsed))
            ShowItemOnItemBubble();
        else if (held == kLockpick)
            UseLockpick();
        else
            RemarkOrWrongItem(L"BB_CE_ALLEY_LOCKPICK_MUST_BE_USED_HERE");
    } else if (name == kFlowersActions) {
        if (Flag(kShovelUsed) && empty) {
            TakeWeights();
        } else if (Flag(kShovelUsed)) {
            ShowItemOnItemBubble();
        } else if (held == kShovel) {
            UseShovel();
        } else {
            // An empty hand also hears the ground click before the shared remark-or-bubble
            // handling.
            if (empty)
                PlaySfx("CE-Alley/click_ground");
            RemarkOrWrongItem(L"BB_CE_ALLEY_SHOVEL_MUST_BE_USED_HERE");
        }
    } else if (name == "CATHCER_WHEEL") {
        // The wheel and the brooch catchers each accept only their own item.
        if (held == kWheel)
            UseWheel();
        else
            RemarkOrWrongItem(L"BB_CE_ALLEY_WHEEL_MUST_BE_USED_HERE");
    } else if (name == "CATHCER_BROOCH") {
        if (held == kBrooch)
            UseBrooch();
        else
            RemarkOrWrongItem(L"BB_CE_ALLEY_BROSH_MUST_BE_USED_HERE");
    }
}

// Routes each animation end to the step waiting on it. The carriage only needs input given back.
void CE_Alley::OnVaoAnimationEnd(VertexAnimObj *anim) {
    if (!anim)
        return;
    const std::string &name = anim->GetName();
    if (name == kCatAngry)
        OnCatAngryEnd();
    else if (name == kCatMilk)
        OnCatMilkEnd();
    else if (name == kLockPickVao)
        OnLockPickEnd();
    else if (name == kGroundVao)
        OnGroundDug();
    else if (name == kCarriageVao)
        SetMouseLayer(0);
}

void CE_Alley::OnVaoMarkerOn(VertexAnimObj *anim, VertexAnimObj::Marker *, int id, int) {
    // The milk splashes as it reaches the cup, until the cat drinks.
    if (!anim || anim->GetName() != kCatMilk || id != kMilkMarker)
        return;
    // The splash runs until OnCatMilkEnd stops it.
    if (CloseUpLoaderBase *cat = OpenCloseUpNamed(kCatCU))
        cat->StartParticles(kMilkParticles, -1.0f);
}

// Lets the monologue finish after its one line, so the cut scene can close. After OnCutSceneEnd,
// mMonolog is empty and this does nothing.
void CE_Alley::OnMovieEnd(MovieObj *) {
    if (CutSceneMonolog *monolog = mMonolog.Get())
        monolog->FinishAfterCurrentLine();
}

// The base handler runs for every id; only the first-visit monologue shows the film.
void CE_Alley::OnCutSceneStart(int id) {
    HoGameScene::OnCutSceneStart(id);
    if (id != kFirstVisitMonolog)
        return;
    ShowCutSceneMovie(kMovie, 0);
    // The play reports a missing movie; its end, which closes the film, comes at once.
    if (!GetMovie(kMovie))
        OnMovieEnd(nullptr);
}

// Undoes what the first visit set up: the town ambience returns, the film fades out, and the
// objects hidden in Init are shown again.
void CE_Alley::OnCutSceneClosing(int id) {
    if (id != kFirstVisitMonolog)
        return;
    PlayAmbience(kTownAmbience, true);
    EndCutSceneMovie(kMovie, kMovieEndFade);
    SetBaseObjectsHidden(false);
}

void CE_Alley::OnCutSceneEnd(int id) {
    HoGameScene::OnCutSceneEnd(id);
    if (id != kFirstVisitMonolog)
        return;
    // Cleared so that GetMonolog returns null and a late movie end has no monologue to finish.
    mMonolog = GameObjRef<CutSceneMonolog>();
    LoopSfx(kMeowLoop, kLoopFade);
}

void CE_Alley::UpdateCat(float fade) {
    CloseUpLoaderBase *cat = OpenCloseUpNamed(kCatCU);
    // The cup patch is shown only by FeedCat during the pour, so every update hides it again.
    if (cat)
        cat->HideObject(kCupPatch, 0);
    // Fed: idle and pour hidden, drink clipped to the frame, take cursor set. Not fed: idle
    // clipped, drink hidden, and the main scene's milk picture hidden.
    if (Flag(kMilkUsed)) {
        if (cat) {
            cat->HideObject(kCatIdle, fade);
            cat->HideObject(kCatMilk, fade);
            SetCursorKind(cat, kCatActions, kCursorTake);
            ClipToFrame(cat, kCatDrink);
        }
        FadeOutLoopingSfx(kMeowLoop, kLoopFade);
    } else {
        if (cat) {
            ClipToFrame(cat, kCatIdle);
            cat->HideObject(kCatDrink, 0);
        }
        HideObject("CE-Alley_milk_f", 0, 0);
    }
    // Fish taken: the close-up's catcher and the fish picture go for good.
    if (Flag(kFishTaken)) {
        DisableCatcher("CATCHER_CU_CAT");
        HideObject("CE-Alley_riba_f", 0, 0);
    }
}

// The three flags are checked independently, and each branch only hides or disables things.
// Calling this repeatedly gives the same result.
void CE_Alley::UpdateBakery(float fade) {
    CloseUpLoaderBase *bakery = OpenCloseUpNamed(kBakeryCU);
    if (Flag(kCupTaken)) {
        if (bakery) {
            bakery->HideObject(kCuBigCup, fade);
            bakery->DisableCatcher(kBakeryCup);
        }
        HideObject("CE-Alley_bokal_f", 0, 0);
    } else if (bakery) {
        bakery->DisableCatcher(kBakeryActions);
    }
    if (Flag(kLockpickUsed)) {
        if (bakery) {
            bakery->HideObject(kCuPatch, 0);
            bakery->HideObject(kCuGrille, 0);
            SetCursorKind(bakery, kBakeryActions, kCursorTake);
        }
        HideObject("CE-Alley_bakery-close_f", 0, 0);
    }
    if (Flag(kBakeryMilkTaken)) {
        DisableCatcher("CATCHER_CU_BAKERY");
        HideObject("CE-Alley_bakery-milk_f", 0, 0);
    }
}

void CE_Alley::UpdateFlowers() {
    CloseUpLoaderBase *flowers = OpenCloseUpNamed(kFlowersCU);
    // UpdateFlowers hides the digging animation and the ground picture once dug, and SetCursorKind
    // tolerates a null close-up.
    if (Flag(kShovelUsed)) {
        if (flowers)
            flowers->HideObject(kGroundVao, 0);
        HideObject("CE-Alley_zemlya_f", 0, 0);
        SetCursorKind(flowers, kFlowersActions, kCursorTake);
    }
    if (Flag(kWeightsTaken)) {
        DisableCatcher("CATCHER_CU_FLOWERS");
        HideObject("CE-Alley_gruzik_f", 0, 0);
    }
}

void CE_Alley::UpdateCarriage() {
    // Wheel used: the close-up's catcher and the broken carriage picture go, and nothing else
    // changes.
    if (Flag(kWheelUsed)) {
        DisableCatcher("CATCHER_CU_CARRIAGE");
        HideObject("CE-Alley_telega_f", 0, 0);
        return;
    }
    // Not yet mended: the raised-wagon picture stays hidden and the way to the square stays shut.
    // UseWheel opens the way after calling this.
    if (CloseUpLoaderBase *carriage = OpenCloseUpNamed(kCarriageCU))
        carriage->HideObject("CE-Alley-Horse-drawn-carriageCU_wagon-up_f", 0);
    DisableCatcher(kSquareWay);
}

void CE_Alley::UpdateCupboard() {
    CloseUpLoaderBase *cupboard = OpenCloseUpNamed(kCupboardCU);
    if (cupboard) {
        // The open lock and the brooch are only shown in passing by UseBrooch, so each call hides
        // them.
        cupboard->HideObject(kCuOpenCastle, 0);
        cupboard->HideObject(kCuBrooch, 0);
    }
    // Opened: the open-door and open-cupboard pictures are left as they are.
    if (Flag(kBoxOpened)) {
        DisableCatcher("CATCHER_CU_CUPBOARD");
        return;
    }
    // Still shut: open pictures hidden and the hidden-object way kept off.
    if (cupboard)
        cupboard->HideObject(kCuOpenDoor, 0);
    HideObject("CE-Alley_open-ho_f", 0, 0);
    HideObject("CE-Alley_open-shkaf-kamen_f", 0, 0);
    DisableCatcher(kHoWay);
}

void CE_Alley::CatchLight() {
    // Nothing is marked when CatchSceneLight returns false.
    if (!CatchSceneLight(kAzure, kLightCatcher, kLightParticles, "Lights/CE-Alley_fly"))
        return;
    SetTaskDone(477);
    // The cellar's light task is marked here too; only its hint is affected.
    SetTaskDone(443);
    HideObject(kLightMap, kStepFade, 0);
}

void CE_Alley::FeedCat() {
    PlaySfx("CE-Alley/feed_cat");
    // The flag is written before the pour, so UpdateCat takes its fed branch when OnCatMilkEnd
    // calls it.
    SetFlag(kMilkUsed);
    FadeOutLoopingSfx(kMeowCloseUpLoop, kLoopFade);
    SetTaskDone(478);
    GetInventoryPanel()->RemoveHeldItem();
    SetMouseLayer(kBlockedLayer);
    CloseUpLoaderBase *cat = OpenCloseUpNamed(kCatCU);
    // A missing close-up or a pour that cannot play goes straight to the end handler, which still
    // gives input back.
    if (!cat || !PlayCloseUpVao(kCatCU, kCatMilk)) {
        OnCatMilkEnd();
        return;
    }
    cat->ShowObject(kCupPatch, 0);
    // The marker is added once the pour is playing; OnVaoMarkerOn starts the splash when it is
    // reached.
    if (VertexAnimObj *pour = cat->GetVertexAnim(kCatMilk))
        pour->AddMarker(kMilkMarker);
}

void CE_Alley::HissAtEmptyHand() {
    PlaySfx("CE-Alley/cat_hiss_2");
    SetMouseLayer(kBlockedLayer);
    HoMsg::ShowRemark(L"BB_CE_ALLEY_MILK_MUST_BE_USED_HERE", 0);
    CloseUpLoaderBase *cat = OpenCloseUpNamed(kCatCU);
    // Without the close-up there is nothing to animate, so input is given back at once.
    if (!cat) {
        OnCatAngryEnd();
        return;
    }
    cat->HideObject(kCatIdle, kStepFade);
    cat->ShowObject(kCatAngry, kStepFade);
    if (!PlayCloseUpVao(kCatCU, kCatAngry)) {
        OnCatAngryEnd();
        return;
    }
    ClipToFrame(cat, kCatAngry);
}

void CE_Alley::TakeFish() {
    GiveItem(L"CE-FISH");
    // The flag is set before UpdateCat so that it hides the fish and disables the close-up's
    // catcher.
    SetFlag(kFishTaken);
    SetTaskDone(479);
    UpdateCat(kStepFade);
    if (CloseUpLoaderBase *cat = OpenCloseUpNamed(kCatCU))
        cat->Close();
}

void CE_Alley::TakeCup() {
    GiveItem(L"CE-BIG-CUP");
    SetFlag(kCupTaken);
    SetTaskDone(480);
    // Enabled before UpdateBakery. With the cup taken, that call no longer touches this catcher,
    // so it stays on.
    if (CloseUpLoaderBase *bakery = OpenCloseUpNamed(kBakeryCU))
        bakery->EnableCatcher(kBakeryActions);
    UpdateBakery(kStepFade);
}

void CE_Alley::UseLockpick() {
    PlaySfx("CE-Alley/open_window");
    SetFlag(kLockpickUsed);
    SetTaskDone(481);
    GetInventoryPanel()->RemoveHeldItem();
    SetMouseLayer(kBlockedLayer);
    // On success the grille animation is clipped to the frame; its end leads to OnLockPickEnd, and
    // then the grille timer.
    if (!PlayCloseUpVao(kBakeryCU, kLockPickVao)) {
        OnLockPickEnd();
        return;
    }
    // ClipToFrame accepts a null close-up, so this line needs no check of its own.
    ClipToFrame(OpenCloseUpNamed(kBakeryCU), kLockPickVao);
}

void CE_Alley::TakeMilk() {
    GiveItem(kMilk);
    SetFlag(kBakeryMilkTaken);
    SetTaskDone(482);
    UpdateBakery(kStepFade);
    if (CloseUpLoaderBase *bakery = OpenCloseUpNamed(kBakeryCU))
        bakery->Close();
}

void CE_Alley::UseShovel() {
    PlaySfx("CE-Alley/use_shovel");
    SetFlag(kShovelUsed);
    SetTaskDone(483);
    GetInventoryPanel()->RemoveHeldItem();
    SetMouseLayer(kBlockedLayer);
    // OnGroundDug hides the digging animation through UpdateFlowers and gives back input.
    if (!PlayCloseUpVao(kFlowersCU, kGroundVao))
        OnGroundDug();
}

void CE_Alley::TakeWeights() {
    // Counts a part of the weights as taken before the item itself is given.
    CountItemPartTaken(kWeights);
    GiveItem(kWeights);
    SetFlag(kWeightsTaken);
    SetTaskDone(484);
    UpdateFlowers();
    if (CloseUpLoaderBase *flowers = OpenCloseUpNamed(kFlowersCU))
        flowers->Close();
}

void CE_Alley::UseWheel() {
    PlaySfx("CE-Alley/insert_wood_wheel");
    SetFlag(kWheelUsed);
    SetTaskDone(485);
    SetGameInt(kPassageOpen, 1);
    GetInventoryPanel()->RemoveHeldItem();
    SetMouseLayer(kBlockedLayer);
    // With the flag set, this takes the mended branch and retires the carriage close-up's catcher.
    UpdateCarriage();
    if (CloseUpLoaderBase *carriage = OpenCloseUpNamed(kCarriageCU))
        carriage->Close();
    // Opened after UpdateCarriage, whose unmended branch is the only place this is shut.
    EnableCatcher(kSquareWay);
    // A negative result means nothing plays, so the step is ended here. Otherwise
    // OnVaoAnimationEnd gives input back.
    if (PlayVao(kCarriageVao, 0) < 0) {
        KitLog::write("%s: the animation \"%s\" cannot play; its step ends at once", GetSceneName().c_str(),
                      kCarriageVao);
        SetMouseLayer(0);
    }
}

void CE_Alley::UseBrooch() {
    PlaySfx("CE-Alley/open_cabinet");
    SetFlag(kBoxOpened);
    SetTaskDone(486);
    GetInventoryPanel()->RemoveHeldItem();
    SetMouseLayer(kBlockedLayer);
    ShowObject("CE-Alley_open-ho_f", 0, 0);
    ShowObject("CE-Alley_open-shkaf-kamen_f", 0, 0);
    if (CloseUpLoaderBase *cupboard = OpenCloseUpNamed(kCupboardCU)) {
        cupboard->ShowObject(kCuOpenCastle, kStepFade);
        cupboard->ShowObject(kCuBrooch, kStepFade);
    }
    // After 1.5 seconds the cupboard branch of OnTimer shows the open door and closes the
    // close-up.
    SetTimer(kCupboardTimer, 1.5f);
}

void CE_Alley::OnCatAngryEnd() {
    SetMouseLayer(0);
    if (CloseUpLoaderBase *cat = OpenCloseUpNamed(kCatCU)) {
        // Swaps back from the angry animation to idle with the same short fade used when it
        // started.
        cat->ShowObject(kCatIdle, kStepFade);
        cat->HideObject(kCatAngry, kStepFade);
    }
}

void CE_Alley::OnCatMilkEnd() {
    CloseUpLoaderBase *cat = OpenCloseUpNamed(kCatCU);
    if (cat)
        cat->ShowObject(kCatDrink, kStepFade);
    ShowObject("CE-Alley_milk_f", 0, 0);
    // Stops the splash started at the milk marker, if the close-up and its particles exist.
    if (EmitterParticleEffect_ext *milk = cat ? cat->GetParticles(kMilkParticles) : nullptr)
        milk->Stop(true);
    // UpdateCat, with the flag already set, hides idle and pour and clips the drink.
    UpdateCat(kStepFade);
    SetMouseLayer(0);
}

void CE_Alley::OnLockPickEnd() {
    if (CloseUpLoaderBase *bakery = OpenCloseUpNamed(kBakeryCU)) {
        bakery->HideObject(kCuPatch, kStepFade);
        ClipToFrame(bakery, kCuGrille);
        // The grille slides up out of the window.
        if (BaseGameObj *grille = bakery->FindObject(kCuGrille))
            grille->MoveTo(kInterpolateLinear, kGrilleSeconds, 744, -100);
    }
    // This timer fires as the grille's move ends and completes the step in OnTimer.
    SetTimer(kGrilleTimer, kGrilleSeconds);
}

void CE_Alley::OnGroundDug() {
    UpdateFlowers();
    SetMouseLayer(0);
}

void CE_Alley::ClipToFrame(CloseUpLoaderBase *closeUp, const char *name) {
    // The object is looked up in the close-up, not in the main scene.
    BaseGameObj *obj = closeUp ? closeUp->FindObject(name) : nullptr;
    if (!obj)
        return;
    const FPoint center = closeUp->GetFrameCenter(), size = closeUp->GetFrameSize();
    // The clip rectangle is the close-up frame's centre and size, passed as the close-up reports
    // them.
    obj->SetClipRect(center.mX, center.mY, size.mX, size.mY);
}

}  // namespace Vesk
