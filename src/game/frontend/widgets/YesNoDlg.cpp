/*
 * Builds the question box on the given mouse layer: a backdrop, a picture, yes and no buttons
 * whose label widths depend on the language, a caption and a body text. A click reports the answer
 * at once through OnYesNoAnswer, starts the fade-out and locks the buttons. When timer 0 fires,
 * the box is killed, the saved mouse layer is restored and OnYesNoDlgClosed repeats the answer.
 * The body is fitted to its text once the box is mounted.
 */
#include "game/frontend/widgets/YesNoDlg.h"

#include "core/Interpolate.h"
#include "game/frontend/widgets/ButtonWithText.h"
#include "game/frontend/widgets/DialogFactory.h"
#include "game/frontend/widgets/YesNoDlgListener.h"
#include "game/scenes/XmlScene.h"
#include "game/state/LanguageCode.h"
#include "objects/TextML.h"
#include "objects/VeskScene.h"

namespace Vesk {

namespace {

// These ids are the button tags that OnButton compares to decide yes or no.
constexpr int kYesId = 0;
constexpr int kNoId = 1;

// The label fits its text into the new width.
void SizeLabel(ButtonWithText *button, float width) {
    Text *label = button->GetLabel();
    label->SetSize(width, label->GetHeight());
}

}  // namespace

YesNoDlg::YesNoDlg(VeskScene *scene, int mouseLayer, int dialogId, YesNoDlgListener *listener,
                   const std::wstring &captionKey, const std::wstring &textKey, const std::wstring &yesKey,
                   const std::wstring &noKey)
    : AnimSpriteExt_mount(scene),
      mDialogId(dialogId),
      mListener(listener),
      mSavedMouseLayer(scene->GetMouseLayer()),
      mIsMainMenu(XmlScene::IsMainMenuScene(scene)) {
    const bool russian = gLanguageCode == L"ru";
    // The previous layer was saved in the initializer list, before this switch.
    scene->SetMouseLayer(mouseLayer);
    mBackdrop = CreateDialogBackdrop(scene, mouseLayer, 1280, 768, 1.0f);

    // Main-menu scenes use a different box picture.
    SetImage(std::wstring(mIsMainMenu ? L"IMAGE_options_confirmback_mm" : L"IMAGE_options_confirmback"));
    Place(0, 643.75f, 376.524f, 382.5f, 293);
    SetAlpha(0);
    // The box goes in first so that the buttons are drawn over it.
    scene->AddToRender(this, mouseLayer);

    float x = 0, y = 0;
    ScreenToLocal(590, 492.5f, x, y);
    mYesButton = CreateDialogButton(this, x, y, yesKey, this, kYesId, mouseLayer, 1);
    // A Russian yes label is a fixed 30 wide; in other languages it is the button width minus 10.
    SizeLabel(mYesButton, russian ? 30 : mYesButton->GetWidth() - 10);

    ScreenToLocal(692, 492.5f, x, y);
    mNoButton = CreateDialogButton(this, x, y, noKey, this, kNoId, mouseLayer, 2);
    float noWidth = mNoButton->GetWidth() - 10;
    // Russian no labels: 36 wide for TT_NO, the button width minus 40 for TT_CANCEL, and for any
    // other key the label keeps its own width.
    if (russian && noKey == L"TT_NO")
        noWidth = 36;
    else if (russian && noKey == L"TT_CANCEL")
        noWidth = mNoButton->GetWidth() - 40;
    else if (russian)
        noWidth = mNoButton->GetLabel()->GetWidth();
    SizeLabel(mNoButton, noWidth);

    if (IsAsianOrRussianLayout()) {
        mYesButton->ShiftLabel(0, 14);
        mNoButton->ShiftLabel(0, 14);
    }
    FadeTo(255, 0.25f, kInterpolateLinear);

    ScreenToLocal(640, 258.563f, x, y);
    Text *caption = CreateDialogCaption(scene, mouseLayer, this, x, y, captionKey);
    caption->SetSize(178.82f, 33);
    // The caption drops 13 in Japanese and 10 in Russian. Only non-Russian captions are fitted to
    // width.
    const float captionDrop = gLanguageCode == L"jp" ? 13 : russian ? 10 : 0;
    ScreenToLocal(640.4f, 260.5f + captionDrop, x, y);
    caption->SetAttachOffset(x, y);
    PlaceAttached(this, caption);
    if (!russian)
        caption->SetFitToWidth(true);

    mBody = CreateDialogBody(scene, mouseLayer, this, textKey);
}

void YesNoDlg::OnButton(BaseGameObj *button) {
    // The answer is stored so that OnTimer can repeat it. The listener hears it before the buttons
    // are locked.
    FadeOutDialog(this, mBackdrop);
    mAnswer = button->GetTag() == kYesId;
    if (mListener)
        mListener->OnYesNoAnswer(mDialogId, mAnswer);
    LockButtons();
}

void YesNoDlg::OnTimer(int id) {
    // Other timer ids are ignored.
    if (id != 0)
        return;
    Kill();
    // The listener is told last, after the box is killed and the scene has its previous mouse
    // layer back.
    GetScene()->SetMouseLayer(mSavedMouseLayer);
    if (mListener)
        mListener->OnYesNoDlgClosed(mDialogId, mAnswer);
}

void YesNoDlg::OnMount() { FitText(); }

void YesNoDlg::FitText() { FitDialogBody(mBody); }

}  // namespace Vesk
