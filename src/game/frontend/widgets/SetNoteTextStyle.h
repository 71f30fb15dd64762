// The handwriting of notes: the ink colour, the font and the spacing that note texts share.
#pragma once

namespace Vesk {

class Text;

void SetNoteTextStyle(Text *text);

}  // namespace Vesk
