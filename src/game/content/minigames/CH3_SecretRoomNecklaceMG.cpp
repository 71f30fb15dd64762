/*
 * Runs the secret room necklace box: the note must come off and the crystal go in before the
 * crystal board can be played, and the opened box then gives a key and the necklace. The board
 * holds the game rules. This scene shows its crystals as GameObj sprites keyed by board id in
 * mCrystals and its separators as Blocker sprites, and rebuilds both from the board. A swap runs
 * through timers: OnCrystalPressed starts the glide, SettleSwap reads the merges, and
 * ContinueChain repeats chain passes every kMergeSeconds until none remain, saving the board after
 * each step. Input is held at mouse layer 1 during each animation.
 */
#include "game/content/minigames/CH3_SecretRoomNecklaceMG.h"

#include <cmath>
#include <initializer_list>

#include "core/Interpolate.h"
#include "core/Strings.h"
#include "game/guidance/HintObjSystem.h"
#include "game/guidance/HoMsg.h"
#include "game/guidance/TaskList.h"
#include "game/inventory/InventoryPanel.h"
#include "media/SoundEffects.h"
#include "objects/TextML.h"
#include "player/GameState.h"
#include "player/Users.h"

namespace Vesk {

namespace {

// kSettleTimer and kChainTimer drive the swap animation, and they are the two timers StopPasses
// kills.
enum Timer { kTakenTimer = 0, kLeaveTimer = 1, kOpenTimer = 2, kSettleTimer = 10, kChainTimer = 11 };
enum Task { kNoteTask = 360, kCrystalTask = 361, kNecklaceTask = 362, kKeyTask = 363 };
// The task list objective completed together with the note's hint task.
constexpr int kNoteObjective = 16;
// In this save slot the game is a replay: the board restarts from its start layout, and a solved
// board does not open the box.
constexpr int kReplaySlot = 3;
constexpr float kSwapSeconds = 0.5f;
constexpr float kMergeSeconds = 0.5f;

const char kNote[] = "CH3-Secret-room-necklaceMG_notes-alchemist_f";
const char kNoteText[] = "TEXT1";
const char kCover[] = "CH3-Secret-room-necklaceMG_cover_f";
const char kCrystal[] = "CH3-Secret-room-necklaceMG_crystal_f";
const char kLight[] = "CH3-Secret-room-necklaceMG_light_lm2";
const char kKey[] = "CH3-Secret-room-necklaceMG_CH3-DUNGEON-KEY_o";
const char kKeyCatcher[] = "CATHCER_KEY";
const char kNecklaceCatcher[] = "CATHCER_GEMS";
const wchar_t kCrystalItem[] = L"CH3-NECKLASE-CRYSTALL";

// How each crystal looks: its picture, light and shadow with their sizes, and its render layer.
struct Look {
    int mValue;
    const char *mImage;
    float mWidth, mHeight;
    int mLayer;
    const char *mLight;
    float mLightWidth, mLightHeight;
    const char *mShadow;
    float mShadowSize;
};
// Values double from 1 to 128, alternating red and green over four sizes; larger crystals get
// smaller render layer numbers.
constexpr Look kLooks[] = {
    {1, "IMAGE_CH3-Secret-room-necklaceMG_red-crystal-little_f", 62, 60, 25,
     "IMAGE_CH3-Secret-room-necklaceMG_red-crystal-littlelight_lm2", 134, 134,
     "IMAGE_CH3-Secret-room-necklaceMG_red-crystal-shadow-little_f", 64},
    {2, "IMAGE_CH3-Secret-room-necklaceMG_green-crystal-little_f", 60, 60, 25,
     "IMAGE_CH3-Secret-room-necklaceMG_green-crystal-littlelight_lm2", 154, 150,
     "IMAGE_CH3-Secret-room-necklaceMG_green-crystal-shadow-little_f", 64},
    {4, "IMAGE_CH3-Secret-room-necklaceMG_red-crystal-medium_f", 156, 158, 21,
     "IMAGE_CH3-Secret-room-necklaceMG_red-crystal-mediumlight_lm2", 236, 236,
     "IMAGE_CH3-Secret-room-necklaceMG_red-crystal-mediumshadow_f", 160},
    {8, "IMAGE_CH3-Secret-room-necklaceMG_green-crystal-medium_f", 158, 158, 21,
     "IMAGE_CH3-Secret-room-necklaceMG_green-crystal-mediumlight_lm2", 332, 312,
     "IMAGE_CH3-Secret-room-necklaceMG_green-crystal-mediumshadow_f", 160},
    {16, "IMAGE_CH3-Secret-room-necklaceMG_red-crystal-large_f", 220, 220, 17,
     "IMAGE_CH3-Secret-room-necklaceMG_red-crystal-largelight_lm2", 310, 310,
     "IMAGE_CH3-Secret-room-necklaceMG_red-crystal-largeshadow_f", 222},
    {32, "IMAGE_CH3-Secret-room-necklaceMG_green-crystal-large_f", 220, 220, 17,
     "IMAGE_CH3-Secret-room-necklaceMG_green-crystal-largelight_lm2", 298, 312,
     "IMAGE_CH3-Secret-room-necklaceMG_green-crystal-largeshadow_f", 222},
    {64, "IMAGE_CH3-Secret-room-necklaceMG_red-crystal-huge_f", 260, 258, 13,
     "IMAGE_CH3-Secret-room-necklaceMG_red-crystal-hugelight_lm2", 354, 354,
     "IMAGE_CH3-Secret-room-necklaceMG_red-crystal-hugeshadow_f", 264},
    {128, "IMAGE_CH3-Secret-room-necklaceMG_green-crystal-huge_f", 258, 258, 13,
     "IMAGE_CH3-Secret-room-necklaceMG_green-crystal-hugelight_lm2", 372, 364,
     "IMAGE_CH3-Secret-room-necklaceMG_green-crystal-hugeshadow_f", 264},
};
constexpr int kLightLayer = 15;
constexpr int kShadowLayer = 18;

// The board makes crystal values only; the first look stands in for anything else.
const Look &LookOf(int value) {
    // Unknown values fall back to the first, smallest look.
    for (const Look &look : kLooks)
        if (look.mValue == value)
            return look;
    return kLooks[0];
}

const char kSeparatorImage[] = "IMAGE_CH3-Secret-room-necklaceMG_separator_f";
constexpr float kSeparatorWidth = 892;
constexpr float kSeparatorHeight = 20;
constexpr int kSeparatorLayer = 22;

bool InReplay() { return GetCurrentSlot() == kReplaySlot; }

// Marks a task only when the hint system exists.
void Done(HintObjSystem *tasks, int task) {
    if (tasks)
        tasks->SetDone(task);
}

}  // namespace

CH3_SecretRoomNecklaceMG::CH3_SecretRoomNecklaceMG(EngineAppBase *app, const std::string &parentScene)
    : MiniGameSceneBase(app, parentScene, false) {}

void CH3_SecretRoomNecklaceMG::Init() {
    MiniGameSceneBase::Init();
    PlayAmbience(L"Res/Sounds/ambients/interior_ambience.ogg", true);
    GetRulesText()->SetTextId(L"CH3_SecretRoomNecklaceMG_INFO");
    RedrawCrystals();
    RedrawBlockers(0);
    // A note that the game bool records as removed counts as removed in this scene too.
    if (GetGameBool(L"isPaperRemoved_MG", false))
        SetSceneBool(L"isPaperRemoved", true);
    if (GetSceneBool(L"isPaperRemoved", false)) {
        HideObject(kNote, 0, 0);
        HideObject(kNoteText, 0, 0);
    }
    // Both catchers start off; the state branches below enable the one that applies.
    DisableCatcher(kKeyCatcher);
    DisableCatcher(kNecklaceCatcher);
    HideObject(kCrystal, 0, 0);
    switch (GetGameState()) {
    case kNotStarted:
        HideObject(kLight, 0, 0);
        // Until the crystal is placed, clicks on the box go to UseHotSpot.
        mApplyObj = new ApplyObj(this, [this] { UseHotSpot(); });
        SaveBoard();
        break;
    case kPlaying:
        HideObject(kCover, 0, 0);
        HideObject(kLight, 0, 0);
        // The replay always starts from the start layout.
        if (InReplay())
            SaveBoard();
        LoadBoard();
        break;
    case kSolvedOpen:
        HideObject(kCover, 0, 0);
        HideObject(kLight, 0, 0);
        // Runs the opening at once to show the opened box. It enables the key catcher, which the
        // lines below disable again if the key is already taken.
        OnTimer(kOpenTimer);
        if (!GetSceneBool(L"isKeyTaken", false)) {
            EnableCatcher(kKeyCatcher);
            break;
        }
        DisableCatcher(kKeyCatcher);
        HideObject(kKey, 0, 0);
        // With both the key and the necklace taken, the scene only leaves.
        if (GetSceneBool(L"isGemsTaken", false)) {
            SetMouseLayer(1);
            SetTimer(kLeaveTimer, 0.2f);
        } else {
            EnableCatcher(kNecklaceCatcher);
        }
        break;
    case kSolved:
        SetMouseLayer(1);
        LoadBoard();
        SetTimer(kLeaveTimer, 0.2f);
        break;
    default:
        break;
    }
}

void CH3_SecretRoomNecklaceMG::OnTimer(int id) {
    switch (id) {
    case kTakenTimer:
        SetGameState(kSolved);
        SetTimer(kLeaveTimer, 1);
        break;
    case kLeaveTimer:
        PressBackCatcher();
        break;
    case kOpenTimer:
        PlaySfx("CH3-SecretRoom/open_wood_jewel_box_neclare");
        for (const char *part : {"CH3-Secret-room-necklaceMG_1part_f", "CH3-Secret-room-necklaceMG_2part_f", kCrystal})
            HideObject(part, 0.25f, 0);
        SetMouseLayerDelayed(0, 0.25f);
        // The board is reset and redrawn for the opened box.
        mBoard.Reset(false);
        RedrawCrystals();
        RedrawBlockers(0);
        EnableCatcher(kKeyCatcher);
        break;
    case kSettleTimer:
        SettleSwap();
        break;
    case kChainTimer:
        ContinueChain();
        break;
    default:
        break;
    }
}

void CH3_SecretRoomNecklaceMG::SkipGame() {
    // Skipping works only while playing. It kills pending settle and chain passes so they cannot
    // run over the solved state.
    if (GetGameState() != kPlaying)
        return;
    StopPasses();
    MiniGameSceneBase::SkipGame();
    SetMouseLayer(1);
    // In a replay the scene also leaves at once.
    if (InReplay())
        SetTimer(kLeaveTimer, 0);
    OnSolved(0.5f);
}

void CH3_SecretRoomNecklaceMG::ResetGame() {
    StopPasses();
    SetMouseLayer(1);
    SetMouseLayerDelayed(0, 0.5f);
    // The reset board is drawn instantly and saved, and input returns after 0.5 s.
    mBoard.Reset(true);
    RedrawCrystals();
    RedrawBlockers(0);
    SaveBoard();
}

void CH3_SecretRoomNecklaceMG::OnCatcherClick(const std::string &name, bool) {
    // Taking the key swaps the catchers, so the necklace becomes the next thing to take.
    if (name == kKeyCatcher) {
        Done(GetHintObjSystem(), kKeyTask);
        SetSceneBool(L"isKeyTaken", true);
        DisableCatcher(kKeyCatcher);
        EnableCatcher(kNecklaceCatcher);
        HideObject(kKey, 0, 0);
        mInventoryPanel->AddItem(L"CH3-DUNGEON-KEY", 0, 0, 0, 0, false);
        SetGameBool(L"is_SecretRoomNecklaceMG_KeyTaken", true);
    } else if (name == kNecklaceCatcher) {
        Done(GetHintObjSystem(), kNecklaceTask);
        SetSceneBool(L"isGemsTaken", true);
        mInventoryPanel->AddItem(L"CH3-VILLIAIN-NECKLACE", 0, 0, 0, 0, false);
        SetMouseLayer(1);
        // kTakenTimer sets kSolved and leaves one second later.
        SetTimer(kTakenTimer, 0);
    }
}

void CH3_SecretRoomNecklaceMG::RemoveCover(float delay) {
    SetMouseLayer(1);
    // Input returns just as the cover and crystal begin their 0.25 s fade.
    SetMouseLayerDelayed(0, delay);
    HideObject(kCover, 0.25f, delay);
    HideObject(kCrystal, 0.25f, delay);
}

void CH3_SecretRoomNecklaceMG::OnSolved(float delay) {
    SetGameState(kSolvedOpen);
    SetTimer(kOpenTimer, delay);
}

void CH3_SecretRoomNecklaceMG::LoadBoard() {
    mBoard.Load();
    RedrawCrystals();
    RedrawBlockers(0);
}

CH3_SecretRoomNecklaceMG::GameObj *CH3_SecretRoomNecklaceMG::FindCrystal(int id) const {
    const auto found = mCrystals.find(id);
    return found == mCrystals.end() ? nullptr : found->second;
}

void CH3_SecretRoomNecklaceMG::UseHotSpot() {
    const bool noteGone = GetSceneBool(L"isPaperRemoved", false);
    // The first click with an empty hand takes the note, so the remark branch below is reached
    // only once the note is gone.
    if (IsHandEmpty() && !noteGone) {
        Done(GetHintObjSystem(), kNoteTask);
        SetSceneBool(L"isPaperRemoved", true);
        TaskList::Complete(kNoteObjective);
        HideObject(kNote, 0.5f, 0);
        HideObject(kNoteText, 0.5f, 0);
    } else if (noteGone && mInventoryPanel->GetHeldItem() == kCrystalItem &&
               mInventoryPanel->IsItemComplete(kCrystalItem)) {
        // The crystal is taken only once the note is off the box: its task follows the note's.
        PlaySfx("CH3-SecretRoom/insert_jewels");
        Done(GetHintObjSystem(), kCrystalTask);
        SetMouseLayer(1);
        mInventoryPanel->RemoveHeldItem();
        ShowObject(kCrystal, 0.5f, 0);
        // The crystal fades in over 0.5 s, then fades out with the cover after that same 0.5 s.
        RemoveCover(0.5f);
        SetGameState(kPlaying);
        // The apply object is killed and its pointer cleared, so the box takes no more items.
        mApplyObj->Kill();
        mApplyObj = nullptr;
    } else if (IsHandEmpty()) {
        HoMsg::ShowRemark(L"TT_CH3_SECRET_ROOM_NECKLACE_MG_CH3_NECKLASE_CRYSTALL", 0);
    } else {
        // The crystal shown before the note is off stays in the hand, ready once the note is taken.
        if (!noteGone && mInventoryPanel->GetHeldItem() == kCrystalItem)
            mInventoryPanel->ConsumeClick();
        ShowWrongItemBubble();
    }
}

void CH3_SecretRoomNecklaceMG::OnCrystalPressed(GameObj *crystal) {
    // Read before PressCrystal so that, when the press drops the pair, the crystal selected before
    // it can lose its glow.
    const int first = mBoard.GetFirst();
    switch (mBoard.PressCrystal(crystal->GetId())) {
    case Board::Press::kSelected:
        PlaySfx("CH3-SecretRoom/jewel_take");
        crystal->SetSelected(true);
        break;
    case Board::Press::kUnselected:
        crystal->SetSelected(false);
        break;
    case Board::Press::kSwapped:
        crystal->SetSelected(false);
        SetMouseLayer(1);
        // The board has already exchanged the two cells, so each crystal glides to the cell the
        // board now gives it.
        for (int id : {mBoard.GetFirst(), mBoard.GetSecond()})
            if (GameObj *moving = FindCrystal(id)) {
                const Board::Crystal *cell = mBoard.Find(id);
                moving->MoveToCell(cell->mColumn, cell->mRow, kSwapSeconds);
            }
        // Settling waits for the glide to end.
        SetTimer(kSettleTimer, kSwapSeconds);
        break;
    case Board::Press::kDropped:
        crystal->SetSelected(false);
        if (GameObj *firstCrystal = FindCrystal(first))
            firstCrystal->SetSelected(false);
        break;
    case Board::Press::kIgnored:
        break;
    }
}

void CH3_SecretRoomNecklaceMG::SettleSwap() {
    // Read before SettleSwap so both crystals can still be found afterwards, to move them and to
    // remove the first one's glow.
    const int first = mBoard.GetFirst(), second = mBoard.GetSecond();
    const Board::Settle settle = mBoard.SettleSwap();
    ShowMerges(settle.mMerges);
    // Merges start the chain, and the pass timer repeats every kMergeSeconds.
    if (!settle.mMerges.empty()) {
        SetTimer(kChainTimer, kMergeSeconds);
    } else {
        for (int id : {first, second})
            if (GameObj *moving = FindCrystal(id); moving && settle.mUndone) {
                const Board::Crystal *cell = mBoard.Find(id);
                moving->MoveToCell(cell->mColumn, cell->mRow, kSwapSeconds);
            }
        // On an unsolved board input returns after 1 s. On a solved board in a replay, kTakenTimer
        // marks the game solved and leaves, and this method returns before redrawing or saving;
        // otherwise the box opens after 1 s.
        if (!mBoard.IsSolved())
            SetMouseLayerDelayed(0, 1.0f);
        else if (StopSolved(kTakenTimer, 0.2f))
            return;
        RedrawBlockers(0.25f);
    }
    SaveBoard();
    if (GameObj *firstCrystal = FindCrystal(first))
        firstCrystal->SetSelected(false);
}

void CH3_SecretRoomNecklaceMG::ContinueChain() {
    // Each pass is drawn and saved; the timer repeats it until a pass yields no merge.
    const std::vector<Board::Merge> merges = mBoard.ChainPass();
    ShowMerges(merges);
    if (!merges.empty()) {
        SetTimer(kChainTimer, kMergeSeconds);
        SaveBoard();
        return;
    }
    // In a replay, a solved board sets kSettleTimer again after 0.2 s and returns before the
    // redraw and save.
    if (!mBoard.IsSolved())
        SetMouseLayerDelayed(0, 1.0f);
    else if (StopSolved(kSettleTimer, 0.2f))
        return;
    RedrawBlockers(0.25f);
    SaveBoard();
}

void CH3_SecretRoomNecklaceMG::StopPasses() {
    KillTimer(kSettleTimer);
    KillTimer(kChainTimer);
}

bool CH3_SecretRoomNecklaceMG::StopSolved(int replayTimer, float delay) {
    // Returns true when the replay took the given timer instead of opening the box; the caller
    // then stops.
    if (InReplay()) {
        SetTimer(replayTimer, delay);
        return true;
    }
    OnSolved(1.0f);
    return false;
}

void CH3_SecretRoomNecklaceMG::ShowMerges(const std::vector<Board::Merge> &merges) {
    for (const Board::Merge &merge : merges) {
        // Both crystals meet at the centre of the made crystal's cell, growing as they go.
        const FPoint middle = Board::CellPoint(merge.mMade.mColumn, merge.mMade.mRow);
        for (int id : {merge.mPartner, merge.mCrystal})
            if (GameObj *crystal = FindCrystal(id))
                crystal->MergeMove(kMergeSeconds, middle.mX, middle.mY);
        // Both are removed at 1.1 * 0.5 = 0.55 s, just after the 0.5 s meeting glide; the made
        // crystal fades in from 0.5 s over 0.25 s.
        DropCrystal(merge.mPartner, 1.1f * kMergeSeconds);
        DropCrystal(merge.mCrystal, 1.1f * kMergeSeconds);
        MakeCrystal(merge.mMade, kMergeSeconds);
    }
}

void CH3_SecretRoomNecklaceMG::RedrawCrystals() {
    // Every sprite is rebuilt from the board with no fade.
    for (auto &[id, crystal] : mCrystals)
        crystal->Kill();
    mCrystals.clear();
    for (const Board::Crystal &crystal : mBoard.GetCrystals())
        MakeCrystal(crystal, 0);
}

void CH3_SecretRoomNecklaceMG::MakeCrystal(const Board::Crystal &crystal, float delay) {
    mCrystals[crystal.mId] = new GameObj(this, crystal, delay);
}

void CH3_SecretRoomNecklaceMG::DropCrystal(int id, float seconds) {
    GameObj *crystal = FindCrystal(id);
    if (!crystal)
        return;
    // Erased first, so FindCrystal stops returning it at once.
    mCrystals.erase(id);
    // Gone from the board: it takes no more clicks while it vanishes.
    crystal->SetMouseEnabled(false);
    crystal->SetLifeEnd(crystal->GetTime() + seconds);
}

void CH3_SecretRoomNecklaceMG::RedrawBlockers(float fade) {
    // Separators are recomputed from the board before the sprites are rebuilt.
    mBoard.RebuildSeparators();
    for (Blocker *blocker : mBlockers) {
        // Old bars fade and end when the fade does; with a fade of 0 they go at once.
        blocker->FadeTo(0, fade, kInterpolateLinear);
        blocker->SetLifeEnd(blocker->GetTime() + fade);
    }
    mBlockers.clear();
    for (const Board::Separator &separator : mBoard.GetSeparators())
        mBlockers.push_back(new Blocker(this, Board::CellPoint(separator.mColumn, separator.mRow),
                                        Board::CellPoint(separator.mToColumn, separator.mToRow)));
}

CH3_SecretRoomNecklaceMG::GameObj::GameObj(CH3_SecretRoomNecklaceMG *scene, const Board::Crystal &crystal,
                                           float delay)
    : AnimSprite(scene), mGame(scene), mId(crystal.mId), mValue(crystal.mValue) {
    const Look &look = LookOf(mValue);
    SetImage(std::string(look.mImage));
    // Placed off-screen first. The light and shadow are created at this spot and attached, so all
    // three follow the final MoveToCell.
    Place(look.mLayer, -1000, -1000, look.mWidth, look.mHeight);
    scene->AddToRender(this, 0);
    SetMouseListener(this);
    SetMouseBlocker(true);
    // The light is drawn additively on kLightLayer and the shadow on kShadowLayer, both attached
    // to the crystal.
    mLight = scene->CreateSprite(look.mLight, 0, GetX(), GetY(), look.mLightWidth, look.mLightHeight, kLightLayer);
    mLight->SetAdditive(true);
    mLight->AttachTo(this, false, true, false, true, 0, 0);
    AnimSprite *shadow =
        scene->CreateSprite(look.mShadow, 0, GetX(), GetY(), look.mShadowSize, look.mShadowSize, kShadowLayer);
    shadow->AttachTo(this, false, true, false, true, 0.1f, 0.1f);
    // A crystal made by a merge starts invisible, with its shadow and light, and all three fade in
    // after the delay over 0.25 s. Crystals drawn with delay 0 show at once.
    if (delay > 0)
        for (BaseGameObj *part : std::initializer_list<BaseGameObj *>{this, shadow, mLight}) {
            part->SetAlpha(0);
            part->FadeToDelayed(delay, 255, 0.25f, kInterpolateLinear);
        }
    MoveToCell(crystal.mColumn, crystal.mRow, 0);
}

void CH3_SecretRoomNecklaceMG::GameObj::MoveToCell(int column, int row, float seconds) {
    const FPoint point = Board::CellPoint(column, row);
    // Durations of 0.01 s or less jump straight to the cell.
    if (seconds > 0.01f)
        MoveTo(kInterpolateLinear, seconds, point.mX, point.mY);
    else
        SetPos(point.mX, point.mY);
}

void CH3_SecretRoomNecklaceMG::GameObj::MergeMove(float seconds, float x, float y) {
    MoveTo(kInterpolateSineInOut, seconds, x, y);
    // Over the merge, the crystal grows to 1.2 times its size and its light to 1.3 times.
    ResizeTo(seconds, kInterpolateLinear, 1.2f * GetWidth(), 1.2f * GetHeight());
    mLight->ResizeTo(seconds, kInterpolateLinear, 1.3f * mLight->GetWidth(), 1.3f * mLight->GetHeight());
    PlaySfx("CH3-SecretRoom/create_big_crystal");
}

void CH3_SecretRoomNecklaceMG::GameObj::SetSelected(bool selected) {
    mSelected = selected;
    SetGlow(selected);
}

void CH3_SecretRoomNecklaceMG::GameObj::MouseDown(BaseGameObj *, float, float, int button, int clicks) {
    // Only a single left click reaches the board.
    if (button == 0 && clicks == 1)
        mGame->OnCrystalPressed(this);
}

void CH3_SecretRoomNecklaceMG::GameObj::MouseEnter(BaseGameObj *) {
    mGame->SetCursorByName(L"ANIM_CURSOR_WORK", 28, 29);
    // A selected crystal keeps its glow through hover and leave.
    if (!mSelected)
        SetGlow(true);
}

void CH3_SecretRoomNecklaceMG::GameObj::MouseLeave(BaseGameObj *) {
    mGame->SetCursorByName(L"ANIM_CURSOR_ARROW", 28, 29);
    if (!mSelected)
        SetGlow(false);
}

CH3_SecretRoomNecklaceMG::Blocker::Blocker(CH3_SecretRoomNecklaceMG *scene, const FPoint &from, const FPoint &to)
    : Sprite(scene) {
    SetImage(WidenString(kSeparatorImage), 0);
    Place(kSeparatorLayer, -1000, -1000, kSeparatorWidth, kSeparatorHeight);
    scene->AddToRender(this, 0);
    // The bar is centred between the two cell points and turned to the direction between them.
    SetPos((from.mX + to.mX) / 2, (from.mY + to.mY) / 2);
    const float dx = to.mX - from.mX, dy = to.mY - from.mY;
    const float length = std::sqrt(dx * dx + dy * dy);
    // Only the middle `length` pixels of the bar show.
    const float cut = (kSeparatorWidth - length) / (2 * kSeparatorWidth);
    SetUVRect(cut, 0, 1 - cut, 1);
    const double kPi = 3.141592653589793;
    // acos gives 0 to 180 degrees, and the sign is flipped when from.mY > to.mY. Cells one above
    // the other (dx = 0) give 90 degrees; coinciding points give 0.
    const float degrees = length > 0 ? float(std::acos(dx / length) * 180 / kPi) : 0;
    SetRotation(from.mY > to.mY ? -degrees : degrees);
}

}  // namespace Vesk
