/*
 * Turns raw mouse events on dialog buttons into their cell pictures, sounds and one OnButton call.
 * Every handler first checks that the sender is non-null and enabled. A press shows the pressed
 * cell even after LockButtons, but it reaches OnButton only while the buttons are unlocked.
 * DisableButton and EnableButton switch the flag, the cell and the label tint together.
 */
#include "game/frontend/widgets/ListenerBaseButton.h"

#include "app/MouseButtons.h"
#include "game/frontend/widgets/ButtonWithText.h"
#include "media/SoundEffects.h"
#include "objects/Text.h"

namespace Vesk {

namespace {

constexpr int kCellNormal = 0, kCellHover = 1, kCellPressed = 2, kCellDisabled = 3;

// A sender that is not a Sprite keeps its picture; only the mouse handling applies to it.
void ShowCell(BaseGameObj *button, int cell) {
    if (auto *sprite = dynamic_cast<Sprite *>(button))
        sprite->SetCell(cell);
}

// The label keeps the alpha it inherits from the button.
void TintLabel(BaseGameObj *button, const Color &color) {
    if (auto *withText = dynamic_cast<ButtonWithText *>(button)) {
        Text *label = withText->GetLabel();
        label->SetColor(Color(color.mRed, color.mGreen, color.mBlue, label->GetAlpha()));
    }
}

// Null and disabled senders count as not live.
bool IsLive(const BaseGameObj *button) { return button && !button->IsDisabled(); }

}  // namespace

void ListenerBaseButton::MouseDown(BaseGameObj *sender, float, float, int button, int clicks) {
    // Only a left single click counts; a double click or another button does nothing, not even the
    // pressed cell.
    if (!IsLive(sender) || button != kLeftButton || clicks != 1)
        return;
    ShowCell(sender, kCellPressed);
    if (mButtonsLocked)
        return;
    // Only text buttons click; icon buttons stay silent.
    if (dynamic_cast<ButtonWithText *>(sender))
        PlaySfx("misc/click");
    OnButton(sender);
}

void ListenerBaseButton::MouseUp(BaseGameObj *sender, float, float, int button, int) {
    // Back to hover rather than normal, since the cursor is still over the button.
    if (IsLive(sender) && button == kLeftButton)
        ShowCell(sender, kCellHover);
}

void ListenerBaseButton::MouseEnter(BaseGameObj *sender) {
    if (!IsLive(sender))
        return;
    ShowCell(sender, kCellHover);
    if (dynamic_cast<ButtonWithText *>(sender))
        PlaySfx("misc/cursor");
}

void ListenerBaseButton::MouseLeave(BaseGameObj *sender) {
    if (IsLive(sender))
        ShowCell(sender, kCellNormal);
}

void ListenerBaseButton::DisableButton(BaseGameObj *button) {
    if (!button)
        return;
    button->SetDisabled(true);
    ShowCell(button, kCellDisabled);
    // The grey disabled label colour.
    TintLabel(button, Color(34, 33, 31, 255));
}

void ListenerBaseButton::EnableButton(BaseGameObj *button) {
    if (!button)
        return;
    button->SetDisabled(false);
    ShowCell(button, kCellNormal);
    // Only text buttons have a label to restore to their skin colour.
    if (auto *withText = dynamic_cast<ButtonWithText *>(button))
        TintLabel(button, withText->GetLabelColor());
}

}  // namespace Vesk
