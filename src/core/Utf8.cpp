/*
 * Decodes one UTF-8 sequence by checking its lead byte, its length against the bytes available and
 * each continuation byte, then assembling the value six bits at a time.
 */
#include "core/Utf8.h"

namespace Vesk {

int DecodeUtf8Char(const unsigned char *&cursor, size_t available, wchar_t &unit) {
    if (available == 0)
        return 0;
    unsigned int lead = cursor[0];
    if (lead < 0x80) {
        unit = wchar_t(lead);
        ++cursor;
        return 1;
    }
    int length;
    unsigned int value;
    unsigned int lowestSecond = 0x80;  // below it the sequence is overlong
    // Bytes 0x80..0xBF only continue a sequence, 0xFC and above would start six-byte forms, and
    // 0xC0 and 0xC1 can only encode values below 0x80.
    if (lead < 0xC0 || lead >= 0xFC) {
        return 0;
    } else if (lead < 0xE0) {
        if (lead < 0xC2)
            return 0;
        length = 2;
        value = lead & 0x1F;
    } else if (lead < 0xF0) {
        length = 3;
        value = lead & 0x0F;
        lowestSecond = lead == 0xE0 ? 0xA0 : 0x80;
    } else if (lead < 0xF8) {
        length = 4;
        value = lead & 0x07;
        lowestSecond = lead == 0xF0 ? 0x90 : 0x80;
    } else {
        length = 5;
        value = lead & 0x03;
        lowestSecond = lead == 0xF8 ? 0x88 : 0x80;
    }
    if (available < size_t(length))
        return 0;
    for (int i = 1; i < length; ++i) {
        unsigned int next = cursor[i];
        if (next < 0x80 || next > 0xBF || (i == 1 && next < lowestSecond))
            return 0;
        // For E2 82 AC: the lead gives 2, then (2 << 6) | 2 = 0x82, then (0x82 << 6) | 0x2C =
        // 0x20AC.
        value = (value << 6) | (next & 0x3F);
    }
    if ((value >= 0xD800 && value <= 0xDFFF) || value == 0xFFFE || value == 0xFFFF)
        return 0;
    unit = value > 0xFFFF ? wchar_t(0xFFFD) : wchar_t(value);
    cursor += length;
    return length;
}

}  // namespace Vesk
