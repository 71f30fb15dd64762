/*
 * Gives a note's text its shared look: one ink colour, one font at size 14 and a spacing of 2. The
 * text must be non-null.
 */
#include "game/frontend/widgets/SetNoteTextStyle.h"

#include "objects/Text.h"

namespace Vesk {

void SetNoteTextStyle(Text *text) {
    text->SetColor(Color(52, 21, 10, 255));
    text->SetFont(L"FONT_SEGOE_PRINT20", 14);
    text->SetSpacing(2.0f);
}

}  // namespace Vesk
