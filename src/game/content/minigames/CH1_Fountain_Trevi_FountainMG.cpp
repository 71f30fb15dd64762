/*
 * Runs the Trevi fountain chip puzzle as a thin view over a FountainChipBoard model that holds the
 * real state. CreateObject turns every description object whose id holds a valid position number
 * into a Cell and registers that position with the model. Each Cell gets an optional Chip sprite
 * and two glow sprites. A press goes from Cell::MouseDown to OnCellPressed and then to
 * mBoard.Press. A move runs StartSlide, and the chip's OnMoveEnd ends in OnSlideEnd, which commits
 * the move, saves and refreshes the glows. Timers order the steps: cover lift, then win, then
 * leave, plus the delayed rebuild after a reset.
 */
#include "game/content/minigames/CH1_Fountain_Trevi_FountainMG.h"

#include <set>

#include "core/Interpolate.h"
#include "game/guidance/HintObjSystem.h"
#include "game/guidance/HoMsg.h"
#include "game/inventory/InventoryPanel.h"
#include "game/scenes/ObjectDesc.h"
#include "kit/KitLog.h"
#include "media/SoundEffects.h"
#include "objects/Sprite.h"
#include "objects/TextML.h"

namespace Vesk {

namespace {

// Ids given to SetTimer and dispatched in OnTimer.
enum Timer { kCoverTimer = 0, kWinTimer = 1, kLeaveTimer = 2, kResetTimer = 3 };

// Hint task marked done once the golden angel is placed.
constexpr int kAngelTask = 89;
constexpr float kChipSpeed = 4;  // scene units per tick
// Seconds for every glow fade in this scene.
constexpr float kLightFade = 0.1f;
const char kCover[] = "CH1-Fountain-Trevi-FountainMG_cover_a";
const char kAngel[] = "CH1-Fountain-Trevi-FountainMG_CH1-GOLDEN-ANGEL_a";
const char kLightMap[] = "CH1-Fountain-Trevi-FountainMG_lightmap_lm2";
const char kLight[] = "CH1-Fountain-Trevi-FountainMG_light_lm2";
// Image a chip takes once it has moved or the game is skipped; also the look of type 0.
const char kSpentImage[] = "IMAGE_positions_0_f";
// Shared image of both glows that MakeGlow creates for each cell.
const char kGlowImage[] = "IMAGE_CH1-Fountain-Trevi-FountainMG_lightmap_lm2";

// The look of one chip type: its image and width. All types share kChipHeight.
struct ChipLook {
    int mType;
    const char *mImage;
    float mWidth;
};
// MakeChip and the Chip constructor search this table by type, so a type not listed here gets no
// chip sprite.
constexpr ChipLook kChipLooks[] = {
    {0, kSpentImage, 50}, {2, "IMAGE_positions_2_f", 50}, {3, "IMAGE_positions_3_f", 52}, {4, "IMAGE_positions_4_f", 46}};
constexpr float kChipHeight = 68;

// Makes a 96 x 96 glow on layer 20 at the given point. It starts at alpha 0, so callers only fade
// it.
Sprite *MakeGlow(VeskScene *scene, float x, float y) {
    auto *glow = new Sprite(scene);
    scene->AddToRender(glow, 0);
    glow->Place(20, x, y, 96, 96);
    Sprite::SetImage(glow, kGlowImage, 0);
    glow->SetAlpha(0);
    return glow;
}

}  // namespace

CH1_Fountain_Trevi_FountainMG::CH1_Fountain_Trevi_FountainMG(EngineAppBase *app, const std::string &parentScene)
    : MiniGameSceneBase(app, parentScene, false) {}

// Objects without "positions_" in their id, or with an unreadable number, stay plain description
// objects. Each accepted one becomes a Cell whose mIndex comes from mBoard.AddPosition. StartSlide
// looks cells up as mCells[index], so it relies on this push order matching those indices.
BaseGameObj *CH1_Fountain_Trevi_FountainMG::CreateObject(const std::string &id, const ObjectDesc &desc) {
    if (id.find("positions_") == std::string::npos)
        return MiniGameSceneBase::CreateObject(id, desc);
    // The id is cut to start at "positions_", so for example "x_positions_12_f" is parsed as
    // "positions_12_f". A result of 0 means no valid position.
    const int number = FountainChipBoard::ParsePositionNumber(id.substr(id.find("positions_")));
    if (number == 0) {
        KitLog::write("CH1_Fountain_Trevi_FountainMG: %s names no board position from 1 to 36", id.c_str());
        return MiniGameSceneBase::CreateObject(id, desc);
    }
    auto *cell = new Cell(this, desc, mBoard.AddPosition(number));
    mCells.push_back(cell);
    return cell;
}

// The base scene is set up first, then the saved game state picks the setup.
void CH1_Fountain_Trevi_FountainMG::Init() {
    MiniGameSceneBase::Init();
    PlayAmbience(L"Res/Sounds/ambients/town_ambience.ogg", true);
    GetRulesText()->SetTextId(L"TT_CH1_FOUNTAIN_TREVI_FOUNTAINMG_DESCRIPTION");
    switch (GetGameState()) {
    case kNotStarted:
        // Only a game that has not started waits for the angel. The hot spot calls PlaceAngel when
        // it is used, and the board is already loaded under the cover.
        mApplyObj = new ApplyObj(this, [this] { PlaceAngel(); });
        HideObject(kAngel, 0, 0);
        LoadBoard();
        RefreshMovable();
        break;
    case kPlaying:
        HideCover(0);
        LoadBoard();
        RefreshMovable();
        // A board saved as solved but never won starts the win timer straight away.
        CheckSolved();
        break;
    case kSolved:
        HideCover(0);
        SetMouseLayer(1);
        // A solved puzzle has nothing to play, so the scene leaves at once with the mouse blocked.
        PressBackCatcher();
        break;
    default:
        break;
    }
}

void CH1_Fountain_Trevi_FountainMG::OnTimer(int id) {
    switch (id) {
    // Set by PlaceAngel one second after the angel goes in. The cover fades over 0.5 s and the
    // mouse comes back.
    case kCoverTimer:
        HideCover(0.5f);
        SetMouseLayer(0);
        break;
    // A second timer sends the player back one second after the state is saved as solved.
    case kWinTimer:
        PlaySfx("CH1-Jewelry-Workshop/open_wood_cupboard");
        SetGameState(kSolved);
        SetTimer(kLeaveTimer, 1.0f);
        break;
    case kLeaveTimer:
        PressBackCatcher();
        break;
    // Follows ResetBoard after 0.4 s, when the old chips have faded (0.2 s) and ended their life
    // (0.3 s). The model is reset and the chips are rebuilt fading in over 0.3 s. The mouse
    // returns after the same 0.3 s.
    case kResetTimer:
        mBoard.Reset();
        for (Cell *cell : mCells) {
            // MakeChip only assigns mChip when it makes a chip, so nulling first leaves free cells
            // without a stale pointer.
            cell->mChip = nullptr;
            cell->MakeChip(mBoard.GetCell(cell->mIndex).mType);
            if (cell->mChip) {
                cell->mChip->SetAlpha(0);
                cell->mChip->FadeTo(255, 0.3f, kInterpolateLinear);
            }
            // Cells that StartSlide disabled as destinations take presses again.
            cell->SetMouseEnabled(true);
        }
        SetMouseLayerDelayed(0, 0.3f);
        RefreshMovable();
        SaveBoard();
        break;
    default:
        break;
    }
}

// Only a game in progress can be skipped. Every chip shows the spent image, all glows fade, and
// the normal win timer runs.
void CH1_Fountain_Trevi_FountainMG::SkipGame() {
    if (GetGameState() != kPlaying)
        return;
    MiniGameSceneBase::SkipGame();
    SetMouseLayer(1);
    for (Cell *cell : mCells) {
        if (!cell->mChip)
            continue;
        cell->mChip->SetImage(std::string(kSpentImage));
        cell->mTargetLight->FadeTo(0, 0.2f, kInterpolateLinear);
        cell->mMovableLight->FadeTo(0, 0.2f, kInterpolateLinear);
    }
    SetTimer(kWinTimer, 1.0f);
}

void CH1_Fountain_Trevi_FountainMG::ResetGame() { ResetBoard(); }

// With no inventory panel the held item counts as "NOTHING", which only shows a remark.
void CH1_Fountain_Trevi_FountainMG::PlaceAngel() {
    const std::wstring item = mInventoryPanel ? mInventoryPanel->GetHeldItem() : L"NOTHING";
    if (item == L"NOTHING") {
        HoMsg::ShowRemark(L"BB_CH1_FOUNTAIN_TREVI_GOLDEN_ANGELMUST_BE_USED_HERE", 0);
        return;
    }
    if (item != L"CH1-GOLDEN-ANGEL") {
        ShowWrongItemBubble();
        return;
    }
    PlaySfx("CH1-Fountain-Trevi/insert_angel");
    if (HintObjSystem *tasks = GetHintObjSystem())
        tasks->SetDone(kAngelTask);
    // Getting here means the item came from the panel, so mInventoryPanel is not null.
    mInventoryPanel->RemoveHeldItem();
    SetMouseLayer(1);
    ShowObject(kAngel, 0, 0);
    SetGameState(kPlaying);
    SetTimer(kCoverTimer, 1.0f);
    // The hot spot is removed and nulled, so the angel can only be placed once.
    mApplyObj->Kill();
    mApplyObj = nullptr;
}

// The model decides what a press means, and each result only repaints the glows. kSelected lights
// the reachable targets at once and hides the movable glows. kCancelled clears them. kMoved
// animates the move.
void CH1_Fountain_Trevi_FountainMG::OnCellPressed(Cell *pressed) {
    switch (mBoard.Press(pressed->mIndex)) {
    case FountainChipBoard::Click::kSelected:
        for (Cell *cell : mCells) {
            if (mBoard.GetCell(cell->mIndex).mReachable)
                cell->mTargetLight->SetAlpha(255);
            cell->mMovableLight->FadeTo(0, kLightFade, kInterpolateLinear);
        }
        if (mBoard.GetCell(pressed->mIndex).mSelected)
            pressed->SetGlow(true);
        break;
    case FountainChipBoard::Click::kCancelled:
        for (Cell *cell : mCells) {
            cell->SetGlow(false);
            cell->mTargetLight->FadeTo(0, kLightFade, kInterpolateLinear);
        }
        break;
    case FountainChipBoard::Click::kMoved:
        StartSlide();
        break;
    case FountainChipBoard::Click::kIgnored:
        break;
    }
}

// Shows the model's last move. The mouse is blocked and the destination cell disabled. The chip
// pointer is handed to the destination before the animation, and the chip is detached so it can
// travel. There is one MoveWithSpeed and one sound per path cell. The mouse returns after path
// size + 1 seconds, for example 4 s for a 3-step path.
void CH1_Fountain_Trevi_FountainMG::StartSlide() {
    const FountainChipBoard::Move &move = mBoard.GetLastMove();
    Cell *from = mCells[move.mFrom], *to = mCells[move.mTo];
    SetMouseLayer(1);
    to->SetMouseEnabled(false);
    Chip *chip = from->mChip;
    // from->mChip is not cleared, so after a slide two cells can point at the same chip.
    // ResetBoard collects the chips in a set for this reason.
    to->mChip = chip;
    for (Cell *cell : mCells) {
        cell->mTargetLight->FadeTo(0, kLightFade, kInterpolateLinear);
        cell->mMovableLight->FadeTo(0, kLightFade, kInterpolateLinear);
    }
    to->SetGlow(false);
    if (chip) {
        chip->Detach();
        for (int step : move.mPath) {
            PlaySfx("CH1-Fountain-Trevi/mg_one_division");
            chip->MoveWithSpeed(kChipSpeed, false, mCells[step]->GetX(), mCells[step]->GetY());
        }
    }
    SetMouseLayerDelayed(0, float(move.mPath.size() + 1));
}

// Reached through Chip::OnMoveEnd. A board with no move left that is not solved shows a message
// and resets. A solved board has already started the win timer in CheckSolved.
void CH1_Fountain_Trevi_FountainMG::OnSlideEnd(Chip *chip) {
    if (IsActive())
        SetMouseLayer(0);
    if (!mBoard.AnyMovePossible() && !CheckSolved()) {
        HoMsg::ShowMessage(L"CH1_FOUNTAIN_TREVI_FOUNTAINMG_AUTO_RESET", 0);
        ResetBoard();
    }
    chip->SetImage(std::string(kSpentImage));
    for (Cell *cell : mCells) {
        cell->SetGlow(false);
        cell->mTargetLight->SetAlpha(0);
        cell->mMovableLight->FadeTo(0, kLightFade, kInterpolateLinear);
    }
    // The model commits the slide only now, after the chip has arrived, and the result is saved
    // right after.
    mBoard.FinishSlide();
    SaveBoard();
    if (mBoard.IsSolved())
        SetMouseLayer(1);
    RefreshMovable();
}

// Rebuilds every cell from the saved model. Inactive positions take no presses, and each chip is
// remade for the saved type.
void CH1_Fountain_Trevi_FountainMG::LoadBoard() {
    mBoard.Load();
    for (Cell *cell : mCells) {
        const FountainChipBoard::Cell &state = mBoard.GetCell(cell->mIndex);
        cell->SetMouseEnabled(state.mActive);
        cell->mChip = nullptr;
        cell->MakeChip(state.mType);
    }
}

// Spent and free cells are skipped. For each other cell the search state is cleared first, so one
// cell's search does not carry into the next. It is cleared again at the end, and the target glows
// are faded out.
void CH1_Fountain_Trevi_FountainMG::RefreshMovable() {
    for (Cell *cell : mCells) {
        const int type = mBoard.GetCell(cell->mIndex).mType;
        if (type == FountainChipBoard::kSpent || type == FountainChipBoard::kFree)
            continue;
        mBoard.ClearSearch();
        if (mBoard.FindTargets(cell->mIndex))
            cell->mMovableLight->FadeTo(255, kLightFade, kInterpolateLinear);
    }
    mBoard.ClearSearch();
    for (Cell *cell : mCells)
        cell->mTargetLight->FadeTo(0, kLightFade, kInterpolateLinear);
}

bool CH1_Fountain_Trevi_FountainMG::CheckSolved() {
    if (!mBoard.IsSolved())
        return false;
    SetTimer(kWinTimer, 1.0f);
    return true;
}

// A solved puzzle is never reset. The old chips are collected in a set so that a chip shared by
// two cells is faded and ended only once. The kResetTimer then rebuilds the board.
void CH1_Fountain_Trevi_FountainMG::ResetBoard() {
    if (GetGameState() == kSolved)
        return;
    SetMouseLayer(1);
    std::set<Chip *> chips;
    for (Cell *cell : mCells) {
        cell->SetGlow(false);
        if (cell->mChip)
            chips.insert(cell->mChip);
        // Cleared now rather than when the new chips come: the old ones die before that.
        cell->mChip = nullptr;
    }
    for (Chip *chip : chips) {
        chip->FadeTo(0, 0.2f, kInterpolateLinear);
        chip->SetLifeEnd(chip->GetTime() + 0.3f);
    }
    // Drops any selection in the model before the delayed rebuild.
    mBoard.Cancel();
    SetTimer(kResetTimer, 0.4f);
}

void CH1_Fountain_Trevi_FountainMG::HideCover(float fadeTime) {
    for (const char *name : {kCover, kAngel, kLightMap, kLight})
        HideObject(name, fadeTime, 0);
}

// Placed and imaged from its description, listening to its own presses, with both glows centred on
// it.
CH1_Fountain_Trevi_FountainMG::Cell::Cell(CH1_Fountain_Trevi_FountainMG *scene, const ObjectDesc &desc, int index)
    : AnimSprite(scene), mIndex(index), mGame(scene) {
    scene->AddToRender(this, 0);
    Place(desc.mLayer, desc.mX, desc.mY, desc.mWidth, desc.mHeight);
    SetImage(desc.mResource);
    SetMouseListener(this);
    mTargetLight = MakeGlow(scene, desc.mX, desc.mY);
    mMovableLight = MakeGlow(scene, desc.mX, desc.mY);
}

// Only a single left click counts.
void CH1_Fountain_Trevi_FountainMG::Cell::MouseDown(BaseGameObj *, float, float, int button, int clicks) {
    if (button == 0 && clicks == 1)
        mGame->OnCellPressed(this);
}

// The chip is attached to the cell, so it follows the cell until StartSlide detaches it.
void CH1_Fountain_Trevi_FountainMG::Cell::MakeChip(int type) {
    for (const ChipLook &look : kChipLooks) {
        if (look.mType != type)
            continue;
        mChip = new Chip(mGame, type, GetX(), GetY());
        mChip->AttachTo(this, false, true, false, false, 0, 0);
    }
}

// Placed on layer 15 with the width and image of its type's look. An unknown type gets neither.
CH1_Fountain_Trevi_FountainMG::Chip::Chip(CH1_Fountain_Trevi_FountainMG *scene, int type, float x, float y)
    : AnimSprite(scene), mGame(scene) {
    scene->AddToRender(this, 0);
    for (const ChipLook &look : kChipLooks)
        if (look.mType == type) {
            Place(15, x, y, look.mWidth, kChipHeight);
            SetImage(std::string(look.mImage));
        }
}

// Every finished chip movement is handed to the scene's OnSlideEnd.
void CH1_Fountain_Trevi_FountainMG::Chip::OnMoveEnd() { mGame->OnSlideEnd(this); }

}  // namespace Vesk
