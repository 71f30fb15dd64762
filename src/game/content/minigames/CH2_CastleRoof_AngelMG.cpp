/*
 * Runs the angel statue puzzle. The tiara goes on through the hot spot, then rotate buttons move
 * gems between sockets until the model reports solved, which frees the sword for pickup. Board
 * owns the AngelGemBoard model and the Button and Gem sprites: each press takes the model's moves,
 * tweens the gems, saves and checks for a win 0.5 s later. The state moves from kNotStarted to
 * kPlaying with the tiara, to kSolvedOpen when the gems are solved, and to kSolved when the sword
 * is taken, after which the scene leaves. Every animation sets mouse layer 1 and restores 0 with a
 * delayed call; skip and reset act only on layer 0.
 */
#include "game/content/minigames/CH2_CastleRoof_AngelMG.h"

#include "core/Interpolate.h"
#include "core/Strings.h"
#include "game/guidance/HintObjSystem.h"
#include "game/guidance/HoMsg.h"
#include "game/inventory/InventoryPanel.h"
#include "media/SoundEffects.h"
#include "objects/TextML.h"
#include "player/GameState.h"

namespace Vesk {

namespace {

// Scene timer; the board's timers use their own ids, set on the Board object.
enum Timer { kLeaveTimer = 0 };
enum BoardTimer { kCheckWinTimer = 0, kPlaceTimer = 1 };
// Marked done when the tiara is put on and when the sword is taken.
enum Task { kTiaraTask = 280, kSwordTask = 281 };

const char kSwordCatcher[] = "CATCHER_TAKE_SWORD";
// Scene flag that keeps the tiara on across visits; RefreshTiara reads it.
const wchar_t kTiaraUsed[] = L"Pm_TiaraUsed";
const wchar_t kSword[] = L"CH2-SWORD-IN-SHEATH";

}  // namespace

CH2_CastleRoof_AngelMG::CH2_CastleRoof_AngelMG(EngineAppBase *app, const std::string &parentScene)
    : MiniGameSceneBase(app, parentScene, true) {}

void CH2_CastleRoof_AngelMG::Init() {
    MiniGameSceneBase::Init();
    PlayAmbience(L"Res/Sounds/ambients/town_ambience.ogg", true);
    GetRulesText()->SetTextId(L"TT_CH2_CASTLEROOF_ANGELMG_INFO");
    // The board is built before the refresh calls because RefreshSword reaches its gems and
    // buttons.
    mBoard = new Board(this);
    RefreshTiara(0);
    RefreshSword(0);
    switch (GetGameState()) {
    case kNotStarted:
        // The hot spot exists only until the tiara is on; PutOnTiara kills it and nulls the
        // pointer.
        mApplyObj = new ApplyObj(this, [this] { PutOnTiara(); });
        // Saves the model's starting layout, so a later Load has one to restore.
        mBoard->Save();
        break;
    case kPlaying:
        mBoard->Load();
        break;
    // Already solved: input locked, gems restored and the scene leaves after 0.2 s.
    case kSolved:
        SetMouseLayer(1);
        mBoard->Load();
        SetTimer(kLeaveTimer, 0.2f);
        break;
    default:
        break;
    }
}

void CH2_CastleRoof_AngelMG::OnTimer(int id) {
    if (id == kLeaveTimer)
        PressBackCatcher();
}

void CH2_CastleRoof_AngelMG::SkipGame() {
    // A skip during a tween or the tiara fade is dropped; Solve animates the gems and checks the
    // win 2 s later.
    if (GetMouseLayer() != 0)
        return;
    MiniGameSceneBase::SkipGame();
    mBoard->Solve();
}

void CH2_CastleRoof_AngelMG::ResetGame() {
    if (GetMouseLayer() == 0)
        mBoard->Reset();
}

void CH2_CastleRoof_AngelMG::OnCatcherClick(const std::string &name, bool) {
    // Only in kSolvedOpen with an empty hand; taking the sword marks the task done, sets kSolved,
    // adds the item and hides the sword on the statue.
    if (name != kSwordCatcher || GetGameState() != kSolvedOpen || !mInventoryPanel ||
        mInventoryPanel->GetHeldItem() != L"NOTHING")
        return;
    if (HintObjSystem *tasks = GetHintObjSystem())
        tasks->SetDone(kSwordTask);
    SetGameState(kSolved);
    mInventoryPanel->AddItem(kSword, 0, 0, 0, 0, false);
    RefreshSword(0.5f);
}

void CH2_CastleRoof_AngelMG::OnInventoryItemCompleted(std::wstring item) {
    // Once the sword item completes in the inventory, the model is saved, input is locked and the
    // scene leaves after 1.5 s.
    if (item != kSword)
        return;
    SetGameState(kSolved);
    mBoard->Save();
    SetTimer(kLeaveTimer, 1.5f);
    SetMouseLayer(1);
}

void CH2_CastleRoof_AngelMG::RefreshTiara(float fade) {
    if (GetSceneBool(kTiaraUsed, false))
        HideObject("CH2-CastleRoof-AngelMG_without-diadem_f", fade, 0);
}

void CH2_CastleRoof_AngelMG::RefreshSword(float fade) {
    // The catcher is disabled first and enabled only in kSolvedOpen. In that state the gems fade
    // out, the buttons stop taking the mouse and the fixed sword is hidden; once solved, the
    // remaining sword is hidden too.
    DisableCatcher(kSwordCatcher);
    if (GetGameState() == kSolvedOpen) {
        for (int id = 0; id < AngelGemBoard::kGems; ++id)
            mBoard->GetGem(id)->FadeTo(0, fade, kInterpolateLinear);
        for (int index = 0; index < AngelGemBoard::kButtons; ++index)
            mBoard->GetButton(index)->SetMouseEnabled(false);
        HideObject("CH2-CastleRoof-AngelMG_fixed-sword_f", fade, 0);
        EnableCatcher(kSwordCatcher);
    } else if (GetGameState() == kSolved) {
        HideObject("CH2-CastleRoof-AngelMG_sword_f", fade, 0);
    }
}

void CH2_CastleRoof_AngelMG::PutOnTiara() {
    // An empty hand gives the hint and any other item the wrong-item bubble; the tiara locks input
    // for its 0.5 s fade, sets the flag and kPlaying, and removes the hot spot.
    const std::wstring item = mInventoryPanel ? mInventoryPanel->GetHeldItem() : L"NOTHING";
    if (item == L"NOTHING") {
        HoMsg::ShowRemark(L"BB_CH2_CASTLEROOF_ANGELMG_TIARA_MUST_BE_USED_HERE", 0);
        return;
    }
    if (item != L"CH2-TIARA") {
        ShowWrongItemBubble();
        return;
    }
    PlaySfx("CH2-CastleRoof/insert_tiara");
    if (HintObjSystem *tasks = GetHintObjSystem())
        tasks->SetDone(kTiaraTask);
    SetMouseLayer(1);
    SetMouseLayerDelayed(0, 0.5f);
    SetSceneBool(kTiaraUsed, true);
    SetGameState(kPlaying);
    mInventoryPanel->RemoveHeldItem();
    RefreshTiara(0.5f);
    mApplyObj->Kill();
    mApplyObj = nullptr;
}

// Buttons and gems are made once here; each gem starts at its socket in the fresh model, before
// Init loads or saves.
CH2_CastleRoof_AngelMG::Board::Board(CH2_CastleRoof_AngelMG *scene) : BaseGameObj(scene), mGame(scene) {
    scene->AddToRender(this, 0);
    for (int index = 0; index < AngelGemBoard::kButtons; ++index)
        mButtons[index] = new Button(scene, index, this);
    for (int id = 0; id < AngelGemBoard::kGems; ++id)
        mGems[id] = new Gem(scene, id, mModel.SocketOf(id));
}

void CH2_CastleRoof_AngelMG::Board::MouseDown(BaseGameObj *sender, float, float, int button, int clicks) {
    Button *pressed = ButtonOf(sender);
    // Only a single click with button 0 on one of this board's buttons counts; the button blinks
    // out and back over 0.2 s and its hover light is cleared.
    if (!pressed || button != 0 || clicks != 1)
        return;
    PlaySfx("CH2-CastleRoof/button_mg_jewel");
    Rotate(pressed->GetIndex());
    pressed->FadeTo(0, 0.1f, kInterpolateLinear);
    pressed->FadeToDelayed(0.1f, 255, 0.1f, kInterpolateLinear);
    pressed->GetLight()->FadeTo(0, 0.1f, kInterpolateLinear);
}

void CH2_CastleRoof_AngelMG::Board::MouseEnter(BaseGameObj *sender) {
    if (Button *button = ButtonOf(sender))
        button->GetLight()->FadeTo(255, 0.1f, kInterpolateLinear);
}

void CH2_CastleRoof_AngelMG::Board::MouseLeave(BaseGameObj *sender) {
    if (Button *button = ButtonOf(sender))
        button->GetLight()->FadeTo(0, 0.1f, kInterpolateLinear);
}

void CH2_CastleRoof_AngelMG::Board::OnTimer(int id) {
    if (id == kCheckWinTimer)
        CheckWin();
    else if (id == kPlaceTimer)
        PlaceGems();
}

// Each gem slides for 0.5 s, matching the input lock and the win check; the new layout is saved
// before the tween ends.
void CH2_CastleRoof_AngelMG::Board::Rotate(int button) {
    mGame->SetMouseLayer(1);
    mGame->SetMouseLayerDelayed(0, 0.5f);
    for (const AngelGemBoard::Move &move : mModel.Rotate(button)) {
        const FPoint to = AngelGemBoard::SocketPosition(move.mTo);
        mGems[move.mGem]->MoveTo(kInterpolateLinear, 0.5f, to.mX, to.mY);
    }
    SetTimer(0.5f, kCheckWinTimer);
    Save();
}

void CH2_CastleRoof_AngelMG::Board::CheckWin() {
    // A check on an unsolved model does nothing; a solved one sets kSolvedOpen and frees the
    // sword.
    if (!mModel.IsSolved())
        return;
    mGame->SetGameState(kSolvedOpen);
    mGame->RefreshSword(0.5f);
    PlaySfx("CH2-CastleRoof/win_mg_sword");
}

void CH2_CastleRoof_AngelMG::Board::Load() {
    mModel.Load();
    PlaceGems();
}

// Input stays locked for 1 s: the gems fade out for 0.5 s and back in for 0.5 s, and at 0.5 s,
// while they are invisible, PlaceGems moves them to the reset sockets.
void CH2_CastleRoof_AngelMG::Board::Reset() {
    mGame->SetMouseLayer(1);
    mGame->SetMouseLayerDelayed(0, 1.0f);
    mModel.Reset();
    Refill(0.5f);
    Save();
}

// The same refill as Reset, but the win check comes at 2 s, when input reopens.
void CH2_CastleRoof_AngelMG::Board::Solve() {
    mGame->SetMouseLayer(1);
    mGame->SetMouseLayerDelayed(0, 2.0f);
    mModel.Solve();
    Refill(0.5f);
    SetTimer(2.0f, kCheckWinTimer);
}

// Maps a mouse event's sender to one of this board's buttons; any other sender gives null, so the
// handlers ignore it.
CH2_CastleRoof_AngelMG::Button *CH2_CastleRoof_AngelMG::Board::ButtonOf(BaseGameObj *sender) const {
    for (Button *button : mButtons)
        if (button == sender)
            return button;
    return nullptr;
}

void CH2_CastleRoof_AngelMG::Board::Refill(float delay) {
    for (Gem *gem : mGems) {
        gem->FadeTo(0, 0.5f, kInterpolateLinear);
        gem->FadeToDelayed(0.5f, 255, 0.5f, kInterpolateLinear);
    }
    SetTimer(delay, kPlaceTimer);
}

// Moves every gem to its socket in the model with no tween; used after Load and halfway through a
// refill.
void CH2_CastleRoof_AngelMG::Board::PlaceGems() {
    for (Gem *gem : mGems) {
        const FPoint at = AngelGemBoard::SocketPosition(mModel.SocketOf(gem->GetId()));
        gem->SetPos(at.mX, at.mY);
    }
}

// The board listens to the mouse events of every button; the light is a separate sprite that
// starts dark and is lit only by hover.
CH2_CastleRoof_AngelMG::Button::Button(CH2_CastleRoof_AngelMG *scene, int index, ObjMouseListener *board)
    : AnimSprite(scene), mIndex(index), mLight(new AnimSprite(scene)) {
    const FPoint at = AngelGemBoard::ButtonPosition(index);
    scene->AddToRender(this, 0);
    Place(23, at.mX, at.mY, 72, 76);
    SetImage("IMAGE_CH2-CastleRoof-AngelMG_button-rotate-01-base_f");
    SetMouseListener(board);
    scene->AddToRender(mLight, 0);
    mLight->Place(22, at.mX - 5, at.mY - 6, 48, 50);
    mLight->SetImage("IMAGE_CH2-CastleRoof-AngelMG_button-rotate-01-light_lm2");
    mLight->SetAlpha(0);
}

// Image names use id + 1, so gem 0 shows jewel-01; a sparkle named HotspotIdle with id + 1, if the
// scene has one, is attached to the gem.
CH2_CastleRoof_AngelMG::Gem::Gem(CH2_CastleRoof_AngelMG *scene, int id, int socket) : AnimSprite(scene), mId(id) {
    const FPoint at = AngelGemBoard::SocketPosition(socket);
    scene->AddToRender(this, 0);
    Place(22, at.mX, at.mY, 112, 120);
    SetImage(FormatString("IMAGE_CH2-CastleRoof-AngelMG_jewel-0%d_f", id + 1));
    if (BaseGameObj *sparkle = scene->FindObject(FormatString("HotspotIdle%d_PTC", id + 1)))
        sparkle->AttachTo(this, true, true, false, true, 0, 0);
}

}  // namespace Vesk
