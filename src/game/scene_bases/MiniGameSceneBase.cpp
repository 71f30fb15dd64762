/*
 * Runs a mini-game scene around its GameState, which is stored as the scene integer "GAME_STATE".
 * Init loads the stored state and passes it to SetGameState. SetGameState plays the start or win
 * sound, counts achievements, swaps the game button between hint and skip mode, and either slides
 * in the puzzle panel or hands the screen back to the inventory panel. UpdateScene adds play time
 * to "Game_Time" only while Playing, and CountAchievements reads that total to decide the
 * fast-solve achievement. The panel's Button objects report presses to OnButton, which opens a
 * Dialog with the rules text or calls ResetGame.
 */
#include "game/scene_bases/MiniGameSceneBase.h"

#include "core/Interpolate.h"
#include "core/Strings.h"
#include "game/hud/CorvamereBoxBtn.h"
#include "game/hud/GameMenuBtn.h"
#include "game/hud/HintPanelBtn.h"
#include "game/hud/JournalBtn.h"
#include "game/hud/LightBox.h"
#include "game/inventory/InventoryPanel.h"
#include "game/scene_bases/MiniGamePanelSwitch.h"
#include "game/scenes/MotionCatcherTeleport.h"
#include "game/scenes/SceneManager.h"
#include "media/SoundEffects.h"
#include "objects/SceneServices.h"
#include "objects/TextML.h"
#include "player/GameState.h"
#include "player/Users.h"

namespace Vesk {

namespace {

// The panel's resting position. ShowMgPanel starts it one panel height lower, at y 709 + 116 =
// 825, and slides it up to 709.
constexpr float kPanelX = 635, kPanelY = 709;
constexpr float kPanelWidth = 682, kPanelHeight = 116;
// Used for both the slide in and the slide down.
constexpr float kPanelSlideSeconds = 0.3f;
// Inclusive upper bound on "Game_Time" for the fast-solve achievement, in seconds.
constexpr float kFastSolveSeconds = 120;
constexpr float kTick = 0.01f;  // seconds of play per update
// Achievement ids passed to OnProgress: one for a fast solve and one for a solve without skipping.
constexpr int kAchievementFastSolve = 1, kAchievementNoSkip = 3;
// SkipGame sets this in the puzzle's own slot, and CountAchievements sets it in the achievement
// slot after counting; either one blocks both achievements.
const wchar_t *const kSkipFlag = L"Is_Skip_This_MG___ACHIEVE";

// Null services count as not Russian. The result picks the font for the rules and dialog text, and
// the icon offset of the panel buttons.
bool IsRussian() { return gSceneServices && gSceneServices->GetLanguage() == L"ru"; }

}  // namespace

MiniGameSceneBase::MiniGameSceneBase(EngineAppBase *app, const std::string &parentScene, bool keepOpen)
    : KeySceneBase(app, parentScene, false), mKeepOpen(keepOpen) {
    // The panel, top frame, rules text and both buttons all go on mouse layer 4.
    mMgPanel = new AnimSprite(this);
    AddToRender(mMgPanel, 4);
    mTopFrame = new AnimSprite(this);
    AddToRender(mTopFrame, 4);

    mRulesText = new TextML(this);
    AddToRender(mRulesText, 4);
    mRulesText->SetFont(IsRussian() ? L"FONT_COURIER" : L"FONT_MINION24", 20);
    mRulesText->SetAlignment(Text::kCentre);
    mRulesText->SetSpacing(2);
    mRulesText->SetColor(Color(60, 32, 4, 255));
    mRulesText->SetInheritAlphaOnly(true);
    mRulesText->SetPos(629.18f, 392);
    float x = 0, y = 0;
    // The screen position is converted to panel-local coordinates before attaching, so the text
    // keeps that spot while the panel slides.
    mMgPanel->ScreenToLocal(mRulesText->GetX(), mRulesText->GetY(), x, y);
    mRulesText->AttachTo(mMgPanel, false, false, false, true, x, y);
    // The text stays hidden; the rules window shows its text instead.
    mRulesText->SetSizeAndRefit(880.76f, 152);
    mRulesText->SetVisible(false);
    mRulesText->SetFitToWidth(true);

    // Both buttons start invisible and ignore the mouse; ShowMgPanel reveals their icons and
    // enables them.
    mInfoButton = new Button(this, L"IMAGE_MG_BTN_INFO", 727, 725, 44, 36);
    mResetButton = new Button(this, L"IMAGE_MG_BTN_RESET", 547, 725, 56, 26);
    UpdateCorvamereBoxBtn(0.25f);
}

MiniGameSceneBase::~MiniGameSceneBase() = default;

void MiniGameSceneBase::UpdateScene(double sceneTime) {
    KeySceneBase::UpdateScene(sceneTime);
    // On every update the rules text's height is matched to its current text, so rules a puzzle
    // sets after construction are measured.
    mRulesText->SetSize(mRulesText->GetWidth(), mRulesText->GetTextHeight());
    if (mState != kPlaying)
        return;
    // Each update adds 0.01 s whatever sceneTime says, so the recorded time counts updates, not
    // wall-clock time.
    mPlayTime += kTick;
    // About a second at a time; what is left when the puzzle is left never counts.
    if (mPlayTime >= 1.0f) {
        SetSceneFloat(L"Game_Time", GetSceneFloat(L"Game_Time", 0) + mPlayTime);
        mPlayTime = 0;
    }
}

void MiniGameSceneBase::Init() {
    HoGameScene::Init();
    // When nothing is stored, the value reads as NotStarted.
    int stored = GetSceneInt(L"GAME_STATE", kNotStarted);
    if (stored == kSolvedKeepOpen)
        stored = kSolvedOpen;
    // mState is assigned before SetGameState runs, so the old and new states match. There is then
    // no start or win sound on load, and mJustReset stays false. CountAchievements still runs for
    // a stored solved state, and its stored flags keep each achievement from counting twice.
    mState = GameState(stored);
    SetGameState(mState);
}

bool MiniGameSceneBase::GetHintTarget(bool &hasTarget, FPoint &target) {
    // Only a hint-mode button asks the key scene for a search target.
    if (mGameButton && mGameButton->IsHintMode())
        return KeySceneBase::GetHintTarget(hasTarget, target);
    // A skip-mode press clears the button's skip flag, solves the puzzle through SkipGame, and
    // reports no target.
    if (mGameButton)
        mGameButton->SetSkipFlag(false);
    SkipGame();
    hasTarget = false;
    return true;
}

int MiniGameSceneBase::GetPlayKind() const { return SceneManager::kMiniGame; }

void MiniGameSceneBase::OnSceneActiveChanged(bool active) {
    if (mGameButton)
        mGameButton->SetEnabled(active);
}

void MiniGameSceneBase::SkipGame() {
    // The flag is set before the state changes, so CountAchievements, which runs inside
    // SetGameState, sees the puzzle as skipped and counts nothing.
    SetSceneBool(kSkipFlag, true);
    // A keep-open puzzle goes to SolvedKeepOpen, which the next Init loads as SolvedOpen.
    SetGameState(mKeepOpen ? kSolvedKeepOpen : kSolved);
}

void MiniGameSceneBase::SetGameState(GameState state) {
    const GameState old = mState;
    // This is computed before mState changes, because UpdateGameButton reads it against the new
    // state.
    mJustReset = state == kNotStarted && old == kPlaying;
    if (old == kNotStarted && state == kPlaying)
        PlaySfx("misc/go_to_mini_game");
    // Runs while mState still holds the old state and before "GAME_STATE" is written.
    CountAchievements(state);
    const bool solved = state == kSolved || state == kSolvedKeepOpen || state == kSolvedOpen;
    // The win sound plays only on a change out of Playing, never for a state reloaded by Init.
    if (solved && old == kPlaying)
        PlaySfx("misc/minigame_win");
    mState = state;
    SetSceneInt(L"GAME_STATE", state);

    // UpdateGameButton creates the button when none exists, so mGameButton is non-null from here
    // on.
    UpdateGameButton();
    // Outside Playing, a skip button stays on screen but is disarmed.
    if (state != kPlaying && !mGameButton->IsHintMode()) {
        mGameButton->SetSkipFlag(false);
        mGameButton->SetMouseEnabled(false);
    }

    // Example: a plain puzzle set to Solved gives played true and keeps the panel. A keep-open
    // puzzle in SolvedOpen gives played false, so the panel stays only while MiniGamePanelSwitch
    // is on.
    const bool played = state == kPlaying || (state == kSolved && !mKeepOpen) || state == kSolvedKeepOpen;
    if (played || MiniGamePanelSwitch) {
        if (state == kPlaying)
            UpdateGameButton();
        if (mInventoryPanel)
            mInventoryPanel->Disable();
        ShowMgPanel();
    } else {
        if (mInventoryPanel)
            mInventoryPanel->Enable();
        // Slides the panel down to x 640, y = panel height + 732, while the inventory panel takes
        // over.
        mMgPanel->MoveTo(kInterpolateSineInOut, kPanelSlideSeconds, 640, mMgPanel->GetHeight() + 702 + 30);
        HudToTop();
    }
}

void MiniGameSceneBase::ShowMgPanel() {
    // The panel is built and slid in only on the first call.
    if (mPanelShown)
        return;
    mPanelShown = true;
    MoveObjectToTop(mMgPanel);
    mMgPanel->SetImage(L"IMAGE_GAME_SCENE_MG_PANEL");
    mMgPanel->SetSize(kPanelWidth, kPanelHeight);
    // Starts one panel height below its resting y of 709.
    mMgPanel->SetPos(kPanelX, kPanelY + kPanelHeight);

    mTopFrame->SetImage(L"IMAGE_GAME_SCENE_INVENTARY_TOP_FRAME");
    mTopFrame->SetPos(kPanelX, kPanelHeight + 702);
    mTopFrame->SetSize(710, 132);
    float x = 0, y = 0;
    // Attached in panel-local coordinates, like the rules text, so it rides with the panel.
    mMgPanel->ScreenToLocal(mTopFrame->GetX(), mTopFrame->GetY(), x, y);
    mTopFrame->AttachTo(mMgPanel, false, false, false, true, x, y);
    MoveObjectToTop(mTopFrame);

    mMgPanel->MoveTo(kInterpolateSineInOut, kPanelSlideSeconds, kPanelX, kPanelY);
    mRulesText->SetVisible(false);

    // Each button body and its icon move down by the panel height to match the panel's lowered
    // start, then attach so they rise with it.
    for (Button *button : {mInfoButton, mResetButton}) {
        AnimSprite *icon = button->GetIcon();
        for (BaseGameObj *part : {static_cast<BaseGameObj *>(button), static_cast<BaseGameObj *>(icon)}) {
            part->SetY(part->GetY() + kPanelHeight);
            mMgPanel->ScreenToLocal(part->GetX(), part->GetY(), x, y);
            part->AttachTo(mMgPanel, false, false, false, true, x, y);
        }
        // Only the icon turns visible; the body stays clear until the mouse enters it.
        icon->SetAlpha(255);
        button->SetMouseEnabled(true);
        MoveObjectToTop(button);
        MoveObjectToTop(icon);
    }
    HudToTop();
}

void MiniGameSceneBase::PressBackCatcher() {
    // Does nothing without a back catcher or while the catcher ignores the mouse.
    if (!mBackCatcher || !mBackCatcher->IsMouseEnabled())
        return;
    // Sends the listener a single left press (button 0, one click) at the catcher's own position.
    if (ObjMouseListener *listener = mBackCatcher->GetMouseListener())
        listener->MouseDown(mBackCatcher, mBackCatcher->GetX(), mBackCatcher->GetY(), 0, 1);
}

void MiniGameSceneBase::OnButton(Button *button) {
    if (button == mInfoButton)
        new Dialog(this, mRulesText->GetText());
    else if (button == mResetButton)
        ResetGame();
}

void MiniGameSceneBase::CountAchievements(GameState state) {
    // Only Solved earns the no-skip achievement; SolvedKeepOpen and SolvedOpen can earn only the
    // fast-solve one.
    const bool solved = state == kSolved;
    const bool solvedOpen = state == kSolvedKeepOpen || state == kSolvedOpen;
    if (!solved && !solvedOpen)
        return;
    // Read in the player's slot: a skipped puzzle counts neither achievement.
    const float gameTime = GetSceneFloat(L"Game_Time", 0);
    // In the puzzle's own slot, this flag means the puzzle was skipped.
    const bool skipped = GetSceneBool(kSkipFlag, false);
    const std::wstring key1 = L"Add" + WidenString(mSceneName) + L"_1";
    const std::wstring key3 = L"Add" + WidenString(mSceneName) + L"_3";
    // The achievement counters and each puzzle's marks live in the player's records.
    const int slot = GetCurrentSlot();
    SetCurrentSlot(kAchievementSlot);
    const bool counted1 = GetSceneBool(key1, false);
    const bool counted3 = GetSceneBool(key3, false);
    // The same key read in the achievement slot means this puzzle's solve was already counted.
    const bool marked = GetSceneBool(kSkipFlag, false);
    // Example: Game_Time 95, not skipped, state Solved: the flag is set, no-skip progress is
    // counted once under key3, and fast progress (95 ≤ 120) is shown in a later scene. With
    // Game_Time 130, only no-skip is counted.
    const bool fast = gameTime <= kFastSolveSeconds;
    if (!marked && !skipped) {
        if (solved) {
            SetSceneBool(kSkipFlag, true);
            if (!counted3) {
                GetAchievementsView().OnProgress(kAchievementNoSkip, AchievementsViewSistem::kShowInLaterScene);
                SetSceneBool(key3, true);
            }
        }
        if (fast && !counted1) {
            // A puzzle that stays open tells at once.
            const int showState =
                solved ? AchievementsViewSistem::kShowInLaterScene : AchievementsViewSistem::kShowAnywhere;
            GetAchievementsView().OnProgress(kAchievementFastSolve, showState);
            SetSceneBool(key1, true);
        }
    }
    // Restores the player's slot on every path past the early return.
    SetCurrentSlot(slot);
}

void MiniGameSceneBase::UpdateGameButton() {
    // Hint mode is wanted for NotStarted, SolvedOpen and a keep-open Solved. Playing, a plain
    // Solved and SolvedKeepOpen want a skip button.
    const bool hintState = mState == kSolvedOpen || mState == kNotStarted || (mState == kSolved && mKeepOpen);
    if (!mGameButton) {
        // The first call only creates the button, in whichever mode the state wants.
        mGameButton = MakeGameButton(hintState);
    } else if (hintState || mJustReset) {
        if (!mGameButton->IsHintMode())
            ReplaceGameButton(true);
    } else if (mState == kPlaying) {
        if (mGameButton->IsHintMode())
            ReplaceGameButton(false);
    } else if (!mGameButton->IsHintMode()) {
        // A skip button in a solved state is armed here; SetGameState then disarms it because the
        // state is not Playing.
        mGameButton->SetSkipFlag(true);
        mGameButton->SetMouseEnabled(true);
    }
}

void MiniGameSceneBase::ReplaceGameButton(bool hintMode) {
    mGameButton->SetEnabled(false);
    mGameButton->SetMouseEnabled(false);
    mGameButton->SetLifeEnd(mGameButton->GetTime() + 0.1f);
    mGameButton = MakeGameButton(hintMode);
}

HintPanelBtn *MiniGameSceneBase::MakeGameButton(bool hintMode) {
    // A skip charge is kept per puzzle, under its scene key.
    const std::wstring prefix = hintMode ? std::wstring() : WidenString(mSceneName) + L"_";
    return new HintPanelBtn(this, prefix, hintMode, this);
}

void MiniGameSceneBase::HudToTop() {
    if (mJournalBtn)
        mJournalBtn->MoveToTop();
    if (mGameMenuBtn)
        mGameMenuBtn->BringToTop();
    if (mGameButton)
        mGameButton->MoveToTop();
    if (mLightBox)
        mLightBox->MoveToTop();
    if (mCorvamereBoxBtn)
        mCorvamereBoxBtn->MoveToTop();
    // Re-added, it lies above everything of its list.
    if (mBackCatcher) {
        QueueRemoveFromRender(mBackCatcher);
        AddToRender(mBackCatcher, 0);
    }
}

MiniGameSceneBase::Button::Button(MiniGameSceneBase *scene, const std::wstring &iconImage, float x, float y,
                                  float iconWidth, float iconHeight)
    : AnimSprite(scene), mGameScene(scene), mIcon(new AnimSprite(scene)) {
    scene->AddToRender(this, 4);
    // The lit body is always 120 by 60, whatever size the icon has.
    Place(0, x, y, 120, 60);
    Sprite::SetImage(L"IMAGE_MG_BUTTON", 1);
    SetMouseListener(this);
    SetMouseEnabled(false);
    SetMouseBlocker(true);
    // Stays invisible until hovered, and ignores the mouse until ShowMgPanel enables it.
    SetAlpha(0);

    scene->AddToRender(mIcon, 4);
    // The icon sits 1 px right and down of the body, except with the Russian language.
    const float shift = IsRussian() ? 0 : 1;
    mIcon->Place(0, x + shift, y + shift, iconWidth, iconHeight);
    mIcon->SetImage(iconImage);
    mIcon->SetAlpha(0);
}

void MiniGameSceneBase::Button::MouseDown(BaseGameObj *, float, float, int button, int clicks) {
    // Only a single left click acts.
    if (button != 0 || clicks != 1)
        return;
    // Flashes cell 1 at full alpha and fades out over 0.3 s before reporting to the scene.
    SetAlpha(255);
    SetCell(1);
    FadeTo(0, 0.3f, kInterpolateLinear);
    PlaySfx("misc/click");
    mGameScene->OnButton(this);
}

void MiniGameSceneBase::Button::MouseEnter(BaseGameObj *) {
    SetAlpha(255);
    // Hovering shows cell 0 at full alpha; leaving hides the body again.
    SetCell(0);
    PlaySfx("misc/cursor");
}

void MiniGameSceneBase::Button::MouseLeave(BaseGameObj *) { SetAlpha(0); }

MiniGameSceneBase::Dialog::Dialog(VeskScene *scene, const std::wstring &text)
    : AnimSprite(scene), mText(new TextML(scene)), mDimmer(new AnimSprite(scene)) {
    // The dimmer covers 1280 by 768 around the screen centre and fades to alpha 128 over 0.2 s.
    scene->AddToRender(mDimmer, 1);
    mDimmer->Place(0, 640, 384, 1280, 768);
    mDimmer->SetImage(L"IMAGE_FG_BLACK");
    // The dimmer forwards its clicks to the dialog, so a click anywhere on the dimmed screen
    // closes it.
    mDimmer->SetMouseListener(this);
    mDimmer->SetMouseBlocker(true);
    mDimmer->SetAlpha(0);
    mDimmer->FadeTo(128, 0.2f, kInterpolateLinear);
    // Mouse layer 1 takes the scene's mouse while the dialog is open; MouseDown hands it back to
    // layer 0.
    scene->SetMouseLayer(1);

    scene->AddToRender(this, 1);
    Place(0, 640, 384, 984, 244);
    SetImage(L"IMAGE_MG_FRAME");
    SetAlpha(0);

    scene->AddToRender(mText, 1);
    // Placed first with a provisional height, then resized to the text's height once the text is
    // set.
    mText->Place(0, 640, 360, 900, mText->GetHeight());
    mText->SetInheritAlphaOnly(true);
    float x = 0, y = 0;
    ScreenToLocal(mText->GetX(), mText->GetY(), x, y);
    // Attached to the frame and inheriting only alpha, so it fades in and out with the frame.
    mText->BaseGameObj::AttachTo(this, false, false, false, true, x, y);
    mText->SetFont(IsRussian() ? L"FONT_COURIER" : L"FONT_MINION24", 28);
    mText->SetText(text);
    mText->SetSize(900, mText->GetTextHeight());
    mText->SetAlignment(Text::kCentre);
    mText->SetColor(Color(56, 36, 10, 255));
    FadeTo(255, 0.2f, kInterpolateLinear);
}

void MiniGameSceneBase::Dialog::MouseDown(BaseGameObj *, float, float, int button, int clicks) {
    // mClosing makes clicks during the fade-out do nothing.
    if (mClosing || button != 0 || clicks != 1)
        return;
    mClosing = true;
    for (BaseGameObj *part : {static_cast<BaseGameObj *>(this), static_cast<BaseGameObj *>(mDimmer)}) {
        part->FadeTo(0, 0.2f, kInterpolateLinear);
        // Frame and dimmer fade out and end after 0.2 s; the attached text goes with the frame.
        part->SetLifeEnd(part->GetTime() + 0.2f);
    }
    // The mouse returns to layer 0 only after 0.3 s, once both parts have ended.
    mScene->SetMouseLayerDelayed(0, 0.3f);
}

}  // namespace Vesk
