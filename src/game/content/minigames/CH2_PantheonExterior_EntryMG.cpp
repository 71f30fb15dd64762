/*
 * Runs the Pantheon entry puzzle by turning board results into sprite motion: PantheonEntryBoard
 * decides every move, and this scene only animates the pieces it reports and saves the board after
 * each change. The constructor builds the pieces, CreateObject gives them their pictures as the
 * description loads, and Init binds the buttons to their sprites. A press calls MoveToken, which
 * holds input at mouse layer 1 while pieces glide. A solved board then runs two timers: the first
 * switches the buttons off, and the second leaves the scene.
 */
#include "game/content/minigames/CH2_PantheonExterior_EntryMG.h"

#include <utility>

#include "core/Interpolate.h"
#include "game/guidance/HintObjSystem.h"
#include "game/scenes/ObjectDesc.h"
#include "kit/KitLog.h"
#include "media/SoundEffects.h"
#include "objects/TextML.h"

namespace Vesk {

namespace {

using Board = PantheonEntryBoard;

// kButtonsOffTimer switches the buttons off and sets kLeaveTimer one second later, which leaves
// through the back catcher.
enum Timer { kButtonsOffTimer = 0, kLeaveTimer = 1 };
// Set on both pieces of a joined diadem for half a second after the press, so the join animation
// starts when the glide of kMoveSeconds ends.
enum PieceTimer { kJoinTimer = 0 };
constexpr int kTask = 169;
constexpr float kMoveSeconds = 0.5f;

// The part of a description name that marks each piece, in the order they are looked for.
const std::pair<const char *, int> kPieceNames[] = {
    {"_strass_f", Board::kToken},       {"blue-diadem-02_f", Board::kBlueLeft}, {"_blue-diadem-01_f", Board::kBlueTop},
    {"red-diadem-02_f", Board::kRedRight}, {"red-diadem-01_f", Board::kRedBottom},
};
// Indexed by direction; each name builds the stems of the light and base sprites that a button
// binds to in Init.
const char *const kButtonNames[] = {"left", "right", "up", "down"};

}  // namespace

CH2_PantheonExterior_EntryMG::CH2_PantheonExterior_EntryMG(EngineAppBase *app, const std::string &parentScene)
    : MiniGameSceneBase(app, parentScene, false) {
    // Pieces exist before the description is read, so CreateObject can hand them out in place of
    // generic objects.
    for (int i = 0; i < Board::kPieces; ++i)
        mPieces[i] = new GameObj(this, Board::kKinds[i]);
    for (int direction = 0; direction < 4; ++direction)
        mButtons[direction] = new Button(this, direction);
}

BaseGameObj *CH2_PantheonExterior_EntryMG::CreateObject(const std::string &id, const ObjectDesc &desc) {
    // The first fragment found in the id decides the piece, so the order of kPieceNames matters
    // where one fragment could also occur in another piece's name.
    for (auto [part, kind] : kPieceNames) {
        if (id.find(part) == std::string::npos)
            continue;
        GameObj *piece = FindPiece(kind);
        // A piece already handed out once keeps its first picture; the duplicate falls through to
        // the base class and becomes a plain object.
        if (piece->IsQueued() || piece->IsInserted()) {
            KitLog::write("CH2_PantheonExterior_EntryMG: a second picture %s of piece %d is drawn as it stands",
                          id.c_str(), kind);
            break;
        }
        piece->SetSize(desc.mWidth, desc.mHeight);
        piece->SetLayer(desc.mLayer);
        piece->SetImage(desc.mResource);
        return piece;
    }
    return MiniGameSceneBase::CreateObject(id, desc);
}

void CH2_PantheonExterior_EntryMG::Init() {
    MiniGameSceneBase::Init();
    PlayAmbience(L"Res/Sounds/ambients/town_ambience.ogg", true);
    GetRulesText()->SetTextId(L"CH2_PantheonExterior_EntryMG_INFO");
    // A piece the description lacks still plays, without a picture.
    for (GameObj *piece : mPieces)
        if (!piece->IsQueued() && !piece->IsInserted()) {
            KitLog::write("CH2_PantheonExterior_EntryMG: the description has no picture of piece %d",
                          piece->GetKind());
            // Rendered on layer 0 so its moves still show, since the loader never took it.
            AddToRender(piece, 0);
        }
    for (int direction = 0; direction < 4; ++direction) {
        const std::string stem = std::string("CH2-PantheonExterior-EntryMG_button-") + kButtonNames[direction];
        mButtons[direction]->Bind(stem + "-light_f", stem + "-base_f");
    }
    // A first visit saves the start layout and then falls into the playing branch below, which
    // loads that same layout.
    if (GetGameState() == kNotStarted) {
        SetGameState(kPlaying);
        SaveLayout();
    }
    if (GetGameState() == kPlaying) {
        LoadLayout();
    } else if (GetGameState() == kSolved) {
        // A solved scene shows its final layout with input held at layer 1 and leaves after 0.2
        // seconds.
        SetMouseLayer(1);
        LoadLayout();
        SetTimer(kLeaveTimer, 0.2f);
    }
}

void CH2_PantheonExterior_EntryMG::OnTimer(int id) {
    if (id == kButtonsOffTimer) {
        DisableButtons();
        SetTimer(kLeaveTimer, 1);
    } else if (id == kLeaveTimer) {
        PressBackCatcher();
    }
}

void CH2_PantheonExterior_EntryMG::SkipGame() {
    MiniGameSceneBase::SkipGame();
    SetMouseLayer(1);
    // Every piece is snapped to its partner on the board, but only the blue-left and red-right
    // halves glide on screen; the other sprites are not moved.
    for (GameObj *piece : mPieces) {
        const int kind = piece->GetKind();
        mGrid.SnapToPartner(kind);
        if (kind == Board::kBlueLeft || kind == Board::kRedRight)
            piece->MoveToCell(mGrid.CellOf(kind), kMoveSeconds);
    }
    // With a delay of 1, the buttons go off after 1 s and the scene is left after 2 s.
    OnSolved(1);
}

void CH2_PantheonExterior_EntryMG::ResetGame() {
    SetMouseLayer(1);
    SetMouseLayerDelayed(0, 0.5f);
    // Pieces return instantly, which also kills any pending join timer, and the reset board is
    // saved at once.
    mGrid.Reset();
    for (GameObj *piece : mPieces)
        piece->ResetToStart(0);
    SaveLayout();
}

void CH2_PantheonExterior_EntryMG::MoveToken(int direction) {
    SetMouseLayer(1);
    const Board::Press press = mGrid.MoveToken(direction);
    // A refused press moves nothing and saves nothing, but input is still released below.
    if (press.mAllowed) {
        for (const Board::Step &step : press.mSteps)
            FindPiece(step.mKind)->MoveToCell(step.mTo, kMoveSeconds);
        // The joined kind and its partner both get the join timer, so both halves turn and fade
        // together.
        if (press.mJoined) {
            FindPiece(press.mJoined)->SetTimer(0.5f, kJoinTimer);
            FindPiece(Board::PartnerOf(press.mJoined))->SetTimer(0.5f, kJoinTimer);
        }
        SaveLayout();
    }
    // Checked after every press, allowed or not.
    if (IsSolved())
        OnSolved(1);
    else
        SetMouseLayerDelayed(0, kMoveSeconds);
}

CH2_PantheonExterior_EntryMG::GameObj *CH2_PantheonExterior_EntryMG::FindPiece(int kind) const {
    // Relies on mPieces being filled in kind order by the constructor.
    return mPieces[Board::IndexOf(kind)];
}

void CH2_PantheonExterior_EntryMG::LoadLayout() {
    mGrid.Load();
    // Moves take 0 seconds, so a loaded layout appears without animation.
    for (GameObj *piece : mPieces)
        piece->MoveToCell(mGrid.CellOf(piece->GetKind()), 0);
}

void CH2_PantheonExterior_EntryMG::OnSolved(float delay) {
    if (HintObjSystem *tasks = GetHintObjSystem())
        tasks->SetDone(kTask);
    SetMouseLayer(1);
    SetGameState(kSolved);
    SetTimer(kButtonsOffTimer, delay);
}

void CH2_PantheonExterior_EntryMG::DisableButtons() {
    for (Button *button : mButtons)
        button->SetMouseEnabled(false);
}

CH2_PantheonExterior_EntryMG::GameObj::GameObj(CH2_PantheonExterior_EntryMG *scene, int kind)
    : AnimSprite(scene), mKind(kind) {
    // Only the blue-left and blue-top halves are mirrored, one by each flag.
    SetMirror(kind == Board::kBlueLeft, kind == Board::kBlueTop);
    MoveToCell(Board::StartOf(kind), 0);
}

void CH2_PantheonExterior_EntryMG::GameObj::OnTimer(int id) {
    if (id != kJoinTimer)
        return;
    // Only the side halves turn, by -90 degrees over 0.5 s. Every joined piece then fades to 0,
    // starting after 0.5 s and lasting 0.25 s.
    if (mKind == Board::kBlueLeft || mKind == Board::kRedRight)
        RotateTo(-90, 0.5f, kInterpolateLinear);
    FadeToDelayed(0.5f, 0, 0.25f, kInterpolateLinear);
}

void CH2_PantheonExterior_EntryMG::GameObj::MoveToCell(Board::Cell cell, float seconds) {
    const FPoint centre = Board::CentreOf(cell);
    if (seconds > 0)
        MoveTo(kInterpolateLinear, seconds, centre.mX, centre.mY);
    else
        SetPos(centre.mX, centre.mY);
}

void CH2_PantheonExterior_EntryMG::GameObj::ResetToStart(float seconds) {
    // Cancels a pending join, so a reset piece does not fade out afterwards.
    KillAllTimers();
    MoveToCell(Board::StartOf(mKind), seconds);
    FadeTo(255, seconds, kInterpolateLinear);
    RotateTo(0, seconds, kInterpolateLinear);
}

CH2_PantheonExterior_EntryMG::Button::Button(CH2_PantheonExterior_EntryMG *scene, int direction)
    : BaseGameObj(scene), mGame(scene), mDirection(direction) {
    // Each button registers itself for rendering and as its own mouse listener; Bind gives it its
    // area.
    scene->AddToRender(this, 0);
    SetMouseBlocker(true);
    SetMouseListener(this);
}

void CH2_PantheonExterior_EntryMG::Button::Bind(const std::string &lightName, const std::string &baseName) {
    mLight = mGame->FindObject(lightName);
    mBase = mGame->FindObject(baseName);
    // The button is placed on layer 6 over the light's rectangle only when the light sprite
    // exists.
    if (mLight) {
        mLight->SetAlpha(0);
        Place(6, mLight->GetX(), mLight->GetY(), mLight->GetWidth(), mLight->GetHeight());
    }
}

void CH2_PantheonExterior_EntryMG::Button::MouseDown(BaseGameObj *, float, float, int button, int clicks) {
    // Only a single left click moves the token.
    if (button != 0 || clicks != 1)
        return;
    mGame->MoveToken(mDirection);
    PlaySfx("CH2-PantheonExterior/button_mg");
    if (mLight)
        mLight->SetAlpha(0);
    if (mBase) {
        // The base blinks: it fades out over 0.25 s, then fades back to 255 after 0.5 s, also over
        // 0.25 s.
        mBase->FadeTo(0, 0.25f, kInterpolateLinear);
        mBase->FadeToDelayed(0.5f, 255, 0.25f, kInterpolateLinear);
    }
}

void CH2_PantheonExterior_EntryMG::Button::MouseEnter(BaseGameObj *) {
    if (mLight)
        mLight->SetAlpha(255);
    mGame->SetCursorByName(L"ANIM_CURSOR_WORK", 28, 29, 64, 64);
}

void CH2_PantheonExterior_EntryMG::Button::MouseLeave(BaseGameObj *) {
    if (mLight)
        mLight->SetAlpha(0);
    mGame->SetCursorByName(L"ANIM_CURSOR_ARROW", 28, 29, 64, 64);
}

}  // namespace Vesk
