/*
 * Sorts mouse presses into single left downs and ups and double clicks of any button.
 */
#include "objects/LeftClickListener.h"

namespace Vesk {

void LeftClickListener::MouseDown(BaseGameObj *sender, float x, float y, int button, int clicks) {
    if (button == 0 && clicks == 1)
        LeftDown(sender, x, y);
    else if (clicks == 2)
        DoubleClick(sender, x, y, button);
}

void LeftClickListener::MouseUp(BaseGameObj *sender, float x, float y, int button, int clicks) {
    if (button == 0 && clicks == 1)
        LeftUp(sender, x, y);
}

}  // namespace Vesk
