// One line of text in a named font, centred on the object, turned and tinted like any object, optionally over
// an outline font in its own colour, optionally shrinking its font until the line fits the object's width.
// Drawn through the font's kit face with a world matrix, so it turns and scales smoothly.
#pragma once

#include <functional>
#include <string>

#include "core/Color.h"
#include "media/SharedItemRef.h"
#include "objects/BaseGameObj.h"

namespace Vesk {

class EngineFont;

// Texts made while it is on draw at whole pixels whenever they stand still; on by default. Screens whose texts
// move smoothly in small steps turn it off around their creation.
extern bool gTextPixelSnap;

class Text : public BaseGameObj {
public:
    enum Alignment { kLeft = 0, kCentre = 1, kRight = 2 };

    // The scene's default font at its own size.
    explicit Text(VeskScene *scene);
    ~Text() override;

    // Draws the text through the faces (the outline's first) in font units, the world matrix in place.
    virtual void Layout();
    virtual void SetText(const std::wstring &text);
    virtual void SetFontSize(float size);
    virtual void SetAlignment(int alignment);
    virtual void SetSpacing(float spacing);
    // Switching it on fits at once.
    virtual void SetFitToWidth(bool fit);

    void SetSize(float width, float height) override;
    void UpdateFrame(float ticks) override;
    void Draw(Graphics &g) override;
    // Scales the outline colour; 1 restores it.
    void SetBrightness(float factor) override;

    // A missing font shows a box and the scene's default font stands in; a negative size is the font's own.
    void SetFont(const std::wstring &fontName, float size);
    // A missing outline font shows a box and leaves none.
    void SetOutlineFont(const std::wstring &fontName);
    void SetOutlineColor(const Color &color);
    const Color &GetOutlineColor() const { return mOutlineColor; }
    // The text of a key of the string table.
    void SetTextId(const std::wstring &key);
    std::wstring GetText() const { return mText; }
    const std::wstring &GetTextKey() const { return mTextKey; }
    void Resize(float width, float height) { SetSize(width, height); }
    // Shrinks the font in steps of 0.5 from the size asked for until the line fits the width, never below 2.
    void FitTextToWidth();
    // Remove-with-parent, and the offset snapped to whole pixels of the parent.
    bool AttachTo(BaseGameObj *parent, float offsetX, float offsetY, bool inheritRotation,
                  bool inheritMirrorAndVisibility, bool inheritColor);
    using BaseGameObj::AttachTo;

    float GetFontSize() const { return mSize; }
    float GetRequestedSize() const { return mRequestedSize; }
    bool IsFitToWidth() const { return mFitToWidth; }
    int GetAlignment() const { return mAlignment; }
    float GetSpacing() const { return mSpacing; }
    // The width of a line in this font at the current size, scene units.
    float MeasureTextWidth(const std::wstring &text) const;
    EngineFont *GetFont() const { return mFont.Get(); }
    const std::wstring &GetFontName() const { return mFontName; }

protected:
    // Mouse layers 1..4 are drawn through the layer view.
    bool InLayerView() const { return mMouseLayer >= 1 && mMouseLayer <= 4; }
    float ViewScaleX() const;
    float ViewScaleY() const;
    // The font's own size, which draws at scale 1.
    float FontOwnSize() const;
    // Screen sizes and draw scale from the size and the view scale.
    void ComputeScale();
    void MeasureLine();
    // The refit every setter ends with.
    void Refit();
    // From the size asked for, the font shrinks by halves while the measure exceeds the limit; the last size
    // set stays when the next would fall below 2.
    void ShrinkToFit(float limit, const std::function<float()> &measure);

    bool mFitting = false;
    float mRequestedSize = 0;
    bool mFitToWidth = false;
    float mSize = 0;
    float mScreenSizeX = 25, mScreenSizeY = 25;  // the font size in window pixels
    float mLineWidth = 0;  // font units at scale 1
    float mDrawScale = 1;  // font units to window pixels
    float mSpacing = 0;
    float mLastX = 0, mLastY = 0;
    int mAlignment = kLeft;
    std::wstring mText;
    std::wstring mTextKey;
    bool mPositionStable = false;
    bool mNoPositionTracking;
    Color mOutlineColor{0, 0, 0, 255};
    Color mBaseOutlineColor{0, 0, 0, 255};
    std::wstring mFontName;
    std::wstring mOutlineFontName;
    SharedItemRef<EngineFont> mFont;
    SharedItemRef<EngineFont> mOutlineFont;
};

}  // namespace Vesk
