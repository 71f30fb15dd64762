// The treasury box's board, its cells and its pictures.
#include "core/Interpolate.h"
#include "core/Strings.h"
#include "core/VectorMath.h"
#include "game/content/minigames/CE_DresdenTreasury_boxMG.h"
#include "game/guidance/HoMsg.h"
#include "kit/KitLog.h"
#include "kit/KitRand.h"
#include "media/SoundEffects.h"
#include "player/Users.h"

namespace Vesk {

namespace {

using Model = TreasuryBoxBoard;

// The board's own timer ids, set through the board's SetTimer(seconds, id) and handled by
// Board::OnTimer. They share numbers with the scene's ids, so an id only means something together
// with the object it was set on.
enum BoardTimer {
    kPulseTimer = 0,
    kImageTimer = 1,
    kDropTimer = 2,
    kFinishTimer = 3,
    kHomeTimer = 4,
    kDeadEndTimer = 5,
    kRowTimer = 6,
};
// Timer ids for the scene, not the board. The scene's SetTimer takes the id first and the seconds
// second, which is the reverse of the board's SetTimer.
constexpr int kLeaveTimer = 0, kPanelTimer = 2;  // the scene's
// On a win while GetCurrentSlot() equals this slot, the scene only leaves after a second, with no
// panel and no solved state.
constexpr int kReplaySlot = 3;
constexpr int kPictureLayer = 10;
// Points off screen, left, right and above, where the two tiles of a removed pair fly apart.
constexpr float kFlyOutLeft = -200, kFlyOutRight = 1500, kFlyOutY = -200;
constexpr float kTumblerX = 1059, kTumblerOffY = 357, kTumblerOnY = 485;
constexpr float kCounterX = 1052;
// Lever counter heights indexed by GetLeverUses(), from 0 to kLeverUses, hence kLeverUses + 1
// entries; for example, 2 uses place the counter at y 130.
constexpr float kCounterY[Model::kLeverUses + 1] = {403, 270, 130, -10};

const char kSelectSound[] = "CE-DresdenTreasury/metal_button_game";
const char kPairSound[] = "CE-DresdenTreasury/mg_metal_second_correct_button";
const char kLeverSound[] = "CE-DresdenTreasury/mg_metal_lever_turn_off";
const char kTumbler[] = "CE-DresdenTreasury-boxMG_tumbler_f";
const char kCounter[] = "CE-DresdenTreasury-boxMG_Counter_f";

}  // namespace

// The cells are made row by row, each centred on its own cell, and all of them render in layer 0
// with the pictures.
CE_DresdenTreasury_boxMG::Board::Board(CE_DresdenTreasury_boxMG *scene) : BaseGameObj(scene), mGame(scene) {
    scene->AddToRender(this, 0);
    for (int row = 0; row < Model::kSize; ++row)
        for (int column = 0; column < Model::kSize; ++column) {
            const FPoint at = GetCellCenter(float(column), float(row));
            mCells[row][column] = new Cell(scene, at.mX, at.mY, float(column), float(row));
        }
}

// RemovePair queues pulse, image, drop, pulse, image and finish, so the falling tiles shrink, swap
// picture, slide down, grow back, swap back, and then the pair is settled.
void CE_DresdenTreasury_boxMG::Board::OnTimer(int id) {
    switch (id) {
    case kPulseTimer:
        PulseAffected(0.25f);
        break;
    case kImageTimer:
        ToggleAffectedImages();
        break;
    case kDropTimer:
        DropAffected(0.25f);
        break;
    case kFinishTimer:
        FinishPair();
        break;
    case kHomeTimer:
        RestoreHome();
        break;
    case kDeadEndTimer:
        Reset();
        Save();
        break;
    case kRowTimer:
        DropNextRow();
        break;
    default:
        break;
    }
}

// A symbol counts as made once a picture carries its first tile id, so a second description is
// only logged. Each picture's tile is its position in mPictures before the push, so creation order
// must match the tile order that AddSymbol gives the model.
CE_DresdenTreasury_boxMG::Picture *CE_DresdenTreasury_boxMG::Board::MakePictures(int symbol,
                                                                                   const ObjectDesc &desc) {
    const Model::Symbol &made = Model::GetSymbols()[symbol];
    for (Picture *picture : mPictures)
        if (picture->GetId() == made.mFirstId) {
            KitLog::write("CE_DresdenTreasury_boxMG: a second object \"%s\" of the symbol %s is left as it is",
                          desc.mId.c_str(), made.mToken);
            return nullptr;
        }
    mModel.AddSymbol(symbol);
    Picture *last = nullptr;
    for (int k = 0; k < Model::kTilesPerSymbol; ++k) {
        const int tile = int(mPictures.size());
        const Model::Tile &model = mModel.GetTile(tile);
        last = new Picture(mGame, desc, model.mKind, model.mId, float(model.mColumn), float(model.mRow), tile);
        mPictures.push_back(last);
    }
    return last;
}

// The old first pick is read before PickTile changes the selection, so that its glow can still be
// switched off.
void CE_DresdenTreasury_boxMG::Board::OnPictureClicked(Picture *picture) {
    const int first = mModel.GetFirst();
    switch (mModel.PickTile(picture->GetTile())) {
    case Model::Pick::kFirst:
        PlaySfx(kSelectSound);
        break;
    case Model::Pick::kOtherSymbol:
        PlaySfx(kSelectSound);
        GlowOff(first);
        GlowOff(picture->GetTile());
        break;
    case Model::Pick::kSameTile:
    case Model::Pick::kDropped:
        GlowOff(first);
        GlowOff(picture->GetTile());
        break;
    case Model::Pick::kPair:
        PlaySfx(kPairSound);
        RemovePair();
        break;
    case Model::Pick::kIgnored:
        break;
    }
}

// The glow goes off before the model forgets the picks, because afterwards GetFirst and GetSecond
// no longer name them. GetPicture returns null for an index outside the list, so an empty pick
// does nothing.
void CE_DresdenTreasury_boxMG::Board::ClearSelection() {
    GlowOff(mModel.GetFirst());
    GlowOff(mModel.GetSecond());
    mModel.ClearSelection();
}

// The tile lying further right flies right and spins +1280, and the other flies left and spins
// -1280. Input stays blocked until 1.6 s, just after the finish timer at 1.5 s.
void CE_DresdenTreasury_boxMG::Board::RemovePair() {
    Picture *first = GetPicture(mModel.GetFirst());
    Picture *second = GetPicture(mModel.GetSecond());
    if (!first || !second)
        return;
    const bool firstRight = second->GetX() < first->GetX();
    first->SetFlyTarget(firstRight ? kFlyOutRight : kFlyOutLeft, kFlyOutY);
    second->SetFlyTarget(firstRight ? kFlyOutLeft : kFlyOutRight, kFlyOutY);
    for (Picture *picture : {first, second}) {
        // The lift starts negative, from -100 down to -399 for a non-negative random value.
        // UpdateFlights adds lift/300 to y and raises lift by 15 each frame, so the tile first
        // rises and then falls: a lift of -250 turns downward after 17 frames.
        picture->SetFlyLift(-100 - KitRand::next() % 300);
        picture->SetFlying(true);
        picture->SetLayer(1);
        const bool right = picture == (firstRight ? first : second);
        picture->RotateTo(right ? 1280.0f : -1280.0f, 2.0f, kInterpolateLinear);
    }
    mGame->SetMouseLayer(1);
    mGame->SetMouseLayerDelayed(0, 1.6f);
    SetTimer(0.25f, kPulseTimer);
    SetTimer(0.5f, kImageTimer);
    SetTimer(0.75f, kDropTimer);
    SetTimer(1.0f, kPulseTimer);
    SetTimer(1.25f, kImageTimer);
    SetTimer(1.5f, kFinishTimer);
}

// The size acts as the toggle. A tile at exactly full cell size shrinks to 90%, and any other
// size, even one mid-resize, goes back to full, so the two pulse timers shrink and then restore.
void CE_DresdenTreasury_boxMG::Board::PulseAffected(float seconds) {
    for (int tile : mModel.GetFalling()) {
        Picture *picture = GetPicture(tile);
        if (!picture || !picture->IsActive())
            continue;
        const bool full = picture->GetWidth() == Model::kCellWidth && picture->GetHeight() == Model::kCellHeight;
        const float scale = full ? 0.9f : 1.0f;
        picture->ResizeTo(seconds, kInterpolateLinear, scale * Model::kCellWidth, scale * Model::kCellHeight);
    }
}

void CE_DresdenTreasury_boxMG::Board::ToggleAffectedImages() {
    for (int tile : mModel.GetFalling())
        if (Picture *picture = GetPicture(tile); picture && picture->IsActive())
            picture->ToggleImage();
}

// The model gives each falling tile its new row, and the column stays the tile's own, so tiles
// only slide down.
void CE_DresdenTreasury_boxMG::Board::DropAffected(float seconds) {
    for (const Model::Fall &fall : mModel.DropFalling())
        if (Picture *picture = GetPicture(fall.mTile)) {
            const FPoint to = GetCellCenter(float(mModel.GetTile(fall.mTile).mColumn), float(fall.mRow));
            picture->MoveTo(kInterpolateLinear, seconds, to.mX, to.mY);
        }
}

// FadeToDelayed makes each tile of the pair vanish after a one second delay; Reset cancels this
// pending fade. When the model's FinishPair answers true, the lever goes back off and the counter
// moves.
void CE_DresdenTreasury_boxMG::Board::FinishPair() {
    for (int tile : {mModel.GetFirst(), mModel.GetSecond()})
        if (Picture *picture = GetPicture(tile)) {
            picture->SetActive(false);
            picture->FadeToDelayed(1.0f, 0, 0, kInterpolateLinear);
        }
    if (mModel.FinishPair()) {
        ShowLever(Model::Lever::kOff, 0.5f);
        UpdateCounter(0.5f);
    }
    Save();
    CheckEnd();
}

// On a dead end, input stays blocked until the reset two seconds later, and Reset itself unblocks
// it after 1.1 s.
void CE_DresdenTreasury_boxMG::Board::CheckEnd() {
    switch (mModel.CheckEnd()) {
    case Model::End::kDeadEnd:
        mGame->SetMouseLayer(1);
        SetTimer(2.0f, kDeadEndTimer);
        break;
    case Model::End::kWin:
        if (GetCurrentSlot() == kReplaySlot) {
            mGame->SetTimer(kLeaveTimer, 1.0f);
            break;
        }
        mGame->SetMouseLayer(1);
        mGame->SetTimer(kPanelTimer, 2.0f);
        mGame->SetGameState(kSolvedOpen);
        break;
    case Model::End::kNone:
        break;
    }
}

// Tiles already removed are hidden at once and take no clicks. The end test is skipped on a solved
// puzzle so that the win steps do not run again.
void CE_DresdenTreasury_boxMG::Board::Load() {
    mModel.Load();
    for (Picture *picture : mPictures) {
        const Model::Tile &tile = mModel.GetTile(picture->GetTile());
        const FPoint at = GetCellCenter(float(tile.mColumn), float(tile.mRow));
        picture->SetPos(at.mX, at.mY);
        if (!tile.mActive) {
            picture->FadeTo(0, 0, kInterpolateLinear);
            picture->SetActive(false);
        }
    }
    UpdateCounter(0);
    if (mGame->GetGameState() != kSolved)
        CheckEnd();
}

void CE_DresdenTreasury_boxMG::Board::Reset() {
    mGame->SetMouseLayer(1);
    mGame->SetMouseLayerDelayed(0, 1.1f);
    for (Picture *picture : mPictures) {
        // The fade-out still due for a pair that has just left would hide it again once it is back.
        picture->CancelDelayedFades();
        picture->FadeTo(0, 0.5f, kInterpolateLinear);
        picture->SetActive(true);
        picture->FadeToDelayed(0.5f, 255, 0.5f, kInterpolateLinear);
        picture->SetFlyLift(0);
        picture->SetFlyTarget(0, 0);
        picture->SetFlying(false);
        // Also ends the spin of a pair still turning.
        picture->RotateTo(0, 0, kInterpolateLinear);
        picture->SetGlow(false);
        picture->SetLayer(kPictureLayer);
    }
    const bool leverOn = mModel.IsLeverOn();
    mModel.Reset();
    if (leverOn)
        ShowLever(Model::Lever::kOff, 0.5f);
    UpdateCounter(0.5f);
    Save();
    SetTimer(0.5f, kHomeTimer);
}

void CE_DresdenTreasury_boxMG::Board::RestoreHome() {
    for (Picture *picture : mPictures) {
        const Model::Tile &tile = mModel.GetTile(picture->GetTile());
        const FPoint home = GetCellCenter(float(tile.mHomeColumn), float(tile.mHomeRow));
        picture->SetSize(Model::kCellWidth, Model::kCellHeight);
        picture->SetGlow(false);
        picture->SetPos(home.mX, home.mY);
    }
}

// The pictures are clipped to a fixed rectangle so they disappear as they drop out.
void CE_DresdenTreasury_boxMG::Board::SkipSolve() {
    mGame->SetMouseLayer(1);
    mModel.FallAll();
    for (Picture *picture : mPictures)
        picture->SetClipRect(586, 301, 804, 589);
    mRowDrop = 0;
    // One row timer per row: rows with active tiles fire at 1.0 + 0.25·row and empty rows at 1.0.
    // DropNextRow drops rows in index order per firing, so if rows 0 and 2 are empty and row 1 is
    // not, rows 0 and 1 drop at 1.0 s and row 2 at 1.25 s.
    for (int row = 0; row < Model::kSize; ++row)
        SetTimer(mModel.CountActiveInRow(row) > 0 ? 1.0f + 0.25f * float(row) : 1.0f, kRowTimer);
    SetTimer(0.25f, kPulseTimer);
    SetTimer(0.5f, kImageTimer);
    mGame->SetTimer(kPanelTimer, 4.0f);
    mGame->SetGameState(kSolvedOpen);
}

// Each call drops the next row index in order, using the rows that FallAll left in the model, and
// lifts those tiles one layer above the rest.
void CE_DresdenTreasury_boxMG::Board::DropNextRow() {
    for (Picture *picture : mPictures)
        if (mModel.GetTile(picture->GetTile()).mRow == mRowDrop) {
            picture->SetLayer(picture->GetLayer() + 1);
            picture->MoveTo(kInterpolateLogistic, 2.0f, picture->GetX(), picture->GetY() + 1000);
        }
    ++mRowDrop;
}

void CE_DresdenTreasury_boxMG::Board::ToggleLever(float seconds) { ShowLever(mModel.ToggleLever(), seconds); }

// A use count outside the counter table leaves the counter where it is.
void CE_DresdenTreasury_boxMG::Board::UpdateCounter(float seconds) {
    const int uses = mModel.GetLeverUses();
    if (uses < 0 || uses > Model::kLeverUses)
        return;
    if (BaseGameObj *counter = mGame->FindObject(kCounter))
        counter->MoveTo(kInterpolateLinear, seconds, kCounterX, kCounterY[uses]);
}

void CE_DresdenTreasury_boxMG::Board::HideAllPictures() {
    for (Picture *picture : mPictures)
        picture->FadeTo(0, 0, kInterpolateLinear);
}

// The flight is not scaled by time: each frame moves the picture 3 units toward its target plus
// the lift's share. A flight never stops by itself; only Reset clears it.
void CE_DresdenTreasury_boxMG::Board::UpdateFlights() {
    for (Picture *picture : mPictures) {
        if (!picture->IsFlying())
            continue;
        const FPoint step = picture->GetFlyStep();
        picture->SetPos(picture->GetX() + step.mX, picture->GetY() + step.mY + float(picture->GetFlyLift()) / 300);
        picture->SetFlyLift(picture->GetFlyLift() + 15);
    }
}

// Removed tiles stay unclickable even when the mouse is switched on.
void CE_DresdenTreasury_boxMG::Board::SetPicturesMouse(bool on) {
    for (Picture *picture : mPictures)
        picture->SetMouseEnabled(on && picture->IsActive());
}

CE_DresdenTreasury_boxMG::Picture *CE_DresdenTreasury_boxMG::Board::GetPicture(int tile) const {
    return tile >= 0 && tile < int(mPictures.size()) ? mPictures[tile] : nullptr;
}

void CE_DresdenTreasury_boxMG::Board::GlowOff(int tile) {
    if (Picture *picture = GetPicture(tile))
        picture->SetGlow(false);
}

// Input is blocked for as long as the tumbler moves; a used-up lever shows only the message and
// moves nothing.
void CE_DresdenTreasury_boxMG::Board::ShowLever(TreasuryBoxBoard::Lever lever, float seconds) {
    if (lever == Model::Lever::kAllUsed) {
        HoMsg::ShowMessage(L"BB_CE-DresdenTreasury-boxMG_ALL_CHEATS_USED", 0);
        return;
    }
    mGame->SetMouseLayer(1);
    mGame->SetMouseLayerDelayed(0, seconds);
    const float y = lever == Model::Lever::kOn ? kTumblerOnY : kTumblerOffY;
    if (BaseGameObj *tumbler = mGame->FindObject(kTumbler))
        tumbler->MoveTo(kInterpolateLinear, seconds, kTumblerX, y);
    PlaySfx(kLeverSound);
}

CE_DresdenTreasury_boxMG::Cell::Cell(CE_DresdenTreasury_boxMG *scene, float x, float y, float column, float row)
    : Sprite(scene), mColumn(column), mRow(row) {
    Place(kPictureLayer, x, y, Model::kCellWidth, Model::kCellHeight);
    scene->AddToRender(this, 0);
}

CE_DresdenTreasury_boxMG::Picture::Picture(CE_DresdenTreasury_boxMG *scene, const ObjectDesc &desc, int kind, int id,
                                           float column, float row, int tile)
    : Sprite(scene), mGame(scene), mImageA(WidenString(desc.mResource)), mKind(kind), mId(id), mTile(tile) {
    // The other picture's id ends in "NA_f" where the first's ends in "A_f".
    mImageB = mImageA.size() >= 3 ? mImageA.substr(0, mImageA.size() - 3) + L"NA_f" : mImageA;
    // All pictures of one symbol share the description's image, and each starts on its model cell.
    const FPoint at = Board::GetCellCenter(column, row);
    Place(kPictureLayer, at.mX, at.mY, Model::kCellWidth, Model::kCellHeight);
    SetImage(mImageA, 0);
    SetMouseListener(this);
    scene->AddToRender(this, 0);
}

void CE_DresdenTreasury_boxMG::Picture::ToggleImage() {
    mImageShown = mImageShown == 0 ? 1 : 0;
    SetImage(mImageShown == 1 ? mImageB : mImageA, 0);
}

void CE_DresdenTreasury_boxMG::Picture::SetActive(bool active) {
    mActive = active;
    SetMouseEnabled(active);
}

void CE_DresdenTreasury_boxMG::Picture::SetFlyTarget(float x, float y) {
    mFlyX = x;
    mFlyY = y;
}

// The step is always 3 units long, whatever the distance to the target.
FPoint CE_DresdenTreasury_boxMG::Picture::GetFlyStep() const {
    Vector2 unit;
    Normalize2D(Vector2{mFlyX - GetX(), mFlyY - GetY()}, unit);
    return FPoint(3 * unit.x, 3 * unit.y);
}

void CE_DresdenTreasury_boxMG::Picture::MouseDown(BaseGameObj *, float, float, int, int) {
    mGame->GetBoard()->OnPictureClicked(this);
}

void CE_DresdenTreasury_boxMG::Picture::MouseEnter(BaseGameObj *) { SetGlow(true); }

void CE_DresdenTreasury_boxMG::Picture::MouseMove(BaseGameObj *, float, float) { SetGlow(true); }

// A picked tile keeps its glow after the pointer leaves, so the first pick stays marked.
void CE_DresdenTreasury_boxMG::Picture::MouseLeave(BaseGameObj *) {
    if (!mGame->GetBoard()->GetModel().IsSelected(mTile))
        SetGlow(false);
}

}  // namespace Vesk
