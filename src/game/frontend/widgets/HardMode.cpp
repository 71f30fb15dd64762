/*
 * Builds and runs the game-mode window. The constructor takes the mouse on the option layer, puts
 * a shield into the scene, adds the window, an OK button and four check boxes from the row table,
 * checks the current mode, adds captions and descriptions laid out by language, and then fades in.
 * Two listener members handle input. Releasing a box writes the mode and refreshes the checks;
 * pressing OK calls Close, which fades out and notifies the owner's listener, guarded by mClosing
 * so this happens once.
 */
#include "game/frontend/widgets/HardMode.h"

#include "core/Interpolate.h"
#include "game/frontend/widgets/ButtonWithText.h"
#include "game/frontend/widgets/DialogFactory.h"
#include "game/frontend/widgets/HardModeListener.h"
#include "game/frontend/widgets/OptionWindow.h"
#include "game/frontend/widgets/ProfileOptions.h"
#include "game/state/GameModes.h"
#include "game/state/LanguageCode.h"
#include "game/state/Tutorial.h"
#include "media/SoundEffects.h"
#include "objects/TextML.h"
#include "objects/VeskScene.h"
#include "player/GameState.h"

namespace Vesk {

namespace {

// Scene positions of a mode's check box and caption, with its text keys; rows are indexed by mode
// number.
struct ModeRow {
    float mBoxX, mBoxY;
    float mCaptionX, mCaptionY;
    const wchar_t *mCaptionKey;
    const wchar_t *mTextKey;
};

// Casual, advanced, hardcore, custom.
constexpr ModeRow kRows[4] = {
    {829, 253, 560.281f, 211.245f, L"GAME_MODE_CASUAL_CAPTION", L"GAME_MODE_CASUAL_TEXT"},
    {829, 364, 560.281f, 318.245f, L"GAME_MODE_ADVANCED_CAPTION", L"GAME_MODE_ADVANCED_TEXT"},
    {830, 469, 560.281f, 422.245f, L"GAME_MODE_HARDCORE_CAPTION", L"GAME_MODE_HARDCORE_TEXT"},
    {829, 572, 565.281f, 520.245f, L"GAME_MODE_INTERACTIVE_CAPTION", L"GAME_MODE_INTERACTIVE_TEXT"},
};

// The layout of one mode's description by language.
struct DescriptionLook {
    // mDy is the description's distance below its caption and mHeight the box height it is placed
    // with.
    float mDy, mHeight, mLineSpacing, mFontSize;
};

// Japanese has its own layout, while the others share a base in which only the font size changes:
// for example, Italian custom gets 20 - 1 = 19 and Russian advanced 18.
DescriptionLook LookOf(int mode) {
    const bool custom = mode == kModeCustom;
    if (gLanguageCode == L"jp")
        return {45, 100, 1.0f, custom ? 16 : 17.5f};
    DescriptionLook look{20, 5, 0.8f, 20};
    if (gLanguageCode == L"ru")
        look.mFontSize = custom ? 16 : 18;
    else if (gLanguageCode == L"it" && custom)
        look.mFontSize -= 1;
    return look;
}

}  // namespace

HardMode::HardMode(VeskScene *scene, HardModeListener *listener) : AnimSprite(scene), mListener(listener) {
    scene->SetMouseLayer(kOptionMouseLayer);
    // The shield joins the scene before the window, on the same layer, and is then attached to the
    // window at the scene centre.
    BaseGameObj *shield = CreateMouseShield(scene, kOptionMouseLayer);
    scene->AddToRender(this, kOptionMouseLayer);
    SetImage(std::wstring(L"IMAGE_difficultylevel_difficulty-back_f"));
    Place(0, 602, 366, 592, 692);
    AttachAtScenePos(shield, this, 640, 384, false);

    float x = 0, y = 0;
    ScreenToLocal(604, 660, x, y);
    // The OK button has no text key, id 0 and kind 0, the unstyled options button.
    mOkButton = CreateDialogButton(this, x, y, std::wstring(), &mOkListener, 0, kOptionMouseLayer, 0);

    for (int mode = 0; mode < 4; ++mode) {
        auto *box = new AnimSprite(scene);
        scene->AddToRender(box, kOptionMouseLayer);
        box->SetImage(std::wstring(L"IMAGE_options_checkbutton"));
        // Placed at its scene position and then attached at that same position, so the attach
        // offset keeps it where it was placed.
        box->Place(0, kRows[mode].mBoxX, kRows[mode].mBoxY, 56, 60);
        box->SetMouseListener(&mModeListener);
        AttachAtScenePos(box, this, kRows[mode].mBoxX, kRows[mode].mBoxY, false);
        mBoxes[mode] = box;
    }
    // Checked before the texts are added, from the mode already stored.
    RefreshModeChecks();
    AddTexts();

    // Starts transparent and fades in to full alpha.
    SetAlpha(0);
    FadeTo(255, kOptionFadeSeconds, kInterpolateLinear);
}

void HardMode::RefreshModeChecks() {
    for (AnimSprite *box : mBoxes)
        box->SetCell(kUnchecked);
    const int mode = GetHardMode();
    // A mode the window never writes shows no box checked.
    if (mode >= 0 && mode < 4)
        mBoxes[mode]->SetCell(kChecked);
}

// Only the sound plays on press; the mode changes on release.
void HardMode::ModeButtonListener::MouseDown(BaseGameObj *, float, float, int, int) { PlaySfx("misc/click"); }

void HardMode::ModeButtonListener::MouseUp(BaseGameObj *sender, float, float, int button, int clicks) {
    // Only button 0 with a single click counts; a double click changes nothing.
    if (button != 0 || clicks != 1)
        return;
    // The mode is the index of the box that sent the event; a sender that is not one of the boxes
    // does nothing.
    for (int mode = 0; mode < 4; ++mode) {
        if (mWindow->mBoxes[mode] != sender)
            continue;
        SetHardMode(mode);
        // The custom options open over this window, and the checks are refreshed afterwards from
        // what GetHardMode then returns.
        if (mode == kModeCustom)
            new ProfileOptions(mWindow->GetScene(), mWindow);
        mWindow->RefreshModeChecks();
        return;
    }
}

void HardMode::MyButtonListener::MouseDown(BaseGameObj *sender, float, float, int button, int clicks) {
    if (button != 0 || clicks != 1)
        return;
    PlaySfx("misc/click");
    // The OK button shows cell 2 when pressed, 1 on hover and 0 otherwise.
    static_cast<Sprite *>(sender)->SetCell(2);
    mWindow->Close();
}

void HardMode::MyButtonListener::MouseEnter(BaseGameObj *sender) {
    static_cast<Sprite *>(sender)->SetCell(1);
    PlaySfx("misc/cursor");
}

void HardMode::MyButtonListener::MouseLeave(BaseGameObj *sender) { static_cast<Sprite *>(sender)->SetCell(0); }

void HardMode::AddTexts() {
    VeskScene *scene = GetScene();
    const std::wstring font = GetDialogFontName();
    // Japanese and Russian captions and their descriptions sit 15 scene units lower.
    const float lower = IsAsianOrRussianLayout() ? 15 : 0;
    for (int mode = 0; mode < 4; ++mode) {
        const ModeRow &row = kRows[mode];
        const float captionY = row.mCaptionY + lower;
        float x = 0, y = 0;
        ScreenToLocal(row.mCaptionX, captionY, x, y);
        // The caption factory's colour and size are replaced right after with this window's own.
        Text *caption = CreateDialogCaption(scene, kOptionMouseLayer, this, x, y, row.mCaptionKey);
        caption->SetColor(Color(125, 19, 6, 255));
        caption->SetFont(font, 28);

        const DescriptionLook look = LookOf(mode);
        auto *text = new TextML(scene);
        scene->AddToRender(text, kOptionMouseLayer);
        text->SetInheritAlphaOnly(true);
        // Placed in scene units first, then attached at its own position below, so the offset
        // keeps it there.
        text->Place(0, 570.281f, captionY + look.mDy, 444.167f, look.mHeight);
        text->SetLineSpacingFactor(look.mLineSpacing);
        text->SetFont(font, look.mFontSize);
        text->SetColor(Color(62, 42, 15, 255));
        text->SetAlignment(Text::kLeft);
        text->SetTextId(row.mTextKey);
        AttachAtScenePos(text, this, text->GetX(), text->GetY(), false);
    }
}

void HardMode::Close() {
    // A second press during the fade-out must not close twice.
    if (mClosing)
        return;
    mClosing = true;
    // Mid-game a mode without the tutorial switches every step off; one that keeps it leaves the steps alone.
    if (GetHardMode() != kModeCasual && !IsTutorialEnabled() && GetGameInt(L"IS_FIRST_PLAY_CLICK", 0) != 0)
        Tutorial::DisableAll();
    FadeTo(0, kOptionFadeSeconds, kInterpolateLinear);
    // The listener is told when the fade starts, not when it ends.
    mListener->OnHardModeClosed();
}

}  // namespace Vesk
