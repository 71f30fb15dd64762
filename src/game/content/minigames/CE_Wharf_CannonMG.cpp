/*
 * Drives the final cannon puzzle: six invisible Arrow controls, one per board kind, pass presses
 * to a CannonSightBoard, and ShowBoard lays out the overlay and the three valves from the board
 * after every change. Pan controls step on each frame while held, zoom controls once per click. A
 * pressed control notices when the board is on target and calls WinGame, which marks the task, the
 * win flag and achievements, then starts the ending timer. The ending is a monolog that shows the
 * final movie; the movie's end finishes the monolog, and the monolog's end returns to the main
 * menu.
 */
#include "game/content/minigames/CE_Wharf_CannonMG.h"

#include <vector>

#include "game/achievements/AchievementsViewSistem.h"
#include "game/scenes/QuitToMainMenu.h"
#include "kit/KitLog.h"
#include "media/SoundEffects.h"
#include "objects/MovieObj.h"
#include "objects/TextML.h"
#include "player/GameState.h"

namespace Vesk {

namespace {

using Board = CannonSightBoard;

const char kCity[] = "CE-Wharf-CannonMG_city_f";
const char kOverlay[] = "CE-Wharf-CannonMG_city-opacity_f";
const char kHorizontalValve[] = "CE-Wharf-CannonMG_horizont-valve_f";
const char kVerticalValve[] = "CE-Wharf-CannonMG_vert-valve_f";
const char kZoomValve[] = "CE-Wharf-CannonMG_center-valve_f";
const char kHorizontalLight[] = "CE-Wharf-CannonMG_horizont-center-light_lm2";
const char kVerticalLight[] = "CE-Wharf-CannonMG_vertical-center-light_lm2";
const char kGreenLight[] = "CE-Wharf-CannonMG_center-green-light_lm2";
const char kMovie[] = "FINAL_GAME_MOVIE_MOVIE";
// Every light the controls switch on; all are hidden at start and after a win.
const char *const kLights[] = {kHorizontalLight,
                               kVerticalLight,
                               kGreenLight,
                               "CE-Wharf-CannonMG_horizont-right-arrow-light_lm2",
                               "CE-Wharf-CannonMG_horizont-left-arrow-light_lm2",
                               "CE-Wharf-CannonMG_vertical-top-arrow-light_lm2",
                               "CE-Wharf-CannonMG_vertical-bottom-arrow-light_lm2"};

// One control's hot area and the pictures it swaps: the arrow picture is hidden while held, one
// light shows on hover and another while the control moves the view.
struct ControlRow {
    float mX, mY, mW, mH;
    const char *mPicture, *mHoverLight, *mMovingLight;
};

// In kind order: the four arrows, then the zoom valve's right (enlarge) and left (reduce) sides.
const ControlRow kControlRows[Board::kControls] = {
    {226.82f, 534, 40, 30, "CE-Wharf-CannonMG_horizont-left-arrow_f", "CE-Wharf-CannonMG_horizont-left-arrow-light_lm2",
     kHorizontalLight},
    {303.06f, 534, 40, 30, "CE-Wharf-CannonMG_horizont-right-arrow_f",
     "CE-Wharf-CannonMG_horizont-right-arrow-light_lm2", kHorizontalLight},
    {992.71f, 504, 40, 30, "CE-Wharf-CannonMG_vertical-top-arrow_f", "CE-Wharf-CannonMG_vertical-top-arrow-light_lm2",
     kVerticalLight},
    {992.24f, 576, 40, 30, "CE-Wharf-CannonMG_vertical-bottom-arrow_f",
     "CE-Wharf-CannonMG_vertical-bottom-arrow-light_lm2", kVerticalLight},
    {735.06f, 565, 30, 30, nullptr, kGreenLight, nullptr},
    {541.18f, 565, 30, 30, nullptr, kGreenLight, nullptr},
};

// The view's clip rectangle: left 175, top 29.5, 930 x 395.
constexpr float kClipX = 640, kClipY = 227, kClipW = 930, kClipH = 395;
// The valves turn about these points (half-size units).
constexpr float kHorizontalPivotX = -0.075f, kHorizontalPivotY = 0.04f;
// Each valve's pivot is set in ShowBoard before every rotation.
constexpr float kVerticalPivotX = 0.065f, kVerticalPivotY = 0.06f;

// The ending starts kEndingDelay after a win; a solved re-entry leaves after kLeaveDelay.
enum Timer { kEndingTimer = 0, kLeaveTimer = 2 };

// kBlockedLayer stops the controls after a win and on a solved re-entry; the ending monolog gets
// its own layer, kMonologMouseLayer.
constexpr int kBlockedLayer = 1;
constexpr int kMonologMouseLayer = 2;
constexpr int kControlLayer = 9;
constexpr int kWinTask = 380;
// Achievement ids reported on a win; the second is reported only if the used-hints flag is unset.
constexpr int kGameAchievement = 6, kNoHintsAchievement = 15;
constexpr float kEndingDelay = 1.5f;  // seconds
constexpr float kLeaveDelay = 0.1f;   // seconds

// A picture of the description shown or hidden at once; none named, nothing.
void Show(HoGameScene *scene, const char *name, bool shown) {
    // Zoom rows have null names, and a null name is skipped here, so callers need not check.
    if (!name)
        return;
    if (shown)
        scene->ShowObject(name, 0, 0);
    else
        scene->HideObject(name, 0, 0);
}

// A picture's centre and size; the view's rectangle for a missing one.
void Bounds(XmlScene *scene, const char *name, FPoint &centre, FPoint &size) {
    // Falls back to the view's clip rectangle, so the board is built even when a picture is
    // missing.
    centre = FPoint(kClipX, kClipY);
    size = FPoint(kClipW, kClipH);
    if (const BaseGameObj *obj = scene->FindObject(name)) {
        centre = FPoint(obj->GetX(), obj->GetY());
        size = FPoint(obj->GetWidth(), obj->GetHeight());
    }
}

}  // namespace

CE_Wharf_CannonMG::Arrow::Arrow(CE_Wharf_CannonMG *scene, int kind, float x, float y, float w, float h)
    : AnimSprite(scene), mGame(scene), mKind(kind) {
    // Added to the scene's render list, and the scene owns it.
    scene->AddToRender(this, 0);
    Place(kControlLayer, x, y, w, h);
    SetMouseBlocker(true);
    SetMouseListener(this);
}

void CE_Wharf_CannonMG::Arrow::UpdateFrame(float ticks) {
    AnimSprite::UpdateFrame(ticks);
    // Only a held control acts.
    if (!mPressed)
        return;
    // Checked before acting, so once the target is reached the held control wins on the next frame
    // and releases itself.
    if (mGame->IsOnTarget()) {
        mPressed = false;
        mGame->WinGame();
        return;
    }
    // Pan kinds are those up to kPanDown in the board's order.
    if (IsPan()) {
        // On each frame while held: one pan step, with the moving light on.
        if (CanAct()) {
            Show(mGame, MovingLight(), true);
            mGame->Pan(mKind);
        } else {
            // Held at its bound: it stays pressed, and idle.
            Show(mGame, Picture(), true);
            Show(mGame, MovingLight(), false);
            Show(mGame, HoverLight(), false);
        }
        return;
    }
    // A zoom acts once: one step, then mPressed is cleared below, so holding the valve zooms no
    // further.
    if (CanAct()) {
        mGame->Zoom(mKind);
        // The hover light goes out once the zoom has reached its limit.
        if (!CanAct())
            Show(mGame, HoverLight(), false);
    } else {
        Show(mGame, HoverLight(), false);
    }
    mPressed = false;
}

void CE_Wharf_CannonMG::Arrow::MouseDown(BaseGameObj *, float, float, int button, int clicks) {
    if (button != 0 || clicks != 1)
        return;
    // Set even when the control cannot act, so UpdateFrame shows the idle pictures at a bound.
    mPressed = true;
    if (mGame->IsOnTarget() || !CanAct())
        return;
    if (IsPan()) {
        PlaySfx("CE-Wharf/rotate");
        // The arrow's picture is hidden while held; UpdateFrame shows the moving light in its
        // place.
        Show(mGame, Picture(), false);
    } else {
        PlaySfx("CE-Wharf/zoom");
    }
}

void CE_Wharf_CannonMG::Arrow::MouseUp(BaseGameObj *, float, float, int button, int clicks) {
    if (button != 0 || clicks != 1)
        return;
    // The picture is restored only under the same conditions MouseDown hid it; at a bound
    // UpdateFrame has already restored it.
    mPressed = false;
    if (IsPan() && !mGame->IsOnTarget() && CanAct()) {
        Show(mGame, Picture(), true);
        Show(mGame, MovingLight(), false);
    }
}

void CE_Wharf_CannonMG::Arrow::MouseEnter(BaseGameObj *) {
    if (!mGame->IsOnTarget() && CanAct())
        Show(mGame, HoverLight(), true);
}

void CE_Wharf_CannonMG::Arrow::MouseLeave(BaseGameObj *sender) {
    // Leaving counts as a left-button release, so a pan stops when the pointer slides off.
    MouseUp(sender, GetX(), GetY(), 0, 1);
    // After a win the lights are left as WinGame set them.
    if (!mGame->IsOnTarget())
        Show(mGame, HoverLight(), false);
}

bool CE_Wharf_CannonMG::Arrow::CanAct() const {
    const CannonSightBoard *board = mGame->GetBoard();
    // With no board yet, no control can act.
    return board && board->CanAct(mKind);
}

// mKind indexes kControlRows directly; kinds run from 0 to Board::kControls - 1, as built in
// CreateControls.
const char *CE_Wharf_CannonMG::Arrow::Picture() const { return kControlRows[mKind].mPicture; }

const char *CE_Wharf_CannonMG::Arrow::HoverLight() const { return kControlRows[mKind].mHoverLight; }

const char *CE_Wharf_CannonMG::Arrow::MovingLight() const { return kControlRows[mKind].mMovingLight; }

CE_Wharf_CannonMG::CE_Wharf_CannonMG(EngineAppBase *app, const std::string &parentScene)
    : MiniGameSceneBase(app, parentScene, false) {}

// The scene owns the controls; only the list goes.
CE_Wharf_CannonMG::~CE_Wharf_CannonMG() = default;

void CE_Wharf_CannonMG::Init() {
    MiniGameSceneBase::Init();
    PlayAmbience(L"Res/Sounds/ambients/town_ambience.ogg", true);
    GetRulesText()->SetTextId(L"CE_WHARF_CANNONMG_INFO");
    CreateControls();
    // The city, water and sky are clipped to the view; the overlay gets the same clip in
    // CreateControls.
    for (const char *name : {kCity, "CE-Wharf-CannonMG_water_f", "CE-Wharf-CannonMG_sky_f"})
        if (BaseGameObj *view = FindObject(name))
            view->SetClipRect(kClipX, kClipY, kClipW, kClipH);
    HideLights();
    // A first visit goes straight to kPlaying; a solved one blocks input and leaves for the main
    // menu after 0.1 s; any other state keeps the new board from CreateControls.
    if (GetGameState() == kNotStarted) {
        SetGameState(kPlaying);
    } else if (GetGameState() == kSolved) {
        SetMouseLayer(kBlockedLayer);
        SetTimer(kLeaveTimer, kLeaveDelay);
    }
}

void CE_Wharf_CannonMG::OnTimer(int id) {
    if (id == kEndingTimer) {
        // One line with empty text: the monolog only frames the movie and ends through
        // FinishAfterCurrentLine in OnMovieEnd.
        const std::vector<MonologLine> lines = {MonologLine(L"", 1000.0f, -1.0f, true, -1.0f)};
        // The monolog's cut-scene id is kEndingMonolog, which OnCutSceneStart, OnCutSceneClosing
        // and OnCutSceneEnd match.
        mMonolog = GameObjRef<CutSceneMonolog>(new CutSceneMonolog(this, kMonologMouseLayer, kEndingMonolog, lines,
                                                                   this, false, false, true, false, true));
    } else if (id == kLeaveTimer) {
        // kLeaveTimer is set only by Init for a solved visit.
        QuitToMainMenu(this);
    }
}

void CE_Wharf_CannonMG::SkipGame() {
    MiniGameSceneBase::SkipGame();
    // A skip wins with the overlay placed on the target.
    WinGame();
}

void CE_Wharf_CannonMG::ResetGame() {
    // The board goes back to its start and is then drawn.
    if (mBoard)
        mBoard->Reset();
    ShowBoard();
}

void CE_Wharf_CannonMG::OnMovieEnd(MovieObj *) {
    // The monolog may already be gone; GameObjRef then yields null.
    if (CutSceneMonolog *monolog = mMonolog.Get())
        monolog->FinishAfterCurrentLine();
}

void CE_Wharf_CannonMG::OnCutSceneStart(int id) {
    HoGameScene::OnCutSceneStart(id);
    if (id != kEndingMonolog)
        return;
    PlayAmbience(L"Res/Sounds/Music/ambients_video/FINAL_GAME_MOVIE.ogg", false);
    ShowCutSceneMovie(kMovie, 0);
    // The play reports a missing movie; nothing else would end the ending.
    if (!GetMovie(kMovie))
        OnMovieEnd(nullptr);
}

void CE_Wharf_CannonMG::OnCutSceneClosing(int id) {
    if (id != kEndingMonolog)
        return;
    // Closing ends the base cut scene and the movie before the monolog's own end arrives.
    HoGameScene::OnCutSceneEnd(id);
    EndCutSceneMovie(kMovie, 0);
}

void CE_Wharf_CannonMG::OnCutSceneEnd(int id) {
    HoGameScene::OnCutSceneEnd(id);
    if (id != kEndingMonolog)
        return;
    // The reference is cleared before leaving, so GetMonolog returns null after the ending.
    mMonolog = GameObjRef<CutSceneMonolog>();
    QuitToMainMenu(this);
}

// False before the board exists.
bool CE_Wharf_CannonMG::IsOnTarget() const { return mBoard && mBoard->IsOnTarget(); }

void CE_Wharf_CannonMG::WinGame() {
    // Task, target placement, state, win flag and achievements come first; then input is blocked,
    // the ending timer starts and every light goes out.
    SetTaskDone(kWinTask);
    if (mBoard)
        mBoard->CoverTarget();
    ShowBoard();
    SetGameState(kSolved);
    SetGameInt(L"IS_GAME_WIN_113", 1);
    GetAchievementsView().OnProgress(kGameAchievement, AchievementsViewSistem::kShowInMainMenu);
    if (!GetGameBool(L"IsHinteUsedAndAchiveFailed", false))
        GetAchievementsView().OnProgress(kNoHintsAchievement, AchievementsViewSistem::kShowInMainMenu);
    SetMouseLayer(kBlockedLayer);
    SetTimer(kEndingTimer, kEndingDelay);
    HideLights();
}

void CE_Wharf_CannonMG::CreateControls() {
    // Clears only the list; the old controls stay with the scene.
    mControls.clear();
    for (int kind = 0; kind < Board::kControls; ++kind) {
        const ControlRow &row = kControlRows[kind];
        mControls.push_back(new Arrow(this, kind, row.mX, row.mY, row.mW, row.mH));
    }
    FPoint cityCentre, citySize, overlayCentre, overlaySize;
    Bounds(this, kCity, cityCentre, citySize);
    Bounds(this, kOverlay, overlayCentre, overlaySize);
    mOverlay = FindObject(kOverlay);
    mZoomValve = FindObject(kZoomValve);
    if (!mOverlay || !mZoomValve)
        KitLog::write("CE_Wharf_CannonMG: the description lacks \"%s\" or \"%s\"; the view plays unseen", kOverlay,
                      kZoomValve);
    // A new board on every Init, built from the city and overlay rectangles, so no view state
    // survives a visit.
    mBoard = std::make_unique<CannonSightBoard>(cityCentre, citySize, overlayCentre, overlaySize);
    if (mOverlay)
        mOverlay->SetClipRect(kClipX, kClipY, kClipW, kClipH);
    if (mZoomValve)
        mZoomValve->SetPivot(0, 1);
    ShowBoard();
}

void CE_Wharf_CannonMG::Pan(int kind) {
    // The board reports whether it changed, and only then are the pictures redrawn, so a control
    // at a bound draws nothing.
    if (mBoard && mBoard->Pan(kind))
        ShowBoard();
}

void CE_Wharf_CannonMG::Zoom(int kind) {
    if (mBoard && mBoard->Zoom(kind))
        ShowBoard();
}

CE_Wharf_CannonMG::Arrow *CE_Wharf_CannonMG::GetControl(int kind) const {
    // Out-of-range kinds give null.
    return kind >= 0 && kind < int(mControls.size()) ? mControls[size_t(kind)] : nullptr;
}

void CE_Wharf_CannonMG::ShowBoard() {
    // Nothing is drawn before CreateControls builds the board.
    if (!mBoard)
        return;
    if (mOverlay) {
        mOverlay->SetPos(mBoard->GetCentre().mX, mBoard->GetCentre().mY);
        mOverlay->SetSize(mBoard->GetSize().mX, mBoard->GetSize().mY);
    }
    if (mZoomValve)
        mZoomValve->SetRotation(mBoard->GetZoomRotation());
    if (BaseGameObj *valve = FindObject(kHorizontalValve)) {
        // The pivot is set before the rotation each time.
        valve->SetPivot(kHorizontalPivotX, kHorizontalPivotY);
        valve->SetRotation(mBoard->GetHorizontalValve());
    }
    if (BaseGameObj *valve = FindObject(kVerticalValve)) {
        valve->SetPivot(kVerticalPivotX, kVerticalPivotY);
        valve->SetRotation(mBoard->GetVerticalValve());
    }
}

void CE_Wharf_CannonMG::HideLights() {
    // Each light is hidden at once.
    for (const char *name : kLights)
        HideObject(name, 0, 0);
}

}  // namespace Vesk
