/*
 * Free functions that assemble front-end windows. Each creator allocates an object, adds it to the
 * scene on the given mouse layer, and either attaches it to a parent or places it at scene
 * coordinates. Texts take only their parent's alpha and get their colour through SetOwnColor, so
 * their starting alpha matches the window. A message body is created hidden and sized to its text;
 * FitDialogBody shows it once the box is laid out, and FadeOutDialog ends a box together with its
 * backdrop.
 */
#include "game/frontend/widgets/DialogFactory.h"

#include "core/Interpolate.h"
#include "game/frontend/widgets/ButtonWithText.h"
#include "game/state/LanguageCode.h"
#include "objects/Sprite.h"
#include "objects/TextML.h"
#include "objects/VeskScene.h"

namespace Vesk {

namespace {

// The colour's alpha follows the parent's, which the text inherits.
void SetOwnColor(Text *text, const Color &color) {
    const BaseGameObj *parent = text->GetParent();
    // With no parent, the given colour's own alpha is kept.
    text->SetColor(Color(color.mRed, color.mGreen, color.mBlue, parent ? parent->GetAlpha() : color.mAlpha));
}

// A 10 x 10 text of the window, centred, in the dialog font, taking only the window's alpha.
Text *CreateWindowText(VeskScene *scene, int mouseLayer, BaseGameObj *parent, float x, float y, bool inheritRotation,
                       const std::wstring &textKey, float fontSize, const Color &color) {
    auto *text = new Text(scene);
    scene->AddToRender(text, mouseLayer);
    text->SetSize(10, 10);
    text->SetInheritAlphaOnly(true);
    // Attached before the colour is set, because SetOwnColor reads the parent's alpha.
    text->AttachTo(parent, x, y, inheritRotation, true, true);
    // An empty key leaves the text empty.
    if (!textKey.empty())
        text->SetTextId(textKey);
    text->SetAlignment(Text::kCentre);
    text->SetFont(GetDialogFontName(), fontSize);
    SetOwnColor(text, color);
    return text;
}

}  // namespace

std::wstring GetDialogFontName() { return gLanguageCode == L"ru" ? L"FONT_COURIER" : L"FONT_GABRIOLA60"; }

ButtonWithText *CreateDialogButton(BaseGameObj *parent, float x, float y, const std::wstring &textKey,
                                   ObjMouseListener *listener, int id, int mouseLayer, int kind) {
    // Nothing is allocated or added to the scene in this case.
    if (!parent)
        return nullptr;
    auto *button = new ButtonWithText(kind, parent->GetScene(), mouseLayer);
    button->SetMouseListener(listener);
    button->SetTag(id);
    if (!textKey.empty())
        button->GetLabel()->SetTextId(textKey);
    button->AttachTo(parent, true, true, true, true, x, y);
    return button;
}

Text *CreateDialogCaption(VeskScene *scene, int mouseLayer, BaseGameObj *parent, float x, float y,
                          const std::wstring &textKey) {
    // The caption size is 44 by default, 30 for "jp" and 28 for "ru".
    const float size = gLanguageCode == L"jp" ? 30 : gLanguageCode == L"ru" ? 28 : 44;
    Text *caption = CreateWindowText(scene, mouseLayer, parent, x, y, true, textKey, size, Color(201, 178, 134, 255));
    caption->SetSpacing(3);
    return caption;
}

Text *CreateDialogText(VeskScene *scene, int mouseLayer, BaseGameObj *parent, float x, float y,
                       const std::wstring &textKey) {
    return CreateWindowText(scene, mouseLayer, parent, x, y, false, textKey, 24, Color(62, 42, 15, 255));
}

BaseGameObj *CreateMouseShield(VeskScene *scene, int mouseLayer) {
    auto *shield = new BaseGameObj(scene);
    scene->AddToRender(shield, mouseLayer);
    // Centred on (640, 384) and far larger than the scene, so it lies over all of it.
    shield->Place(0, 640, 384, 128000, 76800);
    shield->SetMouseBlocker(true);
    return shield;
}

Sprite *CreateDialogBackdrop(VeskScene *scene, int mouseLayer, float width, float height, float fadeSeconds) {
    auto *backdrop = new Sprite(scene);
    scene->AddToRender(backdrop, mouseLayer);
    backdrop->SetImage(L"IMAGE_FG_BLACK", 0);
    backdrop->Place(0, 640, 384, width, height);
    // Starts fully transparent, then fades to alpha 128 of 255 along a sine-out curve.
    backdrop->SetAlpha(0);
    backdrop->FadeTo(128, fadeSeconds, kInterpolateSineOut);
    return backdrop;
}

TextML *CreateDialogBody(VeskScene *scene, int mouseLayer, BaseGameObj *box, const std::wstring &textKey) {
    auto *body = new TextML(scene);
    scene->AddToRender(body, mouseLayer);
    // The width of 317.23 is the wrapping width; the provisional height of 10 is replaced by the
    // text's height below.
    body->SetSize(317.23f, 10);
    body->SetFont(GetDialogFontName(), 24);
    body->SetAlignment(Text::kCentre);
    if (!textKey.empty())
        body->SetTextId(textKey);
    body->SetInheritAlphaOnly(true);
    AttachAtScenePos(body, box, 644.935f, 382.291f, false);
    body->SetVisible(false);
    // Coloured after attaching, so its alpha is the box's.
    SetOwnColor(body, Color(62, 42, 15, 255));
    body->SetLineSpacingFactor(0.9f);
    // Measured after the font and line spacing are set, since both change the text's height.
    body->SetSize(body->GetWidth(), body->GetTextHeight());
    return body;
}

void FitDialogBody(TextML *body) {
    // Measured again here, so any change to the body's text or width since creation is taken into
    // account.
    body->SetSize(body->GetWidth(), body->GetTextHeight());
    body->SetVisible(true);
}

void FadeOutDialog(BaseGameObj *box, BaseGameObj *backdrop) {
    constexpr float kSeconds = 0.22f;
    backdrop->FadeTo(0, kSeconds, kInterpolateSineIn);
    // The backdrop's life ends when its fade does; the box is not ended here and instead gets
    // timer 0 at that same moment.
    backdrop->SetLifeEnd(backdrop->GetTime() + kSeconds);
    box->FadeTo(0, kSeconds, kInterpolateLinear);
    box->SetTimer(kSeconds, 0);
}

void AttachAtScenePos(BaseGameObj *child, BaseGameObj *parent, float sceneX, float sceneY, bool inheritRotation) {
    float x = 0, y = 0;
    parent->ScreenToLocal(sceneX, sceneY, x, y);
    child->AttachTo(parent, inheritRotation, true, true, true, x, y);
}

void PlaceDialogLabel(Text *label, float sceneX, float sceneY, float width, float height) {
    // The label must already be attached: its parent is used without a null check.
    BaseGameObj *parent = label->GetParent();
    float x = 0, y = 0;
    parent->ScreenToLocal(sceneX, sceneY, x, y);
    label->SetAttachOffset(x, y);
    BaseGameObj::PlaceAttached(parent, label);
    label->SetSize(width, height);
}

bool IsAsianOrRussianLayout() { return gLanguageCode == L"jp" || gLanguageCode == L"ru"; }

}  // namespace Vesk
