/*
 * Builds the box's click catcher and passes each single left click to the box's ApplyHeldItem. It
 * switches between the work cursor and the arrow cursor as the mouse enters and leaves.
 */
#include "game/hud/CorvamereBox_ApplyObj.h"

#include "game/scenes/MotionCatcherTeleport.h"

namespace Vesk {

CorvamereBox::ApplyObj::ApplyObj(CorvamereBox *box) : BaseGameObj(box), mBox(box) {
    box->AddToRender(this, 0);
    // It ends at y = 622.5, above the inventory bar.
    Place(0, 640, 300, 1280, 645);
    SetMouseListener(this);
    SetMouseBlocker(true);
    if (MotionCatcherTeleport *back = box->GetBackCatcher()) {
        box->QueueRemoveFromRender(back);
        box->AddToRender(back, 0);
    }
}

// Double clicks and other buttons do nothing.
void CorvamereBox::ApplyObj::MouseDown(BaseGameObj *, float, float, int button, int clicks) {
    if (button == 0 && clicks == 1)
        mBox->ApplyHeldItem();
}

void CorvamereBox::ApplyObj::MouseEnter(BaseGameObj *) { mBox->SetPieceCursor(L"ANIM_CURSOR_WORK"); }

void CorvamereBox::ApplyObj::MouseLeave(BaseGameObj *) { mBox->SetPieceCursor(L"ANIM_CURSOR_ARROW"); }

}  // namespace Vesk
