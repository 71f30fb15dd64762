/*
 * Runs the Coliseum exterior. The first visit shows a skippable film. The gate stays shut until
 * the salamander symbol is inserted; the gate close-up then animates through a timer chain, and a
 * VaoDoors bound to the teleport catcher opens. The information stand takes the noble emblem,
 * drops the horseman symbol into view, and lets it be picked up. Each insertion writes its flag at
 * once, blocks input with mouse layer 1, and restores layer 0 and rebuilds its spot only when its
 * animation ends. Every visit rebuilds gate, stand and hidden-object spot from the flags.
 */
#include "game/content/chapter3/CH3_Coliseum_exterior.h"

#include <vector>

#include "game/guidance/HoMsg.h"
#include "game/inventory/InventoryPanel.h"
#include "game/scenes/CloseUpLoaderBase.h"
#include "game/scenes/MotionCatcher.h"
#include "core/Interpolate.h"
#include "kit/KitLog.h"
#include "media/SoundEffects.h"
#include "objects/MovieObj.h"
#include "objects/VaoDoors.h"
#include "objects/VertexAnimObj.h"
#include "player/GameState.h"

namespace Vesk {

namespace {

const char kGateCU[] = "CH3-Coliseum-exterior-gateCU";
const char kStandCU[] = "CH3-Coliseum-InformationStandCU";

const wchar_t kSalamander[] = L"CH3-SALAMANDER-SYMBOL";
const wchar_t kNobleEmblem[] = L"CH3-NOBLE-EMBLEM";
const wchar_t kHorseman[] = L"CH3-HORSEMAN-SYMBOL";

const wchar_t kFirstEnter[] = L"Pm_isFirstEnterScene";
const wchar_t kSalamanderAdded[] = L"Pm_isSalamanderSymbolAdded";
const wchar_t kEmblemAdded[] = L"Pm_isNobleEmblemAdded";
const wchar_t kHorsemanTaken[] = L"Pm_isHorsemanSymbolTaken";
// Read as a game int, not a scene flag; any nonzero value disables the hidden-object zone and
// marks task 339.
const wchar_t kHoComplete[] = L"CH3-Coliseum-exterior-HO_complete_no_object_name";

const char kTeleport[] = "CATHCER_TELEPORT_COLISEUM";
const char kMovie[] = "firstEnterColiseum_MOVIE";
const wchar_t kTownAmbience[] = L"Res/Sounds/ambients/town_ambience.ogg";

// The gate close-up.
const char kGateSymbol[] = "CH3-Coliseum-exterior-gateCU_CH3-SALAMANDERS-SYMBOL_f";
const char kGateLight[] = "CH3-Coliseum-exterior-gateCU_light_lm2";
const char kBolt1[] = "CH3-Coliseum-exterior-gateCU_valves_a";
const char kBolt2[] = "CH3-Coliseum-exterior-gateCU_valves2_a";
const char kOpenGates[] = "CH3-Coliseum-exterior-gateCU_open-gates_f";

// The stand, in the scene and in its close-up.
const char kStandSymbol[] = "CH3-Coliseum-InformationStandCU_simbol_f";
const char kHorsemanPickUp[] = "inv_CH3-HORSEMAN-SYMBOL_o";
const char kHorsemanShadow[] = "inv_CH3-HORSEMAN-SYMBOL_s";
const char kSceneHorseman[] = "CH3-Coliseum-exterior_CH3-HORSEMAN-SYMBOL_f";
const char kSceneShadow[] = "CH3-Coliseum-exterior_shadow-MUL_f";
const char kHorsemanVao[] = "ExColuseumStandHorseman_VAO";
const char kHorsemanShadowVao[] = "ExColuseumStandHorsemanShadow_VAO";
const char kDropVao[] = "ExColuseumStandDrop_VAO";
const char kDropShadowVao[] = "ExColuseumStandDropShadow_VAO";
// The note's zone with a notch on its left where the dropped symbol lies, in the zone's half-size units.
const char kNoteWithSymbolPolygon[] = "-1.000, -1.000, 1.000, -1.000, 1.000, 1.000, -1.000, 1.000, -1.000, 0.521, "
                                      "-0.223, 0.471, -0.243, -0.742, -0.994, -0.761";

// The gate chain runs light, first bolt, second bolt, open, door, each step setting the next
// timer. kDropTimer stands alone for the stand.
enum Timer {
    kLightTimer = 0,
    kFirstBoltTimer = 1,
    kSecondBoltTimer = 2,
    kOpenTimer = 3,
    kDoorTimer = 4,
    kDropTimer = 5,
};

// Render layer handed to the gate's VaoDoors.
constexpr int kGateRenderLayer = 12;
constexpr int kBlockedLayer = 1;
constexpr int kMonologMouseLayer = 2;
// Both the gate steps' fade length and the delay from inserting the symbol to kLightTimer.
constexpr float kStepFade = 0.25f;    // seconds
// Each bolt slides this long, and the chain waits the same before its next step.
constexpr float kBoltSeconds = 1.5f;  // seconds
constexpr float kMovieEndFade = 0.5f;  // seconds

// Scene flags default to false until written; this file only ever writes true.
bool Flag(const wchar_t *key) { return GetSceneBool(key, false); }

void SetFlag(const wchar_t *key) { SetSceneBool(key, true); }

}  // namespace

CH3_Coliseum_exterior::CH3_Coliseum_exterior(EngineAppBase *app, const std::string &backScene)
    : KeySceneBase(app, backScene, true) {}

void CH3_Coliseum_exterior::Init() {
    HoGameScene::Init();
    PlayAmbience(kTownAmbience, true);
    // Written before the film plays: a visit left during it does not show it again.
    if (!Flag(kFirstEnter)) {
        SetFlag(kFirstEnter);
        StartFirstVisitFilm();
    }
    // Without the teleport catcher no door is built, and kDoorTimer then only restores input and
    // rebuilds the gate.
    if (MotionCatcher *teleport = GetCatcher(kTeleport)) {
        mGate = new VaoDoors(this, L"ExColiseumGate", kGateRenderLayer, teleport, nullptr);
        // On a revisit after the symbol is in, the door starts unlocked.
        if (Flag(kSalamanderAdded))
            mGate->Unlock();
    }
    if (GetGameInt(kHoComplete, 0) != 0) {
        DisableCatcher("CATCHER_HO");
        SetTaskDone(339);
    }
    UpdateGate();
    UpdateStand();
}

void CH3_Coliseum_exterior::OnTimer(int id) {
    // Fetched once per tick. Steps that draw in the close-up are skipped while it is closed, but
    // the chain still goes on, so input always comes back.
    CloseUpLoaderBase *gate = OpenCloseUpNamed(kGateCU);
    switch (id) {
    // Timeline from inserting the symbol at 0 s: light at 0.25 s, first bolt at 1.25 s, second
    // bolt at 2.75 s, open at 4.25 s, door and input at 5.25 s.
    case kLightTimer:
        if (gate)
            gate->ShowObject(kGateLight, kStepFade);
        SetTimer(kFirstBoltTimer, 1.0f);
        break;
    case kFirstBoltTimer:
        PlaySfx("CH3-Coliseum-exterior/open_salamandra_deadbolt");
        // Slides the first bolt 20 along X, and later the second 44, each from where it stands.
        SlideBolt(kBolt1, 20);
        SetTimer(kSecondBoltTimer, kBoltSeconds);
        break;
    case kSecondBoltTimer:
        SlideBolt(kBolt2, 44);
        SetTimer(kOpenTimer, kBoltSeconds);
        break;
    case kOpenTimer:
        if (gate) {
            for (const char *name : {kBolt1, kBolt2, kGateLight})
                gate->HideObject(name, kStepFade);
            gate->ShowObject(kOpenGates, kStepFade);
        }
        SetTimer(kDoorTimer, 1.0f);
        break;
    case kDoorTimer:
        if (mGate)
            mGate->OpenAfter(0);
        SetMouseLayer(0);
        UpdateGate();
        break;
    case kDropTimer:
        if (CloseUpLoaderBase *stand = OpenCloseUpNamed(kStandCU)) {
            stand->HideObject(kHorsemanVao, 0);
            stand->HideObject(kHorsemanShadowVao, 0);
        }
        // The shadow's drop follows the symbol's; only the symbol's end gives the input back.
        PlayCloseUpVao(kStandCU, kDropShadowVao);
        // If the drop animation cannot play, the drop finishes at once, so the blocked mouse layer
        // is not left in place.
        if (!PlayCloseUpVao(kStandCU, kDropVao))
            OnSymbolDropped();
        break;
    default:
        break;
    }
}

void CH3_Coliseum_exterior::OnCloseUpOpened(std::string closeUp) {
    if (closeUp == kGateCU)
        UpdateGate();
    else if (closeUp == kStandCU)
        UpdateStand();
}

void CH3_Coliseum_exterior::OnItemTaken(PickUpObject *obj, std::wstring item) {
    // The base handler runs first for every item; only the horseman symbol then marks task 338 and
    // retires the stand.
    KeySceneBase::OnItemTaken(obj, item);
    if (item != kHorseman)
        return;
    SetTaskDone(338);
    SetFlag(kHorsemanTaken);
    UpdateStand();
}

void CH3_Coliseum_exterior::OnCatcherClick(const std::string &name, bool) {
    if (name == "CATHCER_CLICK_COLISEUM")
        HoMsg::ShowMessage(L"BB_COLISEUM_EXTERIOR_COLISEUM_CLICK", 0);
}

void CH3_Coliseum_exterior::OnCloseUpCatcherClick(const std::string &name, bool) {
    // Each insertion zone checks the held item; anything else, including an empty hand, gets that
    // zone's remark.
    if (name == "CATHCER_ADD_SALAMANDER_SYMBOL") {
        if (HeldItem() == kSalamander)
            AddSalamanderSymbol();
        else
            RemarkOrWrongItem(L"BB_CH3_COLISEUM_EXTERIOR_GATES_CU_ADD_SALAMANDER_SYMBOL");
    } else if (name == "CATHCER_ADD_NOBLE_EMBLEM") {
        if (HeldItem() == kNobleEmblem)
            AddNobleEmblem();
        else
            RemarkOrWrongItem(L"BB_CH3_COLISEUM_EXTERIOR_STAND_CU_ADD_NOBLE_EMBLEM");
    } else if (name == "CATHCER_CLOSE") {
        CloseOpenCloseUp();
    }
}

void CH3_Coliseum_exterior::OnVaoAnimationEnd(VertexAnimObj *anim) {
    // Only the symbol's drop ends the sequence; the shadow's end is ignored.
    if (anim && anim->GetName() == kDropVao)
        OnSymbolDropped();
}

void CH3_Coliseum_exterior::OnMovieEnd(MovieObj *) {
    // Lets the film monologue finish after its current line; with no monologue held, nothing
    // happens.
    if (CutSceneMonolog *monolog = mMonolog.Get())
        monolog->FinishAfterCurrentLine();
}

void CH3_Coliseum_exterior::OnCutSceneStart(int id) {
    HoGameScene::OnCutSceneStart(id);
    if (id != kFirstVisitMonolog)
        return;
    // The movie is shown before the lookup; if it is absent, the film closes at once instead of
    // waiting for a movie end.
    ShowCutSceneMovie(kMovie, 0);
    PlayAmbience(L"Res/Sounds/Music/ambients_video/firstEnterColiseum.ogg", false);
    // The play reports a missing movie; its end, which closes the film, comes at once.
    if (!GetMovie(kMovie))
        OnMovieEnd(nullptr);
}

void CH3_Coliseum_exterior::OnCutSceneClosing(int id) {
    if (id != kFirstVisitMonolog)
        return;
    EndCutSceneMovie(kMovie, kMovieEndFade);
    SetBaseObjectsHidden(false);
    PlayAmbience(kTownAmbience, true);
}

void CH3_Coliseum_exterior::OnCutSceneEnd(int id) {
    HoGameScene::OnCutSceneEnd(id);
    // Only the film clears the reference, so a later movie end cannot finish anything.
    if (id == kFirstVisitMonolog)
        mMonolog = GameObjRef<CutSceneMonolog>();
}

void CH3_Coliseum_exterior::UpdateGate() {
    // Baseline is the locked gate: the teleport is off and the close-up's symbol, light and open
    // gates are hidden.
    DisableCatcher(kTeleport);
    CloseUpLoaderBase *gate = OpenCloseUpNamed(kGateCU);
    if (gate)
        for (const char *name : {kOpenGates, kGateLight, kGateSymbol})
            gate->HideObject(name, 0);
    // Not called during the chain until kDoorTimer; with the flag already set, an earlier call
    // would close the close-up while the bolts still move.
    if (!Flag(kSalamanderAdded))
        return;
    if (gate)
        gate->Close();
    DisableCatcher("CATCHER_CU_GATE");
    EnableCatcher(kTeleport);
    HideObject("CH3-Coliseum-exterior_patch_f", 0, 0);
    HideObject("CH3-Coliseum-exterior_salamander-patch_f", 0, 0);
}

void CH3_Coliseum_exterior::UpdateStand() {
    // Baseline hides the stand's symbol, pick-up and shadow, and the scene's horseman; each flag
    // then adds its stage.
    CloseUpLoaderBase *stand = OpenCloseUpNamed(kStandCU);
    if (stand)
        for (const char *name : {kStandSymbol, kHorsemanPickUp, kHorsemanShadow})
            stand->HideObject(name, 0);
    HideObject(kSceneHorseman, 0, 0);
    HideObject(kSceneShadow, 0, 0);
    if (Flag(kEmblemAdded)) {
        // The pick-up and its shadow show only between inserting the emblem and taking the
        // horseman.
        if (stand && !Flag(kHorsemanTaken)) {
            stand->ShowObject(kHorsemanPickUp, 0);
            stand->ShowObject(kHorsemanShadow, 0);
        }
        // Reshapes the note's zone to leave out the corner where the dropped symbol lies.
        if (MotionCatcher *note = stand ? stand->GetCatcher("CATCHER_CU_NOTE") : nullptr)
            ParseHitPolygon(note->GetHitPolygon(), kNoteWithSymbolPolygon);
        ShowObject(kSceneHorseman, 0, 0);
        ShowObject(kSceneShadow, 0, 0);
        HideObject("CH3-Coliseum-exterior_NOBLE-EMBLEM-patch_f", 0, 0);
        if (stand) {
            stand->ShowObject(kStandSymbol, 0);
            stand->DisableCatcher("CATHCER_ADD_NOBLE_EMBLEM");
            // The drop animations are hidden for good once the emblem is in; a rebuild never
            // replays them.
            for (const char *name : {kHorsemanVao, kHorsemanShadowVao, kDropVao, kDropShadowVao})
                stand->HideObject(name, 0);
        }
    }
    // Once the horseman is taken, the close-up closes and the stand, and the scene's horseman,
    // drop out.
    if (Flag(kHorsemanTaken)) {
        if (stand)
            stand->Close();
        DisableCatcher("CATCHER_CU_STAND");
        HideObject(kSceneHorseman, 0, 0);
        HideObject(kSceneShadow, 0, 0);
    }
}

void CH3_Coliseum_exterior::StartFirstVisitFilm() {
    SetBaseObjectsHidden(true);
    // One line with an empty key; the film itself starts in OnCutSceneStart and ends through the
    // movie's end.
    const std::vector<MonologLine> lines = {MonologLine(L"", 1000, -1, true, -1)};
    CutSceneMonolog *monolog = new CutSceneMonolog(this, kMonologMouseLayer, kFirstVisitMonolog, lines, this, false,
                                                   true, true, false, true);
    mMonolog = GameObjRef<CutSceneMonolog>(monolog);
    monolog->AllowSkip();
}

void CH3_Coliseum_exterior::AddSalamanderSymbol() {
    PlaySfx("CH3-Coliseum-exterior/insert_salamandra");
    SetTaskDone(336);
    // Written before the chain, so leaving mid-way shows an open, unlocked gate next visit.
    SetFlag(kSalamanderAdded);
    GetInventoryPanel()->RemoveHeldItem();
    SetMouseLayer(kBlockedLayer);
    if (CloseUpLoaderBase *gate = OpenCloseUpNamed(kGateCU))
        gate->ShowObject(kGateSymbol, kStepFade);
    SetTimer(kLightTimer, kStepFade);
}

void CH3_Coliseum_exterior::AddNobleEmblem() {
    PlaySfx("CH3-Coliseum-exterior/insert_shield_in_wood");
    SetTaskDone(337);
    SetFlag(kEmblemAdded);
    GetInventoryPanel()->RemoveHeldItem();
    SetMouseLayer(kBlockedLayer);
    if (CloseUpLoaderBase *stand = OpenCloseUpNamed(kStandCU))
        stand->ShowObject(kStandSymbol, kStepFade);
    // The horseman VAOs swap to the drop animations half a second after the emblem goes in.
    SetTimer(kDropTimer, 0.5f);
}

void CH3_Coliseum_exterior::SlideBolt(const char *name, float pixels) {
    CloseUpLoaderBase *gate = OpenCloseUpNamed(kGateCU);
    BaseGameObj *bolt = gate ? gate->FindObject(name) : nullptr;
    if (!bolt) {
        KitLog::write("CH3_Coliseum_exterior: no bolt \"%s\" in the open gate close-up; it does not slide", name);
        return;
    }
    // Moves linearly over 1.5 s from the bolt's current position; only X changes.
    bolt->MoveTo(kInterpolateLinear, kBoltSeconds, bolt->GetX() + pixels, bolt->GetY());
}

void CH3_Coliseum_exterior::OnSymbolDropped() {
    // Gives input back and rebuilds the stand, which now shows the pick-up and the reshaped note
    // zone.
    SetMouseLayer(0);
    UpdateStand();
}

}  // namespace Vesk
