/*
 * Moves text between the game's wide strings and the system clipboard's UTF-8: copying narrows the
 * text to bytes and encodes each byte as one character, and reading decodes it back one character
 * at a time.
 */
#include "core/Clipboard.h"

#include "core/Strings.h"
#include "kit/KitMiscTools.h"
#include "kit/TextEncoding.h"

namespace Vesk {

void CopyToClipboard(const std::wstring &text) {
    std::string narrow = NarrowString(text);
    std::string utf8;
    for (unsigned char byte : narrow) {
        char encoded[4];
        size_t count = 0;
        // count receives how many bytes of `encoded` were filled.
        EncodeChar(count, byte, kEncodingUtf8, encoded);
        utf8.append(encoded, count);
    }
    KitMiscTools::setClipboardText(utf8);
}

std::wstring GetClipboardText() {
    std::string utf8 = KitMiscTools::getClipboardText();
    std::wstring text;
    size_t position = 0;
    while (position < utf8.size()) {
        unsigned int c = DecodeChar(kEncodingUtf8, utf8.data(), utf8.size(), position);
        // A decoded zero ends the text, and anything after it is dropped.
        if (c == 0)
            break;
        text += c > 0xFF ? L'?' : wchar_t(c);
    }
    return text;
}

}  // namespace Vesk
