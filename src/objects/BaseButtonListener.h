// The listener of a three-cell button sprite (0 normal, 1 hover, 2 pressed) that reports a click on the press.
// A locked button ignores the mouse.
#pragma once

#include "objects/LeftClickListener.h"

namespace Vesk {

class BaseButtonListener : public LeftClickListener {
public:
    void MouseEnter(BaseGameObj *sender) override;
    void MouseLeave(BaseGameObj *sender) override;
    void LeftDown(BaseGameObj *sender, float x, float y) override;
    void LeftUp(BaseGameObj *sender, float x, float y) override;

    virtual void OnButtonClick(BaseGameObj *) {}

    // While set, a press changes the cell but reports no click.
    void SetClickSuppressed(bool suppressed) { mClickSuppressed = suppressed; }
    bool IsClickSuppressed() const { return mClickSuppressed; }

protected:
    bool mClickSuppressed = false;
};

}  // namespace Vesk
