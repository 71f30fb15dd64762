// How an inventory panel tells its scene what happened to an item; every operation does nothing by default.
#pragma once

#include <string>

namespace Vesk {

class InventoryPanelListener {
public:
    // The received-item window of the item closed.
    virtual void OnInventoryItemCompleted(std::wstring) {}
    // The item settled in the bar, or got one more part.
    virtual void OnInventoryItemAdded(std::wstring) {}
    // A removal finished.
    virtual void OnInventoryItemRemoved(std::wstring) {}

protected:
    ~InventoryPanelListener() = default;
};

}  // namespace Vesk
