// The catcher over the box, above the inventory bar, that takes clicks with a held item (or an empty hand)
// while nothing can be made.
#pragma once

#include "game/hud/CorvamereBox.h"
#include "objects/BaseGameObj.h"
#include "objects/ObjMouseListener.h"

namespace Vesk {

class CorvamereBox::ApplyObj : public BaseGameObj, public ObjMouseListener {
public:
    // Joins the scene on mouse layer 0; the box's back catcher is put back above it.
    explicit ApplyObj(CorvamereBox *box);

    void MouseDown(BaseGameObj *sender, float x, float y, int button, int clicks) override;
    void MouseEnter(BaseGameObj *sender) override;
    void MouseLeave(BaseGameObj *sender) override;

private:
    CorvamereBox *mBox;
};

}  // namespace Vesk
