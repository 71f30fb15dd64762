/*
 * Converts code points to and from ANSI bytes, UTF-8, UTF-16 in either byte order and UTF-32 in
 * the machine's order, for byte buffers with a byte length. DecodeChar moves a byte position
 * forward or backward over one character; EncodeChar appends one at a count. Cut-off or malformed
 * input never reads past the length: it yields 0 or the raw unit and still moves the position, so
 * a decoding loop always ends.
 */
#include "kit/TextEncoding.h"

#include <cstdint>
#include <cstring>

namespace {

bool isUtf16(int encoding) {
    return encoding == kEncodingUtf16 || encoding == kEncodingUtf16LE || encoding == kEncodingUtf16BE;
}

bool isHighSurrogate(unsigned int unit) {
    return unit >= 0xD800 && unit <= 0xDBFF;
}

bool isLowSurrogate(unsigned int unit) {
    return unit >= 0xDC00 && unit <= 0xDFFF;
}

// Example: D83D and DE00 give 0x10000 + (0x3D << 10) + 0x200 = 0x1F600.
unsigned int combineSurrogates(unsigned int high, unsigned int low) {
    return 0x10000 + ((high - 0xD800) << 10) + (low - 0xDC00);
}

// Plain kEncodingUtf16 reads little-endian, like kEncodingUtf16LE; only kEncodingUtf16BE takes the
// first byte as the high one.
unsigned int utf16Unit(int encoding, const char *at) {
    unsigned int first = static_cast<unsigned char>(at[0]);
    unsigned int second = static_cast<unsigned char>(at[1]);
    return encoding == kEncodingUtf16BE ? (first << 8) | second : first | (second << 8);
}

void putUtf16Unit(int encoding, unsigned int unit, size_t &count, char *buffer) {
    char low = char(unit & 0xFF), high = char(unit >> 8);
    buffer[count++] = encoding == kEncodingUtf16BE ? high : low;
    buffer[count++] = encoding == kEncodingUtf16BE ? low : high;
}

// Forward UTF-8 decoding that never reads at or beyond `end`.
unsigned int decodeUtf8(const char *text, size_t end, size_t &position) {
    // The lead byte's top bits give how many continuation bytes follow; those are masked with 0x3F
    // without checking their top bits. Example: E2 82 AC gives 0x2, then 0x82, then 0x20AC.
    unsigned int lead = static_cast<unsigned char>(text[position]);
    int continuations;
    unsigned int codePoint;
    if ((lead & 0xE0) == 0xC0) {
        continuations = 1;
        codePoint = lead & 0x1F;
    } else if ((lead & 0xF0) == 0xE0) {
        continuations = 2;
        codePoint = lead & 0x0F;
    } else if ((lead & 0xF8) == 0xF0) {
        continuations = 3;
        codePoint = lead & 0x07;
    } else {
        ++position;  // ASCII, or a byte that cannot lead: taken as it is
        return lead;
    }
    for (int i = 1; i <= continuations; ++i) {
        // A sequence cut off by `end` ends the text: the position jumps to `end` and 0 is
        // returned.
        if (position + i >= end) {
            position = end;
            return 0;
        }
        unsigned int next = static_cast<unsigned char>(text[position + i]);
        // A zero byte inside a sequence returns 0 with the position left on that byte, so the next
        // call reads it as its own character.
        if (next == 0) {
            position += i;
            return 0;
        }
        codePoint = (codePoint << 6) | (next & 0x3F);
    }
    position += continuations + 1;
    return codePoint;
}

unsigned int decodeForward(int encoding, const char *text, size_t length, size_t &position) {
    if (encoding == kEncodingAnsi) {
        return static_cast<unsigned char>(text[position++]);
    }
    if (encoding == kEncodingUtf8) {
        return decodeUtf8(text, length, position);
    }
    if (isUtf16(encoding)) {
        if (length - position < 2) {
            position = length;
            return 0;
        }
        unsigned int unit = utf16Unit(encoding, text + position);
        position += 2;
        // A high surrogate takes the next unit only when that is a low surrogate; a lone surrogate
        // is returned as it is.
        if (isHighSurrogate(unit) && length - position >= 2) {
            unsigned int low = utf16Unit(encoding, text + position);
            if (isLowSurrogate(low)) {
                position += 2;
                return combineSurrogates(unit, low);
            }
        }
        return unit;
    }
    if (encoding == kEncodingUtf32 && length - position >= 4) {
        uint32_t value;
        memcpy(&value, text + position, 4);
        position += 4;
        return value;
    }
    // Unknown encodings, and a UTF-32 tail shorter than four bytes, end the text.
    position = length;
    return 0;
}

unsigned int decodeBackward(int encoding, const char *text, size_t &position) {
    if (encoding == kEncodingAnsi) {
        return static_cast<unsigned char>(text[--position]);
    }
    if (encoding == kEncodingUtf8) {
        // Steps back over continuation bytes to a lead byte or the buffer's start, then decodes
        // forward with the old position as the end, so a sequence cut there yields 0.
        size_t start = position - 1;
        while (start > 0 && (static_cast<unsigned char>(text[start]) & 0xC0) == 0x80)
            --start;
        size_t end = position;
        position = start;
        return decodeUtf8(text, end, start);
    }
    if (isUtf16(encoding) && position >= 2) {
        position -= 2;
        unsigned int unit = utf16Unit(encoding, text + position);
        if (isLowSurrogate(unit) && position >= 2) {
            unsigned int high = utf16Unit(encoding, text + position - 2);
            if (isHighSurrogate(high)) {
                position -= 2;
                return combineSurrogates(high, unit);
            }
        }
        return unit;
    }
    if (encoding == kEncodingUtf32 && position >= 4) {
        position -= 4;
        uint32_t value;
        memcpy(&value, text + position, 4);
        return value;
    }
    // Unknown encodings, or too few bytes before the position for one unit, jump to the start.
    position = 0;
    return 0;
}

}  // namespace

unsigned int DecodeChar(int encoding, const char *text, size_t length, size_t &position, bool forward) {
    if (forward) {
        if (position >= length)
            return 0;
        return decodeForward(encoding, text, length, position);
    }
    // At either end 0 is returned and the position stays; a backward position past `length` is
    // first pulled back to it.
    if (position == 0)
        return 0;
    if (position > length)
        position = length;
    return decodeBackward(encoding, text, position);
}

// Writes up to four bytes at buffer[count] and advances count, so the caller keeps that much room.
// Above 0x10FFFF UTF-8 and UTF-16 write '?', as other non-UTF encodings do above 0xFF; UTF-32
// writes any value.
void EncodeChar(size_t &count, unsigned int codePoint, int encoding, char *buffer) {
    if (encoding == kEncodingUtf8) {
        if (codePoint < 0x80) {
            buffer[count++] = char(codePoint);
        } else if (codePoint < 0x800) {
            buffer[count++] = char(0xC0 | (codePoint >> 6));
            buffer[count++] = char(0x80 | (codePoint & 0x3F));
        } else if (codePoint < 0x10000) {
            buffer[count++] = char(0xE0 | (codePoint >> 12));
            buffer[count++] = char(0x80 | ((codePoint >> 6) & 0x3F));
            buffer[count++] = char(0x80 | (codePoint & 0x3F));
        } else if (codePoint <= 0x10FFFF) {
            buffer[count++] = char(0xF0 | (codePoint >> 18));
            buffer[count++] = char(0x80 | ((codePoint >> 12) & 0x3F));
            buffer[count++] = char(0x80 | ((codePoint >> 6) & 0x3F));
            buffer[count++] = char(0x80 | (codePoint & 0x3F));
        } else {
            buffer[count++] = '?';
        }
    } else if (isUtf16(encoding)) {
        if (codePoint > 0x10FFFF) {
            putUtf16Unit(encoding, '?', count, buffer);
        } else if (codePoint >= 0x10000) {
            // Example: 0x1F600 less 0x10000 is 0xF600, giving D800 + 0x3D = D83D and DC00 + 0x200
            // = DE00.
            codePoint -= 0x10000;
            putUtf16Unit(encoding, 0xD800 + (codePoint >> 10), count, buffer);
            putUtf16Unit(encoding, 0xDC00 + (codePoint & 0x3FF), count, buffer);
        } else {
            putUtf16Unit(encoding, codePoint, count, buffer);
        }
    } else if (encoding == kEncodingUtf32) {
        uint32_t value = codePoint;
        memcpy(buffer + count, &value, 4);
        count += 4;
    } else {
        buffer[count++] = codePoint > 0xFF ? '?' : char(codePoint);
    }
}

// False only for an empty buffer; otherwise a byte order mark followed by at least one more byte
// picks the encoding, and without one it stays ANSI.
bool DetectTextEncoding(const char *bytes, size_t length, int &encoding) {
    encoding = kEncodingAnsi;
    if (length == 0)
        return false;
    const unsigned char *b = reinterpret_cast<const unsigned char *>(bytes);
    if (length > 2 && b[0] == 0xFF && b[1] == 0xFE)
        encoding = kEncodingUtf16LE;
    else if (length > 2 && b[0] == 0xFE && b[1] == 0xFF)
        encoding = kEncodingUtf16BE;
    else if (length > 3 && b[0] == 0xEF && b[1] == 0xBB && b[2] == 0xBF)
        encoding = kEncodingUtf8;
    return true;
}

// Counts up to a zero of the encoding's unit width: UTF-8 counts bytes that do not continue a
// sequence, UTF-16 counts units but not high surrogates so a pair counts once, others count units.
size_t CountChars(int encoding, const char *text) {
    size_t count = 0;
    if (encoding == kEncodingUtf8) {
        for (; *text; ++text)
            count += (static_cast<unsigned char>(*text) & 0xC0) != 0x80;
    } else if (isUtf16(encoding)) {
        for (unsigned int unit; (unit = utf16Unit(encoding, text)) != 0; text += 2)
            count += !isHighSurrogate(unit);
    } else if (encoding == kEncodingUtf32) {
        for (uint32_t value;; text += 4) {
            memcpy(&value, text, 4);
            if (value == 0)
                break;
            ++count;
        }
    } else {
        count = strlen(text);
    }
    return count;
}
