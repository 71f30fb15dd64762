// One item's icon: in the bar, on its way into the bar, or on the cursor as the held item. It draws the "%d/%d"
// count of a multi-part item, clips itself to the visible row and shows the item's caption on hover.
#pragma once

#include <string>

#include "game/inventory/InventoryPanel.h"
#include "objects/ObjMouseListener.h"

namespace Vesk {

class InventoryPanel::ItemInInventory : public AnimSprite, public ObjMouseListener {
public:
    ItemInInventory(VeskScene *scene, InventoryPanel *panel, const std::wstring &item);
    ~ItemInInventory() override;

    void UpdateFrame(float ticks) override;
    // The end of a flight: the icon takes the ghost's place and size.
    void OnMoveEnd() override;
    // Makes the count label.
    void OnAddedToScene() override;

    void MouseDown(BaseGameObj *sender, float x, float y, int button, int clicks) override;
    void MouseMove(BaseGameObj *sender, float x, float y) override;
    void MouseEnter(BaseGameObj *sender) override;
    void MouseLeave(BaseGameObj *sender) override;

    void SetName(const std::wstring &item) { mItem = item; }
    const std::wstring &GetName() const { return mItem; }
    // Drawn only within the visible row from now on.
    void EnableClipping() { mClipping = true; }
    void SetCountVisible(bool visible) { mCountVisible = visible; }
    Text *GetCountLabel() const { return mCountLabel; }
    // The bar picture that cross-fades in during a flight; with notify the landing tells the panel.
    void SetGhost(AnimSprite *ghost, bool notify) { mGhost = ghost; mNotify = notify; }

private:
    std::wstring mItem;
    AnimSprite *mGhost = nullptr;
    InventoryPanel *mPanel;
    bool mNotify = false;
    bool mClipping = false;
    bool mCountVisible = true;
    Text *mCountLabel = nullptr;
};

}  // namespace Vesk
