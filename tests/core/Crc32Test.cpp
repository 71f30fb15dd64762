/*
 * Checks Crc32, which takes a byte count and a pointer, against fixed values. An empty or negative
 * count gives kCrc32Initial, and flipping the low bit of any one byte of a sample changes the
 * result.
 */
#include <gtest/gtest.h>

#include <string>

#include "core/Crc32.h"

using namespace Vesk;

TEST(Crc32, KnownChecksums) {
    struct Case {
        std::string text;
        uint32_t expected;
    } cases[] = {
        {"", kCrc32Initial},
        {"123456789", 0x0376E6E7},  // the catalogue's check value of this CRC
        {"The quick brown fox jumps over the lazy dog", 0xBA62119E},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(Crc32(int(c.text.size()), c.text.data()), c.expected);
    }
    // A negative count reads nothing.
    EXPECT_EQ(Crc32(-3, "abc"), kCrc32Initial);
}

TEST(Crc32, EveryChangedByteChangesTheChecksum) {
    std::string text = "<Profile><Integer id=\"LastUserId\" value=\"0\" /></Profile>";
    uint32_t original = Crc32(int(text.size()), text.data());
    for (size_t i = 0; i < text.size(); ++i) {
        std::string changed = text;
        changed[i] ^= 0x01;
        EXPECT_NE(Crc32(int(changed.size()), changed.data()), original) << "byte " << i;
    }
}
