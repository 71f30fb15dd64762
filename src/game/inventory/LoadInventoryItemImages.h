// The census of the inventory pictures at start-up, and what it found: the known items, the picture sizes and
// their suffixes, and the string table that answers whether an item has a caption.
#pragma once

#include <string>
#include <vector>

namespace Vesk {

class ResourceManager;
class StringManager;

// Every PNG file of the folder (ending with "/") becomes the image "IMAGE_<file name without extension,
// upper-cased>" of the resource group "InvItems"; a trailing "64" or "128" is the size and the rest the item.
// False, changing nothing, when the folder does not exist.
bool LoadInventoryItemImages(ResourceManager *resources, const std::wstring &folder, StringManager *strings);

// The key exists in the string table given to the census.
bool HasTextKey(const std::wstring &key);
// The text of a key of that table; empty without one.
std::wstring GetInventoryItemText(const std::wstring &key);
// The census found a picture of the item.
bool IsKnownInventoryItem(const std::wstring &item);
const std::vector<std::wstring> &GetKnownInventoryItems();
// Picture sizes found (0: none) and their suffixes ("64" and "128" when none were found).
int GetInventorySmallestSize();
int GetInventoryLargestSize();
const std::wstring &GetInventorySmallSuffix();
const std::wstring &GetInventoryLargeSuffix();
// Back to the state before any census: the application that ran it calls it as it goes, since the census holds
// its string table and resource manager.
void ResetInventoryItemImages();

}  // namespace Vesk
