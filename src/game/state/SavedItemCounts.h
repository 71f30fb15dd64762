// The saved part counts of the inventory's items, gathered only while the map summary judges tasks without a
// panel; empty at all other times.
#pragma once

#include <map>
#include <string>

namespace Vesk {

std::map<std::wstring, int> &SavedItemCounts();

}  // namespace Vesk
