// How a game object reports the mouse to its owner. Coordinates are scene units; every slot does nothing by
// default.
#pragma once

namespace Vesk {

class BaseGameObj;

class ObjMouseListener {
public:
    virtual ~ObjMouseListener() = default;

    // Button 0 left, 1 right, 2 middle; clicks 1 single, 2 double.
    virtual void MouseDown(BaseGameObj *, float, float, int, int) {}
    virtual void MouseUp(BaseGameObj *, float, float, int, int) {}
    virtual void MouseMove(BaseGameObj *, float, float) {}
    // A move with a button held.
    virtual void MouseDrag(BaseGameObj *, float, float) {}
    // Only while the object is hovered.
    virtual void MouseWheel(BaseGameObj *, int) {}
    virtual void MouseEnter(BaseGameObj *) {}
    virtual void MouseLeave(BaseGameObj *) {}

    // The one shared listener of objects that only block the mouse.
    static ObjMouseListener *Blocker();
};

}  // namespace Vesk
