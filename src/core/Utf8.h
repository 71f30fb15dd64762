// Decoding of one UTF-8 character into one 16-bit unit, refusing malformed sequences.
#pragma once

#include <cstddef>

namespace Vesk {

// Decodes the character at `cursor` from the `available` bytes there. Returns the bytes taken (1 to 5) and
// moves the cursor past them, or 0 with cursor and unit untouched for a byte that cannot start a character,
// a bad or missing continuation, an overlong form, a surrogate, U+FFFE and U+FFFF. Characters above U+FFFF
// do not fit one unit and become U+FFFD.
int DecodeUtf8Char(const unsigned char *&cursor, size_t available, wchar_t &unit);

}  // namespace Vesk
