/*
 * Checks Buffer as a byte stream with one read position, covering single bytes, length-prefixed
 * UTF-8 strings, and whole-buffer file reads and writes. A read that runs out gives zero or an
 * empty string. A file write either replaces the target or fails and leaves it as it was, with no
 * temporary file left over.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include "core/Buffer.h"
#include "core/Strings.h"
#include "support/TestFiles.h"

using namespace Vesk;

namespace {

// A path of more than 259 characters below the folder.
std::string longPath(const TestFiles::TempDir &dir) {
    // Five folders of 60 characters, four slashes and "/data.bin" add 313 characters after
    // dir.path(), past the 259 checked below.
    std::string folder(60, 'f');
    return dir.path() + folder + "/" + folder + "/" + folder + "/" + folder + "/" + folder + "/data.bin";
}

}  // namespace

TEST(Buffer, BytesComeBackInOrderAndReadingPastTheEndGivesZero) {
    Buffer buffer;
    buffer.WriteByte(0x12);
    buffer.WriteByte(0xFF);
    EXPECT_EQ(buffer.GetDataLen(), 2u);
    EXPECT_EQ(buffer.ReadByte(), 0x12);
    EXPECT_EQ(buffer.ReadByte(), 0xFF);
    // The third read finds no data and gives 0.
    EXPECT_EQ(buffer.ReadByte(), 0);
    buffer.WriteByte(0x34);
    EXPECT_EQ(buffer.ReadByte(), 0x34);  // the failed read did not move the position
}

TEST(Buffer, UTF8StringsRoundTrip) {
    // The 70000-character text comes back cut to 0xFFFF characters, and substr leaves the shorter
    // texts whole.
    const std::wstring texts[] = {L"", L"plain", L"Gr\xFC\xDF" L"e \x416\x436 \x20AC", std::wstring(70000, L'x')};
    Buffer buffer;
    for (const std::wstring &text : texts)
        buffer.WriteUTF8String(text);
    for (const std::wstring &text : texts)
        EXPECT_EQ(buffer.ReadUTF8String(), text.substr(0, 0xFFFF));
    // Past the last string, the read gives an empty string.
    EXPECT_EQ(buffer.ReadUTF8String(), L"");
}

TEST(Buffer, ReadUTF8StringStopsAtABadCharacterOrTheEndAndSaysSo) {
    // Each input starts with a 16-bit little-endian length, then UTF-8 bytes. For example,
    // {5,0,'a','b',0xC0,0x80,'c'} stops at the overlong 0xC0 0x80, which keeps "ab" and leaves
    // three bytes unread.
    struct Case {
        std::vector<unsigned char> bytes;
        const wchar_t *text;
        bool complete;
        size_t bytesLeft;
    } cases[] = {
        {{2, 0, 'a', 'b', 'x'}, L"ab", true, 1},
        {{0, 0}, L"", true, 0},
        {{5, 0, 'a', 'b', 0xC0, 0x80, 'c'}, L"ab", false, 3},
        {{9, 0, 'a', 0xE2, 0x82}, L"a", false, 2},
        {{1, 0}, L"", false, 0},
        {{1}, L"", false, 0},
        {{}, L"", false, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.bytes));
        Buffer buffer;
        buffer.SetData(c.bytes.data(), c.bytes.size());
        EXPECT_EQ(buffer.GetBytesLeft(), c.bytes.size());
        // Starting from "old" shows that the text is replaced even when the read fails.
        std::wstring text = L"old";
        EXPECT_EQ(buffer.ReadUTF8String(text), c.complete);
        EXPECT_EQ(text, c.text);
        EXPECT_EQ(buffer.GetBytesLeft(), c.bytesLeft);
    }
}

TEST(Buffer, FilesOfLongPathsAreWrittenAndReadWhole) {
    TestFiles::TempDir dir;
    std::string path = longPath(dir);
    ASSERT_GT(path.size(), 259u);
    Buffer out;
    for (int i = 0; i < 1000; ++i)
        out.WriteByte(static_cast<unsigned char>(i));
    ASSERT_TRUE(out.WriteBufferToFile(WidenString(path)));

    Buffer in;
    ASSERT_TRUE(in.ReadBufferFromFile(WidenString(path)));
    ASSERT_EQ(in.GetDataLen(), 1000u);
    for (int i = 0; i < 1000; ++i)
        ASSERT_EQ(in.ReadByte(), static_cast<unsigned char>(i));
}

TEST(Buffer, WritingReplacesTheFileAndLeavesNoTemporaryFile) {
    TestFiles::TempDir dir;
    // The backslashes name the same file as the forward-slash path used to check it.
    std::string path = dir.file("users\\User_1.xml");
    Buffer buffer;
    buffer.SetData("new", 3);
    ASSERT_TRUE(TestFiles::writeFile(dir.file("users/User_1.xml"), "older and longer"));
    ASSERT_TRUE(buffer.WriteBufferToFile(WidenString(path)));
    EXPECT_EQ(TestFiles::readFile(dir.file("users/User_1.xml")), "new");
    // Only User_1.xml is left in the folder.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.file("users")),
                            std::filesystem::directory_iterator()), 1);
}

TEST(Buffer, AFailedWriteKeepsTheOldFile) {
    TestFiles::TempDir dir;
    std::filesystem::create_directories(dir.file("taken/sub"));
    Buffer buffer;
    buffer.SetData("x", 1);
    EXPECT_FALSE(buffer.WriteBufferToFile(WidenString(dir.file("taken"))));  // a folder is in the way
    EXPECT_TRUE(std::filesystem::is_directory(dir.file("taken/sub")));
    // No taken.tmp is left beside the target after the failure.
    EXPECT_FALSE(std::filesystem::exists(dir.file("taken.tmp")));
    EXPECT_FALSE(buffer.ReadBufferFromFile(WidenString(dir.file("missing.xml"))));
}
