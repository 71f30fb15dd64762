#include "game/state/SavedFloat.h"

#include <utility>

#include "player/GameState.h"

namespace Vesk {

SavedFloat::SavedFloat(std::wstring key, float defaultValue)
    : value(GetGameFloat(key, defaultValue)), key(std::move(key)) {}

void SavedFloat::Set(float newValue) {
    value = newValue;
    SetGameFloat(key, value);
}

}  // namespace Vesk
