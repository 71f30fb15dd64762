// Parsing of integers and decimals as the game's files write them. On failure the output is 0.
#pragma once

#include <string>

namespace Vesk {

// An optional "-", then decimal digits, or hexadecimal ones after an "x" in second place ("0x1F", "-x5").
// No overflow check: the value wraps as a 32-bit integer. A lone "-" gives 0.
bool StringToInt(const std::string &text, int &value);
bool StringToInt(const std::wstring &text, int &value);

// An optional "-", digits and at most one "."; no exponent, "+" or white space.
bool StringToDouble(const std::wstring &text, double &value);
// As StringToDouble, with "," taken for ".".
bool StringToFloat(const std::wstring &text, float &value);

// The nearest float; a finite value beyond the float range becomes an infinity of its sign.
float NarrowToFloat(double value);

}  // namespace Vesk
