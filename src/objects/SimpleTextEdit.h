// A one-line text field in a scene (the player's name): typed characters go in at a cursor, backspace and delete
// take out the character before it, the arrow keys move it, the font shrinks so that the text fits the field's
// width, and a "|" blinks where the cursor stands.
#pragma once

#include <string>

#include "objects/Text.h"

namespace Vesk {

class SimpleTextEdit : public Text {
public:
    // The blinking "|": shown and hidden for half a second each.
    class Cursor : public Text {
    public:
        explicit Cursor(VeskScene *scene);
        void OnTimer(int id) override;
    };

    // Joins the scene on the mouse layer and listens to its keys; the cursor stands after the initial text.
    SimpleTextEdit(VeskScene *scene, int mouseLayer, const std::wstring &fontName, float fontSize, float smallestSize,
                   int mostCharacters, const std::wstring &initialText);

    // Keeps the cursor within the new text, however short.
    void SetText(const std::wstring &text) override;
    // Backspace (8) and delete (127) take out the character before the cursor; "|", characters the font has no
    // glyph for and characters beyond the most are ignored.
    void KeyChar(wchar_t c) override;
    // The left and right arrows move the cursor.
    void KeyDown(int key) override;
    // The cursor leaves with the field.
    void OnRemovedFromScene() override;

    // Refits the font and places the cursor; after a change of the field's size or place.
    void UpdateLayout();
    // Empty or only spaces.
    bool IsBlank() const;
    int GetCursorPosition() const { return mCursorPosition; }
    Cursor *GetCursor() const { return mCursor; }

private:
    Cursor *mCursor;  // owned by the scene like every object
    float mFontSize;
    float mSmallestSize;
    int mMostCharacters;
    int mCursorPosition;  // the character the cursor stands before, 0..length
};

}  // namespace Vesk
