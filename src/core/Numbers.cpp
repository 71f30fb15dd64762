/*
 * Holds hand-written parsers for the integers and decimals in the game's files, plus a float
 * narrowing that saturates to infinity. Both parsers set the output to 0 first, accept one leading
 * "-" and reject any other non-digit, so a failed parse leaves 0. StringToFloat reuses
 * StringToDouble after turning commas into dots.
 */
#include "core/Numbers.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdint>

namespace Vesk {

namespace {

int HexDigit(wchar_t c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

template <typename String>
bool ParseInt(const String &text, int &value) {
    value = 0;
    if (text.empty())
        return false;
    bool negative = text[0] == '-';
    uint32_t result = 0;  // unsigned, so that overflow wraps
    uint32_t base = 10;
    for (size_t i = negative ? 1 : 0; i < text.size(); ++i) {
        wchar_t c = wchar_t(text[i]);
        int digit = HexDigit(c);
        // The "x" counts only as the second character with nothing but zeros before it. So "0x1F"
        // and "-x5" switch to hexadecimal, while "5x1" fails, and so does "-0x5", where the "x"
        // sits at index 2.
        if (base == 10 && (c == 'x' || c == 'X') && i == 1 && result == 0) {
            base = 16;
            continue;
        }
        // A hex letter in base 10 has a digit value of 10 or more and fails here, so "1A" is
        // rejected.
        if (digit < 0 || uint32_t(digit) >= base)
            return false;
        result = result * base + uint32_t(digit);
    }
    // Negating in unsigned arithmetic keeps "-2147483648" valid: the result 2147483648 becomes
    // INT_MIN, and "4294967295" wraps to -1.
    value = int(negative ? 0u - result : result);
    return true;
}

}  // namespace

bool StringToInt(const std::string &text, int &value) {
    return ParseInt(text, value);
}

bool StringToInt(const std::wstring &text, int &value) {
    return ParseInt(text, value);
}

bool StringToDouble(const std::wstring &text, double &value) {
    value = 0;
    if (text.empty())
        return false;
    bool negative = text[0] == L'-';
    double result = 0;
    bool fraction = false;
    double weight = 0.1;  // of the next fraction digit
    for (size_t i = negative ? 1 : 0; i < text.size(); ++i) {
        wchar_t c = text[i];
        // A second "." fails as a non-digit, and a lone "." or "-" parses as 0. "1.25" accumulates
        // 1, then 2 × 0.1, then 5 × 0.01.
        if (c == L'.' && !fraction) {
            fraction = true;
        } else if (c < L'0' || c > L'9') {
            return false;
        } else if (!fraction) {
            result = result * 10 + (c - L'0');
        } else {
            result += (c - L'0') * weight;
            weight /= 10;
        }
    }
    value = negative ? -result : result;
    return true;
}

bool StringToFloat(const std::wstring &text, float &value) {
    std::wstring dotted = text;
    // "1,5" becomes "1.5", while "1,5.0" now holds two dots and fails.
    std::replace(dotted.begin(), dotted.end(), L',', L'.');
    double result;
    bool ok = StringToDouble(dotted, result);
    value = float(result);
    return ok;
}

float NarrowToFloat(double value) {
    // NaN and the infinities fail one of the two tests and go through the plain conversion
    // unchanged.
    if (std::fabs(value) > FLT_MAX && std::isfinite(value))
        return value > 0 ? INFINITY : -INFINITY;
    return float(value);
}

}  // namespace Vesk
