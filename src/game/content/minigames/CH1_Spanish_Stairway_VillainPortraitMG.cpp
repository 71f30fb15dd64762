/*
 * Runs the suspect-portrait puzzle, where arrows cycle the variants of each face part in the
 * windows until the face matches. CreateObject sorts description objects into FaceParts, for a
 * window or the portrait and by kind, read from their names and registered with Board, and into
 * arrow Buttons whose kind and direction VillainPortraitBoard parses. Board is a scene object that
 * holds the model and the part lists. It turns each arrow press into a model switch, slides and
 * fades parts, and checks the solution. Solving level 0 runs the sketch swap. Solving level 1
 * calls Win, whose closing timer starts a cut-scene monologue with a movie and then returns to the
 * stairway.
 */
#include "game/content/minigames/CH1_Spanish_Stairway_VillainPortraitMG.h"

#include <algorithm>

#include "core/Interpolate.h"
#include "core/Strings.h"
#include "game/guidance/HintObjSystem.h"
#include "game/guidance/HoMsg.h"
#include "game/inventory/InventoryPanel.h"
#include "game/scenes/SceneManager.h"
#include "kit/KitLog.h"
#include "media/SoundEffects.h"
#include "objects/AnimSprite.h"
#include "objects/CutSceneMonolog.h"
#include "objects/MovieObj.h"
#include "objects/TextML.h"
#include "player/GameState.h"

namespace Vesk {

namespace {

using Model = VillainPortraitBoard;

// kLeaveTimer leaves a scene entered already solved; kClosingTimer starts the closing cut scene
// after a win.
enum SceneTimer { kLeaveTimer = 0, kClosingTimer = 1 };
enum Task { kSketchTask = 65, kFinishTask = 66 };
// Id of the closing monologue, checked in OnCutSceneStart and OnCutSceneClosing.
constexpr int kClosingMonolog = 0;

const char kPrefix[] = "CH1-Spanish-Stairway-VillainPortraitMG_";
// Window and portrait names by kind, as parts of the object names.
const char *const kWindowNames[Model::kKinds] = {"window-hair", "window-oval", "window-eye",
                                                 "window-nose", "window-lips", "window-mustache"};
const char *const kPortraitNames[Model::kKinds] = {"hair", "oval", "eye", "nose", "lips", "mustache"};

const char kSketch[] = "CH1-Spanish-Stairway-VillainPortraitMG_CH1-SKETCH-OF-SUSPECT_o";
const char kOldSketch[] = "CH1-Spanish-Stairway-VillainPortraitMG_sketch-old-poz2_a";
const char kSketchLight[] = "CH1-Spanish-Stairway-VillainPortraitMG_lm-sk-of-susp-ADD_f";
const char kOldSketchLight[] = "CH1-Spanish-Stairway-VillainPortraitMG_lm-sketch-old-ADD_f";
const char kClipBefore[] = "CH1-Spanish-Stairway-VillainPortraitMG_clip-poz1_f";
const char kClipAfter[] = "CH1-Spanish-Stairway-VillainPortraitMG_clip-poz2_f";
const char kSketchPlace[] = "CH1-Spanish-Stairway-VillainPortraitMG_for-sketch-ADD_f";
const char kFirstBlink[] = "CH1-Spanish-Stairway-VillainPortraitMG_final-blink_f";
const char kSecondBlink[] = "CH1-Spanish-Stairway-VillainPortraitMG_final-level2-blink_f";
const char kTakePortrait[] = "CATCHER_TAKE_PORTRAIT";
const char kMovie[] = "MG_MOVIE_MOV";
const char kStairway[] = "CH1-Spanish-Stairway";
const char kPageSound[] = "misc/journal_page_1";
const wchar_t kWinFlag[] = L"CH1_Spanish_Stairway_VillainPortraitMG_WIN";
const wchar_t kSketchItem[] = L"CH1-SKETCH-OF-SUSPECT";

// Builds a full object name from a part, so Named("arrow") is kPrefix followed by "arrow".
std::string Named(const char *part) { return std::string(kPrefix) + part; }

// Five layers nearer the front, never past the front.
void BringForward(BaseGameObj *obj) {
    // A lower layer is nearer the front: layer 12 becomes 7, and layer 3 becomes 0 instead of -2.
    if (obj)
        obj->SetLayer(std::clamp(obj->GetLayer() - 5, 0, 31));
}

}  // namespace

CH1_Spanish_Stairway_VillainPortraitMG::CH1_Spanish_Stairway_VillainPortraitMG(EngineAppBase *app,
                                                                               const std::string &parentScene)
    : MiniGameSceneBase(app, parentScene, false), mBoard(new Board(this)) {}

BaseGameObj *CH1_Spanish_Stairway_VillainPortraitMG::CreateObject(const std::string &id, const ObjectDesc &desc) {
    // All window names are tried before any portrait name, and the first substring match wins.
    // Parts are appended per kind in description order, so a part's place in its list is its
    // variant number.
    for (bool inWindow : {true, false})
        for (int kind = 0; kind < Model::kKinds; ++kind)
            if (id.find(Named(inWindow ? kWindowNames[kind] : kPortraitNames[kind])) != std::string::npos) {
                auto *part = new FacePart(this, desc, kind);
                mBoard->AddPart(part, inWindow, kind);
                return part;
            }
    if (id.find(Named("arrow")) != std::string::npos) {
        int kind = 0, direction = 0;
        // An arrow whose number can't be parsed is logged and then built by the base as a plain
        // object.
        if (Model::ParseArrow(id, kind, direction))
            return new Button(this, desc, kind, direction);
        KitLog::write("CH1_Spanish_Stairway_VillainPortraitMG: arrow %s has no number from 1 to 12", id.c_str());
    }
    return MiniGameSceneBase::CreateObject(id, desc);
}

void CH1_Spanish_Stairway_VillainPortraitMG::Init() {
    MiniGameSceneBase::Init();
    PlayAmbience(L"Res/Sounds/ambients/town_ambience.ogg", true);
    GetRulesText()->SetTextId(L"CH1_Spanish_Stairway_VillainPortraitMG_INFO");
    switch (GetGameState()) {
    case kNotStarted:
        mApplyObj = new ApplyObj(this, [this] { UseHeldItem(); });
        // A fresh game shows the selected variants at once, checks the solution and saves, so a
        // later load finds a board.
        mBoard->Refresh(0);
        mBoard->CheckSolution(0);
        SaveBoard();
        break;
    case kPlaying:
        LoadBoard();
        mBoard->CheckSolution(0);
        break;
    case kSolved:
        SetMouseLayer(1);
        LoadBoard();
        // A scene entered already solved blocks the mouse and leaves after 0.2 s.
        SetTimer(kLeaveTimer, 0.2f);
        break;
    default:
        break;
    }
    // Every state ends with the sketch, clip and blink objects set up without fades.
    UpdateView(0);
}

void CH1_Spanish_Stairway_VillainPortraitMG::OnTimer(int id) {
    if (id == kLeaveTimer) {
        PressBackCatcher();
    } else if (id == kClosingTimer) {
        // The mouse comes back on layer 0 so the monologue can take input; its id kClosingMonolog
        // drives the two cut-scene callbacks below.
        SetMouseLayer(0);
        const std::vector<MonologLine> lines = {
            MonologLine(L"TT_CH1_SPANISH_STAIRWAY_VILLAINPORTRAITMG_CUT_SCENE", 1000.0f, -1.0f, true, -1.0f)};
        mMonolog = new CutSceneMonolog(this, 2, kClosingMonolog, lines, this, true, true, true, false, true);
        PlayVoice(L"Res/Sounds/voices/CH1_Spanish_Stairway/MC_03.ogg");
    }
}

void CH1_Spanish_Stairway_VillainPortraitMG::SkipGame() {
    // Skip is ignored while the mouse layer is not 0, for example during the level-change
    // animation or after the win.
    if (GetMouseLayer() != 0)
        return;
    MiniGameSceneBase::SkipGame();
    mBoard->Skip();
}

void CH1_Spanish_Stairway_VillainPortraitMG::ResetGame() {
    if (GetMouseLayer() == 0)
        mBoard->Reset();
}

void CH1_Spanish_Stairway_VillainPortraitMG::OnMovieEnd(MovieObj *movie) {
    // Once the movie ends, the monologue closes after its current line; the pointer is null after
    // closing, so a late movie end does nothing.
    if (movie && movie->GetName() == kMovie && mMonolog)
        mMonolog->FinishAfterCurrentLine();
}

void CH1_Spanish_Stairway_VillainPortraitMG::OnCutSceneStart(int id) {
    MiniGameSceneBase::OnCutSceneStart(id);
    if (id != kClosingMonolog)
        return;
    // The movie is removed and added again on render layer 1 before it plays.
    if (MovieObj *movie = GetMovie(kMovie)) {
        QueueRemoveFromRender(movie);
        AddToRender(movie, 1);
    }
    PlayMovie(kMovie, 0);
    PlayAmbience(L"Res/Sounds/Music/ambients_video/MG_MOVIE.ogg", false);
}

void CH1_Spanish_Stairway_VillainPortraitMG::OnCutSceneClosing(int id) {
    if (id != kClosingMonolog)
        return;
    // The monologue removes itself once closed; the movie's stop must not reach it.
    mMonolog = nullptr;
    // The movie is stopped and hidden, the base objects are hidden, and the scene changes to the
    // stairway over 0.35 s.
    if (MovieObj *movie = GetMovie(kMovie))
        movie->Stop(-1);
    HideObject(kMovie, 0.5f, 0);
    SetBaseObjectsHidden(true);
    SceneManager::ChangeScene(kStairway, 0.35f);
}

void CH1_Spanish_Stairway_VillainPortraitMG::UpdateView(float fade) {
    // Every state-dependent object is hidden first, then shown again according to the state.
    DisableCatcher(kTakePortrait);
    for (const char *name : {kFirstBlink, kClipAfter, kSecondBlink, kSketch, kOldSketchLight, kSketchLight,
                             kFirstBlink, kSecondBlink})
        HideObject(name, 0, 0);
    if (BaseGameObj *sketch = FindObject(kSketch))
        sketch->SetMouseEnabled(false);
    const GameState state = GetGameState();
    if (state != kNotStarted) {
        HideObject(kSketchPlace, fade, 0);
        // The fade is used only the first time the sketch appears; after that the scene bool is
        // false and the sketch shows at once. For example, using the sketch gives a 0.5 s fade,
        // and entering again gives 0.
        const float t = GetSceneBool(L"issketchFirstShow", true) ? fade : 0;
        ShowObject(kClipAfter, t, 0);
        HideObject(kClipBefore, t, 0);
        ShowObject(kSketch, t, 0);
        // Showing turns the mouse on; the placed sketch is never clicked.
        if (BaseGameObj *sketch = FindObject(kSketch))
            sketch->SetMouseEnabled(false);
        ShowObject(kSketchLight, t, 0);
        SetSceneBool(L"issketchFirstShow", false);
        // On level 1 this sets at once the positions the board's swap timer animates: the old
        // sketch is brought forward onto the sketch, its light is shown, and the new sketch's
        // light is hidden.
        if (mBoard->GetModel().GetLevel() == 1) {
            AnimSprite *sketch = GetAnimSprite(kSketch);
            AnimSprite *light = GetAnimSprite(kSketchLight);
            AnimSprite *oldSketch = GetAnimSprite(kOldSketch);
            AnimSprite *oldLight = GetAnimSprite(kOldSketchLight);
            BringForward(oldSketch);
            BringForward(oldLight);
            if (light)
                light->SetAlpha(0);
            if (oldSketch && sketch)
                oldSketch->SetPos(sketch->GetX(), sketch->GetY());
            if (oldLight && light)
                oldLight->SetPos(light->GetX(), light->GetY());
            if (oldLight)
                oldLight->FadeTo(255, 0, kInterpolateLinear);
        }
    }
    // The second blink fades only on its first showing, and the take-portrait catcher opens only
    // when the puzzle is solved.
    if (state == kSolved) {
        HideObject(kSketchPlace, fade, 0);
        ShowObject(kSecondBlink, GetSceneBool(L"isBlinkFirstShow", true) ? fade : 0, 0);
        SetSceneBool(L"isBlinkFirstShow", false);
        EnableCatcher(kTakePortrait);
    }
}

void CH1_Spanish_Stairway_VillainPortraitMG::UseHeldItem() {
    const std::wstring item = mInventoryPanel ? mInventoryPanel->GetHeldItem() : L"NOTHING";
    // The sketch starts the game: the task is marked, the item and hot spot are removed, and the
    // sketch fades into place over 0.5 s.
    if (item == kSketchItem) {
        PlaySfx("CH1-Spanish-Stairway/action_paper2");
        SetGameState(kPlaying);
        if (HintObjSystem *tasks = GetHintObjSystem())
            tasks->SetDone(kSketchTask);
        mInventoryPanel->RemoveHeldItem();
        mApplyObj->Kill();
        mApplyObj = nullptr;
        UpdateView(0.5f);
    } else if (item == L"NOTHING") {
        HoMsg::ShowRemark(L"BB_CH1_SPANISH_STAIRWAY_VILLAINPORTRAITMG_SKETCH_OF_SUSPECT_MUST_BE_USED_HERE", 0);
    } else {
        ShowWrongItemBubble();
    }
}

void CH1_Spanish_Stairway_VillainPortraitMG::Win() {
    SetGameBool(kWinFlag, true);
    SetGameState(kSolved);
    if (HintObjSystem *tasks = GetHintObjSystem())
        tasks->SetDone(kFinishTask);
    UpdateView(0.5f);
    SetMouseLayer(1);
    // The closing timer is killed before it is set, so the 2 s delay counts from this call.
    KillTimer(kClosingTimer);
    SetTimer(kClosingTimer, 2.0f);
}

CH1_Spanish_Stairway_VillainPortraitMG::FacePart::FacePart(VeskScene *scene, const ObjectDesc &desc, int kind)
    : Sprite(scene), kind(kind), homeX(desc.mX), homeY(desc.mY) {
    Place(desc.mLayer, desc.mX, desc.mY, desc.mWidth, desc.mHeight);
    Sprite::SetImage(this, desc.mResource, 0);
}

CH1_Spanish_Stairway_VillainPortraitMG::Button::Button(CH1_Spanish_Stairway_VillainPortraitMG *scene,
                                                       const ObjectDesc &desc, int kind, int direction)
    : Sprite(scene), direction(direction), kind(kind), mGame(scene) {
    Place(desc.mLayer, desc.mX, desc.mY, desc.mWidth, desc.mHeight);
    Sprite::SetImage(this, desc.mResource, 0);
    SetMouseListener(this);
}

void CH1_Spanish_Stairway_VillainPortraitMG::Button::MouseDown(BaseGameObj *, float, float, int button,
                                                              int clicks) {
    // A single left click plays a sound, fades the arrow out for 0.2 s and back in after 0.2 s,
    // then switches the kind.
    if (button != 0 || clicks != 1)
        return;
    PlaySfx("CH1-Spanish-Stairway/change_image");
    FadeTo(0, 0.2f, kInterpolateLinear);
    FadeToDelayed(0.2f, 255, 0.2f, kInterpolateLinear);
    mGame->GetBoard()->Switch(kind, direction);
}

void CH1_Spanish_Stairway_VillainPortraitMG::Button::MouseEnter(BaseGameObj *) { SetGlow(true); }

void CH1_Spanish_Stairway_VillainPortraitMG::Button::MouseLeave(BaseGameObj *) { SetGlow(false); }

CH1_Spanish_Stairway_VillainPortraitMG::Board::Board(CH1_Spanish_Stairway_VillainPortraitMG *scene)
    : BaseGameObj(scene), mGame(scene) {
    scene->AddToRender(this, 0);
}

void CH1_Spanish_Stairway_VillainPortraitMG::Board::OnTimer(int id) {
    // The refresh timer settles alphas after a switch. The swap timer ends the level change: the
    // old sketch moves forward and slides onto the sketch over 1 s, and its light fades in.
    if (id == kRefreshTimer) {
        Refresh(0.25f);
    } else if (id == kSwapTimer) {
        PlaySfx(kPageSound);
        busy = false;
        BringForward(oldSketch);
        BringForward(oldSketchLight);
        if (sketchLight)
            sketchLight->SetAlpha(0);
        if (oldSketch && sketch)
            oldSketch->MoveTo(kInterpolateLogistic, 1.0f, sketch->GetX(), sketch->GetY());
        if (oldSketchLight)
            oldSketchLight->FadeTo(255, 0.5f, kInterpolateLinear);
    }
}

void CH1_Spanish_Stairway_VillainPortraitMG::Board::Switch(int kind, int direction) {
    if (!Model::IsKind(kind))
        return;
    // With offset 100, the new window part starts at homeX+100 and slides to homeX in 0.5 s, while
    // the old one slides from where it is to 100 further left.
    const Model::Step step = mModel.Switch(kind, direction);
    if (FacePart *part = PartAt(kind, true, step.mNew)) {
        part->SetPos(part->homeX + step.mOffset, part->homeY);
        part->SetAlpha(255);
        part->MoveTo(kInterpolateLinear, 0.5f, part->homeX, part->homeY);
    }
    if (FacePart *part = PartAt(kind, true, step.mOld))
        part->MoveTo(kInterpolateLinear, 0.5f, part->GetX() - step.mOffset, part->GetY());
    // Alphas and home positions are reset 0.25 s later by Refresh.
    SetTimer(0.25f, kRefreshTimer);
    CheckSolution(0.5f);
    // If CheckSolution has just started the level change, busy is true and its 3 s mouse block is
    // not cut down to 0.6 s.
    if (!busy) {
        mGame->SetMouseLayer(1);
        mGame->SetMouseLayerDelayed(0, 0.6f);
    }
    SaveSelection();
}

void CH1_Spanish_Stairway_VillainPortraitMG::Board::CheckSolution(float fade) {
    // Each window's highlight is hidden first, by index: kind 0 uses lm-window-0-add_f.
    for (int k = 0; k < Model::kKinds; ++k)
        mGame->HideObject(FormatString("CH1-Spanish-Stairway-VillainPortraitMG_lm-window-%d-add_f", k), fade, 0);
    if (!mModel.IsLevelSolved())
        return;
    if (mModel.GetLevel() == 0)
        CompleteFirstLevel(0.5f);
    else
        mGame->Win();
}

void CH1_Spanish_Stairway_VillainPortraitMG::Board::CompleteFirstLevel(float fade) {
    // With fade 0.5, the mouse is blocked for 3 s, the first blink hides after 3 s, the old sketch
    // slides 150 right over 1 s, and the swap timer fires at 1.5 s.
    busy = true;
    mGame->SetMouseLayer(1);
    mGame->SetMouseLayerDelayed(0, 3.0f);
    mModel.CompleteFirstLevel();
    Refresh(0.5f);
    mGame->ShowObject(kFirstBlink, fade, 0);
    mGame->HideObject(kFirstBlink, fade, 6 * fade);
    sketch = mGame->GetAnimSprite(kSketch);
    oldSketch = mGame->GetAnimSprite(kOldSketch);
    sketchLight = mGame->GetAnimSprite(kSketchLight);
    oldSketchLight = mGame->GetAnimSprite(kOldSketchLight);
    // Each light is attached to its sketch at its current local offset, so it follows the sketch's
    // moves.
    const auto attach = [](BaseGameObj *light, BaseGameObj *parent) {
        if (!light || !parent)
            return;
        float x = 0, y = 0;
        parent->ScreenToLocal(light->GetX(), light->GetY(), x, y);
        light->AttachTo(parent, false, true, false, true, x, y);
    };
    attach(sketchLight, sketch);
    attach(oldSketchLight, oldSketch);
    PlaySfx(kPageSound);
    if (oldSketch)
        oldSketch->MoveTo(kInterpolateLogistic, 2 * fade, oldSketch->GetX() + 150, oldSketch->GetY());
    SetTimer(3 * fade, kSwapTimer);
}

void CH1_Spanish_Stairway_VillainPortraitMG::Board::Refresh(float fade) {
    // For each kind, parts of the model's selected variant fade to 255 and the others to 0. Window
    // parts also snap home, and portrait parts of kinds the model does not show go to 0 at once.
    for (int kind = 0; kind < Model::kKinds; ++kind) {
        const int selected = mModel.GetVariant(kind);
        for (bool inWindow : {true, false}) {
            const std::vector<FacePart *> &parts = GetParts(kind, inWindow);
            for (size_t v = 0; v < parts.size(); ++v) {
                FacePart *part = parts[v];
                part->FadeTo(int(v) == selected ? 255 : 0, fade, kInterpolateLinear);
                if (inWindow)
                    part->SetPos(part->homeX, part->homeY);
                else if (!mModel.IsShown(kind))
                    part->FadeTo(0, 0, kInterpolateLinear);
            }
        }
    }
}

void CH1_Spanish_Stairway_VillainPortraitMG::Board::Reset() {
    // The mouse is blocked for 0.5 s unless the level change already controls it.
    if (!busy) {
        mGame->SetMouseLayer(1);
        mGame->SetMouseLayerDelayed(0, 0.5f);
    }
    mModel.Reset();
    Refresh(0.5f);
}

void CH1_Spanish_Stairway_VillainPortraitMG::Board::Skip() {
    // Skip wins at once and flashes the blink of the level being played.
    mGame->Win();
    mGame->ShowObject(mModel.GetLevel() == 0 ? kFirstBlink : kSecondBlink, 0.5f, 0);
}

void CH1_Spanish_Stairway_VillainPortraitMG::Board::LoadState() {
    mModel.Load();
    Refresh(0);
}

void CH1_Spanish_Stairway_VillainPortraitMG::Board::AddPart(FacePart *part, bool inWindow, int kind) {
    // Parts of a kind outside the model's range are dropped.
    if (Model::IsKind(kind))
        (inWindow ? windowParts : portraitParts)[kind].push_back(part);
}

const std::vector<CH1_Spanish_Stairway_VillainPortraitMG::FacePart *> &
CH1_Spanish_Stairway_VillainPortraitMG::Board::GetParts(int kind, bool inWindow) const {
    // A kind outside the range gets this shared empty list, so callers always receive a valid
    // reference.
    static const std::vector<FacePart *> kNone;
    if (!Model::IsKind(kind))
        return kNone;
    return (inWindow ? windowParts : portraitParts)[kind];
}

CH1_Spanish_Stairway_VillainPortraitMG::FacePart *
CH1_Spanish_Stairway_VillainPortraitMG::Board::PartAt(int kind, bool inWindow, int variant) const {
    const std::vector<FacePart *> &parts = GetParts(kind, inWindow);
    // A variant outside the list is logged and returns null, and Switch then skips that slide.
    if (variant >= 0 && size_t(variant) < parts.size())
        return parts[variant];
    KitLog::write("CH1_Spanish_Stairway_VillainPortraitMG: part %d has no variant %d", kind, variant);
    return nullptr;
}

}  // namespace Vesk
