/*
 * Runs the castle roof scene, with three close-ups (dovecote, telescope, barrel), a hidden-object
 * catcher, an angel minigame catcher and three pigeons that fly in a loop. Progress is kept as
 * scene bools read through Flag and SetFlag. Init, each close-up opening, and every finished step
 * call the Update methods, which rebuild the scene from those flags. A click in a close-up goes to
 * that close-up's handler, keyed by the held item. An animated step sets mouse layer 1 and is
 * finished by a timer, a vao marker or a vao end, which sets the layer back to 0 and rebuilds.
 */
#include "game/content/chapter2/CH2_CastleRoof.h"

#include "core/Interpolate.h"
#include "core/MTRand.h"
#include "game/content/chapter1/CH1_Clouds.h"
#include "game/guidance/HoMsg.h"
#include "game/inventory/InventoryPanel.h"
#include "game/scenes/CloseUpLoaderBase.h"
#include "game/scenes/MotionCatcher.h"
#include "media/SoundEffects.h"
#include "objects/AnimSpriteExt.h"
#include "objects/EmitterParticleEffect_ext.h"
#include "player/GameState.h"

namespace Vesk {

namespace {

// Close-ups.
const char kDovecoteCU[] = "CH2-CastleRoof-DovecoteCU";
const char kTelescopeCU[] = "CH2-CastleRoof-TelescopeCU";
const char kBarrelCU[] = "CH2-CastleRoof-BarrelCU";

// Items.
const wchar_t kNothing[] = L"NOTHING";
// Compared against HeldItem() in the click handlers; kNothing is what an empty hand reads as, so
// any other unmatched item gets the wrong-item bubble.
const wchar_t kPigeonSymbol[] = L"CH2-PIGEON-SYMBOL";
const wchar_t kMagnifier[] = L"CH1-MAGNIFIER";
const wchar_t kBlindPrint[] = L"CH2-BLIND-PRINT";
const wchar_t kCoal[] = L"CH2-COAL";
const wchar_t kCorkscrew[] = L"CH2-CORKSCREW";
const wchar_t kPlate[] = L"CH2-PLATE";

// Scene flags.
const wchar_t kDoveSymbolSet[] = L"Pm_isDoveSymbolSet";
// Each flag is read with a default of false, so a scene that has not been visited yet reads as
// untouched.
const wchar_t kMagnifierSet[] = L"Pm_isMagnifierSet";
const wchar_t kPrintSet[] = L"Pm_isPrintSet";
const wchar_t kCoalSet[] = L"Pm_isCoalSet";
const wchar_t kPatternTaken[] = L"Pm_isPatternTaken";
const wchar_t kCorkscrewSet[] = L"Pm_isCorkscrewSet";
const wchar_t kPlateSet[] = L"Pm_isPlateSet";
const wchar_t kBarrelOpen[] = L"Pm_isBarrelOpen";
const wchar_t kGoldButtonTaken[] = L"Pm_isGoldButtonTaken";
const wchar_t kSolventTaken[] = L"Pm_isSolventTaken";
// The Up and Down flags mark a flight in progress and are polled every frame by FlyPigeons. The
// timers clear them.
const wchar_t kPigeonStartUp[] = L"Pm_isPigeonStartUp";
const wchar_t kPigeonStartDown[] = L"Pm_isPigeonStartDown";
// Init clears this flag, so the first take-off of each entry uses flight index 2 and all three
// pigeons fly.
const wchar_t kPigeonFirstStart[] = L"Pm_isPigeonFirstStart";

// Game-wide entries.
const wchar_t kHoComplete[] = L"CH2-CastleRoof-DovecoteHO_complete_no_object_name";
// Read with kAngelNotStarted as the default. Playing and Open only remove the placeholder, Solved
// also disables the minigame catcher and hides the sword, and any other value leaves the scene as
// it is.
const wchar_t kAngelState[] = L"CH2-CastleRoof-AngelMG_GAME_STATE";
enum AngelState { kAngelPlaying = 0, kAngelSolved = 1, kAngelNotStarted = 2, kAngelOpen = 4 };

// Close-up objects.
const char kLens[][40] = {"CH2-CastleRoof-TelescopeCU_lens-01_f", "CH2-CastleRoof-TelescopeCU_lens-02_f",
                          "CH2-CastleRoof-TelescopeCU_lens-03_f"};
// This cover is clipped narrower while the coal is rubbed, and it is faded out for good once the
// coal flag is set.
const char kNumberCover[] = "CH2-CastleRoof-TelescopeCU_without-numbers_f";
const char kCoalVao[] = "Coal_vao";
const char kWaterLight[] = "CH2-CastleRoof-BarrelCU_water-light_lm2";
// The same name is used for a plain object (faded out as a baseline) and for an animated sprite
// that is started when the cork comes out and stopped once the barrel is open.
const char kLock[] = "LOCK";
const char kCorkscrewVao[] = "Corkscrew_vao";
const char kBowlVao[] = "BowlSolvent_vao";

const wchar_t kAmbience[] = L"Res/Sounds/ambients/town_ambience.ogg";
// LoopSfx is called every frame with this name; the 5-second value is passed as its fade-in.
const char kWindLoop[] = "CH2-CastleRoof/wind_loop";
constexpr float kWindFadeIn = 5.0f;

// Ids of the two one-shot timers. They end the mouse block after the dove and lens insertions.
enum Timer { kDoveTimer = 11, kLensTimer = 12 };
// Added as markers to the coal and corkscrew vaos. On the coal they hand over the reveal anchors,
// and on the corkscrew the first one triggers the cork pull.
enum Marker { kFirstMarker = -210, kSecondMarker = -220 };

// Mouse layer used to block input while a step animates. Every path that finishes a step sets the
// layer back to 0.
constexpr int kBlockedLayer = 1;
constexpr float kHeldItemFade = 0.25f;
constexpr float kStepFade = 0.3f;

// The number reveal: the cover's rectangle as the rubbing begins, and how far each anchor's distance from its
// centre widens it.
constexpr float kRevealWidth = 247, kRevealHeight = 500, kRevealCentreX = 815, kRevealCentreY = 273;
// Width = (815 − anchor X) × factor. An anchor at x 700 gives 230 for the first rect and 223.1 for
// the second, and an anchor at x 815 gives 0.
constexpr float kFirstRevealFactor = 2.0f, kSecondRevealFactor = 1.94f;

// Where each pigeon starts its flight up and its flight down, and its step a tick while flying up (down is the
// reverse).
struct FlightPoint {
    float mX, mY;
};
// Pigeons 1 and 2 take off from the same point. Index i of each table belongs to pigeon i+1.
const FlightPoint kTakeOffPlaces[] = {{626, -140}, {626, -140}, {1000, -140}};
const FlightPoint kLandingPlaces[] = {{-800, -1800}, {1670, -1800}, {-670, -1800}};
// Added every frame while flying up. While flying down, FlyPigeons multiplies it by −1, so pigeon
// 1 moves (+1, +2) a frame.
const FlightPoint kUpSteps[] = {{-1, -2}, {1, -2}, {-1, -2}};

// A zero-duration fade to 0 hides the object on the spot. A null result from FindObject is
// allowed.
void FadeOutAtOnce(BaseGameObj *obj) {
    if (obj)
        obj->FadeTo(0, 0, kInterpolateLinear);
}

}  // namespace

CH2_CastleRoof::CH2_CastleRoof(EngineAppBase *app, const std::string &backScene)
    : KeySceneBase(app, backScene, true) {}

// Init order: clear the first-start flag, reset both reveal rects to the full cover and drop the
// anchors, find the pigeons, start the flight cycle, then rebuild each corner from its flags.
void CH2_CastleRoof::Init() {
    HoGameScene::Init();
    SetFlag(kPigeonFirstStart, false);
    PlayAmbience(kAmbience, true);
    mReveal1 = mReveal2 = RevealRect{kRevealWidth, kRevealHeight, kRevealCentreX, kRevealCentreY};
    mRevealAnchor1 = mRevealAnchor2 = nullptr;
    CH1_Clouds::Start(this, 29, 200, -1, 8);
    // The names run PigeonFlyIdle1_vao to PigeonFlyIdle3_vao. A pigeon that is not found stays
    // null and is skipped by TakeOff, Land and FlyPigeons.
    for (int pigeon = 0; pigeon < 3; ++pigeon)
        mPigeons[pigeon] = GetVertexAnim("PigeonFlyIdle" + std::to_string(pigeon + 1) + "_vao");
    // A zero delay starts the flight cycle as soon as timers run.
    SetTimer(kTakeOffTimer, 0);
    UpdateTelescopeCU(0);
    UpdateDovecoteCU(0);
    UpdateBarrelCU(0);
    UpdateDovecoteHOAndAngelMG();
}

// Per frame: keep the wind loop going, widen the number cover from the coal anchors, and move the
// pigeons.
void CH2_CastleRoof::UpdateScene(double sceneTime) {
    KeySceneBase::UpdateScene(sceneTime);
    LoopSfx(kWindLoop, kWindFadeIn);
    RevealNumbers();
    FlyPigeons();
}

// Cycle: take-off sets positions, up-end comes after kFlightSeconds and clears the up flag,
// landing follows at once, and down-end comes after kFlightSeconds and starts the next take-off.
void CH2_CastleRoof::OnTimer(int id) {
    // The flights chain one after the other, so that a single timer of the cycle is pending at any time.
    switch (id) {
    case kTakeOffTimer:
        TakeOff();
        SetTimer(kUpEndTimer, kFlightSeconds);
        break;
    case kUpEndTimer:
        SetFlag(kPigeonStartUp, false);
        SetTimer(kLandingTimer, 0);
        break;
    case kLandingTimer:
        Land();
        SetTimer(kDownEndTimer, kFlightSeconds);
        break;
    case kDownEndTimer:
        SetFlag(kPigeonStartDown, false);
        SetTimer(kTakeOffTimer, 0);
        break;
    case kDoveTimer:
        SetMouseLayer(0);
        UpdateDovecoteCU(0);
        UpdateDovecoteHOAndAngelMG();
        break;
    case kLensTimer:
        SetMouseLayer(0);
        UpdateTelescopeCU(0);
        break;
    default:
        break;
    }
}

// A zero fade makes a reopened close-up show its current state at once.
void CH2_CastleRoof::OnCloseUpOpened(std::string closeUp) {
    if (closeUp == kTelescopeCU)
        UpdateTelescopeCU(0);
    else if (closeUp == kDovecoteCU)
        UpdateDovecoteCU(0);
    else if (closeUp == kBarrelCU)
        UpdateBarrelCU(0);
}

// Dropping the anchors stops RevealNumbers from clipping the cover once the telescope close-up is
// closed.
void CH2_CastleRoof::OnCloseUpClosed(std::string closeUp) {
    if (closeUp == kTelescopeCU)
        mRevealAnchor1 = mRevealAnchor2 = nullptr;
}

// Only the gold button changes this scene. It marks task 194 and hides the button through
// UpdateBarrelCU.
void CH2_CastleRoof::OnItemTaken(PickUpObject *, std::wstring item) {
    if (item != L"CH2-GOLD-BUTTON")
        return;
    SetFlag(kGoldButtonTaken);
    SetTaskDone(194);
    UpdateBarrelCU(0);
}

// The catcher's ok argument is ignored. The click is handled by the held item alone.
void CH2_CastleRoof::OnCloseUpCatcherClick(const std::string &name, bool) {
    const std::wstring held = HeldItem();
    if (name == "CATCHER_DOVECOTE_ACTIVE")
        OnDovecoteClick(held);
    else if (name == "CATCHER_TELESCOPE_ACTIVE")
        OnTelescopeClick(held);
    else if (name == "CATCHER_BARREL_ACTIVE")
        OnBarrelClick(held);
}

// The coal animation's end finishes the rubbing and the bowl's end opens the barrel. The
// corkscrew's end is not handled, because its marker drives the next step.
void CH2_CastleRoof::OnVaoAnimationEnd(VertexAnimObj *anim) {
    if (!anim)
        return;
    if (anim->GetName() == kCoalVao)
        OnCoalRubbed();
    else if (anim->GetName() == kBowlVao)
        OnBarrelOpen();
}

void CH2_CastleRoof::OnVaoMarkerOn(VertexAnimObj *anim, VertexAnimObj::Marker *marker, int id, int) {
    if (!anim)
        return;
    // Markers count only while their close-up is open. Without the telescope close-up, no anchor
    // is stored and no reveal happens.
    if (anim->GetName() == kCoalVao && OpenCloseUpNamed(kTelescopeCU)) {
        if (id == kFirstMarker)
            mRevealAnchor1 = marker;
        else if (id == kSecondMarker)
            mRevealAnchor2 = marker;
    } else if (anim->GetName() == kCorkscrewVao && id == kFirstMarker && OpenCloseUpNamed(kBarrelCU)) {
        OnCorkPulled();
    }
}

// Applies each telescope stage in order: lenses, paper, coal, pattern. The scene-level lens patch
// is hidden even when the close-up is closed. Once the pattern is taken, the close-up closes and
// the scene catcher is disabled for good.
void CH2_CastleRoof::UpdateTelescopeCU(float fade) {
    CloseUpLoaderBase *telescope = OpenCloseUpNamed(kTelescopeCU);
    if (Flag(kMagnifierSet)) {
        if (telescope)
            for (const char *lens : kLens)
                telescope->HideObject(lens, fade);
        HideObject("CH2-CastleRoof_without-lens_f", fade, 0);
    }
    if (Flag(kPrintSet) && telescope)
        telescope->HideObject("CH2-CastleRoof-TelescopeCU_without-paper_f", fade);
    // After the coal, the cover is gone, the cursor switches to take for the pattern, and the coal
    // vao rests on its last frame.
    if (Flag(kCoalSet) && telescope) {
        FadeOutAtOnce(telescope->FindObject(kNumberCover));
        if (MotionCatcher *catcher = telescope->GetCatcher("CATCHER_TELESCOPE_ACTIVE"))
            catcher->SetCursorKind(kCursorTake);
        telescope->ShowVaoLastFrame(kCoalVao, 0);
    }
    if (!Flag(kPatternTaken))
        return;
    if (telescope) {
        telescope->DisableCatcher("CATCHER_TELESCOPE_ACTIVE");
        telescope->Close();
    }
    DisableCatcher("CATCHER_TELESCOPE");
}

// Does nothing until the dove symbol is set. After that, the close-up closes itself and the
// scene's patch is hidden.
void CH2_CastleRoof::UpdateDovecoteCU(float fade) {
    if (!Flag(kDoveSymbolSet))
        return;
    if (CloseUpLoaderBase *dovecote = OpenCloseUpNamed(kDovecoteCU)) {
        dovecote->DisableCatcher("CATCHER_DOVECOTE_ACTIVE");
        dovecote->HideObject("CH2-CastleRoof-DovecoteCU_without-pigeon_f", fade);
        dovecote->HideObject("CH2-CastleRoof-DovecoteCU_pigeon_f", fade);
        dovecote->Close();
    }
    DisableCatcher("CATCHER_DOVECOTE");
    HideObject("CH2-CastleRoof_ho-patch_f", fade, 0);
}

// The hidden-object catcher opens only after the dove symbol. A nonzero completion entry closes it
// again and marks task 193, which is why this runs again on the dove timer and on each Init.
void CH2_CastleRoof::UpdateDovecoteHOAndAngelMG() {
    if (Flag(kDoveSymbolSet))
        EnableCatcher("CATCHER_HO");
    else
        DisableCatcher("CATCHER_HO");
    if (GetGameInt(kHoComplete, 0) != 0) {
        SetTaskDone(193);
        DisableCatcher("CATCHER_HO");
    }
    const int angel = GetGameInt(kAngelState, kAngelNotStarted);
    if (angel == kAngelPlaying || angel == kAngelOpen) {
        HideObject("CH2-CastleRoof_without-mg_f", 0, 0);
    } else if (angel == kAngelSolved) {
        DisableCatcher("CATCHER_MG");
        HideObject("CH2-CastleRoof_without-mg_f", 0, 0);
        HideObject("CH2-CastleRoof_sword_f", 0, 0);
    }
}

// The water light and lock are first hidden as a baseline, then the flag stages are layered over
// them in order.
void CH2_CastleRoof::UpdateBarrelCU(float fade) {
    CloseUpLoaderBase *barrel = OpenCloseUpNamed(kBarrelCU);
    if (barrel) {
        barrel->HideObject(kWaterLight, fade);
        FadeOutAtOnce(barrel->FindObject(kLock));
    }
    if (Flag(kCorkscrewSet)) {
        if (barrel)
            barrel->HideObject("CH2-CastleRoof-BarrelCU_without-corkscrew_f", fade);
        HideObject("CH2-CastleRoof_scene-without-corkscrew_f", fade, 0);
    }
    if (Flag(kPlateSet)) {
        if (barrel)
            barrel->HideObject("CH2-CastleRoof-BarrelCU_without-bowl_f", fade);
        HideObject("CH2-CastleRoof_scene-without-bowl_f", fade, 0);
    }
    if (Flag(kGoldButtonTaken))
        HideObject("CH2-CastleRoof_button_f", fade, 0);
    // With the barrel open, the corkscrew and the empty bowl leave the scene, the light returns,
    // and the bowl vao rests on its last frame so the solvent can be taken.
    if (Flag(kBarrelOpen)) {
        HideObject("CH2-CastleRoof_empty-bowl_f", fade, 0);
        HideObject("CH2-CastleRoof_scene-corkscrew_f", fade, 0);
        if (barrel) {
            barrel->HideObject(kCorkscrewVao, fade);
            barrel->ShowObject(kWaterLight, fade);
            if (AnimSpriteExt *lock = barrel->GetAnimSpriteExt(kLock))
                lock->StopAnimation();
            barrel->ShowVaoLastFrame(kBowlVao, 0);
            if (MotionCatcher *catcher = barrel->GetCatcher("CATCHER_BARREL_ACTIVE"))
                catcher->SetCursorKind(kCursorTake);
        }
    }
    // Taking the solvent shows the bowl-less picture again, which undoes the earlier hide done by
    // the plate stage.
    if (Flag(kSolventTaken)) {
        if (barrel) {
            barrel->DisableCatcher("CATCHER_BARREL_ACTIVE");
            barrel->HideObject(kBowlVao, fade);
            barrel->ShowObject("CH2-CastleRoof-BarrelCU_without-bowl_f", fade);
        }
        HideObject("CH2-CastleRoof_whole-bowl_f", fade, 0);
    }
    // The barrel is finished only when both the gold button and the solvent have been taken.
    if (!Flag(kGoldButtonTaken) || !Flag(kSolventTaken))
        return;
    if (barrel) {
        barrel->DisableCatcher("CATCHER_BARREL_ACTIVE");
        barrel->Close();
    }
    DisableCatcher("CATCHER_BARREL");
}

void CH2_CastleRoof::OnDovecoteClick(const std::wstring &held) {
    if (held == kPigeonSymbol)
        SetDoveSymbol();
    else
        RemarkOrWrongItem(L"BB_CH2_CASTLEROOF_USE_DOVE_SYMBOL");
}

// Items are checked before stages. With an empty hand, the remark names the first missing step,
// and the last stage hands out the pattern part.
void CH2_CastleRoof::OnTelescopeClick(const std::wstring &held) {
    if (held == kMagnifier) {
        SetLens();
    } else if (held == kBlindPrint) {
        // Too early it does nothing.
        if (!Flag(kMagnifierSet))
            return;
        PlaySfx("CH2-CastleRoof/insert_paper_02");
        GetInventoryPanel()->RemoveHeldItem();
        SetTaskDone(200);
        SetFlag(kPrintSet);
        UpdateTelescopeCU(kStepFade);
    } else if (held == kCoal) {
        // The coal is ignored silently before the paper is in, and also once it has already been
        // rubbed.
        if (Flag(kPrintSet) && !Flag(kCoalSet))
            RubWithCoal();
    } else if (held != kNothing) {
        ShowWrongItemBubble();
    } else if (!Flag(kMagnifierSet)) {
        HoMsg::ShowRemark(L"BB_CH2_CASTLEROOF_USE_CH1_MAGNIFIER", 0);
    } else if (!Flag(kPrintSet)) {
        HoMsg::ShowRemark(L"BB_CH2_CASTLEROOF_USE_CH2_BLIND_PRINT", 0);
    } else if (!Flag(kCoalSet)) {
        HoMsg::ShowRemark(L"BB_CH2_CASTLEROOF_USE_CH2_COAL", 0);
    } else if (!Flag(kPatternTaken)) {
        GetInventoryPanel()->AddItem(L"CH2-PATTERN-PART", 0, 0, 0, 0, false);
        SetTaskDone(202);
        SetFlag(kPatternTaken);
        UpdateTelescopeCU(0);
    }
}

// Corkscrew and plate are accepted in either order. An empty-handed click pulls the cork only
// after both are set, and then takes the solvent.
void CH2_CastleRoof::OnBarrelClick(const std::wstring &held) {
    if (held == kCorkscrew || held == kPlate) {
        const bool corkscrew = held == kCorkscrew;
        PlaySfx(corkscrew ? "CH2-CastleRoof/insert_corkscrew" : "CH2-CastleRoof/set_plate");
        GetInventoryPanel()->RemoveHeldItem();
        SetTaskDone(corkscrew ? 195 : 196);
        SetFlag(corkscrew ? kCorkscrewSet : kPlateSet);
        UpdateBarrelCU(kStepFade);
        return;
    }
    if (held != kNothing) {
        ShowWrongItemBubble();
        return;
    }
    if (!Flag(kCorkscrewSet)) {
        PlaySfx("CH2-CastleRoof/click_wood_closed");
        HoMsg::ShowRemark(L"BB_CH2_CASTLEROOF_USE_CH2_CORKSCREW", 0);
    } else if (!Flag(kPlateSet)) {
        HoMsg::ShowRemark(L"BB_CH2_CASTLEROOF_USE_CH2_PLATE", 0);
    } else if (!Flag(kBarrelOpen)) {
        PullCork();
    } else if (!Flag(kSolventTaken)) {
        SetTaskDone(198);
        GetInventoryPanel()->AddItem(L"CH2-SOLVENT-PLATE", 0, 0, 0, 0, false);
        SetFlag(kSolventTaken);
        UpdateBarrelCU(0);
    }
}

// The pigeon fades after a 0.5 s delay over 0.25 s. The 0.75 s timer therefore fires as that fade
// ends, then unblocks the mouse and rebuilds.
void CH2_CastleRoof::SetDoveSymbol() {
    PlaySfx("CH2-CastleRoof/insert_dove");
    GetInventoryPanel()->RemoveHeldItem();
    if (CloseUpLoaderBase *dovecote = OpenCloseUpNamed(kDovecoteCU)) {
        dovecote->HideObject("CH2-CastleRoof-DovecoteCU_without-pigeon_f", 0.25f);
        if (BaseGameObj *pigeon = dovecote->FindObject("CH2-CastleRoof-DovecoteCU_pigeon_f"))
            pigeon->FadeToDelayed(0.5f, 0, 0.25f, kInterpolateLinear);
    }
    SetFlag(kDoveSymbolSet);
    SetTaskDone(192);
    SetTimer(kDoveTimer, 0.75f);
    SetMouseLayer(kBlockedLayer);
}

void CH2_CastleRoof::SetLens() {
    PlaySfx("CH2-CastleRoof/insert_telescope_lens");
    GetInventoryPanel()->RemoveHeldItem();
    if (CloseUpLoaderBase *telescope = OpenCloseUpNamed(kTelescopeCU)) {
        // Three 0.3 s fades starting at 0, 0.5 and 0.8 s end at 1.1 s, which matches the lens
        // timer.
        const float delays[] = {0, 0.5f, 0.8f};
        for (int ring = 0; ring < 3; ++ring)
            if (BaseGameObj *lens = telescope->FindObject(kLens[ring]))
                lens->FadeToDelayed(delays[ring], 0, kStepFade, kInterpolateLinear);
    }
    HideObject("CH2-CastleRoof_without-lens_f", kStepFade, 0);
    SetMouseLayer(kBlockedLayer);
    SetTimer(kLensTimer, 1.1f);
    SetTaskDone(199);
    SetFlag(kMagnifierSet);
}

void CH2_CastleRoof::RubWithCoal() {
    PlaySfx("CH2-CastleRoof/char_write");
    InventoryPanel *panel = GetInventoryPanel();
    panel->HideHeldItem(kHeldItemFade);
    SetMouseLayer(kBlockedLayer);
    CloseUpLoaderBase *telescope = OpenCloseUpNamed(kTelescopeCU);
    // The markers must be added before the vao plays, or RevealNumbers never receives its anchors.
    if (VertexAnimObj *coal = telescope ? telescope->GetVertexAnim(kCoalVao) : nullptr) {
        coal->AddMarker(kFirstMarker);
        coal->AddMarker(kSecondMarker);
    }
    const bool playing = PlayCloseUpVao(kTelescopeCU, kCoalVao);
    // The coal is used again at the castle's commode.
    panel->ReturnHeldItem();
    // If the vao could not play, no end callback will come, so the rubbing finishes here.
    if (!playing)
        OnCoalRubbed();
}

void CH2_CastleRoof::PullCork() {
    PlaySfx("CH2-CastleRoof/cork_away");
    SetMouseLayer(kBlockedLayer);
    CloseUpLoaderBase *barrel = OpenCloseUpNamed(kBarrelCU);
    if (VertexAnimObj *corkscrew = barrel ? barrel->GetVertexAnim(kCorkscrewVao) : nullptr)
        corkscrew->AddMarker(kFirstMarker);
    // Without the corkscrew's turn its marker never comes: the cork comes out at once.
    if (!PlayCloseUpVao(kBarrelCU, kCorkscrewVao))
        OnCorkPulled();
}

void CH2_CastleRoof::OnCoalRubbed() {
    GetInventoryPanel()->ShowHeldItem(kHeldItemFade);
    mRevealAnchor1 = mRevealAnchor2 = nullptr;
    SetMouseLayer(0);
    SetFlag(kCoalSet);
    SetTaskDone(201);
    if (CloseUpLoaderBase *telescope = OpenCloseUpNamed(kTelescopeCU)) {
        telescope->DisableCatcher("CATCHER_TELESCOPE_ACTIVE");
        telescope->EnableCatcher("CATCHER_TELESCOPE_ACTIVE");
        FadeOutAtOnce(telescope->FindObject(kNumberCover));
    }
    UpdateTelescopeCU(0);
}

// Without the barrel close-up, the barrel opens straight away. Otherwise, the light, the lock
// animation and the spray start, and the bowl vao's end opens the barrel.
void CH2_CastleRoof::OnCorkPulled() {
    CloseUpLoaderBase *barrel = OpenCloseUpNamed(kBarrelCU);
    if (!barrel) {
        OnBarrelOpen();
        return;
    }
    barrel->ShowObject(kWaterLight, 0.25f);
    barrel->PlayAnimSpriteExt(kLock, 0);
    if (EmitterParticleEffect_ext *spray = barrel->GetParticles("Spray_ptc"))
        spray->Start();
    if (!PlayCloseUpVao(kBarrelCU, kBowlVao))
        OnBarrelOpen();
}

void CH2_CastleRoof::OnBarrelOpen() {
    if (CloseUpLoaderBase *barrel = OpenCloseUpNamed(kBarrelCU))
        if (AnimSpriteExt *lock = barrel->GetAnimSpriteExt(kLock))
            lock->StopAnimation();
    SetMouseLayer(0);
    SetTaskDone(197);
    SetFlag(kBarrelOpen);
    UpdateBarrelCU(0);
}

void CH2_CastleRoof::TakeOff() {
    PlaySfx("CH2-CastleRoof/dove_away");
    // Every entry's first flight takes all three up.
    mFlightIndex = Flag(kPigeonFirstStart) ? Random() % 3 : 2;
    SetFlag(kPigeonFirstStart);
    for (int pigeon = 0; pigeon < 3; ++pigeon)
        if (mPigeons[pigeon])
            mPigeons[pigeon]->SetPos(kTakeOffPlaces[pigeon].mX, kTakeOffPlaces[pigeon].mY);
    SetFlag(kPigeonStartUp);
    SetFlag(kPigeonStartDown, false);
}

void CH2_CastleRoof::Land() {
    // Landings always pick a random index, so the first descent may move fewer pigeons than went
    // up.
    mFlightIndex = Random() % 3;
    for (int pigeon = 0; pigeon < 3; ++pigeon)
        if (mPigeons[pigeon])
            mPigeons[pigeon]->SetPos(kLandingPlaces[pigeon].mX, kLandingPlaces[pigeon].mY);
    SetFlag(kPigeonStartDown);
    SetFlag(kPigeonStartUp, false);
}

void CH2_CastleRoof::FlyPigeons() {
    const bool up = Flag(kPigeonStartUp);
    if (!up && !Flag(kPigeonStartDown))
        return;
    // Pigeon 1 flies with index 2, pigeon 2 with 1 or 2, pigeon 3 always; the second faces the other way.
    const float direction = up ? 1.0f : -1.0f;
    for (int pigeon = 0; pigeon < 3; ++pigeon) {
        VertexAnimObj *bird = mPigeons[pigeon];
        if (!bird)
            continue;
        // Pigeon 2 is mirrored while flying up and the others while flying down. Mirroring is set
        // even for pigeons that stay still.
        bird->SetMirror(up == (pigeon == 1), false);
        // The pigeon moves only if mFlightIndex ≥ 2 − pigeon. For example, index 1 skips pigeon 1
        // (needs 2) and moves pigeons 2 and 3.
        if (mFlightIndex < 2 - pigeon)
            continue;
        bird->SetPos(bird->GetX() + kUpSteps[pigeon].mX * direction, bird->GetY() + kUpSteps[pigeon].mY * direction);
    }
}

void CH2_CastleRoof::RevealNumbers() {
    if (mRevealAnchor1) {
        // Only the width follows the anchor. Height and centre stay at the values reset in Init.
        mReveal1.mWidth = (kRevealCentreX - mRevealAnchor1->GetX()) * kFirstRevealFactor;
        RevealTo(mReveal1);
    }
    if (mRevealAnchor2) {
        mReveal2.mWidth = (kRevealCentreX - mRevealAnchor2->GetX()) * kSecondRevealFactor;
        RevealTo(mReveal2);
    }
}

void CH2_CastleRoof::RevealTo(const RevealRect &rect) {
    // Applies only while the telescope close-up is open and has its cover.
    if (CloseUpLoaderBase *telescope = OpenCloseUpNamed(kTelescopeCU))
        if (BaseGameObj *cover = telescope->FindObject(kNumberCover))
            cover->SetClipRect(rect.mCentreX, rect.mCentreY, rect.mWidth, rect.mHeight);
}

bool CH2_CastleRoof::Flag(const wchar_t *key) { return GetSceneBool(key, false); }

void CH2_CastleRoof::SetFlag(const wchar_t *key, bool value) { SetSceneBool(key, value); }

}  // namespace Vesk
