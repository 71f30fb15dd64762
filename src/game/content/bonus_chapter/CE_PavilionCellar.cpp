/*
 * Drives the pavilion cellar and its five close-ups from scene flags: Init and each opened
 * close-up call the Update methods, which first hide the pictures a state may lack and then show
 * or enable only what the flags allow, with fade 0 on entry and kStepFade after a click. Close-up
 * clicks go through OnCloseUpCatcherClick to one handler per spot, which uses up the held item or
 * gives one, sets a flag, marks a task done and redraws. Longer steps block input on kBlockedLayer
 * and run as chains of timers in OnTimer, each ending with the mouse layer back at 0. The hatch
 * state and the cube entry are game-wide; all other state is in the scene's own flags.
 */
#include "game/content/bonus_chapter/CE_PavilionCellar.h"

#include <vector>

#include "core/Interpolate.h"
#include "game/guidance/HoMsg.h"
#include "game/guidance/JournalSystem.h"
#include "game/guidance/Map.h"
#include "game/guidance/TaskList.h"
#include "game/hud/CorvamereBoxBtn.h"
#include "game/hud/LightBox.h"
#include "game/inventory/InventoryItems.h"
#include "game/inventory/InventoryPanel.h"
#include "game/scenes/CloseUpLoaderBase.h"
#include "game/scenes/MotionCatcher.h"
#include "kit/KitLog.h"
#include "media/SoundEffects.h"
#include "objects/EmitterParticleEffect_ext.h"
#include "objects/VertexAnimObj.h"
#include "player/GameState.h"

namespace Vesk {

namespace {

// Close-ups.
const char kServantCU[] = "CE-PavilionCellar-ServantCU";
const char kCraftboxCU[] = "CE-PavilionCellar-CraftboxCU";
const char kBoxCU[] = "CE-PavilionCellar-BoxCU";
const char kPlansCU[] = "CE-PavilionCellar-ExhibitionPlansCU";
const char kSafeCU[] = "CE-PavilionCellar-SafeCU";

// Items that are used up here.
const wchar_t kPlate[] = L"CE-PATTERNED-PLATE";
const wchar_t kTradeSymbol[] = L"CE-TRADE-SYMBOL";
const wchar_t kExhibitionMap[] = L"CE-EXHIBITION-MAP";
const wchar_t kSafeDisk[] = L"CE-SAFE-DISK";

// Scene flags.
const wchar_t kFirstVisit[] = L"Pm_IsFirstVisit";
const wchar_t kDoorOpen[] = L"Pm_IsDoorOpen";
const wchar_t kTalked[] = L"Pm_Servant_IsEmpTalk";
const wchar_t kPlateTaken[] = L"Pm_Servant_IsItemTaken";
const wchar_t kLockUsed[] = L"Pm_Craftbox_IsLockUsed";
const wchar_t kCraftboxTaken[] = L"Pm_Craftbox_IsBoxTaken";
const wchar_t kSymbolUsed[] = L"Pm_Box_IsSymbolUsed";
const wchar_t kTurtleTaken[] = L"Pm_Box_IsTurtleTaken";
const wchar_t kMapUsed[] = L"Pm_Plans_IsOpenerUsed";
const wchar_t kSecretaireOpen[] = L"Pm_Plans_IsBoxOpened";
const wchar_t kWingTaken[] = L"Pm_Plans_IsWingTaken";
const wchar_t kBlueprintTaken[] = L"Pm_Plans_IsDresdenTaken";
const wchar_t kStoneTaken[] = L"Pm_Plans_IsStoneTaken";
const wchar_t kDiskUsed[] = L"Pm_Safe_IsOpenerUsed";
const wchar_t kElephantTaken[] = L"Pm_Safe_IsElephantTaken";
const wchar_t kDeactivatorTaken[] = L"Pm_Safe_IsDeactivator";

// Game-wide entries.
const wchar_t kHatchState[] = L"CE-PavilionCellar-HatchMG_GAME_STATE";
const wchar_t kCubeTaken[] = L"isJeweleryCubeTaked";
// Values of kHatchState. Init reads it with kHatchWaiting as default, so an unwritten state counts
// as waiting; any value other than 1 or 2 keeps the way to the square shut but hides the cover.
constexpr int kHatchSolved = 1, kHatchWaiting = 2;

// The light.
const char kViolet[] = "VIOLET";
const char kLightCatcher[] = "CATHCER_LIGHT";
const char kLightParticles[] = "LIGHT_PTC";
const char kLightMap[] = "CE-PavilionCellar_blue-light_lm2";

// Catchers.
const char kHatchWay[] = "CATHCER_TELEPORT_PAVILION_CELLAR_HATCH_MG";
const char kSquareWay[] = "CATHCER_TELEPORT_NOYMARKET_SQUARE";
const char kServantCatcher[] = "CATHCER_SERVANT_ACTIONS";
const char kCraftboxCatcher[] = "CATHCER_CRAFTBOX_ACTIONS";
const char kBoxCatcher[] = "CATHCER_BOX_ACTIONS";
const char kPlansOpener[] = "CATHCER_PLANS_OPENER";
const char kTakeWing[] = "CATHCER_PLANS_TAKE_WING";
const char kTakeBlueprint[] = "CATHCER_PLANS_TAKE_DRESDEN";
const char kTakeStone[] = "CATHCER_PLANS_TAKE_STONE";
const char kSafeOpener[] = "CATHCER_SAFE_OPENER";
const char kTakeElephant[] = "CATHCER_SAFE_ELEPHANT";
const char kTakeDeactivator[] = "CATHCER_DEACTIVATOR";

// Objects of the cellar.
const char kServantLying[] = "EMPLOYEE_SCENE_IDLE_VAO";
const char kServantGiving[] = "EMPLOYEE_GIVE_IDLE_VAO";
const char kPlateVao[] = "PLATE_CELLAR_VAO";
const char kCover[] = "CE-PavilionCellar_cover_f";
const char kOpenBox[] = "CE-PavilionCellar_open-box_f";
const char kTurtle[] = "CE-PavilionCellar_CE-GOLDEN-TURTLE_o";
const char kOpenSecretaire[] = "CE-PavilionCellar_open-secretaire_f";
const char kMap[] = "CE-PavilionCellar_CE-EXHIBITION-MAP_o";
const char kWing[] = "CE-PavilionCellar_CE-BIRD-WING_o";
const char kBlueprint[] = "CE-PavilionCellar_CE-DRESDEN-EMBLEM-BLUEPRINT_o";
const char kStone[] = "CE-PavilionCellar_CE-MOTLEY-STONE_o";
const char kOpenSafe[] = "CE-PavilionCellar_open-safe_f";
const char kDisk[] = "CE-PavilionCellar_CE-SAFE-DISK_o";
const char kElephant[] = "CE-PavilionCellar_CE-ELEPHANT-FIGURINE_o";
const char kDeactivator[] = "CE-PavilionCellar_CE-TRAP-DEACTIVATOR_o";

// Objects of the close-ups.
const char kUnconscious[] = "EMPLOYEE_UNCONSCIOUSNESS_VAO";
const char kTalkZoom[] = "EMPLOYEE_TALK_ZOOM_VAO";
const char kGiveZoom[] = "EMPLOYEE_GIVE_ZOOM_VAO";
const char kIdleZoom[] = "EMPLOYEE_IDLE_ZOOM_VAO";
const char kCraftboxPatch[] = "CE-PavilionCellar-CraftboxCU_patch_f";
const char kCraftboxSprite[] = "CE-PavilionCellar-CraftboxCU_craftbox_o";
const char kBoxSymbol[] = "CE-PavilionCellar-BoxCU_bargainer-symbol_f";
const char kBoxLid[] = "CE-PavilionCellar-BoxCU_zaplatka-closed-box_f";
const char kButtonUp[] = "CE-PavilionCellar-ExhibitionPlansCU_pos1_f";
const char kButtonDown[] = "CE-PavilionCellar-ExhibitionPlansCU_pos2_f";
const char kDrawerOpen[] = "CE-PavilionCellar-ExhibitionPlansCU_open_f";
const char kPlansMap[] = "CE-PavilionCellar-ExhibitionPlansCU_CE-EXHIBITION-MAP_o";
const char kPlansMapPushed[] = "CE-PavilionCellar-ExhibitionPlansCU_CE-EXHIBITION-MAP-push_f";
const char kPlansWing[] = "CE-PavilionCellar-ExhibitionPlansCU_CE-BIRD-WING_o";
const char kPlansBlueprint[] = "CE-PavilionCellar-ExhibitionPlansCU_CE-DRESDEN-EMBLEM-BLUEPRINT_o";
const char kPlansStone[] = "CE-PavilionCellar-ExhibitionPlansCU_CE-MOTLEY-STONE_o";
const char kDial[] = "CE-PavilionCellar-SafeCU_cursor_f";
const char kDialLight[] = "CE-PavilionCellar-SafeCU_cursor-light-ADD_f";
const char kBolt1[] = "CE-PavilionCellar-SafeCU_bolt1_a";
const char kBolt2[] = "CE-PavilionCellar-SafeCU_bolt2_a";
const char kSafeDoorOpen[] = "CE-PavilionCellar-SafeCU_open_f";
const char kSafeCUDisk[] = "CE-PavilionCellar-SafeCU_CE-SAFE-DISK_o";
const char kSafeElephant[] = "CE-PavilionCellar-SafeCU_CE-ELEPHANT-FIGURINE_o";
const char kSafeDeactivator[] = "CE-PavilionCellar-SafeCU_CE-TRAP-DEACTIVATOR_o";

const wchar_t kAmbience[] = L"Res/Sounds/ambients/interior_ambience.ogg";

// Timer ids for SetTimer and OnTimer. Two chains use them: the craftbox runs kBoxFlightTimer,
// kHandOverTimer, kBoxDoneTimer; the safe runs kDialBackTimer, kBoltsTimer, kSafeOpenTimer.
enum Timer {
    kBoxFlightTimer = 0,
    kHandOverTimer = 2,
    kBoxDoneTimer = 3,
    kSymbolTimer = 4,
    kDialBackTimer = 5,
    kBoltsTimer = 6,
    kSafeOpenTimer = 7,
    kSecretaireTimer = 8
};

// Mouse layer set while a timed step runs; each step ends with SetMouseLayer(0) to give input
// back. The monologue gets its own layer.
constexpr int kBlockedLayer = 1;
constexpr int kMonologMouseLayer = 2;
constexpr int kFirstTalkObjective = 22;
constexpr int kServantNote = 34;
// Click-driven redraws fade over this; Init and close-up openings pass 0 so a restored state
// appears at once.
constexpr float kStepFade = 0.25f;  // seconds
// X of both safe bolts: shut at 508, slid 27 to 535 once the dial has turned back.
constexpr float kBoltsShutX = 508, kBoltsOpenX = 535;

// Scene flags read false until SetFlag writes them; nothing here clears one.
bool Flag(const wchar_t *flag) { return GetSceneBool(flag, false); }

void SetFlag(const wchar_t *flag) { SetSceneBool(flag, true); }

// Missing bolt objects are skipped, so a close-up without them still works.
void SetBoltsX(CloseUpLoaderBase *safe, float x) {
    for (const char *name : {kBolt1, kBolt2})
        if (BaseGameObj *bolt = safe->FindObject(name))
            bolt->SetX(x);
}

// Sets the cursor of a close-up catcher if present; e.g. the servant's catcher switches to take
// while he offers the plate and back to talk once it is taken.
void SetCatcherCursor(CloseUpLoaderBase *closeUp, const char *catcher, int kind) {
    if (MotionCatcher *zone = closeUp->GetCatcher(catcher))
        zone->SetCursorKind(kind);
}

}  // namespace

CE_PavilionCellar::CE_PavilionCellar(EngineAppBase *app, const std::string &backScene)
    : KeySceneBase(app, backScene, true) {}

void CE_PavilionCellar::Init() {
    HoGameScene::Init();
    PlayAmbience(kAmbience, true);
    // The first-visit hint is shown once; the flag is set before it.
    if (!Flag(kFirstVisit)) {
        SetFlag(kFirstVisit);
        HoMsg::ShowMessage(L"BB_CE_PAVILIONCELLAR_FIRST_VISIT", 0);
    }
    // Only a solved hatch opens the way to the square; otherwise that way stays shut and the two
    // map locations are marked unvisited.
    const int hatch = GetGameInt(kHatchState, kHatchWaiting);
    if (hatch == kHatchSolved) {
        OpenWayToSquare();
    } else {
        DisableCatcher(kSquareWay);
        Map::SetLocationVisited(L"CE-DresdenMainSquare", false);
        Map::SetLocationVisited(L"CE-BurnedPavilion", false);
        // The emblem is on the lid already: the hatch stands open, solved or not.
        if (hatch != kHatchWaiting)
            HideObject(kCover, 0, 0);
    }
    EmitterParticleEffect_ext *particles = GetParticles(kLightParticles);
    // While the violet light is still in the scene it is registered with the light box and its
    // particles are placed at the light; once taken, its catcher, particles and light map are all
    // switched off.
    if (!LightBox::IsLightTaken(kViolet)) {
        LightBox::AddLight(FindObject(kLightCatcher), mLightBox, kViolet);
        if (particles)
            particles->SetEmitterPos(755.76f, 214);
    } else {
        DisableCatcher(kLightCatcher);
        if (particles)
            particles->Stop(true);
        HideObject(kLightMap, 0, 0);
    }
    // A visit left between the box's taking and its hand-over would lose both boxes, and the hatch needs an
    // emblem made in the crafting box.
    if (Flag(kCraftboxTaken) && !GetGameBool(kCubeTaken, false))
        HandOverBoxes(0);
    // Each spot is redrawn with fade 0 so the flags' state shows at once on entry.
    UpdateServant(0);
    UpdateCraftbox(0);
    UpdateBox(0);
    UpdatePlans(0);
    UpdateSafe(0);
    // Once the plate is given, the servant's close-up can no longer be opened and the lying figure
    // is hidden on later visits.
    if (Flag(kPlateTaken)) {
        DisableCatcher("CATCHER_CU_SERVANT");
        HideObject(kServantLying, 0, 0);
    }
}

void CE_PavilionCellar::OnTimer(int id) {
    switch (id) {
    case kBoxFlightTimer:
        StartBoxFlight();
        break;
    case kHandOverTimer:
        // Hand-over step: the flying copy fades out over the same 0.5 s passed to HandOverBoxes,
        // and the next timer removes it once the fade ends.
        if (Sprite *copy = mBoxCopy.Get())
            copy->FadeTo(0, 0.5f, kInterpolateLinear);
        HandOverBoxes(0.5f);
        SetTimer(kBoxDoneTimer, 0.5f);
        break;
    case kBoxDoneTimer:
        // The box step ends 2 s after the click: input back and the copy killed; its reference is
        // reset so later checks see null.
        SetMouseLayer(0);
        if (Sprite *copy = mBoxCopy.Get())
            copy->Kill();
        mBoxCopy = GameObjRef<Sprite>();
        break;
    case kSymbolTimer:
        // One second after the symbol went in: input back, and UpdateBox fades out the inserted
        // symbol and the lid.
        SetMouseLayer(0);
        UpdateBox(kStepFade);
        break;
    case kDialBackTimer:
        // One second after the disk went in, the dial, turned to 45 by OnSafeOpenerClick, turns
        // back to 0 over 1 s; the bolts follow when it stops.
        if (CloseUpLoaderBase *safe = OpenCloseUpNamed(kSafeCU))
            if (BaseGameObj *dial = safe->FindObject(kDial))
                dial->RotateTo(0, 1.0f, kInterpolateLinear);
        SetTimer(kBoltsTimer, 1.0f);
        break;
    case kBoltsTimer:
        // Two seconds in: the dial light shows additively and both bolts jump from 508 to 535;
        // half a second later OnSafeOpen runs, 2.5 s after the disk went in.
        if (CloseUpLoaderBase *safe = OpenCloseUpNamed(kSafeCU)) {
            safe->ShowObject(kDialLight, kStepFade);
            if (BaseGameObj *light = safe->FindObject(kDialLight))
                light->SetAdditive(true);
            SetBoltsX(safe, kBoltsOpenX);
        }
        SetTimer(kSafeOpenTimer, 0.5f);
        break;
    case kSafeOpenTimer:
        OnSafeOpen();
        break;
    case kSecretaireTimer:
        OnSecretaireOpen();
        break;
    default:
        break;
    }
}

// Redraws whichever close-up opened, at once; other names are ignored.
void CE_PavilionCellar::OnCloseUpOpened(std::string closeUp) {
    if (closeUp == kServantCU)
        UpdateServant(0);
    else if (closeUp == kCraftboxCU)
        UpdateCraftbox(0);
    else if (closeUp == kBoxCU)
        UpdateBox(0);
    else if (closeUp == kPlansCU)
        UpdatePlans(0);
    else if (closeUp == kSafeCU)
        UpdateSafe(0);
}

// The violet light is the only scene catcher handled here.
void CE_PavilionCellar::OnCatcherClick(const std::string &name, bool) {
    if (name == kLightCatcher)
        CatchLight();
}

void CE_PavilionCellar::OnCloseUpCatcherClick(const std::string &name, bool) {
    // The held item is read once; the servant and take catchers ignore it, the others need it to
    // tell a right item from a wrong one.
    const std::wstring held = HeldItem();
    if (name == kServantCatcher) {
        OnServantClick();
    } else if (name == kCraftboxCatcher) {
        OnCraftboxClick(held);
    } else if (name == kBoxCatcher) {
        OnBoxClick(held);
    } else if (name == kPlansOpener) {
        OnPlansOpenerClick(held);
    } else if (name == kSafeOpener) {
        OnSafeOpenerClick(held);
    } else if (name == kTakeWing) {
        // Take fails only on a full hand; the close-up is then left as is, else redrawn with a
        // fade.
        if (Take(L"CE-BIRD-WING", kWingTaken, 448))
            UpdatePlans(kStepFade);
    } else if (name == kTakeBlueprint) {
        if (Take(L"CE-DRESDEN-EMBLEM-BLUEPRINT", kBlueprintTaken, 449))
            UpdatePlans(kStepFade);
    } else if (name == kTakeStone) {
        if (Take(L"CE-MOTLEY-STONE", kStoneTaken, 450))
            UpdatePlans(kStepFade);
    } else if (name == kTakeElephant) {
        if (Take(L"CE-ELEPHANT-FIGURINE", kElephantTaken, 452))
            UpdateSafe(kStepFade);
    } else if (name == kTakeDeactivator) {
        if (Take(L"CE-TRAP-DEACTIVATOR", kDeactivatorTaken, 453))
            UpdateSafe(kStepFade);
    }
}

void CE_PavilionCellar::OnVaoAnimationEnd(VertexAnimObj *anim) {
    // Only the plate animation started by OpenWayToSquare gives input back here.
    if (anim && anim->GetName() == kPlateVao)
        SetMouseLayer(0);
}

void CE_PavilionCellar::OnCutSceneLineStart(int id, int) {
    // Only the servant's monologue is handled; other ids are ignored.
    if (id != kServantMonolog)
        return;
    const bool taken = Flag(kPlateTaken);
    // Voice and zoom follow the plate flag: the idle line shows its talk zoom at once over the
    // idle pose, the first speech fades it in.
    PlayVoice(taken ? L"Res/Sounds/voices/pavillion_worker_2.ogg" : L"Res/Sounds/voices/pavillion_worker_1.ogg");
    if (CloseUpLoaderBase *servant = OpenCloseUpNamed(kServantCU)) {
        servant->ShowObject(kTalkZoom, taken ? 0 : kStepFade);
        ClipToFrame(kTalkZoom);
        if (taken)
            servant->HideObject(kIdleZoom, 0);
    }
}

void CE_PavilionCellar::OnCutSceneLineCue(int id, int) {
    // At the line's cue UpdateServant hides the talk zoom again and redraws the servant; instantly
    // for the idle line.
    if (id == kServantMonolog)
        UpdateServant(Flag(kPlateTaken) ? 0 : kStepFade);
}

void CE_PavilionCellar::OnCutSceneEnd(int id) {
    HoGameScene::OnCutSceneEnd(id);
    if (id != kServantMonolog)
        return;
    // The reference is dropped once the monologue ended; while the plate is still with him, the
    // servant's journal note is added again.
    mMonolog = GameObjRef<CutSceneMonolog>();
    if (!Flag(kPlateTaken))
        JournalSystem::ReAddNote(kServantNote, this, true);
}

// Always hides the talk zoom first, then sets the poses from two flags: not talked shows none of
// the give poses, talked without the plate taken shows him offering it with a take cursor, plate
// taken shows the idle zoom. The unconscious figure goes whenever he has talked. The taken branch
// runs last so it overrides the give zoom; e.g. talked and taken ends with unconscious, give and
// talk zoom hidden and idle shown.
void CE_PavilionCellar::UpdateServant(float fade) {
    CloseUpLoaderBase *servant = OpenCloseUpNamed(kServantCU);
    const bool taken = Flag(kPlateTaken);
    if (servant)
        servant->HideObject(kTalkZoom, fade);
    if (Flag(kTalked)) {
        if (!taken) {
            if (servant) {
                servant->ShowObject(kGiveZoom, 0);
                ClipToFrame(kGiveZoom);
                SetCatcherCursor(servant, kServantCatcher, kCursorTake);
            }
            ShowObject(kServantGiving, 0, 0);
            HideObject(kServantLying, 0, 0);
        }
        if (servant)
            servant->HideObject(kUnconscious, fade);
    } else {
        if (servant)
            servant->HideObject(kGiveZoom, 0);
        HideObject(kServantGiving, 0, 0);
    }
    if (taken) {
        if (servant) {
            ClipToFrame(kIdleZoom);
            servant->ShowObject(kIdleZoom, 0);
            servant->HideObject(kGiveZoom, fade);
        }
        HideObject(kServantGiving, 0, 0);
    } else if (servant) {
        servant->HideObject(kIdleZoom, 0);
    }
}

// Only hides: the lock patch once the plate is used, the scene's craft box and its catcher once
// the box is taken; nothing is shown back.
void CE_PavilionCellar::UpdateCraftbox(float fade) {
    if (Flag(kLockUsed)) {
        if (CloseUpLoaderBase *craftbox = OpenCloseUpNamed(kCraftboxCU))
            craftbox->HideObject(kCraftboxPatch, fade);
        HideObject("CE-PavilionCellar_patch-without-clasps_f", 0, 0);
    }
    if (Flag(kCraftboxTaken)) {
        HideObject("CE-PavilionCellar_craft-box_f", 0, 0);
        DisableCatcher("CATCHER_CU_CRAFTBOX");
    }
}

void CE_PavilionCellar::UpdateBox(float fade) {
    // The inserted symbol is always faded out; it is shown only for the second after the
    // insertion, which kSymbolTimer ends with this call.
    CloseUpLoaderBase *box = OpenCloseUpNamed(kBoxCU);
    if (box)
        box->HideObject(kBoxSymbol, fade);
    // With the symbol used the lid goes and the cursor turns to take; without it the scene's open
    // box and turtle are hidden.
    if (Flag(kSymbolUsed)) {
        if (box) {
            box->HideObject(kBoxLid, fade);
            SetCatcherCursor(box, kBoxCatcher, kCursorTake);
        }
    } else {
        HideObject(kOpenBox, 0, 0);
        HideObject(kTurtle, 0, 0);
    }
    if (Flag(kTurtleTaken)) {
        DisableCatcher("CATCHER_CU_BOX");
        HideObject(kTurtle, 0, 0);
    }
}

void CE_PavilionCellar::UpdatePlans(float fade) {
    // Starts by hiding every picture that depends on the flags (stone, pressed button, both map
    // poses) and disabling the stone catcher, then shows back only what the flags allow.
    CloseUpLoaderBase *plans = OpenCloseUpNamed(kPlansCU);
    if (plans)
        plans->HideObject(kPlansStone, fade);
    HideObject(kStone, 0, 0);
    if (plans) {
        plans->DisableCatcher(kTakeStone);
        plans->HideObject(kButtonDown, fade);
        plans->HideObject(kPlansMap, 0);
        plans->HideObject(kPlansMapPushed, 0);
    }
    HideObject(kMap, 0, 0);
    // Hides the close-up and scene picture and disables the catcher of an item already taken.
    const auto hideTaken = [&](const wchar_t *flag, const char *picture, const char *scenePicture,
                               const char *catcher) {
        if (!Flag(flag))
            return;
        if (plans)
            plans->HideObject(picture, fade);
        HideObject(scenePicture, 0, 0);
        if (plans)
            plans->DisableCatcher(catcher);
    };
    hideTaken(kWingTaken, kPlansWing, kWing, kTakeWing);
    hideTaken(kBlueprintTaken, kPlansBlueprint, kBlueprint, kTakeBlueprint);
    const bool open = Flag(kSecretaireOpen);
    // The inserted map shows only between its use and the secretaire opening; the pushed pose
    // shown by the button click is hidden above, so it lasts until OnSecretaireOpen redraws.
    if (Flag(kMapUsed) && !open) {
        if (plans)
            plans->ShowObject(kPlansMap, fade);
        ShowObject(kMap, 0, 0);
    }
    // Open secretaire: the button can no longer be pressed. The close-up shuts only when the
    // stone, wing and blueprint are all taken; until the stone is taken it is shown and its
    // catcher enabled.
    if (open) {
        if (plans) {
            plans->DisableCatcher(kPlansOpener);
            plans->HideObject(kButtonUp, fade);
        }
        if (Flag(kStoneTaken)) {
            if (Flag(kWingTaken) && Flag(kBlueprintTaken)) {
                DisableCatcher("CATCHER_CU_EXHIBITION_PLANS");
                if (plans)
                    plans->Close();
            }
        } else {
            if (plans)
                plans->ShowObject(kPlansStone, fade);
            ShowObject(kStone, fade, 0);
            if (plans)
                plans->EnableCatcher(kTakeStone);
        }
    } else {
        // Closed secretaire: the open drawer and the scene's open secretaire are hidden.
        if (plans)
            plans->HideObject(kDrawerOpen, 0);
        HideObject(kOpenSecretaire, 0, 0);
    }
}

void CE_PavilionCellar::UpdateSafe(float fade) {
    // Like UpdatePlans: hides the dial light, both prizes, the disk and the dial and disables the
    // take catchers, then shows what the flags allow; the disk and dial shown by OnSafeOpenerClick
    // therefore fade out when OnSafeOpen calls this.
    CloseUpLoaderBase *safe = OpenCloseUpNamed(kSafeCU);
    if (safe) {
        safe->HideObject(kDialLight, fade);
        safe->HideObject(kSafeElephant, fade);
    }
    HideObject(kElephant, 0, 0);
    if (safe) {
        safe->DisableCatcher(kTakeElephant);
        safe->HideObject(kSafeDeactivator, fade);
    }
    HideObject(kDeactivator, 0, 0);
    if (safe) {
        safe->DisableCatcher(kTakeDeactivator);
        safe->HideObject(kSafeCUDisk, fade);
    }
    HideObject(kDisk, 0, 0);
    if (safe)
        safe->HideObject(kDial, fade);
    const bool open = Flag(kDiskUsed);
    // Once the disk is used its catcher goes; before that the bolts are set shut and the open door
    // hidden.
    if (open) {
        if (safe)
            safe->DisableCatcher(kSafeOpener);
    } else {
        if (safe) {
            SetBoltsX(safe, kBoltsShutX);
            safe->HideObject(kSafeDoorOpen, fade);
        }
        HideObject(kOpenSafe, 0, 0);
    }
    // Offers an item only while the safe is open and the item is not yet taken.
    const auto offer = [&](const wchar_t *flag, const char *picture, const char *scenePicture, const char *catcher) {
        if (!open || Flag(flag))
            return;
        if (safe)
            safe->ShowObject(picture, fade);
        ShowObject(scenePicture, 0, 0);
        if (safe)
            safe->EnableCatcher(catcher);
    };
    offer(kElephantTaken, kSafeElephant, kElephant, kTakeElephant);
    offer(kDeactivatorTaken, kSafeDeactivator, kDeactivator, kTakeDeactivator);
    // Both prizes taken: the safe close-up can no longer be opened and shuts.
    if (Flag(kElephantTaken) && Flag(kDeactivatorTaken)) {
        DisableCatcher("CATCHER_CU_SAFE");
        if (safe)
            safe->Close();
    }
}

void CE_PavilionCellar::OnServantClick() {
    // A held item gets the item bubble, whatever the step.
    if (!IsHandEmpty()) {
        ShowItemOnItemBubble();
        return;
    }
    // Click after talking: the plate is handed over, the scene shows him lying again and his
    // cursor turns back to talk.
    if (Flag(kTalked) && !Flag(kPlateTaken)) {
        GiveItem(kPlate);
        SetFlag(kPlateTaken);
        ShowObject(kServantLying, 0, 0);
        if (CloseUpLoaderBase *servant = OpenCloseUpNamed(kServantCU))
            SetCatcherCursor(servant, kServantCatcher, kCursorTalk);
        SetTaskDone(440);
        UpdateServant(kStepFade);
        return;
    }
    // Any other click, the first and each one after the plate is taken, sets the talked flag,
    // marks objective and task and starts a monologue; StartTalk picks the idle line once the
    // plate is taken.
    SetFlag(kTalked);
    TaskList::Complete(kFirstTalkObjective);
    SetTaskDone(439);
    if (CloseUpLoaderBase *servant = OpenCloseUpNamed(kServantCU))
        servant->HideObject(kUnconscious, 0);
    StartTalk();
    JournalSystem::AddNote(kServantNote, this, false);
}

void CE_PavilionCellar::OnCraftboxClick(const std::wstring &held) {
    // First stage puts the plate into the lock; a wrong item or an empty hand goes to
    // MessageOrWrongItem.
    if (!Flag(kLockUsed)) {
        if (held != kPlate)
            return MessageOrWrongItem(L"BB_CE_PAVILIONCELLAR_PATTERNED_PLATE_MUST_BE_USED_HERE");
        PlaySfx("CE-PavilionCellar/insert_chest_detail");
        SetFlag(kLockUsed);
        SetTaskDone(441);
        GetInventoryPanel()->RemoveHeldItem();
        UpdateCraftbox(kStepFade);
        return;
    }
    if (!IsHandEmpty()) {
        ShowItemOnItemBubble();
        return;
    }
    // Second stage: the craft box is not given as an item; its flag is set now and the hand-over
    // runs 1.5 s later through StartBoxFlight and the timers, input blocked for 2 s.
    PlaySfx("CE-PavilionCellar/take_jewel_box");
    SetFlag(kCraftboxTaken);
    SetTaskDone(442);
    if (CloseUpLoaderBase *craftbox = OpenCloseUpNamed(kCraftboxCU))
        craftbox->HideObject(kCraftboxPatch, kStepFade);
    SetMouseLayer(kBlockedLayer);
    SetTimer(kBoxFlightTimer, 0.5f);
}

void CE_PavilionCellar::OnBoxClick(const std::wstring &held) {
    // Symbol stage: the scene shows the open box and turtle at once, the close-up fades the symbol
    // in, and input is blocked 1 s until kSymbolTimer redraws.
    if (!Flag(kSymbolUsed)) {
        if (held != kTradeSymbol)
            return MessageOrWrongItem(L"BB_CE_PAVILIONCELLAR_TRADE_SYMBOL_MUST_BE_USED_HERE");
        PlaySfx("CE-PavilionCellar/insert_trade_symbol");
        SetFlag(kSymbolUsed);
        SetTaskDone(444);
        GetInventoryPanel()->RemoveHeldItem();
        if (CloseUpLoaderBase *box = OpenCloseUpNamed(kBoxCU))
            box->ShowObject(kBoxSymbol, kStepFade);
        SetMouseLayer(kBlockedLayer);
        SetTimer(kSymbolTimer, 1.0f);
        ShowObject(kOpenBox, 0, 0);
        ShowObject(kTurtle, 0, 0);
        return;
    }
    // Turtle stage: with an empty hand the part record and Take both happen, then the close-up is
    // redrawn and shut.
    if (!IsHandEmpty()) {
        ShowItemOnItemBubble();
        return;
    }
    // The green half of the two-part turtle.
    RecordItemPartTaken(L"CE-TURTLE", L"GREEN");
    if (!Take(L"CE-GOLDEN-TURTLE", kTurtleTaken, 445))
        return;
    UpdateBox(0);
    if (CloseUpLoaderBase *box = OpenCloseUpNamed(kBoxCU))
        box->Close();
}

void CE_PavilionCellar::OnPlansOpenerClick(const std::wstring &held) {
    // Map stage first, then button stage: the press blocks input 1 s, shows the pressed button and
    // pushed map, and OnSecretaireOpen then sets the flag.
    if (!Flag(kMapUsed)) {
        if (held != kExhibitionMap)
            return MessageOrWrongItem(L"BB_CE_PAVILIONCELLAR_EXHIBITION_MAP_MUST_BE_USED_HER");
        PlaySfx("CE-PavilionCellar/insert_in_wood");
        SetFlag(kMapUsed);
        SetTaskDone(446);
        GetInventoryPanel()->RemoveHeldItem();
        UpdatePlans(kStepFade);
        return;
    }
    if (!IsHandEmpty()) {
        ShowItemOnItemBubble();
        return;
    }
    PlaySfx("CE-PavilionCellar/push_button");
    SetMouseLayer(kBlockedLayer);
    SetTimer(kSecretaireTimer, 1.0f);
    if (CloseUpLoaderBase *plans = OpenCloseUpNamed(kPlansCU)) {
        plans->ShowObject(kButtonDown, kStepFade);
        plans->HideObject(kButtonUp, kStepFade);
        plans->HideObject(kPlansMap, kStepFade);
        plans->ShowObject(kPlansMapPushed, kStepFade);
    }
}

void CE_PavilionCellar::OnSafeOpenerClick(const std::wstring &held) {
    // Only the disk opens the safe; its catcher is disabled once UpdateSafe sees the flag. The
    // flag is set first, and input stays blocked until OnSafeOpen 2.5 s later.
    if (held != kSafeDisk)
        return MessageOrWrongItem(L"BB_CE_PAVILIONCELLAR_SAFE_DISK_MUST_BE_USED_HERE");
    PlaySfx("CE-PavilionCellar/open_safe");
    SetFlag(kDiskUsed);
    SetTaskDone(451);
    GetInventoryPanel()->RemoveHeldItem();
    SetMouseLayer(kBlockedLayer);
    CloseUpLoaderBase *safe = OpenCloseUpNamed(kSafeCU);
    if (safe)
        safe->ShowObject(kSafeCUDisk, kStepFade);
    ShowObject(kDisk, 0, 0);
    if (safe) {
        safe->ShowObject(kDial, kStepFade);
        if (BaseGameObj *dial = safe->FindObject(kDial))
            dial->RotateTo(45, 1.0f, kInterpolateLinear);
    }
    SetTimer(kDialBackTimer, 1.0f);
}

// Returns false only when the hand is full, after the bubble; otherwise gives the item, sets its
// flag and marks its task.
bool CE_PavilionCellar::Take(const wchar_t *item, const wchar_t *flag, int task) {
    if (!IsHandEmpty()) {
        ShowItemOnItemBubble();
        return false;
    }
    // An item of identical parts is counted before the bar shows it.
    CountItemPartTaken(item);
    GiveItem(item);
    SetFlag(flag);
    SetTaskDone(task);
    return true;
}

// An empty hand gets the spot's hint, a held item the wrong-item bubble; handlers return its void
// result to stop.
void CE_PavilionCellar::MessageOrWrongItem(const wchar_t *message) {
    if (IsHandEmpty())
        HoMsg::ShowMessage(message, 0);
    else
        ShowWrongItemBubble();
}

void CE_PavilionCellar::CatchLight() {
    // Task and light map change only when CatchSceneLight reports a catch.
    if (!CatchSceneLight(kViolet, kLightCatcher, kLightParticles, "Lights/CE-PavilionCellar_fly"))
        return;
    SetTaskDone(443);
    HideObject(kLightMap, kStepFade, 0);
}

void CE_PavilionCellar::StartTalk() {
    // A single timed line: the 16 s speech until the plate is given, the 3 s idle line after; the
    // new monologue replaces any reference held.
    const bool taken = Flag(kPlateTaken);
    const std::vector<MonologLine> lines = {
        taken ? MonologLine(L"TT_CE_PAVILIONCELLAR_EMPLOYEE_IDLE", 1000, 3.0f, true, -1)
              : MonologLine(L"TT_CE_PAVILIONCELLAR_EMPLOYEE_SPEACH", 1000, 16.0f, true, -1)};
    mMonolog = GameObjRef<CutSceneMonolog>(
        new CutSceneMonolog(this, kMonologMouseLayer, kServantMonolog, lines, this, true, false, true, true, true));
}

void CE_PavilionCellar::OpenWayToSquare() {
    // The hatch route is swapped for the square route on every solved visit; the door sound, flag
    // and animation run only on the first, and later visits just hide the plate.
    DisableCatcher(kHatchWay);
    EnableCatcher(kSquareWay);
    if (Flag(kDoorOpen)) {
        HideObject(kPlateVao, 0, 0);
    } else {
        PlaySfx("CE-PavilionCellar/open_secret");
        SetMouseLayer(kBlockedLayer);
        SetFlag(kDoorOpen);
        // Its end gives the input back; a missing one, reported by the play, ends the step at once.
        if (PlayVao(kPlateVao, 0) < 0) {
            KitLog::write("%s: the animation \"%s\" cannot play; its step ends at once", GetSceneName().c_str(),
                          kPlateVao);
            SetMouseLayer(0);
        }
    }
    // The cover goes in both cases.
    HideObject(kCover, 0, 0);
}

void CE_PavilionCellar::HandOverBoxes(float seconds) {
    // Writes both the scene's and the game-wide cube entries, then brings in the light box and box
    // button over the given seconds; Init passes 0, the timer 0.5.
    SetSceneBool(L"isBoxFromWorkTableTaked", true);
    SetGameBool(kCubeTaken, true);
    if (mLightBox)
        mLightBox->SetTaken(seconds);
    if (mCorvamereBoxBtn)
        mCorvamereBoxBtn->Enable(seconds);
}

void CE_PavilionCellar::StartBoxFlight() {
    // Hides the scene craft box and its catcher, then copies the close-up's box sprite into the
    // scene at its place and grows it to 1.3 times over 1 s, e.g. 100 by 80 to 130 by 104. Without
    // the sprite no copy is made but the chain still runs, as the timers check mBoxCopy.
    UpdateCraftbox(0);
    CloseUpLoaderBase *craftbox = OpenCloseUpNamed(kCraftboxCU);
    auto *box = craftbox ? dynamic_cast<Sprite *>(craftbox->FindObject(kCraftboxSprite)) : nullptr;
    if (box) {
        auto *copy = new Sprite(this);
        copy->SetPos(box->GetX(), box->GetY());
        copy->SetSize(box->GetWidth(), box->GetHeight());
        copy->SetImage(box->GetImageId(), 0);
        copy->AddToScene(1);
        copy->ResizeTo(1.0f, kInterpolateSineIn, box->GetWidth() * 1.3f, box->GetHeight() * 1.3f);
        mBoxCopy = GameObjRef<Sprite>(copy);
    }
    if (craftbox)
        craftbox->Close();
    SetTimer(kHandOverTimer, 1.0f);
}

void CE_PavilionCellar::OnSafeOpen() {
    // End of the safe chain: input back, the door fades open and UpdateSafe offers the two prizes.
    SetMouseLayer(0);
    if (CloseUpLoaderBase *safe = OpenCloseUpNamed(kSafeCU))
        safe->ShowObject(kSafeDoorOpen, kStepFade);
    ShowObject(kOpenSafe, 0, 0);
    UpdateSafe(kStepFade);
}

void CE_PavilionCellar::OnSecretaireOpen() {
    // The flag is set before UpdatePlans so the redraw sees the open secretaire and offers the
    // stone.
    SetMouseLayer(0);
    if (CloseUpLoaderBase *plans = OpenCloseUpNamed(kPlansCU))
        plans->ShowObject(kDrawerOpen, kStepFade);
    ShowObject(kOpenSecretaire, 0, 0);
    SetTaskDone(447);
    SetFlag(kSecretaireOpen);
    UpdatePlans(kStepFade);
}

// Clips a servant close-up object to the close-up's frame, given by its centre and size; nothing
// happens without the close-up or the object.
void CE_PavilionCellar::ClipToFrame(const char *name) {
    CloseUpLoaderBase *servant = OpenCloseUpNamed(kServantCU);
    BaseGameObj *obj = servant ? servant->FindObject(name) : nullptr;
    if (!obj)
        return;
    const FPoint centre = servant->GetFrameCenter(), size = servant->GetFrameSize();
    obj->SetClipRect(centre.mX, centre.mY, size.mX, size.mY);
}

}  // namespace Vesk
