/*
 * Runs the bakery scene. Init rebuilds the pig leg, oven, board and cabinet from scene flags,
 * using zero fades so they show at once. The knife on the street plays the pig-leg animation,
 * which ends in the flag and the pork-leg item. The pretzel in the cabinet close-up starts a
 * two-timer chain that ends in the close-up closing. Clicks, animation ends and drops in the
 * close-ups go to the oven helpers first, then the board helpers. Completing the burning candle
 * starts a one-line monolog that plays the movie, and the movie's end finishes the talk.
 */
#include "game/content/chapter2/CH2_Bakery.h"

#include "game/content/chapter2/CH2_Frame.h"
#include "game/guidance/HintObjSystem.h"
#include "game/inventory/InventoryPanel.h"
#include "game/scenes/CloseUpLoaderBase.h"
#include "game/scenes/DreamInteractiveObjExt.h"
#include "kit/KitLog.h"
#include "media/SoundEffects.h"
#include "player/GameState.h"

namespace Vesk {

namespace {

const char kCabinetCU[] = "CH2-Bakery-CabinetCU";

const wchar_t kNothing[] = L"NOTHING";
const wchar_t kKnife[] = L"CH2-ANTIQUE-KNIFE";
const wchar_t kPretzel[] = L"CH2-PRETZEL";
const wchar_t kBurningCandle[] = L"CH2-BURNING-CANDLE";

// Scene bools, read through Flag and written only to true through SetFlag.
const wchar_t kKnifeAdded[] = L"Pm_IsKnifeAdded";
const wchar_t kPretzelAdded[] = L"Pm_IsPretzelAdded";
// A game int; UpdateCabinetCU treats any nonzero value as done.
const wchar_t kHoComplete[] = L"CH2-Bakery-BakeryHO_complete_no_object_name";

const char kPigLegVao[] = "PigLegFall_VAO";
const char kMovie[] = "Backery_V2_MOV";
const wchar_t kAmbience[] = L"Res/Sounds/ambients/interior_ambience.ogg";
const char kFireLoop[] = "CH2-Bakery/fireplace_loop";
constexpr float kLoopFade = 5.0f;  // seconds, in and out

// After the pretzel, kPretzelTimer fires at 1.0 s and hides the cabinet door over 0.25 s.
// kCabinetTimer follows 0.7 s later, so input comes back about 1.7 s after the click.
enum Timer { kBoardTimer = 0, kPretzelTimer = 1, kCabinetTimer = 2 };
constexpr int kCandleMonolog = 0;
// Mouse layer that blocks play while an animation or timer runs; each path ends by setting layer
// 0.
constexpr int kBlockedLayer = 1;
constexpr int kMonologMouseLayer = 2;
constexpr float kHeldItemFade = 0.25f;
constexpr float kMovieEndFade = 0.5f;

}  // namespace

CH2_Bakery::CH2_Bakery(EngineAppBase *app, const std::string &backScene) : KeySceneBase(app, backScene, true) {}

void CH2_Bakery::Init() {
    HoGameScene::Init();
    LoopSfx(kFireLoop, kLoopFade);
    PlayAmbience(kAmbience, true);
    UpdatePigLeg();
    UpdateOvenCU(0);
    UpdateBoardOrdersCU(0);
    UpdateCabinetCU();
}

void CH2_Bakery::OnTimer(int id) {
    switch (id) {
    case kBoardTimer:
        SetMouseLayer(0);
        UpdateBoardOrdersCU(0);
        break;
    case kPretzelTimer:
        // The chain continues even when the cabinet close-up is no longer open.
        if (CloseUpLoaderBase *cabinet = OpenCloseUpNamed(kCabinetCU))
            cabinet->HideObject("CH2-Bakery-CabinetCU_close-door_f", 0.25f);
        SetTimer(kCabinetTimer, 0.7f);
        break;
    case kCabinetTimer:
        SetMouseLayer(0);
        UpdateCabinetCU();
        break;
    default:
        break;
    }
}

void CH2_Bakery::OnCloseUpOpened(std::string closeUp) {
    // Nothing happens unless the lookup returns the named close-up.
    CloseUpLoaderBase *open = OpenCloseUpNamed(closeUp);
    if (!open)
        return;
    if (closeUp == "CH2-Bakery-OvenCU")
        OnOvenOpened(*open);
    else if (closeUp == "CH2-Bakery-BoardOrdersCU")
        OnBoardOpened(*open);
}

void CH2_Bakery::OnCloseUpClosed(std::string closeUp) {
    if (closeUp == "CH2-Bakery-OvenCU") {
        KillOvenPieces();
        // The close-up's fire loop fades out over the same 5 s as the street loop.
        FadeOutLoopingSfx("CH2-Bakery/fireplace_loop_closeup", kLoopFade);
    } else if (closeUp == "CH2-Bakery-BoardOrdersCU") {
        KillBoardPieces();
    }
}

void CH2_Bakery::OnCatcherClick(const std::string &name, bool) {
    if (name != "CATCHER_ADD_KNIFE")
        return;
    // Any other held item, or none, gets the remark instead.
    if (HeldItem() == kKnife)
        CutPigLeg();
    else
        RemarkOrWrongItem(L"BB_C2_BAKERY_ADD_KNIFE");
}

void CH2_Bakery::OnCloseUpCatcherClick(const std::string &name, bool) {
    // The first helper that returns true claims the click.
    if (OnOvenCatcherClick(name) || OnBoardCatcherClick(name))
        return;
    if (name == "CATCHER_ADD_PRETZEL") {
        if (HeldItem() == kPretzel)
            AddPretzel();
        else
            RemarkOrWrongItem(L"BB_C2_BAKERY_BOARD_ORDERS_CU_ADD_RECIPE");
    } else if (name == "CATCHER_CLOSE_CU") {
        if (GetCurrentCloseUp())
            GetCurrentCloseUp()->Close();
    }
}

void CH2_Bakery::OnVaoAnimationEnd(VertexAnimObj *anim) {
    if (!anim)
        return;
    const std::string name = anim->GetName();
    // The pig leg is checked first, then the oven; the board gets the name only when the oven does
    // not claim it.
    if (name == kPigLegVao)
        OnPigLegFallen();
    else if (!OnOvenVaoEnd(name))
        OnBoardVaoEnd(name);
}

void CH2_Bakery::OnVaoMarkerOn(VertexAnimObj *anim, VertexAnimObj::Marker *marker, int id, int) {
    if (!anim || !marker)
        return;
    if (anim->GetName() == "CandleBakery_VAO") {
        if (CloseUpLoaderBase *oven = OpenCloseUpNamed("CH2-Bakery-OvenCU"))
            OnCandleMarker(*oven, marker, id);
    } else if (anim->GetName() == "Grind_VAO") {
        if (CloseUpLoaderBase *board = OpenCloseUpNamed("CH2-Bakery-BoardOrdersCU"))
            OnGrindMarker(*board, marker, id);
    }
}

// Once the talk has ended, the reference is empty and null is passed on.
void CH2_Bakery::OnMovieEnd(MovieObj *) { CH2_Frame::OnMovieEnd(mCandleMonolog.Get()); }

void CH2_Bakery::OnCutSceneFirstLine(int id) {
    if (id != kCandleMonolog)
        return;
    // A non-looping track plays under the movie; OnCutSceneClosing restores the looping ambience.
    PlayAmbience(L"Res/Sounds/Music/ambients_video/Backery_V2.ogg", false);
    // Its end finishes the talk; without the movie (the lookup reports it) the talk finishes at once.
    if (GetMovie(kMovie))
        ShowCutSceneMovie(kMovie, 0);
    else
        CH2_Frame::OnMovieEnd(mCandleMonolog.Get());
}

void CH2_Bakery::OnCutSceneClosing(int id) {
    if (id != kCandleMonolog)
        return;
    PlayAmbience(kAmbience, true);
    EndCutSceneMovie(kMovie, kMovieEndFade);
}

void CH2_Bakery::OnCutSceneEnd(int id) {
    KeySceneBase::OnCutSceneEnd(id);
    // Cleared so a later movie end hands null to CH2_Frame.
    if (id == kCandleMonolog)
        mCandleMonolog = GameObjRef<CutSceneMonolog>();
}

bool CH2_Bakery::GetHintTarget(bool &hasTarget, FPoint &target) {
    // The base call runs first so hasTarget and target are filled. An available task in an open
    // oven or board close-up overrides it with a point at its piece and a false result.
    const bool result = KeySceneBase::GetHintTarget(hasTarget, target);
    if (OpenCloseUpNamed("CH2-Bakery-OvenCU")) {
        if (PointAtPiece({229, 230, 231}, {mPokerPiece, mPokerPiece, mCandlePiece}))
            return false;
    } else if (OpenCloseUpNamed("CH2-Bakery-BoardOrdersCU")) {
        if (PointAtPiece({221, 222, 223}, {mChamomilePiece, mGinsengPiece, mPounderPiece}))
            return false;
    }
    return result;
}

void CH2_Bakery::OnInventoryItemCompleted(std::wstring item) {
    if (item == kBurningCandle)
        StartCandleCutScene();
}

void CH2_Bakery::OnInteractiveDropped(DreamInteractiveObj *piece) {
    if (piece && !OnOvenDropped(piece))
        OnBoardDropped(piece);
}

void CH2_Bakery::UpdatePigLeg() {
    if (!Flag(kKnifeAdded))
        return;
    DisableCatcher("CATCHER_ADD_KNIFE");
    ShowVaoLastFrame(kPigLegVao, 0);
    HideObject("BakeryPigLegIdle", 0, 0);
}

void CH2_Bakery::UpdateCabinetCU() {
    DisableCatcher("CATCHER_HO_TELEPORT");
    if (Flag(kPretzelAdded)) {
        EnableCatcher("CATCHER_HO_TELEPORT");
        DisableCatcher("CATCHER_CABINET_CU");
        HideObject("CH2-Bakery_close-door_f", 0, 0);
        if (CloseUpLoaderBase *cabinet = OpenCloseUpNamed(kCabinetCU))
            cabinet->Close();
    }
    // The teleport is enabled only while the pretzel flag is set and the game int is still 0. For
    // example, the flag set with the int at 1 leaves it disabled and marks task 226.
    if (GetGameInt(kHoComplete, 0) != 0) {
        DisableCatcher("CATCHER_HO_TELEPORT");
        SetTaskDone(226);
    }
}

// Tasks are tried in order and the first available one wins. It returns true even when its piece
// is null, in which case no hint is shown.
bool CH2_Bakery::PointAtPiece(const int (&tasks)[3], DreamInteractiveObjExt *const (&pieces)[3]) {
    HintObjSystem *system = GetHintObjSystem();
    if (!system)
        return false;
    for (int i = 0; i < 3; ++i) {
        const HintObj *task = system->GetTask(tasks[i]);
        if (!task || !system->IsAvailable(task, GetInventoryPanel()))
            continue;
        if (pieces[i])
            ShowHintAt(pieces[i]->GetX(), pieces[i]->GetY());
        return true;
    }
    return false;
}

void CH2_Bakery::CutPigLeg() {
    PlaySfx("CH2-Bakery/use_knife_meat");
    GetInventoryPanel()->HideHeldItem(kHeldItemFade);
    SetMouseLayer(kBlockedLayer);
    const bool playing = PlaySceneVao(kPigLegVao);
    HideObject("BakeryPigLegIdle", 0, 0);
    // When the animation cannot play, the end handler runs at once so input is not left blocked.
    if (!playing)
        OnPigLegFallen();
}

void CH2_Bakery::OnPigLegFallen() {
    SetMouseLayer(0);
    // The flag is set before UpdatePigLeg, so the leg shows its last frame and the knife catcher
    // is disabled.
    SetFlag(kKnifeAdded);
    InventoryPanel *panel = GetInventoryPanel();
    panel->ShowHeldItem(kHeldItemFade);
    CH2_Frame::UseAntiqueKnife(*panel);
    panel->AddItem(L"CH2-PORK-LEG", 0, 0, 0, 0, false);
    UpdatePigLeg();
    SetTaskDone(214);
}

void CH2_Bakery::AddPretzel() {
    PlaySfx("CH2-Bakery/insert_pretzel");
    SetTaskDone(225);
    GetInventoryPanel()->RemoveHeldItem();
    SetMouseLayer(kBlockedLayer);
    SetFlag(kPretzelAdded);
    if (CloseUpLoaderBase *cabinet = OpenCloseUpNamed(kCabinetCU))
        cabinet->HideObject("CH2-Bakery-CabinetCU_without-pretzel_f", 0.25f);
    SetTimer(kPretzelTimer, 1.0f);
}

void CH2_Bakery::StartCandleCutScene() {
    // A single line with empty text. The reference is kept so the movie's end can pass the monolog
    // to CH2_Frame.
    const std::vector<MonologLine> lines = {MonologLine(L"", 1000, -1, true, -1)};
    CutSceneMonolog *monolog =
        new CutSceneMonolog(this, kMonologMouseLayer, kCandleMonolog, lines, this, false, true, true, false, true);
    mCandleMonolog = GameObjRef<CutSceneMonolog>(monolog);
    monolog->AllowSkip();
}

// Returns true only when the animation exists and reports playing after PlayVao. Otherwise it logs
// and returns false so the caller finishes the step itself.
bool CH2_Bakery::PlaySceneVao(const std::string &name) {
    VertexAnimObj *anim = GetVertexAnim(name);
    if (anim) {
        PlayVao(name, 0);
        if (anim->IsPlaying())
            return true;
    }
    KitLog::write("CH2_Bakery: the animation \"%s\" cannot play; its step ends at once", name.c_str());
    return false;
}

// A missing key reads as false.
bool CH2_Bakery::Flag(const wchar_t *key) { return GetSceneBool(key, false); }

void CH2_Bakery::SetFlag(const wchar_t *key) { SetSceneBool(key, true); }

}  // namespace Vesk
