/*
 * Builds the tutorial box centred on (x, y): the backing image at 413 by 252, then skip and
 * continue buttons 100 to either side and 150 below the centre. A caption goes 95 above and the
 * multi-line text at the centre. Screen positions are turned into the box's local ones before the
 * children are attached. The text stays hidden until FitText, called on mount, sizes it to its
 * laid-out height. OnButton turns the two buttons into tutorial actions.
 */
#include "game/guidance/TutorialInfoDlg.h"

#include "game/frontend/widgets/ButtonWithText.h"
#include "game/frontend/widgets/DialogFactory.h"
#include "game/state/LanguageCode.h"
#include "game/state/Tutorial.h"
#include "objects/TextML.h"
#include "objects/VeskScene.h"

namespace Vesk::Tutorial {

namespace {

constexpr float kScale = 0.7f;
constexpr float kBoxWidth = 590 * kScale, kBoxHeight = 360 * kScale;
constexpr float kButtonsDx = 100, kButtonsDy = 150;
constexpr float kCaptionDy = -95;  // above the centre, over the text
constexpr float kTextWidth = 360.64f, kTextHeight = 163;

}  // namespace

TutorialInfoDlg::TutorialInfoDlg(VeskScene *scene, float x, float y, std::wstring textKey, std::wstring captionKey,
                                 int mouseLayer, int renderLayer)
    : AnimSpriteExt_mount(scene) {
    SetDialogShown();
    // Button labels are built without pixel snapping, the caption and text with the setting the caller had.
    const bool pixelSnap = gTextPixelSnap;
    gTextPixelSnap = false;
    SetImage(std::wstring(L"IMAGE_helpsmall"));
    Place(renderLayer, x, y, kBoxWidth, kBoxHeight);
    // The box goes in first so that the buttons are drawn and hit over it.
    scene->AddToRender(this, mouseLayer);
    mSkipButton = AddButton(kSkipButton, x - kButtonsDx, y + kButtonsDy, L"TT_SKIP_TUTORIAL_BTN", mouseLayer,
                            renderLayer);
    mContinueButton = AddButton(kContinueButton, x + kButtonsDx, y + kButtonsDy, L"TT_CONTINUE_TUTORIAL_BTN",
                                mouseLayer, renderLayer);
    // For these layouts the skip label's font drops 2 below its requested size and the label
    // shifts by (0, 10).
    if (IsAsianOrRussianLayout()) {
        Text *label = mSkipButton->GetLabel();
        label->SetFont(label->GetFontName(), label->GetRequestedSize() - 2);
        mSkipButton->ShiftLabel(0, 10);
    }
    gTextPixelSnap = pixelSnap;

    float lx = 0, ly = 0;
    ScreenToLocal(x, y + kCaptionDy, lx, ly);
    mCaption = CreateDialogCaption(scene, mouseLayer, this, lx, ly, captionKey);
    mCaption->SetLayer(renderLayer);

    mText = new TextML(scene);
    scene->AddToRender(mText, mouseLayer);
    mText->Place(renderLayer, x, y, kTextWidth, kTextHeight);
    mText->SetAlignment(Text::kCentre);
    // Russian and Japanese get their own font size and spacing; every other language uses
    // FONT_GABRIOLA60 at 30 with spacing 0.8.
    if (gLanguageCode == L"ru") {
        mText->SetFont(L"FONT_COURIER", 20);
        mText->SetLineSpacingFactor(0.9f);
    } else if (gLanguageCode == L"jp") {
        mText->SetFont(L"FONT_GABRIOLA60", 25);
        mText->SetLineSpacingFactor(1.0f);
    } else {
        mText->SetFont(L"FONT_GABRIOLA60", 30);
        mText->SetLineSpacingFactor(0.8f);
    }
    mText->SetTextId(textKey);
    mText->FitLines();
    mText->SetInheritAlphaOnly(true);
    mText->AttachTo(this, false, true, true, true, 0, 0);
    // The colour's alpha copies the box's alpha at this moment.
    mText->SetColor(Color(62, 42, 15, GetAlpha()));
    mText->SetVisible(false);
}

void TutorialInfoDlg::FitText() {
    mText->SetSize(mText->GetWidth(), mText->GetTextHeight());
    mText->SetVisible(true);
}

void TutorialInfoDlg::OnButton(BaseGameObj *button) {
    if (button == mSkipButton) {
        DisableAll();
    } else if (button == mContinueButton) {
        // A negative step means none runs, and nothing is completed.
        if (const int step = GetFirstActiveStep(); step >= 0)
            Complete(step);
    }
}

ButtonWithText *TutorialInfoDlg::AddButton(int kind, float x, float y, const std::wstring &labelKey, int mouseLayer,
                                           int renderLayer) {
    float lx = 0, ly = 0;
    ScreenToLocal(x, y, lx, ly);
    ButtonWithText *button = CreateDialogButton(this, lx, ly, labelKey, this, kind, mouseLayer, kind);
    button->SetLayer(renderLayer);
    Text *label = button->GetLabel();
    label->SetLayer(renderLayer);
    // The label is kept 20 narrower than its button.
    label->SetSize(button->GetWidth() - 20, label->GetHeight());  // refits the label to the width
    return button;
}

}  // namespace Vesk::Tutorial
