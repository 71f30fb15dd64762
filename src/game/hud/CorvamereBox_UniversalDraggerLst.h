// What the box's dragger tells the object it carries. (x, y) is the mouse, (objectX, objectY) where the object
// belongs: the mouse plus the grab offset.
#pragma once

#include "game/hud/CorvamereBox.h"

namespace Vesk {

class CorvamereBox::UniversalDraggerLst {
public:
    // The mouse moved while carrying.
    virtual void OnDrag(float, float, float, float) {}
    // The dragger let the object go.
    virtual void OnDragCancel(float, float, float, float) {}
    // A left single click while carrying.
    virtual void OnDrop(float, float, float, float) {}

protected:
    ~UniversalDraggerLst() = default;
};

}  // namespace Vesk
