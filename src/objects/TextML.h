// A text wrapped over several lines inside the object's box, optionally shrinking its font until the wrapped
// text fits the box's height.
#pragma once

#include "objects/Text.h"

namespace Vesk {

class TextML : public Text {
public:
    explicit TextML(VeskScene *scene);

    void Layout() override;
    void SetText(const std::wstring &text) override;
    void SetFontSize(float size) override;
    void SetAlignment(int alignment) override;
    void SetSpacing(float spacing) override;
    // Switching it on fits the lines once.
    void SetFitToWidth(bool fit) override;
    void SetSize(float width, float height) override;

    void SetSizeAndRefit(float width, float height);
    // Shrinks the font in steps of 0.5 from the size asked for until the wrapped text fits the height.
    void FitLines();
    // Of the text wrapped into the object's width, scene units.
    float GetTextHeight();
    void SetLineSpacingFactor(float factor) { mLineSpacingFactor = factor; }
    float GetLineSpacingFactor() const { return mLineSpacingFactor; }

private:
    // Runs the change with fitting off, then restores the fit flag (which fits the lines once when on).
    template <typename Change>
    void WithoutFit(Change change);
    // The column and the first line's top in font units, and the face's alignment (1 and 2 exchanged).
    void Column(float &halfWidth, float &top, int &alignment) const;
    float LineHeight() const;

    float mLineSpacingFactor = 1;
};

}  // namespace Vesk
