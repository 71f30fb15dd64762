// An integer bound to a global key of the game-state store: read once when made, written back by its owner.
#pragma once

#include <string>

namespace Vesk {

struct SavedInt {
    SavedInt(std::wstring key, int defaultValue);
    // Stores the value under the key as well.
    void Set(int value);
    void Save() const;

    int value;
    std::wstring key;
};

}  // namespace Vesk
