/*
 * Runs the halberds trap scene. It builds every stone and cell up front so that CreateObject can
 * hand them to the scene description by name. A left press gives a stone to the full-screen
 * dragger, which moves it and lights the cell under it. The drop is judged half a second later by
 * HalberdsPlateBoard, which holds the placements; each change is saved through it. Input is
 * blocked with mouse layer 1 from each drop until its judgement, and from the win onwards.
 */
#include "game/content/minigames/CH3_Villa_Borghese_HalberdsMG.h"

#include "core/Interpolate.h"
#include "core/Numbers.h"
#include "game/guidance/HintObjSystem.h"
#include "game/guidance/HoMsg.h"
#include "game/inventory/InventoryPanel.h"
#include "game/scenes/ObjectDesc.h"
#include "kit/KitLog.h"
#include "media/SoundEffects.h"
#include "objects/Text.h"
#include "objects/TextML.h"
#include "player/GameState.h"

namespace Vesk {

namespace {

using Board = HalberdsPlateBoard;

// Dispatched by OnTimer; kLeaveTimer is what takes the player back one second after Win.
enum Timer { kWinTimer = 0, kJudgeTimer = 1, kLeaveTimer = 2 };
// Ids handed to the hint system's SetDone: the bag put down, and the trap solved.
enum Task { kBagTask = 333, kSolvedTask = 334 };

// The dropped stone travels for 0.25 s, so it has settled before the 0.5 s judgement delay runs
// out.
constexpr float kDropSeconds = 0.25f;
constexpr float kJudgeDelay = 0.5f;
constexpr float kHomeSeconds = 0.5f;
constexpr float kShowSeconds = 0.3f;
// A carried stone is raised to layer 10 and lowered to 20 once dropped.
constexpr int kCarriedLayer = 10;
constexpr int kDroppedLayer = 20;

const char kBag[] = "CH3-Villa-Borghese-gallery-TrapsHalberdsMG_CH3-BAG-WITH-STONES_f";
const wchar_t kBagItem[] = L"CH3-BAG-WITH-STONES";
const wchar_t kBagPlaced[] = L"CH3_Villa_Borghese_HalberdsMG_IS_BAG_PLACED";

// The number that the name carries `length` characters from `fromEnd` characters before its end, minus one: the
// index of the piece ("..._pressure-24_f" is cell 23, "..._stone-1_f" stone 0); -1 when there is none.
int IndexInName(const std::string &name, size_t fromEnd, size_t length) {
    // A name shorter than fromEnd, or one whose digits fail to parse, gives -1; a written 0 also
    // gives -1.
    int number = 0;
    if (name.size() < fromEnd || !StringToInt(name.substr(name.size() - fromEnd, length), number))
        return -1;
    return number - 1;
}

}  // namespace

// All pieces exist before the description is read; pieces the description does not supply are
// adopted in Init.
CH3_Villa_Borghese_HalberdsMG::CH3_Villa_Borghese_HalberdsMG(EngineAppBase *app, const std::string &parentScene)
    : MiniGameSceneBase(app, parentScene, false) {
    for (int i = 0; i < Board::kStones; ++i)
        mStones[i] = new GameObj(this, i);
    for (int i = 0; i < Board::kCells; ++i)
        mCells[i] = new CellObj(this, i);
    mDragger = new DraggerObj(this);
}

void CH3_Villa_Borghese_HalberdsMG::OnTimer(int id) {
    if (id == kWinTimer)
        Win();
    else if (id == kJudgeTimer)
        JudgeDrop();
    else if (id == kLeaveTimer)
        PressBackCatcher();
}

BaseGameObj *CH3_Villa_Borghese_HalberdsMG::CreateObject(const std::string &id, const ObjectDesc &desc) {
    // A name that matches but has an index out of range, or a piece already queued by an earlier
    // name, falls through to the base class.
    if (id.find("_pressure") != std::string::npos) {
        // Takes two digits, four characters from the end: "_pressure-24_f" gives "24" and cell 23.
        const int index = IndexInName(id, 4, 2);
        if (Board::IsCell(index) && !mCells[index]->IsQueued()) {
            mCells[index]->SetupFromDesc(desc);
            return mCells[index];
        }
    } else if (id.find("_stone") != std::string::npos) {
        // Takes one digit, three characters from the end: "_stone-1_f" gives "1" and stone 0.
        const int index = IndexInName(id, 3, 1);
        if (index >= 0 && index < Board::kStones && !mStones[index]->IsQueued()) {
            mStones[index]->SetupFromDesc(desc);
            return mStones[index];
        }
    }
    return MiniGameSceneBase::CreateObject(id, desc);
}

void CH3_Villa_Borghese_HalberdsMG::Init() {
    MiniGameSceneBase::Init();
    PlayAmbience(L"Res/Sounds/ambients/town_ambience.ogg", true);
    GetRulesText()->SetTextId(L"CH3_Villa_Borghese_HalberdsMG_INFO");
    for (int i = 0; i < Board::kStones; ++i)
        AdoptUnplaced(mStones[i], "stone", i);
    for (int i = 0; i < Board::kCells; ++i)
        AdoptUnplaced(mCells[i], "cell", i);

    mHintText = new Text(this);
    AddToRender(mHintText, 0);
    mHintText->SetPos(520, 10);
    mHintText->SetSize(664, 6);
    mHintText->SetLayer(15);
    mHintText->SetAlignment(Text::kCentre);
    mHintText->SetColorRGBA(0, 0, 0, 255);
    mHintText->SetFont(L"FONT_GABRIOLA20", 25);
    mHintText->SetSpacing(1.5f);

    // Only the plates start in the waiting state; the other cells keep kNone until a reset.
    for (int plate : Board::kPlates)
        mCells[plate]->SetState(CellObj::kWaiting, 0);
    switch (GetGameState()) {
    // The bag is not down yet: the stones are invisible and cannot be grabbed, and the hot spot
    // waits for the bag.
    case kNotStarted:
        for (GameObj *stone : mStones)
            stone->Hide(kShowSeconds);
        HideObject(kBag, 0, 0);
        mApplyObj = new ApplyObj(this, [this] { UseHeldItem(); });
        SaveStones();
        break;
    case kPlaying:
        LoadStones();
        UpdateHintText();
        break;
    // A solved trap is shown with its stones in place, and the scene leaves at once.
    case kSolved:
        SetMouseLayer(1);
        LoadStones();
        PressBackCatcher();
        break;
    default:
        break;
    }
}

void CH3_Villa_Borghese_HalberdsMG::SkipGame() {
    // Skip and reset act only while the trap is being played.
    if (GetGameState() != kPlaying)
        return;
    MiniGameSceneBase::SkipGame();
    SetMouseLayer(1);
    // Each placement the board adds is shown: the stone moves home to its plate over 0.5 s, and
    // the plate lights.
    for (const Board::Placement &placement : mBoard.PlaceRemaining()) {
        mStones[placement.mStone]->MoveToCell(mCells[placement.mCell], kHomeSeconds);
        mStones[placement.mStone]->SetMouseEnabled(false);
        mCells[placement.mCell]->SetState(CellObj::kPressed, kHomeSeconds);
    }
    Win();
}

void CH3_Villa_Borghese_HalberdsMG::ResetGame() {
    if (GetGameState() != kPlaying)
        return;
    SetMouseLayer(1);
    // The input lock is lifted after 0.51 s, just after the 0.5 s trip home, so no stone can be
    // grabbed while it is still travelling.
    SetMouseLayerDelayed(0, 0.51f);
    mBoard.Reset();
    for (GameObj *stone : mStones)
        stone->SendHome(kHomeSeconds);
    // Every cell goes back to waiting at once, including cells that are not plates.
    for (CellObj *cell : mCells)
        cell->SetState(CellObj::kWaiting, 0);
    UpdateHintText();
    SaveStones();
}

CH3_Villa_Borghese_HalberdsMG::CellObj *CH3_Villa_Borghese_HalberdsMG::FindCellAt(float x, float y) const {
    for (CellObj *cell : mCells)
        if (cell->ContainsPoint(x, y))
            return cell;
    // A point over no cell gives null, which callers read as home.
    return nullptr;
}

CH3_Villa_Borghese_HalberdsMG::CellObj *CH3_Villa_Borghese_HalberdsMG::FindCellByIndex(int index) const {
    return Board::IsCell(index) ? mCells[index] : nullptr;
}

CH3_Villa_Borghese_HalberdsMG::CellObj *CH3_Villa_Borghese_HalberdsMG::NextPlate() const {
    return FindCellByIndex(mBoard.NextPlate());
}

void CH3_Villa_Borghese_HalberdsMG::UpdateHintText() {
    // Once no plate is waiting, the hint keeps its last text.
    if (mHintText && NextPlate())
        mHintText->SetTextId(Board::GetHintKey(mBoard.NextPlate()));
}

void CH3_Villa_Borghese_HalberdsMG::LoadStones() {
    // A refused layout is replaced in the store by the fresh one.
    if (!mBoard.Load())
        SaveStones();
    // Clears the glow first, so that a cell whose stone is no longer on it does not stay lit.
    for (CellObj *cell : mCells)
        if (cell->GetState() == CellObj::kPressed)
            cell->SetState(CellObj::kWaiting, 0);
    for (GameObj *stone : mStones) {
        CellObj *cell = FindCellByIndex(mBoard.CellOf(stone->GetIndex()));
        stone->MoveToCell(cell, 0);
        // A stone restored onto its plate stays there, as one dropped there does.
        stone->SetMouseEnabled(!cell);
        if (cell)
            cell->SetState(CellObj::kPressed, 0);
    }
}

void CH3_Villa_Borghese_HalberdsMG::StartGame() {
    SetGameState(kPlaying);
    for (GameObj *stone : mStones)
        stone->Show(kShowSeconds);
    UpdateHintText();
    // The flag and the shown bag let later visits restore the scene.
    SetGameBool(kBagPlaced, true);
    ShowObject(kBag, kShowSeconds, 0);
    if (HintObjSystem *tasks = GetHintObjSystem())
        tasks->SetDone(kBagTask);
}

void CH3_Villa_Borghese_HalberdsMG::DropStone(GameObj *stone, float x, float y) {
    // Blocks input until JudgeDrop lifts the lock or resets the trap.
    SetMouseLayer(1);
    CellObj *cell = FindCellAt(x, y);
    stone->MoveToCell(cell, kDropSeconds);
    if (cell)
        stone->SetMouseEnabled(false);
    stone->SetLayer(kDroppedLayer);
    mDropStone = stone;
    mDropCell = cell;
    SetTimer(kJudgeTimer, kJudgeDelay);
}

void CH3_Villa_Borghese_HalberdsMG::UseHeldItem() {
    // With no inventory panel, the item counts as empty and no bag can match.
    const std::wstring item = mInventoryPanel ? mInventoryPanel->GetHeldItem() : L"";
    if (item == kBagItem) {
        mInventoryPanel->RemoveHeldItem();
        PlaySfx("CH3-Villa-Borghese-gallery/insert_bag_of_rocks");
        StartGame();
        mApplyObj->Kill();
        // The hot spot is gone, so this path runs only once.
        mApplyObj = nullptr;
    } else if (IsHandEmpty()) {
        HoMsg::ShowRemark(L"BB_CH3_Villa_Borghese_HalberdsMG_BAG_WITH_STONES_MUST_BE_USED_HERE", 0);
    } else {
        ShowWrongItemBubble();
    }
}

void CH3_Villa_Borghese_HalberdsMG::JudgeDrop() {
    if (!mDropStone)
        return;
    const int stone = mDropStone->GetIndex();
    // A drop off every cell is judged as a return home.
    const int cell = mDropCell ? mDropCell->GetIndex() : Board::kHome;
    // The pending drop is cleared before judging, so a second judgement of the same drop does
    // nothing.
    mDropStone = nullptr;
    mDropCell = nullptr;
    switch (mBoard.DropStone(stone, cell)) {
    case Board::Drop::kPressed:
        PlaySfx("CH3-Villa-Borghese-gallery/put_rock_on_button_correct");
        // Only a kPressed result indexes mCells with the cell, so a home drop never reaches this
        // line.
        mCells[cell]->SetState(CellObj::kPressed, 0.5f);
        if (mBoard.AllStonesPlaced())
            Win();
        else
            SetMouseLayer(0);
        UpdateHintText();
        SaveStones();
        break;
    case Board::Drop::kSprung:
        // ResetGame sends every stone home and unlocks the mouse after 0.51 s.
        ResetGame();
        PlaySfx("CH3-Villa-Borghese-gallery/put_rock_on_button_uncorrect");
        break;
    case Board::Drop::kHome:
    case Board::Drop::kIgnored:
        SetMouseLayer(0);
        SaveStones();
        break;
    }
}

void CH3_Villa_Borghese_HalberdsMG::Win() {
    SetGameState(kSolved);
    if (HintObjSystem *tasks = GetHintObjSystem())
        tasks->SetDone(kSolvedTask);
    SetTimer(kLeaveTimer, 1.0f);
}

// A piece that is queued or already inserted came from the description and is skipped.
void CH3_Villa_Borghese_HalberdsMG::AdoptUnplaced(BaseGameObj *piece, const char *what, int index) {
    if (piece->IsQueued() || piece->IsInserted())
        return;
    KitLog::write("CH3_Villa_Borghese_HalberdsMG: the description has no picture of %s %d", what, index);
    AddToRender(piece, 0);
}

CH3_Villa_Borghese_HalberdsMG::CellObj::CellObj(CH3_Villa_Borghese_HalberdsMG *scene, int index)
    : AnimSprite(scene), mIndex(index), mHover(new AnimSprite(scene)), mPressed(new AnimSprite(scene)) {
    // Both lights start transparent and drawn additively, so they show only when a state fades
    // them in.
    for (AnimSprite *light : {mHover, mPressed}) {
        scene->AddToRender(light, 0);
        light->SetAdditive(true);
        light->SetAlpha(0);
    }
}

void CH3_Villa_Borghese_HalberdsMG::CellObj::SetupFromDesc(const ObjectDesc &desc) {
    Place(desc.mLayer, desc.mX, desc.mY, desc.mWidth, desc.mHeight);
    SetImage(desc.mResource);
    // The hover picture has a fixed size of 168 by 128, whatever size the cell has.
    mHover->Place(desc.mLayer, desc.mX, desc.mY, 168, 128);
    mHover->SetImage(L"IMAGE_CH3-Villa-Borghese-gallery-TrapsHalberdsMG_navedenie-ADD_f");
    mHover->SetAlpha(0);
    // The pressed glow sits one pixel left of the cell and two up.
    mPressed->Place(desc.mLayer, desc.mX - 1, desc.mY - 2, desc.mWidth, desc.mHeight);
    mPressed->SetImage(L"IMAGE_CH3-Villa-Borghese-gallery-TrapsHalberdsMG_lm1-final-ADD_f");
    mPressed->SetAlpha(0);
}

void CH3_Villa_Borghese_HalberdsMG::CellObj::SetState(State state, float fade) {
    mState = state;
    // A pressed cell drops its hover, so the two lights never show together.
    if (state == kPressed)
        mHover->FadeTo(0, fade, kInterpolateLinear);
    mPressed->FadeTo(state == kPressed ? 255 : 0, fade, kInterpolateLinear);
}

void CH3_Villa_Borghese_HalberdsMG::CellObj::SetHover(bool on) {
    // A pressed cell ignores hover, and the hover lights only to half alpha (128).
    if (mState != kPressed)
        mHover->FadeTo(on ? 128 : 0, 0.2f, kInterpolateLinear);
}

CH3_Villa_Borghese_HalberdsMG::GameObj::GameObj(CH3_Villa_Borghese_HalberdsMG *scene, int index)
    : AnimSprite(scene), mGame(scene), mIndex(index) {
    SetMouseListener(this);
    SetMouseBlocker(true);
}

void CH3_Villa_Borghese_HalberdsMG::GameObj::SetupFromDesc(const ObjectDesc &desc) {
    Place(desc.mLayer, desc.mX, desc.mY, desc.mWidth, desc.mHeight);
    SetImage(desc.mResource);
    // The position in the description becomes home, where MoveToCell(nullptr) and a reset send the
    // stone.
    mHomeX = desc.mX;
    mHomeY = desc.mY;
}

void CH3_Villa_Borghese_HalberdsMG::GameObj::MoveToCell(const CellObj *cell, float seconds) {
    MoveTo(kInterpolateLinear, seconds, cell ? cell->GetX() : mHomeX, cell ? cell->GetY() : mHomeY);
}

void CH3_Villa_Borghese_HalberdsMG::GameObj::SendHome(float seconds) {
    MoveToCell(nullptr, seconds);
    SetMouseEnabled(true);
}

void CH3_Villa_Borghese_HalberdsMG::GameObj::Hide(float seconds) {
    SetMouseEnabled(false);
    FadeTo(0, seconds, kInterpolateLinear);
}

void CH3_Villa_Borghese_HalberdsMG::GameObj::Show(float seconds) {
    SetMouseEnabled(true);
    FadeTo(255, seconds, kInterpolateLinear);
}

void CH3_Villa_Borghese_HalberdsMG::GameObj::MouseEnter(BaseGameObj *) {
    mGame->SetCursorByName(L"ANIM_CURSOR_WORK", 28, 29);
    SetGlow(true);
}

void CH3_Villa_Borghese_HalberdsMG::GameObj::MouseLeave(BaseGameObj *) {
    mGame->SetCursorByName(L"ANIM_CURSOR_ARROW", 28, 29);
    SetGlow(false);
}

void CH3_Villa_Borghese_HalberdsMG::GameObj::MouseDown(BaseGameObj *, float, float, int button, int clicks) {
    // Only a single left-button press picks the stone up.
    if (button != 0 || clicks != 1)
        return;
    mGame->GetDragger()->SetDragged(this);
    SetLayer(kCarriedLayer);
}

CH3_Villa_Borghese_HalberdsMG::DraggerObj::DraggerObj(CH3_Villa_Borghese_HalberdsMG *scene)
    : BaseGameObj(scene), mGame(scene) {
    scene->AddToRender(this, 0);
    // Covers the play area (1280 by 645 about 640,300) on layer 1, so it catches the drag and
    // release wherever the stone is carried.
    Place(1, 640, 300, 1280, 645);
    SetMouseListener(this);
    SetMouseBlocker(true);
    // Stays deaf until SetDragged gives it a stone.
    SetMouseEnabled(false);
}

void CH3_Villa_Borghese_HalberdsMG::DraggerObj::SetDragged(GameObj *stone) {
    mDragged = stone;
    SetMouseEnabled(stone != nullptr);
}

void CH3_Villa_Borghese_HalberdsMG::DraggerObj::MouseDrag(BaseGameObj *, float x, float y) {
    if (!mDragged)
        return;
    CellObj *cell = mGame->FindCellAt(x, y);
    // Hovers are repainted only when the pointer reaches a different cell; over bare floor the
    // last lit cell stays lit.
    if (cell && cell != mLastHovered) {
        mLastHovered = cell;
        for (int i = 0; i < HalberdsPlateBoard::kCells; ++i) {
            CellObj *other = mGame->FindCellByIndex(i);
            other->SetHover(other == cell);
        }
    }
    mDragged->SetPos(x, y);
}

void CH3_Villa_Borghese_HalberdsMG::DraggerObj::MouseUp(BaseGameObj *, float x, float y, int button, int clicks) {
    if (!mDragged || button != 0 || clicks != 1)
        return;
    GameObj *stone = mDragged;
    // Releasing first turns the dragger's mouse off before DropStone locks input.
    SetDragged(nullptr);
    mGame->DropStone(stone, x, y);
}

}  // namespace Vesk
