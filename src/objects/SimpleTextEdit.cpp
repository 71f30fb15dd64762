/*
 * A single-line centred text field. The edit is itself a Text in the scene and listens for keys,
 * and it owns a separate blinking Text that draws a bar as its cursor. Typed characters and
 * backspace change the text at mCursorPosition, and the arrow keys move that position. Every
 * change ends in UpdateLayout, which shrinks the font to fit the width and places the cursor by
 * measuring the text to its right.
 */
#include "objects/SimpleTextEdit.h"

#include <algorithm>

#include "kit/WindowEvent.h"
#include "media/EngineFont.h"
#include "objects/VeskScene.h"

namespace Vesk {

namespace {

constexpr float kBlink = 0.5f;      // seconds shown, then hidden
constexpr float kShrinkStep = 0.5f;
constexpr int kShowTimer = 1, kHideTimer = 0;
constexpr wchar_t kBackspace = 8, kDelete = 127;

}  // namespace

SimpleTextEdit::Cursor::Cursor(VeskScene *scene) : Text(scene) {}

void SimpleTextEdit::Cursor::OnTimer(int id) {
    // The two timers hand off to each other, so the single timer set in the constructor keeps the
    // blink going while the cursor lives.
    if (id == kHideTimer) {
        SetVisible(false);
        SetTimer(kBlink, kShowTimer);
    } else if (id == kShowTimer) {
        SetVisible(true);
        SetTimer(kBlink, kHideTimer);
    }
}

SimpleTextEdit::SimpleTextEdit(VeskScene *scene, int mouseLayer, const std::wstring &fontName, float fontSize,
                               float smallestSize, int mostCharacters, const std::wstring &initialText)
    : Text(scene), mCursor(new Cursor(scene)), mFontSize(fontSize), mSmallestSize(smallestSize),
      mMostCharacters(mostCharacters), mCursorPosition(int(initialText.size())) {
    scene->AddToRender(this, mouseLayer);
    scene->AddKeyListener(this);
    SetText(initialText);
    SetFont(fontName, fontSize);
    SetAlignment(kCentre);
    scene->AddToRender(mCursor, mouseLayer);
    mCursor->SetFont(fontName, fontSize);
    mCursor->SetAlignment(kCentre);
    mCursor->SetText(L"|");
    mCursor->SetTimer(kBlink, kHideTimer);
    UpdateLayout();
}

void SimpleTextEdit::SetText(const std::wstring &text) {
    Text::SetText(text);
    mCursorPosition = std::clamp(mCursorPosition, 0, int(mText.size()));
}

void SimpleTextEdit::KeyChar(wchar_t c) {
    // The cursor moves before the text changes, so that the new text's length bounds it.
    const size_t at = size_t(mCursorPosition);
    if (c == kBackspace || c == kDelete) {
        if (at == 0)
            return;
        --mCursorPosition;
        SetText(mText.substr(0, at - 1) + mText.substr(at));
    } else {
        const EngineFont *font = GetFont();
        if (int(mText.size()) >= mMostCharacters || !font || !font->HasChar(c) || c == L'|')
            return;
        ++mCursorPosition;
        SetText(mText.substr(0, at) + c + mText.substr(at));
    }
    UpdateLayout();
}

void SimpleTextEdit::KeyDown(int key) {
    // An arrow key can push the position outside the text; UpdateLayout clamps it back to the
    // range 0 to length.
    if (key == KIT_VK_LEFT)
        --mCursorPosition;
    else if (key == KIT_VK_RIGHT)
        ++mCursorPosition;
    else
        return;
    UpdateLayout();
}

// The cursor was added to the scene separately, so it is killed here along with the edit.
void SimpleTextEdit::OnRemovedFromScene() { mCursor->Kill(); }

void SimpleTextEdit::UpdateLayout() {
    float size = mFontSize;
    SetFontSize(size);
    // Each pass lowers the size by 0.5 until the text fits mWidth or the size stops being above
    // the smallest. For example, going from 20 to 18 takes at most 4 passes.
    while (MeasureTextWidth(mText) > mWidth && size > mSmallestSize) {
        size -= kShrinkStep;
        SetFontSize(size);
    }
    mCursor->SetFontSize(mSize);
    mCursor->SetSize(2, mHeight);
    mCursor->SetColor(mColor);
    mCursorPosition = std::clamp(mCursorPosition, 0, int(mText.size()));
    // The text is centred on mX, so its right end lies half its width to the right. For example, a
    // 100 px text at mX 300 ends at 350, and with 20 px of text after the cursor the bar goes to
    // 330.
    const float rightEnd = mX + MeasureTextWidth(mText) / 2;
    mCursor->SetPos(rightEnd - MeasureTextWidth(mText.substr(size_t(mCursorPosition))), mY);
}

bool SimpleTextEdit::IsBlank() const { return mText.find_first_not_of(L' ') == std::wstring::npos; }

}  // namespace Vesk
