/*
 * The empty place of an unwon crystal fades in and out with Show and Hide. While it is shown, a
 * press brings up the empty-crystal message.
 */
#include "game/hud/CorvamereBox_InfoCristall.h"

#include "game/guidance/HoMsg.h"

namespace Vesk {

CorvamereBox::InfoCristall::InfoCristall(CorvamereBox *box, const ObjectDesc &desc) : Sprite(box) {
    DressPiece(this, desc);
    SetMouseListener(this);
}

void CorvamereBox::InfoCristall::Show(float seconds) {
    mShown = true;
    FadeTo(255, seconds, 0);
}

void CorvamereBox::InfoCristall::Hide(float seconds) {
    mShown = false;
    FadeTo(0, seconds, 0);
}

void CorvamereBox::InfoCristall::MouseDown(BaseGameObj *, float, float, int button, int clicks) {
    // mShown changes before the fade starts, so a place that is fading out no longer answers.
    if ((button == 0 || clicks == 1) && mShown)
        HoMsg::ShowMessage(L"CORVAMERE_BOX_EMPTY_CRISTALL", 0);
}

}  // namespace Vesk
