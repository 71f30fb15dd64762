/*
 * Draws a text wrapped in a column taken from the object's size, through the kit face's multiline
 * calls, and can shrink the font until the wrapped height fits the box. Every setter runs the base
 * setter with mFitToWidth off through WithoutFit. WithoutFit then restores the flag through
 * SetFitToWidth, which fits once by running ShrinkToFit against the height, measured by
 * GetTextHeight.
 */
#include "objects/TextML.h"

#include "kit/KitTextFace.h"
#include "media/EngineFont.h"

namespace Vesk {

TextML::TextML(VeskScene *scene) : Text(scene) { mTypeName = L"TextML"; }

void TextML::Layout() {
    float halfWidth = 0, top = 0;
    int alignment = 0;
    Column(halfWidth, top, alignment);
    // The outline font goes first, so the main text lands over it; a null font or face is skipped.
    for (EngineFont *font : {mOutlineFont.Get(), mFont.Get()})
        if (KitTextFace *face = font ? font->GetTextFace() : nullptr)
            face->drawMultiline(mText, -halfWidth, halfWidth, top, alignment, mSpacing, LineHeight());
}

void TextML::SetText(const std::wstring &text) {
    WithoutFit([&] { Text::SetText(text); });
}

void TextML::SetFontSize(float size) {
    // During a fit the size goes straight to the base setter; going through WithoutFit here would
    // start FitLines again from inside the fit.
    if (mFitting)
        Text::SetFontSize(size);
    else
        WithoutFit([&] { Text::SetFontSize(size); });
}

void TextML::SetAlignment(int alignment) {
    WithoutFit([&] { Text::SetAlignment(alignment); });
}

void TextML::SetSpacing(float spacing) {
    WithoutFit([&] { Text::SetSpacing(spacing); });
}

void TextML::SetFitToWidth(bool fit) {
    mFitToWidth = fit;
    if (fit)
        FitLines();
}

void TextML::SetSize(float width, float height) {
    WithoutFit([&] { Text::SetSize(width, height); });
}

void TextML::SetSizeAndRefit(float width, float height) { SetSize(width, height); }

void TextML::FitLines() {
    ShrinkToFit(mHeight, [this] { return GetTextHeight(); });
}

float TextML::GetTextHeight() {
    EngineFont *font = mFont.Get();
    KitTextFace *face = font ? font->GetTextFace() : nullptr;
    if (!face)
        return 0;
    // The draw scale is refreshed before Column divides by it, since fitting has just changed the
    // size.
    ComputeScale();
    float halfWidth = 0, top = 0;
    int alignment = 0;
    Column(halfWidth, top, alignment);
    // Font units times the draw scale give window pixels, and dividing by the view scale gives
    // scene units.
    return face->getMultilineHeight(mText, -halfWidth, halfWidth, top, alignment, mSpacing, LineHeight()) *
           mDrawScale / ViewScaleY();
}

template <typename Change>
void TextML::WithoutFit(Change change) {
    const bool fit = mFitToWidth;
    mFitToWidth = false;
    change();
    SetFitToWidth(fit);
}

void TextML::Column(float &halfWidth, float &top, int &alignment) const {
    // The object's size in window pixels, as the scene will draw it.
    const float screenWidth = mWidth * ViewScaleX(), screenHeight = mHeight * ViewScaleY();
    // The value is truncated to whole font units; for example, width 300 at draw scale 2 gives 75.
    halfWidth = float(int(screenWidth / 2 / mDrawScale));
    // For example, height 101 at draw scale 2 gives -25.25, which truncates to -25.
    top = float(int(-(screenHeight / 2) / mDrawScale));
    alignment = mAlignment == kCentre ? 2 : mAlignment == kRight ? 1 : mAlignment;
}

float TextML::LineHeight() const {
    EngineFont *font = mFont.Get();
    // Without a font this gives -1.
    return font ? font->GetLineSpacing() * mLineSpacingFactor : -1;
}

}  // namespace Vesk
