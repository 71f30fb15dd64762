/*
 * Restores the wharf from its scene flags on every entry and moves it forward through clicks in
 * two close-ups. In the cannon close-up, the player oils the cannon, pulls off the broken sight
 * and sets the new sight. In the board close-up, the player lifts the boards and then takes the
 * globe part and the glove. Each action writes a flag, marks a task done and calls UpdateCannonCU
 * or UpdateBoardCU, which hide, show, enable or disable objects to match the flags. The oiling
 * animation end and the one-second sight timer finish their steps in OnOiled and OnSightSet, and
 * OnSightSet changes to the cannon puzzle.
 */
#include "game/content/bonus_chapter/CE_Wharf.h"

#include "core/Interpolate.h"
#include "game/achievements/AchievementsViewSistem.h"
#include "game/guidance/HoMsg.h"
#include "game/hud/LightBox.h"
#include "game/inventory/InventoryPanel.h"
#include "game/scenes/CloseUpLoaderBase.h"
#include "game/scenes/SceneManager.h"
#include "media/SoundEffects.h"
#include "objects/EmitterParticleEffect_ext.h"
#include "objects/MovieObj.h"
#include "objects/VertexAnimObj.h"
#include "objects/cHeavenClouds.h"
#include "player/GameState.h"

namespace Vesk {

namespace {

// Close-ups.
const char kCannonCU[] = "CE-Wharf-cannonCU";
const char kBoardCU[] = "CE-Wharf-boardCU";

// Items.
const wchar_t kOiler[] = L"CE-OILER";
const wchar_t kSight[] = L"CE-CANNON-SIGHT";
const wchar_t kNothing[] = L"NOTHING";

// Scene flags.
const wchar_t kBoardsRemoved[] = L"Pm_isBoardsRemove";
const wchar_t kGlobePartTaken[] = L"Pm_isGlobePartTaken";
const wchar_t kGloveTaken[] = L"Pm_isGloveTaken";
const wchar_t kOilSet[] = L"Pm_isOilSet";
const wchar_t kBrokenSightRemoved[] = L"Pm_isBrokenSignRemove";
const wchar_t kSightSet[] = L"Pm_isSignSet";

// The light.
const char kYellow[] = "YELLOW";
const char kLightCatcher[] = "CATHCER_LIGHT";
const char kLightParticles[] = "LIGHT_PTC";

// Catchers and objects.
const char kBoatCatcher[] = "CATCHER_BOAT";
const char kShipCatcher[] = "CATCHER_SHIP";
const char kBoardCatcher[] = "CATCHER_BOARD";
const char kCannonCatcher[] = "CATCHER_CANNON";
const char kPuzzleWay[] = "CATCHER_MG";
const char kBoardsCatcher[] = "CATCHER_BRD";
const char kPartTake[] = "CATCHER_PART_TAKE";
const char kGloveTake[] = "CATCHER_GLOVE_TAKE";
const char kCannonActive[] = "CATCHER_CANNON_ACTIVE";
const char kOilingVao[] = "AlleyLockPick_vao";
const char kStartMovie[] = "START_MOVIE";
const char kFixedSight[] = "CE-Wharf_sight-fixed_f";
const char kRust[] = "CE-Wharf-cannonCU_rust_f";
const char kLockClose[] = "CE-Wharf-cannonCU_lock-close_f";
const char kZamokClose[] = "CE-Wharf-cannonCU_zamok-close_f";
const char kBrokenSight[] = "CE-Wharf-cannonCU_sight-broken_f";
const char kNewSight[] = "CE-Wharf-cannonCU_sight_f";

const char kPuzzle[] = "CE-Wharf-CannonMG";
const char kWaterLoop[] = "CE-Wharf/water_laps_boat_loop_seagull_2";
const wchar_t kStartPlayed[] = L"Is_Video_Wharf_Start_Played";

enum Timer { kSightTimer = 1 };

// The mouse layer used while an item is being used; OnOiled and OnSightSet set it back to 0.
constexpr int kBlockedLayer = 1;
constexpr int kVisitAchievement = 4;
constexpr float kStepFade = 0.3f;       // seconds
constexpr float kItemFade = 0.25f;      // seconds
constexpr float kSightDelay = 1.0f;     // seconds
constexpr float kPuzzleDelay = 0.35f;   // seconds
constexpr float kWaterFadeIn = 5.0f;

// One cloud picture and its size, handed to the cloud drawer as given.
struct CloudKind {
    const char *mImage;
    float mWidth, mHeight;
};

// The sixth kind's height is negative: that cloud is drawn upside down.
const CloudKind kClouds[] = {
    {"IMAGE_CH1-CLOUD_cloud0_f", 642, 149}, {"IMAGE_CH1-CLOUD_cloud1_f", 792, 337},
    {"IMAGE_CH1-CLOUD_cloud2_f", 406, 224}, {"IMAGE_CH1-CLOUD_cloud3_f", 701, 149},
    {"IMAGE_CH1-CLOUD_cloud4_f", 398, 97},  {"IMAGE_CH1-CLOUD_cloud5_f", 191, -95},
    {"IMAGE_CH1-CLOUD_cloud6_f", 563, 72},
};

// An unwritten flag reads false, and SetFlag only ever writes true, so no step on the wharf is
// ever undone.
bool Flag(const wchar_t *key) { return GetSceneBool(key, false); }

void SetFlag(const wchar_t *key) { SetSceneBool(key, true); }

// The cloud drawer gets all seven kinds and then the count, spawn interval, layer, height range
// and speed range, all before Start.
void StartClouds(VeskScene *scene) {
    auto *clouds = new cHeavenClouds(scene);
    for (const CloudKind &kind : kClouds)
        clouds->AddCloudType(kind.mImage, kind.mWidth, kind.mHeight, false);
    clouds->SetCloudCount(8);
    clouds->SetSpawnInterval(20, 30);
    clouds->SetCloudLayer(26);
    clouds->SetHeightRange(0, 200);
    clouds->SetSpeedRange(0.01f, 0.05f);
    clouds->Start();
}

}  // namespace

CE_Wharf::CE_Wharf(EngineAppBase *app, const std::string &backScene) : KeySceneBase(app, backScene, true) {}

void CE_Wharf::Init() {
    HoGameScene::Init();
    PlayAmbience(L"Res/Sounds/ambients/town_ambience.ogg", true);
    // The water loop starts here only once the opening cut scene has closed; before that,
    // OnCutSceneClosing starts it.
    if (GetGameInt(kStartPlayed, 0) != 0)
        LoopSfx(kWaterLoop, kWaterFadeIn);
    if (BaseGameObj *boat = FindObject("WarfBoatIdle_vao"))
        boat->SetSize(169.1f, 110.0f);
    if (BaseGameObj *ship = FindObject("WarfShipIdle_vao"))
        ship->SetSize(216.6f, 449.1f);
    EmitterParticleEffect_ext *particles = GetParticles(kLightParticles);
    // While the yellow light is still free, it is registered with the light box and its particles
    // are placed. Once taken, its catcher is disabled and its particles stop at once.
    if (!LightBox::IsLightTaken(kYellow)) {
        LightBox::AddLight(FindObject(kLightCatcher), mLightBox, kYellow);
        if (particles)
            particles->SetEmitterPos(369, 394);
    } else {
        DisableCatcher(kLightCatcher);
        if (particles)
            particles->Stop(true);
    }
    StartClouds(this);
    // A fade of zero lets a return visit open with the quay already in its finished state.
    UpdateCannonCU(0);
    UpdateBoardCU(0);
    GetAchievementsView().OnProgress(kVisitAchievement, AchievementsViewSistem::kShowAnywhere);
}

void CE_Wharf::OnTimer(int id) {
    // The timer is set by OnCannonClick one second after the new sight goes in.
    if (id == kSightTimer)
        OnSightSet();
}

void CE_Wharf::OnCloseUpOpened(std::string closeUp) {
    // The same update on opening brings a fresh close-up in line with the flags, with no fade.
    if (closeUp == kCannonCU)
        UpdateCannonCU(0);
    else if (closeUp == kBoardCU)
        UpdateBoardCU(0);
}

void CE_Wharf::OnCatcherClick(const std::string &name, bool) {
    if (name == kBoatCatcher)
        RemarkOrWrongItem(L"BB_CE_WHARF_EMPTY_CLICK_ON_BOAT");
    else if (name == kShipCatcher)
        RemarkOrWrongItem(L"BB_CE_WHARF_EMPTY_CLICK_ON_SHIP");
    else if (name == kLightCatcher)
        CatchLight();
}

void CE_Wharf::OnCloseUpCatcherClick(const std::string &name, bool) {
    const std::wstring held = HeldItem();
    // Both pickups need an empty hand; any held item only brings the wrong-item bubble.
    if (name == kPartTake || name == kGloveTake) {
        if (held != kNothing)
            ShowWrongItemBubble();
        else if (name == kPartTake)
            Take(L"CE-GLOBE-PART", kGlobePartTaken, 411);
        else
            Take(L"CE-GLOVE", kGloveTaken, 412);
    } else if (name == kBoardsCatcher) {
        // The boards need no item and no check, and the flag alone keeps them gone.
        PlaySfx("CE-Wharf/wood_away");
        SetFlag(kBoardsRemoved);
        UpdateBoardCU(kStepFade);
    } else if (name == kCannonActive) {
        OnCannonClick(held);
    }
}

void CE_Wharf::OnVaoAnimationEnd(VertexAnimObj *anim) {
    if (anim && anim->GetName() == kOilingVao)
        OnOiled();
}

void CE_Wharf::OnCutSceneStart(int id) {
    // The base handler runs first, then the opening movie starts with its cut scene.
    HoGameScene::OnCutSceneStart(id);
    if (id == kStartMonolog)
        PlayMovie(kStartMovie, 0);
}

void CE_Wharf::OnCutSceneClosing(int id) {
    if (id != kStartMonolog)
        return;
    // Marking the start as played here makes every later Init start the water loop itself. The
    // movie fades out over half a second as it stops.
    LoopSfx(kWaterLoop, kWaterFadeIn);
    HoMsg::ShowMessage(L"BB_CE_WHARF_AFTER_START_CS", 0);
    if (MovieObj *movie = GetMovie(kStartMovie)) {
        movie->FadeTo(0, 0.5f, kInterpolateLinear);
        movie->Stop(0.5f);
    }
    SetGameInt(kStartPlayed, 1);
}

void CE_Wharf::UpdateCannonCU(float fade) {
    // Null when the cannon close-up is not the open one; then only the quay is changed.
    CloseUpLoaderBase *open = OpenCloseUpNamed(kCannonCU);
    if (open) {
        // Rust shows until the cannon is oiled. After that the rust and both lock pictures are
        // hidden, and the broken sight follows its own flag.
        if (!Flag(kOilSet)) {
            open->ShowObject(kRust, fade);
        } else {
            for (const char *name : {kRust, kLockClose, kZamokClose})
                open->HideObject(name, fade);
        }
        if (!Flag(kBrokenSightRemoved))
            open->ShowObject(kBrokenSight, fade);
        else
            open->HideObject(kBrokenSight, fade);
    }
    // Before the sight is set, the quay shows no fixed sight and the way to the puzzle stays shut.
    if (!Flag(kSightSet)) {
        HideObject(kFixedSight, 0, 0);
        DisableCatcher(kPuzzleWay);
        if (open)
            open->HideObject(kNewSight, fade);
        return;
    }
    // Once the sight is set, the close-up is closed and the cannon catcher is disabled, so only
    // the puzzle catcher answers on the quay.
    ShowObject(kFixedSight, 0, 0);
    if (open)
        open->Close();
    DisableCatcher(kCannonCatcher);
    EnableCatcher(kPuzzleWay);
}

void CE_Wharf::UpdateBoardCU(float fade) {
    CloseUpLoaderBase *open = OpenCloseUpNamed(kBoardCU);
    // Lifting the boards hides them on the quay and, in the open close-up, disables the boards
    // catcher so they cannot be lifted again.
    if (Flag(kBoardsRemoved)) {
        HideObject("CE-Wharf_boards_f", fade, 0);
        if (open) {
            open->DisableCatcher(kBoardsCatcher);
            for (const char *board : {"CE-Wharf-boardCU_board1_f", "CE-Wharf-boardCU_board2_f",
                                      "CE-Wharf-boardCU_board3_f"})
                open->HideObject(board, fade);
        }
    }
    const bool partTaken = Flag(kGlobePartTaken), gloveTaken = Flag(kGloveTaken);
    if (partTaken) {
        HideObject("CE-Wharf_globe-part_f", fade, 0);
        if (open) {
            open->HideObject("CE-Wharf-boardCU_CE-GLOBE-PART_o", fade);
            open->DisableCatcher(kPartTake);
        }
    }
    if (gloveTaken) {
        HideObject("CE-Wharf_glove_f", fade, 0);
        if (open) {
            open->HideObject("CE-Wharf-boardCU_CE-GLOVE_o", fade);
            open->DisableCatcher(kGloveTake);
        }
    }
    // With both items gone, the close-up closes and its quay catcher is disabled, so the boards
    // cannot be opened again.
    if (partTaken && gloveTaken) {
        if (open)
            open->Close();
        DisableCatcher(kBoardCatcher);
    }
}

void CE_Wharf::CatchLight() {
    // The task is marked only when the light was actually caught.
    if (!CatchSceneLight(kYellow, kLightCatcher, kLightParticles, "Lights/MagicLightCatch"))
        return;
    SetTaskDone(416);
}

void CE_Wharf::OnCannonClick(const std::wstring &held) {
    // The cases are tried in order. The oiler comes first, then the sight, then any other item.
    // With an empty hand, the click asks for oil, then pulls the broken sight, then asks for the
    // new sight. For example, if the cannon is oiled and the broken sight is still on, an
    // empty-hand click marks task 414, sets the flag, and UpdateCannonCU(0.3) fades the broken
    // sight out over 0.3 s.
    if (held == kOiler) {
        PlaySfx("CE-Wharf/oli_add");
        SetMouseLayer(kBlockedLayer);
        GetInventoryPanel()->HideHeldItem(kItemFade);
        // Its end oils the cannon; without it the cannon is oiled at once.
        if (!PlayCloseUpVao(kCannonCU, kOilingVao))
            OnOiled();
    } else if (held == kSight) {
        // The new sight is refused with a remark while the broken one is still on.
        if (!Flag(kBrokenSightRemoved))
            return HoMsg::ShowRemark(L"BB_CE_WHARF_REMOVE_BROKEN_CANNON_SIGHT", 0);
        PlaySfx("CE-Wharf/insert_detail");
        SetMouseLayer(kBlockedLayer);
        // The sight is only hidden here; OnSightSet shows it again and removes it one second
        // later.
        GetInventoryPanel()->HideHeldItem(kItemFade);
        if (CloseUpLoaderBase *open = OpenCloseUpNamed(kCannonCU)) {
            open->ShowObject(kLockClose, kItemFade);
            open->ShowObject(kNewSight, kItemFade);
        }
        SetTimer(kSightTimer, kSightDelay);
    } else if (held != kNothing) {
        ShowWrongItemBubble();
    } else if (!Flag(kOilSet)) {
        HoMsg::ShowRemark(L"BB_CE_WHARF_SET_OILER", 0);
    } else if (!Flag(kBrokenSightRemoved)) {
        SetTaskDone(414);
        SetFlag(kBrokenSightRemoved);
        UpdateCannonCU(kStepFade);
    } else {
        HoMsg::ShowRemark(L"BB_CE_WHARF_SET_CANNON_SIGHT", 0);
    }
}

// The item is given before the flag is written, and the update then hides its pictures and
// catcher.
void CE_Wharf::Take(const wchar_t *item, const wchar_t *flag, int task) {
    GiveItem(item);
    SetTaskDone(task);
    SetFlag(flag);
    UpdateBoardCU(kStepFade);
}

void CE_Wharf::OnOiled() {
    InventoryPanel *panel = GetInventoryPanel();
    // The oiler was hidden when oiling began; it is shown again just before it is removed from the
    // hand.
    panel->ShowHeldItem(kItemFade);
    panel->RemoveHeldItem();
    SetMouseLayer(0);
    SetFlag(kOilSet);
    SetTaskDone(413);
    UpdateCannonCU(kStepFade);
}

void CE_Wharf::OnSightSet() {
    InventoryPanel *panel = GetInventoryPanel();
    panel->ShowHeldItem(kItemFade);
    panel->RemoveHeldItem();
    SetMouseLayer(0);
    SetTaskDone(415);
    SetFlag(kSightSet);
    UpdateCannonCU(kStepFade);
    // The puzzle scene opens 0.35 s after the quay shows the fixed sight.
    SceneManager::ChangeScene(kPuzzle, kPuzzleDelay);
}

}  // namespace Vesk
