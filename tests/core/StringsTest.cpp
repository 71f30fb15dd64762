/*
 * Tests the string helpers: narrow and wide conversion, printf-style formatting, ASCII case
 * changes, trimming and XML escaping.
 */
#include <gtest/gtest.h>

#include "core/Strings.h"

using namespace Vesk;

TEST(Strings, WidenAndNarrowMapBytesToUnitsOfTheSameValue) {
    // Each byte maps to one unit of the same value, with no multi-byte decoding.
    EXPECT_EQ(WidenString("\xE9"), std::wstring(1, wchar_t(0xE9)));
    EXPECT_EQ(NarrowString(std::wstring{0x63, 0x61, 0x66, 0xE9}), "caf\xE9");
    EXPECT_EQ(WidenString(NarrowString(std::wstring{0x41, 0xFF, 0x80})), (std::wstring{0x41, 0xFF, 0x80}));
    // A unit above 0xFF makes the whole result empty rather than cut short.
    EXPECT_EQ(NarrowString(L"abc\x416"), "");
    // An embedded null ends the conversion.
    EXPECT_EQ(NarrowString(std::wstring(L"ab\0cd", 5)), "ab");
}

TEST(Strings, FormatStringReturnsTextsOfAnyLengthWhole) {
    // The lengths straddle 160 and 256, and the final y makes any result that is short by one
    // character fail.
    for (size_t length : {0, 1, 159, 160, 161, 255, 256, 257, 200000}) {
        SCOPED_TRACE(length);
        std::string text(length, 'x');
        if (length > 0)
            text.back() = 'y';
        EXPECT_EQ(FormatString("%s", text.c_str()), text);
        EXPECT_EQ(FormatString("<%s>%d", text.c_str(), 42), "<" + text + ">42");
    }
    // %c given 0 writes a null character, and the result ends there.
    EXPECT_EQ(FormatString("a%cb", 0), "a");
}

TEST(Strings, FormatWideStringTakesWideArgumentsForPercentS) {
    // %s, %c and %ls take wide arguments; %S and %hs take narrow ones.
    struct Case {
        std::wstring result;
        std::wstring expected;
    } cases[] = {
        {FormatWideString(L"Res/guide/%s/guide.xml", L"en"), L"Res/guide/en/guide.xml"},
        {FormatWideString(L"%d/%d", 3, 25), L"3/25"},
        {FormatWideString(L"%s|%c|%%", L"\x416\x436", wchar_t(0x416)), L"\x416\x436|\x416|%"},
        {FormatWideString(L"%S and %hs", "narrow", "also"), L"narrow and also"},
        {FormatWideString(L"%-4s|%5.1f|%ls", L"ab", 2.25, L"l"), L"ab  |  2.2|l"},
        {FormatWideString(L"%02d:%s", 7, L"x"), L"07:x"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(c.result, c.expected);

    std::wstring longText(200000, L'\x416');
    EXPECT_EQ(FormatWideString(L"%s!", longText.c_str()), longText + L"!");
}

TEST(Strings, CaseConversionChangesOnlyAsciiLetters) {
    // Only a to z and A to Z change; the bytes 0xE9 and 0xC9 and units above 0xFF stay as they
    // are.
    EXPECT_EQ(ToUpper(std::string("ab\xE9z09")), "AB\xE9Z09");
    EXPECT_EQ(ToLower(std::string("AB\xC9Z")), "ab\xC9z");
    EXPECT_EQ(ToUpper(std::wstring(L"ch1-\xE9\x436")), L"CH1-\xE9\x436");
    EXPECT_EQ(ToLower(std::wstring(L"CH1-\xC9\x416")), L"ch1-\xC9\x416");
    EXPECT_EQ(ToUpperCase(L"aZ"), L"AZ");
    EXPECT_EQ(ToLowerCase(L"aZ"), L"az");
}

TEST(Strings, TrimStringRemovesWhiteSpaceAtBothEnds) {
    EXPECT_EQ(TrimString(L" \t a  b \r\n"), L"a  b");
    EXPECT_EQ(TrimString(L" \n\t "), L"");
    EXPECT_EQ(TrimString(L""), L"");
    EXPECT_EQ(TrimString(L"x"), L"x");
}

TEST(Strings, XmlEscapeWritesEntitiesTheReaderUndoes) {
    // A run of spaces keeps its first space and turns each later one into &nbsp;, and a newline
    // becomes &cr;. Tabs and non-ASCII units stay as they are.
    struct Case {
        std::wstring text;
        std::wstring expected;
    } cases[] = {
        {L"a  b\n<c>", L"a &nbsp;b&cr;&lt;c&gt;"},
        {L"a   b", L"a &nbsp;&nbsp;b"},
        {L"\"it's\" & more", L"&quot;it&apos;s&quot; &amp; more"},
        {L"\x416 \t\x416", L"\x416 \t\x416"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(XmlEscape(c.text), c.expected);
}
