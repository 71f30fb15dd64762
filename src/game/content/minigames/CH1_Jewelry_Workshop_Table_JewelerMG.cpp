/*
 * Runs the jeweller's table puzzle as a view of a JewelerTableBoard model (Board), drawn as a grid
 * of Cells. Each Cell has a fill sprite, and flower cells also get light and reflex glows. Before
 * play, a hot spot takes the gold and silver roses; once both are in, the cover slides off and
 * play starts. The player extends a line from the selected flower one step at a time. Markers and
 * arrows show the legal steps, and a finished line blooms its colour and selects the next flower
 * with a faked click. The model returns lists of changed cells with delays, which ShowChanges
 * repaints. Mistakes block the mouse and reset after a timer.
 */
#include "game/content/minigames/CH1_Jewelry_Workshop_Table_JewelerMG.h"

#include "core/Interpolate.h"
#include "game/guidance/HintObjSystem.h"
#include "game/guidance/HoMsg.h"
#include "game/inventory/InventoryPanel.h"
#include "media/SoundEffects.h"
#include "objects/EmitterParticleEffect_ext.h"
#include "objects/ImagePlayer.h"
#include "objects/TextML.h"
#include "player/GameState.h"

namespace Vesk {

namespace {

using Board = JewelerTableBoard;

// Ids given to SetTimer and dispatched in OnTimer.
enum Timer {
    kSolvedTimer = 0,
    kLeaveTimer = 1,
    kStartTimer = 2,
    kUnblockTimer = 3,
    kMistakeTimer = 4,
    kCoverTimer = 5,
    kSolutionTimer = 6,
};
// Hint task ids passed to SetDone.
enum Task { kGoldTask = 0, kSilverTask = 1, kSolvedTask = 2 };

// Mouse-block seconds per cell when a new flower is chosen: a previous line of 3 gives (3 + 5) *
// 0.05 = 0.4 s.
constexpr float kCellSeconds = 0.05f;
const wchar_t kMistake[] = L"TT_CH1_Jewelry_Workshop_Table_JewelerMG_MISTAKE";
const char kGoldRose[] = "CH1-Jewelry-Workshop-Table-JewelerMG_gold-rose_f";
const char kSilverRose[] = "CH1-Jewelry-Workshop-Table-JewelerMG_silver-rose_f";
const char kCover[] = "CH1-Jewelry-Workshop-Table-JewelerMG_cover_f";
// Both rose flags are game bools, while the cover flag is kept per scene.
const wchar_t kGoldPut[] = L"IS_GOLDEN_ROSE_PUT";
const wchar_t kSilverPut[] = L"IS_SILVER_ROSE_PUT";
const wchar_t kCoverOpen[] = L"IS_COVER_OPEN";
const char kRoseSound[] = "CH1-Jewelry-Workshop/insert_gold_in_wood";

// What each colour shows: red, purple, blue, yellow.
struct Colour {
    const wchar_t *mFill;
    float mFlowerWidth, mFlowerHeight;
    const wchar_t *mBowl;
    float mBowlWidth, mBowlHeight;
    const wchar_t *mLight;
    float mLightWidth, mLightHeight;
    const wchar_t *mReflex;
    float mReflexWidth, mReflexHeight;
    const char *mPlayer;
    const char *mParticles;
};
const Colour kColours[Board::kColours] = {
    {L"IMAGE_CH1-Jewelry-Workshop-Table-JewelerMG_cell-red_f", 92, 90,
     L"IMAGE_CH1-Jewelry-Workshop-Table-JewelerMG_bowl-red_f", 82, 96,
     L"IMAGE_CH1-Jewelry-Workshop-Table-JewelerMG_flower-red-light_lm2", 120, 120,
     L"IMAGE_CH1-Jewelry-Workshop-Table-JewelerMG_flower-red-reflex_lm2", 122, 120, "seq_redFlower",
     "part_EmitterParticlesRed"},
    {L"IMAGE_CH1-Jewelry-Workshop-Table-JewelerMG_cell-purple_f", 106, 82,
     L"IMAGE_CH1-Jewelry-Workshop-Table-JewerlerMG_bowl-purple_f", 78, 100,
     L"IMAGE_CH1-Jewelry-Workshop-Table-JewerlerMG_flower-purple_lm2", 114, 114,
     L"IMAGE_CH1-Jewelry-Workshop-Table-JewerlerMG_flower-purple-reflex_lm2", 110, 68, "seq_purpleFlower",
     "part_EmitterParticlesPurple"},
    {L"IMAGE_CH1-Jewelry-Workshop-Table-JewelerMG_cell-blue_f", 88, 84,
     L"IMAGE_CH1-Jewelry-Workshop-Table-JewelerMG_bowl-blue_f", 82, 94,
     L"IMAGE_CH1-Jewelry-Workshop-Table-JewelerMG_flower-blue-light_lm2", 108, 110,
     L"IMAGE_CH1-Jewelry-Workshop-Table-JewelerMG_flower-blue-reflex_lm2", 114, 88, "seq_blueFlower",
     "part_EmitterParticlesBlue"},
    {L"IMAGE_CH1-Jewelry-Workshop-Table-JewelerMG_cell-yellow_f", 106, 82,
     L"IMAGE_CH1-Jewelry-Workshop-Table-JewelerMG_bowl-yellow_f", 78, 100,
     L"IMAGE_CH1-Jewelry-Workshop-Table-JewelerMG_lower-yellow-light_lm2", 102, 102,
     L"IMAGE_CH1-Jewelry-Workshop-Table-JewelerMG_flower-yellow-reflex_lm2", 110, 70, "seq_yellowFlower",
     "part_EmitterParticlesYellow"},
};

// The flowers of the initial layout, whose blooms and particles sit on them.
struct Bloomer {
    // The colour and cell index of a flower whose bloom animation and particles belong to it.
    int mColour;
    int mCell;
};
constexpr Bloomer kBloomers[] = {{0, 28}, {2, 18}, {3, 0}, {1, 10}};  // red, blue, yellow, purple

// An arrow beside the head, by step direction.
struct Arrow {
    int mDirection;
    const char *mName;
    float mDx, mDy;
};
constexpr Arrow kArrows[] = {
    {+Board::kColumns, "CH1-Jewelry-Workshop-Table-JewelerMG_arrow-down_f", 0, 105},
    {-Board::kColumns, "CH1-Jewelry-Workshop-Table-JewelerMG_arrow-up_f", 0, -105},
    {+1, "CH1-Jewelry-Workshop-Table-JewelerMG_arrow-right_f", 103, 0},
    {-1, "CH1-Jewelry-Workshop-Table-JewelerMG_arrow-left_f", -103, 0},
};

}  // namespace

CH1_Jewelry_Workshop_Table_JewelerMG::CH1_Jewelry_Workshop_Table_JewelerMG(EngineAppBase *app,
                                                                           const std::string &parentScene)
    : MiniGameSceneBase(app, parentScene, false) {}

CH1_Jewelry_Workshop_Table_JewelerMG::~CH1_Jewelry_Workshop_Table_JewelerMG() = default;

// Each arrow is hidden and set to glow once here, so later code only fades it and moves it.
void CH1_Jewelry_Workshop_Table_JewelerMG::Init() {
    MiniGameSceneBase::Init();
    PlayAmbience(L"Res/Sounds/ambients/interior_ambience.ogg", true);
    GetRulesText()->SetTextId(L"TT_CH1_Jewelry_Workshop_Table_JewelerMG_INFO");
    for (const Arrow &arrow : kArrows) {
        HideObject(arrow.mName, 0, 0);
        if (BaseGameObj *obj = FindObject(arrow.mName))
            obj->SetGlow(true);
    }
    // Both roses went in but the scene was left before play began.
    if (GetGameState() == kNotStarted && GetSceneBool(kCoverOpen, false))
        SetGameState(kPlaying);
    switch (GetGameState()) {
    case kNotStarted:
        // Only before play does a hot spot take the roses. A rose already put in, as recorded by
        // its game bool, stays visible.
        mApplyObj = new ApplyObj(this, [this] { UseHeldItem(); });
        CreateCells();
        if (!GetGameBool(kGoldPut, false))
            HideObject(kGoldRose, 0, 0);
        if (!GetGameBool(kSilverPut, false))
            HideObject(kSilverRose, 0, 0);
        break;
    case kPlaying:
        for (const char *name : {kGoldRose, kSilverRose, kCover})
            HideObject(name, 0, 0);
        CreateCells();
        break;
    case kSolved:
        SetMouseLayer(1);
        for (const char *name : {kGoldRose, kSilverRose, kCover})
            HideObject(name, 0, 0);
        CreateCells();
        // A solved puzzle is drawn as saved and leaves after 0.2 s with the mouse blocked.
        SetTimer(kLeaveTimer, 0.2f);
        break;
    default:
        break;
    }
}

void CH1_Jewelry_Workshop_Table_JewelerMG::OnTimer(int id) {
    switch (id) {
    // Marks the solved task, saves the solved state and leaves two seconds later.
    case kSolvedTimer:
        SetGameState(kSolved);
        if (HintObjSystem *tasks = GetHintObjSystem())
            tasks->SetDone(kSolvedTask);
        SetTimer(kLeaveTimer, 2.0f);
        break;
    case kLeaveTimer:
        PressBackCatcher();
        break;
    // Runs 2.5 s after the second rose, while the cover is sliding away, and hands the mouse to
    // the player.
    case kStartTimer:
        SetMouseLayer(0);
        SetGameState(kPlaying);
        break;
    case kUnblockTimer:
        SetMouseLayer(0);
        break;
    // Reached from ShowChoices and CheckMistake after a mistake. The board starts over.
    case kMistakeTimer:
        SetMouseLayer(0);
        ResetGame();
        break;
    case kCoverTimer:
        OpenCover();
        break;
    // Set by SkipGame. The model draws every line, the changes are painted and saved, and a solved
    // board blooms all four colours and goes to the win.
    case kSolutionTimer:
        ShowChanges(mBoard.DrawSolution());
        SaveBoard();
        if (IsSolved()) {
            for (const Bloomer &bloomer : kBloomers)
                Bloom(bloomer.mColour);
            KillTimer(kUnblockTimer);
            SetMouseLayer(1);
            SetTimer(kSolvedTimer, 0.05f);
        }
        break;
    default:
        break;
    }
}

// The reset presses each flower, and those presses show choices again, so the second ClearChoices
// removes them before the solution is drawn a second later.
void CH1_Jewelry_Workshop_Table_JewelerMG::SkipGame() {
    MiniGameSceneBase::SkipGame();
    ClearChoices();
    SetMouseLayer(1);
    ResetGame();
    ClearChoices();
    SetTimer(kSolutionTimer, 1.0f);
}

// The mouse is blocked, every bloom is stopped on frame 0 and every particle effect stopped. The
// model's reset is painted. Each flower cell is then pressed, leaving the last one pressed
// selected. The unblock timer is restarted at 1 s, replacing the shorter ones those presses set.
void CH1_Jewelry_Workshop_Table_JewelerMG::ResetGame() {
    SetMouseLayer(1);
    ClearChoices();
    for (const Bloomer &bloomer : kBloomers) {
        if (ImagePlayer *player = GetImagePlayer(kColours[bloomer.mColour].mPlayer)) {
            player->Pause();
            player->SetCurrentFrame(0);
        }
        if (EmitterParticleEffect_ext *particles = GetParticles(kColours[bloomer.mColour].mParticles))
            particles->Stop(true);
    }
    for (Cell *cell : cells)
        cell->SetLit(false);
    ShowChanges(mBoard.Reset());
    for (int i = 0; i < Board::kCells; ++i)
        if (mBoard.GetType(i) == Board::kFlower)
            PressCell(i);
    KillTimer(kUnblockTimer);
    SetTimer(kUnblockTimer, 1.0f);
    SaveBoard();
}

// Loads the model and makes one Cell per index. Particles are moved to their flower's centre. The
// next colour's flower is selected, as if clicked.
void CH1_Jewelry_Workshop_Table_JewelerMG::CreateCells() {
    mBoard.Load();
    for (int i = 0; i < Board::kCells; ++i)
        cells.push_back(new Cell(this, mBoard.GetType(i), i));
    for (const Bloomer &bloomer : kBloomers) {
        const Colour &colour = kColours[bloomer.mColour];
        ImagePlayer *player = GetImagePlayer(colour.mPlayer);
        // A player shows nothing before its first play: the bloom is shown stopped on its last frame.
        if (player && mBoard.IsLineDone(bloomer.mCell)) {
            player->Play(player->GetFrameCount() - 1);
            player->Pause();
        }
        if (EmitterParticleEffect_ext *particles = GetParticles(colour.mParticles)) {
            const FPoint centre = Board::CentreOf(bloomer.mCell);
            particles->SetEmitterPos(centre.mX, centre.mY);
        }
    }
    ClearChoices();
    PressNextColour();
}

// Markers use the fill image of the line's starting flower. Each non-back choice gets a marker at
// its target at alpha 100, and each choice shows the arrow for its direction beside the head.
void CH1_Jewelry_Workshop_Table_JewelerMG::ShowChoices(int head) {
    const std::vector<Board::Choice> choices = mBoard.GetChoices(head);
    const FPoint centre = Board::CentreOf(head);
    const int colour = Board::ColourOf(mBoard.GetType(mBoard.GetStart()));
    for (const Board::Choice &choice : choices) {
        if (!choice.mBack) {
            auto *marker = new Sprite(this);
            AddToRender(marker, 0);
            const FPoint target = Board::CentreOf(choice.mTarget);
            marker->Place(29, target.mX, target.mY, 112, 112);
            marker->SetImage(kColours[colour].mFill, 0);
            marker->FadeTo(100, 0, kInterpolateLinear);
            choiceMarkers.push_back(marker);
        }
        for (const Arrow &arrow : kArrows)
            if (arrow.mDirection == choice.mDirection)
                if (BaseGameObj *obj = FindObject(arrow.mName)) {
                    obj->FadeTo(255, 0, kInterpolateLinear);
                    obj->SetPos(centre.mX + arrow.mDx, centre.mY + arrow.mDy);
                }
    }
    // No legal step is a dead end. The selection is dropped and the board resets after one second.
    if (choices.empty()) {
        HoMsg::ShowMessage(kMistake, 0);
        // The selection's unblock would give the mouse back before the reset.
        KillTimer(kUnblockTimer);
        SetMouseLayer(1);
        mBoard.Deselect();
        SetTimer(kMistakeTimer, 1.0f);
    }
}

// Markers are killed, but the arrows are description objects and are only faded out at once.
void CH1_Jewelry_Workshop_Table_JewelerMG::ClearChoices() {
    for (Sprite *marker : choiceMarkers)
        marker->Kill();
    choiceMarkers.clear();
    for (const Arrow &arrow : kArrows)
        if (BaseGameObj *obj = FindObject(arrow.mName))
            obj->FadeTo(0, 0, kInterpolateLinear);
}

// Repaints the model's head cell with its current type and shows its fill at once.
void CH1_Jewelry_Workshop_Table_JewelerMG::PaintHead() {
    Cell *head = cells[mBoard.GetHead()];
    head->SetType(mBoard.GetType(head->index), 0);
    head->ShowFill(true);
}

// afterLine tells the model whether the check follows a completed line. Any mistake blocks the
// mouse and resets after 0.5 s.
void CH1_Jewelry_Workshop_Table_JewelerMG::CheckMistake(bool afterLine) {
    if (!mBoard.IsMistake(afterLine))
        return;
    HoMsg::ShowMessage(kMistake, 0);
    KillTimer(kUnblockTimer);
    SetMouseLayer(1);
    SetTimer(kMistakeTimer, 0.5f);
}

void CH1_Jewelry_Workshop_Table_JewelerMG::OnCellPressed(Cell *cell) {
    if (Board::IsFlower(mBoard.GetType(cell->index)))
        SelectFlower(cell->index);
    else
        StepTo(cell->index);
}

// The model returns the length of the line it cleared, negative for none, and the cells to
// repaint. The mouse is blocked for 0.1 s, or for that length plus 5 times kCellSeconds, so the
// cleared cells can repaint first. Only the new flower is lit, with its choices shown.
void CH1_Jewelry_Workshop_Table_JewelerMG::SelectFlower(int index) {
    std::vector<Board::Change> cleared;
    const int previous = mBoard.SelectFlower(index, cleared);
    ClearChoices();
    const float block = previous < 0 ? 0.1f : float(previous + 5) * kCellSeconds;
    SetMouseLayer(1);
    SetTimer(kUnblockTimer, block);
    for (Cell *cell : cells)
        cell->SetLit(false);
    ShowChanges(cleared);
    ShowChoices(index);
    cells[index]->SetLit(true);
}

// Presses the model rejects do nothing. The old head loses its glow before Step moves the head. A
// back step repaints the old head after 0.25 s and hides its fill. Only cells whose type is below
// Board::kBowl get new choices. A completed line skips the step sound and the mistake check, and
// CompleteLine handles both.
void CH1_Jewelry_Workshop_Table_JewelerMG::StepTo(int index) {
    const Board::StepKind kind = mBoard.ClassifyStep(index);
    if (kind == Board::StepKind::kNone)
        return;
    const int oldHead = mBoard.GetHead();
    const int pressedType = mBoard.GetType(index);
    cells[oldHead]->fill->SetGlow(false);
    const bool complete = mBoard.Step(index);
    if (kind == Board::StepKind::kBack) {
        cells[oldHead]->SetType(mBoard.GetType(oldHead), 0.25f);
        cells[oldHead]->ShowFill(false);
    }
    ClearChoices();
    if (pressedType < Board::kBowl)
        ShowChoices(index);
    cells[index]->fill->SetGlow(true);
    PaintHead();
    if (complete) {
        CompleteLine();
        return;
    }
    PlaySfx("CH1-Jewelry-Workshop/move_small_mg");
    CheckMistake(false);
}

void CH1_Jewelry_Workshop_Table_JewelerMG::CompleteLine() {
    ClearChoices();
    // The starting flower is read before the model closes the line, and its colour picks the
    // bloom.
    const int flower = mBoard.GetStart();
    mBoard.CompleteLine();
    cells[flower]->SetLit(false);
    PlaySfx("CH1-Jewelry-Workshop/magic_aura_2");
    Bloom(Board::ColourOf(mBoard.GetType(flower)));
    PressNextColour();
    // After the last line the head can be negative, so it is checked before indexing cells.
    if (mBoard.GetHead() >= 0)
        cells[mBoard.GetHead()]->fill->SetGlow(false);
    SaveBoard();
    if (IsSolved()) {
        KillTimer(kUnblockTimer);
        SetMouseLayer(1);
        SetTimer(kSolvedTimer, 0.05f);
    } else {
        CheckMistake(true);
    }
}

// Does nothing when the model has no next colour or no flower for it.
void CH1_Jewelry_Workshop_Table_JewelerMG::PressNextColour() {
    const int colour = mBoard.NextColour();
    if (colour >= 0)
        if (const int flower = mBoard.FlowerOf(colour); flower >= 0)
            PressCell(flower);
}

// A faked single left click, so model-driven selections pass the same line-done check in
// Cell::MouseDown as real ones.
void CH1_Jewelry_Workshop_Table_JewelerMG::PressCell(int index) {
    Cell *cell = cells[index];
    cell->MouseDown(cell, cell->GetX(), cell->GetY(), 0, 1);
}

// Each changed cell is repainted from the model's current type after that change's own delay.
void CH1_Jewelry_Workshop_Table_JewelerMG::ShowChanges(const std::vector<Board::Change> &changes) {
    for (const Board::Change &change : changes)
        cells[change.mIndex]->SetType(mBoard.GetType(change.mIndex), change.mDelay);
}

// With no inventory panel the held item counts as "NOTHING". useRose is only called for a matched
// rose, which means the panel is present.
void CH1_Jewelry_Workshop_Table_JewelerMG::UseHeldItem() {
    const std::wstring item = mInventoryPanel ? mInventoryPanel->GetHeldItem() : L"NOTHING";
    const auto useRose = [this](int task, const wchar_t *flag, const char *rose) {
        PlaySfx(kRoseSound);
        if (HintObjSystem *tasks = GetHintObjSystem())
            tasks->SetDone(task);
        SetGameBool(flag, true);
        ShowObject(rose, 0.25f, 0);
        mInventoryPanel->RemoveHeldItem();
    };
    if (item == L"CH1-GOLDEN-ROSE")
        useRose(kGoldTask, kGoldPut, kGoldRose);
    else if (item == L"CH1-SILVER-ROSE")
        useRose(kSilverTask, kSilverPut, kSilverRose);
    else if (item == L"NOTHING")
        HoMsg::ShowRemark(L"BB_CH1_Jewelry_Workshop_Table_JewelerMG_ROSES_MUST_BE_USED_HERE", 0);
    else
        ShowWrongItemBubble();
    // Runs after every use, even a wrong item. Play begins only once both rose flags are set, and
    // setting the cover flag lets Init resume play if the scene is left before the start timer.
    if (!GetGameBool(kGoldPut, false) || !GetGameBool(kSilverPut, false))
        return;
    PlaySfx("CH1-Jewelry-Workshop/open_wood_mg");
    SetMouseLayer(1);
    SetTimer(kCoverTimer, 0.5f);
    SetSceneBool(kCoverOpen, true);
    SetTimer(kStartTimer, 2.5f);
    mApplyObj->Kill();
    mApplyObj = nullptr;
}

// Each rose is attached to the cover at its local position, so it moves away with the cover toward
// (637, -320) at speed 3.
void CH1_Jewelry_Workshop_Table_JewelerMG::OpenCover() {
    BaseGameObj *cover = FindObject(kCover);
    if (!cover)
        return;
    for (const char *name : {kGoldRose, kSilverRose})
        if (BaseGameObj *rose = FindObject(name)) {
            float x = 0, y = 0;
            cover->ScreenToLocal(rose->GetX(), rose->GetY(), x, y);
            rose->AttachTo(cover, false, true, false, true, x, y);
        }
    cover->MoveWithSpeed(3, true, 637, -320);
}

// A negative colour index, as ColourOf can return, does nothing.
void CH1_Jewelry_Workshop_Table_JewelerMG::Bloom(int colour) {
    if (colour < 0)
        return;
    if (ImagePlayer *player = GetImagePlayer(kColours[colour].mPlayer))
        player->Play(0);
    if (EmitterParticleEffect_ext *particles = GetParticles(kColours[colour].mParticles))
        particles->Start();
}

// The cell is 100 x 100 on layer 20, and its 112 x 112 fill is on layer 21 at the same centre.
CH1_Jewelry_Workshop_Table_JewelerMG::Cell::Cell(CH1_Jewelry_Workshop_Table_JewelerMG *scene, int type, int index)
    : Sprite(scene), fill(new Sprite(scene)), index(index), mGame(scene) {
    scene->AddToRender(this, 0);
    const FPoint centre = Board::CentreOf(index);
    Place(20, centre.mX, centre.mY, 100, 100);
    scene->AddToRender(fill, 0);
    fill->Place(21, centre.mX, centre.mY, 112, 112);
    SetType(type, 0);
    SetLit(false);
}

// Cells on a finished line take no presses, faked or real.
void CH1_Jewelry_Workshop_Table_JewelerMG::Cell::MouseDown(BaseGameObj *, float, float, int button, int clicks) {
    if (button == 0 && clicks == 1 && !mGame->mBoard.IsLineDone(index))
        mGame->OnCellPressed(this);
}

// The glow pointers are dropped first, so only flower types keep glows, which CreateFlowerLights
// makes again. Flowers, bowls and empty cells listen to presses. A bowl's fill is shown, after the
// delay, only when its line is done. Empty cells fade their fill out after the delay, and any
// other type fades it in after the delay.
void CH1_Jewelry_Workshop_Table_JewelerMG::Cell::SetType(int type, float delay) {
    light = reflex = nullptr;
    const int colourIndex = Board::ColourOf(type);
    if (colourIndex >= 0)
        fill->SetImage(kColours[colourIndex].mFill, 0);
    if (Board::IsFlower(type)) {
        const Colour &colour = kColours[colourIndex];
        SetSize(colour.mFlowerWidth, colour.mFlowerHeight);
        SetMouseListener(this);
        CreateFlowerLights();
    } else if (Board::IsBowl(type)) {
        const Colour &colour = kColours[colourIndex];
        if (mGame->mBoard.IsLineDone(index))
            fill->FadeToDelayed(delay, 255, 0, kInterpolateLinear);
        else
            ShowFill(false);
        SetSize(colour.mBowlWidth, colour.mBowlHeight);
        Sprite::SetImage(colour.mBowl, 0);
        SetMouseListener(this);
    } else if (type == Board::kEmpty) {
        fill->FadeToDelayed(delay, 0, 0, kInterpolateLinear);
        SetMouseListener(this);
    } else {
        fill->FadeToDelayed(delay, 255, 0, kInterpolateLinear);
    }
}

// Both glows sit on layer 19, additive, at alpha 0 so SetLit can fade them.
void CH1_Jewelry_Workshop_Table_JewelerMG::Cell::CreateFlowerLights() {
    const Colour &colour = kColours[Board::ColourOf(mGame->mBoard.GetType(index))];
    const auto make = [this](const wchar_t *image, float width, float height) {
        auto *sprite = new Sprite(mGame);
        mGame->AddToRender(sprite, 0);
        sprite->Place(19, GetX(), GetY(), width, height);
        sprite->SetImage(image, 0);
        sprite->SetAdditive(true);
        sprite->SetAlpha(0);
        return sprite;
    };
    light = make(colour.mLight, colour.mLightWidth, colour.mLightHeight);
    reflex = make(colour.mReflex, colour.mReflexWidth, colour.mReflexHeight);
}

// Cells without glows only record the flag. reflex is made together with light, so it is set
// whenever light is.
void CH1_Jewelry_Workshop_Table_JewelerMG::Cell::SetLit(bool on) {
    if (light) {
        light->FadeTo(on ? 255 : 0, 0.25f, kInterpolateLinear);
        reflex->FadeTo(on ? 255 : 0, 0.25f, kInterpolateLinear);
    }
    lit = on;
}

void CH1_Jewelry_Workshop_Table_JewelerMG::Cell::ShowFill(bool on) {
    // A back step's fade-out must not hide the cell painted again right after.
    fill->CancelDelayedFades();
    fill->FadeTo(on ? 255 : 0, 0, kInterpolateLinear);
}

}  // namespace Vesk
