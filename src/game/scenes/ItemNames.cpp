/*
 * Defines the empty-hand marker and the pick-up name conversion.
 */
#include "game/scenes/ItemNames.h"

#include "core/Strings.h"

namespace Vesk {

const wchar_t kNoItem[] = L"NOTHING";

std::wstring InventoryItemFromObjectName(const std::string &objectName) {
    // Both markers may sit anywhere but are cut by position: "inv_key_o", size 9, gives substr(4,
    // 3), which is "key".
    if (objectName.find("inv_") != std::string::npos && objectName.find("_o") != std::string::npos &&
        objectName.size() >= 6)
        return WidenString(objectName.substr(4, objectName.size() - 6));
    return WidenString(objectName);
}

}  // namespace Vesk
