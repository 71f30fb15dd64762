/*
 * Draws one line of text with a font face, optionally over an outline face and under a glow pass,
 * and shrinks the font to fit a width when asked. The face measures and draws in the font's own
 * units, and mSize scales them; ComputeScale turns mSize and the view scale into mDrawScale.
 * Setters that change what the line measures call MeasureLine, then Refit. With fitting on, Refit
 * steps SetFontSize down from the size last asked for, while mFitting blocks re-entry and keeps
 * the asked size. Draw builds a world matrix and lets Layout place the line within the object's
 * width.
 */
#include "objects/Text.h"

#include <cmath>

#include "app/EngineAppBase.h"
#include "core/Matrix4.h"
#include "core/Strings.h"
#include "kit/KitTextFace.h"
#include "media/EngineFont.h"
#include "media/Graphics.h"
#include "media/ResourceManager.h"
#include "objects/ErrorBox.h"
#include "objects/FloatCompare.h"
#include "objects/SceneServices.h"
#include "objects/VeskScene.h"

namespace Vesk {

// Read in each Text's constructor, so a change affects only objects made afterwards.
bool gTextPixelSnap = true;

namespace {

constexpr float kFitStep = 0.5f;
constexpr float kSmallestFitSize = 2;

SharedItemRef<EngineFont> FontByName(const std::wstring &name) {
    ResourceManager *resources = gEngineAppBase ? gEngineAppBase->GetResourceManager() : nullptr;
    return resources ? resources->GetFont(name) : SharedItemRef<EngineFont>();
}

// Channels 0..255 become 0..1; alpha is passed separately so callers can combine it.
void SetFaceColor(KitTextFace *face, const Color &c, float alpha) {
    face->setColor(c.mRed / 255.0f, c.mGreen / 255.0f, c.mBlue / 255.0f, alpha);
}

}  // namespace

Text::Text(VeskScene *scene) : BaseGameObj(scene), mNoPositionTracking(!gTextPixelSnap) {
    mTypeName = L"Text";
    mFont.SetDirect(scene ? scene->GetDefaultFont() : nullptr, false);
    // Both sizes start at the default font's own size, so the draw scale starts at the view scale.
    mRequestedSize = mSize = FontOwnSize();
    MeasureLine();
}

Text::~Text() = default;

void Text::Layout() {
    // All in font units: a 200-unit width with a 120-unit line centred gives offset 40 and x = 40
    // - 100 = -60. y lies half the screen height, in font units, on the negative side of the
    // centre.
    const float screenWidth = mScreenWidth / mDrawScale;
    float offset = 0;
    if (mAlignment == kCentre)
        offset = (screenWidth - mLineWidth) / 2;
    else if (mAlignment == kRight)
        offset = screenWidth - mLineWidth;
    const float x = offset - screenWidth / 2, y = -(mScreenSizeY / mDrawScale) / 2;
    // The outline goes first, so the main face draws over it.
    for (EngineFont *font : {mOutlineFont.Get(), mFont.Get()})
        if (KitTextFace *face = font ? font->GetTextFace() : nullptr)
            face->drawString(mText, x, y, mSpacing);
}

void Text::SetText(const std::wstring &text) {
    mText = text;
    MeasureLine();
    Refit();
}

void Text::SetFontSize(float size) {
    if (!mQueued)
        ShowSceneMessage(L"Warning", L"Text::SetFont or Text::SetFontSize called before add to render");
    if (!mFont.Get())
        return;
    // The asked size is kept only outside fitting: asking 24 that fits at 20 still refits from 24
    // when the field widens.
    if (!mFitting)
        mRequestedSize = size;
    mSize = size;
    MeasureLine();
    ComputeScale();
    Refit();
}

void Text::SetAlignment(int alignment) {
    mAlignment = alignment;
    Refit();
}

void Text::SetSpacing(float spacing) {
    mSpacing = spacing;
    MeasureLine();
    Refit();
}

void Text::SetFitToWidth(bool fit) {
    mFitToWidth = fit;
    Refit();
}

void Text::SetSize(float width, float height) {
    BaseGameObj::SetSize(width, height);
    Refit();
}

void Text::UpdateFrame(float ticks) {
    BaseGameObj::UpdateFrame(ticks);
    if (mNoPositionTracking)
        return;
    // The position is stable only when unchanged since the previous frame; Draw snaps only then,
    // so moving text slides smoothly and still text sits on whole pixels.
    mPositionStable = mX == mLastX && mY == mLastY;
    mLastX = mX;
    mLastY = mY;
}

void Text::Draw(Graphics &g) {
    EngineFont *font = mFont.Get();
    KitTextFace *face = font ? font->GetTextFace() : nullptr;
    if (!face || !mVisible)
        return;
    ComputeScale();
    if (mDrawScale <= 0)
        return;
    // Font units to pixels, turned the way sprites turn (about the centre or the pivot), then to the centre.
    float matrix[16], step[16];
    Matrix4::SetScaling(matrix, mDrawScale, mDrawScale, 1);
    if (!IsNearZero(mAngle)) {
        const float px = mUseCentre ? 0 : mPivotX * mScreenHalfWidth;
        const float py = mUseCentre ? 0 : mPivotY * mScreenHalfHeight;
        Matrix4::SetTranslation(step, -px, -py, 0);
        Matrix4::Multiply(matrix, matrix, step);
        Matrix4::SetRotationZ(step, mAngle * 3.1415927f / 180);
        Matrix4::Multiply(matrix, matrix, step);
        Matrix4::SetTranslation(step, px, py, 0);
        Matrix4::Multiply(matrix, matrix, step);
    }
    float x = mScreenX + g.mTransX, y = mScreenY + g.mTransY;
    if (mPositionStable && !mNoPositionTracking) {
        x = std::trunc(x);
        y = std::trunc(y);
    }
    Matrix4::SetTranslation(step, x, y, 0);
    Matrix4::Multiply(matrix, matrix, step);
    g.PushWorldMatrix(matrix);
    g.PrepareDraw();

    const float alpha = mColor.mAlpha / 255.0f;
    // Additive text uses blend 0, the same blend the glow pass uses.
    const int blend = mAdditive ? 0 : mDrawMode2 ? 5 : 1;
    KitTextFace *outline = mOutlineFont.Get() ? mOutlineFont.Get()->GetTextFace() : nullptr;
    SetFaceColor(face, mColor, alpha);
    face->setBlend(blend);
    if (outline) {
        // The outline's alpha is its own times the text's: 0.5 under a 0.5 text alpha gives 0.25.
        SetFaceColor(outline, mOutlineColor, mOutlineColor.mAlpha / 255.0f * alpha);
        outline->setBlend(blend);
    }
    Layout();
    if (mGlow) {
        const Color white(255, 255, 255);
        for (KitTextFace *each : {outline, face}) {
            if (!each)
                continue;
            each->setBlend(0);
            SetFaceColor(each, white, alpha * mGlowStrength / 255.0f);
        }
        // The glow repeats the layout with each face in white at the glow strength; the next Draw
        // sets the colours again before drawing.
        Layout();
    }
    g.PopWorldMatrix();
    g.PrepareDraw();
}

void Text::SetBrightness(float factor) {
    // Only the outline colour changes: factor 0.5 turns (200, 100, 50) into (100, 50, 25) with
    // alpha kept, and 1 restores the base colour exactly.
    if (NearlyEqual(factor, 1)) {
        mOutlineColor = mBaseOutlineColor;
        return;
    }
    mOutlineColor = Color(int(mBaseOutlineColor.mRed * factor), int(mBaseOutlineColor.mGreen * factor),
                          int(mBaseOutlineColor.mBlue * factor), mBaseOutlineColor.mAlpha);
}

void Text::SetFont(const std::wstring &fontName, float size) {
    SharedItemRef<EngineFont> font = FontByName(fontName);
    if (font.Get()) {
        mFont = font;
        mFontName = fontName;
    } else {
        ShowSceneMessage(L"Error", L"font [" + fontName + L"] not exists");
        mFont.SetDirect(mScene ? mScene->GetDefaultFont() : nullptr, false);
        mFontName = L"FONT_DEFAULT";
    }
    SetFontSize(size < 0 ? FontOwnSize() : size);
}

void Text::SetOutlineFont(const std::wstring &fontName) {
    mOutlineFont = FontByName(fontName);
    if (mOutlineFont.Get()) {
        mOutlineFontName = fontName;
    } else {
        // The outline reference stays empty, so Draw and Layout skip the outline.
        ShowSceneMessage(L"Error", L"font [" + fontName + L"] not exists");
        mOutlineFontName.clear();
    }
}

void Text::SetOutlineColor(const Color &color) { mOutlineColor = mBaseOutlineColor = color; }

void Text::SetTextId(const std::wstring &key) {
    mTextKey = key;
    SetText(gSceneServices ? gSceneServices->GetString(key) : std::wstring());
}

void Text::FitTextToWidth() {
    ShrinkToFit(mWidth, [this] { return MeasureTextWidth(mText); });
}

bool Text::AttachTo(BaseGameObj *parent, float offsetX, float offsetY, bool inheritRotation,
                    bool inheritMirrorAndVisibility, bool inheritColor) {
    if (!BaseGameObj::AttachTo(parent, inheritRotation, inheritMirrorAndVisibility, inheritColor, true, offsetX,
                               offsetY))
        return false;
    // Whole pixels of the parent: (o + 1) / 2 of its side, truncated, back into half-size units.
    const auto snap = [](float offset, float side) {
        // Offsets run -1..1 across the parent. Offset 0.3 on a 101-pixel side gives 1.3 × 101 / 2
        // = 65.65, truncated to 65, then back to 65 / 101 × 2 - 1, about 0.287. A side of 0 leaves
        // the offset as given.
        return side > 0 ? float(int((offset + 1) * side * 0.5f)) / side * 2 - 1 : offset;
    };
    mOffsetX = snap(offsetX, parent->GetWidth());
    mOffsetY = snap(offsetY, parent->GetHeight());
    PlaceAttached(parent, this);
    return true;
}

float Text::MeasureTextWidth(const std::wstring &text) const {
    EngineFont *font = mFont.Get();
    KitTextFace *face = font ? font->GetTextFace() : nullptr;
    // The face width at the font's own size, scaled to mSize: 200 units at own size 32 and mSize
    // 16 give 100.
    return face ? face->getStringWidth(text, mSpacing) * mSize / FontOwnSize() : 0;
}

float Text::ViewScaleX() const { return mScene ? mScene->GetViewScaleX(InLayerView()) : 1; }

float Text::ViewScaleY() const { return mScene ? mScene->GetViewScaleY(InLayerView()) : 1; }

float Text::FontOwnSize() const {
    EngineFont *font = mFont.Get();
    // A font without a positive size counts as 1, which keeps the divisions by it finite.
    return font && font->GetSize() > 0 ? float(font->GetSize()) : 1;
}

void Text::ComputeScale() {
    mScreenSizeX = mSize * ViewScaleX();
    mScreenSizeY = mSize * ViewScaleY();
    // Only the vertical view scale sets the draw scale: mSize 24, view scale 1.5 and own size 32
    // give 1.125.
    mDrawScale = mScreenSizeY / FontOwnSize();
}

void Text::MeasureLine() {
    EngineFont *font = mFont.Get();
    KitTextFace *face = font ? font->GetTextFace() : nullptr;
    mLineWidth = face ? face->getStringWidth(mText, mSpacing) : 0;
}

void Text::Refit() {
    // SetFontSize calls Refit, and mFitting stops the shrink loop from starting again inside
    // itself.
    if (mFitToWidth && !mFitting)
        FitTextToWidth();
}

void Text::ShrinkToFit(float limit, const std::function<float()> &measure) {
    mFitting = true;
    SetFontSize(mRequestedSize);
    for (float size = mRequestedSize; measure() > limit;) {
        size -= kFitStep;
        if (size < kSmallestFitSize)
            break;
        SetFontSize(size);
    }
    mFitting = false;
}

}  // namespace Vesk
