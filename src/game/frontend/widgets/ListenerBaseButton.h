// The mouse listener of dialog buttons: the four cell looks (0 normal, 1 hover, 2 pressed, 3 disabled), the
// click and hover sounds, and one OnButton per accepted left single click. Windows derive from it and register
// themselves as the listener of their buttons.
#pragma once

#include "objects/ObjMouseListener.h"

namespace Vesk {

class ListenerBaseButton : public ObjMouseListener {
public:
    // Disabled buttons ignore all four.
    void MouseDown(BaseGameObj *sender, float x, float y, int button, int clicks) override;
    void MouseUp(BaseGameObj *sender, float x, float y, int button, int clicks) override;
    void MouseEnter(BaseGameObj *sender) override;
    void MouseLeave(BaseGameObj *sender) override;

    // Once per accepted press; windows tell their buttons apart by identity or by tag (the button id).
    virtual void OnButton(BaseGameObj *) {}
    // Cell 3 and a grey label.
    virtual void DisableButton(BaseGameObj *button);
    // Cell 0 and the skin's label colour.
    virtual void EnableButton(BaseGameObj *button);

    // From then on a press only shows the pressed cell: a closing window takes no second answer.
    void LockButtons() { mButtonsLocked = true; }
    bool AreButtonsLocked() const { return mButtonsLocked; }

private:
    bool mButtonsLocked = false;
};

}  // namespace Vesk
