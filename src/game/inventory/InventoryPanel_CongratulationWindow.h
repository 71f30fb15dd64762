// The window that presents a received item before it flies into the bar: shown for at least 0.51 s and at most
// 3 s; a click from 0.51 s on hands the flight over to the panel. It removes itself.
#pragma once

#include <string>

#include "game/inventory/InventoryPanel.h"
#include "objects/ObjMouseListener.h"

namespace Vesk {

class InventoryPanel::CongratulationWindow : public AnimSprite, public ObjMouseListener {
public:
    CongratulationWindow(VeskScene *scene, InventoryPanel *panel, const std::wstring &item, bool atOnce);
    ~CongratulationWindow() override;

    void OnTimer(int id) override;
    void MouseDown(BaseGameObj *sender, float x, float y, int button, int clicks) override;

private:
    InventoryPanel *mPanel;
    BaseGameObj *mBlocker = nullptr;
    AnimSprite *mPicture = nullptr;
    bool mClickable = false;
    std::wstring mItem;
};

}  // namespace Vesk
