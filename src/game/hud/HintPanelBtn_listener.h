// What a scene answers when its hint or skip button is pressed.
#pragma once

#include "core/FPoint.h"

namespace Vesk {

class HintPanelBtn_listener {
public:
    // True: the hint is spent and the button recharges. hasTarget: the hint effect flies to target.
    virtual bool GetHintTarget(bool &hasTarget, FPoint &target) {
        hasTarget = true;
        target = FPoint();
        return true;
    }

protected:
    ~HintPanelBtn_listener() = default;
};

}  // namespace Vesk
