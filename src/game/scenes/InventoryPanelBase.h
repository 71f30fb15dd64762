// What scenes and scene objects may ask of an inventory panel; they reach the panel only through this.
#pragma once

#include <string>

namespace Vesk {

class InventoryPanelBase {
public:
    virtual ~InventoryPanelBase() = default;

    // Scene points. A move carries the held item; a press registers a click or returns the held item; a drag
    // only updates whether the mouse is near the bar.
    virtual void OnMouseMove(float x, float y) = 0;
    virtual void OnMouseDown(float x, float y, int button, int clicks) = 0;
    virtual void OnMouseDrag(float x, float y) = 0;
    // Queues the receiving of an item that starts at scene point (x, y) with size w x h.
    virtual void AddItem(const std::wstring &item, float x, float y, float w, float h, bool atOnce) = 0;
    // The item has an icon in the bar.
    virtual bool HasItem(const std::wstring &item) = 0;
    // 0 when absent.
    virtual float GetItemIconX(const std::wstring &item) = 0;
    // "NOTHING" when the hand is empty.
    virtual std::wstring GetHeldItem() = 0;
    // (0, 0) when the hand is empty.
    virtual void GetHeldItemSize(float &w, float &h) = 0;
    virtual void GetHeldItemPos(float &x, float &y) = 0;
    // The held item was used up.
    virtual void RemoveHeldItem() = 0;
    // Queues the removal of an item of the bar; false when it is not there.
    virtual bool RemoveItem(const std::wstring &item) = 0;
    // Idle with nothing queued.
    virtual bool IsIdle() = 0;
    // The current click was used by the scene: the held item stays in the hand.
    virtual void ConsumeClick() = 0;
    // ConsumeClick, then the held item goes back to the bar without the shake.
    virtual void ReturnHeldItem() = 0;
    // Closes the panel and stops its input until Enable.
    virtual void Disable() = 0;
    virtual void Enable() = 0;
};

}  // namespace Vesk
