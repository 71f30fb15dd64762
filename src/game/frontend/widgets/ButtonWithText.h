// A button sprite of one of the eight dialog skins, with a centred caption that shrinks to fit its width.
#pragma once

#include "core/Color.h"
#include "objects/AnimSprite.h"

namespace Vesk {

class Text;

class ButtonWithText : public AnimSprite {
public:
    // The button and its label join the scene on the mouse layer, button first. The label stays empty until a
    // caller sets its text; a kind outside 0..7 gets no image and its label is not attached.
    ButtonWithText(int kind, VeskScene *scene, int mouseLayer);

    // Owned by the scene; dies with the button.
    Text *GetLabel() const { return mLabel; }
    int GetKind() const { return mKind; }
    // The skin's label colour, given back when the button is enabled again.
    const Color &GetLabelColor() const { return mLabelColor; }
    // Moves the label by scene units from where its skin put it.
    void ShiftLabel(float dx, float dy);

private:
    void ApplySkin();

    Text *mLabel;
    int mKind;
    Color mLabelColor;
};

}  // namespace Vesk
