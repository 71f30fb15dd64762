/*
 * Runs the secret door puzzle: a sequence of pictures, each rebuilt by dropping its pieces on
 * their places. The scene creates one Board in Init. The Board owns the SecretDoorBoard model, one
 * Gem per piece, the picture's target sprites, the level text and a full-screen Listener. All of
 * them report mouse events to the Board. A click picks a gem up and enlarges it, and the
 * Listener's moves drag it. A second click drops it, and the model's DropPiece result chooses
 * between sending it back, placing it, advancing the picture through two timers, or finishing the
 * puzzle through OnPuzzleSolved.
 */
#include "game/content/minigames/CH1_Jewelry_Workshop_SecretDoorMG.h"

#include <vector>

#include "core/Interpolate.h"
#include "core/Strings.h"
#include "game/guidance/HintObjSystem.h"
#include "media/SoundEffects.h"
#include "objects/TextML.h"

namespace Vesk {

namespace {

// Scene timer that sends the player back.
constexpr int kLeaveTimer = 0;
// Hint task marked done when the puzzle is solved.
constexpr int kTask = 35;
constexpr float kGrow = 20;  // a held piece is this much larger

// Both numbers are 1-based, for example piece 2 of picture 3 gives "..._objecton2-3_f".
std::string TargetName(int piece, int picture) {
    return FormatString("CH1-Jewelry-Workshop-SecretDoorMG_objecton%d-%d_f", piece, picture);
}
std::string LightName(int picture) { return FormatString("CH1-Jewelry-Workshop-SecretDoorMG_light%d-ADD_f", picture); }
std::string PictureName(int picture) { return FormatString("CH1-Jewelry-Workshop-SecretDoorMG_picture%d_f", picture); }
// The level is 0-based and the key is 1-based: level 0 gives the key with "_1_".
std::wstring LevelTextKey(int level) {
    return WidenString(FormatString("TT_CH1_JEWELRY_WORKSHOP_SECRETDOORMG_%d_LEVEL_TEXT", level + 1));
}

}  // namespace

CH1_Jewelry_Workshop_SecretDoorMG::CH1_Jewelry_Workshop_SecretDoorMG(EngineAppBase *app,
                                                                     const std::string &parentScene)
    : MiniGameSceneBase(app, parentScene, false) {}

// The Board is built in every state, and its constructor loads the saved level. This puzzle needs
// no item, so a game not yet started becomes a game in progress at once.
void CH1_Jewelry_Workshop_SecretDoorMG::Init() {
    MiniGameSceneBase::Init();
    PlayAmbience(L"Res/Sounds/ambients/interior_ambience.ogg", true);
    GetRulesText()->SetTextId(L"TT_CH1_JEWELRY_WORKSHOP_SECRETDOORMG_INFO");
    mBoard = new Board(this);
    switch (GetGameState()) {
    case kNotStarted:
        SetGameState(kPlaying);
        break;
    case kSolved:
        SetMouseLayer(1);
        SetTimer(kLeaveTimer, 0.2f);
        return;
    default:
        break;
    }
    // Every picture finished but the win not recorded: nothing is left to play.
    if (GetGameState() == kPlaying && mBoard->GetModel().IsSolved())
        OnPuzzleSolved();
}

// A blocked mouse layer means an animation or transition is running, so skipping waits until it
// ends.
void CH1_Jewelry_Workshop_SecretDoorMG::SkipGame() {
    if (GetMouseLayer() != 0)
        return;
    MiniGameSceneBase::SkipGame();
    mBoard->Solve();
}

void CH1_Jewelry_Workshop_SecretDoorMG::ResetGame() { mBoard->ResetLevel(); }

void CH1_Jewelry_Workshop_SecretDoorMG::OnTimer(int id) {
    if (id == kLeaveTimer)
        PressBackCatcher();
}

// Reached from Init, from Drop on the last piece and from Solve. It marks the task, saves the
// solved state and leaves after 1.5 s with the mouse blocked.
void CH1_Jewelry_Workshop_SecretDoorMG::OnPuzzleSolved() {
    if (HintObjSystem *tasks = GetHintObjSystem())
        tasks->SetDone(kTask);
    SetGameState(kSolved);
    SetTimer(kLeaveTimer, 1.5f);
    SetMouseLayer(1);
}

// The level text sits at a fixed spot, centred and fitted to its 450-unit width, before LoadLevel
// fills it in.
CH1_Jewelry_Workshop_SecretDoorMG::Board::Board(CH1_Jewelry_Workshop_SecretDoorMG *scene)
    : BaseGameObj(scene), mGame(scene), mLevelText(new TextML(scene)), mListener(new Listener(scene, this)) {
    scene->AddToRender(this, 0);
    scene->AddToRender(mLevelText, 0);
    mLevelText->SetFont(L"FONT_MINION24", 20);
    mLevelText->Place(0, 634.35f, 51, 450, 30);
    mLevelText->SetFitToWidth(true);
    mLevelText->SetAlignment(Text::kCentre);
    LoadLevel();
}

// Only single left clicks on a gem count, so clicks reaching the Board from the Listener are
// ignored. While a gem is held the other gems are disabled, so any click on a gem drops the held
// one. Otherwise the gem is lifted to layer 4 and grown by kGrow over 0.1 s.
void CH1_Jewelry_Workshop_SecretDoorMG::Board::MouseDown(BaseGameObj *sender, float, float, int button,
                                                        int clicks) {
    if (button != 0 || clicks != 1 || !IsPiece(sender))
        return;
    auto *gem = static_cast<Gem *>(sender);
    if (mHeld) {
        Drop();
        SetPiecesMouse(true);
        return;
    }
    gem->SetGlow(false);
    mHeld = gem;
    gem->ResizeTo(0.1f, kInterpolateLinear, gem->GetWidth() + kGrow, gem->GetHeight() + kGrow);
    gem->SetLayer(4);
    for (Gem *other : mGems)
        if (other && other != gem)
            other->SetMouseEnabled(false);
}

// Only the Listener's moves drag the held gem, so the gem follows the mouse across the whole
// screen.
void CH1_Jewelry_Workshop_SecretDoorMG::Board::MouseMove(BaseGameObj *sender, float x, float y) {
    if (sender == mListener && mHeld)
        mHeld->SetPos(x, y);
}

void CH1_Jewelry_Workshop_SecretDoorMG::Board::MouseEnter(BaseGameObj *sender) {
    if (IsPiece(sender))
        sender->SetGlow(true);
}

void CH1_Jewelry_Workshop_SecretDoorMG::Board::MouseLeave(BaseGameObj *sender) {
    // After the win, gems keep their last glow state.
    if (mGame->GetGameState() == kSolved)
        return;
    if (IsPiece(sender))
        sender->SetGlow(false);
    // The mouse left the screen: the piece is let go where it is.
    if (sender == mListener && mHeld)
        MouseDown(mHeld, mHeld->GetX(), mHeld->GetY(), 0, 1);
}

// Lifting a picture runs in two steps. kSlideUpTimer moves the targets and the finished picture
// 1000 units up over 2 s. kNextPictureTimer then replaces all gems and targets. For example, after
// the first picture the level is 1, so the pieces of picture 2 are made and LevelTextKey(1) shows
// the "_2_" text.
void CH1_Jewelry_Workshop_SecretDoorMG::Board::OnTimer(int id) {
    const int finished = mModel.GetLevel();  // 1-based number of the picture just finished
    if (id == kSlideUpTimer) {
        mGame->SetMouseLayerDelayed(0, 2.0f);
        std::vector<BaseGameObj *> sliding(mTargets.begin(), mTargets.end());
        sliding.push_back(mGame->FindObject(PictureName(finished)));
        for (BaseGameObj *obj : sliding)
            if (obj)
                obj->MoveTo(kInterpolateLinear, 2.0f, obj->GetX(), obj->GetY() - 1000);
        PlaySfx("CH1-Jewelry-Workshop/picture_up");
        mLevelText->FadeTo(0, 0.5f, kInterpolateLinear);
        SetTimer(1.5f, kNextPictureTimer);
    } else if (id == kNextPictureTimer) {
        // Slots are nulled as their objects are killed, so IsPiece and the loops never see a
        // killed gem or target.
        for (Gem *&gem : mGems) {
            if (gem)
                gem->Kill();
            gem = nullptr;
        }
        for (AnimSprite *&target : mTargets) {
            if (target)
                target->Kill();
            target = nullptr;
        }
        MakePieces(true);
        mLevelText->SetTextId(LevelTextKey(finished));
        mLevelText->FadeTo(255, 0.5f, kInterpolateLinear);
    }
}

// Ignored during a picture change and once solved. Every gem that is not held returns to its
// start, shown again and pressable, with mPlaced cleared. The targets fade out. The held gem is
// let go and glides back, and its OnMoveEnd undoes the kGrow enlargement.
void CH1_Jewelry_Workshop_SecretDoorMG::Board::ResetLevel() {
    // The pieces of a finished picture stay until the next picture is laid out.
    if (HasTimer(kSlideUpTimer) || HasTimer(kNextPictureTimer) || mModel.IsSolved())
        return;
    mGame->SetMouseLayer(1);
    mGame->SetMouseLayerDelayed(0, 0.5f);
    mModel.ResetLevel();
    for (Gem *gem : mGems) {
        if (!gem || gem == mHeld)
            continue;
        const FPoint start = SecretDoorBoard::StartOf(gem->mPiece);
        gem->SetPos(start.mX, start.mY);
        gem->FadeTo(255, 0.5f, kInterpolateLinear);
        gem->SetMouseEnabled(true);
        gem->mPlaced = false;
    }
    for (AnimSprite *target : mTargets)
        if (target)
            target->FadeTo(0, 0.5f, kInterpolateLinear);
    if (Gem *held = mHeld) {
        const FPoint start = SecretDoorBoard::StartOf(held->mPiece);
        mHeld = nullptr;
        held->MoveTo(kInterpolateSineInOut, 0.5f, start.mX, start.mY);
        held->SetMouseEnabled(true);
    }
}

// Pending picture timers are killed so no slide or rebuild runs after the skip. Every gem fades
// out and is disabled, every target and every lamp is shown, and the win follows at once.
void CH1_Jewelry_Workshop_SecretDoorMG::Board::Solve() {
    KillAllTimers();
    mHeld = nullptr;
    for (Gem *gem : mGems)
        if (gem) {
            gem->FadeTo(0, 0.5f, kInterpolateLinear);
            gem->SetMouseEnabled(false);
        }
    for (AnimSprite *target : mTargets)
        if (target)
            target->FadeTo(255, 0.5f, kInterpolateLinear);
    for (int k = 1; k <= SecretDoorBoard::kLevels; ++k)
        mGame->ShowObject(LightName(k), 0.5f, 0);
    mGame->OnPuzzleSolved();
}

// The model is loaded, then every lamp and target is hidden. For each finished picture its picture
// is hidden and its lamp shown; for example, at level 2, pictures 1 and 2 are hidden and lamps 1
// and 2 lit. A solved board stops there.
void CH1_Jewelry_Workshop_SecretDoorMG::Board::LoadLevel() {
    mModel.Load();
    const int level = mModel.GetLevel();
    for (int n = 1; n <= SecretDoorBoard::kPieces; ++n) {
        mGame->HideObject(LightName(n), 0, 0);
        for (int m = 1; m <= SecretDoorBoard::kLevels; ++m)
            mGame->HideObject(TargetName(n, m), 0, 0);
    }
    for (int k = 1; k <= level; ++k) {
        mGame->HideObject(PictureName(k), 0, 0);
        mGame->ShowObject(LightName(k), 0, 0);
    }
    // A solved board has no picture left to lay out.
    if (mModel.IsSolved())
        return;
    MakePieces(false);
    mLevelText->SetTextId(LevelTextKey(level));
    if (level == 2)
        mGame->HideObject("CH1-ParphenonHall-LowreliefMG_lvl2-programmer-animation_f", 0, 0);
}

// Creates one gem per piece for the model's current 0-based level. Target names use 1-based
// numbers, so piece 0 at level 0 takes "objecton1-1". A target missing from the description stays
// null, and every use of mTargets checks for that.
void CH1_Jewelry_Workshop_SecretDoorMG::Board::MakePieces(bool fadeIn) {
    const int level = mModel.GetLevel();
    for (int piece = 0; piece < SecretDoorBoard::kPieces; ++piece) {
        Gem *gem = new Gem(mGame, level, this, piece);
        if (fadeIn) {
            gem->SetAlpha(0);
            gem->FadeTo(255, 0.5f, kInterpolateLinear);
        }
        mGems[piece] = gem;
        mTargets[piece] = mGame->GetAnimSprite(TargetName(piece + 1, level + 1));
    }
}

// mHeld is cleared before the model is asked, so clicks during the animations find nothing held. A
// miss glides the gem back to its start, and the mouse stays blocked 0.6 s, just past the 0.5 s
// move.
void CH1_Jewelry_Workshop_SecretDoorMG::Board::Drop() {
    Gem *gem = mHeld;
    mHeld = nullptr;
    const SecretDoorBoard::Drop result = mModel.DropPiece(gem->mPiece, gem->GetX(), gem->GetY());
    if (result == SecretDoorBoard::Drop::kMissed) {
        const FPoint start = SecretDoorBoard::StartOf(gem->mPiece);
        gem->MoveTo(kInterpolateSineInOut, 0.5f, start.mX, start.mY);
        mGame->SetMouseLayer(1);
        mGame->SetMouseLayerDelayed(0, 0.6f);
        return;
    }
    gem->ResizeTo(0.5f, kInterpolateLinear, gem->GetWidth() - kGrow, gem->GetHeight() - kGrow);
    PlaySfx("CH1-Jewelry-Workshop/insert_picture_part");
    gem->FadeTo(0, 0.5f, kInterpolateLinear);
    gem->mPlaced = true;
    gem->SetMouseEnabled(false);
    if (AnimSprite *target = mTargets[gem->mPiece])
        target->FadeTo(255, 0.5f, kInterpolateLinear);
    // kPictureDone and the last drop both light the lamp of the model's level, the 1-based picture
    // just finished. Only kPictureDone starts the slide-up. Any other non-placed result is the
    // win.
    if (result != SecretDoorBoard::Drop::kPlaced) {
        mGame->ShowObject(LightName(mModel.GetLevel()), 0.5f, 0.5f);
        if (result == SecretDoorBoard::Drop::kPictureDone)
            SetTimer(1.0f, kSlideUpTimer);
        else
            mGame->OnPuzzleSolved();
    }
    mGame->SetMouseLayer(1);
    // After the win the mouse stays blocked until the scene leaves.
    if (mGame->GetGameState() != kSolved)
        mGame->SetMouseLayerDelayed(0, 0.5f);
}

// Placed gems stay disabled whatever is asked.
void CH1_Jewelry_Workshop_SecretDoorMG::Board::SetPiecesMouse(bool on) {
    for (Gem *gem : mGems)
        if (gem && !gem->mPlaced)
            gem->SetMouseEnabled(on);
}

// Empty slots never match, even for a null object.
bool CH1_Jewelry_Workshop_SecretDoorMG::Board::IsPiece(BaseGameObj *obj) const {
    for (Gem *gem : mGems)
        if (gem && gem == obj)
            return true;
    return false;
}

// A 100 x 100 gem on layer 5 at its piece's start spot. Its image uses the 1-based piece and
// level. Its presses and hovers go to the board.
CH1_Jewelry_Workshop_SecretDoorMG::Gem::Gem(VeskScene *scene, int level, ObjMouseListener *board, int piece)
    : AnimSprite(scene), mPiece(piece) {
    scene->AddToRender(this, 0);
    const FPoint start = SecretDoorBoard::StartOf(piece);
    Place(5, start.mX, start.mY, 100, 100);
    SetImage(FormatString("IMAGE_CH1-Jewelry-Workshop-SecretDoorMG_object-%d-%d_a", piece + 1, level + 1));
    SetMouseListener(board);
}

// Moves only end at the start spot, after a missed drop or a reset, and this undoes the kGrow from
// the pick-up.
void CH1_Jewelry_Workshop_SecretDoorMG::Gem::OnMoveEnd() {
    ResizeTo(0.1f, kInterpolateLinear, GetWidth() - kGrow, GetHeight() - kGrow);
}

// Covers the 1280 x 768 screen on layer 1 and reports to the board, so drags and the mouse leaving
// the screen are seen anywhere.
CH1_Jewelry_Workshop_SecretDoorMG::Listener::Listener(VeskScene *scene, ObjMouseListener *board)
    : BaseGameObj(scene) {
    scene->AddToRender(this, 0);
    Place(1, 640, 384, 1280, 768);
    SetMouseListener(board);
}

}  // namespace Vesk
