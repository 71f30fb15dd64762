/*
 * Runs the commode's tilting-box puzzle and then the opened compartment behind it. The puzzle grid
 * lives in the CommodeBox model, and Field, Button and Ball sprites only show it. A button press
 * turns the model and rotates the Field. The fall timer then asks the model to drop each marble,
 * and each marble that ends its move is saved and tested for a win. The game state moves from
 * kNotStarted through kPlaying and kSolvedOpen to kSolved. Refresh derives the visible parts and
 * the catchers from that state and three scene flags. Mouse layer 1 is set while things move and 0
 * when they stop.
 */
#include "game/content/minigames/CH2_InnerSantAngelo_CommodeMG.h"

#include <utility>

#include "core/Interpolate.h"
#include "game/guidance/HintObjSystem.h"
#include "game/guidance/HoMsg.h"
#include "game/inventory/InventoryPanel.h"
#include "game/scenes/ObjectDesc.h"
#include "kit/KitRand.h"
#include "media/SoundEffects.h"
#include "objects/TextML.h"
#include "objects/VertexAnimObj.h"
#include "player/GameState.h"
#include "player/Users.h"

namespace Vesk {

namespace {

// kBallsTimer rebuilds the marbles after a reset, kSkipTimer finishes a skip, kFallTimer drops the
// marbles after a turn and kLeaveTimer returns to the parent scene.
enum Timer { kBallsTimer = 0, kSkipTimer = 1, kFallTimer = 2, kLeaveTimer = 3 };
enum Task { kBallTask = 134, kSolvedTask = 135, kGoldTask = 136, kPatternPartTask = 137, kCoalTask = 138,
            kPatternTask = 139 };

// In this save slot a win or a skip leaves the scene at once instead of opening the box.
constexpr int kReplaySlot = 3;
const char kField[] = "CH2-InnerSantAngelo-CommodeMG_play-area_f";
const char kLight[] = "CH2-InnerSantAngelo-CommodeMG_light-01_lm2";
const char kWithoutBall[] = "CH2-InnerSantAngelo-CommodeMG_without-ball_f";
const char kCover[] = "CH2-InnerSantAngelo-CommodeMG_programm-animation-cover_f";
const char kWithoutPaper[] = "CH2-InnerSantAngelo-CommodeMG_without-paper_f";
const char kCodePatch1[] = "CH2-InnerSantAngelo-CommodeMG_code-patch-01_f";
const char kCodePatch2[] = "CH2-InnerSantAngelo-CommodeMG_code-patch-02_f";
const char kPattern[] = "inv_CH2-PATTERN_o";
const char kGoldCatcher[] = "CATHCER_USE_GOLD_BUTTON";
const char kCoalCatcher[] = "CATHCER_USE_COAL";
const char kCoalVao[] = "COALCODEPART_VAO";
// Added to the coal animation; OnVaoMarkerOn hides the first code patch at the first marker and
// the second patch at the second.
constexpr int kPatchMarkers[] = {-210, -220};
const wchar_t kTakeGold[] = L"TAKE_GOLD_BUTTON";
const wchar_t kUsePatternPart[] = L"USE_PATTERN_PART";
const wchar_t kUseCoal[] = L"USE_COAL";
const wchar_t kMarble[] = L"CH2-MARBLE-BALL";

// A missing hint system is tolerated, so the task is simply not marked.
void Done(HintObjSystem *tasks, int task) {
    if (tasks)
        tasks->SetDone(task);
}

bool InReplay() { return GetCurrentSlot() == kReplaySlot; }

}  // namespace

CH2_InnerSantAngelo_CommodeMG::CH2_InnerSantAngelo_CommodeMG(EngineAppBase *app, const std::string &parentScene)
    : MiniGameSceneBase(app, parentScene, false) {}

// Ids are matched by substring: the play-area descriptor becomes the Field, and the left and right
// rotate bases become Buttons with directions 1 and 0. Every other id goes to the base class.
BaseGameObj *CH2_InnerSantAngelo_CommodeMG::CreateObject(const std::string &id, const ObjectDesc &desc) {
    if (id.find(kField) != std::string::npos) {
        mField = new Field(this, desc);
        return mField;
    }
    for (auto [name, direction] : {std::pair{"button-left-rotate-base_f", 1}, {"button-right-rotate-base_f", 0}})
        if (id.find(name) != std::string::npos) {
            mButtons.push_back(new Button(this, desc, direction));
            return mButtons.back();
        }
    return MiniGameSceneBase::CreateObject(id, desc);
}

void CH2_InnerSantAngelo_CommodeMG::Init() {
    MiniGameSceneBase::Init();
    PlayAmbience(L"Res/Sounds/ambients/interior_ambience.ogg", true);
    GetRulesText()->SetTextId(L"CH2_InnerSantAngelo_CommodeMG_info");
    // The descriptor copies of the marble images stay hidden; the live marbles are Ball sprites
    // built by CreateBalls from the same images.
    HideObject("CH2-InnerSantAngelo-CommodeMG_ball-top_f", 0, 0);
    HideObject("CH2-InnerSantAngelo-CommodeMG_ball-down_f", 0, 0);
    switch (GetGameState()) {
    case kNotStarted:
        // The hotspot calls InsertBall when an item is used on it.
        mApplyObj = new ApplyObj(this, [this] { InsertBall(); });
        break;
    case kPlaying:
        HideObject(kWithoutBall, 0, 0);
        HideObject(kCover, 0, 0);
        // Resumes play from the saved grid, so the marbles appear where they were left.
        LoadBoard();
        CreateBalls();
        if (InReplay())
            Refresh(0);
        break;
    case kSolvedOpen:
        HideObject(kWithoutBall, 0, 0);
        HideObject(kCover, 0, 0);
        // The state is not kPlaying here, so Refresh(0) at once hides the marbles just built,
        // along with the light and the field.
        CreateBalls();
        Refresh(0);
        break;
    case kSolved:
        // Both code patches go at once, and the scene leaves 0.2 s later.
        HideObject(kCodePatch1, 0, 0);
        HideObject(kCodePatch2, 0, 0);
        Refresh(0);
        SetMouseLayer(1);
        SetTimer(kLeaveTimer, 0.2f);
        break;
    default:
        break;
    }
}

void CH2_InnerSantAngelo_CommodeMG::OnTimer(int id) {
    switch (id) {
    case kBallsTimer:
        // The grid was reset by ResetBoard, so the marbles come back at their start cells and fade
        // in over 0.2 s after a 0.2 s delay.
        CreateBalls();
        for (Ball *ball : mBalls) {
            ball->SetAlpha(0);
            ball->FadeToDelayed(0.2f, 255, 0.2f, kInterpolateLinear);
        }
        break;
    case kSkipTimer:
        // The goal glide takes 1.0 s and this timer fires at 1.1 s. Refresh then fades out the
        // marbles and field, since the state is already kSolvedOpen, and the mouse returns 0.3 s
        // later.
        SetMouseLayerDelayed(0, 0.3f);
        Refresh(0.2f);
        break;
    case kFallTimer:
        // Two passes, each seeing the grid as the drops before it left it.
        for (int pass = 0; pass < 2; ++pass)
            for (Ball *ball : mBalls) {
                SetMouseLayer(0);
                // A marble that the model finds no drop for returns without moving.
                ball->Fall();
            }
        break;
    case kLeaveTimer:
        PressBackCatcher();
        break;
    default:
        break;
    }
}

void CH2_InnerSantAngelo_CommodeMG::SkipGame() {
    // While the marbles are rebuilt after a reset there is nothing to move to the goal.
    if (mBalls.size() != size_t(CommodeBox::kBalls))
        return;
    // In replay the base skip is followed only by leaving after 1 s; the state and the task are
    // left alone.
    MiniGameSceneBase::SkipGame();
    if (InReplay()) {
        SetTimer(kLeaveTimer, 1.0f);
        return;
    }
    SetMouseLayer(1);
    MoveBallsToGoal(1.0f);
    SetTimer(kSkipTimer, 1.1f);
    // Set before the glides end, so OnBallMoveEnd, which wins only in kPlaying, cannot call OnWin
    // for them.
    SetGameState(kSolvedOpen);
    Done(GetHintObjSystem(), kSolvedTask);
}

// The marbles fade over half a second and come back 0.6 s after the call.
void CH2_InnerSantAngelo_CommodeMG::ResetGame() { ResetBoard(0.5f); }

void CH2_InnerSantAngelo_CommodeMG::OnCatcherClick(const std::string &name, bool) {
    // The gold catcher takes the pattern part. Once the part is used, Refresh disables this
    // catcher and enables the coal one.
    if (name == kGoldCatcher) {
        if (!UseItem(L"CH2-PATTERN-PART", L"BB_CH2_INNERSANTANGELO_COMMODEMG_USE_PATTERN_PART"))
            return;
        PlaySfx("CH2-InnerSantAngelo/insert_paper_wood_2");
        Done(GetHintObjSystem(), kPatternPartTask);
        mInventoryPanel->RemoveHeldItem();
        SetSceneBool(kUsePatternPart, true);
        SetGameBool(L"IsInnerSantAngeloMGPatternPartUsed", true);
        Refresh(0);
    } else if (name == kCoalCatcher) {
        if (!UseItem(L"CH2-COAL", L"BB_CH2_INNERSANTANGELO_COMMODEMG_USE_COAL"))
            return;
        PlaySfx("CH2-InnerSantAngelo/char_write_2");
        // The mouse stays blocked until OnVaoAnimationEnd.
        SetMouseLayer(1);
        Done(GetHintObjSystem(), kCoalTask);
        mInventoryPanel->RemoveHeldItem();
        SetSceneBool(kUseCoal, true);
        SetGameBool(L"IsInnerSantAngeloMGCoalUsed", true);
        PlayVao(kCoalVao, 0);
        // Markers are added after the animation starts.
        if (VertexAnimObj *vao = GetVertexAnim(kCoalVao))
            for (int marker : kPatchMarkers)
                vao->AddMarker(marker);
        else
            SetMouseLayer(0);  // no animation will end to give the mouse back
    }
}

void CH2_InnerSantAngelo_CommodeMG::OnItemTaken(PickUpObject *, std::wstring item) {
    // Taking the gold button sets kTakeGold, and Refresh then enables the gold catcher.
    if (item == L"CH2-GOLD-BUTTON") {
        Done(GetHintObjSystem(), kGoldTask);
        SetSceneBool(kTakeGold, true);
        SetGameBool(L"IsInnerSantAngeloMGButtonTaken", true);
        Refresh(0.2f);
    } else if (item == L"CH2-PATTERN") {
        // The pattern goes straight into the inventory, and then the scene finishes and leaves.
        if (mInventoryPanel)
            mInventoryPanel->AddItemAtOnce(L"CH2-PATTERN");
        Done(GetHintObjSystem(), kPatternTask);
        FinishAndLeave();
    }
}

void CH2_InnerSantAngelo_CommodeMG::OnVaoAnimationEnd(VertexAnimObj *) {
    // Ends the coal animation's block. Because kUseCoal is set, Refresh hides both patches and
    // disables the coal catcher.
    SetMouseLayer(0);
    Refresh(0.2f);
}

void CH2_InnerSantAngelo_CommodeMG::OnVaoMarkerOn(VertexAnimObj *anim, VertexAnimObj::Marker *, int id, int) {
    // Only markers of the coal animation hide patches.
    if (GetObjectName(anim) != kCoalVao)
        return;
    if (id == kPatchMarkers[0])
        HideObject(kCodePatch1, 0.5f, 0);
    else if (id == kPatchMarkers[1])
        HideObject(kCodePatch2, 0.5f, 0);
}

void CH2_InnerSantAngelo_CommodeMG::Refresh(float f) {
    // Outside kPlaying, the marbles, their tops, the light and the field fade out and stop taking
    // the mouse. Each top is detached so that it fades on its own.
    if (GetGameState() != kPlaying) {
        for (Ball *ball : mBalls) {
            ball->FadeTo(0, f, kInterpolateLinear);
            ball->SetMouseEnabled(false);
            AnimSprite *top = ball->GetTop();
            top->Detach();
            top->FadeTo(0, f, kInterpolateLinear);
            top->SetMouseEnabled(false);
        }
        HideObject(kLight, f, 0);
        HideObject(kField, f, 0);
        for (Button *button : mButtons)
            button->SetMouseEnabled(false);
    }
    // The catchers form a chain. With the gold taken and the pattern part used, the gold catcher
    // ends disabled, the coal catcher is enabled and the pattern can be clicked.
    if (GetSceneBool(kTakeGold, false))
        EnableCatcher(kGoldCatcher);
    else
        DisableCatcher(kGoldCatcher);
    BaseGameObj *pattern = FindObject(kPattern);
    if (GetSceneBool(kUsePatternPart, false)) {
        HideObject(kWithoutPaper, f, 0);
        DisableCatcher(kGoldCatcher);
        if (pattern)
            pattern->SetMouseEnabled(true);
        EnableCatcher(kCoalCatcher);
    } else {
        DisableCatcher(kCoalCatcher);
        if (pattern)
            pattern->SetMouseEnabled(false);
    }
    if (GetSceneBool(kUseCoal, false)) {
        HideObject(kCodePatch1, 0, 0);
        HideObject(kCodePatch2, 0, 0);
        DisableCatcher(kCoalCatcher);
    }
}

void CH2_InnerSantAngelo_CommodeMG::CreateBalls() {
    // Scans row by row, so marble order follows the grid. Every cell valued at kFirstBall or more
    // becomes a marble, and that value is what FallBall later identifies it by.
    for (int r = 0; r < CommodeBox::N; ++r)
        for (int c = 0; c < CommodeBox::N; ++c) {
            const int value = mBox.Get(r, c);
            if (value < CommodeBox::kFirstBall)
                continue;
            const FPoint centre = CommodeBox::CellCentre(r, c);
            Ball *ball = new Ball(this, value, centre.mX, centre.mY);
            mBalls.push_back(ball);
            ball->AttachToField();
        }
}

void CH2_InnerSantAngelo_CommodeMG::MoveBallsToGoal(float duration) {
    // Nothing moves while the list is short, such as between a reset and the rebuild.
    if (mBalls.size() != size_t(CommodeBox::kBalls))
        return;
    const int last = CommodeBox::N - 1;
    // The goal is the 2 × 2 block at the bottom right, in row-major order, and marble i of the
    // list goes to goal[i].
    const FPoint goal[] = {CommodeBox::CellCentre(last - 1, last - 1), CommodeBox::CellCentre(last - 1, last),
                           CommodeBox::CellCentre(last, last - 1), CommodeBox::CellCentre(last, last)};
    for (size_t i = 0; i < mBalls.size(); ++i)
        mBalls[i]->MoveTo(kInterpolateLogistic, duration, goal[i].mX, goal[i].mY);
}

void CH2_InnerSantAngelo_CommodeMG::ResetBoard(float fade) {
    // The model is reset at once. Old marbles end their lives when their fade ends, and the list
    // empties now, so skips and goal moves refuse until kBallsTimer rebuilds it.
    SetMouseLayer(0);
    mBox.Reset();
    for (Ball *ball : mBalls) {
        ball->FadeTo(0, fade, kInterpolateLinear);
        ball->SetLifeEnd(ball->GetTime() + fade);
    }
    mBalls.clear();
    // One set of marbles at a time: a reset before the last one's marbles came replaces them.
    KillTimer(kBallsTimer);
    SetTimer(kBallsTimer, fade + 0.1f);
}

void CH2_InnerSantAngelo_CommodeMG::InsertBall() {
    // Acts only before play starts; the held item must be the marble ball and complete.
    if (GetGameState() != kNotStarted || !mInventoryPanel)
        return;
    if (mInventoryPanel->GetHeldItem() != kMarble || !mInventoryPanel->IsItemComplete(kMarble)) {
        HoMsg::ShowMessage(L"BB_CH2_INNERSANTANGELO_COMMODEMG_MARBLE_BALL_MUST_BE_USED_HERE", 0);
        return;
    }
    PlaySfx("CH2-InnerSantAngelo/insert_ball_in_wood");
    mInventoryPanel->RemoveHeldItem();
    // The grid is saved before play starts, so a later kPlaying Init loads the starting grid.
    SaveBoard();
    SetGameState(kPlaying);
    HideObject(kWithoutBall, 0, 0);
    SetMouseLayer(1);
    // The mouse is blocked for the 2.5 s the cover takes to slide away.
    SetMouseLayerDelayed(0, 2.5f);
    CreateBalls();
    if (BaseGameObj *cover = FindObject(kCover))
        cover->MoveTo(kInterpolateLogistic, 2.5f, 641, -1284);
    Done(GetHintObjSystem(), kBallTask);
    Refresh(0);
    // The hotspot is killed last and its pointer cleared, so nothing reaches it again.
    mApplyObj->Kill();
    mApplyObj = nullptr;
}

void CH2_InnerSantAngelo_CommodeMG::OnBallMoveEnd(Ball *ball) {
    // Each arriving marble returns the mouse and rejoins the field so the next turn carries it.
    // The grid is saved after every drop.
    PlaySfx("CH2-InnerSantAngelo/ball_drop");
    SetMouseLayer(0);
    ball->AttachToField();
    SaveBoard();
    // The marbles of the winning turn end their moves in one frame; the first one wins.
    if (IsSolved() && GetGameState() == kPlaying)
        OnWin();
}

void CH2_InnerSantAngelo_CommodeMG::OnWin() {
    PlaySfx("CH2-InnerSantAngelo/open_wood_secret_2");
    // In replay a win only plays the sound and leaves.
    if (InReplay()) {
        FinishAndLeave();
        return;
    }
    Done(GetHintObjSystem(), kSolvedTask);
    SetGameState(kSolvedOpen);
    // Over 0.7 s the state change hides the play area and reveals the compartment.
    Refresh(0.7f);
}

void CH2_InnerSantAngelo_CommodeMG::FinishAndLeave() {
    // The mouse is blocked and the state set to kSolved; if the scene is entered again in that
    // state, Init leaves after 0.2 s.
    SetMouseLayer(1);
    SetGameState(kSolved);
    SetTimer(kLeaveTimer, 1.5f);
}

bool CH2_InnerSantAngelo_CommodeMG::UseItem(const wchar_t *item, const wchar_t *remark) {
    // Without a panel the hand counts as empty ("NOTHING"), which shows the remark rather than the
    // wrong-item bubble.
    const std::wstring held = mInventoryPanel ? mInventoryPanel->GetHeldItem() : L"NOTHING";
    if (held == item)
        return true;
    if (held == L"NOTHING")
        HoMsg::ShowRemark(remark, 0);
    else
        ShowWrongItemBubble();
    return false;
}

CH2_InnerSantAngelo_CommodeMG::Field::Field(CH2_InnerSantAngelo_CommodeMG *scene, const ObjectDesc &desc)
    : AnimSprite(scene) {
    Place(desc.mLayer, desc.mX, desc.mY, desc.mWidth, desc.mHeight);
    SetImage(desc.mResource);
    // Listens to itself, so presses on the box land here instead of on what lies beneath.
    SetMouseListener(this);
}

CH2_InnerSantAngelo_CommodeMG::Ball::Ball(CH2_InnerSantAngelo_CommodeMG *scene, int value, float x, float y)
    : AnimSprite(scene), mGame(scene), mValue(value), mTop(new AnimSprite(scene)) {
    scene->AddToRender(this, 0);
    // The base draws on layer 16 and the top on layer 15, offset by (+1, −1).
    Place(16, x, y, 70, 62);
    SetImage("IMAGE_CH2-InnerSantAngelo-CommodeMG_ball-down_f");
    SetMouseEnabled(false);
    scene->AddToRender(mTop, 0);
    mTop->Place(15, x + 1, y - 1, 60, 82);
    mTop->SetImage("IMAGE_CH2-InnerSantAngelo-CommodeMG_ball-top_f");
    mTop->SetMouseEnabled(false);
    float localX = 0, localY = 0;
    // The top is attached at its own local offset, so it does not jump.
    ScreenToLocal(mTop->GetX(), mTop->GetY(), localX, localY);
    mTop->AttachTo(this, false, true, true, true, localX, localY);
}

void CH2_InnerSantAngelo_CommodeMG::Ball::Fall() {
    // The model moves the marble in the grid; only the visuals follow here.
    const CommodeBox::Drop drop = mGame->mBox.FallBall(mValue);
    if (!drop.mFound)
        return;
    mGame->SetMouseLayer(1);
    // Detached so it moves in screen space rather than with the rotated field.
    Detach();
    if (drop.mRolls)
        RotateTo(mTop->GetRotation() + 50 + float(KitRand::next() % 150), 0.3f, kInterpolateLogistic);
    const FPoint to = CommodeBox::CellCentre(drop.mToRow, drop.mColumn);
    // The 0.5 s move ends in OnMoveEnd, which hands the marble to OnBallMoveEnd.
    MoveTo(kInterpolateLogistic, 0.5f, to.mX, to.mY);
}

void CH2_InnerSantAngelo_CommodeMG::Ball::OnMoveEnd() { mGame->OnBallMoveEnd(this); }

void CH2_InnerSantAngelo_CommodeMG::Ball::AttachToField() {
    Field *field = mGame->mField;
    // Without a field the marble stays unattached.
    if (!field)
        return;
    float localX = 0, localY = 0;
    // Converts the screen position to field coordinates so the marble stays in place when
    // attached.
    field->ScreenToLocal(GetX(), GetY(), localX, localY);
    AttachTo(field, false, true, false, true, localX, localY);
}

CH2_InnerSantAngelo_CommodeMG::Button::Button(CH2_InnerSantAngelo_CommodeMG *scene, const ObjectDesc &desc,
                                              int direction)
    : AnimSprite(scene), mGame(scene), mDirection(direction) {
    Place(desc.mLayer, desc.mX, desc.mY, desc.mWidth, desc.mHeight);
    SetImage(desc.mResource);
    SetMouseListener(this);
}

void CH2_InnerSantAngelo_CommodeMG::Button::MouseDown(BaseGameObj *, float, float, int button, int clicks) {
    // Only single left clicks turn the box.
    if (button == 0 && clicks == 1)
        TurnBox(mDirection, 0.5f);
}

void CH2_InnerSantAngelo_CommodeMG::Button::TurnBox(int direction, float duration) {
    PlaySfx("CH2-InnerSantAngelo/square_move");
    // The button blinks: it fades out over 0.2 s and back in over 0.5 s after 0.3 s.
    FadeTo(0, 0.2f, kInterpolateLinear);
    FadeToDelayed(0.3f, 255, 0.5f, kInterpolateLinear);
    mGame->SetMouseLayer(1);
    // The model turns first, and the field then rotates to the model's angle, carrying the
    // attached marbles.
    mGame->mBox.Turn(direction);
    if (Field *field = mGame->mField)
        field->RotateTo(float(mGame->mBox.GetAngle()), duration, kInterpolateLogistic);
    // The drops start 0.6 s after the press, just after a turn of the 0.5 s used by MouseDown.
    mGame->SetTimer(kFallTimer, 0.6f);
}

}  // namespace Vesk
