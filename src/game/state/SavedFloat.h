// A float bound to a global key of the game-state store: read once when made, written back at every change.
#pragma once

#include <string>

namespace Vesk {

struct SavedFloat {
    SavedFloat(std::wstring key, float defaultValue);
    // Stores the value under the key as well.
    void Set(float value);

    float value;
    std::wstring key;
};

}  // namespace Vesk
