#include "game/state/SavedItemCounts.h"

namespace Vesk {

std::map<std::wstring, int> &SavedItemCounts() {
    static std::map<std::wstring, int> counts;
    return counts;
}

}  // namespace Vesk
