// The system clipboard as the game sees it: texts of units 0..255.
#pragma once

#include <string>

namespace Vesk {

// Publishes the text; a text holding a unit above 255 clears the clipboard's text, as NarrowString gives "".
void CopyToClipboard(const std::wstring &text);
// The clipboard's text; characters above 255 read as "?".
std::wstring GetClipboardText();

}  // namespace Vesk
