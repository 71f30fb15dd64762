/*
 * Runs the hatch puzzle: the scene waits for the emblem on a hot spot, slides the lid away and
 * passes arrow presses to the board. Board keeps the HatchRuneBoard model beside a map of drawn
 * cubes keyed by model id. A turn attaches the frame and the cubes to the board as a pivot and
 * turns the model at once; a timer later snaps each cube onto its model cell. The board then
 * alternates timed falls and group removals until a step changes nothing, and calls
 * OnBoardSettled, which saves the cells and schedules the win test.
 */
#include "game/content/minigames/CE_PavilionCellar_HatchMG.h"

#include "core/Interpolate.h"
#include "core/Strings.h"
#include "game/guidance/AttachInPlace.h"
#include "game/inventory/InventoryPanel.h"
#include "kit/KitLog.h"
#include "media/SoundEffects.h"
#include "objects/Sprite.h"
#include "objects/TextML.h"
#include "player/GameState.h"
#include "player/Users.h"

namespace Vesk {

namespace {

using Model = HatchRuneBoard;

// Each enum names timer ids for its own object (scene, board, cube), so equal values do not clash.
enum Timer { kLeaveTimer = 0, kCoverTimer = 1, kWinTestTimer = 2 };
enum BoardTimer { kSnapTimer = 0, kFallenTimer = 1 };
enum CubeTimer { kGoneTimer = 0 };
enum Task { kEmblemTask = 488, kWinTask = 489 };

const wchar_t kEmblem[] = L"CE-DRESDEN-EMBLEM";
const char kCover[] = "CE-PavilionCellar-HatchMG_cover_f";
const char kCoatOfArms[] = "CE-PavilionCellar-HatchMG_coat-of-armsDresden_f";
const char kHatch[] = "CE-PavilionCellar-HatchMG_luk_f";
const char *const kDecor[] = {"CE-PavilionCellar-HatchMG_cube_f", "CE-PavilionCellar-HatchMG_cube-shadow_f",
                              "CE-PavilionCellar-HatchMG_ramka_f"};

struct CubeLook {
    const wchar_t *mImage, *mShadow;
    int mLayer, mShadowLayer;
};
// By kind, from 1.
const CubeLook kLooks[Model::kKinds] = {
    {L"IMAGE_CE-PavilionCellar-HatchMG_greencube_f", L"IMAGE_CE-PavilionCellar-HatchMG_greencube_s", 19, 20},
    {L"IMAGE_CE-PavilionCellar-HatchMG_yellowcube_f", L"IMAGE_CE-PavilionCellar-HatchMG_yellowcube_s", 21, 22},
    {L"IMAGE_CE-PavilionCellar-HatchMG_redcube_f", L"IMAGE_CE-PavilionCellar-HatchMG_redcube_s", 15, 16},
    {L"IMAGE_CE-PavilionCellar-HatchMG_bluecube_f", L"IMAGE_CE-PavilionCellar-HatchMG_bluecube_s", 23, 24},
    {L"IMAGE_CE-PavilionCellar-HatchMG_suncube_f", L"IMAGE_CE-PavilionCellar-HatchMG_suncube_s", 17, 18},
};
// The arrows by button id: normal and pressed sprites.
const char *const kArrows[4][2] = {
    {"CE-PavilionCellar-HatchMG_arrow3_f", "CE-PavilionCellar-HatchMG_arrow3little_f"},
    {"CE-PavilionCellar-HatchMG_arrow1_f", "CE-PavilionCellar-HatchMG_arrow1little_f"},
    {"CE-PavilionCellar-HatchMG_arrow2_f", "CE-PavilionCellar-HatchMG_arrow2little_f"},
    {"CE-PavilionCellar-HatchMG_arrow4_f", "CE-PavilionCellar-HatchMG_arrow4little_f"},
};

constexpr float kCubeSize = 92, kShadowSize = 96;
constexpr float kTurnSeconds = 0.5f, kFallSeconds = 0.5f, kVanishSeconds = 0.5f;
constexpr float kSnapDelay = 0.1f, kAfterVanishDelay = 0.3f, kWinTestDelay = 0.1f;
constexpr int kBoardLayer = 11, kButtonLayer = 27;
constexpr int kReplaySlot = 3;

// The scene-integer key of one cell: row 1, column 3 gives "obj_1_3".
std::wstring CellKey(int row, int column) { return WidenString(FormatString("obj_%d_%d", row, column)); }

}  // namespace

CE_PavilionCellar_HatchMG::CE_PavilionCellar_HatchMG(EngineAppBase *app, const std::string &parentScene)
    : MiniGameSceneBase(app, parentScene, false) {
    for (int id = 0; id < 4; ++id)
        mButtons[id] = new Button(this, id);
}

void CE_PavilionCellar_HatchMG::Init() {
    // The base Init has to run first, because the state switch below reads the game state and
    // finds objects of the description.
    MiniGameSceneBase::Init();
    PlayAmbience(L"Res/Sounds/ambients/interior_ambience.ogg", true);
    GetRulesText()->SetTextId(L"CE_PavilionCellar_HatchMG_INFO");
    for (int id = 0; id < 4; ++id)
        mButtons[id]->Bind(kArrows[id][0], kArrows[id][1]);
    mBoard = new Board(this);
    switch (GetGameState()) {
    case kNotStarted:
        HideObject(kCoatOfArms, 0, 0);
        mApplyObj = new ApplyObj(this, [this] { UseHeldItem(); });
        // Stores the start layout, so a later entry in kPlaying loads a whole board.
        mBoard->Save();
        break;
    case kPlaying:
        // The replay starts from the start layout on every entry.
        if (GetCurrentSlot() == kReplaySlot)
            mBoard->Save();
        // Zero seconds puts the lid away at once, and input comes back at once.
        OpenCover(0);
        mBoard->Load();
        break;
    case kSolved:
        // Input is blocked, and the scene leaves 0.2 s later.
        SetMouseLayer(1);
        SetTimer(kLeaveTimer, 0.2f);
        break;
    default:
        break;
    }
}

void CE_PavilionCellar_HatchMG::OnTimer(int id) {
    if (id == kLeaveTimer) {
        PressBackCatcher();
    } else if (id == kCoverTimer) {
        OpenCover(1.0f);
    } else if (id == kWinTestTimer) {
        // Input was blocked since the arrow press: a box with cubes left gets input back, and an
        // empty one wins.
        if (mBoard->IsEmpty())
            Win(1.0f);
        else
            SetMouseLayer(0);
    }
}

void CE_PavilionCellar_HatchMG::SkipGame() {
    if (GetGameState() != kPlaying)
        return;
    // The base skip sets the solved state, so Win does not set it again.
    MiniGameSceneBase::SkipGame();
    SetMouseLayer(1);
    Win(1.0f);
}

void CE_PavilionCellar_HatchMG::ResetGame() {
    if (GetGameState() != kPlaying)
        return;
    SetMouseLayer(1);
    // Input is blocked for half a second while the board is rebuilt.
    SetMouseLayerDelayed(0, 0.5f);
    // A win test still pending would otherwise act on the new start layout.
    KillTimer(kWinTestTimer);
    mBoard->Reset(true);
    mBoard->Save();
}

void CE_PavilionCellar_HatchMG::RotateBoard(int id) {
    SetMouseLayer(1);
    mBoard->StartRotation(mButtons[id]->GetTurn(), kTurnSeconds);
}

void CE_PavilionCellar_HatchMG::OpenCover(float seconds) {
    BaseGameObj *cover = FindObject(kCover);
    // The coat of arms is attached to the lid, so the emblem leaves with it.
    if (BaseGameObj *coat = FindObject(kCoatOfArms); coat && cover)
        AttachInPlace(coat, cover, false, true, true, false);
    if (cover)
        cover->MoveTo(kInterpolateLinear, seconds, 644, -369);
    SetMouseLayer(1);
    // Input comes back when the slide ends; with zero seconds it comes back at once.
    SetMouseLayerDelayed(0, seconds);
}

void CE_PavilionCellar_HatchMG::Win(float seconds) {
    SetTaskDone(kWinTask);
    // A skip has set it already.
    if (GetGameState() != kSolved)
        SetGameState(kSolved);
    // The box, its frame and the cubes join the board, so that moving the hatch below carries all
    // of them.
    mBoard->AttachAll();
    if (BaseGameObj *hatch = FindObject(kHatch)) {
        AttachInPlace(mBoard, hatch, false, true, false, false);
        hatch->MoveTo(kInterpolateLinear, seconds, 651, -375);
    }
    PlaySfx("CE-PavilionCellar/unlock_secret");
    // The scene leaves once the hatch has finished moving.
    SetTimer(kLeaveTimer, seconds);
}

void CE_PavilionCellar_HatchMG::OnBoardSettled() {
    SetTimer(kWinTestTimer, kWinTestDelay);
    mBoard->Save();
}

void CE_PavilionCellar_HatchMG::UseHeldItem() {
    // Any other item, or none, only brings a remark.
    if (HeldItem() != kEmblem) {
        RemarkOrWrongItem(L"CE_PavilionCellar_HatchMG_click");
        return;
    }
    PlaySfx("CE-PavilionCellar/insert_medal_wall");
    SetTaskDone(kEmblemTask);
    GetInventoryPanel()->RemoveHeldItem();
    ShowObject(kCoatOfArms, 0.25f, 0);
    SetGameState(kPlaying);
    // The lid starts to slide 0.5 s later, after the coat of arms has faded in over 0.25 s; input
    // stays blocked until OpenCover's delay ends.
    SetTimer(kCoverTimer, 0.5f);
    SetMouseLayer(1);
    // The hot spot is gone from here on, and Init in kPlaying never makes a new one.
    mApplyObj->Kill();
    mApplyObj = nullptr;
}

CE_PavilionCellar_HatchMG::GameObj::GameObj(CE_PavilionCellar_HatchMG *scene, int kind, int column, int row)
    : AnimSprite(scene), mKind(kind), mColumn(column), mRow(row) {
    // An unknown kind still gets a cube and a shadow on layer 0, but with no image.
    const bool known = kind >= 1 && kind <= Model::kKinds;
    const FPoint at = Board::CellPosition(column, row);
    Place(known ? kLooks[kind - 1].mLayer : 0, at.mX, at.mY, kCubeSize, kCubeSize);
    // The shadow is attached: it moves and turns with the cube and dies with it.
    auto *shadow = new Sprite(scene);
    shadow->Place(known ? kLooks[kind - 1].mShadowLayer : 0, at.mX, at.mY, kShadowSize, kShadowSize);
    if (known) {
        SetImage(kLooks[kind - 1].mImage);
        shadow->SetImage(kLooks[kind - 1].mShadow, 0);
    }
    scene->AddToRender(this, 0);
    scene->AddToRender(shadow, 0);
    // Attached after both are placed at the same point, so the shadow keeps the cube's centre.
    shadow->AttachTo(this, true, true, true, true, 0, 0);
}

void CE_PavilionCellar_HatchMG::GameObj::OnTimer(int id) {
    if (id == kGoneTimer)
        Kill();
}

void CE_PavilionCellar_HatchMG::GameObj::MoveToCell(int column, int row, float seconds) {
    // The cell is stored at once, even while the move is still running.
    mColumn = column;
    mRow = row;
    const FPoint at = Board::CellPosition(column, row);
    if (seconds > 0.01f)
        MoveTo(kInterpolateLinear, seconds, at.mX, at.mY);
    else
        SetPos(at.mX, at.mY);
}

void CE_PavilionCellar_HatchMG::GameObj::Vanish(float seconds) {
    FadeTo(0, seconds, kInterpolateLinear);
    SetTimer(seconds, kGoneTimer);
}

CE_PavilionCellar_HatchMG::Board::Board(CE_PavilionCellar_HatchMG *scene) : BaseGameObj(scene), mGame(scene) {
    const FPoint centre = CellPosition(2, 2);
    // A 1 x 1 pivot at the middle cell's centre, (645, 347) for cell (2, 2): the box turns about
    // that point.
    Place(kBoardLayer, centre.mX, centre.mY, 1, 1);
    scene->AddToRender(this, 0);
    for (size_t i = 0; i < mDecor.size(); ++i)
        mDecor[i] = scene->FindObject(kDecor[i]);
    MakeCubes();
}

void CE_PavilionCellar_HatchMG::Board::OnTimer(int id) {
    if (id == kSnapTimer) {
        // The cubes left the turned pivot; their screen places are then replaced by their cells in
        // the model, which turned when the rotation started.
        DetachAll();
        // The model turned at the start: each cube onto its own cell.
        for (const Model::Cube &cube : mModel.GetCubes())
            if (const auto found = mCubes.find(cube.mId); found != mCubes.end())
                found->second->MoveToCell(cube.mColumn, cube.mRow, 0);
        ApplyGravity();
    } else if (id == kFallenTimer) {
        PlaySfx("CE-PavilionCellar/detail_fall");
        // After a fall, touching groups are tested; this may start a new snap and fall.
        RemoveGroups();
    }
}

void CE_PavilionCellar_HatchMG::Board::Reset(bool withLayout) {
    // Pending snap and fall timers are killed, so none runs on cubes killed below.
    KillAllTimers();
    DetachAll();
    mMoving = false;
    for (auto &[id, cube] : mCubes)
        cube->Kill();
    mCubes.clear();
    mModel.Reset(withLayout);
    MakeCubes();
}

void CE_PavilionCellar_HatchMG::Board::Save() const {
    const Model::Layout layout = mModel.GetLayout();
    for (int row = 0; row < Model::kSize; ++row)
        for (int column = 0; column < Model::kSize; ++column)
            SetSceneInt(CellKey(row, column), layout[row * Model::kSize + column]);
}

void CE_PavilionCellar_HatchMG::Board::Load() {
    Model::Layout layout{};
    for (int row = 0; row < Model::kSize; ++row)
        for (int column = 0; column < Model::kSize; ++column)
            layout[row * Model::kSize + column] = GetSceneInt(CellKey(row, column), 0);
    // Reset(false) clears the cubes and leaves an empty model, so the first MakeCubes draws
    // nothing and the second draws the loaded layout.
    Reset(false);
    if (!mModel.SetLayout(layout)) {
        KitLog::write("CE_PavilionCellar_HatchMG: the saved board is refused (an unknown kind, a cube over an "
                      "empty cell or no cube at all); the box starts afresh");
        // The fallback layout is saved at once, so the damaged cells are not read again.
        mModel.Reset(true);
        Save();
    }
    MakeCubes();
}

void CE_PavilionCellar_HatchMG::Board::StartRotation(float degrees, float seconds) {
    mMoving = true;
    // The pivot's angle is zeroed before the attach, so each child keeps its screen place and only
    // the coming turn moves it.
    SetRotation(0);
    for (BaseGameObj *decor : mDecor)
        if (decor)
            AttachInPlace(decor, this, true, false, false, false);
    for (auto &[id, cube] : mCubes)
        AttachInPlace(cube, this, true, false, false, false);
    RotateTo(degrees, seconds, kInterpolateLinear);
    // The model turns at once; the drawn cubes catch up at the snap timer.
    mModel.Turn(degrees > 0);
    // The snap waits 0.1 s past the end of the turn.
    SetTimer(seconds + kSnapDelay, kSnapTimer);
}

void CE_PavilionCellar_HatchMG::Board::AttachAll() {
    KillAllTimers();
    mMoving = false;
    for (BaseGameObj *decor : mDecor)
        if (decor && !decor->GetParent())
            AttachInPlace(decor, this, true, false, false, false);
    for (auto &[id, cube] : mCubes)
        if (!cube->GetParent())
            AttachInPlace(cube, this, true, false, false, false);
    // The model is emptied; the drawn cubes stay on the board to leave with the hatch.
    mModel.Reset(false);
}

FPoint CE_PavilionCellar_HatchMG::Board::CellPosition(int column, int row) {
    // Cells are 84 px apart across and 85 px down: column 0, row 0 is at (477, 177).
    return FPoint(84.0f * float(column) + 477, 85.0f * float(row) + 177);
}

CE_PavilionCellar_HatchMG::GameObj *CE_PavilionCellar_HatchMG::Board::FindCube(int column, int row) const {
    const Model::Cube *cube = mModel.FindCube(column, row);
    // Null when the model has no cube there or no drawn cube has that id.
    const auto found = cube ? mCubes.find(cube->mId) : mCubes.end();
    return found != mCubes.end() ? found->second : nullptr;
}

void CE_PavilionCellar_HatchMG::Board::MakeCubes() {
    for (const Model::Cube &cube : mModel.GetCubes())
        mCubes[cube.mId] = new GameObj(mGame, cube.mKind, cube.mColumn, cube.mRow);
}

void CE_PavilionCellar_HatchMG::Board::ApplyGravity() {
    const std::vector<Model::Fall> falls = mModel.ApplyGravity();
    for (const Model::Fall &fall : falls)
        if (const auto found = mCubes.find(fall.mId); found != mCubes.end())
            found->second->MoveToCell(fall.mColumn, fall.mToRow, kFallSeconds);
    // Nothing fell, so the box is still; otherwise groups are tested once the fall is over.
    if (falls.empty())
        Settle();
    else
        SetTimer(kFallSeconds, kFallenTimer);
}

void CE_PavilionCellar_HatchMG::Board::RemoveGroups() {
    const std::vector<int> gone = mModel.RemoveGroups();
    for (int id : gone) {
        const auto found = mCubes.find(id);
        if (found == mCubes.end())
            continue;
        // The cube leaves the map at once and kills itself when its fade ends; the sound plays
        // once per cube.
        found->second->Vanish(kVanishSeconds);
        PlaySfx("CE-PavilionCellar/mg_runes_dissappear");
        mCubes.erase(found);
    }
    if (gone.empty())
        Settle();
    else
        SetTimer(kAfterVanishDelay, kSnapTimer);
}

void CE_PavilionCellar_HatchMG::Board::DetachAll() {
    for (BaseGameObj *decor : mDecor)
        if (decor && decor->GetParent() == this)
            decor->Detach();
    for (auto &[id, cube] : mCubes)
        if (cube->GetParent() == this)
            cube->Detach();
}

void CE_PavilionCellar_HatchMG::Board::Settle() {
    mMoving = false;
    // The scene saves the settled cells and tests for a win.
    mGame->OnBoardSettled();
}

CE_PavilionCellar_HatchMG::Button::Button(CE_PavilionCellar_HatchMG *scene, int id)
    : BaseGameObj(scene), mGame(scene), mId(id) {
    scene->AddToRender(this, 0);
    // Clicks under the arrow do not reach objects below it.
    SetMouseBlocker(true);
    SetMouseListener(this);
}

void CE_PavilionCellar_HatchMG::Button::Bind(const std::string &normal, const std::string &pressed) {
    mNormal = mGame->FindObject(normal);
    mPressed = mGame->FindObject(pressed);
    if (mNormal)
        Place(kButtonLayer, mNormal->GetX(), mNormal->GetY(), mNormal->GetWidth(), mNormal->GetHeight());
    if (mPressed)
        mPressed->SetAlpha(0);
}

void CE_PavilionCellar_HatchMG::Button::MouseDown(BaseGameObj *, float, float, int button, int clicks) {
    // Only a single left click counts; double clicks and other buttons are ignored.
    if (button != 0 || clicks != 1)
        return;
    PlaySfx("CE-PavilionCellar/metal_button_game");
    mGame->RotateBoard(mId);
    if (mPressed) {
        mPressed->FadeTo(255, 0.25f, kInterpolateLinear);
        // The two sprites swap for 0.25 s and swap back over the next 0.25 s, so each press
        // flashes for about half a second.
        mPressed->FadeToDelayed(0.25f, 0, 0.25f, kInterpolateLinear);
    }
    if (mNormal) {
        mNormal->FadeTo(0, 0.25f, kInterpolateLinear);
        mNormal->FadeToDelayed(0.25f, 255, 0.25f, kInterpolateLinear);
    }
}

void CE_PavilionCellar_HatchMG::Button::MouseEnter(BaseGameObj *) {
    mGame->SetCursorByName(L"ANIM_CURSOR_WORK", 28, 29);
    SetGlow(true);
}

void CE_PavilionCellar_HatchMG::Button::MouseLeave(BaseGameObj *) {
    mGame->SetCursorByName(L"ANIM_CURSOR_ARROW", 28, 29);
    SetGlow(false);
}

}  // namespace Vesk
