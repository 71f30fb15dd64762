// Character codecs shared by the text layout and the XML reader and writer.
#pragma once

#include <cstddef>

enum TextEncoding {
    kEncodingAnsi = 0,  // one byte per character
    kEncodingUtf8 = 1,
    kEncodingUtf16 = 2,  // little-endian, as kEncodingUtf16LE
    kEncodingUtf16LE = 3,
    kEncodingUtf16BE = 4,
    kEncodingUtf32 = 5,  // native 32-bit code points
};

// The code point at `position` (forward) or before it (backward), moving `position` past it. Only the
// `length` bytes of `text` are read: at the end (or the start, backward), for a sequence cut short by the
// end and for a zero UTF-8 continuation byte the result is 0. Away from the end the position always moves.
unsigned int DecodeChar(int encoding, const char *text, size_t length, size_t &position, bool forward = true);

// Appends the code point to `buffer` at `count` and advances `count`; writes at most 4 bytes. A code point
// the encoding cannot hold is written as "?".
void EncodeChar(size_t &count, unsigned int codePoint, int encoding, char *buffer);

// The encoding named by a byte-order mark (kEncodingAnsi when there is none); false for no bytes.
bool DetectTextEncoding(const char *bytes, size_t length, int &encoding);

// The characters of a text ended by a zero unit of its encoding.
size_t CountChars(int encoding, const char *text);
