/*
 * Carries one object at a time over the whole screen. Start moves the scene and the object onto
 * mouse layer 1 and records the grab offset. Moves and drags then reach MouseMove and go on to
 * OnDrag, and a left single click becomes OnDrop. Release puts the object back on its earlier
 * layer, turns its mouse on again, returns the scene to layer 0 and calls OnDragCancel.
 */
#include "game/hud/CorvamereBox_UniversalDragger.h"

#include "game/hud/CorvamereBox_UniversalDraggerLst.h"
#include "objects/VeskScene.h"

namespace Vesk {

namespace {

constexpr int kCarryLayer = 1;

}  // namespace

CorvamereBox::UniversalDragger::UniversalDragger(VeskScene *scene) : BaseGameObj(scene) {
    scene->AddToRender(this, kCarryLayer);
    SetPos(640, 384);
    SetSize(1280, 768);
    SetMouseBlocker(false);
    SetMouseListener(this);
}

void CorvamereBox::UniversalDragger::Start(float x, float y, BaseGameObj *object) {
    mScene->SetMouseLayer(kCarryLayer);
    mCarried = object;
    // The grab offset keeps the object where it sat under the mouse. Take an object at (500, 300)
    // grabbed at (510, 320): the offset is (-10, -20). With the mouse at (600, 400), the object
    // belongs at (590, 380).
    mOffsetX = object->GetX() - x;
    mOffsetY = object->GetY() - y;
    mCarriedMouseLayer = object->GetMouseLayer();
    mScene->QueueRemoveFromRender(object);
    mScene->AddToRender(object, kCarryLayer);
    // Its own mouse is off while it is carried, so it stops answering hovers and clicks.
    object->SetMouseEnabled(false);
}

void CorvamereBox::UniversalDragger::Release(float x, float y) {
    if (!mCarried)
        return;
    BaseGameObj *object = mCarried;
    mScene->QueueRemoveFromRender(object);
    mScene->AddToRender(object, mCarriedMouseLayer);
    object->SetMouseEnabled(true);
    // Cleared before OnDragCancel, so a listener that calls Start again from the callback is not
    // undone.
    mCarried = nullptr;
    mScene->SetMouseLayer(0);
    if (auto *listener = dynamic_cast<UniversalDraggerLst *>(object))
        listener->OnDragCancel(x, y, x + mOffsetX, y + mOffsetY);
}

void CorvamereBox::UniversalDragger::MouseMove(BaseGameObj *, float x, float y) {
    if (UniversalDraggerLst *listener = CarriedListener())
        listener->OnDrag(x, y, x + mOffsetX, y + mOffsetY);
}

// Drags move the object the same way plain moves do.
void CorvamereBox::UniversalDragger::MouseDrag(BaseGameObj *sender, float x, float y) { MouseMove(sender, x, y); }

void CorvamereBox::UniversalDragger::MouseDown(BaseGameObj *, float x, float y, int button, int clicks) {
    if (button != 0 || clicks != 1)
        return;
    if (UniversalDraggerLst *listener = CarriedListener())
        listener->OnDrop(x, y, x + mOffsetX, y + mOffsetY);
}

CorvamereBox::UniversalDraggerLst *CorvamereBox::UniversalDragger::CarriedListener() const {
    // Null when nothing is carried or when the carried object has no UniversalDraggerLst.
    return mCarried ? dynamic_cast<UniversalDraggerLst *>(mCarried) : nullptr;
}

}  // namespace Vesk
