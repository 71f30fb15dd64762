/*
 * Swaps the sender's cell on mouse events: hover shows 1, leaving shows 0, pressing shows 2 and
 * releasing shows 1. Every handler does nothing while the sender is locked.
 */
#include "objects/BaseButtonListener.h"

#include "objects/Sprite.h"

namespace Vesk {

namespace {

// Only sprites have cells; other senders keep their look.
void ShowCell(BaseGameObj *sender, int cell) {
    if (Sprite *sprite = dynamic_cast<Sprite *>(sender))
        sprite->SetCell(cell);
}

}  // namespace

void BaseButtonListener::MouseEnter(BaseGameObj *sender) {
    if (!sender->IsLocked())
        ShowCell(sender, 1);
}

void BaseButtonListener::MouseLeave(BaseGameObj *sender) {
    if (!sender->IsLocked())
        ShowCell(sender, 0);
}

void BaseButtonListener::LeftDown(BaseGameObj *sender, float, float) {
    if (sender->IsLocked())
        return;
    ShowCell(sender, 2);
    // The click is reported on the press, not on release. While clicks are suppressed the pressed
    // cell still shows.
    if (!mClickSuppressed)
        OnButtonClick(sender);
}

void BaseButtonListener::LeftUp(BaseGameObj *sender, float, float) {
    if (!sender->IsLocked())
        ShowCell(sender, 1);
}

}  // namespace Vesk
