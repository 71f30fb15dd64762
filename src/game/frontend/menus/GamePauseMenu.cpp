/*
 * Pause window of a game scene. The constructor deactivates the scene and moves its mouse to layer
 * 1. It then builds a half-dark backdrop, the panel, a caption and four text buttons, all fading
 * in. Options and Exit fade the menu out and open a window on layer 2. That window calls back
 * OnSettingsClosed or OnYesNoAnswer, which fade the menu back in or quit to the main menu. Close
 * fades the menu and backdrop out, brings back the mouse layer saved at construction just after
 * the fade and reactivates the scene.
 */
#include "game/frontend/menus/GamePauseMenu.h"

#include "core/Interpolate.h"
#include "game/frontend/menus/SettingsScene.h"
#include "game/frontend/widgets/ButtonWithText.h"
#include "game/frontend/widgets/DialogFactory.h"
#include "game/frontend/widgets/HelpDlg.h"
#include "game/frontend/widgets/YesNoDlg.h"
#include "game/guidance/SetSceneActive.h"
#include "game/scenes/QuitToMainMenu.h"
#include "game/state/LanguageCode.h"
#include "objects/Sprite.h"
#include "objects/Text.h"
#include "objects/VeskScene.h"

namespace Vesk {

namespace {

constexpr float kPauseFadeSeconds = 0.25f;
// 0.01 s after the 0.25 s fade, so the menu is gone before the game gets the mouse again.
constexpr float kLayerBackDelay = 0.26f;
// Above the menu's layer 1, so the settings and exit windows take input while the menu waits.
constexpr int kWindowMouseLayer = 2;
// Label width for every language except Russian, which uses each entry's own width.
constexpr float kLabelWidth = 122.35f;
constexpr float kAsianRowDrop = 12;  // the labels' rows in "jp" and "ru"

}  // namespace

GamePauseMenu::GamePauseMenu(VeskScene *scene)
    : AnimSprite(scene), mGameScene(scene), mSavedMouseLayer(scene->GetMouseLayer()) {
    // The menu's texts stand still: drawn at whole pixels.
    const bool pixelSnap = gTextPixelSnap;
    // The global is saved and restored at the end, so snapping affects only the texts made here.
    gTextPixelSnap = true;
    SetSceneActive(scene, false);
    scene->SetMouseLayer(kMouseLayer);
    mBackdrop = CreateDialogBackdrop(scene, kMouseLayer, 1280, 768, kPauseFadeSeconds);
    // The backdrop darkens to half alpha (128) over the same 0.25 s.
    mBackdrop->FadeTo(128, kPauseFadeSeconds, kInterpolateLinear);

    scene->AddToRender(this, kMouseLayer);
    SetImage(std::string("IMAGE_options_menuback"));
    Place(0, 640, 384, 408, 622);
    float x = 0, y = 0;
    ScreenToLocal(640, 196.093f, x, y);
    mCaption = CreateDialogCaption(scene, kMouseLayer, this, x, y, L"TT_P_MAIN_MENU");
    // The caption drops 17 px in those layouts; the entries drop kAsianRowDrop.
    const float drop = IsAsianOrRussianLayout() ? 17 : 0;
    PlaceDialogLabel(mCaption, 638.12f, 196.5f + drop, 201.41f, 33);
    mCaption->FitTextToWidth();

    mContinueButton = AddEntry(L"TT_CONTINUE", 307.5f, 637.65f, 295, 24, 132.35f);
    mOptionsButton = AddEntry(L"TT_OPTIONS", 382.5f, 640.18f, 369, 28, 112.35f);
    mHelpButton = AddEntry(L"TT_HELP", 451.488f, 640.94f, 437.5f, 24, 90.35f);
    mExitButton = AddEntry(L"TT_EXIT", 524.644f, 639.06f, 511, 24, 70.35f);

    SetAlpha(0);
    FadeTo(255, kPauseFadeSeconds, kInterpolateLinear);
    gTextPixelSnap = pixelSnap;
}

void GamePauseMenu::OnButton(BaseGameObj *button) {
    if (button == mContinueButton) {
        Close();
    } else if (button == mOptionsButton) {
        FadeTo(0, kPauseFadeSeconds, kInterpolateLinear);
        new SettingsScene(mGameScene, kWindowMouseLayer, false, this);
    } else if (button == mHelpButton) {
        // One layer above the scene's current layer, which is 2 while the menu holds layer 1; the
        // menu stays visible under it.
        new HelpDlg(mGameScene, mGameScene->GetMouseLayer() + 1, L"TT_OK");
    } else if (button == mExitButton) {
        FadeTo(0, kPauseFadeSeconds, kInterpolateLinear);
        new YesNoDlg(mGameScene, kWindowMouseLayer, kExitDialogId, this, L"DLG_GAME_CAPTION", L"DLG_GO_TO_MAIN_MENU",
                     L"TT_YES", L"TT_NO");
    }
}

void GamePauseMenu::OnSettingsClosed() { FadeTo(255, kPauseFadeSeconds, kInterpolateLinear); }

void GamePauseMenu::OnYesNoAnswer(int dialogId, bool yes) {
    // Other dialogs that report here are ignored.
    if (dialogId != kExitDialogId)
        return;
    if (!yes) {
        // A No answer fades the menu back in; the question window handles its own close.
        FadeTo(255, kPauseFadeSeconds, kInterpolateLinear);
        return;
    }
    // The question gives the menu's layer back while the scene fades out; nothing may act then.
    LockButtons();
    QuitToMainMenu(mGameScene);
}

ButtonWithText *GamePauseMenu::AddEntry(const wchar_t *textKey, float y, float labelX, float labelY,
                                        float labelHeight, float russianLabelWidth) {
    float x = 0, localY = 0;
    ScreenToLocal(640, y, x, localY);
    ButtonWithText *button = CreateDialogButton(this, x, localY, textKey, this, 0, kMouseLayer, 4);
    const float drop = IsAsianOrRussianLayout() ? kAsianRowDrop : 0;
    const float width = gLanguageCode == L"ru" ? russianLabelWidth : kLabelWidth;
    PlaceDialogLabel(button->GetLabel(), labelX, labelY + drop, width, labelHeight);
    return button;
}

void GamePauseMenu::Close() {
    // Locked first, so no button can act during the 0.25 s fade.
    LockButtons();
    FadeTo(0, kPauseFadeSeconds, kInterpolateLinear);
    SetLifeEnd(GetTime() + kPauseFadeSeconds);
    mBackdrop->FadeTo(0, kPauseFadeSeconds, kInterpolateLinear);
    // The backdrop's life end is taken from its own clock.
    mBackdrop->SetLifeEnd(mBackdrop->GetTime() + kPauseFadeSeconds);
    mGameScene->SetMouseLayerDelayed(mSavedMouseLayer, kLayerBackDelay);
    // The scene resumes right away, while the menu is still fading.
    SetSceneActive(mGameScene, true);
}

}  // namespace Vesk
