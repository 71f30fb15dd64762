// The pin at the bar's top edge that keeps the panel open; its state is the game integer "INVENTORY_SPIDER",
// shared by all scenes and saved with the profile.
#pragma once

#include "game/inventory/InventoryPanel.h"
#include "objects/ObjMouseListener.h"

namespace Vesk {

class InventoryPanel::Spider : public AnimSprite, public ObjMouseListener {
public:
    Spider(InventoryPanel *panel, VeskScene *scene);
    ~Spider() override;

    // 0 flips the stored state.
    void OnTimer(int id) override;
    void MouseDown(BaseGameObj *sender, float x, float y, int button, int clicks) override;
    void MouseEnter(BaseGameObj *sender) override;
    void MouseLeave(BaseGameObj *sender) override;

    // Re-reads the stored state: the picture's cell and the panel's keep-open.
    void Refresh();

private:
    InventoryPanel *mPanel;
};

}  // namespace Vesk
