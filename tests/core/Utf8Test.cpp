/*
 * Tests DecodeUtf8Char, which reads one UTF-8 character from a cursor limited to a given count of
 * bytes. On success it returns the number of bytes used, advances the cursor by that many and
 * writes one wide unit. Characters above U+FFFF and five-byte forms give 0xFFFD. On refusal it
 * returns 0 and touches neither the cursor nor the unit.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/Utf8.h"

using namespace Vesk;

TEST(Utf8, DecodesOneCharacterOrRefusesIt) {
    struct Case {
        const char *name;
        std::string bytes;
        size_t available;
        int length;
        wchar_t unit;
    } cases[] = {
        {"ascii", "A", 1, 1, 0x41},
        {"two bytes", "\xC3\xA9", 2, 2, 0xE9},
        {"three bytes", "\xE2\x82\xAC", 3, 3, 0x20AC},
        {"last before surrogates", "\xED\x9F\xBF", 3, 3, 0xD7FF},
        {"above U+FFFF", "\xF0\x9F\x98\x80", 4, 4, 0xFFFD},
        {"five bytes", "\xF8\x88\x80\x80\x80", 5, 5, 0xFFFD},
        {"nothing available", "A", 0, 0, 0},
        {"continuation first", "\x80", 1, 0, 0},
        {"overlong C0", std::string("\xC0\x80", 2), 2, 0, 0},
        {"overlong C1", "\xC1\xBF", 2, 0, 0},
        {"overlong E0", "\xE0\x80\x80", 3, 0, 0},
        {"overlong F0", "\xF0\x8F\xBF\xBF", 4, 0, 0},
        {"overlong F8", "\xF8\x87\xBF\xBF\xBF", 5, 0, 0},
        {"surrogate", "\xED\xA0\x80", 3, 0, 0},
        {"U+FFFE", "\xEF\xBF\xBE", 3, 0, 0},
        {"U+FFFF", "\xEF\xBF\xBF", 3, 0, 0},
        {"truncated", "\xC3", 1, 0, 0},
        {"truncated by the count", "\xE2\x82\xAC", 2, 0, 0},
        {"bad continuation", "\xC3" "A", 2, 0, 0},
        {"FC lead", "\xFC\x80\x80\x80\x80\x80", 6, 0, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Only the available bytes are copied, so a case that is cut short has nothing past its
        // end.
        std::vector<unsigned char> bytes(c.bytes.begin(), c.bytes.begin() + c.available);
        const unsigned char *start = bytes.data();
        const unsigned char *cursor = start;
        wchar_t unit = L'#';
        EXPECT_EQ(DecodeUtf8Char(cursor, c.available, unit), c.length);
        EXPECT_EQ(cursor, start + c.length);
        // The '#' start value shows that a refused case leaves the unit alone.
        EXPECT_EQ(unit, c.length > 0 ? c.unit : L'#');
    }
}
