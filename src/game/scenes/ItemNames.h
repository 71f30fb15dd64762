// What the scene framework knows of item names: the held item of an empty hand and the item a pick-up object's
// name gives. Everything else derived from item names stays with the inventory.
#pragma once

#include <string>

namespace Vesk {

// The held item of an empty hand; not an item.
extern const wchar_t kNoItem[];

// "inv_<item>_o" gives <item>; any other name is taken whole. Each byte becomes the unit of the same value.
std::wstring InventoryItemFromObjectName(const std::string &objectName);

}  // namespace Vesk
