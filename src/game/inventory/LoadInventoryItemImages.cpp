/*
 * Scans one folder of item pictures, registers each PNG as an image of the group "InvItems", and
 * records the findings in one function-static census: item names, smallest and largest picture
 * sizes, and the resource manager and string table it was given. The query functions only read
 * that census, so they answer false, empty or 0 until a census has run. ResetInventoryItemImages
 * assigns a fresh census, which drops the stored pointers.
 */
#include "game/inventory/LoadInventoryItemImages.h"

#include <algorithm>

#include "core/StringManager.h"
#include "core/Strings.h"
#include "kit/KitLog.h"
#include "kit/KitMiscTools.h"
#include "media/ResourceManager.h"

namespace Vesk {

namespace {

const wchar_t kDefaultSmallSuffix[] = L"64";
const wchar_t kDefaultLargeSuffix[] = L"128";

// What the census found; read-only once it ran.
struct Census {
    ResourceManager *mResources = nullptr;
    std::wstring mFolder;
    StringManager *mStrings = nullptr;
    std::vector<std::wstring> mKnown;
    int mSmallest = 0, mLargest = 0;
    std::wstring mSmallSuffix = kDefaultSmallSuffix, mLargeSuffix = kDefaultLargeSuffix;
};

// A function-local static is built on first use, so no other file's static initialisers can reach
// it before it exists.
Census &TheCensus() {
    static Census census;
    return census;
}

// The picture size a file name ends with, 0 for none.
int SizeSuffix(const std::wstring &base) {
    // 128 is tried before 64. For example, "RING128" gives 128 and "KEY64" gives 64. A name that
    // is only the digits, such as "64", gives 0.
    for (int size : {128, 64}) {
        const std::wstring digits = std::to_wstring(size);
        if (base.size() > digits.size() && base.compare(base.size() - digits.size(), digits.size(), digits) == 0)
            return size;
    }
    return 0;
}

}  // namespace

bool LoadInventoryItemImages(ResourceManager *resources, const std::wstring &folder, StringManager *strings) {
    Census &census = TheCensus();
    // These three fields are set before the folder check, so after a false return HasTextKey and
    // GetInventoryItemText already use the new table.
    census.mResources = resources;
    census.mFolder = folder;
    census.mStrings = strings;
    std::vector<std::string> files, folders;
    if (!resources || !KitMiscTools::folderExists(NarrowString(folder)) ||
        !KitMiscTools::listFolder(NarrowString(folder), files, folders))
        return false;
    // The item list and sizes restart on each successful scan. The suffixes are only rewritten
    // after the loop.
    census.mKnown.clear();
    census.mSmallest = census.mLargest = 0;
    resources->SetCurrentGroup(L"InvItems");
    for (const std::string &file : files) {
        const size_t dot = file.rfind('.');
        // The extension is compared upper-cased, so ".png" and ".PNG" both pass. A name without a
        // dot is skipped.
        if (dot == std::string::npos || ToUpper(file.substr(dot + 1)) != "PNG")
            continue;
        const std::wstring base = WidenString(ToUpper(file.substr(0, dot)));
        // The image is registered before the size check, so a PNG without a size suffix is still
        // loaded but is not counted as an item.
        resources->AddImageResInfoToCurrentResGroup(L"IMAGE_" + base, folder + WidenString(file));
        const int size = SizeSuffix(base);
        if (size == 0) {
            KitLog::write("LoadInventoryItemImages: \"%s\" ends in neither 64 nor 128; not an item picture",
                          file.c_str());
            continue;
        }
        // For example, "LAMP64" loses its 2 digits, leaving the item "LAMP".
        const std::wstring item = base.substr(0, base.size() - std::to_wstring(size).size());
        // If both "LAMP64" and "LAMP128" exist, "LAMP" is listed only once.
        if (std::find(census.mKnown.begin(), census.mKnown.end(), item) == census.mKnown.end())
            census.mKnown.push_back(item);
        // 0 means no size has been seen yet, so the first size found becomes the smallest.
        census.mSmallest = census.mSmallest == 0 ? size : std::min(census.mSmallest, size);
        census.mLargest = std::max(census.mLargest, size);
    }
    // If no sized picture was found, the suffixes fall back to "64" and "128".
    census.mSmallSuffix = census.mSmallest ? std::to_wstring(census.mSmallest) : kDefaultSmallSuffix;
    census.mLargeSuffix = census.mLargest ? std::to_wstring(census.mLargest) : kDefaultLargeSuffix;
    return true;
}

bool HasTextKey(const std::wstring &key) {
    const StringManager *strings = TheCensus().mStrings;
    if (!strings)
        return false;
    const std::list<std::wstring> &keys = strings->GetKeyOrder();
    return std::find(keys.begin(), keys.end(), key) != keys.end();
}

std::wstring GetInventoryItemText(const std::wstring &key) {
    return TheCensus().mStrings ? TheCensus().mStrings->GetString(key) : std::wstring();
}

bool IsKnownInventoryItem(const std::wstring &item) {
    const std::vector<std::wstring> &known = TheCensus().mKnown;
    return std::find(known.begin(), known.end(), item) != known.end();
}

const std::vector<std::wstring> &GetKnownInventoryItems() { return TheCensus().mKnown; }
int GetInventorySmallestSize() { return TheCensus().mSmallest; }
int GetInventoryLargestSize() { return TheCensus().mLargest; }
const std::wstring &GetInventorySmallSuffix() { return TheCensus().mSmallSuffix; }
const std::wstring &GetInventoryLargeSuffix() { return TheCensus().mLargeSuffix; }

// Assigning a default census nulls both pointers and empties the item list.
void ResetInventoryItemImages() { TheCensus() = Census(); }

}  // namespace Vesk
