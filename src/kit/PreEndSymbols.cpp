/*
 * Keeps the table in one function-local static string, made on first use; set replaces it with at
 * most kCapacity symbols, and an empty table switches the check off.
 */
#include "kit/PreEndSymbols.h"

#include <string>

#include "kit/KitLog.h"

namespace {

std::u32string &table() {
    static std::u32string symbols;
    return symbols;
}

}  // namespace

void PreEndSymbols::set(std::u32string_view symbols) {
    if (symbols.size() > kCapacity) {
        KitLog::write("PreEndSymbols: %zu symbols given, the first %zu are kept", symbols.size(), kCapacity);
        symbols = symbols.substr(0, kCapacity);
    }
    table() = symbols;
}

bool PreEndSymbols::isEnabled() { return !table().empty(); }

bool PreEndSymbols::contains(unsigned int codePoint) {
    return table().find(char32_t(codePoint)) != std::u32string::npos;
}
