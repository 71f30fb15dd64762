// The full-screen object on mouse layer 1 that carries one object of the box: while it carries, the scene takes
// the mouse only on that layer, so every move and click comes here and goes on to the carried object.
#pragma once

#include "game/hud/CorvamereBox.h"
#include "objects/BaseGameObj.h"
#include "objects/ObjMouseListener.h"

namespace Vesk {

class CorvamereBox::UniversalDragger : public BaseGameObj, public ObjMouseListener {
public:
    explicit UniversalDragger(VeskScene *scene);

    // Takes the object onto mouse layer 1, the scene with it.
    void Start(float x, float y, BaseGameObj *object);
    // Gives the object its mouse layer back, the scene layer 0, and tells the object.
    void Release(float x, float y);

    BaseGameObj *GetCarried() const { return mCarried; }

    void MouseMove(BaseGameObj *sender, float x, float y) override;
    void MouseDrag(BaseGameObj *sender, float x, float y) override;
    void MouseDown(BaseGameObj *sender, float x, float y, int button, int clicks) override;

private:
    UniversalDraggerLst *CarriedListener() const;

    BaseGameObj *mCarried = nullptr;  // the scene owns it
    float mOffsetX = 0, mOffsetY = 0;
    int mCarriedMouseLayer = 0;
};

}  // namespace Vesk
