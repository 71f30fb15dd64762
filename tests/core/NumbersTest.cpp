/*
 * Checks the hand-written number parsers for narrow and wide text and the double-to-float
 * narrowing. On failure each parser writes 0 to the output rather than leaving it alone.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "core/Numbers.h"
#include "core/Strings.h"

using namespace Vesk;

// A lone "-" and "0x" are accepted as 0, and the hex prefix ignores case. "-0x5" fails, as do a
// leading '+', surrounding spaces and a non-ASCII byte. "4294967297" is 2^32 + 1 and wraps to 1.
// The narrow and wide overloads must agree on every case.
TEST(Numbers, StringToIntNarrowAndWide) {
    struct Case {
        const char *text;
        bool ok;
        int value;
    } cases[] = {
        {"", false, 0},       {"-", true, 0},        {"12a", false, 0},      {"0x", true, 0},
        {"0XfF", true, 255},  {"1x2", false, 0},     {"-x5", true, -5},      {"-0x5", false, 0},
        {"0x1F", true, 31},   {"-12", true, -12},    {"0x1x", false, 0},     {"+1", false, 0},
        {" 1", false, 0},     {"1 ", false, 0},      {"0xG", false, 0},      {"2147483647", true, 2147483647},
        {"4294967297", true, 1},  // wraps as a 32-bit integer
        {"\xB3", false, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        // Starting from 99 shows that a failed parse writes 0 instead of keeping the old value.
        int value = 99;
        EXPECT_EQ(StringToInt(std::string(c.text), value), c.ok);
        EXPECT_EQ(value, c.value);
        value = 99;
        EXPECT_EQ(StringToInt(WidenString(c.text), value), c.ok);
        EXPECT_EQ(value, c.value);
    }
}

// Only plain decimals parse: "3.", ".5" and even "." are accepted. Exponents, a leading '+', a
// comma, a space and a second point fail.
TEST(Numbers, StringToDouble) {
    struct Case {
        const wchar_t *text;
        bool ok;
        double value;
    } cases[] = {
        {L"1.25", true, 1.25}, {L"-0.5", true, -0.5}, {L"3.", true, 3},    {L".5", true, 0.5},
        {L".", true, 0},       {L"", false, 0},       {L"1e3", false, 0},  {L"1.2.3", false, 0},
        {L"+1", false, 0},     {L"1,5", false, 0},    {L" 1", false, 0},   {L"-12.125", true, -12.125},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        double value = 99;
        EXPECT_EQ(StringToDouble(c.text, value), c.ok);
        EXPECT_DOUBLE_EQ(value, c.value);
    }
}

TEST(Numbers, StringToDoubleSurvivesVeryLongFractions) {
    // The digit weight underflows to zero long before the end; a later "." must still fail.
    std::wstring text = L"1." + std::wstring(400, L'0') + L"1.5";
    // The 99 start value must become 0, just as in the short failing cases.
    double value = 99;
    EXPECT_FALSE(StringToDouble(text, value));
    EXPECT_EQ(value, 0);
}

// Either a comma or a point may serve as the decimal separator, but only one separator is allowed,
// so "1,2,3" fails.
TEST(Numbers, StringToFloatTakesACommaForThePoint) {
    struct Case {
        const wchar_t *text;
        bool ok;
        float value;
    } cases[] = {{L"2,5", true, 2.5f}, {L"-0,25", true, -0.25f}, {L"2.5", true, 2.5f}, {L"1,2,3", false, 0}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        float value = 99;
        EXPECT_EQ(StringToFloat(c.text, value), c.ok);
        EXPECT_FLOAT_EQ(value, c.value);
    }
}

// Doubles beyond the float range become the matching signed infinity instead of an out-of-range
// conversion.
TEST(Numbers, NarrowToFloatKeepsValuesBeyondTheFloatRangeDefined) {
    struct Case {
        double value;
        float expected;
    } cases[] = {{0.1, 0.1f}, {-2.5, -2.5f}, {1e300, INFINITY}, {-1e300, -INFINITY}, {INFINITY, INFINITY}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(NarrowToFloat(c.value), c.expected);
    }
    // NaN is tested with isnan because it never compares equal to itself.
    EXPECT_TRUE(std::isnan(NarrowToFloat(NAN)));
}
