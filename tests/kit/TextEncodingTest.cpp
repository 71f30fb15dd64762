/*
 * Tests the character codec. DecodeChar steps forward and backward through a byte buffer in ANSI,
 * UTF-8, UTF-16 in either byte order, and UTF-32. EncodeChar writes one code point or a '?',
 * DetectTextEncoding reads byte order marks, and CountChars counts zero-terminated text. Forward
 * cases run through decodeAll, which advances one shared position until it reaches the buffer's
 * length; backward and counting cases first build their bytes with encodeAll. Malformed or
 * cut-short input must yield 0 or the raw unit and must still end exactly at the buffer's end.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kit/TextEncoding.h"

namespace TextEncodingTests {

namespace {

// Decodes the whole text forward; the buffer is exactly as long as the text, so that a read past its end
// trips the address sanitizer.
std::vector<unsigned int> decodeAll(int encoding, const std::string &bytes, size_t &position) {
    // A std::string keeps a terminating zero after size(), and copying into a vector leaves no
    // such byte to read.
    std::vector<char> exact(bytes.begin(), bytes.end());
    std::vector<unsigned int> result;
    // position is an out parameter, so the caller can check that decoding stopped at exactly the
    // text's size.
    position = 0;
    while (position < exact.size()) {
        size_t before = position;
        result.push_back(DecodeChar(encoding, exact.data(), exact.size(), position));
        // A decode that does not advance would loop forever, so the test records a failure and
        // stops instead.
        if (position <= before) {
            ADD_FAILURE() << "position did not move";
            break;
        }
    }
    return result;
}

std::string encodeAll(int encoding, const std::vector<unsigned int> &codePoints) {
    std::string result;
    for (unsigned int c : codePoints) {
        // Four bytes hold the longest single encoding here, a four-byte UTF-8 sequence or a UTF-16
        // pair, and count reports how many bytes were written.
        char buffer[4];
        size_t count = 0;
        EncodeChar(count, c, encoding, buffer);
        result.append(buffer, count);
    }
    return result;
}

}  // namespace

TEST(TextEncoding, DecodesForwardWithinTheGivenLength) {
    struct Case {
        const char *name;
        int encoding;
        std::string bytes;
        std::vector<unsigned int> expected;
    } cases[] = {
        {"ansi", kEncodingAnsi, "A\xE9", {0x41, 0xE9}},
        {"utf8 one to four bytes", kEncodingUtf8, "A\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80", {0x41, 0xE9, 0x20AC, 0x1F600}},
        {"utf8 stray lead byte kept", kEncodingUtf8, "\xFF" "A", {0xFF, 0x41}},
        {"utf8 zero continuation", kEncodingUtf8, std::string("\xC3\0A", 3), {0, 0, 0x41}},
        {"utf8 cut short by the end", kEncodingUtf8, "A\xE2\x82", {0x41, 0}},
        {"utf8 four bytes cut short", kEncodingUtf8, "\xF0\x9F\x98", {0}},
        {"utf16le with a pair", kEncodingUtf16LE, std::string("A\0\x3D\xD8\x00\xDE", 6), {0x41, 0x1F600}},
        {"utf16 (2) is little-endian", kEncodingUtf16, std::string("\x16\x04", 2), {0x416}},
        {"utf16be", kEncodingUtf16BE, std::string("\x04\x16\xD8\x3D\xDE\x00", 6), {0x416, 0x1F600}},
        {"utf16 lone high surrogate", kEncodingUtf16LE, std::string("\x3D\xD8" "A\0", 4), {0xD83D, 0x41}},
        {"utf16 odd last byte", kEncodingUtf16LE, std::string("A\0B", 3), {0x41, 0}},
        {"utf32", kEncodingUtf32, std::string("\x00\xF6\x01\x00\x41\x00\x00", 7), {0x1F600, 0}},
        {"unknown encoding", 9, "AB", {0}},
    };
    // Three values from '\xC3\0A' mean the lead byte alone yields 0, the zero byte then decodes as
    // 0, and 'A' as 0x41. The 7-byte UTF-32 text reads 00 F6 01 00 little-endian as 0x1F600, and
    // its 3 leftover bytes as one 0. A lone high surrogate comes back as it is, and the following
    // 'A' is still read on its own. An unknown encoding consumes everything for a single 0.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        size_t position;
        EXPECT_EQ(decodeAll(c.encoding, c.bytes, position), c.expected);
        // Whatever the input, the final position equals the byte count, so nothing is read or
        // skipped past the end.
        EXPECT_EQ(position, c.bytes.size());
    }
}

TEST(TextEncoding, DecodesBackwardToTheSameCharacters) {
    struct Case {
        int encoding;
        std::vector<unsigned int> text;
    } cases[] = {
        {kEncodingAnsi, {0x41, 0xE9}},
        {kEncodingUtf8, {0x41, 0xE9, 0x20AC, 0x1F600, 0x42}},
        {kEncodingUtf16LE, {0x41, 0x1F600, 0x416}},
        {kEncodingUtf16BE, {0x1F600, 0x41}},
        {kEncodingUtf32, {0x10FFFF, 0x41}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.encoding);
        std::string bytes = encodeAll(c.encoding, c.text);
        // Backward decoding starts at the end. Passing false as the last argument makes DecodeChar
        // move position back over one character and return it.
        size_t position = bytes.size();
        std::vector<unsigned int> backward;
        while (position > 0)
            backward.insert(backward.begin(), DecodeChar(c.encoding, bytes.data(), bytes.size(), position, false));
        EXPECT_EQ(backward, c.text);
        // With nothing left before position 0, backward decoding returns 0.
        EXPECT_EQ(DecodeChar(c.encoding, bytes.data(), bytes.size(), position, false), 0u);
    }
}

TEST(TextEncoding, UTF8BackwardDoesNotReadBeforeTheText) {
    std::vector<char> bytes = {'\x82', '\xAC'};  // continuation bytes only
    size_t position = bytes.size();
    // Neither byte can start a UTF-8 sequence, so the backward search for a lead byte must stop at
    // the buffer's start instead of stepping below it.
    DecodeChar(kEncodingUtf8, bytes.data(), bytes.size(), position, false);
    EXPECT_EQ(position, 0u);
}

TEST(TextEncoding, EncodesOrWritesAQuestionMark) {
    struct Case {
        int encoding;
        unsigned int codePoint;
        std::string expected;
    } cases[] = {
        {kEncodingUtf8, 0x41, "A"},
        {kEncodingUtf8, 0x7FF, "\xDF\xBF"},
        {kEncodingUtf8, 0xFFFF, "\xEF\xBF\xBF"},
        {kEncodingUtf8, 0x10FFFF, "\xF4\x8F\xBF\xBF"},
        {kEncodingUtf8, 0x110000, "?"},
        {kEncodingAnsi, 0xE9, "\xE9"},
        {kEncodingAnsi, 0x100, "?"},
        {7, 0x416, "?"},
        {kEncodingUtf16LE, 0x1F600, std::string("\x3D\xD8\x00\xDE", 4)},
        {kEncodingUtf16BE, 0x416, std::string("\x04\x16", 2)},
        {kEncodingUtf16LE, 0x110000, std::string("?\0", 2)},
        {kEncodingUtf32, 0x1F600, std::string("\x00\xF6\x01\x00", 4)},
    };
    // Anything the encoding cannot hold falls back to '?': code points above 0x10FFFF, ANSI above
    // 0xFF, and the unknown encoding 7. In UTF-16LE the '?' is a whole 16-bit unit, '?' followed
    // by a zero byte.
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.encoding << " U+" << std::hex << c.codePoint);
        EXPECT_EQ(encodeAll(c.encoding, {c.codePoint}), c.expected);
    }
}

TEST(TextEncoding, DetectsByteOrderMarksOnlyWithTextAfterThem) {
    struct Case {
        std::string bytes;
        bool detected;
        int encoding;
    } cases[] = {
        {"", false, kEncodingAnsi},
        {"\xFF\xFE", true, kEncodingAnsi},
        {std::string("\xFF\xFE" "A", 3), true, kEncodingUtf16LE},
        {std::string("\xFE\xFF\0", 3), true, kEncodingUtf16BE},
        {"\xEF\xBB\xBF", true, kEncodingAnsi},
        {"\xEF\xBB\xBF<", true, kEncodingUtf8},
        {"<a/>", true, kEncodingAnsi},
    };
    // A mark with nothing after it leaves ANSI. 0xFF 0xFE means UTF-16LE only once a byte follows
    // it, and the UTF-8 mark needs the same. Among these cases only the empty input returns false.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.bytes);
        // -1 is no encoding, so each case also shows that DetectTextEncoding writes an encoding
        // even when it returns false.
        int encoding = -1;
        EXPECT_EQ(DetectTextEncoding(c.bytes.data(), c.bytes.size(), encoding), c.detected);
        EXPECT_EQ(encoding, c.encoding);
    }
}

TEST(TextEncoding, CountsCharactersNotUnits) {
    std::vector<unsigned int> text = {0x41, 0xE9, 0x20AC, 0x1F600};
    for (int encoding : {kEncodingUtf8, kEncodingUtf16LE, kEncodingUtf16BE, kEncodingUtf32}) {
        SCOPED_TRACE(encoding);
        // CountChars gets no length, so four zero bytes end the text, which covers a terminating
        // unit of any size these encodings read.
        std::string bytes = encodeAll(encoding, text) + std::string(4, '\0');
        EXPECT_EQ(CountChars(encoding, bytes.data()), 4u);
    }
    // ANSI counts bytes, so the two-byte UTF-8 form of 0xE9 counts as two characters.
    EXPECT_EQ(CountChars(kEncodingAnsi, "\xC3\xA9"), 2u);
}

}  // namespace TextEncodingTests
