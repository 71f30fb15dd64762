#include "game/state/LanguageCode.h"

namespace Vesk {

std::wstring gLanguageCode;

}  // namespace Vesk
