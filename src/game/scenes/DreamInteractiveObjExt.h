// The drag-and-drop object of location and hidden-object scenes: it cannot be taken while an inventory item is
// held, switches the inventory panel off while it is carried, and takes part in the miss-click rules of
// hidden-object scenes.
#pragma once

#include "game/scenes/DreamInteractiveObj.h"

namespace Vesk {

class DreamInteractiveObjExt : public DreamInteractiveObj {
public:
    DreamInteractiveObjExt(VeskScene *scene, AnimSprite *source, BaseGameObj *dropTarget,
                           DreamInteractiveObjListener *listener);

    bool IsLocked() override;
    void OnTaken() override;
    void OnDropped() override;
    void OnReturned() override;
    void MouseDown(BaseGameObj *sender, float x, float y, int button, int clicks) override;

private:
    void EnablePanel();
};

}  // namespace Vesk
