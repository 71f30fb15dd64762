// A mouse listener that tells single left presses and releases and double clicks apart.
#pragma once

#include "objects/ObjMouseListener.h"

namespace Vesk {

class LeftClickListener : public ObjMouseListener {
public:
    void MouseDown(BaseGameObj *sender, float x, float y, int button, int clicks) override;
    void MouseUp(BaseGameObj *sender, float x, float y, int button, int clicks) override;

    virtual void LeftDown(BaseGameObj *, float, float) {}
    virtual void LeftUp(BaseGameObj *, float, float) {}
    // Any button.
    virtual void DoubleClick(BaseGameObj *, float, float, int) {}
};

}  // namespace Vesk
