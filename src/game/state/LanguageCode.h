// The game's language code ("en"); it selects the localised string table, defaults and pictures, and the
// layout tweaks of dialogs and screens read it too.
#pragma once

#include <string>

namespace Vesk {

extern std::wstring gLanguageCode;

}  // namespace Vesk
