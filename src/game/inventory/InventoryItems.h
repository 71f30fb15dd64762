// Item names and what is derived from them: the caption key, the picture ids at the two sizes, the number of
// parts an item is collected in and the picture of the parts collected so far. Nothing else knows these lists.
#pragma once

#include <string>

#include "game/scenes/ItemNames.h"

namespace Vesk {

// The item whose picture stands in for items without one.
extern const wchar_t kEmptyItem[];

// The string-table key of the item's caption.
std::wstring InventoryItemHintKey(const std::wstring &item);
// The bar picture: "IMAGE_" + part picture + small suffix. singlePart: the one part just taken, else
// everything collected so far.
std::string InventoryItemSmallImageId(const std::wstring &item, bool singlePart);
// The large picture (cursor, received-item window, flight): the small id with the large suffix instead.
std::string InventoryItemImageId(const std::wstring &item, bool singlePart);
// The same two ids, falling back on the "EMPTY" picture for an item the census found no picture of.
std::string InventoryItemSmallImageIdOrEmpty(const std::wstring &item, bool singlePart);
std::string InventoryItemImageIdOrEmpty(const std::wstring &item, bool singlePart);
// Every icon in the bar is 54 x 54 units.
void InventoryItemIconSize(const std::wstring &item, float &w, float &h);
// The size of the held item on the cursor: the largest picture size of the census (0 before it ran).
void InventoryItemLargeSize(const std::wstring &item, float &w, float &h);
// How many parts make the item whole; 1 for every ordinary name.
int ItemPartsCount(const std::wstring &item);
// The picture name of the item's parts, read from the game state that the scenes handing out parts write.
std::wstring InventoryItemPartImageName(const std::wstring &item, bool singlePart);
// What a scene handing out one part of a multi-part item writes before giving it: which part came last
// ("ONE", "TWO", "THREE") and that this part is taken, under the item's stem.
void RecordItemPartTaken(const std::wstring &item, const std::wstring &word);
// The same for an item of identical parts: its counter goes up by one.
void CountItemPartTaken(const std::wstring &item);

}  // namespace Vesk
