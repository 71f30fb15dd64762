#include "game/state/SavedInt.h"

#include <utility>

#include "player/GameState.h"

namespace Vesk {

SavedInt::SavedInt(std::wstring key, int defaultValue) : value(GetGameInt(key, defaultValue)), key(std::move(key)) {}

void SavedInt::Set(int newValue) {
    value = newValue;
    Save();
}

void SavedInt::Save() const { SetGameInt(key, value); }

}  // namespace Vesk
