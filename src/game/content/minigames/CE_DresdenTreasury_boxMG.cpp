/*
 * Runs the treasury box minigame around a Board that owns the symbol pictures. The box starts
 * closed and waits for the medal; opening it lifts the cover and starts play, and taking the
 * anchor after the win ends the scene. Timers chain the steps. Each moving step blocks the mouse
 * with layer 1 and schedules both its release and an UpdateBox refresh for when its movement ends.
 * UpdateBox redraws the box from the game state, so Init and every refresh go through it.
 */
#include "game/content/minigames/CE_DresdenTreasury_boxMG.h"

#include "core/Interpolate.h"
#include "game/guidance/HintObjSystem.h"
#include "game/guidance/HoMsg.h"
#include "game/inventory/InventoryPanel.h"
#include "game/state/GameModes.h"
#include "media/SoundEffects.h"
#include "objects/TextML.h"
#include "player/Users.h"

namespace Vesk {

namespace {

// Ids for SetTimer, dispatched in OnTimer.
enum Timer { kLeaveTimer = 0, kOpenTimer = 1, kPanelTimer = 2, kRefreshTimer = 3 };
// Task ids marked done through the hint system.
enum Task { kMedalTask = 458, kWinTask = 459 };
constexpr int kReplaySlot = 3;

const char kCover[] = "CE-DresdenTreasury-boxMG_cover_f";
const char kMedal[] = "CE-DresdenTreasury-boxMG_CE-MEDAL_f";
const char kPanel[] = "CE-DresdenTreasury-boxMG_panel_f";
const char kPanelPatch[] = "CE-DresdenTreasury-boxMG_panel-patch_f";
const char kTumbler[] = "CE-DresdenTreasury-boxMG_tumbler_f";
const char kCounter[] = "CE-DresdenTreasury-boxMG_Counter_f";
const char kAnchor[] = "CE-DresdenTreasury-boxMG_CE-ANCHOR-SYMBOL_o";
const char kLeverCatcher[] = "CATHCER_USE_CHEATS";
const char kAnchorCatcher[] = "CATCHER_TAKE_ANCHOR";
const wchar_t kMedalItem[] = L"CE-MEDAL";
const wchar_t kAnchorItem[] = L"CE-ANCHOR-SYMBOL";

// Marks the task done when the scene has a hint system; with none, it does nothing.
void Done(HintObjSystem *tasks, int task) {
    if (tasks)
        tasks->SetDone(task);
}

}  // namespace

CE_DresdenTreasury_boxMG::CE_DresdenTreasury_boxMG(EngineAppBase *app, const std::string &parentScene)
    : MiniGameSceneBase(app, parentScene, true), mBoard(new Board(this)) {}

// Board flights advance every frame, after the base scene's update.
void CE_DresdenTreasury_boxMG::UpdateFrame(float ticks) {
    MiniGameSceneBase::UpdateFrame(ticks);
    mBoard->UpdateFlights();
}

void CE_DresdenTreasury_boxMG::OnTimer(int id) {
    switch (id) {
    case kLeaveTimer:
        PressBackCatcher();
        break;
    case kOpenTimer:
        OpenBox();
        break;
    case kPanelTimer:
        RaisePanel();
        break;
    case kRefreshTimer:
        UpdateBox(0);
        break;
    default:
        break;
    }
}

// Ids naming a symbol become the board's pictures, the last of which stands for the object; a null
// from MakePictures falls back to the base scene.
BaseGameObj *CE_DresdenTreasury_boxMG::CreateObject(const std::string &id, const ObjectDesc &desc) {
    const int symbol = TreasuryBoxBoard::SymbolIn(id);
    if (symbol != TreasuryBoxBoard::kNone)
        if (Picture *last = mBoard->MakePictures(symbol, desc))
            return last;
    return MiniGameSceneBase::CreateObject(id, desc);
}

// In play, the board is reloaded. A solved box reloads it with the mouse blocked and leaves after
// 0.2 s. A new box waits for the medal through an ApplyObj, its tiles taking no clicks, and saves
// the starting board. UpdateBox(0) then draws the state with no fade.
void CE_DresdenTreasury_boxMG::Init() {
    MiniGameSceneBase::Init();
    PlayAmbience(L"Res/Sounds/ambients/interior_ambience.ogg", true);
    GetRulesText()->SetTextId(L"CE-DresdenTreasury-boxMG_INFO");
    switch (GetGameState()) {
    case kPlaying:
        LoadBoard();
        break;
    case kSolved:
        SetMouseLayer(1);
        LoadBoard();
        SetTimer(kLeaveTimer, 0.2f);
        break;
    case kNotStarted:
        mApplyObj = new ApplyObj(this, [this] { UseMedal(); });
        mBoard->SetPicturesMouse(false);
        SaveBoard();
        break;
    default:
        break;
    }
    UpdateBox(0);
}

void CE_DresdenTreasury_boxMG::SkipGame() {
    // A blocked mouse means a step is moving, so nothing is skipped; in slot kReplaySlot the scene
    // is left after 1 s instead.
    if (GetMouseLayer() != 0) {
        if (GetCurrentSlot() == kReplaySlot)
            SetTimer(kLeaveTimer, 1.0f);
        return;
    }
    if (GetGameState() != kPlaying)
        return;
    MiniGameSceneBase::SkipGame();
    mBoard->SkipSolve();
}

void CE_DresdenTreasury_boxMG::ResetGame() {
    // Resets only in play with the mouse free, as for skipping.
    if (GetMouseLayer() == 0 && GetGameState() == kPlaying)
        mBoard->Reset();
}

void CE_DresdenTreasury_boxMG::OnCatcherClick(const std::string &name, bool) {
    if (name == kLeverCatcher) {
        PlaySfx("CE-DresdenTreasury/mg_metal_lever_turn_off");
        mBoard->ToggleLever(0.25f);
    } else if (name == kAnchorCatcher) {
        HideObject(kAnchor, 0.5f, 0);
        Done(GetHintObjSystem(), kWinTask);
        SetGameState(kSolved);
        DisableCatcher(kAnchorCatcher);
        if (mInventoryPanel)
            mInventoryPanel->AddItem(kAnchorItem, 0, 0, 0, 0, false);
    }
}

void CE_DresdenTreasury_boxMG::OnInventoryItemCompleted(std::wstring item) {
    if (item == kAnchorItem)
        CloseSolved();
}

// Both catchers are disabled first, and the state then enables the one it needs. The medal picture
// is hidden in every state, so the refresh after OpenBox removes it together with the cover.
void CE_DresdenTreasury_boxMG::UpdateBox(float fade) {
    HideObject(kMedal, fade, 0);
    DisableCatcher(kAnchorCatcher);
    DisableCatcher(kLeverCatcher);
    if (GetGameState() == kPlaying) {
        HideObject(kCover, fade, 0);
        HideObject(kMedal, fade, 0);
        EnableCatcher(kLeverCatcher);
    } else if (GetGameState() == kSolvedOpen) {
        EnableCatcher(kAnchorCatcher);
        DisableCatcher(kLeverCatcher);
        for (const char *part : {kCounter, kPanelPatch, kPanel, kCover, kTumbler})
            HideObject(part, 0, 0);
        mBoard->HideAllPictures();
        // Hidden tiles of an opened box take no clicks.
        mBoard->SetPicturesMouse(false);
    }
}

void CE_DresdenTreasury_boxMG::CloseSolved() {
    SetGameState(kSolved);
    SaveBoard();
    SetTimer(kLeaveTimer, 1.5f);
    SetMouseLayer(1);
}

// With no inventory panel, the hand counts as empty. The medal starts the open step: the mouse is
// blocked, the medal shown, and OpenBox runs after 1 s; the ApplyObj is killed and cleared.
void CE_DresdenTreasury_boxMG::UseMedal() {
    const std::wstring item = mInventoryPanel ? mInventoryPanel->GetHeldItem() : L"NOTHING";
    if (item == kMedalItem) {
        PlaySfx("CE-DresdenTreasury/insert_medal_open_mg");
        SetMouseLayer(1);
        mInventoryPanel->HideHeldItem(0.25f);
        SetTimer(kOpenTimer, 1.0f);
        ShowObject(kMedal, 0.5f, 0);
        mApplyObj->Kill();
        mApplyObj = nullptr;
    } else if (item == L"NOTHING") {
        // The empty-hand remark is skipped in hardcore mode.
        if (GetHardMode() != kModeHardcore)
            HoMsg::ShowRemark(L"BB_CE-DresdenTreasury-boxMG_USE_MEDAIL", 0);
    } else {
        ShowWrongItemBubble();
    }
}

// The medal is attached to the cover where it lies, so both rise 1000 units over 3 s; the mouse is
// freed and UpdateBox runs at that same moment.
void CE_DresdenTreasury_boxMG::OpenBox() {
    Done(GetHintObjSystem(), kMedalTask);
    SetGameState(kPlaying);
    if (mInventoryPanel) {
        mInventoryPanel->ShowHeldItem(0.25f);
        mInventoryPanel->RemoveHeldItem();
    }
    AttachWhereItLies(kMedal, kCover, true);
    if (BaseGameObj *cover = FindObject(kCover))
        cover->MoveTo(kInterpolateLinear, 3.0f, cover->GetX(), cover->GetY() - 1000);
    SetMouseLayerDelayed(0, 3.0f);
    SetTimer(kRefreshTimer, 3.0f);
    mBoard->SetPicturesMouse(true);
}

// Tumbler and patch go with the panel and are removed with it. The counter is attached but kept,
// and fades out over 0.5 s while the panel rises over 2 s.
void CE_DresdenTreasury_boxMG::RaisePanel() {
    AttachWhereItLies(kTumbler, kPanel, true);
    AttachWhereItLies(kPanelPatch, kPanel, true);
    AttachWhereItLies(kCounter, kPanel, false);
    if (BaseGameObj *counter = FindObject(kCounter))
        counter->FadeTo(0, 0.5f, kInterpolateLinear);
    if (BaseGameObj *panel = FindObject(kPanel))
        panel->MoveTo(kInterpolateLinear, 2.0f, panel->GetX(), panel->GetY() - 1000);
    SetMouseLayerDelayed(0, 2.0f);
    SetTimer(kRefreshTimer, 2.0f);
    PlaySfx("CE-DresdenTreasury/open_mg_win");
}

// The child's screen position is turned into the parent's local coordinates, so attaching does not
// move it on screen; if either object is missing, both are left as they are.
void CE_DresdenTreasury_boxMG::AttachWhereItLies(const char *child, const char *parent, bool removeWithParent) {
    BaseGameObj *part = FindObject(child);
    BaseGameObj *lid = FindObject(parent);
    if (!part || !lid)
        return;
    float x = 0, y = 0;
    lid->ScreenToLocal(part->GetX(), part->GetY(), x, y);
    part->AttachTo(lid, false, true, false, removeWithParent, x, y);
}

}  // namespace Vesk
