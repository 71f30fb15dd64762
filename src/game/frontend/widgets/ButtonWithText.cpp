/*
 * Builds a skinned dialog button. The constructor adds the sprite and then its caption Text to the
 * scene. ApplySkin then looks the kind up in the skin table to set the image and size, and for
 * styled rows the label's colour, font and spacing, before attaching the label at the row's
 * offset. The label colour is read back after the skin, so callers can restore it later.
 * ShiftLabel moves the label relative to that attachment.
 */
#include "game/frontend/widgets/ButtonWithText.h"

#include <iterator>

#include "game/frontend/widgets/DialogFactory.h"
#include "objects/Text.h"
#include "objects/VeskScene.h"

namespace Vesk {

namespace {

// One row per button kind, indexed by the kind; an unstyled row keeps the Text's own colour and
// font.
struct Skin {
    const wchar_t *mImage;
    float mWidth, mHeight;
    bool mStyled;  // colour, font size and spacing below apply
    Color mLabelColor;
    float mFontSize;
    float mLabelOffsetY;  // half-size units
};

const Skin kSkins[] = {
    {L"IMAGE_options_button", 80, 59, false, Color(), 0, 0},
    {L"IMAGE_options_yes_button", 108, 44, true, Color(224, 183, 134, 255), 34, -0.6f},
    {L"IMAGE_options_no_button", 116, 44, true, Color(224, 183, 134, 255), 34, -0.6f},
    {L"IMAGE_options_nameoff", 231, 46, true, Color(62, 42, 15, 255), 20, -0.3f},
    {L"IMAGE_options_menuBtn", 180, 55, true, Color(232, 214, 166, 255), 34, -0.55f},
    {L"IMAGE_MODE_BTN", 236, 77, true, Color(224, 183, 134, 255), 24, -0.3f},
    {L"IMAGE_skipTutorial", 200, 44, true, Color(232, 214, 166, 255), 34, -0.55f},
    {L"IMAGE_skipTutorial", 200, 44, true, Color(232, 214, 166, 255), 34, -0.55f},
};

}  // namespace

ButtonWithText::ButtonWithText(int kind, VeskScene *scene, int mouseLayer)
    : AnimSprite(scene), mLabel(new Text(scene)), mKind(kind) {
    scene->AddToRender(this, mouseLayer);
    scene->AddToRender(mLabel, mouseLayer);
    SetMouseBlocker(true);
    mLabel->SetAlignment(Text::kCentre);
    mLabel->SetFitToWidth(true);
    mLabel->SetInheritAlphaOnly(true);
    ApplySkin();
    // Sized after ApplySkin, so the label takes the skin's button size and fits its caption to
    // that width; the colour below is likewise the skin's.
    mLabel->SetSize(GetWidth(), GetHeight());
    mLabelColor = mLabel->GetColor();
}

void ButtonWithText::ShiftLabel(float dx, float dy) {
    // A label that was never attached (unknown kind) or was attached elsewhere is left alone.
    if (mLabel->GetParent() != this)
        return;
    // Offsets are in half-size units: 10 scene units on the 80-wide options button add 10 / 40 =
    // 0.25.
    mLabel->SetAttachOffset(mLabel->GetAttachOffsetX() + dx / GetHalfWidth(),
                            mLabel->GetAttachOffsetY() + dy / GetHalfHeight());
    PlaceAttached(this, mLabel);
}

void ButtonWithText::ApplySkin() {
    // An out-of-range kind sets no image or size and leaves the label unattached.
    if (mKind < 0 || mKind >= int(std::size(kSkins)))
        return;
    const Skin &skin = kSkins[mKind];
    SetImage(std::wstring(skin.mImage));
    SetSize(skin.mWidth, skin.mHeight);
    if (skin.mStyled) {
        mLabel->SetColor(skin.mLabelColor);
        mLabel->SetFont(GetDialogFontName(), skin.mFontSize);
        mLabel->SetSpacing(3);
    }
    // The vertical offset is in half-height units: -0.6 on the 44-high yes button is 0.6 × 22 =
    // 13.2 scene units.
    mLabel->AttachTo(this, 0, skin.mLabelOffsetY, false, true, true);
}

}  // namespace Vesk
