// One queued change of the inventory bar, played as an animation when it reaches the head of the queue.
#pragma once

#include <string>

#include "game/inventory/InventoryPanel.h"

namespace Vesk {

struct InventoryCommand {
    enum Kind { kRemove = 0, kReceive = 1, kReturn = 2, kScroll = 3 };

    int mKind = kRemove;
    std::wstring mItem;
    InventoryPanel::ItemInInventory *mIcon = nullptr;  // the flying icon of a Receive; owned by the scene
    bool mAtOnce = false;   // Receive: no window pause, no sound, the panel opens at once
    bool mPage = false;     // Scroll: seven slots, else one
    bool mLeft = false;     // Scroll: direction
    bool mNoShake = false;  // Return
};

}  // namespace Vesk
