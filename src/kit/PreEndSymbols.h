// Characters that must not begin a line, for the text layout: when one overflows a line, the character before
// it moves to the next line with it. Process-wide; the game hands over its line-breaking table at start-up.
#pragma once

#include <cstddef>
#include <string_view>

class PreEndSymbols {
public:
    static constexpr size_t kCapacity = 256;

    // Replaces the table, switched on when it is not empty. Symbols beyond kCapacity are left out (logged).
    static void set(std::u32string_view symbols);
    static bool isEnabled();
    static bool contains(unsigned int codePoint);
};
