/*
 * Restores the burning port from its scene flags on each entry and moves it forward through three
 * close-ups. Under the tarpaulin, the player takes the cup and the pear, and then the knife cuts
 * the tarpaulin open onto a hidden-object scene. At the seagull, a fish buys the wagon wheel. At
 * the pump, the handle brings water that puts the fire out. Each step sets a flag and a task and
 * runs UpdatePump, UpdateSeagull or UpdateTarpaulin, and animation ends and the timers carry each
 * step on. On the first visit, a one-line monologue frames the opening movie and ends with it.
 */
#include "game/content/bonus_chapter/CE_port.h"

#include <vector>

#include "core/Interpolate.h"
#include "game/guidance/HoMsg.h"
#include "game/guidance/TaskList.h"
#include "game/inventory/InventoryPanel.h"
#include "game/scenes/CloseUpLoaderBase.h"
#include "kit/KitLog.h"
#include "media/SoundEffects.h"
#include "objects/EmitterParticleEffect_ext.h"
#include "objects/MovieObj.h"
#include "objects/SceneLightMap.h"
#include "objects/VertexAnimObj.h"
#include "player/GameState.h"

namespace Vesk {

namespace {

// Close-ups.
const char kTarpaulinCU[] = "CE-Port-TarpaulinCU";
const char kSeagullCU[] = "CE-Port-SeagulCU";
const char kPumpCU[] = "CE-Port-WaterPumpCU";

// Items.
const wchar_t kKnife[] = L"CE-KNIFE";
const wchar_t kFish[] = L"CE-FISH";
const wchar_t kPumpHandle[] = L"CE-POMP-HANDLE";
const wchar_t kCup[] = L"CE-MIDDLE-CUP";
const wchar_t kPear[] = L"CE-GOLDEN-PEAR";
const wchar_t kWheel[] = L"CE-WAGON-WHEEL";

// Scene flags; the first visit's reads true until the film has closed.
const wchar_t kFirstLoad[] = L"isFirstScenLoad";
const wchar_t kCupTaken[] = L"Pm_CupTaked";
const wchar_t kPearTaken[] = L"Pm_PearTaked";
const wchar_t kKnifeUsed[] = L"Pm_KnifeUsed";
const wchar_t kFishUsed[] = L"Pm_FishUSed";
const wchar_t kWheelTaken[] = L"Pm_WheelTaked";
const wchar_t kLeverUsed[] = L"Pm_PompLeverUSed";
const wchar_t kHoComplete[] = L"CE-Port-PortHO_complete_no_object_name";

// Catchers.
const char kTarpaulin[] = "CATCHER_TARPAULIN";
const char kTarpaulinHo[] = "CATHCER_TARPAULIN_HO";
const char kTakeCup[] = "CATHCER_TAKE_CUP";
const char kTakePear[] = "CATHCER_TAKE_PEAR";
const char kUseKnife[] = "CATHCER_USE_KNIFE";
const char kUseFish[] = "CATHCER_CLICK_USE_FISH";
const char kTakeWheel[] = "CATHCER_CLICK_TAKE_WHEEL";
const char kUseLever[] = "CATHCER_USE_POMP_LEVER";
const char kAlleyUp[] = "CATHCER_ALLEY_UP";

// Animations, pictures and effects.
const char kKnifeVao[] = "TarpaulinKnifeCutting_VAO";
const char kIdleCUVao[] = "PortSeagullIdleCU_VAO";
const char kScreamCUVao[] = "PortSeagullScreamCU_VAO";
const char kFishCUVao[] = "PortSeagullFishCU_VAO";
const char kPumpVao[] = "PortWaterpumpWorks_VAO";
const char kFishCU[] = "CE-Port-SeagulCU_riba_f";
const char kWater[] = "CE-Port_water_f";
const char kLever[] = "CE-Port_LEVER_f";
const char kFountain[] = "fontain_SEQ";
const char kFirePatch[] = "CE-Port_fire-patch_f";
const char *const kFireEffects[] = {"FIRE1_PTC", "FIRE2_PTC", "FIRE3_PTC"};
const char *const kFireLights[] = {"CE-Port_fire-light1_lm2", "CE-Port_fire-light2_lm2", "CE-Port_fire-light3_lm2"};
const char kFireLoop[] = "CE-Port/fire_loop";
const char kMovie[] = "FIRST_CUT_SCENE_MOV";

const wchar_t kTownAmbience[] = L"Res/Sounds/ambients/town_ambience.ogg";
// Completed in the task list when the opening film closes.
constexpr int kFirstVisitObjective = 25;

// Ids for SetTimer; each case in OnTimer continues the step that set it.
enum Timer {
    kTarpaulinTimer = 0,
    kFishTimer = 1,
    kSeagullTimer = 2,
    kPumpTimer = 3,
    kFireTimer = 4,
    kInputTimer = 5,
};

// Mouse layer 1 is held while a step plays out, and the monologue uses layer 2.
constexpr int kBlockedLayer = 1;
constexpr int kMonologMouseLayer = 2;
constexpr float kLoopFadeIn = 5.0f;
constexpr float kActionFade = 0.5f;      // seconds
constexpr float kHeldItemFade = 0.25f;
constexpr float kStepDelay = 1.0f;
constexpr float kCloseUpDelay = 2.0f;
constexpr float kFireDiesAfter = 3.0f;
constexpr float kFireDying = 1.0f;
constexpr float kInputAfterFire = 2.0f;
// The seagull close-up's picture, where its animations are drawn.
constexpr float kSeagullX = 489, kSeagullY = 352, kSeagullWidth = 478, kSeagullHeight = 440;

}  // namespace

CE_port::CE_port(EngineAppBase *app, const std::string &backScene) : KeySceneBase(app, backScene, true) {}

void CE_port::Init() {
    HoGameScene::Init();
    PlayAmbience(kTownAmbience, true);
    // Written false only when the film closes: a visit left during it shows it again.
    if (GetSceneBool(kFirstLoad, true)) {
        // The base objects stay hidden behind the film until OnCutSceneClosing shows them.
        SetBaseObjectsHidden(true);
        const std::vector<MonologLine> lines = {MonologLine(L"", 1000, -1, true, -1)};
        // The monologue's single line carries no text; OnMovieEnd or OnCutSceneStart ends it, so
        // it runs only as long as the film.
        auto *monolog =
            new CutSceneMonolog(this, kMonologMouseLayer, kFirstVisitMonolog, lines, this, true, false, true, false,
                                true);
        monolog->AllowSkip();
        mMonolog = GameObjRef<CutSceneMonolog>(monolog);
    }
    // The fire loop only plays while the pump has not been worked.
    if (!Flag(kLeverUsed))
        LoopSfx(kFireLoop, kLoopFadeIn);
    LoopSfx("CE-Port/water_laps_boat_loop_seagull", kLoopFadeIn);
    // Zero fades let a return visit open already in its finished state.
    UpdatePump(0);
    UpdateSeagull(0);
    UpdateTarpaulin(0);
}

void CE_port::OnTimer(int id) {
    switch (id) {
    case kTarpaulinTimer:
        // Input comes back after two seconds, the same time after which the close-up's own close
        // timer shuts it while the tent and knife fade out.
        SetMouseLayerDelayed(0, kCloseUpDelay);
        if (CloseUpLoaderBase *tarpaulin = OpenCloseUpNamed(kTarpaulinCU)) {
            tarpaulin->HideObject("CE-Port-TarpaulinCU_tent_f", kActionFade);
            tarpaulin->HideObject(kKnifeVao, kActionFade);
            tarpaulin->SetTimer(kCloseUpDelay, CloseUpLoaderBase::kCloseTimer);
            CloseUpLoaderBase::PopCloseUp(tarpaulin);
        }
        // The tarpaulin has been cut, so its catcher on the port is disabled.
        DisableCatcher(kTarpaulin);
        break;
    case kFishTimer:
        // One second after feeding, the seagull swaps its idle animation for the fish animation.
        // One more second later, the seagull timer gives back input and refreshes the seagull.
        if (CloseUpLoaderBase *seagull = OpenCloseUpNamed(kSeagullCU)) {
            seagull->ShowObject(kFishCUVao, kActionFade);
            seagull->HideObject(kIdleCUVao, kActionFade);
        }
        SetTimer(kSeagullTimer, kStepDelay);
        break;
    case kSeagullTimer:
        SetMouseLayer(0);
        UpdateSeagull(0);
        break;
    case kPumpTimer: {
        // The animation plays and its end calls OnPumpWorked. When it is missing or does not
        // start, the step is finished here so the player is not left locked out.
        CloseUpLoaderBase *pump = OpenCloseUpNamed(kPumpCU);
        VertexAnimObj *anim = pump ? pump->GetVertexAnim(kPumpVao) : nullptr;
        if (anim)
            anim->PlayAnimation(1);
        if (!anim || !anim->IsPlaying()) {
            KitLog::write("CE_port: the animation \"%s\" cannot play; its step ends at once", kPumpVao);
            OnPumpWorked();
        }
        break;
    }
    // Three seconds after the pump works, the fire particles die out gradually, the loop fades
    // over 5 s, and the lights and fire patch fade over 1 s. Two seconds later, the input timer
    // gives back the mouse.
    case kFireTimer:
        SetTimer(kInputTimer, kInputAfterFire);
        StopFire(false);
        FadeOutLoopingSfx(kFireLoop, kLoopFadeIn);
        DimFireLights(kFireDying);
        HideObject(kFirePatch, kFireDying, 0);
        break;
    case kInputTimer:
        // This is the end of the pump sequence. From the handle, it takes 1 s to the pump, then
        // the animation, then 3 s to the fire timer, then 2 s to here.
        SetMouseLayer(0);
        UpdatePump(kActionFade);
        break;
    default:
        break;
    }
}

void CE_port::OnCloseUpOpened(std::string closeUp) {
    if (closeUp == kPumpCU) {
        UpdatePump(0);
    } else if (closeUp == kSeagullCU) {
        // Each time the seagull close-up opens, its three animations are clipped again to the
        // seagull picture.
        if (CloseUpLoaderBase *seagull = OpenCloseUpNamed(kSeagullCU))
            for (const char *name : {kFishCUVao, kIdleCUVao, kScreamCUVao})
                if (BaseGameObj *anim = seagull->FindObject(name))
                    anim->SetClipRect(kSeagullX, kSeagullY, kSeagullWidth, kSeagullHeight);
        UpdateSeagull(0);
    } else if (closeUp == kTarpaulinCU) {
        UpdateTarpaulin(0);
    }
}

// Closing any close-up brings the tarpaulin catchers back in line with the flags.
void CE_port::OnCloseUpClosed(std::string) { UpdateTarpaulin(0); }

void CE_port::OnCatcherClick(const std::string &name, bool) {
    if (name == "CATHCER_CLICK_ON_FIRE")
        HoMsg::ShowRemark(L"BB_CE_PORT_CLICK_ON_FIRE", 0);
    else if (name == "CATHCER_CLICK_ON_SIGN_BOARD")
        HoMsg::ShowMessage(L"BB_CE_PORT_CLICK_ON_SIGN_BOARD", 0);
}

void CE_port::OnCloseUpCatcherClick(const std::string &name, bool) {
    const std::wstring held = HeldItem();
    if (name == kTakeCup) {
        if (Take(kCup, kCupTaken, 404))
            UpdateTarpaulin(kActionFade);
    } else if (name == kTakePear) {
        if (Take(kPear, kPearTaken, 405))
            UpdateTarpaulin(kActionFade);
    } else if (name == kUseKnife) {
        if (held == kKnife)
            UseKnife();
        else
            RemarkOrWrongItem(L"BB_CE_PORT_USE_KNIFE");
    } else if (name == kUseFish) {
        // The fish feeds the seagull and an empty hand makes it scream; any other item brings the
        // wrong-item bubble.
        if (held == kFish)
            FeedSeagull();
        else if (IsHandEmpty())
            ScareSeagull();
        else
            ShowWrongItemBubble();
    } else if (name == kTakeWheel) {
        if (Take(kWheel, kWheelTaken, 409))
            UpdateSeagull(kActionFade);
    } else if (name == kUseLever) {
        if (held == kPumpHandle)
            UsePumpHandle();
        else
            RemarkOrWrongItem(L"BB_CE_PORT_USE_PUMP_HANDLE");
    }
}

void CE_port::OnVaoAnimationEnd(VertexAnimObj *anim) {
    if (!anim)
        return;
    const std::string name = anim->GetName();
    if (name == kKnifeVao)
        OnTarpaulinCut();
    else if (name == kScreamCUVao)
        OnScreamEnd();
    else if (name == kPumpVao)
        OnPumpWorked();
}

void CE_port::OnMovieEnd(MovieObj *movie) {
    // Only the first-visit film ends the monologue, and only while the monologue is still held.
    if (!movie || movie->GetName() != kMovie)
        return;
    if (CutSceneMonolog *monolog = mMonolog.Get())
        monolog->FinishAfterCurrentLine();
}

void CE_port::OnCutSceneStart(int id) {
    HoGameScene::OnCutSceneStart(id);
    // The base handler has run first; the rest only concerns the first-visit cut scene.
    if (id != kFirstVisitMonolog)
        return;
    if (GetMovie(kMovie)) {
        ShowCutSceneMovie(kMovie, 0);
    } else if (CutSceneMonolog *monolog = mMonolog.Get()) {
        // The lookup has reported the missing film; its monologue must not wait for an end that never comes.
        KitLog::write("CE_port: the movie \"%s\" cannot play; its cut scene ends at once", kMovie);
        monolog->FinishAfterCurrentLine();
    }
    // The film's own ambience plays during the cut scene; OnCutSceneClosing switches back to the
    // town ambience.
    PlayAmbience(L"Res/Sounds/Music/ambients_video/CE_Port.ogg", true);
}

void CE_port::OnCutSceneClosing(int id) {
    if (id != kFirstVisitMonolog)
        return;
    // The first-load flag is written false only here, so a visit left during the film plays it
    // again next time.
    SetBaseObjectsHidden(false);
    EndCutSceneMovie(kMovie, kActionFade);
    TaskList::Complete(kFirstVisitObjective);
    SetSceneBool(kFirstLoad, false);
    StartMusicTrack7();
    PlayAmbience(kTownAmbience, true);
}

void CE_port::OnCutSceneEnd(int id) {
    HoGameScene::OnCutSceneEnd(id);
    if (id != kFirstVisitMonolog)
        return;
    // Dropping the reference lets OnMovieEnd and OnCutSceneStart skip the ended monologue.
    mMonolog = GameObjRef<CutSceneMonolog>();
    HoMsg::ShowMessage(L"BB_CE_PORT_AFTER_FIRST_CUT_SCENE", 0);
}

void CE_port::UpdatePump(float fade) {
    // Every call starts from the unpumped state of no water, no lever and the alley way shut, and
    // the lever flag then undoes it.
    HideObject(kWater, 0, 0);
    HideObject(kLever, 0, 0);
    DisableCatcher(kAlleyUp);
    if (CloseUpLoaderBase *pump = OpenCloseUpNamed(kPumpCU))
        if (BaseGameObj *anim = pump->FindObject(kPumpVao)) {
            // The pump animation is clipped to the close-up's frame, with the frame centre and
            // size used as the rect.
            const FPoint centre = pump->GetFrameCenter(), size = pump->GetFrameSize();
            anim->SetClipRect(centre.mX, centre.mY, size.mX, size.mY);
        }
    if (!Flag(kLeverUsed))
        return;
    // After the pump, the fountain, water and fire patch fade out and only the lever stays. The
    // alley way opens, and the fire stops at once with its lights dimmed over the fade.
    for (const char *name : {kFountain, kWater, kFirePatch})
        HideObject(name, fade, 0);
    ShowObject(kLever, 0, 0);
    DisableCatcher("CATCHER_PUMP_CU");
    EnableCatcher(kAlleyUp);
    DisableCatcher("CATHCER_CLICK_ON_FIRE");
    StopFire(true);
    DimFireLights(fade);
}

void CE_port::UpdateSeagull(float fade) {
    CloseUpLoaderBase *seagull = OpenCloseUpNamed(kSeagullCU);
    // Every call first puts back the seagull without its fish and with the wheel catcher disabled,
    // and the flags then add what has happened.
    HideObject("PortSeagullFish_VAO", 0, 0);
    HideObject("CE-Port_fish_f", fade, 0);
    if (seagull) {
        seagull->HideObject(kFishCUVao, fade);
        seagull->HideObject(kFishCU, fade);
        seagull->DisableCatcher(kTakeWheel);
    }
    // The wheel can be taken only once the seagull has its fish.
    if (Flag(kFishUsed)) {
        if (seagull) {
            seagull->DisableCatcher(kUseFish);
            seagull->EnableCatcher(kTakeWheel);
            seagull->ShowObject(kFishCUVao, fade);
            seagull->HideObject(kIdleCUVao, fade);
            seagull->ShowObject(kFishCU, fade);
        }
        ShowObject("CE-Port_fish_f", 0, 0);
        HideObject("PortSeagullIdle_VAO", 0, 0);
        ShowObject("PortSeagullFish_VAO", 0, 0);
    }
    // Once the wheel is taken, the close-up closes and its catcher on the port is disabled for
    // good.
    if (Flag(kWheelTaken)) {
        if (seagull) {
            seagull->DisableCatcher(kTakeWheel);
            seagull->HideObject("CE-Port-SeagulCU_CE-WAGON-WHEEL_o", fade);
            seagull->Close();
        }
        DisableCatcher("CATCHER_SEAGUL_CU");
        HideObject("CE-Port_WHEEL_f", 0, 0);
    }
}

void CE_port::UpdateTarpaulin(float fade) {
    CloseUpLoaderBase *tarpaulin = OpenCloseUpNamed(kTarpaulinCU);
    // The knife catcher and the hidden-object catcher start disabled, and the flags below enable
    // them.
    if (tarpaulin)
        tarpaulin->DisableCatcher(kUseKnife);
    DisableCatcher(kTarpaulinHo);
    if (Flag(kCupTaken)) {
        if (tarpaulin) {
            tarpaulin->DisableCatcher(kTakeCup);
            tarpaulin->HideObject("CE-Port-TarpaulinCU_CE-MIDDLE-CUP_o", fade);
        }
        HideObject("CE-Port_MIDDLE-CUP_f", 0, 0);
    }
    if (Flag(kPearTaken)) {
        if (tarpaulin) {
            tarpaulin->DisableCatcher(kTakePear);
            tarpaulin->HideObject("CE-Port-TarpaulinCU_CE-GOLDEN-PEAR_o", fade);
        }
        HideObject("CE-Port_GOLDEN-PEAR_f", 0, 0);
    }
    // The knife cuts only once both lie in the bar.
    if (tarpaulin && Flag(kCupTaken) && Flag(kPearTaken))
        tarpaulin->EnableCatcher(kUseKnife);
    // After the cut, the tarpaulin catcher is disabled and the hidden-object scene's catcher is
    // enabled in its place.
    if (Flag(kKnifeUsed)) {
        if (tarpaulin) {
            tarpaulin->DisableCatcher(kUseKnife);
            tarpaulin->Close();
        }
        HideObject("CE-Port_tilt_f", 0, 0);
        DisableCatcher(kTarpaulin);
        EnableCatcher(kTarpaulinHo);
    }
    // When the hidden-object scene is complete, its catcher is disabled again and task 407 is
    // marked on every update.
    if (GetGameInt(kHoComplete, 0) != 0) {
        DisableCatcher(kTarpaulinHo);
        SetTaskDone(407);
    }
}

bool CE_port::Take(const wchar_t *item, const wchar_t *flag, int task) {
    // A full hand takes nothing; false tells the caller to skip its update.
    if (!IsHandEmpty()) {
        ShowItemOnItemBubble();
        return false;
    }
    SetFlag(flag);
    SetTaskDone(task);
    GiveItem(item);
    return true;
}

void CE_port::UseKnife() {
    PlaySfx("CE-Port/knife_boat");
    SetMouseLayer(kBlockedLayer);
    // The knife is hidden at once; OnTarpaulinCut shows it again and removes it.
    GetInventoryPanel()->HideHeldItem(0);
    if (!PlayCloseUpVao(kTarpaulinCU, kKnifeVao))
        OnTarpaulinCut();
}

void CE_port::FeedSeagull() {
    PlaySfx("CE-Port/feed_seagull");
    SetMouseLayer(kBlockedLayer);
    // The flag and task are written before the animation, and the fish leaves the hand at once.
    SetFlag(kFishUsed);
    SetTaskDone(408);
    GetInventoryPanel()->RemoveHeldItem();
    if (CloseUpLoaderBase *seagull = OpenCloseUpNamed(kSeagullCU))
        seagull->ShowObject(kFishCU, kActionFade);
    SetTimer(kFishTimer, kStepDelay);
}

void CE_port::ScareSeagull() {
    PlaySfx("CE-Port/click_gull");
    HoMsg::ShowRemark(L"BB_CE_PORT_USE_FISH", 0);
    CloseUpLoaderBase *seagull = OpenCloseUpNamed(kSeagullCU);
    if (!seagull)
        return;
    // The fish catcher stays disabled while the seagull screams, so clicks cannot restart it;
    // OnScreamEnd enables it again. Without the open close-up, only the remark is given.
    seagull->DisableCatcher(kUseFish);
    seagull->HideObject(kIdleCUVao, 0);
    if (!PlayCloseUpVao(kSeagullCU, kScreamCUVao))
        OnScreamEnd();
}

void CE_port::UsePumpHandle() {
    PlaySfx("CE-Port/use_pump");
    // Input stays blocked through the pump, fire and input timers until the input timer sets the
    // layer back to 0.
    SetMouseLayer(kBlockedLayer);
    GetInventoryPanel()->HideHeldItem(0);
    // The pump stands on its first frames, fading in, until timer 3 works it.
    if (CloseUpLoaderBase *pump = OpenCloseUpNamed(kPumpCU))
        if (VertexAnimObj *anim = pump->GetVertexAnim(kPumpVao)) {
            anim->PlayAnimation(1);
            anim->FadeTo(0, 0, kInterpolateLinear);
            anim->FadeTo(255, kActionFade, kInterpolateLinear);
            anim->Stop();
        }
    SetTimer(kPumpTimer, kStepDelay);
}

void CE_port::OnTarpaulinCut() {
    SetFlag(kKnifeUsed);
    SetTaskDone(406);
    InventoryPanel *panel = GetInventoryPanel();
    panel->ShowHeldItem(kHeldItemFade);
    panel->RemoveHeldItem();
    // The close-up is cleared and closed half a second later by the tarpaulin timer.
    SetTimer(kTarpaulinTimer, kActionFade);
}

void CE_port::OnScreamEnd() {
    CloseUpLoaderBase *seagull = OpenCloseUpNamed(kSeagullCU);
    if (!seagull)
        return;
    seagull->EnableCatcher(kUseFish);
    seagull->HideObject(kScreamCUVao, 0);
    // The idle animation takes over again, and the fish catcher is enabled once more.
    seagull->PlayVao(kIdleCUVao, 0);
}

void CE_port::OnPumpWorked() {
    SetFlag(kLeverUsed);
    SetTaskDone(410);
    InventoryPanel *panel = GetInventoryPanel();
    panel->ShowHeldItem(kHeldItemFade);
    panel->RemoveHeldItem();
    if (CloseUpLoaderBase *pump = OpenCloseUpNamed(kPumpCU))
        pump->Close();
    // Water fades in over 0.25 s and the fountain plays, and after 3 s the fire timer begins
    // putting the fire out.
    ShowObject(kWater, kHeldItemFade, 0);
    PlayImagePlayer(kFountain, 0);
    ShowObject(kLever, 0, 0);
    SetTimer(kFireTimer, kFireDiesAfter);
}

void CE_port::DimFireLights(float seconds) {
    for (const char *name : kFireLights)
        if (BaseGameObj *light = FindObject(name)) {
            // Lights that flicker stop flickering before they fade to zero over the given seconds.
            if (auto *flicker = dynamic_cast<SceneLightMap *>(light))
                flicker->StopFlicker();
            light->FadeTo(0, seconds, kInterpolateLinear);
        }
}

// True on a loaded visit stops the fire at once, while false in the fire timer lets it die out.
void CE_port::StopFire(bool atOnce) {
    for (const char *name : kFireEffects)
        if (EmitterParticleEffect_ext *fire = GetParticles(name))
            fire->Stop(atOnce);
}

// An unwritten flag reads false, and SetFlag only writes true, so no step here is ever undone.
bool CE_port::Flag(const wchar_t *flag) { return GetSceneBool(flag, false); }

void CE_port::SetFlag(const wchar_t *flag) { SetSceneBool(flag, true); }

}  // namespace Vesk
